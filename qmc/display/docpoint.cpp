// docpoint.cpp: moving the cursor to the text under a point of the document view.
#include "engine/enghooks.h"
#include "display/viewcaret.h"

#include "core/qmexception.h"
#include "core/token.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/lineseek.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/justify.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linestart.h"
#include "format/fmtstate.h"
#include "format/breaks/linerecord.h"
#include "format/cursorx.h"
#include "format/lineseams.h"
#include "format/state/linewalk.h"
#include "platform/maker/dam/dam.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

constexpr BYTE kDpBreakKindsKeep = 10;   // break kinds that keep the cursor's direction

const DSPLINE* DpLockLine(DWORD iLine)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->cbRecord < sizeof(DSPLINE))
        return nullptr;
    return static_cast<const DSPLINE*>(DAMlock(pLines, iLine));
}

// Whether the code after the cursor is a break none of whose kinds is one of kDpBreakKindsKeep.
bool DpBeforeLeavingBreak()
{
    const WORD wCode = EngCodePeek();
    BYTE bKind = 0;
    BYTE bFlags = 0;
    EngBreakKindInfo(LOBYTE(wCode), HIBYTE(wCode), &bKind, &bFlags);
    return (bKind != 0 || bFlags != 0) && (bKind & kDpBreakKindsKeep) == 0;
}

}  // namespace

bool EngGotoLineRecordStart(DWORD dwStart, DWORD iLine)
{
    // To the line's start: back to it, or forward until the distance to the end is the line's.
    const DWORD dwLength = EngTextLength();
    if (dwStart > dwLength)
        return false;
    if (EngTextCursorOffset() > dwStart)
        (void)FmtMoveToOffset(static_cast<LONG>(dwStart));
    else if (EngTextCursorOffset() < dwStart)
        (void)FmtMoveToOffset(-static_cast<LONG>(dwLength - dwStart));
    // The formatter moves by whole lines; where its lines and the record disagree, the record's
    // start holds.
    EngTextMoveRawTo(dwStart);
    FmtReestablishLine();
    (void)FmtMakeLineCurrent(iLine);
    return true;
}

int EngGotoDocPoint(LONG x, LONG y, LONG iLine, LONG iColumn)
{
    DWORD dwLine = static_cast<DWORD>(iLine);
    if (iLine < 0) {
        LONG iFound = -1;
        if (!FmtLineAtPoint(x, y, &dwLine, &iFound))
            return 1;
        if (iColumn < 0)
            iColumn = iFound;
    }
    const DSPLINE* pLine = DpLockLine(dwLine);
    if (pLine == nullptr || g_eng.pText == nullptr)
        return 1;
    const DWORD dwStart = pLine->textStart;
    if (iColumn >= 0)
        FmtEnterColumnAtPoint(iColumn, &x);

    if (!EngGotoLineRecordStart(dwStart, dwLine))
        return 1;
    // The line's text was drawn moved by its alignment; the walk measures from its start.
    x -= FmtCurrentLineAlignOffset();

    const bool fPastText = EngGotoLineX(x) != 0;
    if (fPastText || DpBeforeLeavingBreak())
        g_eng.bPairFlags |= kEngPairBack;
    VIEWSTATE* pView = g_dsp.pView;
    if (pView != nullptr && pView->pfnPositionHook != nullptr)
        pView->pfnPositionHook(pView);
    return 0;
}

int EngGotoDocPointToken(CQMToken* pToken)
{
    const bool fFour = pToken->m_cParams >= 4;
    const LONG iLine = fFour ? pToken->ParamValue(2) : -1;
    const LONG iColumn = fFour ? pToken->ParamValue(3) : -1;
    const int r = EngGotoDocPoint(pToken->ParamValue(0), pToken->ParamValue(1), iLine, iColumn);
    if (r != 0)
        return r;
    EngFinishEdit();
    if ((g_eng.bPairFlags & kEngPairBack) != 0 && g_eng.fClickPastText != 0) {
        CQMToken click(kCmdClickPastText);
        (void)click.Send();
        EngFinishEdit();
    }
    const DWORD dwOffset = EngTextCursorOffset();
    if (FmtLineIndex() != g_eng.iPointLineLast || dwOffset != g_eng.dwPointOffsetLast) {
        g_eng.iPointLineLast = FmtLineIndex();
        g_eng.dwPointOffsetLast = dwOffset;
        const DSPLINE* pLine = DpLockLine(FmtLineIndex());
        const LONG xRight = pLine != nullptr ? FmtLineRecordRightEdge(*pLine) : 0;
        if (g_engHooks.pfnRefreshSelectionExtent != nullptr)
            g_engHooks.pfnRefreshSelectionExtent(xRight, g_fmt.column.xLeft, g_fmt.column.lRoom);
    }
    return 0;
}

