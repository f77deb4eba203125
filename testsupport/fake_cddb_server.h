#pragma once
// A small CDDBP server on 127.0.0.1 for tests: it greets, answers each
// command from a script and records every line it receives. It runs on the
// test's own thread, served by the event loop the client's waits run.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class FakeCddbServer : public QObject {
public:
    struct Reply {
        QList<QByteArray> pieces; // written one by one, a few milliseconds apart
        bool close = false;       // close the connection after the last piece
        bool silent = false;      // answer nothing at all
    };

    // Replies every command needs unless a test says otherwise.
    FakeCddbServer()
    {
        on("cddb hello", "200 Hello and welcome quillon@example.org running Quillon 4.0.0.\r\n");
        on("quit", Reply{{"230 fake Closing connection.  Goodbye.\r\n"}, true});
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection())
                accept(client);
        });
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    quint16 port() const { return server_.serverPort(); }

    // Commands are matched by their beginning ("cddb read", "sites").
    void on(const QString& command, Reply reply) { replies_[command] = std::move(reply); }
    void on(const QString& command, const QByteArray& text) { replies_[command] = Reply{{text}}; }

    Reply greeting{{"201 fake CDDBP server v1.0 ready at Mon Jan 01 00:00:00 2024\r\n"}};
    QStringList received; // every line received, without its line end
    int connections = 0;
    int openConnections() const
    {
        int open = 0;
        for (const auto& c : clients_)
            open += c && c->state() == QAbstractSocket::ConnectedState;
        return open;
    }

private:
    void accept(QTcpSocket* client)
    {
        ++connections;
        clients_.append(client);
        connect(client, &QTcpSocket::readyRead, client, [this, client] {
            buffer_[client] += client->readAll();
            qsizetype end;
            while ((end = buffer_[client].indexOf('\n')) >= 0) {
                QString line = QString::fromLatin1(buffer_[client].left(end));
                buffer_[client].remove(0, end + 1);
                if (line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
                received.append(line);
                answer(client, line);
            }
        });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        send(client, greeting);
    }

    void answer(QTcpSocket* client, const QString& line)
    {
        for (auto it = replies_.cbegin(); it != replies_.cend(); ++it)
            if (line.startsWith(it.key()))
                return send(client, it.value());
        send(client, Reply{{"500 Unrecognized command.\r\n"}});
    }

    void send(QTcpSocket* client, const Reply& reply, int piece = 0)
    {
        QPointer<QTcpSocket> alive(client);
        if (reply.silent || !alive)
            return;
        if (piece < reply.pieces.size()) {
            alive->write(reply.pieces[piece]);
            alive->flush();
        }
        if (piece + 1 < reply.pieces.size()) {
            QTimer::singleShot(5, this, [this, alive, reply, piece] {
                if (alive)
                    send(alive, reply, piece + 1);
            });
        } else if (reply.close) {
            alive->disconnectFromHost();
        }
    }

    QTcpServer server_;
    QMap<QString, Reply> replies_;
    QMap<QTcpSocket*, QByteArray> buffer_;
    QList<QPointer<QTcpSocket>> clients_;
};
