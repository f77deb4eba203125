/*
 * Turns server-list texts, numbered settings and "sites" reply lines into CddbServer values and
 * back. serverFromListText and parseSiteLine both read ports through leadingNumber, whose cap
 * keeps an overlong number above 65535, so it is zeroed or refused rather than wrapped.
 * readSiteList and fetchedSiteSettings share the numbered keys that start at 1.
 */
#include "discinfo/cddb/cddb_server.h"

#include "discinfo/cddb/cddb_texts.h"

namespace {

// The leading decimal digits of text as a number (0 without any), capped so
// that an overlong number cannot overflow.
long leadingNumber(QStringView text)
{
    long value = 0;
    for (QChar c : text) {
        // isDigit also accepts non-ASCII decimal digits, all of which lie above '9', so only '0'
        // to '9' count.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        // "70000" reaches 70000 and is later turned away; a twenty-digit port stops at 1,000,000.
        value = std::min(value * 10 + (c.unicode() - '0'), 1'000'000L);
    }
    return value;
}

bool isHostName(QStringView host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (QChar c : host) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.'
                        || u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

CddbServer serverFromListText(const QString& text)
{
    CddbServer server;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    server.host = colon < 0 ? text : text.left(colon);
    if (colon >= 0) {
        // "host: 8 880" gives 8880; no digits gives 0, and anything above 65535 gives 0 as well.
        const long port = leadingNumber(withoutBlanks(text.mid(colon + 1)));
        server.port = port <= 65535 ? static_cast<quint16>(port) : 0;
    }
    // The port is replaced too, so ":9000" still names the default server on its default port.
    if (server.host.isEmpty()) {
        server.host = cddb::kDefaultHost;
        server.port = cddb::kDefaultPort;
    }
    return server;
}

QStringList readSiteList(const SettingReader& setting)
{
    QStringList list;
    // The first empty key ends the reading, so entries after a gap are never seen.
    for (int n = 1;; ++n) {
        const QString value = setting(cddb::kSiteSettingPrefix + QString::number(n));
        if (value.isEmpty())
            break;
        list.append(value);
    }
    if (list.isEmpty())
        list.append(CddbServer{cddb::kDefaultHost, cddb::kDefaultPort}.listText());
    return list;
}

QStringList siteListTexts(const QList<CddbServer>& sites)
{
    QStringList texts;
    for (const CddbServer& site : sites)
        texts.append(site.listText());
    return texts;
}

QList<std::pair<QString, QString>> fetchedSiteSettings(const QList<CddbServer>& sites)
{
    QList<std::pair<QString, QString>> settings;
    for (const CddbServer& site : sites) {
        // An entry without a host ends the list, so the saved numbers stay consecutive from 1.
        if (site.host.isEmpty())
            break;
        settings.append({cddb::kSiteSettingPrefix + QString::number(settings.size() + 1),
                         withoutBlanks(site.host) + QLatin1Char(':') + QString::number(site.port)});
    }
    return settings;
}

bool parseSiteLine(QStringView line, CddbServer& server)
{
    const QList<QStringView> words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || !isHostName(words[0]))
        return false;
    QStringView port = words[1];
    // Empty words are skipped, so front() always has a character; "host cddbp 8880" gives port
    // 8880, "host http 80" is refused.
    if (!port.front().isDigit()) {
        if (words.size() < 3 || port.compare(QStringLiteral("cddbp"), Qt::CaseInsensitive) != 0)
            return false;
        port = words[2];
    }
    const long number = leadingNumber(port);
    // "8880/tcp" reads as 8880; "x12" reads as 0 and is refused.
    if (number < 1 || number > 65535)
        return false;
    server = {words[0].toString(), static_cast<quint16>(number)};
    return true;
}
