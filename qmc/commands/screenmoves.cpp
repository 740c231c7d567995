// screenmoves.cpp: the moves by screen, page, column and document, to a character and to a page
// by its numbers.
#include "commands/screenmoves.h"

#include "commands/apphooks.h"
#include "commands/codetests.h"
#include "commands/history.h"
#include "commands/moves.h"
#include "commands/statusdialog.h"
#include "core/charmap.h"
#include "core/token.h"
#include "display/lines/dsppage.h"
#include "display/lines/scrollcursor.h"
#include "display/viewstate.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/watchedfiles.h"
#include "commands/cmdseams.h"
#include "format/state/linewalk.h"
#include "format/breaks/columns.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/pagestate.h"
#include "format/cmdseams.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "format/pageseams.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tools/delseams.h"
#include "tools/moveseams.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

constexpr BYTE kScrBreakLast = 0xD0;        // break codes run from kCodeBreakFirst to here
constexpr BYTE kScrFirstRowFlagExtra = 0x40;    // a table line's first flag byte: one line more up
constexpr WORD kScrCharSpace = 0x20;
constexpr WORD kScrCodeSpace = 0x80;
constexpr WORD kScrTabTarget = 0xE0;        // PosCharacter's target for the next tab

bool ScrInTable()
{
    return (g_eng.doc.bTableState & kEngTableIn) != 0;
}

bool ScrLineFlag(DWORD dwBit)
{
    return (FmtLineFlagWord() & dwBit) != 0;
}

bool ScrInStretch()
{
    return FmtInCodeRun();
}

bool ScrPageView()
{
    return g_dsp.pView != nullptr && g_dsp.pView->wViewMode == kVwViewPage;
}


bool ScrAtBreak(WORD w)
{
    const BYTE b = BYTE(w & 0xFF);
    return w != 0 && b >= kCodeBreakFirst && b <= kScrBreakLast;
}

void ScrRecord()
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
}

// The page and document moves may format many pages: the status handling opens first.
void ScrShowStatus()
{
    (void)CmdStatusDialog(kCmdStatusOpen, 0, 0);
}

// The line's column holds the goal column.
bool ScrInGoalColumn()
{
    return g_fmt.iColumn == 0 || FmtColumnTest(g_eng.wGoalColumn) == 2;
}

// The common end of the screen moves: line start, the table cell at the target height, the
// column of the goal column, the goal column itself.
void ScrEndMove(LONG yTarget, bool bColumnStep)
{
    (void)EngBackToLineStart();
    if (ScrInTable())
        EdtTableGotoHeight(yTarget);
    if (bColumnStep) {
        for (;;) {
            const int iTest = FmtColumnTest(g_eng.wGoalColumn);
            if (iTest != 1 && iTest != 4)
                break;
            const UINT iBefore = g_fmt.iColumn;
            EdtGotoColumn(iTest == 1 ? iBefore - 1 : iBefore + 1);
            if (g_fmt.iColumn == iBefore)
                break;
        }
    }
    if (!ScrInStretch())
        FmtGotoXStopAtBreak(g_eng.wGoalColumn);
    FmtRepeatUpdateFromHere();
    FndResetWrapStart();
}

// Forward to the next line; false at the end of the text.
bool ScrNextLine()
{
    return EngForwardToLineEnd() != kEngLineAtTop;
}

// The four page numbers of the cursor's page: page, secondary page, chapter, volume.
void ScrPageNumbers(WORD awNumbers[4])
{
    const DSPPAGE* pPage = FmtCurrentPage();
    for (int i = 0; i < 4; ++i)
        awNumbers[i] = pPage != nullptr ? pPage->numbers[i] : 0;
}

// Compares the cursor's page with a request from the most significant number down (volume,
// chapter, secondary page when asked, page); -1 below, 0 equal, 1 above. A request of 0 matches.
int ScrComparePage(const LONG alAsk[4], bool bSecondary)
{
    WORD aw[4];
    ScrPageNumbers(aw);
    for (int i = 3; i >= 0; --i) {
        if (i == 1 && !bSecondary)
            continue;
        if (alAsk[i] == 0 || LONG(aw[i]) == alAsk[i])
            continue;
        return LONG(aw[i]) < alAsk[i] ? -1 : 1;
    }
    return 0;
}

