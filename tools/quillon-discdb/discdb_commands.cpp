/*
 * Carries out a parsed quillon-discdb request against the disc database in the request's
 * directory, or in the player's Windows directory when none is given. runDiscDb builds a
 * short-lived Tool that opens a DiscDatabase and dispatches on the command. Results are written to
 * out. Every message, including the database's own notices passed through the constructor's
 * callback, goes to err with the tool's name in front. Each command returns kDiscDbOk or
 * kDiscDbFailed.
 */
#include "tools/quillon-discdb/discdb_commands.h"

#include "discinfo/cdplayer_ini.h"
#include "discinfo/disc_database.h"
#include "discinfo/disc_record_store.h"
#include "state/windows_directory.h"

namespace {

const QString kToolName = QStringLiteral("quillon-discdb");

class Tool {
public:
    // database_ is the last member, so out_ and err_ are bound before it is built and its notice
    // callback can write through message. The notice icon is dropped.
    Tool(const DiscDbRequest& request, QTextStream& out, QTextStream& err)
        : request_(request), out_(out), err_(err),
          database_(request.directory.isEmpty() ? windowsDirectory() : request.directory,
                    [this](UserNoticeIcon, const QString& text) { message(text); })
    {}

    int run()
    {
        // Help, the default command, falls through to printing the usage on out with exit code 0.
        switch (request_.command) {
        case DiscDbRequest::Command::List:
            return list();
        case DiscDbRequest::Command::Show:
            return show();
        case DiscDbRequest::Command::Export:
            return exportEntry();
        case DiscDbRequest::Command::Import:
            return importEntry();
        case DiscDbRequest::Command::Help:
            break;
        }
        out_ << discDbUsage();
        return kDiscDbOk;
    }

private:
    // Dereferences tracks without a check; only export and import call it, and the parser refuses
    // those two without --tracks.
    LoadedDisc disc() const { return {request_.key, *request_.tracks}; }

    void message(const QString& text) { err_ << kToolName << ": " << text << '\n'; }

    int failed(const QString& error)
    {
        message(error);
        return kDiscDbFailed;
    }

    // Prints records 1 to count as tab-separated lines. Duplicate keys each get their own line,
    // and any read failure stops the listing partway.
    int list()
    {
        QString error;
        const std::optional<int> count = database_.recordCount(&error);
        if (!count)
            return failed(error);
        DiscRecord record;
        for (int n = 1; n <= *count; ++n) {
            if (!database_.readRecord(n, record, &error))
                return failed(error);
            out_ << n << '\t' << record.key << '\t' << record.artist.trimmed() << '\t' << record.title.trimmed()
                 << '\n';
        }
        return kDiscDbOk;
    }

    // The first record with the request's key into record; 0 when there is none.
    std::optional<int> loadStored(DiscRecord& record)
    {
        QString error;
        // findFirst yields nullopt on a read error, 0 when no record has the key, and otherwise
        // the record's 1-based number. Both failures become nullopt here after the message is
        // printed.
        const std::optional<int> found = database_.findFirst(request_.key, &error);
        if (!found) {
            message(error);
            return std::nullopt;
        }
        if (*found == 0) {
            message(QStringLiteral("no disc with key %1 in %2").arg(request_.key).arg(database_.dataCdPath()));
            return std::nullopt;
        }
        if (!database_.readRecord(*found, record, &error)) {
            message(error);
            return std::nullopt;
        }
        return found;
    }

    int show()
    {
        DiscRecord record;
        if (!loadStored(record))
            return kDiscDbFailed;
        out_ << "key=" << record.key << '\n';
        out_ << "artist=" << record.artist.trimmed() << '\n';
        out_ << "title=" << record.title.trimmed() << '\n';
        // Track names are indexed from 1, so with 70 slots this prints track1 to track70, trimmed,
        // with an empty value for a blank slot.
        for (int k = 1; k <= kTrackNameSlots; ++k)
            out_ << "track" << k << '=' << record.trackNames[k].trimmed() << '\n';
        QStringList program;
        for (uint8_t entry : record.programList) {
            // Zero marks an unused program slot, so program bytes 03 01 02 followed by zeros print
            // as "program=3,1,2", and an all-zero program prints "program=".
            if (entry != 0)
                program.append(QString::number(entry));
        }
        out_ << "program=" << program.join(QLatin1Char(',')) << '\n';
        return kDiscDbOk;
    }

    int exportEntry()
    {
        // The stored record must exist before cdplayer.ini is touched; a missing key fails without
        // writing anything.
        DiscRecord record;
        if (!loadStored(record))
            return kDiscDbFailed;
        QString error;
        return exportCdPlayerEntry(disc(), record, database_, &error) ? kDiscDbOk : failed(error);
    }

    // As the edit dialog's Import on a detected disc: the entry replaces the
    // title, the artist and the names it gives; everything else of a stored
    // record (program, further names) stays. A disc data.cd does not know
    // starts from the record a detection builds for it.
    int importEntry()
    {
        QString error;
        const std::optional<int> stored = database_.findFirst(request_.key, &error);
        if (!stored)
            return failed(error);
        // A known record is rewritten in place. Otherwise the place is marked unknown, and the
        // test file shows such a record being appended as a new one.
        const RecordPlace place{*stored > 0, *stored};

        DiscRecord record;
        if (place.known) {
            if (!database_.readRecord(place.recordNo, record, &error))
                return failed(error);
        } else {
            record.key = request_.key;
            setDefaultNames(record);
            // A new record starts with the default names and the program 1 to N, so the entry's
            // names replace only the first few slots.
            setDefaultProgram(record, *request_.tracks);
        }
        // When the section is missing, nothing is saved and data.cd stays as it was.
        if (!importCdPlayerEntry(disc(), record, database_).found) {
            message(QStringLiteral("no entry [%1] for disc %2 in %3")
                        .arg(cdPlayerSectionName(request_.key))
                        .arg(request_.key)
                        .arg(database_.cdPlayerIniPath()));
            return kDiscDbFailed;
        }
        const std::optional<RecordPlace> saved = saveDiscRecord(place, record, database_, &error);
        if (!saved)
            return failed(error);
        // Reports the record number saveDiscRecord chose, which for a new disc is a position after
        // the existing records.
        out_ << "saved disc " << request_.key << " as record " << saved->recordNo << '\n';
        return kDiscDbOk;
    }

    const DiscDbRequest& request_;
    QTextStream& out_;
    QTextStream& err_;
    DiscDatabase database_;
};

} // namespace

int runDiscDb(const DiscDbRequest& request, QTextStream& out, QTextStream& err)
{
    // The Tool lives only for this call, so the references it holds to request, out and err never
    // outlive the caller's objects.
    return Tool(request, out, err).run();
}
