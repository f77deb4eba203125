/*
 * Round-trips pictures through encodeGif and Qt's own GIF reader, then compares them pixel by
 * pixel and channel by channel. Pictures of up to 256 colours must come back exactly. A gradient
 * of many more colours must stay within 24 levels of the original in every channel.
 */
#include "tools/quillon-themegen/gif_writer.h"
#include "tools/quillon-themegen/palette_reduction.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Converting to RGB32 lets the decoded indexed picture be compared directly with an RGB32 source.
QImage decode(const QByteArray& gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    QImageReader reader(&buffer, "gif");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// A fixed seed makes each picture the same on every run. Red equals c, so each value of c is a
// distinct colour, and colours bounds how many appear.
QImage noise(QSize size, int colours, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int c = int(random.bounded(colours));
            image.setPixel(x, y, qRgb(c, 255 - c, (c * 7) & 0xFF));
        }
    return image;
}

int worstChannelError(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Takes the largest absolute difference over all pixels and three channels. Both
            // images must be the same size, which callers assert first.
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

TEST(GifWriter, PicturesOfUpTo256ColoursComeBackExactly)
{
    QImage single(1, 1, QImage::Format_RGB32);
    single.fill(qRgb(10, 20, 30));
    QImage stripes(7, 5, QImage::Format_RGB32);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));

    struct Case {
        const char* what;
        QImage image;
    };
    const Case cases[] = {
        {"one pixel", single},
        {"two colours, odd width", stripes},
        // Noise fills the code table many times over: clear codes and every code width.
        {"256-colour noise", noise(QSize(301, 257), 256, 7)},
        {"few colours, long runs", noise(QSize(640, 200), 3, 11)},
    };
    for (const Case& c : cases) {
        const QImage back = decode(encodeGif(c.image));
        ASSERT_EQ(back.size(), c.image.size()) << c.what;
        // Zero error means the palette kept every colour and LZW decoding restored every index.
        EXPECT_EQ(worstChannelError(back, c.image.convertToFormat(QImage::Format_RGB32)), 0) << c.what;
    }
}

TEST(GifWriter, ManyColoursAreReducedCloselyEnough)
{
    QImage gradient(256, 64, QImage::Format_RGB32);
    // x and y * 4 give 256 * 64 = 16384 distinct colours, far above 256, so median cut must run.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            gradient.setPixel(x, y, qRgb(x, y * 4, 255 - x));
    const QImage reduced = reducePalette(gradient);
    EXPECT_LE(reduced.colorCount(), 256);
    const QImage back = decode(encodeGif(gradient));
    ASSERT_EQ(back.size(), gradient.size());
    // Reduction may move each channel by at most 24 levels.
    EXPECT_LE(worstChannelError(back, gradient), 24);
}
