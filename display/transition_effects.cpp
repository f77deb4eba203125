// The transition effects: each step is one or two block copies from the
// off-screen picture P (prepared at step 1), or of the display onto itself.
#include "display/dot_matrix_board.h"
#include "display/dot_sheet.h"
#include "display/raster_ops.h"

namespace {

// Height of the full-height block copies in the horizontal effects and of the blank strips taken
// from the source sheet.
constexpr int kRows = kDotCellHeight;

// Which blank strip moveDisplayed lays on step 1: None for the straight vertical moves, a strip at
// the left edge for moves to the right, one near the right edge for moves to the left, and the
// Wide kinds for the two purely horizontal moves.
enum class Strip { None, Left, Right, WideLeft, WideRight };

// The effects that move what is displayed, OutToTopLeft to OutToLeft in
// order: the copy of the display onto itself made at every step.
struct Move {
    // The self-copy goes from (sx, sy) to (dx, dy), so their difference is the shift per step: 3
    // pixels vertically, 6 pixels sideways for the diagonals and 9 for the horizontal moves.
    int dx, dy;
    int widthLess; // the copy is W - widthLess wide
    // Vertical moves copy 24 rows so that the 3-row shift stays inside the 27-row display;
    // horizontal moves copy all 27 rows but a width 9 smaller.
    int height;
    int sx, sy;
    Strip strip;
    bool untilWidth; // drawn while 3n <= D + 2, else for steps 1-8
};

// Indexed by effect_ - OutToTopLeft, so the rows must follow the enum's order. Example, out to the
// bottom: a W by 24 block at (0, 0) is copied to (0, 3), moving the picture down 3 pixels each
// step.
constexpr Move kMoves[8] = {
    {0, 0, 0, 24, 6, 3, Strip::Right, false},    // out to the top left
    {0, 0, 0, 24, 0, 3, Strip::None, false},     // out to the top
    {6, 0, 0, 24, 0, 3, Strip::Left, false},     // out to the top right
    {9, 0, 9, 27, 0, 0, Strip::WideLeft, true},  // out to the right
    {6, 3, 0, 24, 0, 0, Strip::Left, false},     // out to the bottom right
    {0, 3, 0, 24, 0, 0, Strip::None, false},     // out to the bottom
    {0, 3, 0, 24, 6, 0, Strip::Right, false},    // out to the bottom left
    {0, 0, 9, 27, 9, 0, Strip::WideRight, true}, // out to the left
};

} // namespace

// Hands step n of the current effect to its family's routine. Each routine prepares the off-screen
// picture itself where it needs one, and calls finish() once its steps run out.
void DotMatrixBoard::transitionStep(int n)
{
    switch (effect_) {
    case BoardEffect::InFromTopLeft:
    case BoardEffect::InFromTop:
    case BoardEffect::InFromTopRight:
    case BoardEffect::InFromBottomRight:
    case BoardEffect::InFromBottom:
    case BoardEffect::InFromBottomLeft:
    case BoardEffect::WipeDown:
    case BoardEffect::WipeUp:
    case BoardEffect::WipeToMiddleRow:
    case BoardEffect::EraseDown:
    case BoardEffect::EraseUp:
    case BoardEffect::EraseToMiddleRow:
        eightStep(n);
        break;
    case BoardEffect::OpenFromMiddleRows:
    case BoardEffect::EraseFromMiddleRows:
        openFromMiddle(n);
        break;
    case BoardEffect::OutToTopLeft:
    case BoardEffect::OutToTop:
    case BoardEffect::OutToTopRight:
    case BoardEffect::OutToRight:
    case BoardEffect::OutToBottomRight:
    case BoardEffect::OutToBottom:
    case BoardEffect::OutToBottomLeft:
    case BoardEffect::OutToLeft:
        moveDisplayed(n);
        break;
    case BoardEffect::SlideInFromRight:
    case BoardEffect::SlideInFromLeft:
        slideFromEdge(n);
        break;
    case BoardEffect::WipeRightToLeft:
    case BoardEffect::WipeLeftToRight:
    case BoardEffect::WipeToMiddle:
    case BoardEffect::OpenFromMiddle:
    case BoardEffect::EraseToMiddle:
    case BoardEffect::EraseFromMiddle:
        wipeMessageArea(n);
        break;
    case BoardEffect::EraseFromRight:
    case BoardEffect::EraseFromLeft:
        blankWipe(n);
        break;
    default: // not a transition: Animate never sends one here
        break;
    }
}

