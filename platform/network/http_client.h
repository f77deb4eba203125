#pragma once
// One HTTP GET at a time, as the lookups on the web need it. Like the TCP
// stream, the code and the network libraries behind it live in the network
// module, loaded on the first use.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

struct HttpRequest {
    QString url;
    HttpHeaders headers;
    // The whole exchange, redirects included, must end within this.
    int timeoutMs = 30000;
    // A body past this many bytes ends the exchange (its declared length as
    // soon as it is known, or what has arrived).
    qint64 maxBodyBytes = qint64{4} * 1024 * 1024;
    // Redirects followed, never from https to http; 0 hands a redirect back
    // as the answer.
    int maxRedirects = 0;
};

struct HttpResponse {
    enum class Outcome {
        Answered, // the server answered: status, headers and body hold it
        TimedOut,
        TooLarge,
        Failed, // no answer: errorString says why
    };

    Outcome outcome = Outcome::Failed;
    int status = 0;
    QByteArray reason; // the status line's text ("Not Found")
    HttpHeaders headers;
    QByteArray body;
    QString errorString;

    // The first header of that name, compared without case; empty when none.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
};

class HttpClient {
public:
    using Finished = std::function<void(const HttpResponse& response)>;

    virtual ~HttpClient() = default;

    // Starts a GET; one still running is dropped first, its handler never
    // called. finished is called once, from the event loop, never inside
    // get(). The client must outlive the call: the owner may not destroy it
    // inside finished.
    virtual void get(const HttpRequest& request, Finished finished) = 0;
    // Drops the running request, if any; its handler is not called.
    virtual void abort() = 0;
    // Whether https addresses can be reached: the TLS backend is there.
    virtual bool supportsHttps() const = 0;
};

// The module's entry point for HTTP clients, looked up by this name.
using CreateHttpClientFn = HttpClient* (*)();
inline constexpr char kCreateHttpClientSymbol[] = "QuillonCreateHttpClient";

// A new client from the network module, loaded on the first call and kept
// for the rest of the process. Null when the module cannot be loaded; error
// then says which files were tried and why.
std::unique_ptr<HttpClient> openHttpClient(QString* error = nullptr);
