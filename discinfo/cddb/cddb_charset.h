#pragma once
// The character set of the conversation, which the protocol level in force
// decides: level 1 speaks Latin-1 (read as Windows-1252, which agrees with it
// on every printable character), level 6 UTF-8.
#include <QByteArray>
#include <QString>

enum class CddbCharset { Windows1252, Utf8 };

// One line of a reply, line end included or not. In UTF-8 a line that is
// not valid UTF-8 (an old entry some servers still hold in Latin-1) is read
// as Windows-1252 instead, so that no character turns into U+FFFD.
QString decodeLine(const QByteArray& line, CddbCharset charset);

// A command line as the server expects it; in Windows-1252 a character the
// code page lacks becomes '?'.
QByteArray encodeLine(const QString& line, CddbCharset charset);
