#include "ui/common/message_boxes.h"

#include <gtest/gtest.h>

namespace {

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
    boxes.displayNotifier()(NoticeIcon::Error, "e");
    boxes.discNotifier()(UserNoticeIcon::Warning, "w");
    boxes.discNotifier()(UserNoticeIcon::Information, "i");
    EXPECT_EQ(icons, (std::vector<BoxIcon>{BoxIcon::Critical, BoxIcon::Exclamation, BoxIcon::Information}));
}

} // namespace
