/*
 * Provides a PlayerEngine wired to a ScriptedDevice, a PlayerState, fake drives, a disc database
 * in a temporary directory and recording implementations of the window, the two segment displays,
 * the message board and the settings store. Each recorder keeps the last value it was given, and
 * some also keep a history or a count, so tests can assert on what the engine painted or saved.
 * Members are built in declaration order, which is why the engine comes last, after everything it
 * refers to. Helpers script the drive's answers, capture the device commands sent by one action
 * and fill in the program list.
 */
#pragma once
// A player engine wired to the scripted device and to recorders standing in
// for the main window and its displays.
#include "engine/player_engine.h"
#include "state/deck.h"
#include "state/player_disc.h"
#include "testsupport/fake_drives.h"
#include "testsupport/qt_print.h"
#include "testsupport/scripted_device.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

class RecordingWindow : public PlayerWindow {
public:
    // Painted colours keyed by part and index; only the latest colour for each key is kept.
    std::map<std::pair<Painted, int>, int32_t> colours;
    QString caption;
    bool minimised = false;
    QString artistLine;
    QStringList trackMenu{QStringLiteral("No Disc")};
    int remoteUpdates = 0;
    QString modeLetters = QStringLiteral("N");
    std::map<ModeMenuItem, bool> checked;
    std::vector<std::pair<QString, MessageIcon>> boxes;
    // Runs while the box is still being shown, so a test can act at that moment.
    std::function<void()> whileBoxOpen;
    // Returned by chooseColour; tests use 0 for a cancelled dialog.
    int32_t chosenColour = 0;
    bool ended = false;

    // Returns -1 for a part and index never painted.
    int32_t colour(Painted part, int index) const
    {
        const auto it = colours.find({part, index});
        return it == colours.end() ? -1 : it->second;
    }
    int32_t label(int index) const { return colour(Painted::Indicator, index); }
    int32_t gridNumber(int index) const { return colour(Painted::TrackNumber, index); }

    void setColour(Painted part, int index, int32_t c) override { colours[{part, index}] = c; }
    void setCaption(const QString& text) override { caption = text; }
    bool isMinimised() const override { return minimised; }
    void setArtistLine(const QString& text) override { artistLine = text; }
    int trackMenuItemCount() const override { return static_cast<int>(trackMenu.size()); }
    void setTrackMenuItems(const QStringList& captions) override { trackMenu = captions; }
    void updateRemoteButtons() override { ++remoteUpdates; }
    void setRemoteModeLetters(const QString& letters) override { modeLetters = letters; }
    void setModeChecked(ModeMenuItem item, bool on) override { checked[item] = on; }
    void showMessageBox(const QString& text, MessageIcon icon) override
    {
        boxes.emplace_back(text, icon);
        if (whileBoxOpen)
            whileBoxOpen();
    }
    int32_t chooseColour() override { return chosenColour; }
    void endProgram() override { ended = true; }
};

class RecordingSegments : public SegmentDisplay {
public:
    QString caption;
    // Each caption in the order it was set, while caption holds only the latest.
    QStringList captions;
    // Stays -1 until the engine sets a colour.
    int32_t foreColor = -1;
    void setCaption(const QString& text) override
    {
        caption = text;
        captions << text;
    }
    void setForeColor(int32_t c) override { foreColor = c; }
};

class RecordingBoard : public MessageBoardDisplay {
public:
    QString caption;
    QStringList captions;
    std::optional<deck::BoardEffect> effect;
    int interval = -1;
    int32_t foreColor = -1;
    // Counts refit calls so tests can check one happens for each message.
    int refits = 0;
    void setCaption(const QString& text) override
    {
        caption = text;
        captions << text;
    }
    void setEffect(deck::BoardEffect e) override { effect = e; }
    void setInterval(int ms) override { interval = ms; }
    void setForeColor(int32_t c) override { foreColor = c; }
    void refit() override { ++refits; }
};

