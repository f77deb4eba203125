/*
 * Keeps a tree of keys holding named string values, in a text file with a "[key\path]" line per
 * key followed by its "name=data" lines. Key paths and value names compare case-insensitively, and
 * percent escapes let any text fit on one line. A ClassesTree loads the whole file, is edited in
 * memory and saved whole; editTree wraps load, edit and save in a lock file, while readValue loads
 * without locking.
 */
#include "platform/classes/classes_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

namespace classes {
namespace {

// The default value of a key is written under this name; a real value named
// "@" is escaped instead.
const QString kDefaultValueName = QStringLiteral("@");

QString normalizedKey(const QString& key)
{
    // Empty segments are dropped, so "\Foo\\Bar\" becomes "Foo\Bar" and a key of only backslashes
    // becomes empty.
    return key.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isBelow(const QString& path, const QString& key)
{
    // True for strict descendants only: "Foo\Bar" is below "foo", but "FooBar" and "Foo" itself
    // are not.
    return path.size() > key.size() && path.at(key.size()) == u'\\' && sameName(path.left(key.size()), key);
}

// Percent-escapes '%', line breaks and the given characters, so any text
// survives one line of the file.
QString escaped(const QString& text, QStringView special)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Example: a line break becomes "%0A" and '%' itself "%25", which unescaped() reads back.
        if (c == u'%' || c == u'\r' || c == u'\n' || special.contains(c))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            out += c;
    }
    return out;
}

QString unescaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        // A '%' needs two more characters to be an escape; one without two valid hex digits after
        // it is kept as it stands.
        if (text.at(i) == u'%' && i + 2 < text.size()) {
            const ushort code = text.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

QString encodedName(const QString& name)
{
    if (name.isEmpty())
        return kDefaultValueName;
    QString out = escaped(name, u"=");
    // A leading '@', '[' or ';' would read back as the default value, a key line or a skipped
    // line, so it is escaped: "@x" is written "%40x".
    if (out.startsWith(u'@') || out.startsWith(u'[') || out.startsWith(u';'))
        out = QStringLiteral("%%1").arg(out.at(0).unicode(), 2, 16, QChar(u'0')).toUpper() + out.mid(1);
    return out;
}

} // namespace

QString defaultTreePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset or relative XDG_CONFIG_HOME falls back to ~/.config.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Quillon/classes.ini");
}

ClassesTree::ClassesTree(QString filePath) : filePath_(std::move(filePath)) {}

bool ClassesTree::load()
{
    keys_.clear();
    QFile file(filePath_);
    // A missing file is an empty tree, not an error.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    Key* current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A key met twice in the file is merged into the first.
            const QString path = normalizedKey(unescaped(line.mid(1, line.size() - 2)));
            current = findKey(path);
            if (!current) {
                keys_.append(Key{path, {}});
                current = &keys_.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines before the first key, lines with nothing before '=' and lines starting with ';'
        // are dropped, so a save does not keep them.
        if (!current || eq <= 0 || line.startsWith(u';'))
            continue; // lines we do not understand are not ours to keep
        const QString rawName = line.left(eq);
        // Only the literal "@" is the default value, held under an empty name; an escaped "%40" is
        // a real value named "@".
        const QString name = rawName == kDefaultValueName ? QString() : unescaped(rawName);
        const QString data = unescaped(line.mid(eq + 1));
        auto existing = std::find_if(current->values.begin(), current->values.end(),
                                     [&](const Value& v) { return sameName(v.name, name); });
        // A repeated value name keeps the last data given for it.
        if (existing != current->values.end())
            existing->data = data;
        else
            current->values.append(Value{name, data});
    }
    return true;
}

bool ClassesTree::save() const
{
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    // QSaveFile replaces the old file only on commit(), so a failed save leaves the previous file
    // in place.
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QString text;
    for (const Key& key : keys_) {
        // Only ']' needs escaping in a key path and only '=' in a name, since data is everything
        // after the first '='.
        text += u'[' + escaped(key.path, u"]") + QStringLiteral("]\n");
        for (const Value& value : key.values)
            text += encodedName(value.name) + u'=' + escaped(value.data, u"") + u'\n';
    }
    file.write(text.toUtf8());
    return file.commit();
}