// The pairs of codes that also match a target: (code found, target).
struct SCRCHARPAIR {
    BYTE bCode;
    WORD wTarget;
};
constexpr SCRCHARPAIR kScrCharPairs[] = {
    {0xB5, 0xB6}, {0xB7, 0xB9}, {0xB8, 0xB9}, {0xBA, 0xBC}, {0xBB, 0x80}, {0xBD, 0xBF}, {0xBE, 0xBF},
    {0xC0, 0xC5}, {0xC1, 0xC5}, {0xC2, 0xC5}, {0xC3, 0xC5}, {0xC4, 0xC5}, {0xC8, 0xC9}, {0xCA, 0xCC},
    {0xCB, 0xCC}, {0xCD, 0x80}, {0xCE, 0x80}, {0xCF, 0x80}, {0x83, 0x82}, {0x85, 0x84},
};

// Whether the code just stepped over (its step answer w; wWide the 16-bit character of an 0xF0)
// ends a move to wTarget.
bool ScrCharMatches(WORD w, WCHAR16 wWide, WORD wTarget)
{
    const BYTE bLead = BYTE(w & 0xFF);
    if (w < 0x80)
        return SysCharMapToChar(g_eng.doc.pDocCharMap, w) == wTarget;
    if (bLead == kCodeExtChar)
        return wWide == wTarget;
    if (wTarget == kScrTabTarget && bLead >= 0xD0)
        return EdtIsTabCode(w, TRUE) != 0;   // the next tab: no other function code compares
    if (bLead == wTarget)
        return true;
    for (const SCRCHARPAIR& p : kScrCharPairs) {
        if (p.bCode == bLead)
            return p.wTarget == wTarget;   // only the code's first pair counts
    }
    return false;
}

// PosCharacter and PosFunction: forward to just after the next code matching the parameter,
// within the limit; back where it started when there is none.
void ScrMoveToCharacter(CQMToken* pToken)
{
    if (!pToken->HasParam(0))
        return;
    // PosCharacter names its character as the first of a text, PosFunction as a number.
    WORD wTarget = 0;
    if (pToken->ParamIsString(0)) {
        const auto* pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(0));
        wTarget = pwz != nullptr ? WORD(pwz[0]) : WORD(0);
    } else {
        wTarget = WORD(pToken->ParamValue(0));
    }
    if (wTarget == 0)
        return;
    if (wTarget == kScrCharSpace)
        wTarget = kScrCodeSpace;
    const BYTE hStart = EngMarkSave();
    ScrRecord();
    int cCounted = 0;
    while (cCounted < kEdtCharSearchLimit) {
        const WORD wNext = EngCodePeek();
        const WCHAR16 wWide = (wNext & 0xFF) == kCodeExtChar ? EngCodeToChar(kEngAfterCursor, wNext) : 0;
        const WORD w = FmtCodeAdvance();
        if (w == 0)
            break;
        if (w == kEdtStepUncounted)
            continue;
        ++cCounted;
        if (ScrCharMatches(w, wWide, wTarget)) {
            EngMarkFree(hStart);
            return;
        }
    }
    EngMarkReturn(hStart);
}

// The column moves: to the line start, then to column n when columns are in force and n differs
// from the current column and lies among the columns.
void ScrColumnMove(int (*pfnTarget)(UINT iCurrent))
{
    ScrRecord();
    (void)EngBackToLineStart();
    FmtRepeatUpdateFromHere();
    const UINT iCurrent = g_fmt.iColumn;
    if (iCurrent == 0)
        return;
    const int n = pfnTarget(iCurrent);
    if (n >= 1 && n <= int(g_fmtPg.colCount) && UINT(n) != iCurrent)
        EdtGotoColumn(UINT(n));
}

}  // namespace

LONG EdtScreenLineTop()
{
    LONG y = ScrPageView() ? g_fmt.absTop : g_fmt.absTop2;
    if (ScrPageView()) {
        const DSPPAGE* pPage = FmtCurrentPage();
        if (pPage != nullptr)
            y += FmtCenterOffset(*pPage);
    }
    return y;
}

