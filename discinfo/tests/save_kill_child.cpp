// Saves records to data.cd and a setting to Quillon.ini, endlessly, until it
// is killed. Before each save it writes "B <kind> <recordNo> <seq>" to
// standard output, after it "E"; kind is o (overwrite), a (append) or s
// (setting). Usage: save_kill_child DIRECTORY FIRST_SEQ RANDOM_SEED
#include "discinfo/disc_database.h"
#include "discinfo/tests/save_kill_records.h"
#include "state/settings.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace {

void say(const std::string& line)
{
    const std::string text = line + '\n';
    if (::write(STDOUT_FILENO, text.data(), text.size()) != ssize_t(text.size()))
        std::_Exit(3);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    DiscDatabase database(QString::fromLocal8Bit(argv[1]), [](UserNoticeIcon, const QString&) {});
    long long seq = std::atoll(argv[2]);
    std::mt19937 random(unsigned(std::atol(argv[3])));
    int count = database.recordCount().value_or(-1);
    if (count < 0)
        return 4;
    for (;; ++seq) {
        const unsigned pick = random() % 8;
        if (pick < 2) {
            say("B s 0 " + std::to_string(seq));
            saveSetting(save_kill::kSettingKey, QString::number(seq));
        } else if (count < save_kill::kMaxRecords && (count == 0 || pick < 4)) {
            say("B a " + std::to_string(count + 1) + ' ' + std::to_string(seq));
            if (database.writeRecord(0, save_kill::makeRecord(count + 1, seq)) != count + 1)
                return 5;
            ++count;
        } else {
            const int n = 1 + int(random() % unsigned(count));
            say("B o " + std::to_string(n) + ' ' + std::to_string(seq));
            if (database.writeRecord(n, save_kill::makeRecord(n, seq)) != n)
                return 5;
        }
        say("E");
    }
}
