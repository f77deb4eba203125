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

struct RecordingTopMost : TopMostHost {
    bool captionShown = false;
    std::vector<int> calls;
    bool TopMostCaptionShown() const override { return captionShown; }
    void SetTopMost(int insertAfter) override { calls.push_back(insertAfter); }
};

struct Applied {
    int32_t board;
    int32_t time;
    int32_t dark;
    int32_t bright;
};

inline constexpr int32_t kTimeDisplayNow = 0x00C0FF;

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(SettingsFilePath());
        boxes.setPresenter([this](BoxIcon icon, const QString& text, bool) {
            shown.push_back({icon, text});
            return false;
        });
    }

    // Builds the page (once) and runs its opening.
    OptionsPages& open()
    {
        if (!page)
            page = std::make_unique<OptionsPages>(
                OptionsHost{state, boxes, topMost,
                            [this](int32_t board, int32_t time) {
                                applied.push_back({board, time, state.DarkColor, state.BrightColor});
                            },
                            [this](int32_t colour) { boardColours.push_back(colour); }, [] { return kTimeDisplayNow; },
                            [this] { ++themeChooserShown; }, program,
                            [this](QWidget*, const QColor&) {
                                if (picks.empty())
                                    return QColor();
                                const QColor colour = picks.front();
                                picks.pop_front();
                                return colour;
                            }});
        page->load();
        return *page;
    }

    std::vector<QString> texts() const
    {
        std::vector<QString> result;
        for (const Box& box : shown)
            result.push_back(box.text);
        return result;
    }

    PlayerState state;
    MessageBoxes boxes;
    RecordingTopMost topMost;
    QString program = QStringLiteral("/usr/lib/quillon/quillon");
    std::vector<Box> shown;
    std::vector<Applied> applied;
    std::vector<int32_t> boardColours;
    int themeChooserShown = 0;
    std::deque<QColor> picks; // invalid: the dialog was cancelled
    std::unique_ptr<OptionsPages> page;
};

} // namespace options_fixture
