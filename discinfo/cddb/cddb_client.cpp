#include "discinfo/cddb/cddb_client.h"

#include "discinfo/cddb/cddb_texts.h"
#include "discinfo/cddb/record_parser.h"
#include "discinfo/cddb/reply_log.h"
#include "discinfo/cddb/reply_reader.h"
#include "platform/network/tcp_connection.h"
#include "platform/profile/codepage.h"
#include "state/maker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

// How a wait for a reply ended.
enum class Wait { Complete, TimedOut, Closed, ConnectFailed, TooLarge, LineTooLong, Cancelled };

int ReplyCode(const QString& reply)
{
    bool ok = false;
    const int code = reply.left(3).toInt(&ok);
    return ok ? code : 0;
}

bool IsRefusal(const QString& reply)
{
    const int code = ReplyCode(reply);
    return code >= 400 && code <= 599;
}

QString Printable(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
    return text;
}

// The address's local part and domain, blanks and control characters dropped.
bool SplitAddress(const QString& address, QString& user, QString& host)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    user = Printable(address.left(at < 0 ? 0 : at));
    host = Printable(address.mid(at + 1));
    return at >= 0 && !user.isEmpty() && !host.isEmpty();
}

} // namespace

bool IsContactAddress(const QString& emailAddress)
{
    QString user, host;
    return SplitAddress(emailAddress, user, host) && user + QLatin1Char('@') + host == emailAddress;
}

QString HelloLine(const QString& emailAddress)
{
    QString user, host;
    if (!SplitAddress(emailAddress, user, host))
        SplitAddress(kMakerEmail, user, host);
    return cddb::kHelloCommand + user + QLatin1Char(' ') + host + QLatin1Char(' ') + cddb::kClientName
           + QLatin1Char(' ') + cddb::kClientVersion + cddb::kLineEnd;
}

// The socket, the watchdog and the state of one conversation. Shared between
// the client and a running step, so a step can unwind safely after the
// client is gone.
class CddbConversation {
public:
    explicit CddbConversation(CddbHooks hooks) : hooks_(std::move(hooks))
    {
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [this] { onWatchdog(); });
    }

    ~CddbConversation()
    {
        if (socket_)
            socket_->abort();
    }

    void detach()
    {
        cancel();
        hooks_ = {};
    }

    void cancel()
    {
        if (!busy_)
            return;
        cancelled_ = true;
        watchdog_.stop();
        endWait(Wait::Cancelled);
        if (socket_)
            socket_->abort();
    }

    CddbServer server = {cddb::kDefaultHost, cddb::kDefaultPort};
    QString email;
    int interval = CddbClient::kOpeningWatchdogMs;
    bool busy_ = false;

    LookupResult lookup(const DiscIdentity& identity);
    SiteFetchResult fetchSites();