LONG EdtScreenLineBottom()
{
    return EdtScreenLineTop() + (ScrPageView() ? g_fmt.lineRec.heightPage : g_fmt.lineRec.heightNormal);
}

void EdtGotoColumn(UINT n)
{
    if (g_fmt.iColumn == 0 || n == 0)
        return;
    const LONG yLeft = EdtScreenLineTop();
    while (g_fmt.iColumn != n) {
        const UINT iBefore = g_fmt.iColumn;
        if (n > iBefore) {
            // Forward to the last line of the column, then over its end.
            while (!ScrLineFlag(kFmtLineFlagColumnLast)) {
                if (!ScrNextLine())
                    return;
            }
            if (!ScrNextLine())
                return;
        } else {
            (void)EngBackToLineStart();
            while (!ScrLineFlag(kFmtLineFlagColumnFirst)) {
                if (FmtBackOneLine() == kEngLineAtTop)
                    return;
            }
            if (FmtBackOneLine() == kEngLineAtTop)
                return;
            while (!ScrLineFlag(kFmtLineFlagColumnFirst)) {
                if (FmtBackOneLine() == kEngLineAtTop)
                    return;
            }
        }
        if (g_fmt.iColumn == iBefore)
            return;
    }
    (void)EngBackToLineStart();
    while (EdtScreenLineTop() < yLeft && !ScrLineFlag(kFmtLineFlagColumnLast)) {
        if (!ScrNextLine())
            return;
    }
}

int EdtTableColumnAtHeight(LONG y)
{
    const int iColumn = TblRememberColumn();
    int iBest = -1;
    LONG yBest = 0;
    for (const TBLROWCELL& c : TblCurrentRowCells()) {
        if (iColumn < c.iColumn || iColumn >= c.iColumn + c.cSpan)
            continue;
        if (c.yTop <= y && y < c.yBottom)
            return c.iColumn;
        // Else the nearest cell above the height.
        if (c.yBottom <= y && (iBest < 0 || c.yBottom > yBest)) {
            iBest = c.iColumn;
            yBest = c.yBottom;
        }
    }
    return iBest;
}

void EdtTableGotoHeight(LONG y)
{
    const BYTE bSlide = g_eng.bSlideFlags;
    const int iColumn = EdtTableColumnAtHeight(y);
    if (iColumn >= 0)
        (void)TblGotoColumnInRow(iColumn);
    while (EdtScreenLineBottom() < y && ScrInTable()) {
        if (!ScrNextLine())
            break;
    }
    g_eng.bSlideFlags = bSlide;
}

int PosScreenDown(CQMToken* /*pToken*/)
{
    PrfInvalidateAllProofing();
    EdtUpdateScreenGoalColumn();
    const VIEWSTATE* pView = g_dsp.pView;
    const LONG yTopPos = pView != nullptr ? pView->lTopPos : 0;
    const LONG cyWindow = pView != nullptr ? pView->lVisibleHeight : 0;
    FmtLayOutAhead(yTopPos + 2 * cyWindow);
    const LONG yStart = EdtScreenLineTop();
    ScrRecord();
    if (ScrInTable())
        (void)TblRememberColumn();
    bool bEnd = false;
    const LONG yFrom = EdtScreenLineTop();
    while (!bEnd && EdtScreenLineTop() <= yFrom)
        bEnd = !ScrNextLine();
    LONG yLargest = EdtScreenLineTop();
    LONG yTarget = yTopPos + cyWindow;
    if (EdtScreenLineBottom() > yTarget)
        yTarget += cyWindow;
    for (;;) {
        while (!bEnd && (EdtScreenLineBottom() < yTarget || !ScrInGoalColumn())) {
            bEnd = !ScrNextLine();
            yLargest = std::max(yLargest, EdtScreenLineTop());
        }
        if (bEnd) {
            (void)EngBackToLineStart();
            while (EdtScreenLineTop() < yLargest && FmtBackOneLine() != kEngLineAtTop) {
            }
            while (EdtScreenLineBottom() > yTarget && FmtBackOneLine() != kEngLineAtTop) {
            }
        } else if (EdtScreenLineBottom() > yTarget) {
            if (FmtBackOneLine() != kEngLineAtTop) {
                while (!ScrInGoalColumn() && FmtBackOneLine() != kEngLineAtTop) {
                }
            }
        }
        ScrEndMove(yTarget, !bEnd);
        EdtSetSlideBack(false);
        if (bEnd || EdtScreenLineTop() > yStart || cyWindow <= 0)
            break;
        yTarget += cyWindow;
    }
    return 0;
}

