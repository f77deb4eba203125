// Finding the last of 10,000 discs in data.cd (183 MB), the worst case of a
// disc detection: "warm" is every detection after the first in a running
// player (the key index is current), "cold" the first one after start-up or
// after another program changed the file (every key is read from the file).
#include "discinfo/data_cd_layout.h"
#include "discinfo/disc_database.h"
#include "discinfo/disc_record_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRecords = 10000;
constexpr int32_t kLastKey = 1'000'000 + kRecords;

// The store is made once and shared by every benchmark of the run.
const QString& storeDirectory()
{
    static QTemporaryDir dir;
    static const QString kPath = [] {
        if (!dir.isValid())
            std::abort();
        DiscRecord record;
        setDefaultNames(record);
        setDefaultProgram(record, 12);
        QByteArray bytes = datacd::encode(record);
        QFile file(dir.path() + QStringLiteral("/data.cd"));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        for (int n = 1; n <= kRecords; ++n) {
            const int32_t key = 1'000'000 + n;
            std::memcpy(bytes.data(), &key, sizeof key); // little-endian machine
            file.write(bytes);
        }
        return dir.path() + QLatin1Char('/');
    }();
    return kPath;
}

UserNotifier failOnNotice()
{
    return [](UserNoticeIcon, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    };
}

void bmFindLastDiscWarm(benchmark::State& state)
{
    DiscDatabase database(storeDirectory(), failOnNotice());
    database.findFirst(kLastKey);
    for (auto _ : state) {
        if (database.findFirst(kLastKey) != kRecords)
            std::abort();
    }
}

void bmFindLastDiscCold(benchmark::State& state)
{
    storeDirectory();
    for (auto _ : state) {
        DiscDatabase database(storeDirectory(), failOnNotice());
        if (database.findFirst(kLastKey) != kRecords)
            std::abort();
    }
}

// The whole detection step: find, read the 18 KB record, decode it.
void bmLoadLastDiscRecordWarm(benchmark::State& state)
{
    DiscDatabase database(storeDirectory(), failOnNotice());
    database.findFirst(kLastKey);
    const LoadedDisc disc{kLastKey, 12};
    DiscRecord record;
    for (auto _ : state) {
        if (loadDiscRecord(disc, record, database).place.recordNo != kRecords)
            std::abort();
    }
}

} // namespace

BENCHMARK(bmFindLastDiscWarm)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(bmFindLastDiscCold)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(bmLoadLastDiscRecordWarm)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
