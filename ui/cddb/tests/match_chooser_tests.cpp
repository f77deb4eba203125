/*
 * Exercises MatchChooser: the list's text, including matches listed by title alone, the first row
 * selected, the default Select button, each way of leaving through the real modal loop, and a
 * parent deleted mid-choice. Zero-delay timers reach the open dialog through
 * QApplication::activeModalWidget while ask() blocks in exec().
 */
#include "ui/cddb/match_chooser.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QList<CddbMatch> kMatches{
    {"rock", "0a000001", "Band / First"}, {"misc", "0a000002", "Band / Second"}, {"jazz", "0a000003", "Band / Third"}};

TEST(MatchChooser, ListsTitleAndCategoryWithTheFirstSelected)
{
    MatchChooser chooser(kMatches);
    // The title comes from dialog_titles: the product name, a dash, then the purpose.
    EXPECT_EQ(chooser.windowTitle(), "Quillon – Select From Close Matches");
    ASSERT_EQ(chooser.matchList->count(), 3);
    EXPECT_EQ(chooser.matchList->item(1)->text(), "Band / Second / misc");
    EXPECT_EQ(chooser.matchList->currentRow(), 0);
    EXPECT_TRUE(chooser.selectButton->isDefault());
    EXPECT_EQ(chooser.selectButton->text(), "Select");
}

// A release's title says artist, title, country, year and label already.
TEST(MatchChooser, ReleasesAreListedByTheirTitleAlone)
{
    // The title stands alone only because this category equals musicbrainz::kSourceName; any other
    // category would be appended after " / ".
    MatchChooser chooser({{"MusicBrainz", "b84ee12a-09ef-421b-82de-0441a926375b",
                           "Μίκης Θεοδωράκης – Ζορμπάς, GR, 1964, Columbia"}});
    ASSERT_EQ(chooser.matchList->count(), 1);
    EXPECT_EQ(chooser.matchList->item(0)->text(), "Μίκης Θεοδωράκης – Ζορμπάς, GR, 1964, Columbia");
}

// Each way of leaving the chooser, run through the real modal loop.
TEST(MatchChooser, SelectEnterDoubleClickAndCloseBox)
{
    struct Case {
        const char* name;
        std::function<void(MatchChooser&)> act;
        int expected;
    };
    const Case cases[] = {
        {"Select",
         [](MatchChooser& d) {
             d.matchList->setCurrentRow(1);
             d.selectButton->click();
         },
         1},
        {"Enter",
         [](MatchChooser& d) {
             d.matchList->setCurrentRow(2);
             // Return presses the default Select button, which chooses row 2.
             QTest::keyClick(&d, Qt::Key_Return);
         },
         2},
        {"double click",
         [](MatchChooser& d) {
             d.matchList->setCurrentRow(2);
             // Emitting the signal directly reaches choose() through the same connection a real
             // double click uses.
             emit d.matchList->itemDoubleClicked(d.matchList->item(2));
         },
         2},
        {"close box",
         [](MatchChooser& d) {
             d.matchList->setCurrentRow(2);
             // close() rejects without calling choose(), so chosen() stays 0 even though row 2 is
             // current.
             d.close();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Captures the case by reference; the case outlives the timer because ask() returns only
        // after it has fired.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<MatchChooser*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            c.act(*d);
        });
        EXPECT_EQ(MatchChooser::ask(kMatches, nullptr), c.expected);
    }
}

TEST(MatchChooser, ParentClosedWhileChoosingTakesTheFirst)
{
    auto* window = new QWidget;
    QTimer::singleShot(0, [&] { delete window; });
    // The parent goes while exec() runs; the QPointer in ask() clears and 0 is returned.
    EXPECT_EQ(MatchChooser::ask(kMatches, window), 0);
}

} // namespace