int PosScreenUp(CQMToken* /*pToken*/)
{
    PrfInvalidateAllProofing();
    EdtUpdateScreenGoalColumn();
    const VIEWSTATE* pView = g_dsp.pView;
    const LONG cyWindow = pView != nullptr ? pView->lVisibleHeight : 0;
    const LONG yStart = EdtScreenLineTop();
    ScrRecord();
    if (ScrInTable())
        (void)TblRememberColumn();
    LONG yTarget = pView != nullptr ? pView->lTopPos : 0;
    for (;;) {
        (void)EngBackToLineStart();
        bool bTop = FmtBackOneLine() == kEngLineAtTop;
        if (!bTop && ScrInTable() && (g_fmt.lineRec.kindFlags & kScrFirstRowFlagExtra) != 0)
            bTop = FmtBackOneLine() == kEngLineAtTop;
        while (!bTop && !ScrInGoalColumn())
            bTop = FmtBackOneLine() == kEngLineAtTop;
        bool bDone = bTop;
        if (!bDone && EdtScreenLineTop() <= yTarget) {
            yTarget = std::max<LONG>(0, yTarget - cyWindow);
            bDone = EdtScreenLineTop() < yTarget;
        }
        while (!bDone) {
            if (EdtScreenLineTop() <= yTarget)
                break;
            if (FmtBackOneLine() == kEngLineAtTop) {
                bDone = true;
                break;
            }
            while (!bDone && (ScrInStretch() || !ScrInGoalColumn()))
                bDone = FmtBackOneLine() == kEngLineAtTop;
        }
        if (!bDone && EdtScreenLineTop() < yTarget && (!ScrInTable() || EdtTableColumnAtHeight(yTarget) >= 0)) {
            // Above the target: the next line is the first at or below it.
            if (ScrNextLine()) {
                while (!ScrInGoalColumn() && ScrNextLine()) {
                }
            }
        }
        ScrEndMove(yTarget, true);
        EdtSetSlideBack(true);
        if (EdtScreenLineTop() < yStart || yTarget == 0 || cyWindow <= 0)
            break;
        yTarget = std::max<LONG>(0, yTarget - cyWindow);
    }
    return 0;
}

int PosScreenRight(CQMToken* /*pToken*/)
{
    ScrRecord();
    const VIEWSTATE* pView = g_dsp.pView;
    const LONG cxWindow = pView != nullptr ? pView->lVisibleWidth : 0;
    LONG xTarget = (pView != nullptr ? pView->lLeftPos : 0) + cxWindow;
    LONG xLast = FmtCursorX();
    int cBelow = 0;
    for (;;) {
        const WORD wNext = EngCodePeek();
        if (wNext == 0 || ScrAtBreak(wNext))
            break;
        if (FmtCodeAdvance() == 0)
            break;
        const LONG x = FmtCursorX();
        if (x == xLast)
            continue;
        xLast = x;
        if (x >= xTarget) {
            xTarget = x + cxWindow / 4;
            break;
        }
        if (++cBelow == 2)
            break;
    }
    EdtGotoLineX(WORD(std::clamp<LONG>(xTarget, 0, 0xFFFE)));
    FndResetWrapStart();
    return 0;
}

