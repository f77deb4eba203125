/*
 * Checks MessageBoxes through a presenter callback that stands in for the real dialog and records
 * what would be shown. One test shows that a text cannot be opened again while it is still open,
 * though other texts can. One shows that both notifiers turn their own icon kinds into box icons.
 * The last one drives the real dialog paths with a timer that closes each box, and checks that
 * markup-like text stays literal.
 */
#include "ui/common/message_boxes.h"

#include "testsupport/shown_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The presenter calls back into the same MessageBoxes while "A" is still open. The second "A" is
// dropped, "B" is presented inside it, and ask("A") gets false without being presented.
TEST(MessageBoxesTest, ABoxIsNotOpenedTwiceWhileItIsOpen)
{
    MessageBoxes boxes;
    std::vector<QString> shown;
    boxes.setPresenter([&](BoxIcon, const QString& text, bool question) {
        shown.push_back(text);
        // Whatever runs while the box is open asks for it again, and for another.
        if (shown.size() == 1) {
            boxes.show("A", BoxIcon::Information);
            boxes.show("B", BoxIcon::Critical);
            EXPECT_FALSE(boxes.ask("A"));
        }
        // Returning the question flag makes ask() answer yes once a box is really presented.
        return question;
    });
    boxes.show("A", BoxIcon::Information);
    EXPECT_EQ(shown, (std::vector<QString>{"A", "B"}));
    // Closed again: it can be shown anew.
    EXPECT_TRUE(boxes.ask("A"));
}

TEST(MessageBoxesTest, NotifiersKeepTheirIcons)
{
    MessageBoxes boxes;
    std::vector<BoxIcon> icons;
    boxes.setPresenter([&](BoxIcon icon, const QString&, bool) {
        icons.push_back(icon);
        return false;
    });
    // displayNotifier takes NoticeIcon and discNotifier takes UserNoticeIcon, but both end in the
    // same presenter as BoxIcon values.
    boxes.displayNotifier()(NoticeIcon::Error, "e");
    boxes.discNotifier()(UserNoticeIcon::Warning, "w");
    boxes.discNotifier()(UserNoticeIcon::Information, "i");
    EXPECT_EQ(icons, (std::vector<BoxIcon>{BoxIcon::Critical, BoxIcon::Exclamation, BoxIcon::Information}));
}

// Server lines and file names reach the boxes; whatever looks like markup in
// them is shown as written, through either way a box is shown.
TEST(MessageBoxesTest, TextsAreShownAsWritten)
{
    struct Shown {
        Qt::TextFormat format = Qt::RichText;
        QString text;
    };
    // A zero-delay timer fires only once the modal box runs its own event loop. It records the
    // box's format and text and closes it with Ok, so the blocking call below returns and the
    // captured Shown is still alive.
    const auto closeNextBox = [](Shown& shown) {
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = {box->textFormat(), box->text()};
            box->done(QMessageBox::Ok);
        });
    };
    const QString texts[] = {
        QStringLiteral("The server refused: 530 <img src='/nonexistent/x.png'> busy"),
        QStringLiteral("Cannot read /home/u/<b>x</b>/data.cd"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        Shown fromBoxes;
        closeNextBox(fromBoxes);
        MessageBoxes::dialogPresenter()(BoxIcon::Critical, text, false);
        EXPECT_EQ(fromBoxes.text, text);
        EXPECT_TRUE(showsLiterally(fromBoxes.format, fromBoxes.text));

        Shown fromDisplay;
        closeNextBox(fromDisplay);
        messageBoxNotifier()(NoticeIcon::Error, text);
        EXPECT_EQ(fromDisplay.text, text);
        EXPECT_TRUE(showsLiterally(fromDisplay.format, fromDisplay.text));
    }
}

} // namespace
