#pragma once
// A TCP byte stream to a server, as the CDDB client needs it. The socket
// code and the network libraries behind it live in a module that is loaded
// on the first connection, so a player that never looks a disc up never
// maps them.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class TcpConnection {
public:
    enum class State { Unconnected, Connecting, Connected, Closing };

    // Called on the thread that made the connection, from its event loop.
    struct Handlers {
        std::function<void()> connected;
        std::function<void()> readyRead;
        std::function<void()> disconnected;
        std::function<void()> failed; // errorString() says why
    };

    virtual ~TcpConnection() = default;

    virtual void setHandlers(Handlers handlers) = 0;
    virtual void connectToHost(const QString& host, quint16 port) = 0;
    virtual void write(const QByteArray& bytes) = 0;
    virtual void flush() = 0;
    virtual QByteArray readAll() = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Closes once what was written is out.
    virtual void disconnectFromHost() = 0;
    // Closes at once, dropping what was not sent.
    virtual void abort() = 0;
    virtual State state() const = 0;
    virtual QString errorString() const = 0;
};

// The module's one entry point, looked up by this name.
using CreateTcpConnectionFn = TcpConnection* (*)();
inline constexpr char kCreateTcpConnectionSymbol[] = "QuillonCreateTcpConnection";

// A new unconnected stream from the network module, loaded on the first call
// and kept for the rest of the process. Null when the module cannot be
// found or loaded; error then says which files were tried and why.
std::unique_ptr<TcpConnection> openTcpConnection(QString* error = nullptr);
