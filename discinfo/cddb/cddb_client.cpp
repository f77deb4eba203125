#include "discinfo/cddb/cddb_client.h"

#include "discinfo/cddb/cddb_charset.h"
#include "discinfo/cddb/cddb_texts.h"
#include "discinfo/cddb/handler_scope.h"
#include "discinfo/cddb/record_parser.h"
#include "discinfo/cddb/reply_log.h"
#include "discinfo/cddb/reply_reader.h"
#include "platform/network/tcp_connection.h"
#include "state/maker.h"

#include <QTimer>

namespace {

// How a wait for a reply ended.
enum class Wait { Complete, TimedOut, Closed, ConnectFailed, TooLarge, LineTooLong, Cancelled };

// What the conversation waits for: one state per reply of the conversation.
enum class Step { Idle, Greeting, Hello, Proto, Query, Read, Sites };

int replyCode(const QString& reply)
{
    bool ok = false;
    const int code = reply.left(3).toInt(&ok);
    return ok ? code : 0;
}

bool isRefusal(const QString& reply)
{
    const int code = replyCode(reply);
    return code >= 400 && code <= 599;
}

QString printable(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
    return text;
}

// The address's local part and domain, blanks and control characters dropped.
bool splitAddress(const QString& address, QString& user, QString& host)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    user = printable(address.left(at < 0 ? 0 : at));
    host = printable(address.mid(at + 1));
    return at >= 0 && !user.isEmpty() && !host.isEmpty();
}

} // namespace

bool isContactAddress(const QString& emailAddress)
{
    QString user, host;
    return splitAddress(emailAddress, user, host) && user + QLatin1Char('@') + host == emailAddress;
}

QString helloLine(const QString& emailAddress)
{
    QString user, host;
    if (!splitAddress(emailAddress, user, host))
        splitAddress(kMakerEmail, user, host);
    return cddb::kHelloCommand + user + QLatin1Char(' ') + host + QLatin1Char(' ') + cddb::kClientName
           + QLatin1Char(' ') + cddb::kClientVersion + cddb::kLineEnd;
}

// The socket, the watchdog and the state of one conversation. Shared between
// the client and the handlers of the socket and the watchdog, so a handler
// can unwind safely when the client goes during a hook it called; once
// orphaned it is let go from a later turn of the event loop, so the socket is
// not freed inside its own handler.
class CddbConversation : public HandlerScope {
public:
    CddbConversation(CddbHooks hooks, std::function<void(const LookupResult&)> lookupDone,
                     std::function<void(const SiteFetchResult&)> sitesDone)
        : hooks_(std::move(hooks)), lookupDone_(std::move(lookupDone)), sitesDone_(std::move(sitesDone))
    {
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [this] { handle([this] { onWatchdog(); }); });
    }

    ~CddbConversation() override
    {
        if (socket_)
            socket_->abort();
    }

    // The client is going: nothing is told from now on.
    void detach()
    {
        lookupDone_ = {};
        sitesDone_ = {};
        hooks_ = {};
        cancel();
        orphan();
    }

    // Waiting, the conversation ends here; with the chooser open, when the
    // chooser returns.
    void cancel()
    {
        if (!busy)
            return;
        cancelled_ = true;
        finishWait(Wait::Cancelled);
        if (socket_)
            socket_->abort();
    }

    CddbServer server = {cddb::kDefaultHost, cddb::kDefaultPort};
    QString email;
    int interval = CddbClient::kOpeningWatchdogMs;
    bool busy = false;

    bool startLookup(const DiscIdentity& identity);
    bool startSiteFetch();

