#pragma once
// Reading and writing one value of a Windows-style profile (INI) file, with
// the semantics programs written for Windows expect: names match without case
// or surrounding blanks; a read trims the value, drops one pair of enclosing
// quotes and returns at most bufferSize - 1 characters; a missing key gives
// the default (trailing blanks removed); a write keeps every other line and
// creates the file when missing. Files are Windows-1252, CRLF or LF.
#include <QString>

QString getPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue, int bufferSize,
                                const QString& fileName);

// Returns false when the file cannot be read or written.
bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName);
