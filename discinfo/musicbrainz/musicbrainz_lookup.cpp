/*
 * Runs one disc lookup as a chain of calls. start() and begin() set up; request() waits out the
 * spacing; send() issues the GET; answered() sorts the reply and may request the next step;
 * releasesRead() or fail() reaches end(). serial_ changes on every start, cancel and end, and each
 * queued wait and answer carries the serial it was made under, so one left from a finished lookup
 * does nothing. lastSentMs_ and notBeforeMs_ outlive a lookup, so the spacing also holds between
 * lookups.
 */
#include "discinfo/musicbrainz/musicbrainz_lookup.h"

#include "discinfo/cddb/cddb_texts.h"
#include "discinfo/musicbrainz/musicbrainz_texts.h"
#include "discinfo/musicbrainz/service_request.h"

#include <algorithm>

namespace {

// Retry-After in whole seconds, as the service sends it; a date or nothing
// waits one second. Never longer than the bound.
qint64 retryWaitMs(const QByteArray& header)
{
    bool ok = false;
    // "5" waits 5000 ms, "30" is capped and waits 10000, and "-2" or an HTTP date waits 1000.
    // Seconds are capped before multiplying, so a huge number cannot overflow.
    const qint64 seconds = header.trimmed().toLongLong(&ok);
    if (!ok || seconds < 0)
        return MusicBrainzLookup::kSpacingMs;
    return std::min(seconds, MusicBrainzLookup::kMaxRetryWaitMs / 1000) * 1000;
}

} // namespace

MusicBrainzLookup::MusicBrainzLookup(CddbHooks hooks, Clock& clock, Done done)
    : serviceUrl(baseAddress({}, musicbrainz::kDefaultServiceUrl)), hooks_(std::move(hooks)), clock_(clock),
      done_(std::move(done))
{}

MusicBrainzLookup::~MusicBrainzLookup()
{
    if (http_)
        http_->abort();
}

void MusicBrainzLookup::detach()
{
    // done and the hooks are cleared first, so the Cancelled end reached through cancel() reports
    // nothing.
    done_ = {};
    hooks_ = {};
    cancel();
    orphan();
}

void MusicBrainzLookup::cancel()
{
    if (!busy)
        return;
    // Bumped here as well as in end(), so a wait already queued for this lookup finds a stale
    // serial.
    ++serial_;
    if (http_)
        http_->abort();
    end(LookupStatus::Cancelled, QString());
}

void MusicBrainzLookup::log(const QString& text)
{
    // Hooks are called through copies: a hook may destroy the client.
    if (const auto hook = hooks_.log)
        hook(text);
}

void MusicBrainzLookup::begin()
{
    busy = true;
    ++serial_;
    retried_ = false;
    result_ = {};
    result_.results.source = musicbrainz::kSourceName;
    if (const auto hook = hooks_.busyChanged)
        hook(true);
}

bool MusicBrainzLookup::start(const DiscIdentity& identity)
{
    if (busy)
        return false;
    begin();
    QString why;
    disc_ = musicBrainzDisc(identity, &why);
    if (!disc_.isValid()) {
        // A valid identity that libdiscid still refuses gets its reason; an invalid one is
        // reported as no audio CD.
        fail(LookupStatus::NoDisc, UserNoticeIcon::Warning,
             identity.isValid() ? musicbrainz::kNoDiscId.arg(why) : cddb::kNoAudioCd);
        return true;
    }
    if (!http_) {
        http_ = openHttpClient(&why);
        if (!http_) {
            fail(LookupStatus::ConnectionFailed, UserNoticeIcon::Warning, why);
            return true;
        }
    }
    request(Step::ById);
    return true;
}

QString MusicBrainzLookup::stepUrl() const
{
    const QString base = serviceUrl + musicbrainz::kDiscIdPath;
    if (step_ == Step::ById)
        return base + disc_.id + musicbrainz::kLookupQuery;
    QString toc = disc_.toc;
    // toc is a copy because replace() changes it in place; blanks become "+", so "1 2 150" goes
    // into the query as "1+2+150".
    return base + musicbrainz::kTocLookupQuery.arg(toc.replace(QLatin1Char(' '), QLatin1Char('+')));
}

void MusicBrainzLookup::request(Step step)
{
    step_ = step;
    const qint64 now = clock_.nowMs();
    // For example, with the last request sent at 10000 and now at 10400, earliest is 11000 and the
    // send waits 600 ms. After a 503 at 10400 asking for 5 s, notBeforeMs_ is 15400 and the send
    // waits 5000 ms. With nothing sent yet and no wait asked for, it goes at once.
    const qint64 earliest = std::max(lastSentMs_ ? *lastSentMs_ + kSpacingMs : now, notBeforeMs_);
    const unsigned serial = serial_;
    if (now >= earliest)
        return send(serial);
    // The wait holds a weak pointer, so one that fires after the lookup is gone does nothing.
    const std::weak_ptr<HandlerScope> weak = weak_from_this();
    clock_.callAfter(earliest - now, [weak, this, serial] {
        if (const std::shared_ptr<HandlerScope> alive = weak.lock())
            handle([this, serial] { send(serial); });
    });
}

