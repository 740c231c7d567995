// clickandtype.cpp: click and type into white space: the placement of new text computed for a
// point (for the shadow cursor on every mouse move) and its execution on a click or a drop,
// which fills the gap with hard returns, a column break, a centring or flush-right code, tabs or
// indents and spaces.
#include "docwnd/clickandtype.h"

#include "cmdnumbers.h"
#include "core/displaysettings.h"
#include "core/token.h"
#include "display/dspstate.h"
#include "display/hitareas.h"
#include "display/driver/update.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "docwnd/cursors.h"
#include "docwnd/docchange.h"
#include "docwnd/dragdrop.h"
#include "docwnd/mouse.h"
#include "docwnd/mouseseams.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/uphooks.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/textstore.h"
#include "format/breaks/justify.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/refresh.h"

#include <algorithm>
#include <limits>

static_assert(kVwCtTabsMax == kEngTabStops, "a line's tab set is the engine's");

VWCTPLACE g_vwCt{0, 0, 0, 0, 0, 0, 0, -1, 0, {}, FALSE};

namespace {

// The codes the execution inserts.
constexpr BYTE kCtJustifyGroup = 0xD3;
constexpr BYTE kCtJustifySub = 5;
constexpr UINT kCtJustifyData = 9;
constexpr BYTE kCtFlushRightSub = 0x80;
constexpr BYTE kCtCentreSub = 0x40;
// A variable-length code's size argument: its data with the flags byte, plus the group,
// subgroup, both size words and the closing group byte less the two the argument leaves out.
constexpr UINT kCtVarSizeExtra = 7;

// Wide lines have a fixed zone margin; narrower ones a quarter of their width, and a quarter of
// at most this collapses the zones.
constexpr LONG kCtWideLine = 2401;
constexpr LONG kCtWideMargin = 600;
constexpr LONG kCtCollapsedMargin = 150;
constexpr LONG kCtExactMargin = 2;

DWORD& CtState() { return g_vwCursor.dwClickTypeState; }

DWORD CtGiveUp()
{
    CtState() &= kVwClickTypeKeep;
    g_vwCt.fPending = FALSE;
    return CtState();
}

// The nearest tab stop at or left of x (bLeft) or at or right of it, within [lo, hi]; x itself
// when there is none.
LONG CtSnapToStop(const VWCTGEOM& g, LONG x, bool bLeft, LONG lo, LONG hi)
{
    LONG best = x;
    bool bFound = false;
    for (UINT i = 0; i < g.cTabs; ++i) {
        const LONG t = g.aTabs[i].x;
        if (t < lo || t > hi || (bLeft ? t > x : t < x))
            continue;
        if (!bFound || (bLeft ? t > best : t < best)) {
            best = t;
            bFound = true;
        }
    }
    return best;
}

// Counts the tab stops from the left limit towards x: a stop counts when it lies left of the
// point or, without space snapping, when the point lies beyond half-way to it. Answers the
// placement reached and sets the count and the last stop's alignment bits.
LONG CtCountTabs(const VWCTGEOM& g, LONG left, LONG x, DWORD* pcTabs, DWORD* pdwAlign)
{
    const bool fSpaces = (g.bSnap & kVwSnapSpaces) != 0;
    LONG p = left;
    *pcTabs = 0;
    *pdwAlign = 0;
    for (UINT i = 0; i < std::min<UINT>(g.cTabs, kVwCtTabsMax); ++i) {
        const VWCTTAB& t = g.aTabs[i];
        // A stop closer than the font's narrowest width to the placement cannot be reached.
        if (t.x < p + std::max<LONG>(g.lMinWidth, 1))
            continue;
        const bool bPassed = t.x < x;
        if (!bPassed && (fSpaces || x <= p + (t.x - p) / 2))
            break;
        ++*pcTabs;
        p = t.x;
        const BYTE bAlign = t.bAlign & kEngTabAlignMask;
        *pdwAlign = bAlign == kVwTabAlignRight ? DWORD(kVwCtTabRight) : bAlign == kVwTabAlignCentre ? DWORD(kVwCtTabCentre) : 0u;
        if (!bPassed)
            break;
    }
    return p;
}

int CtInsertVarCode(BYTE bGroup, BYTE bSubgroup, UINT cbData)
{
    BYTE abData[1 + kCtJustifyData] = {};   // the flags byte, then zero data
    return EngInsertCodeAndStep(bGroup, bSubgroup, 1 + cbData + kCtVarSizeExtra, abData);
}

// A hard return at the cursor, which then stands after it (and after the undo brackets the
// insertion may have put round it). The cursor is carried over them code by code through the
// formatter, so that its running state ends the line there: carried raw, the lines below stayed
// one short until the next full layout, and text typed after the click stood a line too high.
int CtInsertReturn()
{
    const DWORD dwAt = EngTextCursorOffset();
    const DWORD cbBefore = EngTextLength();
    const int nStatus = EngInsertCode(kCodeHardReturn, 0, 0, nullptr, nullptr, nullptr);
    const DWORD dwTarget = dwAt + (EngTextLength() - cbBefore);
    while (EngTextCursorOffset() < dwTarget && !EngTextCursorAtEnd()) {
        const DWORD dwBefore = EngTextCursorOffset();
        (void)FmtCodeAdvance();
        if (EngTextCursorOffset() <= dwBefore)
            break;
    }
    if (EngTextCursorOffset() < dwTarget)
        (void)EngTextMoveForward(dwTarget - EngTextCursorOffset());
    return nStatus;
}

// Inserts the placement computed last, in its order.
void CtInsertPlacement(DWORD dwState, BYTE bJustify)
{
    if (g_vwCt.cColumnBreaks == kVwCtColumnsOffCount) {
        (void)TokSendIntegers(kCmdPosDocBottom, {});
        (void)TokSendIntegers(kCmdColumnsOff, {});
    } else {
        for (DWORD i = 0; i < g_vwCt.cColumnBreaks; ++i)
            (void)TokSendIntegers(kCmdHardColumnBreak, {});
    }
    // Each return is laid out before the next goes in, so that the lines below follow it.
    for (DWORD i = 0; i < g_vwCt.cReturns; ++i) {
        (void)CtInsertReturn();
        // The new line must not take over a centred or flushed paragraph's justification.
        if (i == 0 && ((bJustify == kVwJustCentre && (dwState & kVwCtCentre) == 0) ||
                       (bJustify == kVwJustRight && (dwState & kVwCtRight) == 0)))
            (void)CtInsertVarCode(kCtJustifyGroup, kCtJustifySub, kCtJustifyData);
        (void)FmtRefreshAtCursor(0);
    }
    // The alignment codes go in as the keys type them, without an area: the layout gives each
    // the area it keeps its targets in. (An area of zeros written with the code was read as a
    // target at the page's left edge, where the text after it was drawn.)
    if ((dwState & kVwCtRight) != 0 && bJustify != kVwJustRight)
        (void)CtInsertVarCode(kGroupTab, kCtFlushRightSub, 0);
    else if ((dwState & kVwCtCentre) != 0 && bJustify != kVwJustCentre)
        (void)CtInsertVarCode(kGroupTab, kCtCentreSub, 0);
    const WORD wTab = (g_vwCt.geom.bSnap & kVwSnapIndent) != 0 ? kCmdIndent : kCmdTab;
    for (DWORD i = 0; i < g_vwCt.cTabs; ++i) {
        (void)TokSendIntegers(wTab, {});
        (void)FmtRefreshAtCursor(0);
    }
    for (DWORD i = 0; i < g_vwCt.cSpaces; ++i) {
        (void)EngInsertCodeAndStep(kCodeSoftSpace, 0, 0, nullptr);
        (void)FmtInvalidateAll();
    }
}

void CtExecute(DWORD dwMode)
{
    const bool fDrop = (dwMode & kVwCtModeDrop) != 0;
    const bool fOurStep =
        g_vwCt.lUndoStep >= 0 && EngCallHook(g_wndUpHooks.pfnEdtUndoTopStepNumber, 0) == g_vwCt.lUndoStep;
    if (!fOurStep && !g_vwCt.fPending)
        return;
    // A text dragged from a window lands at the drop marker.
    if (fDrop && g_vwDrag.hSource != nullptr)
        EngCallHook(g_wndUpHooks.pfnEdtGoToDropMarker);
    // A second click in white space replaces the first one's filling.
    if (fOurStep) {
        EngCallHook(g_wndUpHooks.pfnEdtUndoTopStep);
        g_vwCt.lUndoStep = -1;
    }
    const DWORD dwState = g_vwCt.dwSavedState;
    if (!g_vwCt.fPending || (dwState & kVwCtKinds) == 0)
        return;
    g_vwCt.fPending = FALSE;
    (void)FmtRefreshAtCursor(0);
    EngCallHook(g_wndUpHooks.pfnEdtSetCommandMark, kCmdPositionMove);
    VwFlushDocumentChanged();
    EngCallHook(g_wndUpHooks.pfnEdtNestClass8Raise);
    ++g_vwMouse.clickNesting;
    EngCallHook(g_wndUpHooks.pfnEdtRefreshHold);
    CtInsertPlacement(dwState, g_vwCt.geom.bJustify);
    EngCallHook(g_wndUpHooks.pfnEdtRefreshRelease, 1);
    --g_vwMouse.clickNesting;
    EngCallHook(g_wndUpHooks.pfnEdtNestClass8Lower);
    EngCallHook(g_wndUpHooks.pfnEdtSetCommandMark, 0);
    if (fDrop) {
        EngCallHook(g_wndUpHooks.pfnEdtUpdateDropMarker);
    } else {
        (void)FmtRefreshAtCursor(0);
        g_vwCt.lUndoStep = EngCallHook(g_wndUpHooks.pfnEdtUndoTopStepNumber, 0);
        g_eng.fDocChanged = 1;
    }
    // The display is brought up to date and the caret shown where the filling ends.
    VIEWSTATE* pView = g_dsp.pView;
    if (pView != nullptr && pView->ops != nullptr) {
        DspUpdateDisplay();
        pView->ops->ShowCaret(pView);
    }
}

// The columns of the line's column set, when it has more than one: their text edges (the column
// less its half-gutters) and the bottom of the current column's text.
void CtColumnsOf(const DSPLINE& line, bool bPage, LONG lPageOffset, VWCTGEOM* pGeom)
{
    DSPLISTS* pLists = g_dsp.pDspLists;
    if (pLists == nullptr)
        return;
    const auto* pSet = static_cast<const DSPCOLSET*>(DAMlock(&pLists->list[kDspListColSets], line.columnSet));
    if (pSet == nullptr || pSet->columnCount < 2)
        return;
    VWCTGEOM& g = *pGeom;
    const LONG xLine = line.left;
    for (UINT j = 0; j < std::min<UINT>(pSet->columnCount, kVwCtColumnsMax); ++j) {
        const auto* pCol = static_cast<const DSPCOLUMN*>(DAMlock(&pLists->list[kDspListColumns], pSet->firstColumn + j));
        if (pCol == nullptr)
            return;
        const LONG left = LONG(pCol->left) + pCol->offLeft;
        const LONG right = LONG(pCol->left) + pCol->width - pCol->offRight;
        g.aColumns[g.cColumns++] = VWCTCOLUMN{left, right};
        if (xLine >= pCol->left && xLine < LONG(pCol->left) + pCol->width) {
            g.iColumn = j;
            const auto* pGap = static_cast<const DSPCOLGAP*>(DAMlock(&pLists->list[kDspListColGaps], pSet->firstGap + j));
            if (pGap != nullptr)
                g.lColumnTextBottom = (bPage ? pGap->bottomPage : pGap->bottomNormal) + lPageOffset;
        }
    }
    g.fColumns = true;
}

}  // namespace