private:
    // Marks the conversation busy for its lifetime and tells the window.
    class BusyScope {
    public:
        explicit BusyScope(CddbConversation& c) : c_(c)
        {
            c_.busy_ = true;
            c_.cancelled_ = false;
            if (const auto hook = c_.hooks_.busyChanged)
                hook(true);
        }
        ~BusyScope()
        {
            c_.busy_ = false;
            if (const auto hook = c_.hooks_.busyChanged)
                hook(false);
        }

    private:
        CddbConversation& c_;
    };

    void log(const QString& text)
    {
        // Hooks are called through copies: a hook may destroy the client.
        if (const auto hook = hooks_.log; !cancelled_ && hook)
            hook(text);
    }
    void notify(UserNoticeIcon icon, const QString& text)
    {
        if (const auto hook = hooks_.notify; !cancelled_ && hook)
            hook(icon, text);
    }

    void send(const QString& line)
    {
        // A server gone between two steps hears nothing more; the wait that
        // follows reports the lost connection.
        if (closedWhileIdle_)
            return;
        log(line);
        socket_->write(codepage::toWindows1252(line));
    }

    Wait awaitReply(ReplyReader::Shape shape);
    void onData();
    void onClosed(Wait why);
    void onWatchdog();
    void endWait(Wait why)
    {
        if (!awaiting_)
            return;
        awaiting_ = false;
        outcome_ = why;
        if (loop_)
            loop_->quit();
    }

    // The stream, from the network module on the first conversation.
    bool openSocket(QString& message, LookupStatus& status);
    bool connect(QString& failure, LookupStatus& status);
    // A wait that did not complete: the message for it (shown unless the
    // user cancelled) and the status.
    LookupStatus failWait(Wait wait, const QString& timeoutText, QString& message);
    void quit()
    {
        if (socket_->state() == TcpConnection::State::Connected && !cancelled_) {
            send(cddb::kQuitCommand + cddb::kLineEnd);
            socket_->flush();
        }
        // Closes once the quit line is out; a later connection finishes it.
        socket_->disconnectFromHost();
    }
    bool hello(QString& message, LookupStatus& status);
    // A greeting or hello the server turned down ends the conversation with
    // the server's own line, in the message given.
    bool refused(const QString& refusal, QString& message, LookupStatus& status)
    {
        if (!IsRefusal(reader_.text()))
            return false;
        message = refusal.arg(reader_.statusLine());
        notify(UserNoticeIcon::Information, message);
        quit();
        status = LookupStatus::Refused;
        return true;
    }

    CddbHooks hooks_;
    std::unique_ptr<TcpConnection> socket_;
    QTimer watchdog_;
    ReplyReader reader_;
    ReplyLog replyLog_;
    QEventLoop* loop_ = nullptr;
    bool awaiting_ = false;
    // The server closed while no step waited (the user choosing among close
    // matches, say): the next wait ends at once instead of at the watchdog.
    bool closedWhileIdle_ = false;
    bool connected_ = false;
    bool cancelled_ = false;
    Wait outcome_ = Wait::Complete;
    QString socketError_;
};

Wait CddbConversation::awaitReply(ReplyReader::Shape shape)
{
    reader_.start(shape);
    replyLog_.start();
    awaiting_ = true;
    outcome_ = Wait::Complete;
    if (socket_->bytesAvailable() > 0)
        onData();
    if (awaiting_ && closedWhileIdle_)
        endWait(Wait::Closed);
    if (awaiting_) {
        QEventLoop loop;
        loop_ = &loop;
        watchdog_.start(interval);
        loop.exec();
        loop_ = nullptr;
        watchdog_.stop();
    }
    if (awaiting_) { // the loop ended for another reason: the program is quitting
        awaiting_ = false;
        outcome_ = Wait::Cancelled;
    }
    if (outcome_ == Wait::Cancelled)
        cancelled_ = true;
    return outcome_;
}

void CddbConversation::onData()
{
    const QByteArray piece = socket_->readAll();
    if (!awaiting_)
        return; // nothing asked for it (the server's farewell after quit)
    const ReplyReader::State state = reader_.feed(piece);
    // Bytes past the reply's end, or past the reader's bounds, are not part
    // of the conversation.
    if (const QString shown = replyLog_.take(piece.first(reader_.consumed())); !shown.isEmpty())
        log(shown);
    switch (state) {
    case ReplyReader::State::Waiting:
        break;
    case ReplyReader::State::Complete:
        endWait(Wait::Complete);
        break;
    case ReplyReader::State::TooLarge:
        endWait(Wait::TooLarge);
        break;
    case ReplyReader::State::LineTooLong:
        endWait(Wait::LineTooLong);
        break;
    }
}

void CddbConversation::onClosed(Wait why)
{
    if (!awaiting_) {
        closedWhileIdle_ = true;
        return;
    }
    if (socket_->bytesAvailable() > 0)
        onData();
    if (!awaiting_)
        return;
    socketError_ = socket_->errorString();
    endWait(why);
}

void CddbConversation::onWatchdog()
{
    if (!awaiting_)
        return;
    endWait(Wait::TimedOut); // first, so that the close below is not taken for the server's
    socket_->abort();
    notify(UserNoticeIcon::Warning, cddb::kConnectionTimeOut);
}

