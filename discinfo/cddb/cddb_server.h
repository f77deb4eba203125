#pragma once
// A CDDB server as the server list names it: "host:port".
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// Reads one setting by its key; empty when it is not set.
using SettingReader = std::function<QString(const QString& key)>;

struct CddbServer {
    QString host;
    quint16 port = 0;

    QString listText() const { return host + QLatin1Char(':') + QString::number(port); }
    bool operator==(const CddbServer&) const = default;
};

// The server a list entry names: the host before the first ":", the port
// the number after it (blanks removed); the default server when the host is
// empty.
CddbServer serverFromListText(const QString& text);

// The list the dialog opens with: "cddbsite1", "cddbsite2", … up to the
// first empty or missing one, or the default server alone.
QStringList readSiteList(const SettingReader& setting);

// The fetched servers as the list shows them, in order.
QStringList siteListTexts(const QList<CddbServer>& sites);

// The fetched servers as the settings keep them: "cddbsite1", "cddbsite2", …
// with "host:port", in order, for one save; settings with higher numbers are
// not named and keep their values.
QList<std::pair<QString, QString>> fetchedSiteSettings(const QList<CddbServer>& sites);

// One entry of a "sites" reply: "host port …" (or "host cddbp port …" in
// the longer form of the list, whose other protocols are skipped). False for
// a line naming no usable server: a host other than letters, digits, ".",
// "-" and "_", or a port outside 1 .. 65535.
bool parseSiteLine(QStringView line, CddbServer& server);
