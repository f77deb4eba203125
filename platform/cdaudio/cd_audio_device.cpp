/*
 * Carries out cdaudio command strings under one mutex and plays a chosen frame range into the
 * sink. sendString splits the string into words, picks a handler from a verb table and runs it
 * with the lock held; handlers check the tray through syncTrayLocked and the disc through
 * discLocked. play stores a Range under a new stream number, and audio is then fed either by a
 * worker thread started on the first play or through the sink's feeder callback when the sink
 * pulls. Both paths use feedOnce, which takes a piece under the lock, reads and filters outside
 * it, then advances range_.next. Setting the stream to 0 makes any feed of an older stream see
 * itself superseded, and finishRange only records the end of the current one.
 */
#include "platform/cdaudio/cd_audio_device.h"

#include "platform/cdaudio/command_words.h"
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/mci_error.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kDeviceType = "cdaudio";

// The tray is checked before motion, so an open or empty drive never reports "playing" or
// "paused".
std::string_view modeText(TrayState tray, bool playing, bool paused)
{
    if (tray == TrayState::Open)
        return "open";
    if (tray == TrayState::ClosedNoDisc)
        return "not ready";
    return playing ? "playing" : paused ? "paused" : "stopped";
}

// "position" and "length" may name a track: "status x position track 3".
// forTrack tells whether the words named one.
int takeTrackNumber(CommandWords& words, bool& forTrack, long& track)
{
    std::string number;
    forTrack = words.takeValue("track", number);
    // A value after "track" that does not parse as a number gives kBadInteger.
    if (forTrack && !timetext::parseNumber(number, track))
        return mci::kBadInteger;
    // When takeValue found no value, a "track" still left in the words was given bare, so a value
    // is missing.
    if (!forTrack && words.take("track"))
        return mci::kMissingParameter;
    return mci::kSuccess;
}

// Reads count sectors of audio from frame from. When the drive cannot read
// them all, reads up to the bad sector one at a time and shortens count to
// what was read, so that the position stops right on it.
ReadStatus readUpToBadSector(CdDrive& drive, long from, long& count, std::uint8_t* bytes, unsigned generation)
{
    // The drive addresses sectors without the lead-in, so the lead-in is subtracted from the
    // absolute frame.
    ReadStatus status = drive.readAudio(from - cdframes::kLeadIn, static_cast<int>(count), bytes, generation);
    // Only Unreadable on a multi-sector read falls back; NoDisc and OutOfRange are returned as
    // they are.
    if (status == ReadStatus::Unreadable && count > 1) {
        long good = 0;
        while (good < count) {
            // Each single read lands in its own slot, so the sectors already read stay in order in
            // the buffer.
            std::uint8_t* sector = bytes + good * cdframes::kBytesPerSector;
            if (drive.readAudio(from - cdframes::kLeadIn + good, 1, sector, generation) != ReadStatus::Ok)
                break;
            ++good;
        }
        // For example, with count 30 where sectors 0 to 11 read and 12 fails, count becomes 12 and
        // the status Ok; if even the first sector fails, count is left as it was and the status
        // stays Unreadable.
        if (good > 0) {
            count = good;
            status = ReadStatus::Ok;
        }
    }
    return status;
}

} // namespace

CdAudioDevice::CdAudioDevice(DriveTable& drives, std::unique_ptr<AudioSink> sink)
    : drives_(drives), sink_(std::move(sink))
{
    // A pulling sink calls feedFromPull for audio, and play then never starts the worker thread.
    if (sink_->pullsAudio())
        sink_->setFeeder([this] { return feedFromPull(); });
}

CdAudioDevice::~CdAudioDevice()
{
    {
        // quit_ and a zero stream are set under the lock so the worker's wait predicate and
        // takePiece both see them.
        std::lock_guard lock(mutex_);
        quit_ = true;
        range_.stream = 0;
        motion_ = Motion::Stopped;
    }
    sink_->restart(0); // wakes a write blocked on a full buffer
    changed_.notify_all();
    // The join happens before the feeder is cleared, and clearing it means the sink no longer
    // calls back into this object.
    if (worker_.joinable())
        worker_.join();
    sink_->setFeeder(nullptr);
}