void VwClickAndTypeReset()
{
    g_vwCt = VWCTPLACE{0, 0, 0, 0, 0, 0, 0, -1, 0, {}, FALSE};
}

DWORD VwClickAndTypeDrop()
{
    return CtGiveUp();
}

bool VwClickAndTypeAllowed()
{
    const bool bOn = g_vwShadow.cSuspend == 0 && (g_vwShadow.dwState & 0x02) != 0 &&
                     (g_vwShadow.dwState & kVwShadowHeldOff) == 0 &&
                     (EngCallHook(g_wndUpHooks.pfnTblSelectedTools, 0) & kVwToolsAll) == 0;
    if (!bOn)
        (void)CtGiveUp();
    return bOn;
}

DWORD VwClickAndTypeCompute(const VWCTGEOM& g, LONG x, LONG y, DWORD dwMode)
{
    CtState() &= kVwClickTypeKeep;
    g_vwCt.cReturns = g_vwCt.cTabs = g_vwCt.cSpaces = g_vwCt.cColumnBreaks = 0;
    g_vwCt.fPending = FALSE;
    // No placement outside the line's margins, without a line height, or below the last whole
    // line that fits on the page.
    if (x < g.lLeftMargin || x > g.lRightMargin || x < g.lLeftLimit || g.lHeight <= 0)
        return CtGiveUp();
    const LONG cWhole = (g.lPageBottom - g.lTop) / g.lHeight;
    if (y >= g.lTop + g.lHeight * cWhole)
        return CtGiveUp();
    const VWCTCOLUMN* pCol = g.fColumns && g.iColumn < g.cColumns ? &g.aColumns[g.iColumn] : nullptr;
    if (pCol != nullptr && x > pCol->right && y > g.lColumnTextBottom && g.fColumnGiveUp)
        return CtGiveUp();

    // The vertical kind.
    const LONG lBottom = g.lTop + g.lHeight;
    DWORD dwKind = 0;
    if ((dwMode & kVwCtModeNoVertical) == 0) {
        if (y >= lBottom || (pCol != nullptr && x > pCol->right))
            dwKind = kVwCtBelow;
        else if (g.fAfterTextAllowed)
            dwKind = kVwCtAfterText;
        else if (!g.fBesideForbidden)
            dwKind = kVwCtBeside;
    }
    if (dwKind == 0)
        return CtGiveUp();
    // A point over the line's text is no white space: the click only places the insertion point
    // between the characters under it.
    if ((dwKind == kVwCtBeside || dwKind == kVwCtAfterText) && x <= g.lLineEnd)
        return CtGiveUp();

    // The horizontal limits, and the column the point lies in.
    LONG left = pCol != nullptr ? pCol->left : g.lLeftMargin;
    LONG right = pCol != nullptr ? pCol->right : g.lRightMargin;
    if (dwKind == kVwCtAfterText)
        left = g.lLineEnd;
    if (dwKind == kVwCtBelow && pCol != nullptr && x > pCol->right) {
        UINT j = g.iColumn + 1;
        while (j < std::min(g.cColumns, kVwCtColumnsMax) && x > g.aColumns[j].right)
            ++j;
        if (j < std::min(g.cColumns, kVwCtColumnsMax) && x >= g.aColumns[j].left) {
            g_vwCt.cColumnBreaks = j - g.iColumn;
            left = g.aColumns[j].left;
            right = g.aColumns[j].right;
        } else {
            // Beyond the last column: the columns are turned off and the page's margins hold.
            g_vwCt.cColumnBreaks = kVwCtColumnsOffCount;
            CtState() |= kVwCtColumnsOff;
            left = g.lLeftMargin;
            right = g.lRightMargin;
        }
    }
    if (dwKind == kVwCtBelow && y >= lBottom)
        g_vwCt.cReturns = DWORD((y - lBottom + g.lHeight - 1) / g.lHeight);
    if (g_vwCt.cReturns == 0 && dwKind == kVwCtBelow && y >= lBottom)
        g_vwCt.cReturns = 1;

    // The zones: left, centre band, right.
    const bool fExact = (CtState() & kVwCtExact) != 0;
    const LONG w = right - left;
    LONG lMargin = fExact ? kCtExactMargin : w >= kCtWideLine ? kCtWideMargin : w / 4;
    const bool fCollapsed = !fExact && w < kCtWideLine && lMargin <= kCtCollapsedMargin;
    const LONG m = ((dwKind == kVwCtAfterText ? g.lLeftMargin : left) + right) / 2;
    LONG leftZoneEnd = (left + m) / 2;
    LONG rightZoneStart = (m + right) / 2;
    LONG bandLeft = m - lMargin;
    LONG bandRight = m + lMargin;
    if ((g.bSnap & kVwSnapTabs) != 0 && (lMargin > kCtCollapsedMargin || fExact)) {
        leftZoneEnd = CtSnapToStop(g, leftZoneEnd, true, left, right);
        bandLeft = CtSnapToStop(g, bandLeft, true, left, right);
        rightZoneStart = CtSnapToStop(g, rightZoneStart, false, left, right);
        bandRight = CtSnapToStop(g, bandRight, false, left, right);
    }
    if (fCollapsed) {
        leftZoneEnd = std::numeric_limits<LONG>::max();
        rightZoneStart = std::numeric_limits<LONG>::max();
        bandLeft = bandRight = std::numeric_limits<LONG>::min();
    }

    // The classification.
    if (dwKind == kVwCtAfterText && x <= g.lLineEnd + lMargin)
        return CtGiveUp();
    if ((g.bJustify == kVwJustCentre || g.bJustify == kVwJustRight) && dwKind != kVwCtBelow)
        return CtGiveUp();
    DWORD dwBits = 0;
    LONG lPlace = left;
    if (x > rightZoneStart) {
        dwBits = kVwCtRight;
        lPlace = right;
    } else if (x > bandLeft && x < bandRight) {
        if (dwKind != kVwCtAfterText || g.lLineEnd <= m - lMargin) {
            dwBits = kVwCtCentre;
            lPlace = m;
        }
    } else if (x < leftZoneEnd) {
        if (dwKind == kVwCtBelow)
            dwBits = kVwCtLeft;
    } else if ((g.bSnap & kVwSnapTabs) != 0) {
        dwBits = kVwCtLeft;
        DWORD dwAlign = 0;
        lPlace = CtCountTabs(g, left, x, &g_vwCt.cTabs, &dwAlign);
        dwBits |= dwAlign;
        if ((g.bSnap & kVwSnapSpaces) != 0 && x > lPlace) {
            g_vwCt.cSpaces = DWORD((x - lPlace) / std::max<LONG>(g.lSpaceWidth, 1));
            lPlace += LONG(g_vwCt.cSpaces) * std::max<LONG>(g.lSpaceWidth, 1);
        }
    }
    if ((dwBits & kVwCtKinds) == 0)
        return CtGiveUp();
    if (g.fInTable && dwKind == kVwCtBelow && g.fColumns)
        return CtGiveUp();
    if ((dwBits & kVwCtLeft) == 0)
        g_vwCt.cTabs = g_vwCt.cSpaces = 0;

    CtState() |= dwBits | dwKind | (g.fInTable ? DWORD(kVwCtInTable) : 0u);
    g_vwCt.xTarget = lPlace;
    g_vwCt.yTarget = g.lTop + LONG(g_vwCt.cReturns) * g.lHeight;
    g_vwCt.lLineSpacing = g.lHeight;
    g_vwCt.dwSavedState = CtState();
    g_vwCt.geom = g;
    g_vwCt.fPending = TRUE;
    return CtState();
}

