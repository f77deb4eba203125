#pragma once
// The CD audio device: carries out the command strings of the media control
// interface's "cdaudio" device over the drives of a DriveTable, and plays
// digitally into an AudioSink. Its tracks are numbered 1..n on every disc,
// also on one whose first track is 4: track 1 is the disc's first track.
//
// Commands are carried out on the caller's (window) thread and never wait for
// the disc, except a play with " wait". Playback runs on a thread of its own
// that reads a few dozen sectors at a time, passes them through the PCM
// filter and blocks on the sink; a sink that pulls its audio (the tests'
// virtual clock) is fed on its own thread instead, and no thread is started.
#include "platform/cdaudio/audio_sink.h"
#include "platform/cdaudio/cd_drive.h"
#include "platform/cdaudio/command_device.h"
#include "platform/cdaudio/deemphasis.h"
#include "platform/cdaudio/pcm_filter.h"
#include "platform/cdaudio/time_format.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CommandWords;
class DriveTable;

class CdAudioDevice : public CommandDevice {
public:
    CdAudioDevice(DriveTable& drives, std::unique_ptr<AudioSink> sink);
    ~CdAudioDevice() override;
    CdAudioDevice(const CdAudioDevice&) = delete;
    CdAudioDevice& operator=(const CdAudioDevice&) = delete;

    int sendString(std::string_view command, std::string& reply) override;
    int trackPositionMs(std::string_view alias, int track, long& milliseconds) override;
    bool soundLost() const override { return sink_->soundLost(); }

    // Run over every block of PCM before it reaches the sink; null for none.
    void setPcmFilter(std::shared_ptr<PcmFilter> filter);
    AudioSink& sink() { return *sink_; }

    static constexpr long kSectorsPerRead = 30; // 0.4 s of audio

private:
    enum class Motion { Stopped, Playing, Paused };
    enum class Feed { Wrote, Ended, Failed, Superseded };

    struct Opened {
        std::string alias;
        std::shared_ptr<CdDrive> drive;
        TimeFormat format = TimeFormat::Tmsf;
    };
    struct Range {
        std::uint64_t stream = 0; // 0: nothing playing
        long start = 0;           // absolute frames; end is exclusive
        long end = 0;
        long next = 0; // next frame to read
        DiscToc toc;
    };
    struct Chunk {
        std::uint64_t stream = 0;
        long end = 0;
        long failedAt = 0;
        int error = 0;
    };

    using Lock = std::unique_lock<std::mutex>;

    // Each command, with the device's lock held (a "wait" play lets it go).
    int open(CommandWords& words, std::string& reply, Lock& lock);
    int close(CommandWords& words, std::string& reply, Lock& lock);
    int status(CommandWords& words, std::string& reply, Lock& lock);
    int set(CommandWords& words, std::string& reply, Lock& lock);
    int play(CommandWords& words, std::string& reply, Lock& lock);
    int pause(CommandWords& words, std::string& reply, Lock& lock);
    int stop(CommandWords& words, std::string& reply, Lock& lock);
    int seek(CommandWords& words, std::string& reply, Lock& lock);

    // What "status" may answer: each item, the words that name it and the
    // function that answers it, given the disc when the item needs one.
    enum class StatusNeeds {
        Drive,       // the tray and the device only
        Disc,        // the disc's table
        DiscOrTrack, // the disc's table, and a track the words may name
    };
    struct StatusQuery {
        const DiscToc* toc;    // null for an item that needs only the drive
        const TocTrack* named; // the track the words name; null for none
        TimeFormat format;
    };
    using StatusAnswer = std::string (CdAudioDevice::*)(const StatusQuery&);
    struct StatusItem {
        std::vector<std::string_view> words;
        StatusNeeds needs;
        StatusAnswer answer;
    };
    static const std::vector<StatusItem>& statusItems();
    std::string statusMode(const StatusQuery& query);
    std::string statusTimeFormat(const StatusQuery& query);
    std::string statusReady(const StatusQuery& query);
    std::string statusCurrentTrack(const StatusQuery& query);
    std::string statusTrackCount(const StatusQuery& query);
    std::string statusStartPosition(const StatusQuery& query);
    std::string statusPosition(const StatusQuery& query);
    std::string statusLength(const StatusQuery& query);

    bool isOpenAlias(std::string_view alias) const;
    // Follows the drive's tray: playing ends when the disc goes, and a disc
    // that comes back starts stopped at its beginning.
    TrayState syncTrayLocked();
    // The disc's table, or an error code when there is no disc to use.
    int discLocked(DiscToc& toc);
    long positionLocked(const DiscToc& toc) const;
    void haltLocked(Motion motion);
    void finishRange(std::uint64_t stream, long frame, int error);

    // One read of the range being played: where, how much, and what the
    // audio passes through on its way to the sink.
    struct Piece {
        std::shared_ptr<CdDrive> drive;
        std::shared_ptr<PcmFilter> filter;
        long from = 0;
        long count = 0;
        bool audio = true;
        bool preemphasis = false;
        unsigned generation = 0;
    };
    // Fills in the next piece of the range, or says why there is none.
    std::optional<Feed> takePiece(Chunk& chunk, Piece& piece);
    Feed feedOnce(Chunk& chunk);
    bool feedFromPull();
    void workerLoop();

    DriveTable& drives_;
    const std::unique_ptr<AudioSink> sink_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Opened> opened_;
    Motion motion_ = Motion::Stopped;
    long position_ = -1; // absolute frame while not playing; -1: start of the disc
    TrayState lastTray_ = TrayState::ClosedWithDisc;
    unsigned lastGeneration_ = 0;
    Range range_;
    std::uint64_t lastStream_ = 0;
    std::uint64_t finishedStream_ = 0;
    int finishedError_ = 0;
    std::shared_ptr<PcmFilter> filter_;
    bool quit_ = false;

    std::vector<std::int16_t> buffer_; // used by whichever side feeds the sink
    Deemphasis deemphasis_;            // likewise
    std::uint64_t deemphasisStream_ = 0;
    std::thread worker_;
};
