// Kills a process that saves records to data.cd and a setting to Quillon.ini
// 200 times, each time after a random number of its saves have begun, and
// checks after every kill that each save the process finished is on disk
// byte for byte, that data.cd holds whole records only (an interrupted
// append is cut back at the next open, reported once), and that the
// settings file reads whole with either the old or the new value. Half the
// saves name their disc in scripts data.cd cannot hold: the record data.cd
// holds after each kill must read back with every full name it was saved
// with, from a program started afresh.
#include "discinfo/data_cd_layout.h"
#include "discinfo/tests/disc_test_support.h"
#include "discinfo/tests/save_kill_records.h"
#include "platform/profile/profile_document.h"
#include "state/settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr int kKills = 200;

struct Save {
    char kind = 0; // o, a or s
    int recordNo = 0;
    long long seq = 0;
};

struct ChildRun {
    std::vector<Save> done;
    std::optional<Save> inFlight;
    int status = 0;
};

// Starts the saving process and kills it right after it has written
// killAfter lines (or at once if it never gets that far), then reads what it
// had said until then.
ChildRun runAndKill(const QString& directory, long long firstSeq, unsigned seed, int killAfter)
{
    const QByteArray dir = directory.toLocal8Bit();
    const std::string seq = std::to_string(firstSeq);
    const std::string seedText = std::to_string(seed);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::execl(SAVE_KILL_CHILD, SAVE_KILL_CHILD, dir.constData(), seq.c_str(), seedText.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);

    ChildRun run;
    std::string pending;
    int lines = 0;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        pending.append(buffer, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (++lines == killAfter)
                ::kill(pid, SIGKILL);
            if (line == "E" && run.inFlight) {
                run.done.push_back(*run.inFlight);
                run.inFlight.reset();
            } else if (line.size() > 2 && line[0] == 'B') {
                Save save;
                save.kind = line[2];
                std::sscanf(line.c_str() + 4, "%d %lld", &save.recordNo, &save.seq);
                run.inFlight = save;
            }
        }
    }
    ::close(fds[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

QByteArray recordBytesAt(const QByteArray& file, int recordNo)
{
    return file.mid(qsizetype(datacd::recordOffset(recordNo)), datacd::kRecordSize);
}

TEST(SaveKillTest, KillingASaverLosesNoFinishedSaveAndTearsNoNeighbourOrSettingsFile)
{
    DiscDirectory d;
    for (int i = 0; i < save_kill::kKeptSettings; ++i)
        saveSetting(save_kill::keptSettingKey(i), save_kill::keptSettingValue(i));

    std::map<int, long long> records; // record number → seq of its last finished save; -1 torn
    long long setting = -1;
    int tornAppends = 0, tornInPlace = 0, settingsOld = 0, settingsNew = 0;
    std::mt19937 random(20240613);

    for (int kill = 0; kill < kKills; ++kill) {
        const ChildRun run =
            runAndKill(d.dir.path() + QLatin1Char('/'), (kill + 1) * 1'000'000LL, random(), 1 + int(random() % 30));
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << "kill " << kill << ": the saver ended by itself, status " << run.status;
        for (const Save& save : run.done) {
            if (save.kind == 's')
                setting = save.seq;
            else
                records[save.recordNo] = save.seq;
        }
        const std::optional<Save> flight = run.inFlight;

        // Only an append may leave bytes past the last whole record.
        const qsizetype rawLength = d.readFile("data.cd").size();
        const bool fragment = rawLength % datacd::kRecordSize != 0;
        ASSERT_TRUE(!fragment || (flight && flight->kind == 'a')) << "kill " << kill;
        tornAppends += fragment;

        d.notices.clear();
        const std::optional<int> count = d.database.recordCount();
        ASSERT_TRUE(count.has_value());
        EXPECT_EQ(d.notices.size(), fragment ? 1u : 0u) << "kill " << kill;
        EXPECT_EQ(d.database.recordCount(), count);
        EXPECT_EQ(d.notices.size(), fragment ? 1u : 0u) << "kill " << kill << ": reported again";

        const QByteArray file = d.readFile("data.cd");
        ASSERT_EQ(file.size() % datacd::kRecordSize, 0) << "kill " << kill;
        if (flight && flight->kind == 'a' && *count == int(records.size()) + 1)
            records[flight->recordNo] = flight->seq; // finished, killed before it said so
        ASSERT_EQ(*count, int(records.size())) << "kill " << kill;

        for (const auto& [recordNo, seq] : records) {
            const QByteArray bytes = recordBytesAt(file, recordNo);
            if (flight && flight->kind == 'o' && flight->recordNo == recordNo) {
                if (bytes == datacd::encode(save_kill::makeRecord(recordNo, flight->seq)))
                    records[recordNo] = flight->seq;
                else if (seq < 0 || bytes != datacd::encode(save_kill::makeRecord(recordNo, seq))) {
                    ++tornInPlace; // the record being written; its neighbours are checked below
                    records[recordNo] = -1;
                }
                continue;
            }
            if (seq >= 0) {
                EXPECT_EQ(bytes, datacd::encode(save_kill::makeRecord(recordNo, seq)))
                    << "kill " << kill << ": record " << recordNo << " of save " << seq << " lost";
            }
        }

        DiscDatabase restarted(d.dir.path() + QLatin1Char('/'), [&](UserNoticeIcon, const QString& text) {
            ADD_FAILURE() << "kill " << kill << ": " << text.toStdString();
        });
        for (const auto& [recordNo, seq] : records) {
            DiscRecord read;
            if (seq >= 0 && restarted.readRecord(recordNo, read)) {
                EXPECT_EQ(read, save_kill::makeRecord(recordNo, seq))
                    << "kill " << kill << ": record " << recordNo << " of save " << seq << " lost a name";
            }
        }

        ProfileDocument settings(ProfileEncoding::Utf8);
        ASSERT_TRUE(settings.load(settingsFilePath())) << "kill " << kill;
        for (int i = 0; i < save_kill::kKeptSettings; ++i)
            ASSERT_EQ(settings.rawValue(QStringLiteral("Setting"), save_kill::keptSettingKey(i)),
                      save_kill::keptSettingValue(i))
                << "kill " << kill;
        const QString value = settings.rawValue(QStringLiteral("Setting"), save_kill::kSettingKey).value_or(QString());
        const bool isOld = value == (setting < 0 ? QString() : QString::number(setting));
        const bool isNew = flight && flight->kind == 's' && value == QString::number(flight->seq);
        ASSERT_TRUE(isOld || isNew) << "kill " << kill << ": setting " << value.toStdString();
        if (flight && flight->kind == 's')
            (isNew ? settingsNew : settingsOld) += 1;
        if (isNew)
            setting = flight->seq;
    }
    std::printf("%d kills: %zu records, %d interrupted appends cut back, %d records torn while being "
                "overwritten, settings killed mid-save kept %d old and %d new values\n",
                kKills, records.size(), tornAppends, tornInPlace, settingsOld, settingsNew);
}

} // namespace