void CdAudioDevice::setPcmFilter(std::shared_ptr<PcmFilter> filter)
{
    std::lock_guard lock(mutex_);
    filter_ = std::move(filter);
}

int CdAudioDevice::sendString(std::string_view command, std::string& reply)
{
    reply.clear();
    CommandWords words(command);
    // An unterminated quote is rejected before the verb or device is looked at.
    if (words.unterminatedQuote())
        return mci::kBadConstant;
    if (words.verb().empty())
        return mci::kMissingCommandString;
    const std::string& verb = words.verb();

    using Handler = int (CdAudioDevice::*)(CommandWords&, std::string&, Lock&);
    struct Verb {
        std::string_view name;
        Handler handler;
    };
    // resume shares play's handler, which tells the two apart by the verb.
    static constexpr Verb kVerbs[] = {
        {"open", &CdAudioDevice::open},   {"close", &CdAudioDevice::close}, {"status", &CdAudioDevice::status},
        {"set", &CdAudioDevice::set},     {"play", &CdAudioDevice::play},   {"resume", &CdAudioDevice::play},
        {"pause", &CdAudioDevice::pause}, {"stop", &CdAudioDevice::stop},   {"seek", &CdAudioDevice::seek},
    };
    const auto known =
        std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const Verb& v) { return sameWord(v.name, verb); });
    if (known == std::end(kVerbs))
        return mci::kUnrecognizedCommand;
    // open names a drive, every other command an alias.
    const bool opening = known->handler == &CdAudioDevice::open;
    // open needs a drive name (missing parameter); any other verb needs an alias (missing device
    // name).
    if (words.device().empty())
        return opening ? mci::kMissingParameter : mci::kMissingDeviceName;

    // The lock is taken only after parsing and held for the handler; only a play with "wait"
    // releases it meanwhile.
    Lock lock(mutex_);
    const int code = !opening && !isOpenAlias(words.device()) ? mci::kInvalidDeviceName
                                                              : (this->*known->handler)(words, reply, lock);
    // A failing handler may have written part of a reply, so the caller gets none.
    if (code != mci::kSuccess)
        reply.clear();
    return code;
}

bool CdAudioDevice::isOpenAlias(std::string_view alias) const
{
    return opened_ && sameWord(opened_->alias, alias);
}

int CdAudioDevice::trackPositionMs(std::string_view alias, int track, long& milliseconds)
{
    // This entry point is not reached through sendString, so it takes the lock itself.
    std::lock_guard lock(mutex_);
    if (!isOpenAlias(alias))
        return mci::kInvalidDeviceName;
    DiscToc toc;
    // discLocked gives the table renumbered from 1, so track is counted from 1 as in commands.
    if (const int error = discLocked(toc))
        return error;
    const TocTrack* t = toc.track(track);
    if (!t)
        return mci::kOutOfRange;
    milliseconds = cdframes::toMilliseconds(t->startFrame());
    return mci::kSuccess;
}

// --- commands ---------------------------------------------------------------

int CdAudioDevice::open(CommandWords& words, std::string& /*reply*/, Lock& /*lock*/)
{
    std::string type;
    std::string alias = words.device();
    bool typed = false;
    while (!words.done()) {
        std::string value;
        // type, alias and shareable may come in any order; any other word ends the parse with
        // kUnrecognizedKeyword.
        if (words.takeValue("type", value)) {
            if (!sameWord(value, kDeviceType))
                return mci::kInvalidDeviceName;
            typed = true;
        } else if (words.takeValue("alias", value)) {
            alias = value;
        } else if (!words.take("shareable")) {
            return mci::kUnrecognizedKeyword;
        }
    }
    // "open D: type cdaudio", or the device type alone for the first drive.
    const std::string& element = words.device();
    QChar letter;
    // "d:" becomes drive 'D'.
    if (element.size() == 2 && element[1] == ':')
        letter = QChar(element[0]).toUpper();
    else if (!typed && sameWord(element, kDeviceType))
        letter = QLatin1Char('D');
    auto drive = letter.isNull() ? nullptr : drives_.drive(letter);
    if (!drive)
        return mci::kInvalidDeviceName;
    // Only one open at a time: the same alias gives kDuplicateAlias, another alias kDeviceOpen.
    if (opened_)
        return sameWord(opened_->alias, alias) ? mci::kDuplicateAlias : mci::kDeviceOpen;

    // The current tray and generation are recorded so that the first syncTrayLocked does not treat
    // the disc already present as a new one.
    opened_ = Opened{alias, std::move(drive), TimeFormat::Tmsf};
    motion_ = Motion::Stopped;
    position_ = -1;
    lastTray_ = opened_->drive->trayState();
    lastGeneration_ = opened_->drive->discGeneration();
    return mci::kSuccess;
}

