// One animation step: the scroll, the flash, and the dispatch to the
// transition effects.
#include "display/dot_matrix_board.h"
#include "display/dot_sheet.h"
#include "display/raster_ops.h"

namespace {
constexpr int kColumnsPerCell = 6;
}

void DotMatrixBoard::Animate(int16_t count)
{
    if (m_caption.isEmpty())
        return;
    if (!m_container) {
        // The box went away with its window; nothing is left to animate.
        stop();
        return;
    }
    if (m_effect == BoardEffect::Scroll)
        scrollStep();
    else if (IsTransition(m_effect))
        transitionStep(count);
    else if (m_effect == BoardEffect::Flash)
        flashStep();
    else
        stop();
    if (m_container)
        m_container->refresh();
}

void DotMatrixBoard::loadScrollCell()
{
    const QPoint origin = DotCellOrigin(cellCode(m_scrollIndex - 1));
    m_scrollCellX = int16_t(origin.x());
    m_scrollCellY = int16_t(origin.y());
}

void DotMatrixBoard::scrollStep()
{
    if (m_scrollIndex == 0) {
        m_stepColumns = m_scrollAmount;
        m_scrollIndex = 1;
        loadScrollCell();
    }
    ++m_scrollColumn;
    if (m_scrollColumn > kColumnsPerCell) {
        // A new step size only takes hold at a character boundary.
        m_stepColumns = m_scrollAmount;
        ++m_scrollIndex;
        if (m_scrollIndex > m_caption.size()) {
            if (reportFinished())
                return;
            m_scrollIndex = 1;
        }
        m_scrollColumn = 1;
        loadScrollCell();
    }

    // Shift the display left and feed the next dot columns in at the right;
    // every slice ends 3 pixels past the entry column.
    const int e = m_scrollEntryX;
    QImage& c = m_container->image();
    const int sliceX = m_scrollCellX + 3 * m_scrollColumn;
    switch (m_stepColumns) {
    case 0:
        Blit(c, 0, 0, e, kDotCellHeight, c, 3, 0);
        Blit(c, e, 0, 3, kDotCellHeight, m_sourceSheet, sliceX, m_scrollCellY);
        break;
    case 1:
        Blit(c, 0, 0, e - 3, kDotCellHeight, c, 6, 0);
        Blit(c, e - 3, 0, 6, kDotCellHeight, m_sourceSheet, sliceX, m_scrollCellY);
        m_scrollColumn += 1;
        break;
    case 2:
        Blit(c, 0, 0, e - 6, kDotCellHeight, c, 9, 0);
        Blit(c, e - 6, 0, 9, kDotCellHeight, m_sourceSheet, sliceX, m_scrollCellY);
        m_scrollColumn += 2;
        break;
    default:
        Blit(c, 0, 0, e - 18, kDotCellHeight, c, 18, 0);
        Blit(c, e - 18, 0, 21, kDotCellHeight, m_sourceSheet, m_scrollCellX, m_scrollCellY);
        m_scrollColumn = kColumnsPerCell;
        break;
    }
}

void DotMatrixBoard::flashStep()
{
    m_flashOn = !m_flashOn;
    if (!m_flashOn) {
        Cls();
        return;
    }
    DrawMessage();
    --m_flashCount;
    if (m_flashCount <= 0) {
        m_effect = BoardEffect::Static;
        reportFinished();
    }
}
