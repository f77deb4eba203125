// Finding the last of 10,000 discs in data.cd (183 MB), the worst case of a
// disc detection: "warm" is every detection after the first in a running
// player (the key index is current), "cold" the first one after start-up
// (the keys kept beside data.cd by the last run are read), "changed" the
// first one after another program changed the file (every key is read from
// the file).
// Every tenth disc, the last one among them, is named in Greek, so its full
// names come from names.db beside data.cd.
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

UserNotifier failOnNotice()
{
    return [](UserNoticeIcon, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    };
}

DiscRecord greekRecord(int32_t key)
{
    DiscRecord record;
    setDefaultNames(record);
    setDefaultProgram(record, 12);
    record.key = key;
    record.artist = QStringLiteral("Μίκης Θεοδωράκης");
    record.title = QStringLiteral("Ζορμπάς %1").arg(key);
    for (int k = 1; k <= 12; ++k)
        record.trackNames[k] = QStringLiteral("Τραγούδι %1").arg(k);
    return record;
}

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
        file.close();
        QString path = dir.path() + QLatin1Char('/');
        DiscDatabase database(path, failOnNotice());
        for (int n = kRecords; n > 0; n -= 10) {
            if (!database.writeRecord(n, greekRecord(1'000'000 + n)))
                std::abort();
        }
        return path;
    }();
    return kPath;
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

void bmFindLastDiscChanged(benchmark::State& state)
{
    const QString keptKeys = storeDirectory() + QStringLiteral("data.cd.keys");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(keptKeys);
        state.ResumeTiming();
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

// A player's first detection: the keys read from the file, the record read
// and its Greek names taken from names.db.
void bmLoadLastDiscRecordCold(benchmark::State& state)
{
    storeDirectory();
    const LoadedDisc disc{kLastKey, 12};
    const DiscRecord expected = greekRecord(kLastKey);
    DiscRecord record;
    for (auto _ : state) {
        DiscDatabase database(storeDirectory(), failOnNotice());
        if (loadDiscRecord(disc, record, database).place.recordNo != kRecords)
            std::abort();
    }
    if (record.title != expected.title)
        std::abort();
}

} // namespace

BENCHMARK(bmFindLastDiscWarm)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(bmFindLastDiscCold)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(bmFindLastDiscChanged)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(bmLoadLastDiscRecordWarm)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(bmLoadLastDiscRecordCold)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
