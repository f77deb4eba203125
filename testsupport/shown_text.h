#pragma once
// What a widget shows of the text it holds, read the way the toolkit reads
// it: labels and message boxes render anything that looks like markup when
// their format is automatic, menus take '&' as a mnemonic sign, window
// titles drop the "[*]" placeholder.
#include <QAction>
#include <QString>
#include <QTextDocument>
#include <QWidget>
#include <QWindow>

// True when a label or message box with this format and text shows the
// text as written rather than rendering it.
inline bool showsLiterally(Qt::TextFormat format, const QString& text)
{
    return format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text));
}

// A menu item's caption as the menu draws it: "&&" is one '&', a lone '&'
// is not drawn.
inline QString shownMenuText(const QAction& action)
{
    const QString text = action.text();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

// The title the window system is given for a top-level widget.
inline QString shownWindowTitle(QWidget& window)
{
    window.winId();
    return window.windowHandle()->title();
}
