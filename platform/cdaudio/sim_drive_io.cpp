/*
 * Simulates a CD drive from a text script, so the code above DriveIo runs without hardware. parse
 * splits the text into lines and hands each one, through kScriptLines, to a reader function that
 * fills a ScriptReader; it then finishes the last disc and sorts the media-change times.
 * SimDriveIo answers each DriveIo call from that script and the time since it was built: media
 * changes step to the next disc, the latest status event or tray move gives the status, and reads
 * make a tone. One mutex guards its changing state, and the scripted delays are slept before
 * taking it, so a slow read never holds up a status check.
 */
#include "platform/cdaudio/sim_drive_io.h"

#include "platform/cdaudio/disc_toc.h"
#include "platform/cdaudio/physical_cd_drive.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <linux/cdrom.h>
#include <mutex>
#include <numbers>
#include <thread>

namespace {

// Maps a script's status word to the value DriveIo::status() gives; the error words are negative
// errno values.
struct StatusWord {
    const char* word;
    int status;
};
constexpr StatusWord kStatusWords[] = {
    {"disc_ok", CDS_DISC_OK},     {"no_disc", CDS_NO_DISC},
    {"tray_open", CDS_TRAY_OPEN}, {"not_ready", CDS_DRIVE_NOT_READY},
    {"no_info", CDS_NO_INFO},     {"eio", -EIO},
    {"eacces", -EACCES},
};

// The tone in every audio sector: frequency in hertz and peak amplitude in sample units, far below
// the 16-bit limit of 32767, so it plays quietly.
constexpr double kToneHz = 440.0;
constexpr double kToneLevel = 2000.0;

class SimDriveIo : public DriveIo {
public:
    // mountedAt_ is the zero of every script time: an event at T takes effect T milliseconds after
    // this drive is built.
    explicit SimDriveIo(SimDriveScript script)
        : script_(std::move(script)), mountedAt_(std::chrono::steady_clock::now())
    {}

    int status() override
    {
        std::lock_guard lock(mutex_);
        return statusLocked();
    }

    // Reports a change only once: advanceLocked sets changed_ for each scripted change time that
    // has passed, and the exchange clears it, so two changes passing between checks read as one.
    int mediaChanged() override
    {
        std::lock_guard lock(mutex_);
        advanceLocked();
        return std::exchange(changed_, false) ? 1 : 0;
    }

    std::optional<DriveIoToc> readToc() override
    {
        // Slept before the lock is taken, so status and media-change checks from other threads
        // still answer during a long toc_delay; the table comes back only if the status after the
        // delay is disc_ok.
        std::this_thread::sleep_for(std::chrono::milliseconds(script_.tocDelayMs));
        std::lock_guard lock(mutex_);
        if (statusLocked() != CDS_DISC_OK)
            return std::nullopt;
        return script_.discs[disc_];
    }

    // A scripted ebusy refuses without moving; otherwise the tray opens now, as an override
    // stamped with the current time that outranks earlier script statuses.
    int eject() override
    {
        std::lock_guard lock(mutex_);
        if (script_.ejectResult != 0)
            return script_.ejectResult;
        override_ = SimDriveScript::Event{elapsed(), CDS_TRAY_OPEN};
        return 0;
    }

    // Closing shows disc_ok when the current disc has tracks, and no_disc when its section of the
    // script has none.
    int closeTray() override
    {
        std::lock_guard lock(mutex_);
        const bool hasDisc = !script_.discs[disc_].tracks.empty();
        override_ = SimDriveScript::Event{elapsed(), hasDisc ? CDS_DISC_OK : CDS_NO_DISC};
        return 0;
    }

    // Opening fails (handle 0) only while the status is eacces; the other handles are fixed
    // nonzero numbers, and the release calls below do nothing.
    Handle openDevice() override
    {
        std::lock_guard lock(mutex_);
        return statusLocked() == -EACCES ? 0 : 1;
    }
    Handle openCdda(Handle) override { return 2; }
    Handle openParanoia(Handle) override { return 3; }
    void freeParanoia(Handle) override {}
    void closeCdda(Handle) override {}
    void closeDevice(Handle) override {}

