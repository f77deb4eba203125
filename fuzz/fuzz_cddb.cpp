// A CDDB server's reply from outside, as the socket would deliver it. The
// input is the reply alone (so real replies seed it as they are); the size
// of the pieces it arrives in, the match chosen and the disc's track count
// are drawn from its bytes. It is collected the way the client collects it,
// at level 1 (Windows-1252) and at level 6 (UTF-8, a line that is not falling
// back to Windows-1252), shown the way the log shows it, and handed to every
// reader of replies; each result must stay within its bounds and agree with
// the bytes it came from.
#include "discinfo/cddb/cddb_server.h"
#include "discinfo/cddb/fill_from_lookup.h"
#include "discinfo/cddb/record_parser.h"
#include "discinfo/cddb/reply_log.h"
#include "discinfo/cddb/reply_reader.h"
#include "fuzz/fuzz_support.h"
#include "platform/profile/codepage.h"

#include <algorithm>

namespace {

using fuzzing::require;

const QString kLineEnd = QStringLiteral("\r\n");

bool holdsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Every line ends in CR LF, and neither byte stands anywhere else.
bool isCanonical(const QString& text)
{
    // Rejects any NUL, any CR not followed by LF and any LF not preceded by CR; for example,
    // "a\nb\r\n" fails at the bare LF.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar(0))
            return false;
        if (c == QLatin1Char('\r') && (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n')))
            return false;
        if (c == QLatin1Char('\n') && (i == 0 || text[i - 1] != QLatin1Char('\r')))
            return false;
    }
    // An unfinished last line fails as well: "a\r\nb" passes the scan but does not end in CR LF.
    // Empty text passes.
    return text.isEmpty() || text.endsWith(kLineEnd);
}

ReplyReader::State collect(ReplyReader& reader, ReplyReader::Shape shape, CddbCharset charset,
                           const QByteArray& reply, qsizetype piece)
{
    // start resets the reader for this shape and charset, so one reader can be collected again.
    reader.start(shape, charset);
    ReplyReader::State state = ReplyReader::State::Waiting;
    // The reply is fed in slices of piece bytes, the last one shorter: 10 bytes at piece 4 go in
    // as 4, 4 and 2. A piece of size + 1 feeds the reply whole in one call, and an empty reply is
    // never fed and stays Waiting.
    for (qsizetype at = 0; at < reply.size(); at += piece)
        state = reader.feed(reply.mid(at, piece));
    return state;
}

void checkReader(const QByteArray& reply, CddbCharset charset, qsizetype piece)
{
    for (const auto shape : {ReplyReader::Shape::Line, ReplyReader::Shape::StatusList}) {
        ReplyReader whole;
        ReplyReader pieces;
        // The whole-reply reading is the reference that the sliced reading must match in both
        // state and text.
        const ReplyReader::State state = collect(whole, shape, charset, reply, reply.size() + 1);
        require(collect(pieces, shape, charset, reply, piece) == state,
                "the pieces a reply arrives in change its state");
        require(pieces.text() == whole.text(), "the pieces a reply arrives in change its text");

        const QString& text = whole.text();
        require(isCanonical(text), "a collected reply is canonical");
        // The bound lets each input byte yield at most two characters, which leaves room for line
        // ends written as CR LF.
        require(text.size() <= 2 * reply.size(), "a collected reply grows no more than its line ends");
        require(!holdsLineBreak(whole.statusLine()), "the status line holds no line end");
        // Lines are counted by their CR LF endings, which isCanonical has just shown to be the
        // only line breaks.
        const qsizetype lines = text.count(kLineEnd);
        // Line counts are checked only once the reader calls the reply complete.
        if (state == ReplyReader::State::Complete) {
            const QString status = whole.statusLine();
            // Only a StatusList collection whose status starts 210 or 211 is read as a list; every
            // other complete reply must be its status line alone.
            const bool list = shape == ReplyReader::Shape::StatusList
                              && (status.startsWith(QStringLiteral("210")) || status.startsWith(QStringLiteral("211")));
            if (list)
                require(lines >= 2 && text.endsWith(QStringLiteral("\r\n.\r\n")), "a list ends with its dot line");
            else
                require(lines == 1, "a one-line reply is one line");
        }
    }
}

// The reply's lines as bytes, NUL and CR dropped, the way the reader splits
// them; the last one unfinished.
QList<QByteArray> byteLines(const QByteArray& reply)
{
    // For example, "a\r\nb" gives "a" and the unfinished "b", while a reply ending in LF gives an
    // empty last element.
    QByteArray kept = reply;
    kept.removeIf([](char c) { return c == '\0' || c == '\r'; });
    return kept.split('\n');
}

// Each line of the UTF-8 reading is its bytes read as UTF-8 or, when they
// are not UTF-8, as Windows-1252: nothing is lost or replaced.
void checkCharsets(const QByteArray& reply)
{
    ReplyReader utf8;
    ReplyReader latin;
    const auto shape = ReplyReader::Shape::StatusList;
    require(collect(utf8, shape, CddbCharset::Utf8, reply, reply.size() + 1)
                == collect(latin, shape, CddbCharset::Windows1252, reply, reply.size() + 1),
            "the character set changes no bound or line");
    // Splitting at CR LF leaves the unfinished remainder as the last element, which the loop skips
    // by stopping at i + 1.
    const QStringList utf8Lines = utf8.text().split(kLineEnd);
    const QStringList latinLines = latin.text().split(kLineEnd);
    const QList<QByteArray> bytes = byteLines(reply);
    require(utf8Lines.size() == latinLines.size(), "the character set changes no line");
    for (qsizetype i = 0; i + 1 < utf8Lines.size(); ++i) {
        // Line i of each reading is matched against the i-th byte line, so any NUL or CR dropped
        // from the bytes must be dropped by the reader too.
        require(latinLines[i] == codepage::fromWindows1252(bytes[i]), "level 1 reads Windows-1252");
        // Valid UTF-8 must turn back into the same bytes, so no character is replaced; other lines
        // must equal the Windows-1252 reading exactly.
        if (bytes[i].isValidUtf8())
            require(utf8Lines[i].toUtf8() == bytes[i], "level 6 reads a UTF-8 line as UTF-8, every character kept");
        else
            require(utf8Lines[i] == latinLines[i], "level 6 reads a line that is not UTF-8 as Windows-1252");
    }
}

// The log shows what the reader read, whatever pieces it came in, until its
// own bounds cut it.
void checkLog(const QByteArray& reply, CddbCharset charset, qsizetype piece)
{
    ReplyReader reader;
    // The reader runs first only to learn how many bytes it consumed; the log sees just those
    // bytes, so nothing past the reader's stop is logged.
    const ReplyReader::State state =
        collect(reader, ReplyReader::Shape::StatusList, charset, reply, reply.size() + 1);
    const QByteArray fed = reply.first(reader.consumed());
    ReplyLog whole;
    whole.start(charset);
    // rest() flushes whatever take() still holds, such as an unfinished last line, and the sliced
    // run below must end the same way.
    const QString wholeText = whole.take(fed) + whole.rest();
    ReplyLog pieces;
    pieces.start(charset);
    QString piecesText;
    for (qsizetype at = 0; at < fed.size(); at += piece)
        piecesText += pieces.take(fed.mid(at, piece));
    piecesText += pieces.rest();
    require(piecesText == wholeText, "the pieces a reply arrives in change its log");
    require(isCanonical(wholeText), "the log's lines end in CR LF");
    // A log cut short carries the "…log cut" marker, and an incomplete read may stop mid-line, so
    // the log must equal the reader's text only when neither has happened.
    if (!wholeText.contains(QStringLiteral("\u2026log cut\r\n")) && state == ReplyReader::State::Complete)
        require(wholeText == reader.text(), "the log shows the text the lookup reads");
}

void checkMatches(const QString& text, int choice)
{
    CddbResults exact;
    // The exact-match reading is checked only for its two words: even text that is no exact match
    // must leave them free of blanks and line ends.
    parseExactMatch(text, exact);
    for (const QString* word : {&exact.cddbCategory, &exact.cddbDiscId})
        require(!word->contains(QLatin1Char(' ')) && !holdsLineBreak(*word), "an exact match's words are words");

    CddbResults results;
    parseMatches(text, results);
    const qsizetype lines = text.count(kLineEnd);
    require(results.cddbMatches.size() <= CddbResults::kMaxMatches, "no more matches than the limit");
    // At most one match per line after the status line: 4 lines (status, two matches, dot) allow
    // 3, and a one-line reply still allows 1.
    require(results.cddbMatches.size() <= std::max<qsizetype>(lines - 1, 1), "a match per line at most");
    for (const CddbMatch& match : results.cddbMatches) {
        require(!match.category.contains(QLatin1Char(' ')) && !match.discId.contains(QLatin1Char(' ')),
                "a match's category and id are single words");
        require(!holdsLineBreak(match.category) && !holdsLineBreak(match.discId) && !holdsLineBreak(match.title),
                "a match stays on its line");
    }
    if (results.cddbMatches.isEmpty())
        return;
    // Before any choice is made, the results already carry the first match's category.
    require(results.cddbCategory == results.cddbMatches[0].category, "the first match is chosen at first");
    chooseMatch(results, choice);
    // choice runs from 0 to 7; past the last match it falls back to match 0, so choice 5 among 3
    // matches expects match 0.
    const CddbMatch& chosen = results.cddbMatches[choice < results.cddbMatches.size() ? choice : 0];
    require(results.cddbCategory == chosen.category && results.cddbDiscId == chosen.discId,
            "choosing a match takes its category and id");
}

void checkKeyValues(const QString& text)
{
    // The reply's own first key, and the keys the record reader takes.
    QStringList keys = {QStringLiteral("DTITLE="), QStringLiteral("TTITLE0="), QStringLiteral("EXTD=")};
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // lastIndexOf finds the CR before the key, so +1 lands on its LF, which trimmed() then drops:
    // in "200 x\r\nFOO=bar" the key becomes "FOO=". With no CR LF before it, the line starts at 0.
    const qsizetype lineStart = equals < 0 ? 0 : text.lastIndexOf(kLineEnd, equals) + 1;
    // A '=' at position 0, or a key of 16 or more characters before its '=', adds no key.
    if (equals > 0 && equals - lineStart < 16)
        keys.append(text.mid(lineStart, equals - lineStart + 1).trimmed());
    for (const QString& key : keys) {
        if (key.isEmpty())
            continue;
        QStringView rest = text;
        const QString value = takeKeyValues(rest, key);
        // takeKeyValues may only advance rest within the text, and whatever it leaves must run to
        // the text's end.
        require(rest.isEmpty()
                    || (rest.data() >= text.data() && rest.data() + rest.size() == text.data() + text.size()),
                "what is left is the end of the text");
        require(!value.contains(kLineEnd), "joined values hold no line end");
        require(value.size() <= text.size(), "values come from the text");
        // A key the text lacks must take nothing and leave rest as the whole text.
        if (!text.contains(key))
            require(value.isEmpty() && rest.size() == text.size(), "a missing key takes nothing");
    }
}

void checkRecord(const QString& text, int trackCount)
{
    // A 600 reply is parsed into results that already hold a title; the title must survive
    // untouched and no record may be made.
    if (text.startsWith(QStringLiteral("600"))) {
        CddbResults earlier;
        earlier.cddbTrackTitles = QStringList{QStringLiteral("kept")};
        parseRecord(text, earlier);
        require(!earlier.hasRecord && earlier.cddbTrackTitles == QStringList{QStringLiteral("kept")},
                "a timed-out read changes nothing");
        return;
    }
    CddbResults results;
    parseRecord(text, results);
    require(results.hasRecord, "a read reply makes a record");
    require(results.cddbTrackTitles.size() <= CddbResults::kMaxTracks, "no more titles than the limit");
    require(results.cddbTrackExtras.size() <= CddbResults::kMaxTracks, "no more extras than the limit");
    qsizetype total = results.lookupArtist.size() + results.lookupTitle.size();
    for (const QStringList* list : {&results.cddbTrackTitles, &results.cddbTrackExtras})
        for (const QString& value : *list) {
            require(!value.contains(kLineEnd), "a track's value holds no line end");
            total += value.size();
        }
    require(!results.lookupArtist.contains(kLineEnd) && !results.lookupTitle.contains(kLineEnd),
            "the disc's names hold no line end");
    // artist and title may both be the whole DTITLE; everything else is a
    // distinct piece of the text.
    require(total <= 2 * text.size(), "a record is no bigger than its reply");
    // When artist and title differ, DTITLE was split, and the split must leave no blank on either
    // side of the cut.
    if (results.lookupArtist != results.lookupTitle) {
        require(!results.lookupArtist.endsWith(QLatin1Char(' ')), "the artist has no trailing blank");
        require(!results.lookupTitle.startsWith(QLatin1Char(' ')), "the title has no leading blank");
    }

    DiscRecord record;
    // The lambda gives every track the time 00:00, so only the lookup's text and trackCount shape
    // the rows.
    const auto rows = fillFromLookup(results, trackCount, record, [](int) { return QStringLiteral("00:00"); });
    require(rows.size() == static_cast<std::size_t>(trackCount), "a row for every track");
    require(record.artist.text().size() == kArtistWidth && record.title.text().size() == kTitleWidth,
            "the record keeps its widths");
}

void checkSites(const QString& text)
{
    // Each CR LF line is tried as a site; lines that parseSiteLine rejects are skipped, and only
    // accepted ones are checked.
    const QStringList lines = text.split(kLineEnd);
    for (const QString& line : lines) {
        CddbServer server;
        if (!parseSiteLine(line, server))
            continue;
        require(server.port >= 1, "a site has a port");
        // 253 characters is the longest DNS host name.
        require(!server.host.isEmpty() && server.host.size() <= 253, "a site has a host name");
        for (const QChar c : server.host)
            require(c.unicode() < 0x80
                        && (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-')
                            || c == QLatin1Char('_')),
                    "a host name holds only name characters");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A multiply-by-31 hash of the bytes, wrapping in unsigned arithmetic, so that slice size and
    // track count follow from the content.
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum = sum * 31 + data[i];
    // Ranges: piece runs from 1 to 32 bytes, choice from 0 to 7 and trackCount from 1 to 99; for
    // example, the single byte 'A' (65) gives piece 2, choice 1 and trackCount 66.
    const qsizetype piece = 1 + sum % 32;
    const int choice = static_cast<int>(size % 8);
    const int trackCount = 1 + static_cast<int>(sum % 99);
    const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The reader and the log are checked under both charsets with the same slice size.
    for (const auto charset : {CddbCharset::Windows1252, CddbCharset::Utf8}) {
        checkReader(reply, charset, piece);
        checkLog(reply, charset, piece);
    }
    checkCharsets(reply);
    // All the parsers read the UTF-8 StatusList reading; text refers to reader's own text, so
    // reader must outlive the checks below.
    ReplyReader reader;
    collect(reader, ReplyReader::Shape::StatusList, CddbCharset::Utf8, reply, reply.size() + 1);
    const QString& text = reader.text();
    checkMatches(text, choice);
    checkKeyValues(text);
    checkRecord(text, trackCount);
    checkSites(text);
    return 0;
}
