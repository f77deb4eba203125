// The network module: HttpClient over the toolkit's access manager. https
// goes through the toolkit's TLS backend plugin.
#include "platform/network/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

namespace {

// Runs at most one request at a time. get(), abort() and the destructor all start with drop(), and
// every ending goes through end(). serial_ changes on each drop(), so a queued ending that belongs
// to an earlier request can tell it is stale.
class QtHttpClient final : public HttpClient {
public:
    QtHttpClient()
    {
        deadline_.setSingleShot(true);
        // A fired deadline ends the exchange as TimedOut. drop() stops the timer on every other
        // ending, so it cannot fire after an answer.
        QObject::connect(&deadline_, &QTimer::timeout, &manager_, [this] { end(HttpResponse::Outcome::TimedOut); });
    }

    // Destruction abandons a running reply without calling its handler.
    ~QtHttpClient() override { drop(); }

    void get(const HttpRequest& request, Finished finished) override
    {
        // A new get() silently abandons any request still running, and the earlier handler is
        // replaced without being called.
        drop();
        finished_ = std::move(finished);
        response_ = {};
        maxBodyBytes_ = request.maxBodyBytes;
        const QUrl url(request.url);
        if (!url.isValid() || (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https"))) {
            // Reported from the event loop, like every other ending.
            response_.errorString = QStringLiteral("Not a web address: %1").arg(request.url);
            // Suppose get() leaves serial_ at 5 and abort() or a newer get() drops it to 6. The
            // queued lambda then sees 5 != 6 and reports nothing.
            const unsigned serial = ++serial_;
            QMetaObject::invokeMethod(
                &manager_,
                [this, serial] {
                    if (serial == serial_)
                        end(HttpResponse::Outcome::Failed);
                },
                Qt::QueuedConnection);
            return;
        }
        QNetworkRequest networkRequest(url);
        for (const auto& [name, value] : request.headers)
            networkRequest.setRawHeader(name, value);
        // With maxRedirects 0 a 3xx comes back as the answer itself. A positive bound follows at
        // most that many redirects, and NoLessSafeRedirectPolicy refuses one that goes from https
        // to http.
        if (request.maxRedirects > 0) {
            networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                        QNetworkRequest::NoLessSafeRedirectPolicy);
            networkRequest.setMaximumRedirectsAllowed(request.maxRedirects);
        } else {
            networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                        QNetworkRequest::ManualRedirectPolicy);
        }
        ++serial_;
        reply_ = manager_.get(networkRequest);
        QNetworkReply* reply = reply_;
        // Every connection uses manager_ as its context, and drop() disconnects by that context,
        // so an abandoned reply can never reach this object again.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &manager_, [this] { checkDeclaredLength(); });
        QObject::connect(reply, &QNetworkReply::readyRead, &manager_, [this] { collect(); });
        QObject::connect(reply, &QNetworkReply::finished, &manager_, [this] { replyFinished(); });
        // timeoutMs bounds the whole exchange, redirects included, not each read.
        deadline_.start(request.timeoutMs);
    }

    void abort() override
    {
        drop();
        finished_ = {};
    }

    bool supportsHttps() const override { return QSslSocket::supportsSsl(); }

private:
    // Forgets the running reply without a word to anyone.
    void drop()
    {
        ++serial_;
        deadline_.stop();
        if (QNetworkReply* reply = reply_) {
            reply_ = nullptr;
            // Disconnecting first keeps the finished signal that abort() emits from reaching
            // replyFinished.
            QObject::disconnect(reply, nullptr, &manager_, nullptr);
            reply->abort();
            // deleteLater, because drop() can run inside one of this reply's own signal handlers
            // (replyFinished → end → drop).
            reply->deleteLater();
        }
    }

    void checkDeclaredLength()
    {
        if (!reply_)
            return;
        bool known = false;
        const qint64 declared = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        // A redirect's own body is not the answer's.
        const bool redirect = reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
        // This check runs when the headers arrive, so a body declared too large is refused before
        // it is read.
        if (known && !redirect && declared > maxBodyBytes_)
            end(HttpResponse::Outcome::TooLarge);
    }

    void collect()
    {
        if (!reply_)
            return;
        // Take maxBodyBytes_ 100 and an empty body: up to 101 bytes are read. If all 101 arrive,
        // the size is 101 > 100 and the outcome is TooLarge, while exactly 100 still fits.
        const qint64 room = maxBodyBytes_ - response_.body.size();
        // One byte past the bound is enough to know the body is too large.
        response_.body += reply_->read(room + 1);
        if (response_.body.size() > maxBodyBytes_)
            end(HttpResponse::Outcome::TooLarge);
    }

    void replyFinished()
    {
        if (!reply_)
            return;
        // This reads what readyRead left behind. It may itself end the exchange as TooLarge and
        // null reply_, hence the second check.
        collect();
        if (!reply_)
            return;
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = reply_->error();
        const bool redirectRefused =
            error == QNetworkReply::TooManyRedirectsError || error == QNetworkReply::InsecureRedirectError;
        // No status means no HTTP answer came back (a bad host or a refused connection). A refused
        // redirect fails even though its last 3xx reply carries a status.
        if (!status.isValid() || redirectRefused) {
            response_.errorString = reply_->errorString();
            end(HttpResponse::Outcome::Failed);
            return;
        }
        response_.status = status.toInt();
        response_.reason = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        response_.headers = reply_->rawHeaderPairs();
        end(HttpResponse::Outcome::Answered);
    }

    // Hands the answer over. Nothing of this object is touched after the
    // handler, which may start the next request.
    void end(HttpResponse::Outcome outcome)
    {
        // The response and handler are moved out and the reply dropped before the call, so the
        // handler may call get() and reuse response_, finished_ and reply_.
        HttpResponse response = std::move(response_);
        response_ = {};
        response.outcome = outcome;
        // Only an Answered outcome keeps its body; a partial body from TooLarge, TimedOut or
        // Failed is cleared.
        if (outcome != HttpResponse::Outcome::Answered)
            response.body.clear();
        const Finished finished = std::move(finished_);
        finished_ = {};
        drop();
        if (finished)
            finished(response);
    }

    QNetworkAccessManager manager_;
    // QPointer becomes null if the reply object is destroyed.
    QPointer<QNetworkReply> reply_;
    QTimer deadline_;
    Finished finished_;
    HttpResponse response_;
    qint64 maxBodyBytes_ = 0;
    unsigned serial_ = 0;
};

} // namespace

// The factory is exported under a C name for the module loader, and the caller owns the result.
extern "C" __attribute__((visibility("default"))) HttpClient* QuillonCreateHttpClient()
{
    return new QtHttpClient;
}