// Fills P for an entrance or an erase and records offset, the horizontal shift that every later
// step of the effect puts between P and the container.
void DotMatrixBoard::preparePicture(int offset)
{
    PictureBox& p = *display_;
    p.setOuterSize(container_->outerWidth(), container_->outerHeight());
    p.setBackColor(backColor_);
    // Drawing into P is preparation, not the effect finishing.
    const bool notify = notifyWhenFinished_;
    notifyWhenFinished_ = false;
    clearScreen(p);
    // Relies on the enum order: effects before EraseDown draw the caption into P, while EraseDown
    // and later effects keep P blank and set the message bounds to span 1..outerWidth_, so an
    // erase copies blank cells over the whole width.
    if (effect_ < BoardEffect::EraseDown) {
        drawMessage(p);
    } else {
        messageLeft_ = 1;
        messageRight_ = outerWidth_;
    }
    // Restored once drawing is done, so a notification asked for before the effect still comes at
    // the effect's real end.
    notifyWhenFinished_ = notify;
    effectOffset_ = offset;
}

void DotMatrixBoard::eightStep(int n)
{
    // Offset 2 on a 3D border: the first InFromTop step then copies P from column 2.
    if (n == 1)
        preparePicture(bordered3D_ ? 2 : 0);
    // Eight steps of 3 rows uncover all 24 moving rows, so step 9 finishes without drawing.
    if (n >= 9 || n < 1) {
        finish();
        return;
    }
    const int w = outerWidth_;
    const int o = effectOffset_;
    QImage& c = container_->image();
    const QImage& p = display_->image();
    switch (effect_) {
    case BoardEffect::InFromTopLeft:
        // Source column 48 - 6n, with the width cut by the same amount, shrinks the horizontal lag
        // by 6 each step until it reaches 0 at n = 8, so the message comes in diagonally.
        blit(c, 0, 0, w - (48 - 6 * n) - o, 3 * n, p, 48 - 6 * n + o, 24 - 3 * n);
        break;
    case BoardEffect::InFromTop:
    case BoardEffect::EraseDown:
        // Takes the bottom 3n of P's first 24 rows into the top of the display: n = 1 copies P
        // rows 21..23 to rows 0..2, and n = 8 copies rows 0..23 in place.
        blit(c, 0, 0, w - o, 3 * n, p, o, 24 - 3 * n);
        break;
    case BoardEffect::InFromTopRight:
        blit(c, 48 - 6 * n, 0, w - o, 3 * n, p, o, 24 - 3 * n);
        break;
    case BoardEffect::InFromBottomRight:
        // Bottom entrances take P from row 3 and place it at 27 - 3n, so at n = 8 P rows 3..26
        // fill display rows 3..26.
        blit(c, 48 - 6 * n, 27 - 3 * n, w - o, 3 * n, p, o, 3);
        break;
    case BoardEffect::InFromBottom:
    case BoardEffect::EraseUp:
        blit(c, 0, 27 - 3 * n, w + 6 * n - 48 - o, 3 * n, p, o, 3);
        break;
    case BoardEffect::InFromBottomLeft:
        blit(c, 0, 27 - 3 * n, w - o, 3 * n, p, 48 - 6 * n + o, 3);
        break;
    case BoardEffect::WipeDown:
        // Wipes copy P in place; only the uncovered band grows, here 3n rows from the top.
        blit(c, 0, 0, w - o, 3 * n, p, o, 0);
        break;
    case BoardEffect::WipeUp:
        blit(c, 0, 27 - 3 * n, w - o, 3 * n, p, o, 27 - 3 * n);
        break;
    case BoardEffect::WipeToMiddleRow:
    case BoardEffect::EraseToMiddleRow:
        // Both bands grow 3 rows per step, one from the top and one from the bottom; by n = 8 they
        // cover rows 0..23 and 3..26 and so meet.
        blit(c, 0, 0, w - o, 3 * n, p, o, 0);
        blit(c, 0, 27 - 3 * n, w - o, 3 * n, p, o, 27 - 3 * n);
        break;
    default:
        break;
    }
}

