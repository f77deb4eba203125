// One animation step: the scroll, the flash, and the dispatch to the
// transition effects.
#include "display/dot_matrix_board.h"
#include "display/dot_sheet.h"
#include "display/raster_ops.h"

namespace {
constexpr int kColumnsPerCell = 6;
}

void DotMatrixBoard::animate(int16_t count)
{
    if (characters_.empty())
        return;
    if (!container_) {
        // The box went away with its window; nothing is left to animate.
        stop();
        return;
    }
    if (effect_ == BoardEffect::Scroll)
        scrollStep();
    else if (isTransition(effect_))
        transitionStep(count);
    else if (effect_ == BoardEffect::Flash)
        flashStep();
    else
        stop();
    if (container_)
        container_->refresh();
}

void DotMatrixBoard::loadScrollCell()
{
    const QPoint origin = characterCell(scrollIndex_ - 1);
    scrollCellX_ = int16_t(origin.x());
    scrollCellY_ = int16_t(origin.y());
}

void DotMatrixBoard::scrollStep()
{
    if (scrollIndex_ == 0) {
        stepColumns_ = scrollAmount_;
        scrollIndex_ = 1;
        loadScrollCell();
    }
    ++scrollColumn_;
    if (scrollColumn_ > kColumnsPerCell) {
        // A new step size only takes hold at a character boundary.
        stepColumns_ = scrollAmount_;
        ++scrollIndex_;
        if (scrollIndex_ > int(characters_.size())) {
            if (reportFinished())
                return;
            scrollIndex_ = 1;
        }
        scrollColumn_ = 1;
        loadScrollCell();
    }

    // Shift the display left and feed the next dot columns in at the right;
    // every slice ends 3 pixels past the entry column.
    const int e = scrollEntryX_;
    QImage& c = container_->image();
    const int sliceX = scrollCellX_ + 3 * scrollColumn_;
    switch (stepColumns_) {
    case 0:
        blit(c, 0, 0, e, kDotCellHeight, c, 3, 0);
        blit(c, e, 0, 3, kDotCellHeight, sourceSheet_, sliceX, scrollCellY_);
        break;
    case 1:
        blit(c, 0, 0, e - 3, kDotCellHeight, c, 6, 0);
        blit(c, e - 3, 0, 6, kDotCellHeight, sourceSheet_, sliceX, scrollCellY_);
        scrollColumn_ += 1;
        break;
    case 2:
        blit(c, 0, 0, e - 6, kDotCellHeight, c, 9, 0);
        blit(c, e - 6, 0, 9, kDotCellHeight, sourceSheet_, sliceX, scrollCellY_);
        scrollColumn_ += 2;
        break;
    default:
        blit(c, 0, 0, e - 18, kDotCellHeight, c, 18, 0);
        blit(c, e - 18, 0, 21, kDotCellHeight, sourceSheet_, scrollCellX_, scrollCellY_);
        scrollColumn_ = kColumnsPerCell;
        break;
    }
}

void DotMatrixBoard::flashStep()
{
    flashOn_ = !flashOn_;
    if (!flashOn_) {
        clearScreen();
        return;
    }
    drawMessage();
    --flashCount_;
    if (flashCount_ <= 0) {
        effect_ = BoardEffect::Static;
        reportFinished();
    }
}
