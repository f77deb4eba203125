#pragma once
// Every text of the CDDB client defined once: protocol commands, the
// messages the user sees, log lines, setting keys and the default server.
#include <QString>

namespace cddb {

// --- the server and the greeting ------------------------------------------
inline const QString kDefaultHost = QStringLiteral("gnudb.gnudb.org");
inline constexpr quint16 kDefaultPort = 8880;
inline const QString kClientName = QStringLiteral("Quillon");
inline const QString kClientVersion = QStringLiteral("4.0.0");

// --- settings ---------------------------------------------------------------
// "cddbsite1", "cddbsite2", …: the server list, each "host:port".
inline const QString kSiteSettingPrefix = QStringLiteral("cddbsite");
// The contact address whose local part and domain the hello line carries,
// and the caption of the option that edits it.
inline const QString kEmailSetting = QStringLiteral("cddbemail");
// "False" turns every lookup off: names and covers are then never asked for.
inline const QString kLookupsSetting = QStringLiteral("lookups");
inline const QString kLookupsOptionCaption = QStringLiteral("Look up names on the Internet");
inline const QString kEmailOptionCaption = QStringLiteral("CDDB e-mail");

// --- commands (each sent followed by CR LF) ----------------------------------
inline const QString kHelloCommand = QStringLiteral("cddb hello ");
inline const QString kQueryCommand = QStringLiteral("cddb query ");
inline const QString kReadCommand = QStringLiteral("cddb read ");
// Asks for protocol level 6, whose replies are UTF-8.
inline const QString kProtoCommand = QStringLiteral("proto 6");
inline const QString kSitesCommand = QStringLiteral("sites");
inline const QString kQuitCommand = QStringLiteral("quit");
inline const QString kLineEnd = QStringLiteral("\r\n");

// --- log --------------------------------------------------------------------
// "Connecting to: HOST Port: PORT" and CR LF.
inline const QString kConnectingLog = QStringLiteral("Connecting to: %1 Port: %2\r\n");
// Where the log stops showing a reply too long to show whole.
inline const QString kLogCut = QStringLiteral("\u2026log cut");

// --- messages (the "responce" spellings are the program's own) ------------
inline const QString kConnectionTimeOut = QStringLiteral("Connection Time out!");
inline const QString kTimedOutConnect = QStringLiteral("Timed out waiting to connect");
inline const QString kTimedOutHello = QStringLiteral("Timed out waiting for hello responce");
inline const QString kTimedOutQuery = QStringLiteral("Timed out waiting for query responce");
inline const QString kTimedOutRead = QStringLiteral("Timed out waiting for read responce");
inline const QString kNoExactMatch = QStringLiteral("202 No exact match");
inline const QString kEntryCorrupt = QStringLiteral("403 Database entry Is corrupt");
inline const QString kNoHandshake = QStringLiteral("409 No handshake");
inline const QString kNoAudioCd = QStringLiteral("No Audio CD found");
// %1 host, %2 port, %3 the system's reason.
inline const QString kCannotConnect = QStringLiteral("Cannot connect to %1 port %2:\n%3");
inline const QString kServerClosed =
    QStringLiteral("The CDDB server closed the connection before its reply was complete.");
inline const QString kReplyTooLarge =
    QStringLiteral("The CDDB server's reply is larger than 4 MiB; the conversation was ended.");
inline const QString kLineTooLong =
    QStringLiteral("The CDDB server sent a line longer than 64 KiB; the conversation was ended.");
// %1 the server's line refusing the conversation.
inline const QString kServerRefused = QStringLiteral("The CDDB server refused the conversation:\n%1");
// %1 the server's line refusing the hello, which carries the contact address;
// public servers answer only addresses they know.
inline const QString kHelloRefused =
    QStringLiteral("The CDDB server refused the greeting:\n%1\n\nSome servers accept only an e-mail address "
                   "known to them. Put your own address (name@host) in the \"")
    + kEmailOptionCaption + QStringLiteral("\" option of the edit dialog, press OK and look the disc up again.");

// --- status texts of the replies the client makes up itself -----------------
inline const QString kReadTimeoutReply = QStringLiteral("600 Timeout");
inline const QString kSitesFollow = QStringLiteral("210 Ok, site information follows.");
inline const QString kNoSites = QStringLiteral("401 No site information available.");

} // namespace cddb