    // Valid positions run from 0 to one below the current disc's lead-out.
    bool seek(Handle, long lsn) override
    {
        std::lock_guard lock(mutex_);
        if (lsn < 0 || lsn >= script_.discs[disc_].leadOutLsn)
            return false;
        position_ = lsn;
        return true;
    }

    const std::int16_t* read(Handle, int& errors) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(script_.readDelayMs));
        std::lock_guard lock(mutex_);
        errors = 0;
        // The position moves on even when this read fails, so reading again tries the next sector.
        const long lsn = position_++;
        if (statusLocked() != CDS_DISC_OK || lsn >= script_.discs[disc_].leadOutLsn)
            return nullptr;
        const auto bad = [&](const std::pair<long, long>& r) { return lsn >= r.first && lsn <= r.second; };
        // A failed read comes back as paranoia gives it: made-up audio, counted.
        if (std::any_of(script_.readErrors.begin(), script_.readErrors.end(), bad))
            errors = 1;
        // One 16-bit value per two bytes of the sector, two per stereo sample frame; the buffer is
        // reused, so the pointer returned holds only until the next read.
        sector_.resize(cdframes::kBytesPerSector / 2);
        for (int i = 0; i < cdframes::kSampleFramesPerSector; ++i) {
            // The sample frame's time counted from LSN 0 at 44100 frames a second, so the tone
            // runs on across sector boundaries instead of restarting in each sector.
            const double t = static_cast<double>(lsn * cdframes::kSampleFramesPerSector + i) / 44100.0;
            const auto sample = static_cast<std::int16_t>(kToneLevel * std::sin(2 * std::numbers::pi * kToneHz * t));
            // Interleaved stereo: left and right get the same sample.
            const auto at = 2 * static_cast<std::size_t>(i);
            sector_[at] = sample;
            sector_[at + 1] = sample;
        }
        return sector_.data();
    }

private:
    // Measured on the steady clock, so changes to the wall clock do not move scripted events.
    long elapsed() const
    {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - mountedAt_)
                .count());
    }

    // Steps one disc for each change time that has passed; parse sorts mediaChanges, so the loop
    // stops at the first one still to come. The index stays on the last disc, so later changes
    // still flag a change but keep that disc.
    void advanceLocked()
    {
        const long now = elapsed();
        while (changesSeen_ < script_.mediaChanges.size() && script_.mediaChanges[changesSeen_] <= now) {
            ++changesSeen_;
            disc_ = std::min(disc_ + 1, script_.discs.size() - 1);
            changed_ = true;
        }
    }

    // Example: status events not_ready at 1000 and disc_ok at 3000, and an eject at 2000: the
    // drive reads not_ready from 1000, tray_open from 2000 and disc_ok again from 3000, since a
    // move counts only until a later script event comes due. The script events are not sorted; the
    // loop keeps the latest due one, and on a tie the one listed last.
    int statusLocked()
    {
        advanceLocked();
        const long now = elapsed();
        // The latest of the script's events and the tray moves made so far.
        SimDriveScript::Event current{0, script_.discs[disc_].tracks.empty() ? CDS_NO_DISC : CDS_DISC_OK};
        for (const SimDriveScript::Event& e : script_.statuses)
            if (e.at <= now && e.at >= current.at)
                current = e;
        if (override_ && override_->at >= current.at)
            current = *override_;
        return current.status;
    }

    const SimDriveScript script_;
    const std::chrono::steady_clock::time_point mountedAt_;
    std::mutex mutex_;
    // Index into script_.discs; ScriptReader always starts with one disc, so index 0 is valid.
    std::size_t disc_ = 0;
    std::size_t changesSeen_ = 0;
    bool changed_ = false;
    // Only the last tray move is kept; each move replaces the one before.
    std::optional<SimDriveScript::Event> override_;
    long position_ = 0;
    std::vector<std::int16_t> sector_;
};