ClassesTree::Key* ClassesTree::findKey(const QString& path)
{
    for (Key& key : keys_)
        if (sameName(key.path, path))
            return &key;
    return nullptr;
}

const ClassesTree::Key* ClassesTree::findKey(const QString& path) const
{
    return const_cast<ClassesTree*>(this)->findKey(path);
}

std::optional<QString> ClassesTree::value(const QString& key, const QString& name) const
{
    const Key* k = findKey(normalizedKey(key));
    if (!k)
        return std::nullopt;
    for (const Value& v : k->values)
        if (sameName(v.name, name))
            return v.data;
    return std::nullopt;
}

void ClassesTree::createKey(const QString& key)
{
    const QString path = normalizedKey(key);
    if (!path.isEmpty() && !findKey(path))
        keys_.append(Key{path, {}});
}

void ClassesTree::setValue(const QString& key, const QString& name, const QString& data)
{
    const QString path = normalizedKey(key);
    if (path.isEmpty())
        return;
    // An empty name addresses the key's default value.
    createKey(path);
    Key* k = findKey(path);
    for (Value& v : k->values) {
        if (sameName(v.name, name)) {
            v.data = data;
            return;
        }
    }
    k->values.append(Value{name, data});
}

void ClassesTree::removeValue(const QString& key, const QString& name)
{
    if (Key* k = findKey(normalizedKey(key)))
        k->values.removeIf([&](const Value& v) { return sameName(v.name, name); });
}

void ClassesTree::removeKey(const QString& key)
{
    const QString path = normalizedKey(key);
    if (path.isEmpty())
        return;
    keys_.removeIf([&](const Key& k) { return sameName(k.path, path) || isBelow(k.path, path); });
}

bool ClassesTree::keyExists(const QString& key) const
{
    const QString path = normalizedKey(key);
    if (path.isEmpty())
        return false;
    // A key also counts as existing when only keys below it were stored.
    return std::any_of(keys_.begin(), keys_.end(),
                       [&](const Key& k) { return sameName(k.path, path) || isBelow(k.path, path); });
}

QStringList ClassesTree::valueNames(const QString& key) const
{
    QStringList names;
    if (const Key* k = findKey(normalizedKey(key)))
        for (const Value& v : k->values)
            names << v.name;
    return names;
}

QStringList ClassesTree::subkeys(const QString& key) const
{
    const QString path = normalizedKey(key);
    QStringList names;
    for (const Key& k : keys_) {
        QString rest;
        if (path.isEmpty())
            rest = k.path;
        else if (isBelow(k.path, path))
            rest = k.path.mid(path.size() + 1);
        else
            continue;
        // Only the first segment below the key is listed, once, in the spelling met first: with
        // stored keys "A\B\C" and "a\b", subkeys("a") gives "B".
        const QString child = rest.section(u'\\', 0, 0);
        if (!names.contains(child, Qt::CaseInsensitive))
            names << child;
    }
    return names;
}

bool editTree(const std::function<bool(ClassesTree&)>& edit, const QString& filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QLockFile lock(filePath + QStringLiteral(".lock"));
    // A lock older than ten seconds is taken as stale; waiting gives up after five seconds.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        return false;
    ClassesTree tree(filePath);
    if (!tree.load())
        return false;
    // An edit returning false means nothing to save, which still counts as success.
    if (!edit(tree))
        return true;
    return tree.save();
}

std::optional<QString> readValue(const QString& key, const QString& name, const QString& filePath)
{
    // Takes no lock; a failed load and a missing value both give nullopt.
    ClassesTree tree(filePath);
    if (!tree.load())
        return std::nullopt;
    return tree.value(key, name);
}

} // namespace classes
