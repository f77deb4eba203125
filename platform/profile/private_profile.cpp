/*
 * Each call loads the whole file into a ProfileDocument; a write changes one line and saves every
 * line back.
 */
#include "platform/profile/private_profile.h"

#include "platform/profile/profile_document.h"

namespace {

QString unquoted(QString value)
{
    value = value.trimmed();
    // Quotes are dropped only when both ends match: "'a'" gives a, but "'a\"" stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

QString getPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue, int bufferSize,
                                const QString& fileName)
{
    // There is no room even for the terminator, so nothing comes back. With bufferSize 4, "abcdef"
    // gives "abc".
    if (bufferSize <= 0)
        return {};
    ProfileDocument doc;
    std::optional<QString> raw;
    // An unreadable file reads like a missing key and yields the default.
    if (doc.load(fileName))
        raw = doc.rawValue(section, key);
    const QString value = raw ? unquoted(*raw) : withoutTrailingBlanks(defaultValue);
    return value.left(bufferSize - 1);
}

bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName)
{
    ProfileDocument doc;
    if (!doc.load(fileName))
        return false;
    doc.setValue(section, key, value);
    return doc.save(fileName);
}