namespace {

constexpr LONG kDpLineEndX = 0xFFFF;   // past every line's end

// The bottom of a line of a page, in the measure of the view.
LONG DpLineBottom(const DSPPAGE& page, const DSPLINE& line, bool bPageView)
{
    return DspPageTop(page) + (bPageView ? line.topPage + line.heightPage : line.topNormal + line.heightNormal);
}

// The formatter's lists describe the lines up to the cursor's: formats forward a line at a time
// until the cursor's line reaches below y, so that the lines at y are laid out. True when the
// text ended first (y lies below the last line; the cursor is at the end).
bool DpLayOutTo(LONG y, bool bPageView)
{
    const DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    // Each step forward reaches a line end further on or the end of the text, so the walk ends.
    for (;;) {
        const auto* pPage = reinterpret_cast<const DSPPAGE*>(pages.pCurrent);
        const auto* pLine = reinterpret_cast<const DSPLINE*>(lines.pCurrent);
        if (pPage != nullptr && pLine != nullptr && DpLineBottom(*pPage, *pLine, bPageView) > y)
            return false;
        if (EngForwardToLineEnd() == 1)
            return true;
    }
}

// The line under the point in a table: the lines of a row stand side by side at one height, cell
// after cell in the text, so the page's line order alone (FmtPageForPosition: the last line that
// starts above y) takes the row's last cell whatever the point's x. The document window's line
// search (FmtLineAtPoint) knows the cells: a cell's line it finds is taken.
DWORD DpLineUnderPoint(DWORD iFound, LONG x, LONG y)
{
    DWORD iLine = 0;
    LONG iColumn = -1;
    if (!FmtLineAtPoint(x, y, &iLine, &iColumn))
        return iFound;
    const auto* pAt = static_cast<const DSPLINE*>(DAMlock(&g_eng.doc.aLists[kDspListLines], iLine));
    return pAt != nullptr && (pAt->kindFlags & kDlTableLine) != 0 ? iLine : iFound;
}

}  // namespace

int DspMoveToViewPoint(LONG x, LONG y)
{
    const bool bPageView = (DspCurrentViewMode() & 0x03) == kVwViewPage;
    DWORD iPage = 0;
    DWORD iLine = 0;
    if (DpLayOutTo(y, bPageView))
        return kDspPointTextEnd;
    if (FmtPageForPosition(y, &iPage, &iLine) != 0)
        return kDspPointNone;
    iLine = DpLineUnderPoint(iLine, x, y);
    // The line taken may stand on another page than the point: the empty top of a cell whose
    // text begins on the next page gives that text's first line. The walk goes to its page.
    if (const auto* pLine = static_cast<const DSPLINE*>(DAMlock(&g_eng.doc.aLists[kDspListLines], iLine));
        pLine != nullptr && pLine->page != iPage)
        iPage = pLine->page;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], iPage));
    if (pPage == nullptr)
        throw CQuillmarkException(1);
    // Page view sets the pages off from the view's left edge; the lines measure from the page's.
    const LONG xLine = x - (bPageView ? LONG(pPage->leftOffset) : 0);
    const DWORD dwLineOfPage = iLine - pPage->firstLine + 1;
    // The formatter walks its lines (and pages) to the line, so that its state is the line's.
    (void)FmtWalkLinesTo(FmtPageNumber, iPage + 1);
    (void)FmtGotoLineOfPage(dwLineOfPage);
    // From the line's start to the nearer edge of the character under the point (a point in its
    // right half puts the insertion point after it), measured where the line is drawn (a centred
    // or right-aligned line's offset included), as the point is. A point left of the text, in a
    // cell's margin too, stays at the line's start.
    (void)EngBackToLineStart();
    FmtGotoXStopAtBreak(std::clamp<LONG>(xLine, 0, kDpLineEndX - 1));
    return kDspPointOnLine;
}

void DspGotoPagePoint(LONG x, LONG y)
{
    if (DspMoveToViewPoint(x, y) == kDspPointOnLine)
        (void)FmtRefreshAtCursor(0);
    EngFinishEdit();
}