int CdAudioDevice::close(CommandWords& words, std::string& /*reply*/, Lock& /*lock*/)
{
    if (!words.done())
        return mci::kUnrecognizedKeyword;
    // Halting first stops the sink; with opened_ gone, takePiece returns Superseded.
    haltLocked(Motion::Stopped);
    opened_.reset();
    return mci::kSuccess;
}

int CdAudioDevice::status(CommandWords& words, std::string& reply, Lock& /*lock*/)
{
    if (words.done())
        return mci::kMissingParameter;
    const StatusItem* item = nullptr;
    for (const StatusItem& known : statusItems()) {
        // An item is found by its first word, and its remaining words must follow: "number"
        // without "of tracks" gives kUnrecognizedKeyword.
        if (words.take(known.words.front())) {
            for (std::size_t i = 1; i < known.words.size(); ++i)
                if (!words.take(known.words[i]))
                    return mci::kUnrecognizedKeyword;
            item = &known;
            break;
        }
    }
    if (!item)
        return mci::kUnrecognizedKeyword;
    long track = 0;
    bool forTrack = false;
    // Only position and length accept a track, and the track must come before any other word.
    if (item->needs == StatusNeeds::DiscOrTrack)
        if (const int error = takeTrackNumber(words, forTrack, track))
            return error;
    if (!words.done())
        return mci::kUnrecognizedKeyword;

    // opened_ is set here, because sendString only runs a non-open handler for the open alias.
    StatusQuery query{nullptr, nullptr, opened_->format};
    DiscToc toc;
    // Drive-only items answer without a disc, so "status x mode" works with the tray open.
    if (item->needs != StatusNeeds::Drive) {
        if (const int error = discLocked(toc))
            return error;
        query.toc = &toc;
        // Track numbers are counted from 1, as discLocked renumbers them.
        query.named = forTrack ? toc.track(static_cast<int>(track)) : nullptr;
        if (forTrack && !query.named)
            return mci::kOutOfRange;
    }
    reply = (this->*item->answer)(query);
    return mci::kSuccess;
}

const std::vector<CdAudioDevice::StatusItem>& CdAudioDevice::statusItems()
{
    static const std::vector<StatusItem> kItems = {
        {{"mode"}, StatusNeeds::Drive, &CdAudioDevice::statusMode},
        {{"time", "format"}, StatusNeeds::Drive, &CdAudioDevice::statusTimeFormat},
        {{"ready"}, StatusNeeds::Drive, &CdAudioDevice::statusReady},
        {{"media", "present"}, StatusNeeds::Drive, &CdAudioDevice::statusReady},
        {{"current", "track"}, StatusNeeds::Disc, &CdAudioDevice::statusCurrentTrack},
        {{"number", "of", "tracks"}, StatusNeeds::Disc, &CdAudioDevice::statusTrackCount},
        {{"start", "position"}, StatusNeeds::Disc, &CdAudioDevice::statusStartPosition},
        {{"position"}, StatusNeeds::DiscOrTrack, &CdAudioDevice::statusPosition},
        {{"length"}, StatusNeeds::DiscOrTrack, &CdAudioDevice::statusLength},
    };
    return kItems;
}

std::string CdAudioDevice::statusMode(const StatusQuery& /*query*/)
{
    return std::string(modeText(syncTrayLocked(), motion_ == Motion::Playing, motion_ == Motion::Paused));
}

std::string CdAudioDevice::statusTimeFormat(const StatusQuery& query)
{
    return query.format == TimeFormat::Tmsf ? "tmsf" : "milliseconds";
}