int PosScreenLeft(CQMToken* /*pToken*/)
{
    ScrRecord();
    const VIEWSTATE* pView = g_dsp.pView;
    const LONG cxWindow = pView != nullptr ? pView->lVisibleWidth : 0;
    const LONG xEdge = pView != nullptr ? pView->lLeftPos : 0;
    LONG xTarget = xEdge;
    bool bPastEdge = FmtCursorX() == xEdge;
    if (!bPastEdge) {
        const LONG xStart = FmtCursorX();
        for (;;) {
            const WORD wBack = EngCodePeekBack();
            if (wBack == 0) {
                CQMToken tok(kProdCmdPosLineBeg);
                (void)PosLineBeg(&tok);
                return 0;
            }
            if (ScrAtBreak(wBack)) {
                EdtSetSlideBack(false);
                return 0;
            }
            (void)FmtCodeRetreat();
            EngReformatLine();
            if (FmtCursorX() != xStart)
                break;
        }
        bPastEdge = FmtCursorX() < xEdge;
    }
    if (bPastEdge) {
        if (cxWindow < 4 || xEdge < cxWindow / 4) {
            CQMToken tok(kProdCmdPosLineBeg);
            (void)PosLineBeg(&tok);
            return 0;
        }
        xTarget = xEdge - cxWindow / 4;
    }
    EdtBackToLineFirstSegment();
    FmtGotoXStopAtBreak(xTarget);
    EdtSetSlideBack(false);
    FndResetWrapStart();
    return 0;
}

int PosPageBottom(CQMToken* /*pToken*/)
{
    ScrRecord();
    if (FmtAdvanceLines() != kEngLineAtTop)
        (void)FmtBackOneLine();
    DspScrollCursorLineToBottom(TRUE);
    return 0;
}

// The end of both moves to a page's top. The move draws nothing when the line is in view
// already, so the bars' refresh is asked for here, else the position box would keep the place
// before the move.
namespace {
void ScrEndAtPageTop()
{
    DspScrollCursorToTop(TRUE);
    EngAfterCommandCodes();
}
}  // namespace

int PosPageTop(CQMToken* /*pToken*/)
{
    ScrRecord();
    (void)FmtBackToPageTop();
    ScrEndAtPageTop();
    return 0;
}

int PosPageNext(CQMToken* /*pToken*/)
{
    PrfInvalidateAllProofing();
    ScrRecord();
    if (EngCodePeek() == 0) {
        DspScrollCursorLineToBottom(TRUE);
    } else {
        ScrShowStatus();
        if (FmtAdvanceLines() == kEngLineAtTop)
            DspScrollCursorLineToBottom(TRUE);
        else
            DspScrollCursorToTop(TRUE);
    }
    EdtSetSlideBack(false);
    CmdAppRunDeferredIdle();
    return 0;
}

int PosPagePrevious(CQMToken* /*pToken*/)
{
    PrfInvalidateAllProofing();
    ScrRecord();
    ScrShowStatus();
    (void)FmtBackToPageTop();
    if (EngCodePeekBack() != 0) {
        WORD awAt[4];
        ScrPageNumbers(awAt);
        for (;;) {
            if (FmtBackOneLine() == kEngLineAtTop)
                break;
            (void)FmtBackToPageTop();
            WORD awNow[4];
            ScrPageNumbers(awNow);
            if (LONG(awNow[0]) <= LONG(awAt[0]) - 1 || EngCodePeekBack() == 0)
                break;
        }
    }
    ScrEndAtPageTop();
    return 0;
}

int PosColFirst(CQMToken* /*pToken*/)
{
    ScrColumnMove([](UINT) { return 1; });
    return 0;
}

int PosColLast(CQMToken* /*pToken*/)
{
    ScrColumnMove([](UINT) { return int(g_fmtPg.colCount); });
    return 0;
}

int PosColNext(CQMToken* /*pToken*/)
{
    ScrColumnMove([](UINT i) { return int(i) + 1; });
    return 0;
}

int PosColPrevious(CQMToken* /*pToken*/)
{
    ScrColumnMove([](UINT i) { return int(i) - 1; });
    return 0;
}

int PosColTop(CQMToken* /*pToken*/)
{
    ScrRecord();
    if (!ScrLineFlag(kFmtLineFlagColumnFirst)) {
        (void)EngBackToLineStart();
        while (!ScrLineFlag(kFmtLineFlagColumnFirst) && FmtBackOneLine() != kEngLineAtTop) {
        }
    }
    FmtRepeatUpdateFromHere();
    FndResetWrapStart();
    return 0;
}

