#pragma once
// Answers the next close-matches chooser of a lookup that is running.
#include "ui/cddb/match_chooser.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Chooses the match at row, after running before (if any). Polls on a zero
// timer, so the answer comes from inside the lookup's own waits.
inline void answerChooser(int row, const std::function<void()>& before = {})
{
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [row, before, poll] {
        auto* chooser = qobject_cast<MatchChooser*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        poll->stop();
        poll->deleteLater();
        if (before)
            before();
        chooser->matchList->setCurrentRow(row);
        QTest::mouseClick(chooser->selectButton, Qt::LeftButton);
    });
    poll->start();
}
