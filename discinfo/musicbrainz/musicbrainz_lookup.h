#pragma once
// One lookup of a disc at MusicBrainz at a time: the disc identifier, then,
// when the service does not know it, the table of contents; a choice among
// several releases; the record of the chosen one. Requests keep at least a
// second apart on the clock handed in, and a "503" is asked again once,
// after the wait it names.
//
// Shared between MusicBrainzClient and the handlers of its requests and
// waits, so a handler can unwind when the client goes during a hook it
// called (see HandlerScope).
#include "discinfo/cddb/cddb_hooks.h"
#include "discinfo/cddb/disc_id.h"
#include "discinfo/cddb/lookup_result.h"
#include "discinfo/cddb/handler_scope.h"
#include "discinfo/musicbrainz/musicbrainz_disc_id.h"
#include "discinfo/musicbrainz/musicbrainz_reply.h"
#include "platform/clock/clock.h"
#include "platform/network/http_client.h"

#include <functional>
#include <memory>
#include <optional>

class MusicBrainzLookup final : public HandlerScope {
public:
    static constexpr int kWatchdogMs = 30000;
    static constexpr qint64 kSpacingMs = 1000;
    static constexpr qint64 kMaxRetryWaitMs = 10000;
    static constexpr qint64 kMaxReplyBytes = qint64{4} * 1024 * 1024;

    using Done = std::function<void(const LookupResult& result)>;

    MusicBrainzLookup(CddbHooks hooks, Clock& clock, Done done);
    ~MusicBrainzLookup() override;

    // The owner is going: no hook and no result follow.
    void detach();
    // False, and nothing started, while a lookup runs. A disc without an
    // identifier ends at once, inside the call.
    bool start(const DiscIdentity& identity);
    // Ends a running lookup with Cancelled; harmless when none runs.
    void cancel();

    QString serviceUrl; // without a trailing "/"
    int watchdogMs = kWatchdogMs;
    bool busy = false;

private:
    enum class Step { Idle, ById, ByToc };

    void begin();
    // Sends the step's request as soon as the spacing and any wait the
    // service asked for allow.
    void request(Step step);
    void send(unsigned serial);
    void answered(const HttpResponse& response);
    void releasesRead(const QList<MusicBrainzRelease>& releases);
    // Ends with a failure the user is told of in a box.
    void fail(LookupStatus status, UserNoticeIcon icon, const QString& message);
    void end(LookupStatus status, const QString& message);
    QString stepUrl() const;
    void log(const QString& text);

    CddbHooks hooks_;
    Clock& clock_;
    Done done_;
    std::unique_ptr<HttpClient> http_;
    MusicBrainzDisc disc_;
    Step step_ = Step::Idle;
    bool retried_ = false;
    std::optional<qint64> lastSentMs_;
    qint64 notBeforeMs_ = 0;
    // Changes with every lookup and cancel, so that a wait or answer of an
    // earlier one does nothing.
    unsigned serial_ = 0;
    LookupResult result_;
};
