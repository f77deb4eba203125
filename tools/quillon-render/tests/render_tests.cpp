// Runs the built quillon-render and looks at the PNGs it writes.
#include "tools/quillon-render/render_options.h"

#include "state/setting_values.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The result of one run of the tool. The image is null when no PNG was written.
struct Rendered {
    int exitCode = -1;
    QImage image;
    QString errors;
};

// All calls share one static temporary directory and one output name. The old file is removed
// first, so a run that writes nothing leaves a null image rather than the previous run's picture.
// The output path is always appended last, as the tool's single positional.
Rendered render(const QStringList& arguments)
{
    static QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.png"));
    QFile::remove(out);
    QProcess process;
    // QUILLON_RENDER_PATH must expand to a string literal, since it goes through QStringLiteral.
    process.start(QStringLiteral(QUILLON_RENDER_PATH), QStringList(arguments) << out);
    process.waitForFinished(30000);
    Rendered result;
    result.exitCode = process.exitCode();
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    result.image.load(out);
    return result;
}

// Forces the alpha byte to FF so pixels compare equal to qRgb values whatever alpha the loaded
// image carries.
QRgb px(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000;
}

TEST(QuillonRender, LcdIsDrawnRightAlignedInTheChosenColours)
{
    // Colours are blue-green-red, so &HFF00 is green and 255 is red. That is why lit segments are
    // expected as qRgb(0,255,0) and the background as qRgb(255,0,0).
    const Rendered r = render({"lcd", "--caption", "12:34", "--width", "100", "--height", "40", "--border", "none",
                               "--fore", "&HFF00", "--back", "255"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    ASSERT_EQ(r.image.size(), QSize(100, 25));           // AutoSize 0 fits the height
    EXPECT_EQ(px(r.image, 85 + 6, 1), qRgb(255, 0, 0));  // the 4 has no top segment
    EXPECT_EQ(px(r.image, 85 + 12, 6), qRgb(0, 255, 0)); // upper right of the 4: lit
    EXPECT_EQ(px(r.image, 99, 10), qRgb(255, 0, 0));     // right of the last cell: background
}

TEST(QuillonRender, UnlitSegmentsShowAsADimMix)
{
    // The foreground is white and the background black, so an unlit segment drawn as a mix shows
    // up as grey dots beside black ones.
    const Rendered r = render({"lcd", "--caption", "1", "--width", "40", "--height", "29", "--border", "3d",
                               "--autosize", "1", "--unlit", "--fore", "&HFFFFFF", "--back", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    ASSERT_EQ(r.image.size(), QSize(40, 29));
    // The 1 ends at inner x 35; its unlit top segment row 1 is a checkerboard.
    const int left = 2 + 35 - 14;
    EXPECT_EQ(px(r.image, left + 3, 2 + 1), qRgb(192, 192, 192));
    EXPECT_EQ(px(r.image, left + 4, 2 + 1), qRgb(0, 0, 0));
}

TEST(QuillonRender, BoardFitsAndShowsTheMessageOnTheGrid)
{
    // &HFFFF00 read as blue-green-red is blue FF, green FF, red 00, which is the cyan
    // qRgb(0,255,255) expected below.
    const Rendered r =
        render({"board", "--caption", "HELLO", "--width", "350", "--border", "3d", "--fore", "&HFFFF00"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // The board asked for 350 wide comes back 348 × 32, the tool's fitted size.
    ASSERT_EQ(r.image.size(), QSize(348, 32));
    // H at inner x 128: its dot column 1 (x 131-132) is lit on dot rows 1-7.
    EXPECT_EQ(px(r.image, 2 + 131, 2 + 4), qRgb(0, 255, 255));
    // Grid marks of an unlit dot far left: (BackColor AND 63) OR (ForeColor AND 192).
    EXPECT_EQ(px(r.image, 2 + 2, 2 + 1), qRgb(0, 192, 192));
}

TEST(QuillonRender, StepsRunTheEffectAsTheTimerWould)
{
    // The test expects effect 5 run for 500 steps to end on the same picture as no effect. Effect
    // 17 stopped after 4 steps must differ from it.
    const Rendered still = render({"board", "--caption", "HELLO", "--width", "231"});
    const Rendered slid = render({"board", "--caption", "HELLO", "--width", "231", "--effect", "5", "--steps", "500"});
    const Rendered half = render({"board", "--caption", "HELLO", "--width", "231", "--effect", "17", "--steps", "4"});
    // With no grid and background &H400000 (blue 0x40), a pixel at the unbordered edge is expected
    // to be plain qRgb(0,0,64).
    const Rendered none = render({"board", "--caption", "HELLO", "--width", "231", "--nogrid", "--back", "&H400000"});
    ASSERT_EQ(still.exitCode, 0);
    EXPECT_EQ(slid.image, still.image);
    EXPECT_NE(half.image, still.image);
    EXPECT_EQ(px(none.image, 0, 1), qRgb(0, 0, 64));
}

TEST(QuillonRender, BadArgumentsAreRefused)
{
    // Each of these bad arguments must end with exit code 2: a width that is not a number, an
    // unknown kind, a width past 10000, and hex with non-hex digits.
    EXPECT_EQ(render({"lcd", "--width", "abc"}).exitCode, 2);
    EXPECT_EQ(render({"dial"}).exitCode, 2);
    EXPECT_EQ(render({"board", "--width", "2000000000"}).exitCode, 2);
    EXPECT_EQ(render({"board", "--fore", "&Hxyz"}).exitCode, 2);
}

TEST(RenderOptions, ColoursAreDecimalOrAmpersandHex)
{
    // &H is accepted in either case, and leading spaces are allowed before a decimal. The C-style
    // 0x prefix and the empty string both give nullopt.
    EXPECT_EQ(parseColour("&H808000"), 0x808000);
    EXPECT_EQ(parseColour("&hff"), 0xFF);
    EXPECT_EQ(parseColour(" 16744576"), 16744576);
    EXPECT_EQ(parseColour("0x10"), std::nullopt);
    EXPECT_EQ(parseColour(""), std::nullopt);
}

} // namespace
