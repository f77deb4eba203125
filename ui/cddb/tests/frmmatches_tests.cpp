/*
 * Exercises the frmMatches chooser: its list text, the first row selected, the default Select
 * button, each way out through the real modal loop, and a parent deleted while the chooser is
 * open. Each exit case is queued with a zero timer so it runs inside Choose's event loop.
 */
#include "ui/cddb/frmmatches.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each entry gives the category first and the title last, so row 1 reads "Band / Second / misc".
const QList<CddbMatch> kMatches{
    {"rock", "0a000001", "Band / First"}, {"misc", "0a000002", "Band / Second"}, {"jazz", "0a000003", "Band / Third"}};

TEST(frmMatches, ListsTitleAndCategoryWithTheFirstSelected)
{
    frmMatches chooser(kMatches);
    EXPECT_EQ(chooser.windowTitle(), "Select From Close Matches");
    ASSERT_EQ(chooser.lstMatches->count(), 3);
    EXPECT_EQ(chooser.lstMatches->item(1)->text(), "Band / Second / misc");
    EXPECT_EQ(chooser.lstMatches->currentRow(), 0);
    EXPECT_TRUE(chooser.cmdSelect->isDefault());
    EXPECT_EQ(chooser.cmdSelect->text(), "Select");
}

// Each way of leaving the chooser, run through the real modal loop.
TEST(frmMatches, SelectEnterDoubleClickAndCloseBox)
{
    struct Case {
        const char* name;
        std::function<void(frmMatches&)> act;
        int expected;
    };
    const Case cases[] = {
        {"Select",
         [](frmMatches& d) {
             d.lstMatches->setCurrentRow(1);
             d.cmdSelect->click();
         },
         1},
        {"Enter",
         [](frmMatches& d) {
             d.lstMatches->setCurrentRow(2);
             QTest::keyClick(&d, Qt::Key_Return);
         },
         2},
        {"double click",
         [](frmMatches& d) {
             d.lstMatches->setCurrentRow(2);
             emit d.lstMatches->itemDoubleClicked(d.lstMatches->item(2));
         },
         2},
        {"close box",
         [](frmMatches& d) {
             // Closing rejects without choosing, so row 2 is ignored and the result is 0.
             d.lstMatches->setCurrentRow(2);
             d.close();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A zero-delay timer fires only once Choose's modal loop is running; it finds the active
        // modal dialog and acts on it, and Choose returns after that act ends the loop.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmMatches*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            c.act(*d);
        });
        EXPECT_EQ(frmMatches::Choose(kMatches, nullptr), c.expected);
    }
}

TEST(frmMatches, ParentClosedWhileChoosingTakesTheFirst)
{
    auto* window = new QWidget;
    // Deleting the parent inside the loop takes the chooser with it, and Choose must still return
    // 0.
    QTimer::singleShot(0, [&] { delete window; });
    EXPECT_EQ(frmMatches::Choose(kMatches, window), 0);
}

} // namespace