std::string CdAudioDevice::statusReady(const StatusQuery& /*query*/)
{
    return syncTrayLocked() == TrayState::ClosedWithDisc ? "true" : "false";
}

std::string CdAudioDevice::statusCurrentTrack(const StatusQuery& query)
{
    // positionLocked clamps to the disc, so the frame falls within the table.
    return std::to_string(query.toc->trackAtFrame(positionLocked(*query.toc))->number);
}

std::string CdAudioDevice::statusTrackCount(const StatusQuery& query)
{
    return std::to_string(query.toc->tracks.size());
}

std::string CdAudioDevice::statusStartPosition(const StatusQuery& query)
{
    const DiscToc& toc = *query.toc;
    return timetext::position(toc, toc.tracks.front().startFrame(), query.format);
}

std::string CdAudioDevice::statusPosition(const StatusQuery& query)
{
    const DiscToc& toc = *query.toc;
    return timetext::position(toc, query.named ? query.named->startFrame() : positionLocked(toc), query.format);
}

std::string CdAudioDevice::statusLength(const StatusQuery& query)
{
    const DiscToc& toc = *query.toc;
    const TocTrack* named = query.named;
    if (!named) {
        // The audio's length: a data session after it is no part of it.
        const long first = toc.tracks.front().startFrame();
        // For example, a first track starting at frame 150 with a play end of 20000 gives 19850
        // frames.
        return timetext::length(toc.playEndFrame(first) - first, query.format);
    }
    long frames = toc.endFrame(named->number) - named->startFrame();
    // Drives report the last track one frame short of the lead-out, and
    // disc identifiers computed from these lengths count on it.
    if (named->number == toc.lastTrack())
        frames -= 1;
    return timetext::length(frames, query.format);
}

int CdAudioDevice::set(CommandWords& words, std::string& /*reply*/, Lock& /*lock*/)
{
    std::string value;
    if (words.take("time")) {
        // "time" needs "format" with a value and nothing after it.
        if (!words.takeValue("format", value) || !words.done())
            return mci::kMissingParameter;
        if (sameWord(value, "tmsf"))
            opened_->format = TimeFormat::Tmsf;
        else if (sameWord(value, "ms") || sameWord(value, "milliseconds"))
            opened_->format = TimeFormat::Milliseconds;
        else
            return mci::kBadTimeFormat;
        return mci::kSuccess;
    }
    if (words.take("door")) {
        const bool open = words.take("open");
        if (!open && !words.take("closed"))
            return mci::kMissingParameter;
        if (!words.done())
            return mci::kUnrecognizedKeyword;
        // Opening the door halts playback before the tray moves; closing leaves motion alone.
        if (open)
            haltLocked(Motion::Stopped);
        const auto drive = opened_->drive;
        QString error;
        // Only the success flag is used; the drive's message is dropped.
        const bool moved = open ? drive->openTray(&error) : drive->closeTray(&error);
        // The sync right after the move records whatever state the drive reports at this moment,
        // which may already stop a paused or playing disc.
        syncTrayLocked();
        return moved ? mci::kSuccess : mci::kHardware;
    }
    // "set x" alone is missing its item; any other word is unknown.
    return words.done() ? mci::kMissingParameter : mci::kUnrecognizedKeyword;
}

