/*
 * Tests the About box through its static helpers and its named child widgets. The areas covered
 * are the version line's format, lowering and raising a top-most deck, the closing keys, size in
 * twips, pictures drawn at the screen's pixel ratio, the credits' scrolling with the logo swaps,
 * the link clicks and the cursors. RecordingHost stands in for the deck, and twipsPerPixel turns
 * the box's twip measures into the pixels the widgets report.
 */
#include "ui/about/about_box.h"
#include "ui/about/about_pictures.h"
#include "ui/themefiles/maker_links.h"

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Answers topMostShown from a flag the test sets, and appends each setTopMost argument in call
// order, so a test can compare the whole sequence at once.
struct RecordingHost : TopMostHost {
    bool topMostCaption = false;
    std::vector<int> calls;
    bool topMostCaptionShown() const override { return topMostCaption; }
    void setTopMost(int insertAfter) override { calls.push_back(insertAfter); }
};

double twipsPerPixel()
{
    // There are 1440 twips to an inch. At 96 logical DPI this gives 15, so 4560 twips are 304
    // pixels.
    return 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInch();
}

// Whether some aligned 2 x 2 block of the picture holds two colours: a
// picture enlarged from half its size never does.
bool hasDetailFinerThanTwoPixels(const QImage& picture)
{
    // Converts to one pixel format first so that pixel() values from any source format compare
    // directly.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // Steps two at a time over aligned blocks; an odd last row or column is left out.
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner || image.pixel(x + 1, y + 1) != corner)
                return true;
        }
    return false;
}

} // namespace

TEST(AboutBox, VersionLineHasTwoBlanksBeforeRelease)
{
    EXPECT_EQ(AboutBox::versionLine(4, 0, 0), "Version 4.0.0  Release");
    EXPECT_EQ(AboutBox::versionLine(0, 12, 3), "Version 0.12.3  Release");
}

TEST(AboutBox, LowersATopMostDeckWhileOpenAndRaisesItOnClose)
{
    struct Case {
        bool topMost;
        std::vector<int> expected;
    };
    // A top-most deck must see kNotTopMost on opening and kTopMost on closing. A deck that is not
    // top-most must see no calls at all.
    for (const Case& c : {Case{true, {kNotTopMost, kTopMost}}, Case{false, {}}}) {
        RecordingHost host;
        host.topMostCaption = c.topMost;
        QPointer<AboutBox> slot;
        AboutBox* box = AboutBox::showOrRaise(slot, host);
        // A second call with the same slot hands back the box already open.
        EXPECT_EQ(AboutBox::showOrRaise(slot, host), box); // never two boxes
        box->close();
        EXPECT_EQ(host.calls, c.expected);
        // Flushing deferred deletions lets the guarded slot clear, which shows the box deletes
        // itself once closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(slot.isNull());
    }
}

TEST(AboutBox, EscapeEnterAndReturnCloseIt)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Enter, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        RecordingHost host;
        host.topMostCaption = true;
        QPointer<AboutBox> slot;
        AboutBox* box = AboutBox::showOrRaise(slot, host);
        // Space is tried first so that only the keys under test are seen to close the box.
        QTest::keyClick(box, Qt::Key_Space); // not a closing key
        EXPECT_TRUE(box->isVisible());
        QTest::keyClick(box, key);
        EXPECT_EQ(host.calls, (std::vector<int>{kNotTopMost, kTopMost})); // closed the orderly way
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(slot.isNull());
    }
}

TEST(AboutBox, IsSizedInTwipsWithItsPicturesAndAVersionLineCentred)
{
    RecordingHost host;
    AboutBox box(host);
    const double tpp = twipsPerPixel();
    // At 96 DPI, 4560 x 3510 twips round to 304 x 234 pixels.
    EXPECT_EQ(box.size(), QSize(int(std::lround(4560 / tpp)), int(std::lround(3510 / tpp))));
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "one size, nothing to maximise";
    EXPECT_EQ(box.windowTitle(), "Quillon – About");
    EXPECT_TRUE(box.windowFlags() & Qt::Tool);

    const auto* version = box.findChild<QLabel*>("lblversion");
    EXPECT_TRUE(version->text().startsWith("Version "));
    // A centred label has equal margins, so twice its x plus its width is the box width, within a
    // pixel of rounding.
    EXPECT_NEAR(version->x() * 2 + version->width(), box.width(), 1);

    EXPECT_EQ(productLogoPicture().size(), QSize(215, 28));
    EXPECT_EQ(makerLogoPicture().size(), QSize(215, 28));
    EXPECT_EQ(creditsPicture().size(), QSize(225, 864));
}