int PosColBottom(CQMToken* /*pToken*/)
{
    ScrRecord();
    while (!ScrLineFlag(kFmtLineFlagColumnLast)) {
        if (!ScrNextLine()) {
            (void)EngBackToLineStart();
            break;
        }
    }
    ++g_eng.cRefreshHold;
    FmtRepeatUpdateFromHere();
    --g_eng.cRefreshHold;
    FndResetWrapStart();
    return 0;
}

int PosDocTop(CQMToken* /*pToken*/)
{
    ScrShowStatus();
    ScrRecord();
    PrfInvalidateAllProofing();
    (void)EngGotoTop();
    EdtScrollCursorLineToTop();
    EngFinishEdit();
    FmtRepeatUpdate();
    // The top of the document is after the setting codes the text starts with (the template's
    // page, margin and line codes): what the user types there takes them. They are stepped over
    // with the formatter, so that its running state holds them; PosDocVeryTop goes before them.
    // The marks of the edits that set them are passed with them.
    const DWORD dwAfterCodes = EngTemplateSettingCodesEnd();
    while (EngTextCursorOffset() < dwAfterCodes) {
        const DWORD dwAt = EngTextCursorOffset();
        (void)FmtCodeAdvance();
        if (EngTextCursorOffset() <= dwAt)
            break;
    }
    CmdAppRunDeferredIdle();
    return 0;
}

int PosDocVeryTop(CQMToken* pToken)
{
    ScrShowStatus();
    (void)PosDocTop(pToken);
    const WORD wRunning = FmtRunningX();
    ScrRecord();
    (void)EngGotoTop();
    EdtScrollCursorLineToTop();
    EngFinishEdit();
    FmtSetRunningX(wRunning);
    return 0;
}

int PosCharacter(CQMToken* pToken)
{
    ScrMoveToCharacter(pToken);
    return 0;
}

int PosFunction(CQMToken* pToken)
{
    ScrRecord();
    ScrMoveToCharacter(pToken);
    EngFinishEdit();
    return 0;
}

int PosPage(CQMToken* pToken)
{
    const UINT cParams = pToken->m_cParams;
    LONG alAsk[4] = {};   // page, secondary page, chapter, volume
    if (cParams > 0)
        alAsk[3] = pToken->ParamValue(0);
    if (cParams > 1)
        alAsk[2] = pToken->ParamValue(1);
    if (cParams > 2)
        alAsk[0] = pToken->ParamValue(2);
    const bool bSecondary = cParams == 4;
    if (bSecondary)
        alAsk[1] = pToken->ParamValue(3);
    PrfInvalidateAllProofing();
    ScrRecord();
    g_eng.fNavFound = 1;
    if (cParams == 5) {
        const bool bUp = pToken->ParamValue(4) == 1;
        while (ScrComparePage(alAsk, false) != 0) {
            if (bUp) {
                (void)FmtBackToPageTop();
                if (FmtCodeRetreat() == 0)
                    break;
            } else {
                if (FmtAdvanceLines() == kEngLineAtTop)
                    break;
                if (FmtAdvanceLines() == kEngLineAtTop)
                    break;
                (void)FmtCodeRetreat();
            }
        }
    } else {
        // To the end of the cursor's page, then page by page towards the request.
        if (FmtAdvanceLines() != kEngLineAtTop)
            (void)FmtCodeRetreat();
        const int iSide = ScrComparePage(alAsk, bSecondary);
        if (iSide > 0) {
            while (ScrComparePage(alAsk, bSecondary) > 0) {
                (void)FmtBackToPageTop();
                if (FmtCodeRetreat() == 0)
                    break;
            }
        } else if (iSide < 0) {
            while (ScrComparePage(alAsk, bSecondary) < 0) {
                if (FmtAdvanceLines() == kEngLineAtTop)
                    break;
            }
        }
        WORD aw[4];
        ScrPageNumbers(aw);
        if (alAsk[0] != 0 && LONG(aw[0]) < alAsk[0])
            g_eng.fNavFound = 0;
    }
    (void)FmtBackToPageTop();
    EdtScrollCursorLineToTop();
    EdtSetSlideBack(false);
    return 0;
}
