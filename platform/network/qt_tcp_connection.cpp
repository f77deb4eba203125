// The network module: TcpConnection over the toolkit's socket. Built as a
// library of its own and loaded on the first connection.
#include "platform/network/tcp_connection.h"

#include <QTcpSocket>

namespace {

class QtTcpConnection final : public TcpConnection {
public:
    QtTcpConnection()
    {
        QObject::connect(&socket_, &QTcpSocket::connected, &socket_, [this] { call(handlers_.connected); });
        QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] { call(handlers_.readyRead); });
        QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_, [this] { call(handlers_.disconnected); });
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, &socket_,
                         [this](QAbstractSocket::SocketError) { call(handlers_.failed); });
    }

    // Closing the socket while it is destroyed must not reach the owner,
    // which is being destroyed too.
    ~QtTcpConnection() override { QObject::disconnect(&socket_, nullptr, nullptr, nullptr); }

    void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
    void connectToHost(const QString& host, quint16 port) override { socket_.connectToHost(host, port); }
    void write(const QByteArray& bytes) override { socket_.write(bytes); }
    void flush() override { socket_.flush(); }
    QByteArray readAll() override { return socket_.readAll(); }
    qint64 bytesAvailable() const override { return socket_.bytesAvailable(); }
    void disconnectFromHost() override { socket_.disconnectFromHost(); }
    void abort() override { socket_.abort(); }
    QString errorString() const override { return socket_.errorString(); }

    State state() const override
    {
        switch (socket_.state()) {
        case QAbstractSocket::ConnectedState:
            return State::Connected;
        case QAbstractSocket::ClosingState:
            return State::Closing;
        case QAbstractSocket::UnconnectedState:
            return State::Unconnected;
        default: // host lookup, connecting, bound, listening
            return State::Connecting;
        }
    }

private:
    // Through a copy: a handler may replace the handlers.
    static void call(const std::function<void()>& handler)
    {
        if (const auto h = handler)
            h();
    }

    QTcpSocket socket_;
    Handlers handlers_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) TcpConnection* QuillonCreateTcpConnection()
{
    return new QtTcpConnection;
}
