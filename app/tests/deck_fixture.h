#pragma once
// The whole player wired as the program runs it, on the scripted device, a
// fake drive table, a recording mixer and the offscreen platform. Tests of
// start-up, the companion windows and the dialogs derive from Deck.
#include "app/quillon_app.h"
#include "discinfo/disc_database.h"
#include "platform/classes/classes_tree.h"
#include "platform/desktop/mime_defaults.h"
#include "platform/paths/paths.h"
#include "state/settings.h"
#include "state/windows_directory.h"
#include "testsupport/fake_drives.h"
#include "testsupport/fake_mixer.h"
#include "testsupport/scripted_device.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace deck_fixture {

using Strings = std::vector<std::string>;

struct Box {
    BoxIcon icon;
    QString text;
};

class Deck : public ::testing::Test {
protected:
    ScriptedDevice device_;
    FakeDrives drives_;
    // The drive table the deck runs on: the fake one unless a test mounts
    // disc images in a table of its own.
    DriveService* driveTable_ = &drives_;
    FakeMixer mixer_;
    // What the window system allows; a test may take abilities away.
    WindowAbilities windows_;
    std::vector<Box> boxes_;
    bool answerYes_ = false;
    int ended_ = 0;
    int exitStatus_ = -1;
    std::unique_ptr<QuillonApp> app_;

    void SetUp() override
    {
        // Each test starts as a fresh user.
        QFile::remove(settingsFilePath());
        QFile::remove(classes::defaultTreePath());
        QFile::remove(desktop::mimeappsListPath());
        QFile::remove(windowsDirectory() + QStringLiteral("data.cd"));
        QFile::remove(windowsDirectory() + QStringLiteral("names.db"));
        QDir(paths::cacheDirectory() + QStringLiteral("covers")).removeRecursively();
        device_.answer("status cd_1 number of tracks", "12");
        device_.answer("status cd_1 mode", "stopped");
        device_.answer("status cd_1 current track", "1");
        drives_.cdroms[QStringLiteral("D:\\")] = {0x12345678, QStringLiteral("Audio CD")};
        mixer_.controls = {
            {{mixer::kSpeakersLine, mixer::kVolumeControl}, 32767},
            {{mixer::kCompactDiscLine, mixer::kVolumeControl}, 50000},
        };
    }

    void TearDown() override { app_.reset(); }

    void create()
    {
        app_ = std::make_unique<QuillonApp>(DeckServices{device_, *driveTable_, mixer_, windows_}, QString(),
                                            [this](int status) {
                                                ++ended_;
                                                exitStatus_ = status;
                                            });
        app_->boxes().setPresenter([this](BoxIcon icon, const QString& text, bool question) {
            boxes_.push_back({icon, text});
            return question && answerYes_;
        });
        app_->tray().setAvailability([] { return false; });
    }

    void start()
    {
        create();
        ASSERT_TRUE(app_->start());
    }

    // Start-up, then one detection pass that finds the disc.
    void startWithDisc(const char* tracks = "12")
    {
        device_.answer("status cd_1 number of tracks", tracks);
        start();
        app_->engine().detectionTick();
        ASSERT_EQ(app_->state().playMode, PlayMode::Normal);
    }

    bool sentSince(std::size_t from, const std::string& command) const
    {
        return std::find(device_.sent.begin() + from, device_.sent.end(), command) != device_.sent.end();
    }

    // A key pressed and let go in window, as the keyboard sends it: letters,
    // given either way, with their text.
    static void keyIn(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (key >= 'a' && key <= 'z')
            key += 'A' - 'a';
        const QString text = key < 0x80 ? QString(QChar(key)).toLower() : QString();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(&window, &release);
    }
    void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { keyIn(app_->main(), key, modifiers); }

    // The first record data.cd holds, if it holds one.
    std::optional<DiscRecord> stored()
    {
        DiscDatabase database(windowsDirectory(), [](UserNoticeIcon, const QString&) {});
        DiscRecord r;
        if (database.recordCount().value_or(0) < 1 || !database.readRecord(1, r))
            return std::nullopt;
        return r;
    }

    bool boxShown(const QString& text) const
    {
        return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& b) { return b.text == text; });
    }
};

} // namespace deck_fixture
