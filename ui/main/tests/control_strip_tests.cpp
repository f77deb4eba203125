// Hover and press highlighting of the control strip, and what the rest of
// the deck does to it.
#include "state/deck.h"
#include "state/player_state.h"
#include "ui/common/twips.h"
#include "ui/main/control_strip.h"
#include "ui/main/main_window.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two colours that differ, so a lit part can be told from a dark one by exact comparison.
constexpr int32_t kDark = 0x808000;
constexpr int32_t kBright = 0xFFFF00;

class Strip : public ::testing::Test {
protected:
    PlayerState state_;
    std::unique_ptr<MainWindow> main_;
    ControlStrip* strip_ = nullptr;

    // The colours are set before the window is built, and darkenButtons starts each test from an
    // all-dark strip.
    void SetUp() override
    {
        state_.darkColor = kDark;
        state_.brightColor = kBright;
        main_ = std::make_unique<MainWindow>(state_);
        strip_ = &main_->strip();
        strip_->darkenButtons();
    }

    // Each lit helper lists, in rising order, the indexes now shown in the bright colour; the
    // expected vectors rely on that order.
    std::vector<int> litCaptions() const
    {
        std::vector<int> lit;
        for (int i = 0; i < ControlStrip::kCaptions; ++i)
            if (strip_->captionColour(i) == kBright)
                lit.push_back(i);
        return lit;
    }
    std::vector<int> litFrames() const
    {
        std::vector<int> lit;
        for (int i = 0; i < ControlStrip::kFrames; ++i)
            if (strip_->frameColour(i) == kBright)
                lit.push_back(i);
        return lit;
    }
    std::vector<int> litLines() const
    {
        std::vector<int> lit;
        for (int i = 0; i < ControlStrip::kLines; ++i)
            if (strip_->lineColour(i) == kBright)
                lit.push_back(i);
        return lit;
    }

    // Sends a move with no button held straight to the widget, as a hover at a point in the
    // widget's own coordinates.
    static void moveOver(QWidget& widget, QPoint at = {2, 2})
    {
        QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    }
};

TEST_F(Strip, HoveringACaptionLightsOnlyThatCaption)
{
    strip_->captionHovered(3);
    strip_->captionHovered(5);
    // Hovering 5 after 3 leaves only 5 lit, and hovering 5 again keeps it lit instead of toggling
    // it off.
    EXPECT_EQ(litCaptions(), std::vector<int>{5});
    EXPECT_EQ(strip_->lastHoveredButton(), 5);
    strip_->captionHovered(5);
    EXPECT_EQ(litCaptions(), std::vector<int>{5});
    EXPECT_TRUE(litFrames().empty());
}

TEST_F(Strip, TheStripBackgroundKeepsTheHighlight)
{
    moveOver(strip_->caption(2));
    EXPECT_EQ(litCaptions(), std::vector<int>{2});
    moveOver(*strip_, {1, 1});
    EXPECT_EQ(litCaptions(), std::vector<int>{2});
}

TEST_F(Strip, WindowBackgroundOrATransportImageClearsEverything)
{
    // The same lighting is set up twice: once it is cleared through the window background, once
    // through a transport image.
    for (bool viaTransport : {false, true}) {
        strip_->trebleBoxHovered();
        strip_->captionHovered(4);
        strip_->arrowHovered(0);
        strip_->arrowHovered(2);
        strip_->setFrameColour(8, kBright);
        ASSERT_FALSE(litCaptions().empty());
        if (viaTransport)
            moveOver(main_->transport(Transport::BPlay));
        else
            main_->backgroundMouseMove(1);
        EXPECT_TRUE(litCaptions().empty()) << viaTransport;
        EXPECT_TRUE(litFrames().empty()) << viaTransport;
        EXPECT_TRUE(litLines().empty()) << viaTransport;
        // darkenButtons leaves the memory of the last caption.
        EXPECT_EQ(strip_->lastHoveredButton(), 4);
    }
}

