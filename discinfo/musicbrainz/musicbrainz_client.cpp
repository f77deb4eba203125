/*
 * Wraps one MusicBrainzLookup and one CoverArtFetcher, each shared so a running request can
 * outlive a hook that destroys the client. Their done hooks become the two signals, and the
 * setters write straight into their fields.
 */
#include "discinfo/musicbrainz/musicbrainz_client.h"

#include "discinfo/musicbrainz/musicbrainz_texts.h"
#include "discinfo/musicbrainz/service_request.h"
#include "platform/clock/clock.h"

namespace {

std::unique_ptr<Clock> clockUnlessGiven(Clock* given)
{
    // Null when a clock is given, so ownClock_ exists only when the constructor body has to use
    // it.
    return given ? nullptr : std::make_unique<MonotonicClock>();
}

} // namespace

MusicBrainzClient::MusicBrainzClient(CddbHooks hooks, Clock* clock, QObject* parent)
    : QObject(parent), ownClock_(clockUnlessGiven(clock)),
      cover_(std::make_shared<CoverArtFetcher>(hooks.log,
                                               [this](const CoverResult& result) { emit coverFetched(result); }))
{
    lookup_ = std::make_shared<MusicBrainzLookup>(std::move(hooks), clock ? *clock : *ownClock_,
                                                  [this](const LookupResult& result) { emit lookupFinished(result); });
}

MusicBrainzClient::~MusicBrainzClient()
{
    // Both parts are detached before the members go, so neither can emit into this half-destroyed
    // object.
    lookup_->detach();
    cover_->detach();
}

void MusicBrainzClient::setServiceUrl(const QString& url)
{
    lookup_->serviceUrl = baseAddress(url, musicbrainz::kDefaultServiceUrl);
}

QString MusicBrainzClient::serviceUrl() const
{
    return lookup_->serviceUrl;
}

void MusicBrainzClient::setCoverUrl(const QString& url)
{
    cover_->coverUrl = baseAddress(url, musicbrainz::kDefaultCoverUrl);
}

void MusicBrainzClient::setCoverDirectory(const QString& directory)
{
    // A slash is added because coverPath() joins directory and file name directly; blank stays
    // blank so the fetcher uses the cache directory.
    cover_->directory =
        directory.isEmpty() || directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

void MusicBrainzClient::setWatchdogInterval(int milliseconds)
{
    lookup_->watchdogMs = milliseconds;
    cover_->watchdogMs = milliseconds;
}

int MusicBrainzClient::watchdogInterval() const
{
    // Both parts hold the same value once it is set through setWatchdogInterval(), so the lookup's
    // value is read here.
    return lookup_->watchdogMs;
}

bool MusicBrainzClient::isBusy() const
{
    // Only the lookup counts: a cover fetch running alone leaves this false.
    return lookup_->busy;
}

// The starts and cancel hold what they call into: a hook or slot they reach
// may destroy the client.
bool MusicBrainzClient::lookupDisc(const DiscIdentity& identity)
{
    const std::shared_ptr<MusicBrainzLookup> keep = lookup_;
    return keep->start(identity);
}

bool MusicBrainzClient::fetchCover(const QString& releaseId)
{
    const std::shared_ptr<CoverArtFetcher> keep = cover_;
    return keep->start(releaseId);
}

void MusicBrainzClient::cancel()
{
    const std::shared_ptr<MusicBrainzLookup> lookup = lookup_;
    const std::shared_ptr<CoverArtFetcher> cover = cover_;
    lookup->cancel();
    cover->cancel();
}

void MusicBrainzClient::cancelLookup()
{
    const std::shared_ptr<MusicBrainzLookup> lookup = lookup_;
    lookup->cancel();
}
