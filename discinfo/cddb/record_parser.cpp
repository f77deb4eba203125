/*
 * Pulls fields out of canonical CDDB replies by slicing QStringViews: takeWord splits
 * blank-separated words, and takeKeyValues consumes key=value lines while moving a cursor forward.
 * parseRecord depends on that cursor, because each key is searched only after the last line of the
 * key before it. Keys are therefore taken in xmcd order: revision, DTITLE, TTITLE, EXTD, EXTT,
 * PLAYORDER. parseExactMatch and parseMatches fill the category and disc id that a read needs, and
 * chooseMatch switches them to another listed match.
 */
#include "discinfo/cddb/record_parser.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The text up to the first blank (all of it without one); text moves past
// that blank.
QStringView takeWord(QStringView& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QStringView word = blank < 0 ? text : text.left(blank);
    text = blank < 0 ? QStringView() : text.mid(blank + 1);
    return word;
}

} // namespace

void parseExactMatch(const QString& reply, CddbResults& results)
{
    QStringView line = reply;
    // Only the status line counts: "200 rock 18026b03 The Band / Three Songs" gives category rock
    // and id 18026b03, and the title words are left unread.
    line = line.left(line.indexOf(kLineEnd) < 0 ? line.size() : line.indexOf(kLineEnd));
    takeWord(line); // the code
    results.cddbCategory = takeWord(line).toString();
    results.cddbDiscId = takeWord(line).toString();
}

void parseMatches(const QString& reply, CddbResults& results)
{
    results.cddbMatches.clear();
    QStringView rest = reply;
    const qsizetype statusEnd = rest.indexOf(kLineEnd);
    // Skips the 211 status line; the +2 steps over its CR LF.
    rest = statusEnd < 0 ? QStringView() : rest.mid(statusEnd + 2);
    while (!rest.isEmpty() && results.cddbMatches.size() < CddbResults::kMaxMatches) {
        const qsizetype end = rest.indexOf(kLineEnd);
        QStringView line = end < 0 ? rest : rest.left(end);
        rest = end < 0 ? QStringView() : rest.mid(end + 2);
        // A line holding only "." ends the list, and nothing after it is read.
        if (line == u".")
            break;
        CddbMatch match;
        match.category = takeWord(line).toString();
        match.discId = takeWord(line).toString();
        match.title = line.toString();
        results.cddbMatches.append(match);
    }
    // On an empty list the category and id keep their earlier values.
    chooseMatch(results, 0);
}

void chooseMatch(CddbResults& results, int index)
{
    if (results.cddbMatches.isEmpty())
        return;
    // The chooser's close box gives -1, which falls back to the first match.
    if (index < 0 || index >= results.cddbMatches.size())
        index = 0;
    results.cddbCategory = results.cddbMatches[index].category;
    results.cddbDiscId = results.cddbMatches[index].discId;
}

QString takeKeyValues(QStringView& text, const QString& key)
{
    QString result;
    // Each pass searches from the cursor, so repeated lines of one key are joined: "DTITLE=A" then
    // "DTITLE=B" gives "AB". The key is found anywhere in the text, not only at a line start.
    for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key)) {
        QStringView line = text.mid(at + key.size());
        const qsizetype end = line.indexOf(kLineEnd);
        // A value with no CR LF runs to the end of the text and leaves nothing after it.
        if (end < 0) {
            result += line;
            text = QStringView();
            break;
        }
        result += line.left(end);
        text = line.mid(end + 2);
    }
    return result;
}

void splitDiscTitle(const QString& discTitle, QString& artist, QString& title)
{
    const qsizetype slash = discTitle.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        artist = title = discTitle;
        return;
    }
    artist = discTitle.left(slash);
    // Only blanks are trimmed, and only next to the slash: "The Band / Three Songs" gives "The
    // Band" and "Three Songs".
    while (artist.endsWith(QLatin1Char(' ')))
        artist.chop(1);
    title = discTitle.mid(slash + 1);
    qsizetype blanks = 0;
    while (blanks < title.size() && title[blanks] == QLatin1Char(' '))
        ++blanks;
    title.remove(0, blanks);
}

void parseRecord(const QString& reply, CddbResults& results)
{
    // kReadTimeoutReply is made up by the client and is not a record, so hasRecord stays false.
    if (reply.startsWith(QStringLiteral("600")))
        return;
    QStringView text = reply;
    // Moves the cursor past the revision line so the DTITLE search starts after it; the value
    // itself is dropped.
    takeKeyValues(text, QStringLiteral("# Revision:"));
    const QString discTitle = takeKeyValues(text, QStringLiteral("DTITLE="));
    const auto takeNumbered = [&](const QString& prefix, QStringList& into) {
        for (int n = 0; n < CddbResults::kMaxTracks; ++n) {
            const QString key = prefix + QString::number(n) + QLatin1Char('=');
            // Numbering stops at the first missing key. Without this check, takeKeyValues would
            // return empty for every later number without moving the cursor.
            if (text.indexOf(key) < 0)
                break;
            const QString value = takeKeyValues(text, key);
            if (n < into.size())
                into[n] = value;
            else
                into.append(value);
        }
    };
    takeNumbered(QStringLiteral("TTITLE"), results.cddbTrackTitles);
    takeKeyValues(text, QStringLiteral("EXTD="));
    takeNumbered(QStringLiteral("EXTT"), results.cddbTrackExtras);
    takeKeyValues(text, QStringLiteral("PLAYORDER="));
    splitDiscTitle(discTitle, results.lookupArtist, results.lookupTitle);
    // Set even when no DTITLE or titles were found.
    results.hasRecord = true;
}
