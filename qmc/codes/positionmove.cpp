// positionmove.cpp: the insertion point placed at a point of the current view.
#include "codes/positionmove.h"

#include "commands/moves.h"
#include "engine/stepping.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "format/cursorx.h"
#include "format/breaks/linerecord.h"
#include "format/fmtstate.h"
#include "format/state/linewalk.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

namespace {

constexpr WORD kPmLineEnd = 0xFFFF;   // EdtGotoLineX's line end
constexpr WORD kPmExtendingMove = 0x01EF;   // PositionMove extending the selection

// The bottom of a line of a page, in the measure of the view.
LONG LineBottom(const DSPPAGE& page, const DSPLINE& line, bool bPageView)
{
    return DspPageTop(page) + (bPageView ? line.topPage + line.heightPage : line.topNormal + line.heightNormal);
}

// The formatter's lists describe the lines up to the cursor's: formats forward a line at a time
// until the cursor's line reaches below y, so that the lines at y are laid out. True when the
// text ended first (y lies below the last line; the cursor is at the end).
bool LayOutTo(LONG y, bool bPageView)
{
    const DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    // Each step forward reaches a line end further on or the end of the text, so the walk ends.
    for (;;) {
        const auto* pPage = reinterpret_cast<const DSPPAGE*>(pages.pCurrent);
        const auto* pLine = reinterpret_cast<const DSPLINE*>(lines.pCurrent);
        if (pPage != nullptr && pLine != nullptr && LineBottom(*pPage, *pLine, bPageView) > y)
            return false;
        if (EngForwardToLineEnd() == 1)
            return true;
    }
}

// The line under the point in a table: the lines of a row stand side by side at one height, cell
// after cell in the text, so the page's line order alone (FmtPageForPosition: the last line that
// starts above y) takes the row's last cell whatever the point's x. The document window's line
// search (FmtLineAtPoint) knows the cells: a cell's line it finds is taken.
DWORD LineUnderPoint(DWORD iFound, LONG x, LONG y)
{
    DWORD iLine = 0;
    LONG iColumn = -1;
    if (!FmtLineAtPoint(x, y, &iLine, &iColumn))
        return iFound;
    const auto* pAt = static_cast<const DSPLINE*>(DAMlock(&g_eng.doc.aLists[kDspListLines], iLine));
    return pAt != nullptr && (pAt->kindFlags & kDlTableLine) != 0 ? iLine : iFound;
}

}  // namespace

namespace {

// Walks the cursor to the view point. False when no page is laid out there (the cursor may have
// moved on the way).
bool MoveToPoint(LONG x, LONG y)
{
    const bool bPageView = (DspCurrentViewMode() & 0x03) == kVwViewPage;
    DWORD iPage = 0;
    DWORD iLine = 0;
    if (LayOutTo(y, bPageView)) {
        // Below the last line: the end of the text, where the cursor stands now.
        EdtGotoLineX(kPmLineEnd);
        return true;
    }
    if (FmtPageForPosition(y, &iPage, &iLine) != 0)
        return false;
    iLine = LineUnderPoint(iLine, x, y);
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], iPage));
    if (pPage == nullptr)
        throw CQuillmarkException(1);
    // Page view sets the pages off from the view's left edge; the lines measure from the page's.
    const LONG xLine = x - (bPageView ? LONG(pPage->leftOffset) : 0);
    const DWORD dwLineOfPage = iLine - pPage->firstLine + 1;
    (void)FmtWalkLinesTo(FmtPageNumber, iPage + 1);
    (void)FmtGotoLineOfPage(dwLineOfPage);
    // From the line's start to the nearer edge of the character under the point (a point in its
    // right half puts the insertion point after it), measured where the line is drawn (a centred
    // or right-aligned line's offset included), as the point is. A point left of the text, in a
    // cell's margin too, stays at the line's start.
    (void)EngBackToLineStart();
    FmtGotoXStopAtBreak(std::clamp<LONG>(xLine, 0, kPmLineEnd - 1));
    EdtSetSlideBack(true);
    (void)FmtRefreshAtCursor(0);
    return true;
}

// The text offset of a marker; the cursor stays.
DWORD MarkOffset(BYTE h)
{
    const DWORD dwHere = EngTextCursorOffset();
    EngMarkSeek(h);
    const DWORD dw = EngTextCursorOffset();
    EngTextMoveRawTo(dwHere);
    return dw;
}

// For the extending move: a new place before the selection's first end extends it from its far
// (last) end, one after its last end from its near (first) end: the anchor is taken again at that
// end, the cursor kept at the new place (hNew).
void AnchorAtFarEnd(DWORD dwFirst, DWORD dwLast, BYTE hNew)
{
    const DWORD dwNew = EngTextCursorOffset();
    if (dwNew >= dwFirst && dwNew <= dwLast)
        return;
    EngTextMoveRawTo(dwNew < dwFirst ? dwLast : dwFirst);
    (void)FmtRefreshAtCursor(0);
    EdtTakeSnapshot(&g_eng.doc.selAnchor, TRUE);
    EngMarkSeek(hNew);
    (void)FmtRefreshAtCursor(0);
}

}  // namespace

int PositionMove(CQMToken* pToken)
{
    if (pToken == nullptr || (pToken->m_cParams != 2 && pToken->m_cParams != 4))
        return -96;
    const LONG x = pToken->ParamValue(0);
    const LONG y = pToken->ParamValue(1);
    const bool fExtend = pToken->m_wNumber == kPmExtendingMove;
    const bool fSelection = g_eng.doc.wSelection != 0;
    DWORD dwFirst = 0;
    DWORD dwLast = 0;
    if (fSelection) {
        dwFirst = MarkOffset(EdtGetSelectionStartMark());
        dwLast = MarkOffset(EdtGetSelectionEndMark());
    }
    const BYTE hWas = EngMarkSave();
    if (!MoveToPoint(x, y)) {
        // A point that cannot be reached leaves the cursor where it was.
        EngMarkSeekFree(hWas);
        return 0;
    }
    if (fSelection) {
        if (fExtend) {
            const BYTE hNew = EngMarkSave();
            AnchorAtFarEnd(dwFirst, dwLast, hNew);
            EngMarkFree(hNew);
        }
        EdtExtendSelection();
    }
    EngMarkFree(hWas);
    // A click moves the insertion point without a redraw of the command's own, so the executor
    // asks nothing of the bars: the position box, the ruler and the property bar are asked to
    // follow it here, as after a command that drew.
    EngAfterCommandCodes();
    return 0;
}
