#pragma once
// A dot-matrix display on a picture box inside an owner window that counts
// finished callbacks, and helpers to drive and inspect it without timers.
#include "display/dot_matrix_board.h"
#include "display/dot_matrix_board_owner.h"
#include "display/dot_sheet.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

class OwnerWindow : public QWidget, public DotMatrixBoardOwner {
public:
    int finishedCalls = 0;
    // What the routine does besides counting: false, with *error filled, to fail.
    std::function<bool(DisplayError*)> onFinished;
    bool boardFinished(DotMatrixBoard&, DisplayError* error) override
    {
        ++finishedCalls;
        return !onFinished || onFinished(error);
    }
};

struct BoardFixture : ::testing::Test {
    OwnerWindow window;
    PictureBox* box = new PictureBox(&window);
    DotMatrixBoard board;
    std::vector<DisplayError> reported;

    BoardFixture()
    {
        board.setErrorReporter([this](const DisplayError& error) { reported.push_back(error); });
    }

    void attach(int width, int borderStyle = 0, int appearance = 0)
    {
        box->setBorderStyle(borderStyle);
        box->setAppearance(appearance);
        box->setOuterSize(width, 40);
        board.setContainer(box);
    }

    QImage shown() const { return box->image().copy(); }

    // Ticks as the scroll timer would while it runs; returns the number of
    // the last tick given (0 when the timer was not running).
    int runWhileScrolling(int limit = 1000)
    {
        DisplayTimerHost& host = board.timerHost();
        int ticks = 0;
        while (host.scrollTimer().isActive() && ticks < limit) {
            host.scrollTick();
            ++ticks;
        }
        return ticks;
    }

    // What the box shows for a caption standing still, drawn on blank cells.
    QImage staticImage(const QString& caption)
    {
        const BoardEffect effect = board.effect();
        const bool notify = board.notifyWhenFinished();
        board.setNotifyWhenFinished(false);
        board.setEffect(BoardEffect::Static);
        board.setCaption(caption);
        QImage image = shown();
        board.setEffect(effect);
        board.setNotifyWhenFinished(notify);
        return image;
    }

    QImage blankImage()
    {
        board.clearScreen();
        return shown();
    }

    // Whether the box shows the sheet block at (sx, sy) of width w, rows 0-26,
    // at box x (parts outside the box are not compared).
    bool showsSheetBlock(int x, int sx, int sy, int w) const
    {
        const QImage& image = box->image();
        for (int y = 0; y < kDotCellHeight; ++y)
            for (int i = 0; i < w; ++i) {
                if (x + i < 0 || x + i >= image.width())
                    continue;
                if (image.pixel(x + i, y) != board.sourceSheet().pixel(sx + i, sy + y))
                    return false;
            }
        return true;
    }
};
