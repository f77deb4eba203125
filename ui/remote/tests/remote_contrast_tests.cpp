// The remote's picture keys as they are drawn on the screen: every glyph must
// stand out from its key's face.
#include "ui/remote/remote_window.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Relative luminance of an sRGB colour, as the web's contrast guidelines define it.
double luminance(QRgb colour)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrastRatio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

struct KeyColours {
    QRgb face = 0;
    QRgb glyph = 0;
    int glyphPixels = 0;
};

// The face is the colour most of the key shows. The glyph's edges are blends
// of its colour and the face's, so its own colour is the one, drawn in more
// than a stray pixel or two inside the key's frame, farthest from the face.
KeyColours coloursOf(const QImage& key)
{
    const QImage image = key.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    KeyColours colours;
    int faceCount = 0;
    for (const auto& [colour, count] : counts)
        if (count > faceCount) {
            colours.face = colour;
            faceCount = count;
        }
    for (const auto& [colour, count] : counts)
        if (count >= 3 && colour != colours.face
            && (colours.glyphPixels == 0 || distance(colour, colours.face) > distance(colours.glyph, colours.face)))
            colours = {colours.face, colour, count};
    return colours;
}

TEST(RemoteKeys, EveryGlyphMeetsTheTextContrastOfFourAndAHalfToOne)
{
    RemoteWindow remote;
    remote.show();
    using Key = RemoteWindow::PictureKey;
    for (const Key key : {Key::Exit, Key::Minimise, Key::VolumeUp, Key::VolumeDown, Key::Previous, Key::Rewind,
                          Key::FastForward, Key::Next, Key::Eject, Key::Stop, Key::Pause, Key::Play}) {
        SCOPED_TRACE(int(key));
        const KeyColours colours = coloursOf(remote.button(key).grab().toImage());
        ASSERT_GT(colours.glyphPixels, 0) << "no glyph drawn";
        EXPECT_GE(contrastRatio(colours.glyph, colours.face), 4.5)
            << std::hex << "glyph " << colours.glyph << " on face " << colours.face;
    }
}

} // namespace