// The engine's settings, kept apart from the user's file and from other tests.
class RecordingSettings : public SettingStore {
public:
    std::map<QString, QString> saved;
    void save(const QString& key, const QString& value) override { saved[key] = value; }
    // Returns "absent" for a key never saved, so an unsaved key differs from a saved empty value.
    QString value(const QString& key) const
    {
        const auto it = saved.find(key);
        return it == saved.end() ? QStringLiteral("absent") : it->second;
    }
};

class EngineTest : public ::testing::Test {
protected:
    ScriptedDevice device_;
    PlayerState state_;
    FakeDrives drives_;
    // Declared after device_, state_ and drives_, which it takes by reference.
    DeviceCommands media_{device_, state_, drives_};
    QTemporaryDir dataDir_;
    std::vector<QString> notices_;
    // The database keeps its files in the temporary directory and passes each user notice into
    // notices_.
    DiscDatabase database_{dataDir_.path() + QLatin1Char('/'),
                           [this](UserNoticeIcon, const QString& text) { notices_.push_back(text); }};
    DiscRecord record_;
    RecordingWindow window_;
    RecordingSegments timeLcd_;
    RecordingSegments remoteLcd_;
    RecordingBoard board_;
    RecordingSettings settings_;
    // Built last because it refers to every member above it.
    PlayerEngine engine_{state_,   record_, database_, media_, PlayerViews{window_, timeLcd_, remoteLcd_, board_},
                         settings_};

    // Copied into the state in the constructor so that painted colours can be compared against
    // these constants.
    static constexpr int32_t kDark = 0x808000;
    static constexpr int32_t kBright = 0xFFFF00;

    EngineTest()
    {
        state_.darkColor = kDark;
        state_.brightColor = kBright;
        // A fixed draw of 0.0 keeps shuffle choices repeatable unless a test installs its own
        // source.
        engine_.setRandomSource([] { return 0.0; });
    }

    // A loaded disc of `tracks` tracks, stopped at track 1, in Normal.
    void loadDisc(int tracks)
    {
        state_.trackCount = tracks;
        // The serial depends on the track count, so discs of different lengths get different
        // serials.
        state_.discSerial = 0x5eed0000 + tracks;
        // Loads the disc's record from the database into record_ and keeps where it was found in
        // the state.
        keepRecordPlace(state_, loadDiscRecord(loadedDiscOf(state_), record_, database_).place);
        state_.playMode = PlayMode::Normal;
        // Leaves the drive reporting stopped at track 1.
        drive("stopped", 1);
    }

    // What the drive answers from now on.
    void drive(const std::string& mode, int track, const std::string& position = "01:00:00:00")
    {
        // Each answer stays in force until replaced; the default position is used when none is
        // given.
        device_.answer("status cd_1 mode", mode);
        device_.answer("status cd_1 current track", std::to_string(track));
        device_.answer("status cd_1 position", position);
    }

    // The strings sent by `action` alone.
    Strings sentBy(const std::function<void()>& action)
    {
        // Cleared first, so the result holds only the commands sent by action.
        device_.sent.clear();
        action();
        return device_.sent;
    }

    // Every play command sent by `action`.
    Strings playsBy(const std::function<void()>& action)
    {
        Strings plays;
        // Keeps only the commands that begin with "play cd_1".
        for (const std::string& s : sentBy(action))
            if (s.rfind("play cd_1", 0) == 0)
                plays.push_back(s);
        return plays;
    }

    // A field's stored form: blank-padded to its width.
    static QString padded(const QString& text, int width = kTrackNameWidth) { return fitToWidth(text, width); }
    // Clears the whole list, then writes the entries from index 1 on, so index 0 stays 0 and the
    // slot after the last entry stays 0.
    void setProgram(std::initializer_list<int> entries)
    {
        int i = 1;
        for (uint8_t& entry : record_.programList)
            entry = 0;
        for (int e : entries)
            record_.programList[i++] = uint8_t(e);
    }

    // True while the playback timer is running.
    bool tickRunning() { return engine_.timers().isRunning(PlayerTimer::Playback); }
};
