#pragma once
// Looking a disc up at MusicBrainz, the open music database, beside the
// CDDB servers: no account, a disc identifier from the table of contents
// and an HTTPS request (the network module is loaded on the first one).
// The answer comes in the shapes the CDDB client uses (LookupResult,
// CddbResults, CddbMatch), so the window fills and chooses the same way,
// and with the same statuses, so it can try the next source after NoMatch
// or Refused.
//
// - the disc identifier is asked for first; one the service does not know
//   is matched by its table of contents;
// - several releases go to the chooseMatch hook; the log hook sees each
//   address asked for and each status line;
// - requests keep at least a second apart, on the clock handed in; a "503"
//   is asked again once, after the wait it names (at most ten seconds), and
//   then reported as Refused;
// - one lookup and one cover fetch at a time; a start during another
//   returns false. cancel() ends a lookup with Cancelled;
// - destroying the client (its window closing) ends both quietly: no hook
//   and no signal follows.
#include "discinfo/cddb/cddb_hooks.h"
#include "discinfo/cddb/disc_id.h"
#include "discinfo/cddb/lookup_result.h"
#include "discinfo/musicbrainz/cover_art_fetcher.h"
#include "discinfo/musicbrainz/musicbrainz_lookup.h"

#include <QObject>

#include <memory>

class MusicBrainzClient : public QObject {
    Q_OBJECT
public:
    static constexpr int kWatchdogMs = MusicBrainzLookup::kWatchdogMs;

    // clock spaces the requests and times the waits the service asks for;
    // null takes the monotonic clock. A clock handed in must outlive the
    // client.
    explicit MusicBrainzClient(CddbHooks hooks, Clock* clock = nullptr, QObject* parent = nullptr);
    ~MusicBrainzClient() override;
    MusicBrainzClient(const MusicBrainzClient&) = delete;
    MusicBrainzClient& operator=(const MusicBrainzClient&) = delete;

    // The web service's base address (the "musicbrainzurl" setting); blank
    // takes the default.
    void setServiceUrl(const QString& url);
    QString serviceUrl() const;
    // The cover picture service's base address (the "coverarturl" setting);
    // blank takes the default.
    void setCoverUrl(const QString& url);
    // Where pictures are kept; blank takes $XDG_CACHE_HOME/Quillon/covers/.
    void setCoverDirectory(const QString& directory);
    // How long one request may take, for lookups and covers alike.
    void setWatchdogInterval(int milliseconds);
    int watchdogInterval() const;
    bool isBusy() const;

    // Starts the lookup of a disc; false, and nothing started, while
    // another runs. A disc without an identifier ends at once, inside the
    // call, with NoDisc.
    bool lookupDisc(const DiscIdentity& identity);
    // Starts fetching the front cover of a release (CddbResults::releaseId);
    // false while another fetch runs. A picture already kept ends at once,
    // inside the call, without a request.
    bool fetchCover(const QString& releaseId);
    // Ends a running lookup with Cancelled, and a running cover fetch.
    void cancel();
    // Ends a running lookup only: a cover on its way is still kept.
    void cancelLookup();

signals:
    void lookupFinished(const LookupResult& result);
    void coverFetched(const CoverResult& result);

private:
    std::unique_ptr<Clock> ownClock_;
    std::shared_ptr<MusicBrainzLookup> lookup_;
    std::shared_ptr<CoverArtFetcher> cover_;
};
