#pragma once
// Names that come from outside the program (a disc's title, artist and
// track names, from data.cd, cdplayer.ini, CD-Text or a CDDB server) put
// into widgets that read signs of their own into text. Labels and message
// boxes are told to take their text as plain text; menus and window titles
// have no such switch, so their signs are escaped here.
#include <QString>

// A menu item's caption that shows text as written: '&' would otherwise
// mark the next character as the item's mnemonic and vanish.
QString menuItemText(const QString& text);

// A window title that shows text as written: "[*]" would otherwise be the
// placeholder of the window's modified mark and vanish.
QString windowTitleText(const QString& text);
