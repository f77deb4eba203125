#pragma once
// The edit dialog's lookup and site fetch, clicked and then run on the event
// loop until the conversation has ended, within a bound only a fault reaches.
#include "discinfo/cddb/cddb_client.h"
#include "ui/edit/edit_dialog.h"
#include "ui/picbutton/picture_button.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

inline constexpr int kConversationBoundMs = 10000;

inline void waitForConversationEnd(EditDialog& dialog)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isLookingUp(); }, kConversationBoundMs));
}

inline void lookUp(EditDialog& dialog)
{
    dialog.lookupButton()->leftClicked();
    waitForConversationEnd(dialog);
}

inline void fetchSites(EditDialog& dialog)
{
    dialog.fetchSitesButton()->click();
    waitForConversationEnd(dialog);
}