int CdAudioDevice::play(CommandWords& words, std::string& /*reply*/, Lock& lock)
{
    std::string fromText;
    std::string toText;
    const bool resume = sameWord(words.verb(), "resume");
    // resume takes no from or to; play accepts them in any order, and a later one of the same kind
    // replaces the earlier.
    while (!resume && !words.done()) {
        if (!words.takeValue("from", fromText) && !words.takeValue("to", toText))
            return words.take("from") || words.take("to") ? mci::kMissingParameter : mci::kUnrecognizedKeyword;
    }
    if (!words.done())
        return mci::kUnrecognizedKeyword;
    // Resuming while playing succeeds and changes nothing; resuming while stopped is refused.
    if (resume && motion_ != Motion::Paused)
        return motion_ == Motion::Playing ? mci::kSuccess : mci::kUnsupportedFunction;

    DiscToc toc;
    if (const int error = discLocked(toc))
        return error;
    const TimeFormat format = opened_->format;
    const long discStart = toc.tracks.front().startFrame();
    // With no "from", playing starts at the paused or sought position, or at the start of the disc
    // when position_ is -1.
    long start = positionLocked(toc);
    if (!fromText.empty())
        if (const int error = timetext::parsePosition(fromText, toc, format, start))
            return error;
    // The default end is worked out from the start actually chosen, so it follows "from".
    long end = toc.playEndFrame(start);
    if (!toText.empty())
        if (const int error = timetext::parsePosition(toText, toc, format, end))
            return error;
    // For example, "from" naming a frame before the first track's start is raised to that start.
    start = std::max(start, discStart); // nothing to play in the lead-in
    if (start >= end || end > toc.leadOutFrame())
        return mci::kOutOfRange;

    // Stream numbers count up from 1, so 0 can mean "nothing playing".
    const std::uint64_t stream = ++lastStream_;
    range_ = Range{stream, start, end, start, std::move(toc)};
    motion_ = Motion::Playing;
    sink_->restart(stream);
    // The worker is started once, on the first play to a non-pulling sink, and then waits for each
    // new stream.
    if (!sink_->pullsAudio() && !worker_.joinable())
        worker_ = std::thread([this] { workerLoop(); });
    changed_.notify_all();

    if (!words.wait())
        return mci::kSuccess;
    // The feeder takes the same mutex through takePiece, so the lock is released while playOut
    // runs.
    if (sink_->pullsAudio()) {
        lock.unlock();
        sink_->playOut();
        lock.lock();
    } else {
        // Wakes when this stream finishes or is halted, when a new play replaces it, or on
        // shutdown.
        changed_.wait(lock, [&] { return range_.stream != stream || quit_; });
    }
    // A play halted by another command reports success; only a stream that finished by itself
    // returns its own error.
    return finishedStream_ == stream ? finishedError_ : mci::kSuccess;
}

int CdAudioDevice::pause(CommandWords& words, std::string& /*reply*/, Lock& /*lock*/)
{
    if (!words.done())
        return mci::kUnrecognizedKeyword;
    DiscToc toc;
    if (const int error = discLocked(toc))
        return error;
    // Pausing while not playing succeeds without changing anything, but still needs a disc.
    if (motion_ == Motion::Playing) {
        // The position is taken before halting, because positionLocked counts heard frames only
        // while Playing.
        position_ = positionLocked(toc);
        haltLocked(Motion::Paused);
    }
    return mci::kSuccess;
}

int CdAudioDevice::stop(CommandWords& words, std::string& /*reply*/, Lock& /*lock*/)
{
    if (!words.done())
        return mci::kUnrecognizedKeyword;
    DiscToc toc;
    if (const int error = discLocked(toc))
        return error;
    haltLocked(Motion::Stopped);
    position_ = -1; // a stopped drive reports the start of the disc
    return mci::kSuccess;
}

int CdAudioDevice::seek(CommandWords& words, std::string& /*reply*/, Lock& /*lock*/)
{
    std::string target;
    if (!words.takeValue("to", target))
        return words.done() || words.take("to") ? mci::kMissingParameter : mci::kUnrecognizedKeyword;
    if (!words.done())
        return mci::kUnrecognizedKeyword;
    DiscToc toc;
    if (const int error = discLocked(toc))
        return error;
    long frame = 0;
    // "start" is the first track's start and "end" the last frame before the lead-out; anything
    // else is parsed in the current time format.
    if (sameWord(target, "start"))
        frame = toc.tracks.front().startFrame();
    else if (sameWord(target, "end"))
        frame = toc.leadOutFrame() - 1;
    else if (const int error = timetext::parsePosition(target, toc, opened_->format, frame))
        return error;
    // Frames before the first track pass this check and are raised to its start below.
    if (frame >= toc.leadOutFrame())
        return mci::kOutOfRange;
    haltLocked(Motion::Stopped);
    position_ = std::max(frame, toc.tracks.front().startFrame());
    return mci::kSuccess;
}

// --- state --------------------------------------------------------------------