// Accepts only non-negative integers; on failure value is still written, but the line is then
// rejected.
bool number(const QString& word, long& value)
{
    bool ok = false;
    value = word.toLong(&ok);
    return ok && value >= 0;
}

// A script as its lines are read: the script so far, and the session of each
// track of the disc being read.
struct ScriptReader {
    SimDriveScript script;
    std::vector<int> sessions;

    // Starts with one empty disc, so the lines before any "disc" line describe the first disc.
    ScriptReader() { script.discs.emplace_back(); }

    // A disc of several sessions: its last session starts at the first
    // track of the highest session.
    void finishDisc()
    {
        DriveIoToc& disc = script.discs.back();
        // sessions runs parallel to the disc's tracks, and max_element finds the first track of
        // the highest session. Example: tracks in sessions 1, 1, 2 set lastSessionLsn to the third
        // track's start; when every track is in session 1, or there are none, it is left unset.
        const auto last = std::max_element(sessions.begin(), sessions.end());
        if (last != sessions.end() && *last > 1)
            disc.lastSessionLsn = disc.tracks[static_cast<std::size_t>(last - sessions.begin())].startLsn;
        sessions.clear();
    }
};

// "track N audio|data LSN [preemphasis] [session S]"
bool readTrack(const QStringList& w, ScriptReader& reader)
{
    long a = 0;
    long b = 0;
    DriveIoTrack track;
    track.audio = w[2] == QLatin1String("audio");
    // Words: track number, audio or data, start LSN; options follow from the fifth word.
    bool ok = number(w[1], a) && (track.audio || w[2] == QLatin1String("data")) && number(w[3], b);
    track.number = static_cast<int>(a);
    track.startLsn = b;
    long session = 1;
    // Options may come in any order; "session" must be followed by a number of at least 1, a
    // repeated option keeps the last value, and any other word fails the line.
    for (int k = 4; ok && k < w.size(); ++k) {
        if (w[k] == QLatin1String("preemphasis"))
            track.preemphasis = true;
        else if (w[k] == QLatin1String("session") && k + 1 < w.size())
            ok = number(w[++k], session) && session >= 1;
        else
            ok = false;
    }
    // The track and its session are added together or not at all, so sessions stays the same
    // length as the disc's tracks.
    if (ok) {
        reader.script.discs.back().tracks.push_back(track);
        reader.sessions.push_back(static_cast<int>(session));
    }
    return ok;
}

bool readLeadOut(const QStringList& w, ScriptReader& reader)
{
    long a = 0;
    const bool ok = number(w[1], a);
    reader.script.discs.back().leadOutLsn = a;
    return ok;
}

// Finishes the disc being read before starting the next; a "disc" line with no tracks after it
// leaves an empty disc, which reads as no_disc.
bool readDisc(const QStringList& /*w*/, ScriptReader& reader)
{
    reader.finishDisc();
    reader.script.discs.emplace_back();
    return true;
}

bool readStatus(const QStringList& w, ScriptReader& reader)
{
    long a = 0;
    const auto known = std::find_if(std::begin(kStatusWords), std::end(kStatusWords),
                                    [&](const StatusWord& s) { return w[2] == QLatin1String(s.word); });
    // An unknown status word fails the line; the events keep file order, and statusLocked picks
    // the latest due one.
    const bool ok = number(w[1], a) && known != std::end(kStatusWords);
    if (ok)
        reader.script.statuses.push_back(SimDriveScript::Event{a, known->status});
    return ok;
}

bool readMediaChanged(const QStringList& w, ScriptReader& reader)
{
    long a = 0;
    const bool ok = number(w[1], a);
    // Times may come in any order; parse sorts them afterwards.
    reader.script.mediaChanges.push_back(a);
    return ok;
}

