#pragma once
// A player engine wired to the scripted device and to recorders standing in
// for the main window and its displays.
#include "engine/disc_data.h"
#include "engine/player_engine.h"
#include "qt_print.h"
#include "scripted_device.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

class RecordingWindow : public PlayerWindow {
public:
    std::map<std::pair<Painted, int>, int32_t> colours;
    QString caption;
    bool minimised = false;
    QString artistLine;
    QStringList trackMenu{QStringLiteral("No Disc")};
    int remoteUpdates = 0;
    QString modeLetters = QStringLiteral("N");
    std::map<ModeMenuItem, bool> checked;
    std::vector<std::pair<QString, MessageIcon>> boxes;
    std::function<void()> whileBoxOpen;
    int32_t chosenColour = 0;
    bool ended = false;

    int32_t colour(Painted part, int index) const
    {
        const auto it = colours.find({part, index});
        return it == colours.end() ? -1 : it->second;
    }
    int32_t label(int index) const { return colour(Painted::Label, index); }
    int32_t gridNumber(int index) const { return colour(Painted::TrackNumber, index); }

    void SetColour(Painted part, int index, int32_t c) override { colours[{part, index}] = c; }
    void SetCaption(const QString& text) override { caption = text; }
    bool IsMinimised() const override { return minimised; }
    void SetArtistLine(const QString& text) override { artistLine = text; }
    int TrackMenuItemCount() const override { return static_cast<int>(trackMenu.size()); }
    void SetTrackMenuItems(const QStringList& captions) override { trackMenu = captions; }
    void UpdateRemoteButtons() override { ++remoteUpdates; }
    void SetRemoteModeLetters(const QString& letters) override { modeLetters = letters; }
    void SetModeChecked(ModeMenuItem item, bool on) override { checked[item] = on; }
    void ShowMessageBox(const QString& text, MessageIcon icon) override
    {
        boxes.emplace_back(text, icon);
        if (whileBoxOpen)
            whileBoxOpen();
    }
    int32_t ChooseColour() override { return chosenColour; }
    void EndProgram() override { ended = true; }
};

class RecordingSegments : public SegmentDisplay {
public:
    QString caption;
    QStringList captions;
    int32_t foreColor = -1;
    void SetCaption(const QString& text) override
    {
        caption = text;
        captions << text;
    }
    void SetForeColor(int32_t c) override { foreColor = c; }
};

class RecordingBoard : public MessageBoardDisplay {
public:
    QString caption;
    QStringList captions;
    int effect = -1;
    int interval = -1;
    int32_t foreColor = -1;
    int refits = 0;
    void SetCaption(const QString& text) override
    {
        caption = text;
        captions << text;
    }
    void SetEffect(int e) override { effect = e; }
    void SetInterval(int ms) override { interval = ms; }
    void SetForeColor(int32_t c) override { foreColor = c; }
    void Refit() override { ++refits; }
};

// A disc record with the stored widths: names 255 characters, artist 100.
class FakeDisc : public DiscData {
public:
    QString title = padded("UNTITLED", 255);
    QString artist = padded("", 100);
    std::array<QString, 71> names;
    std::array<uint8_t, 100> program{};
    bool loadSucceeds = true;
    int loads = 0;
    int trackCountAtLoad = 0;
    const PlayerState* state = nullptr;

    FakeDisc()
    {
        for (int t = 1; t <= 70; ++t)
            names[t] = padded(QStringLiteral("TRACK%1").arg(t), 255);
    }
    static QString padded(const QString& text, int width) { return text.leftJustified(width, ' ', true); }

    bool Load() override
    {
        ++loads;
        if (!loadSucceeds)
            return false;
        program.fill(0);
        for (int i = 1; state && i <= state->TrackCount && i <= 100; ++i)
            program[i - 1] = uint8_t(i);
        return true;
    }
    QString Title() const override { return title; }
    void SetTitle(const QString& text) override { title = padded(text, 255); }
    QString Artist() const override { return artist; }
    QString TrackName(int track) const override
    {
        return track >= 1 && track <= 70 ? names[track] : padded(QStringLiteral("TRACK%1").arg(track), 255);
    }
    void SetTrackName(int track, const QString& name) override
    {
        if (track >= 1 && track <= 70)
            names[track] = padded(name, 255);
    }
    std::span<const uint8_t> ProgramList() const override { return program; }
    void setProgram(std::initializer_list<int> entries)
    {
        program.fill(0);
        int i = 0;
        for (int e : entries)
            program[i++] = uint8_t(e);
    }
};

class FakeDrives : public DriveService {
public:
    struct Drive {
        uint32_t serial = 0;
        QString label;
    };
    std::map<QString, Drive> cdroms; // by root, "D:\"
    DriveType driveType(const QString& root) const override
    {
        return cdroms.count(root) ? DriveType::CdRom : DriveType::NoDrive;
    }
    bool volumeInformation(const QString& root, uint32_t& serial, QString& label) const override
    {
        const auto it = cdroms.find(root);
        if (it == cdroms.end() || it->second.serial == 0)
            return false;
        serial = it->second.serial;
        label = it->second.label;
        return true;
    }
};

class EngineTest : public ::testing::Test {
protected:
    ScriptedDevice device;
    PlayerState state;
    FakeDrives drives;
    MMedia media{device, state, drives};
    FakeDisc disc;
    RecordingWindow window;
    RecordingSegments timeLcd;
    RecordingSegments remoteLcd;
    RecordingBoard board;
    PlayerEngine engine{state, media, disc, PlayerViews{window, timeLcd, remoteLcd, board}};

    static constexpr int32_t kDark = 0x808000;
    static constexpr int32_t kBright = 0xFFFF00;

    EngineTest()
    {
        disc.state = &state;
        state.DarkColor = kDark;
        state.BrightColor = kBright;
        engine.SetRandomSource([] { return 0.0; });
        engine.SetEventPump([] {});
    }

    // A loaded disc of `tracks` tracks, stopped at track 1, in Normal.
    void loadDisc(int tracks)
    {
        state.TrackCount = tracks;
        disc.Load();
        state.PlayMode = PlayMode::Normal;
        drive("stopped", 1);
    }

    // What the drive answers from now on.
    void drive(const std::string& mode, int track, const std::string& position = "01:00:00:00")
    {
        device.answer("status cd_1 mode", mode);
        device.answer("status cd_1 current track", std::to_string(track));
        device.answer("status cd_1 position", position);
    }

    // The strings sent by `action` alone.
    Strings sentBy(const std::function<void()>& action)
    {
        device.sent.clear();
        action();
        return device.sent;
    }

    // Every play command sent by `action`.
    Strings playsBy(const std::function<void()>& action)
    {
        Strings plays;
        for (const std::string& s : sentBy(action))
            if (s.rfind("play cd_1", 0) == 0)
                plays.push_back(s);
        return plays;
    }

    bool tickRunning() { return engine.Timers().IsRunning(PlayerTimer::Playback); }
};
