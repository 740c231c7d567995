// columnborder.cpp: the border of a newspaper column set's column around a rectangle.
#include "display/lines/columnborder.h"

#include "boxes/draw/devgrid.h"
#include "display/driver/picturecache.h"
#include "display/driver/services.h"
#include "display/lines/cellborders.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsptables.h"
#include "display/lines/pageborder.h"
#include "format/fonts/typingpath.h"
#include "engine/enghooks.h"

#include <algorithm>

namespace {

// Works out which sides of a column's frame a rectangle gets and where its edges lie, then hands
// frame, fill area and border reference to the pfnRefDrawBorderFrame hook. Set and column are not
// parameters: they are looked up through the column-set and text-area words of the context's line
// state, so a caller points those words at the column first. The box picture can keep a call and
// replay it later; the words are not kept with it and must name the same column again at replay.
inline constexpr WORD kCbdViewPrinting = 6;
inline constexpr DWORD kCbdModeNoLeftLines = 0x40;   // FmtTestModeFlags: no left lines
inline constexpr BYTE kCbdSpanMask = 0x7F;
// The mode values the reference tools draw a column border's frame with besides its sides.
inline constexpr UINT kCbdFrameMode = 1;

}  // namespace

void DspDrawColumnBorder(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG height, WORD wLineFlags, WORD wFlags,
                         WORD wExtraFlags)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || (c.flags & kDcBordersDrawn) != 0)
        return;
    const auto set = DspSlotCopy<DSPCOLSET>(pCtx, kSlotColSet, kDspListColSets, c.state.word[kLsColSet]);
    if (!set)
        return;
    const DSPBORDERREF* pRef = DspBorderRefAt(pCtx, set->borderRef);
    const auto column = DspSlotCopy<DSPCOLUMN>(pCtx, kSlotColumn, kDspListColumns, c.state.word[kLsTextArea]);
    if (pRef == nullptr || !column)
        return;

    // Both ends are inclusive, hence the - 1. A side not chosen below keeps the caller's edge; a
    // left side, right side or gap moves its edge to the column's own.
    RECT rc{x, y, x + width - 1, y + height - 1};
    // These stay 0 outside tables and when the table or cell record cannot be read. The test
    // uFirst + uSpan == uCount is then 0 == 0, so the rectangle counts as reaching the column's
    // right edge.
    UINT uFirst = 0, uSpan = 0, uCount = 0;
    bool bTable = false;
    if ((wLineFlags & kCbdTableLine) != 0) {
        const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, c.state.word[kLsTable]);
        const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, c.state.word[kLsCell]);
        if (table && cell) {
            bTable = true;
            uFirst = cell->firstColumn;
            uSpan = cell->columnSpan & kCbdSpanMask;
            uCount = table->columnCount;
        }
    }
    const bool bFirstColumn = column->number == 1;
    const bool bLastColumn = column->number == set->columnCount;
    // xRight is exclusive while rc.right is inclusive: a last column at 5000, 3000 wide, with a
    // rightExtension of 100 gives xRight 8100 and rc.right 8099.
    const LONG xLeft = std::max<LONG>(0, LONG(column->left) - (bFirstColumn ? set->leftExtension : 0));
    const LONG xRight = LONG(column->left) + column->width + (bLastColumn ? set->rightExtension : 0);

    UINT uSides = 0;
    const bool bInnerCell = bTable && uFirst != 0 && (wLineFlags & kCbdCellLeft) == 0;
    if ((wFlags & kCbdNoLeft) == 0 && !bInnerCell && FmtTestModeFlags(kCbdModeNoLeftLines) != 1) {
        uSides |= kCbdSideLeft;
        rc.left = xLeft;
    }
    // In a table of 3 columns, a cell at 2 spanning 1 gives 2 + 1 == 3 and passes; a cell at 0
    // spanning 2 gives 2 and does not.
    if ((wExtraFlags & kCbdNoRight) == 0 && uFirst + uSpan == uCount) {
        rc.right = LONG(column->left) + column->width - 1;
        if (bLastColumn) {
            rc.right += set->rightExtension;
            uSides |= kCbdSideRight;
        } else {
            uSides |= kCbdGap;
        }
    }
    if ((wFlags & kCbdTop) != 0)
        uSides |= kCbdSideTop;
    if ((wFlags & kCbdBottom) != 0)
        uSides |= kCbdSideBottom;

    // The fill points stay in page coordinates; the transform below changes rc alone.
    const POINT fillTl{xLeft, LONG(set->topPage) + c.pageOriginY};
    const POINT fillBr{xRight, LONG(set->endPage) - set->borderInset + c.pageOriginY};
    if (DspCurrentViewMode() == kCbdViewPrinting)
        BoxTransformRectPrint(&rc);
    else
        BoxTransformRectScreen(&rc);
    // FIXME: a box picture drawn in colour mode takes the sides that have colours through view
    // operation 36 instead; that waits for the box picture's drawing state and the colour record.
    const POINT tl{rc.left, rc.top}, br{rc.right, rc.bottom};
    EngCallHook(g_engHooks.pfnRefDrawBorderFrame, uSides & ~kCbdGap, kCbdFrameMode, uSides, &tl, &br, pRef, pCtx, &fillTl, &fillBr);
}

void DspRecordColumnBorder(DSPBOXPICTURE* pPicture, LONG x, LONG y, LONG width, LONG height, WORD wLineFlags,
                           WORD wFlags, WORD wExtraFlags)
{
    pPicture->columnBorder[0] = x;
    pPicture->columnBorder[1] = y;
    pPicture->columnBorder[2] = width;
    pPicture->columnBorder[3] = height;
    pPicture->columnBorderFlags[0] = wLineFlags;
    pPicture->columnBorderFlags[1] = wFlags;
    pPicture->columnBorderFlags[2] = wExtraFlags;
}

void DspReplayColumnBorder(DSPBOXPICTURE* pPicture, DRAWCTX* pCtx)
{
    const LONG* v = pPicture->columnBorder;
    const WORD* f = pPicture->columnBorderFlags;
    DspDrawColumnBorder(pCtx, v[0], v[1], v[2], v[3], f[0], f[1], f[2]);
}