private:
    void begin()
    {
        busy = true;
        cancelled_ = false;
        result_ = {};
        sites_ = {};
        if (const auto hook = hooks_.busyChanged)
            hook(true);
    }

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

    // A reply that stopped short shows the line it was in the middle of.
    void logUnfinishedLine()
    {
        if (const QString rest = replyLog_.rest(); !rest.isEmpty())
            log(rest);
    }

    void send(const QString& line)
    {
        // A server gone between two steps hears nothing more; the wait that
        // follows reports the lost connection.
        if (closedWhileIdle_)
            return;
        log(line);
        socket_->write(encodeLine(line, charset_));
    }

    // Sends nothing: enters the state that waits for the next reply.
    void awaitReply(Step step, ReplyReader::Shape shape);
    void onData();
    void onClosed(Wait why);
    void onWatchdog();
    // Leaves the waiting state and moves on by how the wait ended.
    void finishWait(Wait why)
    {
        if (!awaiting_)
            return;
        awaiting_ = false;
        watchdog_.stop();
        logUnfinishedLine();
        proceed(why);
    }
    void proceed(Wait wait);
    void afterGreeting(Wait wait);
    void afterHello(Wait wait);
    void afterProto(Wait wait);
    void afterQuery(Wait wait);
    void afterRead(Wait wait);
    void afterSites(Wait wait);

    // The stream, from the network module on the first conversation.
    bool openSocket();
    void connect();
    // A wait that did not complete: the message for it (shown unless the
    // user cancelled) and the status.
    LookupStatus failWait(Wait wait, const QString& timeoutText, QString& message);
    void failStep(Wait wait, const QString& timeoutText)
    {
        QString message;
        const LookupStatus status = failWait(wait, timeoutText, message);
        end(status, message);
    }
    void quit()
    {
        if (socket_->state() == TcpConnection::State::Connected && !cancelled_) {
            send(cddb::kQuitCommand + cddb::kLineEnd);
            socket_->flush();
        }
        // Closes once the quit line is out; a later connection finishes it.
        socket_->disconnectFromHost();
    }
    void endWithQuit(LookupStatus status, const QString& message, bool show)
    {
        if (show)
            notify(UserNoticeIcon::Information, message);
        quit();
        end(status, message);
    }
    // A greeting or hello the server turned down ends the conversation with
    // the server's own line, in the message given.
    bool refused(const QString& refusal)
    {
        if (!isRefusal(reader_.text()))
            return false;
        const QString message = refusal.arg(reader_.statusLine());
        notify(UserNoticeIcon::Information, message);
        quit();
        end(LookupStatus::Refused, message);
        return true;
    }
    // Back to idle; the busy hook and the client hear how it ended.
    void end(LookupStatus status, const QString& message);

    CddbHooks hooks_;
    std::function<void(const LookupResult&)> lookupDone_;
    std::function<void(const SiteFetchResult&)> sitesDone_;
    std::unique_ptr<TcpConnection> socket_;
    QTimer watchdog_;
    ReplyReader reader_;
    ReplyLog replyLog_;
    // The protocol level's character set; each connection starts at level 1.
    CddbCharset charset_ = CddbCharset::Windows1252;
    Step step_ = Step::Idle;
    bool fetchingSites_ = false;
    DiscIdentity identity_;
    LookupResult result_;
    SiteFetchResult sites_;
    bool awaiting_ = false;
    // The server closed while no step waited (the user choosing among close
    // matches, say): the next wait ends at once instead of at the watchdog.
    bool closedWhileIdle_ = false;
    bool connected_ = false;
    bool cancelled_ = false;
    QString socketError_;
};

void CddbConversation::awaitReply(Step step, ReplyReader::Shape shape)
{
    step_ = step;
    reader_.start(shape, charset_);
    replyLog_.start(charset_);
    awaiting_ = true;
    watchdog_.start(interval);
    if (socket_->bytesAvailable() > 0)
        onData();
    if (awaiting_ && closedWhileIdle_)
        finishWait(Wait::Closed);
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
        finishWait(Wait::Complete);
        break;
    case ReplyReader::State::TooLarge:
        finishWait(Wait::TooLarge);
        break;
    case ReplyReader::State::LineTooLong:
        finishWait(Wait::LineTooLong);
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
    finishWait(why);
}

void CddbConversation::onWatchdog()
{
    if (!awaiting_)
        return;
    // Out of the waiting state first, so that the close below is not taken
    // for the server's; the watchdog's box comes before the step's own.
    awaiting_ = false;
    socket_->abort();
    logUnfinishedLine();
    notify(UserNoticeIcon::Warning, cddb::kConnectionTimeOut);
    proceed(Wait::TimedOut);
}