// Two bands grow out of rows 12..14, one upward and one downward, 3 rows per step. n = 1 draws
// rows 12..14 twice, n = 4 covers rows 3..23, and step 5 finishes.
void DotMatrixBoard::openFromMiddle(int n)
{
    if (n == 1)
        preparePicture(bordered3D_ ? 2 : 0);
    if (n >= 5 || n < 1) {
        finish();
        return;
    }
    const int w = outerWidth_;
    const int o = effectOffset_;
    QImage& c = container_->image();
    const QImage& p = display_->image();
    blit(c, 0, 15 - 3 * n, w - o, 3 * n, p, o, 15 - 3 * n);
    blit(c, 0, 12, w - o, 3 * n, p, o, 12);
}

void DotMatrixBoard::moveDisplayed(int n)
{
    // No picture is prepared: the display is copied onto itself, so these effects move whatever is
    // shown, even with no caption set.
    const Move& move = kMoves[int(effect_) - int(BoardEffect::OutToTopLeft)];
    // For the two horizontal moves the step count follows the column count. With D = 116, 3n <=
    // 118 holds through n = 39, so step 40 finishes. The other moves draw steps 1 to 8.
    const bool drawn = move.untilWidth ? 3 * n <= dotColumns_ + 2 : (n >= 1 && n <= 8);
    if (!drawn) {
        finish();
        return;
    }
    const int w = outerWidth_;
    QImage& c = container_->image();
    blit(c, move.dx, move.dy, w - move.widthLess, move.height, c, move.sx, move.sy);
    if (n != 1)
        return;
    // The blank strip enters on the side the contents move away from; later
    // shifts carry it across.
    const QImage& sheet = sourceSheet_;
    // Column of the source sheet that the left strips start from: 1 on a 3D border, 2 otherwise.
    const int spaceLeft = bordered3D_ ? 1 : 2;
    switch (move.strip) {
    case Strip::None:
        break;
    case Strip::Left:
        blit(c, 0, 0, 6, kRows, sheet, spaceLeft, 0);
        break;
    case Strip::WideLeft:
        blit(c, 0, 0, 9, kRows, sheet, spaceLeft, 0);
        break;
    // Where the right strip goes depends on the border: 9 pixels wide at w - 10 on a 3D border, 6
    // wide at w - 5 otherwise.
    case Strip::Right:
        if (bordered3D_)
            blit(c, w - 10, 0, 9, kRows, sheet, 0, 0);
        else
            blit(c, w - 5, 0, 6, kRows, sheet, 0, 0);
        break;
    // WideRight tells three border kinds apart: a flat border takes 12 pixels from sheet column 2
    // at w - 12, a 3D border takes 8 at w - 13, and no border takes 9 at w - 9.
    case Strip::WideRight:
        if (container_->hasFlatBorder())
            blit(c, w - 12, 0, 12, kRows, sheet, 2, 0);
        else if (bordered3D_)
            blit(c, w - 13, 0, 8, kRows, sheet, 0, 0);
        else
            blit(c, w - 9, 0, 9, kRows, sheet, 2, 0);
        break;
    }
}

void DotMatrixBoard::slideFromEdge(int n)
{
    // Offset 1 on a 3D border, 2 otherwise; the done tests below subtract or add it to match.
    if (n == 1)
        preparePicture(bordered3D_ ? 1 : 2);
    const int w = outerWidth_;
    const int d = dotColumns_;
    const int o = effectOffset_;
    const int l = messageLeft_;
    const int r = messageRight_;
    QImage& c = container_->image();
    const QImage& p = display_->image();
    if (effect_ == BoardEffect::SlideInFromRight) {
        // The message's left end starts near 3d and moves left 3 pixels per step, and the effect
        // finishes once that position passes l - o or l + o. With d = 100, l = 40, o = 2 and no 3D
        // border, 3(100 - n) < 42 first holds at n = 87.
        const bool done = bordered3D_ ? 3 * (d - n) < l - o : 3 * (d - n) < l + o;
        if (done) {
            finish();
            return;
        }
        blit(c, 3 * (d - n), 0, w - o, kRows, p, l + o, 0);
    } else {
        const bool done = bordered3D_ ? r - o < 3 * n : r + o < 3 * n;
        if (done) {
            finish();
            return;
        }
        // A strip 3n wide, taken from the right end of the message in P (from r + o - 3n on), is
        // laid at x 0. The message's end therefore enters first and the whole message slides
        // right.
        blit(c, 0, 0, 3 * n, kRows, p, r + o - 3 * n, 0);
    }
}