LookupStatus CddbConversation::failWait(Wait wait, const QString& timeoutText, QString& message)
{
    LookupStatus status = LookupStatus::ConnectionFailed;
    switch (wait) {
    case Wait::Complete:
        return LookupStatus::Record;
    case Wait::Cancelled:
        return LookupStatus::Cancelled;
    case Wait::TimedOut:
        message = timeoutText;
        status = LookupStatus::TimedOut;
        break;
    case Wait::ConnectFailed:
        message = cddb::kCannotConnect.arg(server.host).arg(server.port).arg(socketError_);
        break;
    case Wait::Closed:
        message = cddb::kServerClosed;
        break;
    case Wait::TooLarge:
        message = cddb::kReplyTooLarge;
        status = LookupStatus::BadReply;
        break;
    case Wait::LineTooLong:
        message = cddb::kLineTooLong;
        status = LookupStatus::BadReply;
        break;
    }
    if (socket_)
        socket_->abort();
    log(message + cddb::kLineEnd);
    notify(wait == Wait::TimedOut ? UserNoticeIcon::Information : UserNoticeIcon::Warning, message);
    return status;
}

bool CddbConversation::openSocket(QString& message, LookupStatus& status)
{
    if (socket_)
        return true;
    QString why;
    socket_ = OpenTcpConnection(&why);
    if (!socket_) {
        socketError_ = why;
        status = failWait(Wait::ConnectFailed, QString(), message);
        return false;
    }
    socket_->setHandlers({
        .connected = [this] { connected_ = true; },
        .readyRead = [this] { onData(); },
        .disconnected = [this] { onClosed(Wait::Closed); },
        .failed = [this] { onClosed(connected_ ? Wait::Closed : Wait::ConnectFailed); },
    });
    return true;
}

bool CddbConversation::connect(QString& message, LookupStatus& status)
{
    if (!openSocket(message, status))
        return false;
    if (socket_->state() == TcpConnection::State::Closing)
        socket_->abort();
    if (socket_->state() != TcpConnection::State::Unconnected) {
        status = LookupStatus::ConnectionFailed;
        return false;
    }
    connected_ = false;
    closedWhileIdle_ = false;
    socketError_.clear();
    socket_->connectToHost(server.host, server.port);
    log(cddb::kConnectingLog.arg(server.host).arg(server.port));
    const Wait wait = awaitReply(ReplyReader::Shape::Line);
    if (wait != Wait::Complete) {
        status = failWait(wait, cddb::kTimedOutConnect, message);
        return false;
    }
    return !refused(cddb::kServerRefused, message, status);
}

bool CddbConversation::hello(QString& message, LookupStatus& status)
{
    if (socket_->state() != TcpConnection::State::Connected) {
        status = LookupStatus::ConnectionFailed;
        return false;
    }
    const QString address = !email.isEmpty() ? email : hooks_.storedEmail ? hooks_.storedEmail() : QString();
    send(HelloLine(address));
    const Wait wait = awaitReply(ReplyReader::Shape::Line);
    if (wait != Wait::Complete) {
        status = failWait(wait, cddb::kTimedOutHello, message);
        return false;
    }
    // The hello carries the contact address; the message says where to change it.
    return !refused(cddb::kHelloRefused, message, status);
}

