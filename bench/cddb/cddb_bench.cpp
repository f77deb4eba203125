// What a whole CDDB lookup (connect, hello, level 6, query, a 211 list, read
// of a 99-track record, quit) costs the client, against a server on
// 127.0.0.1 that answers at once, so nearly all of the time is the client's.
// Run by hand: build/bin/cddb_bench (not part of ctest).
#include "discinfo/cddb/cddb_client.h"
#include "testsupport/fake_cddb_server.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

QByteArray record()
{
    QByteArray r = "210 rock 18026b03 CD database entry follows\r\n# xmcd\r\n# Revision: 1\r\n"
                   "DTITLE=Some Artist / Some Title\r\n";
    for (int n = 0; n < 99; ++n)
        r += "TTITLE" + QByteArray::number(n) + "=A track title of an ordinary length, number " + QByteArray::number(n)
             + "\r\n";
    r += "EXTD=\r\n";
    for (int n = 0; n < 99; ++n)
        r += "EXTT" + QByteArray::number(n) + "=\r\n";
    return r + "PLAYORDER=\r\n.\r\n";
}

void bmLookup(benchmark::State& state)
{
    FakeCddbServer server;
    server.on("proto", "201 OK, CDDB protocol level now: 6\r\n");
    server.on("cddb query", "211 Found inexact matches\r\nrock 18026b03 A / B\r\nmisc 18026b03 C / D\r\n.\r\n");
    server.on("cddb read", record());
    QString log;
    CddbClient client(
        {[&](const QString& text) { log += text; }, {}, [](const QList<CddbMatch>&) { return 1; }, {}, {}});
    client.setServer(server.address());
    DiscIdentity disc;
    disc.id = QStringLiteral("18026b03");
    disc.startFrames = {150, 13650, 27150};
    disc.discSeconds = 619;
    disc.leadOutSeconds = 621;
    std::optional<LookupResult> finished;
    QObject::connect(&client, &CddbClient::lookupFinished, [&](const LookupResult& r) { finished = r; });
    for (auto _ : state) {
        log.clear();
        finished.reset();
        client.lookupDisc(disc);
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const LookupResult& r = *finished;
        if (r.status != LookupStatus::Record)
            state.SkipWithError("lookup failed");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(bmLookup)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