void DotMatrixBoard::wipeMessageArea(int n)
{
    const BoardEffect effect = effect_;
    // Step 1 picks P's offset: 0 without a 3D border. With a 3D border it is 2 for right-to-left,
    // 1 for the two from-the-middle effects and -2 for the others.
    if (n == 1) {
        int offset = 0;
        if (bordered3D_ && effect == BoardEffect::WipeRightToLeft)
            offset = 2;
        else if (bordered3D_ && (effect == BoardEffect::OpenFromMiddle || effect == BoardEffect::EraseFromMiddle))
            offset = 1;
        else if (bordered3D_)
            offset = -2;
        preparePicture(offset);
    }
    const int o = effectOffset_;
    const int l = messageLeft_;
    const int r = messageRight_;
    QImage& c = container_->image();
    const QImage& p = display_->image();
    switch (effect) {
    case BoardEffect::WipeRightToLeft:
        // The step that uncovers the last of the message still draws.
        if (9 * n > r - l)
            finish();
        blit(c, r - 9 * n - o, 0, r - o, kRows, p, r - 9 * n, 0);
        break;
    case BoardEffect::WipeLeftToRight:
        // The wipe advances 9 pixels per step. With r - l = 90, 9 x 10 = 90 does not finish but 9
        // x 11 = 99 does, and that step still copies 99 pixels from l.
        if (9 * n > r - l)
            finish();
        blit(c, l + o, 0, 9 * n, kRows, p, l, 0);
        break;
    case BoardEffect::WipeToMiddle:
    case BoardEffect::EraseToMiddle:
        // Both ends wipe inward 9 pixels per step, so the test checks the 18n - 18 pixels already
        // drawn before this step. With r - l = 90, step 7 (108 > 90) finishes without drawing.
        // Step 1 never finishes.
        if (n >= 2 && 18 * n - 18 > r - l) {
            finish();
            return;
        }
        blit(c, l + o, 0, 9 * n, kRows, p, l, 0);
        blit(c, r - 9 * n + o, 0, r - o, kRows, p, r - 9 * n, 0);
        break;
    case BoardEffect::OpenFromMiddle:
    case BoardEffect::EraseFromMiddle: {
        if (n >= 2 && 18 * n > r - l) {
            finish();
            return;
        }
        // The midpoint rounded down to a multiple of 3: with l = 130 and r = 220, 175 becomes 174.
        // Bands 9n wide grow left and right of it, and with r - l = 90 step 6 (108 > 90) finishes.
        const int m = ((l + (r - l) / 2) / 3) * 3;
        blit(c, m + o - 9 * n, 0, 9 * n, kRows, p, m - 9 * n, 0);
        blit(c, m + o, 0, 9 * n, kRows, p, m, 0);
        break;
    }
    default:
        break;
    }
}

void DotMatrixBoard::blankWipe(int n)
{
    // Offset 2 on a 3D border, 3 otherwise.
    if (n == 1)
        preparePicture(bordered3D_ ? 2 : 3);
    const int w = outerWidth_;
    const int o = effectOffset_;
    // How far the erase must reach: w - o on a 3D border, w + o otherwise.
    const int reach = bordered3D_ ? w - o : w + o;
    QImage& c = container_->image();
    const QImage& p = display_->image();
    if (effect_ == BoardEffect::EraseFromRight) {
        // One 18-pixel block per step, taken from P's column o, is laid right to left at w - 18n.
        // With a reach of 351, step 20 checks 342 and draws, while step 21 checks 18 x 21 - 18 =
        // 360 and finishes.
        if (n >= 2 && 18 * n - 18 > reach) {
            finish();
            return;
        }
        blit(c, w - 18 * n, 0, 18, kRows, p, o, 0);
    } else {
        // EraseFromLeft instead widens a single copy from x 0 by 18 pixels per step, and finishes
        // once 18n exceeds the reach.
        if (n >= 2 && 18 * n > reach) {
            finish();
            return;
        }
        blit(c, 0, 0, 18 * n, kRows, p, o, 0);
    }
}
