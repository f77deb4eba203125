/*
 * Checks PictureButton in two ways. It renders the button at its size hint into an image and
 * counts pixels of exact colours. It also drives clicks with QTest and counts leftClicked with a
 * QSignalSpy.
 */
#include "ui/picbutton/picture_button.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A one-colour picture, so every drawn picture pixel can be found by exact match.
QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Counts pixels exactly equal to the colour; any blending leaves them uncounted.
int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// Sizing to the hint first makes the grab show the layout sizeHint asks for.
QImage rendered(PictureButton& button)
{
    button.resize(button.sizeHint());
    // RGB32 drops alpha, so comparisons with qRgb values match.
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(PictureButton, PaintsItsPictureWholeEnabledAndGreyedWhenDisabled)
{
    PictureButton button(solid(QSize(16, 12), QColor(0, 0, 255)), QString());
    // All 16 * 12 pixels appear, so the picture is drawn unscaled and unclipped.
    EXPECT_EQ(pixelsOf(rendered(button), qRgb(0, 0, 255)), 16 * 12);
    button.setEnabled(false);
    const QImage disabled = rendered(button);
    // No pure blue is left once greyed.
    EXPECT_EQ(pixelsOf(disabled, qRgb(0, 0, 255)), 0);
    const QRgb centre = disabled.pixel(disabled.width() / 2, disabled.height() / 2);
    // Greying gives the same level to every channel, so red equals blue at the centre.
    EXPECT_EQ(qRed(centre), qBlue(centre)); // grey
}

TEST(PictureButton, ACaptionGoesUnderThePicture)
{
    const QImage picture = solid(QSize(10, 10), QColor(0, 200, 0));
    PictureButton plain(picture, QString());
    PictureButton captioned(picture, "Get Track Info From Internet");
    EXPECT_GT(captioned.sizeHint().width(), plain.sizeHint().width());
    EXPECT_GT(captioned.sizeHint().height(), plain.sizeHint().height());

    const QImage image = rendered(captioned);
    EXPECT_EQ(pixelsOf(image, qRgb(0, 200, 0)), 100);
    // Some caption ink lies below the picture.
    const QImage below = image.copy(0, image.height() / 2 + 6, image.width(), image.height() / 2 - 6);
    int ink = 0;
    // The strip's corner pixel is taken as the bare face colour.
    const QRgb face = below.pixel(2, 2);
    for (int y = 0; y < below.height(); ++y)
        for (int x = 0; x < below.width(); ++x)
            ink += below.pixel(x, y) != face;
    EXPECT_GT(ink, 20);
    EXPECT_EQ(captioned.caption(), "Get Track Info From Internet");
}

TEST(PictureButton, ClickIsRaisedOncePerLeftClickOnlyWhileEnabled)
{
    PictureButton button(solid(QSize(8, 8), Qt::red), QString());
    button.resize(40, 30);
    QSignalSpy clicks(&button, &PictureButton::leftClicked);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&button, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
    // Pressed, then released outside: no click.
    QTest::mousePress(&button, Qt::LeftButton);
    // Released far outside the 40x30 button.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(clicks.count(), 1);

    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Neither a mouse click nor a call to click() emits while disabled.
    button.click();
    EXPECT_EQ(clicks.count(), 1);
}