bool readReadError(const QStringList& w, ScriptReader& reader)
{
    long a = 0;
    long b = 0;
    // Both ends of the range are included, as read checks them with >= and <=.
    const bool ok = number(w[1], a) && number(w[2], b) && a <= b;
    reader.script.readErrors.emplace_back(a, b);
    return ok;
}

bool readReadDelay(const QStringList& w, ScriptReader& reader)
{
    return number(w[1], reader.script.readDelayMs);
}

bool readTocDelay(const QStringList& w, ScriptReader& reader)
{
    return number(w[1], reader.script.tocDelayMs);
}

bool readEjectResult(const QStringList& w, ScriptReader& reader)
{
    // Only "ok" and "ebusy" parse; eject() returns this value when it is nonzero, without moving
    // the tray.
    reader.script.ejectResult = w[1] == QLatin1String("ebusy") ? EBUSY : 0;
    return w[1] == QLatin1String("ok") || w[1] == QLatin1String("ebusy");
}

// The lines a script may hold: the first word, how many words the line has
// (or at least, for a track's options), and what reads it.
struct ScriptLine {
    const char* key;
    // The exact word count, or the least count when moreWords is set.
    qsizetype words;
    bool moreWords;
    bool (*read)(const QStringList& w, ScriptReader& reader);
};
constexpr ScriptLine kScriptLines[] = {
    {"track", 4, true, readTrack},
    {"leadout", 2, false, readLeadOut},
    {"disc", 1, false, readDisc},
    {"status", 3, false, readStatus},
    {"media_changed", 2, false, readMediaChanged},
    {"read_error", 3, false, readReadError},
    {"read_delay", 2, false, readReadDelay},
    {"toc_delay", 2, false, readTocDelay},
    {"eject_result", 2, false, readEjectResult},
};

// False when the words are no line a script may hold.
bool readLine(const QStringList& w, ScriptReader& reader)
{
    // The first entry whose key and word count both fit reads the line, so each reader function
    // may index w without checks; a known key with the wrong count fails. w is never empty, since
    // blank lines are skipped before splitting.
    for (const ScriptLine& line : kScriptLines)
        if (w[0] == QLatin1String(line.key) && (line.moreWords ? w.size() >= line.words : w.size() == line.words))
            return line.read(w, reader);
    return false;
}

} // namespace

std::optional<SimDriveScript> SimDriveScript::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // The whole file is read as UTF-8; on failure the message gives the path and Qt's reason.
    return parse(QString::fromUtf8(file.readAll()), path, error);
}

std::optional<SimDriveScript> SimDriveScript::parse(const QString& text, const QString& name, QString* error)
{
    ScriptReader reader;
    // Line numbers in errors count from 1 and include blank and comment lines, so they match the
    // file; words are split on spaces, and runs of spaces count as one.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!readLine(line.split(QLatin1Char(' '), Qt::SkipEmptyParts), reader)) {
            if (error)
                *error = QStringLiteral("%1:%2: cannot read \"%3\"").arg(name).arg(i + 1).arg(line);
            return std::nullopt;
        }
    }
    // The last disc has no "disc" line after it to finish it.
    reader.finishDisc();
    // Sorted for advanceLocked, which steps through the times in order.
    std::sort(reader.script.mediaChanges.begin(), reader.script.mediaChanges.end());
    return std::move(reader.script);
}

std::unique_ptr<DriveIo> makeSimDriveIo(SimDriveScript script)
{
    return std::make_unique<SimDriveIo>(std::move(script));
}

PhysicalDriveSource simDriveSource(const QString& path, const SimDriveScript& script)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    // One device, named by the script file's absolute path; each drive the source makes gets its
    // own SimDriveIo from a copy of the script, so its times count from when that drive is made.
    return PhysicalCdDrive::source([file] { return std::vector<QString>{file}; },
                                   [script](const QString&) { return makeSimDriveIo(script); });
}