void VwClickAndTypeGeometry(const DSPLINE& line, DWORD iLine, LONG lSegment, LONG lPageOffset, const DSPPAGE* pPage,
                            VWCTGEOM* pGeom)
{
    VWCTGEOM& g = *pGeom;
    g = VWCTGEOM{};
    const bool bPage = g_dsp.pView != nullptr && g_dsp.pView->wViewMode >= kVwViewPage;
    g.lLeftEdge = line.left;
    g.lLeftMargin = line.marginLeft;
    g.lRightMargin = line.marginRight;
    g.lLeftLimit = bPage ? LONG(line.left) + lPageOffset : 0;
    g.lTop = (bPage ? line.topPage : line.topNormal) + lPageOffset;
    g.lHeight = std::max<LONG>(bPage ? line.heightPage : line.heightNormal, line.lineHeight);
    g.lPageBottom = std::numeric_limits<LONG>::max() / 2;
    if (pPage != nullptr) {
        const LONG lBottom = bPage ? (pPage->bottomAreaTop != 0 ? pPage->bottomAreaTop : pPage->pageHeightPage)
                                   : pPage->pageHeightNormal;
        if (lBottom > 0)
            g.lPageBottom = lBottom + lPageOffset;
    }
    // The line record's width is the whole line's, whatever its text: the text's end is where
    // the walk along the line's codes ends, moved sideways as a centred or right-aligned line is
    // drawn.
    g.lLineEnd = DspLineTextEnd(line, iLine) + lPageOffset;
    if (lSegment >= 0 && g_dsp.pDspLists != nullptr)
        g.lLineEnd += FmtLineAlignOffset(&g_dsp.pDspLists->list[kDspListSegments], line, DWORD(lSegment));
    g.fAfterTextAllowed = false;
    g.fBesideForbidden = (line.kindFlags & kDlTableLine) != 0;
    g.fInTable = (line.kindFlags & kDlTableLine) != 0;
    g.bJustify = g_fmt.justifyKind;
    g.bSnap = g_appDisplaySettings.bShadowSnap;
    g.lSpaceWidth = g_fmt.spaceWidth;
    g.lMinWidth = 1;
    for (UINT i = 0; i < kEngTabStops; ++i) {
        const ENGTABSTOP& t = g_eng.aTabStops[i];
        if (t.wPos == 0 || t.wPos == 0xFFFF)
            continue;
        g.aTabs[g.cTabs++] = VWCTTAB{g.lLeftMargin + t.wPos, t.bType};
    }
    CtColumnsOf(line, bPage, lPageOffset, &g);
}

void VwClickAndType(const DSPLINE* pLine, DWORD iLine, LONG lSegment, LONG lPageOffset, LONG x, LONG y, DWORD dwMode,
                    const DSPPAGE* pPage)
{
    if (!VwClickAndTypeAllowed())
        return;
    if ((dwMode & kVwCtModeExecute) != 0) {
        CtExecute(dwMode);
        return;
    }
    if (pLine == nullptr) {
        (void)CtGiveUp();
        return;
    }
    VWCTGEOM g;
    VwClickAndTypeGeometry(*pLine, iLine, lSegment, lPageOffset, pPage, &g);
    (void)VwClickAndTypeCompute(g, x, y, dwMode);
}

void VwClickAndType(int nMode)
{
    VwClickAndType(nullptr, 0, -1, 0, 0, 0, DWORD(nMode));
}
