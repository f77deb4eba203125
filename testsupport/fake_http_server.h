#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: it answers each request
// from a script chosen by the start of the request's target, and records
// every request it receives. Each answer closes its connection. It runs on
// the test's own thread, served by the event loop the client's waits run.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

class FakeHttpServer : public QObject {
public:
    struct Reply {
        int status = 200;
        QByteArray reason = "OK";
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool silent = false;       // read the request, answer nothing
        bool declareLength = true; // without it the body ends where the connection closes
    };

    // Reads the request and never answers.
    static Reply silence()
    {
        Reply reply;
        reply.silent = true;
        return reply;
    }

    struct Request {
        QByteArray method;
        QByteArray target;                    // path and query, as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case

        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };

    FakeHttpServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection())
                accept(client);
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

    // Requests whose target begins with prefix get these replies in turn,
    // the last one again for every later request, in place of what was
    // scripted for it before; the longest prefix that matches is taken.
    // Anything else gets 404.
    void on(const QByteArray& prefix, QList<Reply> replies) { replies_[prefix] = std::move(replies); }
    void on(const QByteArray& prefix, Reply reply) { on(prefix, QList<Reply>{std::move(reply)}); }
    void on(const QByteArray& prefix, const QByteArray& jsonBody)
    {
        on(prefix, Reply{200, "OK", {{"Content-Type", "application/json"}}, jsonBody});
    }

    QList<Request> requests;
    QList<QByteArray> targets() const
    {
        QList<QByteArray> all;
        for (const Request& r : requests)
            all.append(r.target);
        return all;
    }

private:
    static constexpr qsizetype kMaxRequestBytes = qsizetype{64} * 1024;

    void accept(QTcpSocket* client)
    {
        connect(client, &QTcpSocket::readyRead, client, [this, client] {
            QByteArray& buffer = buffers_[client];
            buffer += client->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer.size() > kMaxRequestBytes)
                    client->abort();
                return;
            }
            const Request request = parse(buffer.left(end));
            buffer.clear();
            requests.append(request);
            answer(client, request);
        });
        connect(client, &QTcpSocket::disconnected, client, [this, client] {
            buffers_.remove(client);
            client->deleteLater();
        });
    }

    static Request parse(const QByteArray& head)
    {
        const QList<QByteArray> lines = head.split('\n');
        Request request;
        const QList<QByteArray> words = lines.value(0).trimmed().split(' ');
        request.method = words.value(0);
        request.target = words.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        return request;
    }

    Reply replyFor(const QByteArray& target)
    {
        QByteArray best;
        bool found = false;
        for (auto it = replies_.cbegin(); it != replies_.cend(); ++it)
            if (target.startsWith(it.key()) && (!found || it.key().size() > best.size())) {
                best = it.key();
                found = true;
            }
        if (!found)
            return Reply{404, "Not Found", {{"Content-Type", "application/json"}}, R"({"error": "Not Found"})"};
        QList<Reply>& queue = replies_[best];
        return queue.size() > 1 ? queue.takeFirst() : queue.first();
    }

    void answer(QTcpSocket* client, const Request& request)
    {
        const Reply reply = replyFor(request.target);
        if (reply.silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
        for (const auto& [name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        if (reply.declareLength)
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        client->write(head + reply.body);
        client->disconnectFromHost();
    }

    QMap<QByteArray, QList<Reply>> replies_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    // Last, so that it goes first: the connections it closes as it goes
    // still find the buffers.
    QTcpServer server_;
};
