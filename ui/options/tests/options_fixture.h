/*
 * Wraps an OptionsPages in a host whose every callback records into the test's own fields, so
 * tests can check what reached the deck and which messages were shown. Message boxes record text
 * and icon instead of appearing, and colour dialog answers are taken in order from picks_. open()
 * builds the page only on its first call, and every call runs load().
 */
#pragma once
// An options page on a recording host: the deck's calls, the message boxes
// and the colour dialog's answers are all in the test's hands.
#include "state/player_state.h"
#include "state/settings.h"
#include "ui/common/message_boxes.h"
#include "ui/common/top_most_host.h"
#include "ui/options/options_pages.h"

#include <QFile>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace options_fixture {

struct Box {
    BoxIcon icon;
    QString text;
};

// Records each setTopMost argument and answers topMostCaptionShown from captionShown, so a test
// sets the deck's state before open().
struct RecordingTopMost : TopMostHost {
    bool captionShown = false;
    std::vector<int> calls;
    bool topMostCaptionShown() const override { return captionShown; }
    void setTopMost(int insertAfter) override { calls.push_back(insertAfter); }
};

struct Applied {
    int32_t board;
    int32_t time;
    int32_t dark;
    int32_t bright;
};

// What the fake time display reports, so load()'s preview colour can be told apart from the stored
// time colour.
inline constexpr int32_t kTimeDisplayNow = 0x00C0FF;

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(settingsFilePath());
        boxes_.setPresenter([this](BoxIcon icon, const QString& text, bool) {
            shown_.push_back({icon, text});
            // False is returned to every box, as if the user declined any question.
            return false;
        });
    }

    // Builds the page (once) and runs its opening.
    OptionsPages& open()
    {
        if (!page_) {
            OptionsHost host{state_,
                             boxes_,
                             topMost_,
                             [this](int32_t board, int32_t time) {
                                 // Dark and bright are copied at call time, so a test can check
                                 // that save() updated state before calling applyColours.
                                 applied_.push_back({board, time, state_.darkColor, state_.brightColor});
                             },
                             [this](int32_t colour) { boardColours_.push_back(colour); },
                             [] { return kTimeDisplayNow; },
                             [this] { ++themeChooserShown_; },
                             program_,
                             [this](QWidget*, const QColor&) {
                                 // An empty queue answers like a cancelled dialog.
                                 if (picks_.empty())
                                     return QColor();
                                 const QColor colour = picks_.front();
                                 picks_.pop_front();
                                 return colour;
                             }};
            // Set after the brace initialiser, so windows_ can be changed by a test before open().
            host.windows = windows_;
            page_ = std::make_unique<OptionsPages>(std::move(host));
        }
        page_->load();
        return *page_;
    }

    std::vector<QString> texts() const
    {
        std::vector<QString> result;
        for (const Box& box : shown_)
            result.push_back(box.text);
        return result;
    }

    PlayerState state_;
    MessageBoxes boxes_;
    RecordingTopMost topMost_;
    WindowAbilities windows_;
    QString program_ = QStringLiteral("/usr/lib/quillon/quillon");
    std::vector<Box> shown_;
    std::vector<Applied> applied_;
    std::vector<int32_t> boardColours_;
    int themeChooserShown_ = 0;
    std::deque<QColor> picks_; // invalid: the dialog was cancelled
    std::unique_ptr<OptionsPages> page_;
};

} // namespace options_fixture
