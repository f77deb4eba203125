/*
 * Checks ColourChooser against a picker hook and against the real QColorDialog. Colours pass as
 * 0x00BBGGRR integers. The chooser's sixteen custom colours are loaded into QColorDialog's shared
 * custom slots for the length of a call and read back afterwards. The dialog's owner is the window
 * that holds the control, and a cancelled pick leaves the current colour in place.
 */
#include "display/colour_chooser.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(ColourChooser, StartsWithSixteenWhiteCustomColours)
{
    ColourChooser chooser;
    for (int32_t colour : chooser.customColours())
        EXPECT_EQ(colour, 0xFFFFFF);
    EXPECT_EQ(chooser.currentColor(), 0);
    EXPECT_EQ(chooser.control(), nullptr);
}

TEST(ColourChooser, PassesColoursInBlueGreenRedOrderAndKeepsCustomColours)
{
    ColourChooser chooser;
    QWidget window;
    QWidget control(&window);
    chooser.setControl(&control);
    chooser.setCurrentColor(0x808000); // teal
    QWidget* seenOwner = nullptr;
    QColor seenInitial;
    chooser.setPicker([&](QWidget* owner, const QColor& initial) {
        seenOwner = owner;
        seenInitial = initial;
        EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 255, 255));
        QColorDialog::setCustomColor(3, QColor(255, 0, 0));
        return QColor(0, 0, 255);
    });
    // The picker's QColor(0, 0, 255) comes back as 0xFF0000 because blue sits in the high byte and
    // red in the low one; in the same way, 0x808000 was handed in as QColor(0, 128, 128).
    EXPECT_EQ(chooser.selectColor(), 0xFF0000);
    EXPECT_EQ(chooser.currentColor(), 0xFF0000);
    // The owner is the window the control sits in, not the control itself.
    EXPECT_EQ(seenOwner, &window);
    EXPECT_EQ(seenInitial, QColor(0, 128, 128));
    EXPECT_EQ(chooser.customColours()[3], 0x0000FF);

    // Another instance's colours go into the dialog while it runs, and this
    // instance's come back the next time.
    ColourChooser other;
    other.setPicker([](QWidget*, const QColor&) {
        EXPECT_EQ(QColorDialog::customColor(3), QColor(255, 255, 255));
        return QColor();
    });
    other.selectColor();
    chooser.setPicker([](QWidget* owner, const QColor&) {
        EXPECT_EQ(QColorDialog::customColor(3), QColor(255, 0, 0));
        EXPECT_NE(owner, nullptr);
        return QColor();
    });
    chooser.selectColor();
}

TEST(ColourChooser, CancelGivesBackTheCurrentColourAndNoControlMeansNoOwner)
{
    ColourChooser chooser;
    chooser.setCurrentColor(0x123456);
    // Starts as a non-null marker so the check below shows the picker really received nullptr.
    QWidget* seenOwner = reinterpret_cast<QWidget*>(1);
    chooser.setPicker([&](QWidget* owner, const QColor&) {
        seenOwner = owner;
        return QColor();
    });
    // The picker's invalid QColor counts as a cancel.
    EXPECT_EQ(chooser.selectColor(), 0x123456);
    EXPECT_EQ(seenOwner, nullptr);
}

// The real dialog: Qt's own, never the desktop's, since only Qt's shows the
// custom colours and gives back the ones the user defines.
TEST(ColourChooser, DialogIsQtsOwnAndCarriesTheCustomColoursBothWays)
{
    ColourChooser chooser;
    chooser.setCurrentColor(0x0000FF); // red
    QColor dialogStart;
    bool ownDialog = false;
    QColor shownCustom;
    // A zero-delay shot runs from within the modal dialog's event loop, where activeModalWidget is
    // that dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ownDialog = dialog->testOption(QColorDialog::DontUseNativeDialog);
        dialogStart = dialog->currentColor();
        shownCustom = QColorDialog::customColor(15);
        QColorDialog::setCustomColor(15, QColor(0, 255, 0)); // the user defines one
        dialog->setCurrentColor(QColor(0, 0, 255));
        dialog->accept();
    });
    EXPECT_EQ(chooser.selectColor(), 0xFF0000);
    EXPECT_TRUE(ownDialog);
    EXPECT_EQ(dialogStart, QColor(255, 0, 0));
    EXPECT_EQ(shownCustom, QColor(255, 255, 255));
    EXPECT_EQ(chooser.customColours()[15], 0x00FF00);
}

} // namespace
