/*
 * Fetches a release's front cover once and keeps it as a file. start() checks the id and hands
 * back a picture already on disk; otherwise it sends one request, and answered() checks the reply
 * by status and leading bytes before writing it. Every outcome goes through end(), which clears
 * busy, logs any message and passes a CoverResult to the done hook. busy, releaseId_ and path_
 * belong to the running fetch, and the HTTP client is opened on the first request and reused.
 */
#include "discinfo/musicbrainz/cover_art_fetcher.h"

#include "discinfo/cddb/cddb_texts.h"
#include "discinfo/musicbrainz/musicbrainz_texts.h"
#include "discinfo/musicbrainz/service_request.h"
#include "platform/paths/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool isPicture(const QByteArray& bytes)
{
    // Only the leading signature bytes are compared, so a body that starts right but is damaged
    // further on still passes.
    return bytes.startsWith("\xFF\xD8\xFF") || bytes.startsWith("\x89PNG\r\n\x1A\n");
}

} // namespace

bool isReleaseId(const QString& text)
{
    // The length is checked first, so the loop reads exactly 36 positions:
    // "0123abcd-0123-0123-0123-0123456789ab" passes, and the same text with a blank anywhere
    // fails.
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                         || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                         || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (dash ? c != QLatin1Char('-') : !hex)
            return false;
    }
    return true;
}

CoverArtFetcher::CoverArtFetcher(Log log, Done done)
    : coverUrl(baseAddress({}, musicbrainz::kDefaultCoverUrl)), log_(std::move(log)), done_(std::move(done))
{}

CoverArtFetcher::~CoverArtFetcher()
{
    if (http_)
        http_->abort();
}

QString CoverArtFetcher::coverPath(const QString& directory, const QString& releaseId)
{
    // Lowercased, so an id given in upper or lower case names the same file.
    return directory + musicbrainz::kCoverFile.arg(releaseId.toLower());
}

void CoverArtFetcher::detach()
{
    // The hooks are cleared before cancel(), so the Cancelled end it may reach neither logs nor
    // calls done.
    log_ = {};
    done_ = {};
    cancel();
    orphan();
}

void CoverArtFetcher::cancel()
{
    if (!busy)
        return;
    if (http_)
        http_->abort();
    end(LookupStatus::Cancelled, QString());
}

void CoverArtFetcher::log(const QString& text)
{
    if (const auto hook = log_)
        hook(text);
}

bool CoverArtFetcher::start(const QString& releaseId)
{
    if (busy)
        return false;
    // busy is set and the id recorded before the checks, so an id refused at once still ends
    // through end() with the id in its result.
    busy = true;
    releaseId_ = releaseId;
    if (!isReleaseId(releaseId)) {
        end(LookupStatus::NoMatch, musicbrainz::kNotAReleaseId.arg(releaseId));
        return true;
    }
    const QString kept = directory.isEmpty() ? paths::cacheDirectory() + musicbrainz::kCoverDirectory : directory;
    path_ = coverPath(kept, releaseId);
    // A missing file reads as size 0, as does an empty one, so both are fetched again.
    if (QFileInfo(path_).size() > 0) {
        end(LookupStatus::Record, QString(), path_);
        return true;
    }
    QString why;
    if (!http_)
        http_ = openHttpClient(&why);
    if (!http_) {
        end(LookupStatus::ConnectionFailed, why);
        return true;
    }
    const QString url = coverUrl + musicbrainz::kFrontCoverPath.arg(releaseId.toLower());
    log(musicbrainz::kRequestLog.arg(url));
    http_->get(serviceRequest(url, watchdogMs, kMaxCoverBytes, kMaxRedirects),
               [this](const HttpResponse& response) { handle([&] { answered(response); }); });
    return true;
}

void CoverArtFetcher::answered(const HttpResponse& response)
{
    switch (response.outcome) {
    case HttpResponse::Outcome::TimedOut:
        return end(LookupStatus::TimedOut, musicbrainz::kTimedOut);
    case HttpResponse::Outcome::TooLarge:
        return end(LookupStatus::BadReply, musicbrainz::kCoverTooLarge);
    case HttpResponse::Outcome::Failed:
        return end(LookupStatus::ConnectionFailed, musicbrainz::kCannotConnect.arg(coverUrl, response.errorString));
    case HttpResponse::Outcome::Answered:
        break;
    }
    const QString reason = QString::fromUtf8(response.reason);
    log(musicbrainz::kStatusLog.arg(response.status).arg(reason));
    if (response.status == 404)
        return end(LookupStatus::NoMatch, musicbrainz::kNoCover);
    if (response.status >= 400)
        return end(LookupStatus::Refused, musicbrainz::kRefused.arg(response.status).arg(reason));
    if (response.status != 200)
        return end(LookupStatus::BadReply, musicbrainz::kUnexpectedStatus.arg(response.status).arg(reason));
    if (!isPicture(response.body))
        return end(LookupStatus::BadReply, musicbrainz::kNotAPicture);
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    // QSaveFile writes beside the target and replaces it only on commit(), so a failed write
    // leaves no partial picture for the size check in start() to take as kept.
    if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() || !file.commit())
        return end(LookupStatus::BadReply, musicbrainz::kCannotSaveCover.arg(path_, file.errorString()));
    end(LookupStatus::Record, QString(), path_);
}

void CoverArtFetcher::end(LookupStatus status, const QString& message, const QString& path)
{
    // busy is cleared before done runs, so the slot may start the next fetch.
    busy = false;
    if (!message.isEmpty())
        log(message + cddb::kLineEnd);
    CoverResult result{status, message, releaseId_, path};
    // Through a copy: the client may go in the slot.
    if (const auto done = done_)
        done(result);
}

QString discCoverPath(int32_t discKey)
{
    // The key's bits become at least eight lowercase hex digits: 4660 gives 00001234, and -1, read
    // as unsigned, gives ffffffff.
    return paths::cacheDirectory() + musicbrainz::kCoverDirectory
           + musicbrainz::kDiscCoverFile.arg(uint32_t(discKey), 8, 16, QLatin1Char('0'));
}
