#include "ui/common/literal_text.h"

QString menuItemText(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString windowTitleText(const QString& text)
{
    // The toolkit shows a doubled placeholder as one literal "[*]".
    QString escaped = text;
    return escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
