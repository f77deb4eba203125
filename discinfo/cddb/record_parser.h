#pragma once
// Reading the server's query replies and xmcd records. Replies come from
// ReplyReader, so every line ends in CR LF.
#include "discinfo/cddb/cddb_results.h"

#include <QString>
#include <QStringView>

// "200 category discid title": takes the category and disc id.
void parseExactMatch(const QString& reply, CddbResults& results);

// A 211 reply: its status line, then "category discid title" lines and ".".
// Lines past CddbResults::kMaxMatches are ignored. Presets the choice to the
// first match.
void parseMatches(const QString& reply, CddbResults& results);

// The choice of match index (0-based); an index outside the list takes the
// first match.
void chooseMatch(CddbResults& results, int index);

// Joins the values of every line holding key, in order, and moves text past
// the last of them; text stays as it was when the key does not occur.
QString takeKeyValues(QStringView& text, const QString& key);

// The title and artist of a DTITLE value: split at the first "/", the
// artist with trailing blanks removed, the title with leading blanks
// removed; without a "/" both are the whole value.
void splitDiscTitle(const QString& discTitle, QString& artist, QString& title);

// A "cddb read" reply in xmcd form. A reply beginning "600" (the read timed
// out) changes nothing. At most CddbResults::kMaxTracks titles and extras.
void parseRecord(const QString& reply, CddbResults& results);
