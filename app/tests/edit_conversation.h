#pragma once
// The edit dialog's lookup and site fetch, clicked and then run on the event
// loop until the conversation has ended, within a bound only a fault reaches.
#include "discinfo/cddb/cddb_client.h"
#include "ui/edit/frmedit.h"
#include "ui/picbutton/picbuttn.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

inline constexpr int kConversationBoundMs = 10000;

inline void WaitForConversationEnd(frmEdit& dialog)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.Cddb().IsBusy(); }, kConversationBoundMs));
}

inline void LookUp(frmEdit& dialog)
{
    dialog.cmdcddb()->Click();
    WaitForConversationEnd(dialog);
}

inline void FetchSites(frmEdit& dialog)
{
    dialog.cmdgetsite()->click();
    WaitForConversationEnd(dialog);
}
