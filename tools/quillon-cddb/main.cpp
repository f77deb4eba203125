// quillon-cddb: a lookup of a disc from the command line, at a CDDB server
// or at MusicBrainz, on the player's own client code.
//
//   quillon-cddb [--source cddb|musicbrainz] [--server HOST:PORT] [--mb-url URL]
//                [--email ADDR] [--timeout MS] [--choose N] [--sites]
//                (--image FILE.cue | LETTER)
//
// The conversation log goes to standard error; the result to standard
// output: the disc ID, the category, the artist and the title, one a line,
// then "N<TAB>name<TAB>extended info" for each track. From MusicBrainz the
// disc ID is its own, the category line the release's id, and a track's
// extended info its artist where that is not the disc's. Both streams are
// UTF-8 whatever the locale, so names in any script come out whole. --sites prints the
// server's list of servers instead, "host:port" one a line. Exit status: 0
// with a record (or a server list), 1 when there is no match or the server
// refuses, 2 on a connection or time-out failure and on wrong usage. Without
// --email the greeting names the maker's address, not the player's setting;
// without --mb-url MusicBrainz is asked at its own address. --sites is for
// CDDB servers only.
#include "discinfo/cddb/cddb_client.h"
#include "discinfo/cddb/cddb_texts.h"
#include "discinfo/cddb/disc_id.h"
#include "discinfo/musicbrainz/musicbrainz_client.h"
#include "discinfo/musicbrainz/musicbrainz_disc_id.h"
#include "engine/device_commands.h"
#include "engine/disc_frames.h"
#include "platform/cdaudio/cd_audio_device.h"
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/null_sink.h"
#include "platform/cdaudio/physical_cd_drive.h"
#include "state/player_state.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: quillon-cddb [--source cddb|musicbrainz] [--server HOST:PORT] [--mb-url URL]\n"
               "                    [--email ADDR] [--timeout MS] [--choose N] [--sites]\n"
               "                    (--image FILE.cue | LETTER)\n",
               stderr);
    return 2;
}

void err(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stderr);
}

void out(const QString& text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

int exitStatus(LookupStatus status)
{
    switch (status) {
    case LookupStatus::Record:
        return 0;
    case LookupStatus::NoMatch:
    case LookupStatus::Refused:
        return 1;
    default:
        return 2;
    }
}

// The disc's identity through the same device layer the player uses.
DiscIdentity identifyDisc(const QString& image, QString letter)
{
    DriveTable drives(image.isEmpty() ? PhysicalCdDrive::source() : PhysicalDriveSource{});
    if (image.isEmpty()) {
        drives.rescan();
    } else {
        QString error;
        if (!drives.mountImage(image, &error)) {
            err(QStringLiteral("quillon-cddb: %1\n").arg(error));
            return {};
        }
        letter = QStringLiteral("D");
    }
    CdAudioDevice device(drives, std::make_unique<NullSink>());
    PlayerState state;
    DeviceCommands media(device, state, drives);
    if (media.openDevice(letter) != 0)
        return {};
    const std::optional<DiscFrames> frames = readDiscFrames(media, media.getTrackCount());
    return frames ? discIdFromFrames(frames->starts, frames->lastTrackLength) : DiscIdentity{};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString server, email, image, letter, musicBrainzUrl;
    QString source = QStringLiteral("cddb");
    int timeout = CddbClient::kLookupWatchdogMs;
    int choice = 1;
    bool sites = false;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (arg == "--server" && hasValue)
            server = args[++i];
        else if (arg == "--source" && hasValue)
            source = args[++i];
        else if (arg == "--mb-url" && hasValue)
            musicBrainzUrl = args[++i];
        else if (arg == "--email" && hasValue)
            email = args[++i];
        else if (arg == "--timeout" && hasValue)
            timeout = args[++i].toInt(&ok);
        else if (arg == "--choose" && hasValue)
            choice = args[++i].toInt(&ok);
        else if (arg == "--image" && hasValue)
            image = args[++i];
        else if (arg == "--sites")
            sites = true;
        else if (arg.size() == 1 && arg[0].isLetter())
            letter = arg.toUpper();
        else
            return usage();
        if (!ok || timeout <= 0)
            return usage();
    }
    const bool musicBrainz = source == QStringLiteral("musicbrainz");
    if (!musicBrainz && source != QStringLiteral("cddb"))
        return usage();
    if (!sites && image.isEmpty() && letter.isEmpty())
        return usage();
    if (sites && musicBrainz)
        return usage();

    QString lastNotice;
    const auto sayWhy = [&](const QString& message) {
        if (!message.isEmpty() && message != lastNotice)
            err(QStringLiteral("quillon-cddb: %1\n").arg(message));
    };
    const CddbHooks hooks{
        [](const QString& text) { err(text); },
        [&](UserNoticeIcon, const QString& text) {
            lastNotice = text;
            err(QStringLiteral("quillon-cddb: %1\n").arg(text));
        },
        [choice](const QList<CddbMatch>& matches) {
            for (qsizetype i = 0; i < matches.size(); ++i)
                err(QStringLiteral("match %1: %2 / %3\n").arg(i + 1).arg(matches[i].title, matches[i].category));
            return choice - 1;
        },
        {},
        {},
    };
    CddbClient client(hooks);
    client.setServer(server);
    client.setEmail(email);
    client.setWatchdogInterval(timeout);
    MusicBrainzClient musicBrainzClient(hooks);
    musicBrainzClient.setServiceUrl(musicBrainzUrl);
    musicBrainzClient.setWatchdogInterval(timeout);
    // The conversation runs on the application's loop until the client says
    // it has finished; one that ends inside the start needs no loop.
    bool finished = false;
    SiteFetchResult fetched;
    LookupResult found;
    QObject::connect(&client, &CddbClient::siteFetchFinished, &app, [&](const SiteFetchResult& r) {
        fetched = r;
        finished = true;
        app.quit();
    });
    const auto lookupFinished = [&](const LookupResult& r) {
        found = r;
        finished = true;
        app.quit();
    };
    QObject::connect(&client, &CddbClient::lookupFinished, &app, lookupFinished);
    QObject::connect(&musicBrainzClient, &MusicBrainzClient::lookupFinished, &app, lookupFinished);
    const auto runToEnd = [&] {
        if (!finished)
            app.exec();
    };

    if (sites) {
        client.fetchSiteList();
        runToEnd();
        const SiteFetchResult& r = fetched;
        for (const QString& text : siteListTexts(r.sites))
            out(text);
        if (r.status != LookupStatus::Record)
            sayWhy(r.message);
        return exitStatus(r.status);
    }

    const DiscIdentity identity = identifyDisc(image, letter);
    if (!identity.isValid()) {
        err(QStringLiteral("quillon-cddb: %1\n").arg(cddb::kNoAudioCd));
        return 2;
    }
    if (musicBrainz)
        musicBrainzClient.lookupDisc(identity);
    else
        client.lookupDisc(identity);
    runToEnd();
    const LookupResult& r = found;
    if (r.status != LookupStatus::Record) {
        // Boxes were printed as they came; a quiet ending still says why.
        sayWhy(r.message);
        return exitStatus(r.status);
    }
    out(musicBrainz ? musicBrainzDisc(identity).id : identity.id);
    out(musicBrainz ? r.results.releaseId : r.results.cddbCategory);
    out(r.results.lookupArtist);
    out(r.results.lookupTitle);
    for (int track = 1; track <= identity.trackCount(); ++track)
        out(QStringLiteral("%1\t%2\t%3").arg(track).arg(r.results.trackTitle(track), r.results.trackExtra(track)));
    return 0;
}