void MusicBrainzLookup::send(unsigned serial)
{
    if (serial != serial_ || !busy)
        return;
    // Taken when sending, not in request(), so the spacing counts from the real request.
    lastSentMs_ = clock_.nowMs();
    const QString url = stepUrl();
    log(musicbrainz::kRequestLog.arg(url));
    http_->get(serviceRequest(url, watchdogMs, kMaxReplyBytes), [this, serial](const HttpResponse& response) {
        handle([&] {
            if (serial == serial_)
                answered(response);
        });
    });
}

void MusicBrainzLookup::answered(const HttpResponse& response)
{
    switch (response.outcome) {
    case HttpResponse::Outcome::TimedOut:
        return fail(LookupStatus::TimedOut, UserNoticeIcon::Warning, musicbrainz::kTimedOut);
    case HttpResponse::Outcome::TooLarge:
        return fail(LookupStatus::BadReply, UserNoticeIcon::Warning, musicbrainz::kReplyTooLarge);
    case HttpResponse::Outcome::Failed:
        return fail(LookupStatus::ConnectionFailed, UserNoticeIcon::Warning,
                    musicbrainz::kCannotConnect.arg(serviceUrl, response.errorString));
    case HttpResponse::Outcome::Answered:
        break;
    }
    const QString reason = QString::fromUtf8(response.reason);
    log(musicbrainz::kStatusLog.arg(response.status).arg(reason));
    if (response.status == 503) {
        if (retried_)
            return end(LookupStatus::Refused, musicbrainz::kBusy);
        retried_ = true;
        const qint64 wait = retryWaitMs(response.header("Retry-After"));
        log(musicbrainz::kWaitLog.arg(wait));
        notBeforeMs_ = clock_.nowMs() + wait;
        return request(step_);
    }
    // Any other answer re-arms the retry, so the TOC step after a 404 may also be retried once.
    retried_ = false;
    if (response.status == 404)
        return step_ == Step::ById ? request(Step::ByToc) : end(LookupStatus::NoMatch, musicbrainz::kNoRelease);
    if (response.status >= 400)
        return end(LookupStatus::Refused, musicbrainz::kRefused.arg(response.status).arg(reason));
    if (response.status != 200)
        return fail(LookupStatus::BadReply, UserNoticeIcon::Warning,
                    musicbrainz::kUnexpectedStatus.arg(response.status).arg(reason));
    QString why;
    const std::optional<QList<MusicBrainzRelease>> releases = readReleases(response.body, &why);
    if (!releases)
        return fail(LookupStatus::BadReply, UserNoticeIcon::Warning, musicbrainz::kBadReply.arg(why));
    if (releases->isEmpty())
        return step_ == Step::ById ? request(Step::ByToc) : end(LookupStatus::NoMatch, musicbrainz::kNoRelease);
    releasesRead(*releases);
}

void MusicBrainzLookup::releasesRead(const QList<MusicBrainzRelease>& releases)
{
    const QList<CddbMatch> matches = releaseMatches(releases);
    qsizetype choice = 0;
    if (releases.size() > 1) {
        // The chooser may run an event loop: the user may cancel, start
        // again or close the window meanwhile.
        const unsigned serial = serial_;
        const auto choose = hooks_.chooseMatch;
        choice = choose ? choose(matches) : 0;
        if (serial != serial_ || !busy)
            return;
        // A chooser answer outside the list, such as -1, takes the first release.
        if (choice < 0 || choice >= releases.size())
            choice = 0;
    }
    // The disc id goes along only when the release was found by it, so the medium is then picked
    // by id; after a TOC match it is picked by track count.
    result_.results = releaseResults(releases[choice], step_ == Step::ById ? disc_.id : QString(), disc_.trackCount);
    result_.results.cddbMatches = matches;
    end(LookupStatus::Record, QString());
}

void MusicBrainzLookup::fail(LookupStatus status, UserNoticeIcon icon, const QString& message)
{
    log(message + cddb::kLineEnd);
    const unsigned serial = serial_;
    if (const auto notify = hooks_.notify)
        notify(icon, message);
    // notify may cancel or start another lookup, so end() runs only if this one is still the one
    // running.
    if (serial == serial_ && busy)
        end(status, message);
}

void MusicBrainzLookup::end(LookupStatus status, const QString& message)
{
    step_ = Step::Idle;
    busy = false;
    // Bumped so that a wait or answer still on its way for this lookup is ignored.
    ++serial_;
    if (const auto hook = hooks_.busyChanged)
        hook(false);
    result_.status = status;
    result_.message = message;
    // Through a copy: the client may go in the slot.
    if (const auto done = done_)
        done(result_);
}