LookupResult CddbConversation::lookup(const DiscIdentity& identity)
{
    LookupResult result;
    if (busy_) {
        result.status = LookupStatus::Busy;
        return result;
    }
    BusyScope busy(*this);
    if (!identity.isValid()) {
        result.status = LookupStatus::NoDisc;
        result.message = cddb::kNoAudioCd;
        notify(UserNoticeIcon::Warning, result.message);
        return result;
    }
    CddbResults& found = result.results;
    if (!connect(result.message, result.status) || !hello(result.message, result.status))
        return result;

    send(QueryLine(identity));
    Wait wait = awaitReply(ReplyReader::Shape::StatusList);
    if (wait != Wait::Complete) {
        result.status = failWait(wait, cddb::kTimedOutQuery, result.message);
        return result;
    }
    const QString query = reader_.text();
    const auto endWith = [&](LookupStatus status, const QString& message, bool show) {
        result.status = status;
        result.message = message;
        if (show)
            notify(UserNoticeIcon::Information, message);
        quit();
        return result;
    };
    switch (ReplyCode(query)) {
    case 200:
        ParseExactMatch(query, found);
        break;
    case 211: {
        ParseMatches(query, found);
        if (found.CddbMatches.isEmpty())
            return endWith(LookupStatus::NoMatch, reader_.statusLine(), false);
        const auto choose = hooks_.chooseMatch;
        const int choice = choose ? choose(found.CddbMatches) : 0;
        if (cancelled_) {
            result.status = LookupStatus::Cancelled;
            return result;
        }
        ChooseMatch(found, choice);
        break;
    }
    case 202:
        return endWith(LookupStatus::NoMatch, cddb::kNoExactMatch, true);
    case 403:
        return endWith(LookupStatus::Refused, cddb::kEntryCorrupt, true);
    case 409:
        return endWith(LookupStatus::Refused, cddb::kNoHandshake, true);
    default:
        return endWith(LookupStatus::NoMatch, reader_.statusLine(), false);
    }
    if (found.CddbCategory.isEmpty() && found.CddbDiscId.isEmpty())
        return endWith(LookupStatus::NoMatch, reader_.statusLine(), false);

    send(cddb::kReadCommand + Printable(found.CddbCategory) + QLatin1Char(' ') + Printable(found.CddbDiscId)
         + cddb::kLineEnd);
    wait = awaitReply(ReplyReader::Shape::StatusList);
    if (wait != Wait::Complete) {
        result.status = failWait(wait, cddb::kTimedOutRead, result.message);
        return result;
    }
    if (ReplyCode(reader_.text()) != 210)
        return endWith(LookupStatus::NoMatch, reader_.statusLine(), false);
    ParseRecord(reader_.text(), found);
    return endWith(LookupStatus::Record, QString(), false);
}

SiteFetchResult CddbConversation::fetchSites()
{
    SiteFetchResult result;
    if (busy_) {
        result.status = LookupStatus::Busy;
        return result;
    }
    BusyScope busy(*this);
    if (!connect(result.message, result.status) || !hello(result.message, result.status))
        return result;
    send(cddb::kSitesCommand + cddb::kLineEnd);
    const Wait wait = awaitReply(ReplyReader::Shape::StatusList);
    if (wait != Wait::Complete) {
        result.status = failWait(wait, cddb::kTimedOutRead, result.message);
        return result;
    }
    const QString reply = reader_.text();
    if (ReplyCode(reply) == 210) {
        const QStringList lines = reply.split(cddb::kLineEnd);
        for (qsizetype i = 1; i < lines.size() && lines[i] != QStringLiteral("."); ++i) {
            CddbServer site;
            if (result.sites.size() < CddbClient::kMaxSites && ParseSiteLine(lines[i], site))
                result.sites.append(site);
        }
        result.status = LookupStatus::Record;
    } else {
        result.status = LookupStatus::NoMatch;
        result.message = ReplyCode(reply) == 401 ? cddb::kNoSites : reader_.statusLine();
    }
    quit();
    return result;
}

CddbClient::CddbClient(CddbHooks hooks) : conversation_(std::make_shared<CddbConversation>(std::move(hooks))) {}

CddbClient::~CddbClient()
{
    conversation_->detach();
}

void CddbClient::SetServer(const QString& listText)
{
    conversation_->server = ServerFromListText(listText);
}

CddbServer CddbClient::Server() const
{
    return conversation_->server;
}

void CddbClient::SetEmail(const QString& address)
{
    conversation_->email = address;
}

void CddbClient::SetWatchdogInterval(int milliseconds)
{
    conversation_->interval = milliseconds;
}

int CddbClient::WatchdogInterval() const
{
    return conversation_->interval;
}

bool CddbClient::IsBusy() const
{
    return conversation_->busy_;
}

LookupResult CddbClient::LookupDisc(const DiscIdentity& identity)
{
    const std::shared_ptr<CddbConversation> keep = conversation_;
    return keep->lookup(identity);
}

SiteFetchResult CddbClient::FetchSiteList()
{
    const std::shared_ptr<CddbConversation> keep = conversation_;
    return keep->fetchSites();
}

void CddbClient::Cancel()
{
    conversation_->cancel();
}
