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

inline void WaitForConversationEnd(EditDialog& dialog)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.Cddb().IsBusy(); }, kConversationBoundMs));
}

inline void LookUp(EditDialog& dialog)
{
    dialog.cmdcddb()->Click();
    WaitForConversationEnd(dialog);
}

inline void FetchSites(EditDialog& dialog)
{
    dialog.cmdgetsite()->click();
    WaitForConversationEnd(dialog);
}