TrayState CdAudioDevice::syncTrayLocked()
{
    const TrayState tray = opened_->drive->trayState();
    const unsigned generation = opened_->drive->discGeneration();
    // A disc that is gone or unreadable ends playing and pausing at once.
    if (tray != TrayState::ClosedWithDisc && motion_ != Motion::Stopped)
        haltLocked(Motion::Stopped);
    // A disc swapped between two looks at the tray is a new disc too.
    if (tray != lastTray_ || generation != lastGeneration_) {
        haltLocked(Motion::Stopped);
        position_ = -1;
    }
    lastTray_ = tray;
    lastGeneration_ = generation;
    return tray;
}

int CdAudioDevice::discLocked(DiscToc& toc)
{
    // Syncing first means a tray change also halts playback and resets the position before the
    // table is read.
    if (syncTrayLocked() != TrayState::ClosedWithDisc)
        return mci::kDeviceNotReady;
    std::optional<DiscToc> current = opened_->drive->toc();
    // A disc with no tracks counts as not ready, so handlers can use tracks.front() without
    // checking.
    if (!current || current->tracks.empty())
        return mci::kDeviceNotReady;
    // Track numbers in commands and replies count from 1 on every disc; the
    // drive's own numbers matter only to the volume serial, which the drive
    // table takes from the drive.
    toc = current->numberedFromOne();
    return mci::kSuccess;
}

long CdAudioDevice::positionLocked(const DiscToc& toc) const
{
    long frame = position_;
    if (motion_ == Motion::Playing) {
        // Sectors heard are the sink's played sample frames divided by the sample frames in one
        // sector.
        const auto heard = static_cast<long>(sink_->playedFrames() / cdframes::kSampleFramesPerSector);
        // Capped at the last frame of the range, so the position never reaches the exclusive end.
        frame = std::min(range_.start + heard, range_.end - 1);
    }
    // Also keeps a position from an earlier, longer disc on this one.
    return std::clamp(frame, toc.tracks.front().startFrame(), toc.leadOutFrame() - 1);
}

void CdAudioDevice::haltLocked(Motion motion)
{
    // Only playback has a sink stream to stop; Paused to Stopped just changes the motion.
    if (motion_ == Motion::Playing) {
        range_.stream = 0;
        sink_->restart(0);
    }
    motion_ = motion;
}

void CdAudioDevice::finishRange(std::uint64_t stream, long frame, int error)
{
    std::lock_guard lock(mutex_);
    // A feed of an older stream, or one that ends after a halt, changes nothing.
    if (range_.stream != stream || motion_ != Motion::Playing)
        return;
    range_.stream = 0;
    motion_ = Motion::Stopped;
    position_ = frame;
    finishedStream_ = stream;
    finishedError_ = error;
    changed_.notify_all();
}

// --- playback -----------------------------------------------------------------

CdAudioDevice::Feed CdAudioDevice::feedOnce(Chunk& chunk)
{
    Piece piece;
    if (const std::optional<Feed> none = takePiece(chunk, piece))
        return *none;

    // buffer_ holds 16-bit samples, so the sector byte count is halved.
    buffer_.resize(static_cast<std::size_t>(piece.count) * cdframes::kBytesPerSector / 2);
    auto* bytes = reinterpret_cast<std::uint8_t*>(buffer_.data());
    // Gaps and data tracks go to the sink as silence, so the played-frame count still matches the
    // range.
    if (!piece.audio) {
        std::fill(buffer_.begin(), buffer_.end(), std::int16_t{0});
    } else if (const ReadStatus status =
                   readUpToBadSector(*piece.drive, piece.from, piece.count, bytes, piece.generation);
               status != ReadStatus::Ok) {
        chunk.failedAt = piece.from;
        chunk.error = status == ReadStatus::NoDisc ? mci::kDeviceNotReady : mci::kHardware;
        return Feed::Failed;
    }
    const auto frames = static_cast<std::size_t>(piece.count) * cdframes::kSampleFramesPerSector;
    if (piece.preemphasis && piece.audio) {
        // The de-emphasis filter keeps history between calls, which is reset when a new stream
        // begins.
        if (deemphasisStream_ != chunk.stream)
            deemphasis_.reset();
        deemphasisStream_ = chunk.stream;
        deemphasis_.process(buffer_.data(), frames);
    }
    if (piece.filter)
        piece.filter->process(buffer_.data(), frames);
    // The write happens outside the lock and may block while the sink's buffer is full.
    switch (sink_->write(chunk.stream, buffer_.data(), frames)) {
    case AudioSink::WriteResult::Superseded:
        return Feed::Superseded;
    case AudioSink::WriteResult::Failed:
        chunk.failedAt = piece.from;
        chunk.error = mci::kHardware;
        return Feed::Failed;
    case AudioSink::WriteResult::Written:
        break;
    }
    // range_.next moves only if the stream is still current; a newer play has already set its own.
    std::lock_guard lock(mutex_);
    if (range_.stream == chunk.stream)
        range_.next = piece.from + piece.count;
    return Feed::Wrote;
}