TEST_F(Strip, ArrowsLightInPairsAndTheOtherPairKeepsItsLight)
{
    strip_->arrowHovered(0); // treble up
    EXPECT_EQ(litLines(), (std::vector<int>{0, 1}));
    EXPECT_EQ(litFrames(), std::vector<int>{10});
    strip_->arrowHovered(1); // treble down clears its partner
    EXPECT_EQ(litLines(), (std::vector<int>{2, 3}));
    EXPECT_EQ(litFrames(), std::vector<int>{11});
    strip_->arrowHovered(3); // bass down: the treble arrow stays lit
    EXPECT_EQ(litLines(), (std::vector<int>{2, 3, 6, 7}));
    EXPECT_EQ(litFrames(), (std::vector<int>{11, 13}));
    EXPECT_EQ(strip_->frameOrder().back(), 13);
    // A caption clears every arrow but not the frames 0..7.
    strip_->captionHovered(1);
    EXPECT_TRUE(litLines().empty());
    EXPECT_TRUE(litFrames().empty());
}

TEST_F(Strip, BoxesLightTheirFrame)
{
    strip_->captionHovered(6);
    strip_->trebleBoxHovered();
    EXPECT_EQ(litFrames(), std::vector<int>{8});
    EXPECT_TRUE(litCaptions().empty());
    moveOver(strip_->bassLevel());
    EXPECT_EQ(litFrames(), std::vector<int>{9});
}

TEST_F(Strip, PressLightsTheFrameAndAReleaseElsewhereDarkensIt)
{
    HotLabel& exit = strip_->caption(0);
    // The press lights frame 0 for caption 0; a release far outside the caption, at 500,500,
    // darkens it again and counts no click.
    QTest::mousePress(&exit, Qt::LeftButton, {}, {2, 2});
    EXPECT_EQ(litFrames(), std::vector<int>{0});
    int clicks = 0;
    QObject::connect(strip_, &ControlStrip::captionClicked, [&](int) { ++clicks; });
    QTest::mouseRelease(&exit, Qt::LeftButton, {}, {500, 500});
    EXPECT_TRUE(litFrames().empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(Strip, DriveButtonsNameTheirDriveOnHover)
{
    for (int i = 1; i <= 4; ++i) {
        moveOver(main_->driveIndicator(i));
        EXPECT_EQ(main_->driveIndicator(i).toolTip(), QStringLiteral("CD Drive%1").arg(i));
    }
}

TEST_F(Strip, TrayCodesOnTheBackgroundOpenTheMenus)
{
    std::vector<std::string> got;
    QObject::connect(main_.get(), &MainWindow::trackMenuRequested, [&] { got.emplace_back("tracks"); });
    QObject::connect(main_.get(), &MainWindow::popMenuRequested, [&] { got.emplace_back("pop"); });
    QObject::connect(main_.get(), &MainWindow::restoreRequested, [&] { got.emplace_back("restore"); });
    strip_->captionHovered(2);
    // Only the three tray codes emit, in the order they are sent; 514, 517 and 100 emit nothing,
    // so three entries are expected and the strip ends up dark.
    for (int code : {deck::kTrayLeftButtonDown, 514, deck::kTrayLeftDoubleClick, deck::kTrayRightButtonDown, 517, 100})
        main_->backgroundMouseMove(code);
    EXPECT_EQ(got, (std::vector<std::string>{"tracks", "restore", "pop"}));
    EXPECT_TRUE(litCaptions().empty());
}

TEST_F(Strip, ControlsAreAtTheirPlaces)
{
    // 15 twips to the pixel at the usual setting.
    if (twips::twipsPerPixel() != 15.0)
        GTEST_SKIP() << "screen is not at 96 DPI";
    // The expected pixel places assume 15 twips to the pixel; at any other scale the test is
    // skipped instead of failing.
    EXPECT_EQ(main_->size(), QSize(418, 143));
    EXPECT_EQ(strip_->geometry(), QRect(8, 120, 404, 16));
    EXPECT_EQ(main_->transport(Transport::BEject).geometry().topLeft(), QPoint(7, 92));
    EXPECT_EQ(main_->transport(Transport::BNext).geometry().topLeft(), QPoint(360, 92));
    EXPECT_EQ(main_->boardBox().geometry().topLeft(), QPoint(9, 24));
    EXPECT_EQ(strip_->caption(0).geometry().topLeft(), QPoint(2, 1));
    EXPECT_EQ(strip_->arrow(3).geometry(), QRect(386, 7, 16, 7));
}

} // namespace
