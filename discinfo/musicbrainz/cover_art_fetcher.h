#pragma once
// The front cover of a release, fetched once from the cover picture service
// (following its redirect to the picture) and kept in the cache directory;
// a picture already kept is handed back without a request. One fetch at a
// time; a picture past kMaxCoverBytes, or one that is neither JPEG nor PNG,
// is not kept.
//
// Shared between MusicBrainzClient and the handler of its request (see
// HandlerScope).
#include "discinfo/cddb/lookup_result.h"
#include "discinfo/cddb/handler_scope.h"
#include "platform/network/http_client.h"

#include <QString>

#include <cstdint>

#include <functional>
#include <memory>

// Where the cover of the disc with this key is kept once a lookup fetched
// it: under the cache directory, named by the key, so the media controls
// find it whenever that disc is in the drive.
QString discCoverPath(int32_t discKey);

struct CoverResult {
    LookupStatus status = LookupStatus::NoMatch; // Record: path holds the picture
    QString message;                             // why not; empty on success
    QString releaseId;
    QString path;
};

class CoverArtFetcher final : public HandlerScope {
public:
    static constexpr qint64 kMaxCoverBytes = qint64{2} * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;

    using Log = std::function<void(const QString& text)>;
    using Done = std::function<void(const CoverResult& result)>;

    CoverArtFetcher(Log log, Done done);
    ~CoverArtFetcher() override;

    // The owner is going: no log line and no result follow.
    void detach();
    // False, and nothing started, while a fetch runs. A kept picture, or an
    // id that is no release id, ends at once, inside the call.
    bool start(const QString& releaseId);
    void cancel();

    // Where a release's picture is kept in directory.
    static QString coverPath(const QString& directory, const QString& releaseId);

    QString coverUrl;  // without a trailing "/"
    QString directory; // ends in "/"; empty: the cache directory's covers/
    int watchdogMs = 30000;
    bool busy = false;

private:
    void answered(const HttpResponse& response);
    void end(LookupStatus status, const QString& message, const QString& path = {});
    void log(const QString& text);

    Log log_;
    Done done_;
    std::unique_ptr<HttpClient> http_;
    QString releaseId_;
    QString path_;
};

// 36 characters: hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by
// "-", as the service names releases. Nothing else may become a file name.
bool isReleaseId(const QString& text);
