#pragma once
// The classes tree: a small registry-like store of keys and named values kept
// in $XDG_CONFIG_HOME/Quillon/classes.ini. Key paths use '\' between their
// parts and, like value names, match without regard to case. The empty value
// name is a key's default value.
//
// This file and classes_tree.cpp depend on QtCore alone, because the slider
// library compiles them in as well (it must not link anything of the player).
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace classes {

// $XDG_CONFIG_HOME/Quillon/classes.ini (~/.config when the variable is unset).
QString defaultTreePath();

class ClassesTree {
public:
    explicit ClassesTree(QString filePath = defaultTreePath());

    const QString& filePath() const { return filePath_; }

    // A missing file loads as an empty tree and succeeds.
    bool load();
    // Writes a temporary file beside the target and renames it over.
    bool save() const;

    std::optional<QString> value(const QString& key, const QString& name = {}) const;
    // Creates the key (and so every key above it) when missing.
    void setValue(const QString& key, const QString& name, const QString& value);
    void createKey(const QString& key);
    void removeValue(const QString& key, const QString& name = {});
    // Removes the key with everything below it.
    void removeKey(const QString& key);

    // True when the key was created or anything below it holds a value.
    bool keyExists(const QString& key) const;
    QStringList valueNames(const QString& key) const;
    QStringList subkeys(const QString& key) const;

private:
    struct Value {
        QString name;
        QString data;
    };
    struct Key {
        QString path;
        QList<Value> values;
    };
    Key* findKey(const QString& path);
    const Key* findKey(const QString& path) const;

    QString filePath_;
    QList<Key> keys_; // in file order, so a rewrite keeps the layout
};

// One locked read-modify-write of the tree file, for callers that change a
// few values at once (several programs may register at the same time).
// The edit returns false to leave the file untouched. False when the file
// could not be read or written.
bool editTree(const std::function<bool(ClassesTree&)>& edit, const QString& filePath = defaultTreePath());

// Reads one value from the file as it is now.
std::optional<QString> readValue(const QString& key, const QString& name = {},
                                 const QString& filePath = defaultTreePath());

} // namespace classes