std::optional<CdAudioDevice::Feed> CdAudioDevice::takePiece(Chunk& chunk, Piece& piece)
{
    std::lock_guard lock(mutex_);
    // Halting, a new play without a range, or a closed device all look the same to the feeder.
    if (motion_ != Motion::Playing || range_.stream == 0 || !opened_)
        return Feed::Superseded;
    chunk.stream = range_.stream;
    chunk.end = range_.end;
    const long from = range_.next;
    if (from >= range_.end)
        return Feed::Ended;
    // A chunk stays within one track, so a data track is never read as
    // audio; nor is the gap between the audio and a data session.
    const TocTrack* track = range_.toc.trackAtFrame(from);
    const long audioEnd = range_.toc.endFrame(track->number);
    const TocTrack* next = range_.toc.track(track->number + 1);
    // Inside the track's audio a piece stops at the audio's end; in the gap after it, at the next
    // track or the lead-out.
    const long trackEnd = from < audioEnd ? audioEnd : next ? next->startFrame() : range_.toc.leadOutFrame();
    piece.from = from;
    // For example, with from 1000, the range ending at 5000 and the track at 1010, count is 10
    // instead of kSectorsPerRead.
    piece.count = std::min({kSectorsPerRead, range_.end - from, trackEnd - from});
    piece.audio = track->audio && from < audioEnd;
    piece.preemphasis = track->preemphasis;
    piece.generation = range_.toc.generation;
    // The drive and filter are shared pointers copied here, so the read outside the lock still
    // holds them.
    piece.drive = opened_->drive;
    piece.filter = filter_;
    return std::nullopt;
}

bool CdAudioDevice::feedFromPull()
{
    Chunk chunk;
    // True asks the sink for another call; every other result stops the pulling.
    switch (feedOnce(chunk)) {
    case Feed::Wrote:
        return true;
    case Feed::Ended:
        // A pulled sink asks only once it has played everything it held.
        finishRange(chunk.stream, chunk.end - 1, mci::kSuccess);
        return false;
    case Feed::Failed:
        finishRange(chunk.stream, chunk.failedAt, chunk.error);
        return false;
    case Feed::Superseded:
        return false;
    }
    return false;
}

void CdAudioDevice::workerLoop()
{
    // handled holds the stream already fed, so the worker only wakes for a newer one.
    std::uint64_t handled = 0;
    for (;;) {
        {
            Lock lock(mutex_);
            changed_.wait(lock, [&] {
                return quit_ || (motion_ == Motion::Playing && range_.stream != 0 && range_.stream != handled);
            });
            if (quit_)
                return;
            handled = range_.stream;
        }
        for (;;) {
            Chunk chunk;
            const Feed feed = feedOnce(chunk);
            if (feed == Feed::Wrote)
                continue;
            // An ended stream is finished only once drain returns true; otherwise nothing is
            // recorded.
            if (feed == Feed::Ended && sink_->drain(chunk.stream))
                finishRange(chunk.stream, chunk.end - 1, mci::kSuccess);
            else if (feed == Feed::Failed)
                finishRange(chunk.stream, chunk.failedAt, chunk.error);
            // Any result other than Wrote sends the worker back to waiting for the next stream.
            break;
        }
    }
}
