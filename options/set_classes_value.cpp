#include "options/set_classes_value.h"

#include "platform/classes/classes_tree.h"

bool setClassesValue(const QString& keyPath, const QString& valueName, const QString& value, QString* error)
{
    // Our tree starts empty where a stock system already has these keys, so
    // the key is created rather than only opened.
    const bool written = classes::editTree([&](classes::ClassesTree& tree) {
        tree.setValue(keyPath, valueName, value);
        return true;
    });
    if (!written && error)
        *error = QStringLiteral("%1 could not be written").arg(classes::defaultTreePath());
    return written;
}