void CddbConversation::proceed(Wait wait)
{
    if (wait == Wait::Cancelled)
        cancelled_ = true;
    switch (step_) {
    case Step::Idle:
        break;
    case Step::Greeting:
        afterGreeting(wait);
        break;
    case Step::Hello:
        afterHello(wait);
        break;
    case Step::Proto:
        afterProto(wait);
        break;
    case Step::Query:
        afterQuery(wait);
        break;
    case Step::Read:
        afterRead(wait);
        break;
    case Step::Sites:
        afterSites(wait);
        break;
    }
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

void CddbConversation::end(LookupStatus status, const QString& message)
{
    step_ = Step::Idle;
    busy = false;
    if (const auto hook = hooks_.busyChanged)
        hook(false);
    // Through copies: the client may go in the slot.
    if (fetchingSites_) {
        sites_.status = status;
        sites_.message = message;
        if (const auto done = sitesDone_)
            done(sites_);
    } else {
        result_.status = status;
        result_.message = message;
        if (const auto done = lookupDone_)
            done(result_);
    }
}

bool CddbConversation::openSocket()
{
    if (socket_)
        return true;
    QString why;
    socket_ = openTcpConnection(&why);
    if (!socket_) {
        socketError_ = why;
        failStep(Wait::ConnectFailed, QString());
        return false;
    }
    socket_->setHandlers({
        .connected = [this] { connected_ = true; },
        .readyRead = [this] { handle([this] { onData(); }); },
        .disconnected = [this] { handle([this] { onClosed(Wait::Closed); }); },
        .failed = [this] { handle([this] { onClosed(connected_ ? Wait::Closed : Wait::ConnectFailed); }); },
    });
    return true;
}

void CddbConversation::connect()
{
    if (!openSocket())
        return;
    if (socket_->state() == TcpConnection::State::Closing)
        socket_->abort();
    if (socket_->state() != TcpConnection::State::Unconnected) {
        end(LookupStatus::ConnectionFailed, QString());
        return;
    }
    connected_ = false;
    closedWhileIdle_ = false;
    charset_ = CddbCharset::Windows1252;
    socketError_.clear();
    socket_->connectToHost(server.host, server.port);
    log(cddb::kConnectingLog.arg(server.host).arg(server.port));
    awaitReply(Step::Greeting, ReplyReader::Shape::Line);
}

void CddbConversation::afterGreeting(Wait wait)
{
    if (wait != Wait::Complete)
        return failStep(wait, cddb::kTimedOutConnect);
    if (refused(cddb::kServerRefused))
        return;
    if (socket_->state() != TcpConnection::State::Connected)
        return end(LookupStatus::ConnectionFailed, QString());
    const QString address = !email.isEmpty() ? email : hooks_.storedEmail ? hooks_.storedEmail() : QString();
    send(helloLine(address));
    awaitReply(Step::Hello, ReplyReader::Shape::Line);
}

void CddbConversation::afterHello(Wait wait)
{
    if (wait != Wait::Complete)
        return failStep(wait, cddb::kTimedOutHello);
    // The hello carries the contact address; the message says where to change it.
    if (refused(cddb::kHelloRefused))
        return;
    if (fetchingSites_) {
        send(cddb::kSitesCommand + cddb::kLineEnd);
        awaitReply(Step::Sites, ReplyReader::Shape::StatusList);
    } else {
        send(cddb::kProtoCommand + cddb::kLineEnd);
        awaitReply(Step::Proto, ReplyReader::Shape::Line);
    }
}

void CddbConversation::afterProto(Wait wait)
{
    // Part of the greeting: a silent server gets the hello's message.
    if (wait != Wait::Complete)
        return failStep(wait, cddb::kTimedOutHello);
    // 201: the level is now 6; 502: it already was. Any other answer is a
    // server that knows only level 1, and the lookup goes on at that level.
    const int code = replyCode(reader_.text());
    if (code == 201 || code == 502)
        charset_ = CddbCharset::Utf8;
    send(queryLine(identity_));
    awaitReply(Step::Query, ReplyReader::Shape::StatusList);
}

void CddbConversation::afterQuery(Wait wait)
{
    if (wait != Wait::Complete)
        return failStep(wait, cddb::kTimedOutQuery);
    const QString query = reader_.text();
    CddbResults& found = result_.results;
    switch (replyCode(query)) {
    case 200:
        parseExactMatch(query, found);
        break;
    case 211: {
        parseMatches(query, found);
        if (found.cddbMatches.isEmpty())
            return endWithQuit(LookupStatus::NoMatch, reader_.statusLine(), false);
        // No step waits while the user chooses; a close meanwhile is kept
        // for the read's wait.
        step_ = Step::Idle;
        const auto choose = hooks_.chooseMatch;
        const int choice = choose ? choose(found.cddbMatches) : 0;
        if (cancelled_)
            return end(LookupStatus::Cancelled, QString());
        chooseMatch(found, choice);
        break;
    }
    case 202:
        return endWithQuit(LookupStatus::NoMatch, cddb::kNoExactMatch, true);
    case 403:
        return endWithQuit(LookupStatus::Refused, cddb::kEntryCorrupt, true);
    case 409:
        return endWithQuit(LookupStatus::Refused, cddb::kNoHandshake, true);
    default:
        return endWithQuit(LookupStatus::NoMatch, reader_.statusLine(), false);
    }
    if (found.cddbCategory.isEmpty() && found.cddbDiscId.isEmpty())
        return endWithQuit(LookupStatus::NoMatch, reader_.statusLine(), false);

    send(cddb::kReadCommand + printable(found.cddbCategory) + QLatin1Char(' ') + printable(found.cddbDiscId)
         + cddb::kLineEnd);
    awaitReply(Step::Read, ReplyReader::Shape::StatusList);
}

void CddbConversation::afterRead(Wait wait)
{
    if (wait != Wait::Complete)
        return failStep(wait, cddb::kTimedOutRead);
    if (replyCode(reader_.text()) != 210)
        return endWithQuit(LookupStatus::NoMatch, reader_.statusLine(), false);
    parseRecord(reader_.text(), result_.results);
    endWithQuit(LookupStatus::Record, QString(), false);
}

void CddbConversation::afterSites(Wait wait)
{
    if (wait != Wait::Complete)
        return failStep(wait, cddb::kTimedOutRead);
    const QString reply = reader_.text();
    if (replyCode(reply) == 210) {
        const QStringList lines = reply.split(cddb::kLineEnd);
        for (qsizetype i = 1; i < lines.size() && lines[i] != QStringLiteral("."); ++i) {
            CddbServer site;
            if (sites_.sites.size() < CddbClient::kMaxSites && parseSiteLine(lines[i], site))
                sites_.sites.append(site);
        }
        return endWithQuit(LookupStatus::Record, QString(), false);
    }
    endWithQuit(LookupStatus::NoMatch, replyCode(reply) == 401 ? cddb::kNoSites : reader_.statusLine(), false);
}

bool CddbConversation::startLookup(const DiscIdentity& identity)
{
    if (busy)
        return false;
    fetchingSites_ = false;
    begin();
    if (!identity.isValid()) {
        notify(UserNoticeIcon::Warning, cddb::kNoAudioCd);
        end(LookupStatus::NoDisc, cddb::kNoAudioCd);
        return true;
    }
    identity_ = identity;
    result_.results.source = server.listText();
    connect();
    return true;
}

bool CddbConversation::startSiteFetch()
{
    if (busy)
        return false;
    fetchingSites_ = true;
    begin();
    connect();
    return true;
}

CddbClient::CddbClient(CddbHooks hooks, QObject* parent)
    : QObject(parent), conversation_(std::make_shared<CddbConversation>(
                           std::move(hooks), [this](const LookupResult& result) { emit lookupFinished(result); },
                           [this](const SiteFetchResult& result) { emit siteFetchFinished(result); }))
{}

CddbClient::~CddbClient()
{
    conversation_->detach();
}

void CddbClient::setServer(const QString& listText)
{
    conversation_->server = serverFromListText(listText);
}

CddbServer CddbClient::server() const
{
    return conversation_->server;
}

void CddbClient::setEmail(const QString& address)
{
    conversation_->email = address;
}

void CddbClient::setWatchdogInterval(int milliseconds)
{
    conversation_->interval = milliseconds;
}

int CddbClient::watchdogInterval() const
{
    return conversation_->interval;
}

bool CddbClient::isBusy() const
{
    return conversation_->busy;
}

// The starts and Cancel hold the conversation: a hook they call may destroy
// the client.
bool CddbClient::lookupDisc(const DiscIdentity& identity)
{
    const std::shared_ptr<CddbConversation> keep = conversation_;
    return keep->startLookup(identity);
}

bool CddbClient::fetchSiteList()
{
    const std::shared_ptr<CddbConversation> keep = conversation_;
    return keep->startSiteFetch();
}

void CddbClient::cancel()
{
    const std::shared_ptr<CddbConversation> keep = conversation_;
    keep->cancel();
}