// The test program also runs on a screen scaled by 2.
TEST(AboutBox, PicturesAreDrawnAtTheScreensPixelRatio)
{
    RecordingHost host;
    AboutBox box(host);
    box.show();
    // Read after show(), since the ratio follows the screen the window is on.
    const qreal ratio = box.devicePixelRatioF();
    // When a scale factor is set, the box must really carry it, so that a scaled run does test
    // scaling.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }

    const auto* credits = box.findChild<QLabel*>("Image2");
    const QPixmap picture = credits->pixmap();
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    // The pixmap holds ratio times the device pixels, while the label keeps the logical 225 x 864.
    EXPECT_EQ(picture.size(), QSize(225, 864) * ratio);
    EXPECT_EQ(credits->size(), QSize(225, 864));
    EXPECT_EQ(box.findChild<QLabel*>("ILogo")->pixmap().devicePixelRatio(), ratio);
    // A picture enlarged from its 1x drawing would fail this, so a sharp picture is demanded only
    // at ratio 2 or more.
    if (ratio >= 2) {
        EXPECT_TRUE(hasDetailFinerThanTwoPixels(picture.toImage()));
    }

    // Direct calls at ratio 2 check the drawing itself, whatever the test screen's ratio.
    for (const QImage& sharp : {creditsPicture(2), productLogoPicture(2), makerLogoPicture(2)}) {
        EXPECT_EQ(sharp.devicePixelRatio(), 2);
        EXPECT_EQ(sharp.deviceIndependentSize().toSize() * 2, sharp.size());
        EXPECT_TRUE(hasDetailFinerThanTwoPixels(sharp));
    }
}

TEST(AboutBox, CreditsScrollAndReenterWhileTheLogosAlternateOnlyOnTheFirstPass)
{
    RecordingHost host;
    AboutBox box(host);
    const auto* credits = box.findChild<QLabel*>("Image2");
    const double tpp = twipsPerPixel();
    // Credits height in twips: 864 pixels times 15.
    const int creditsHeight = int(std::lround(credits->height() * tpp)); // 12960 at 96 DPI

    // One tick moves the credits up by 20 twips.
    box.tick();
    EXPECT_EQ(box.creditsTop(), -20);
    // At 96 DPI, x is 600 / 15 = 40 pixels and y is -20 / 15 = -1.33, which rounds to -1.
    EXPECT_EQ(credits->pos(), QPoint(int(std::lround(600 / tpp)), int(std::lround(-20 / tpp))));

    int flips = 0;
    bool shown = box.showsMakerLogo();
    int ticks = 1;
    while (box.creditsTop() != 1455) {
        box.tick();
        ++ticks;
        if (box.showsMakerLogo() != shown) {
            shown = box.showsMakerLogo();
            ++flips;
            // Logos swap only when the credits top is a whole multiple of 400 twips.
            EXPECT_EQ(box.creditsTop() % 400, 0);
            if (flips == 1) {
                EXPECT_TRUE(shown); // the maker's logo comes first, after 2 s
                // Twenty ticks of 20 twips bring the top to -400, the first multiple of 400.
                EXPECT_EQ(ticks, 20);
            }
        }
        // Stops the test if 1455 is never reached, instead of looping forever.
        ASSERT_LT(ticks, 5000);
    }
    // Rounds up: (12960 + 19) / 20 = 648 ticks at 96 DPI.
    EXPECT_EQ(ticks, (creditsHeight + 19) / 20);
    // At 96 DPI, (12960 - 1) / 400 = 32 swaps.
    EXPECT_EQ(flips, (creditsHeight - 1) / 400);

    const bool settled = box.showsMakerLogo();
    // After the first pass, 2000 more ticks must leave the logo as it is.
    for (int i = 0; i < 2000; ++i) {
        box.tick();
        EXPECT_EQ(box.showsMakerLogo(), settled);
    }
}

TEST(AboutBox, LinksOpenTheMakersSiteAndMail)
{
    RecordingHost host;
    AboutBox box(host);
    std::vector<QUrl> opened;
    box.setLinkOpener([&](const QUrl& url) { opened.push_back(url); });
    // Four labels are clicked but only three URLs are expected: the two logo and name labels open
    // the site, the mail label opens mailto, and the version label opens nothing.
    for (const char* name : {"ILogo", "Label1(2)", "lblemail", "lblversion"})
        QTest::mouseClick(box.findChild<QLabel*>(name), Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<QUrl>{makerSiteUrl(), makerSiteUrl(), QUrl("mailto:" + kMakerEmail)}));
}

TEST(AboutBox, TheHandShowsOverTheLinksOnceTheMouseCrossesTheBackground)
{
    RecordingHost host;
    AboutBox box(host);
    // Before any mouse move, the whole box shows the drawn hand, which reports as a bitmap cursor.
    EXPECT_EQ(box.cursor().shape(), Qt::BitmapCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // One move over the background at 2,2 turns the box's own cursor to the arrow, while the link
    // labels keep the hand.
    QCoreApplication::sendEvent(&box, &move);
    EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(box.findChild<QLabel*>("lblemail")->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(box.findChild<QLabel*>("Label1(2)")->cursor().shape(), Qt::BitmapCursor);
}
