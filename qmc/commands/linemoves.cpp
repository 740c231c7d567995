// linemoves.cpp: MoveUp and MoveDown, with the settling on a line and the walk over the
// segments of one line that they share.
#include "commands/linemoves.h"

#include "commands/deletion.h"
#include "commands/history.h"
#include "commands/moves.h"
#include "core/token.h"
#include "docwnd/viewstate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/pairregion.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/columns.h"
#include "format/breaks/pagestate.h"
#include "format/cmdseams.h"
#include "format/codestep.h"
#include "format/cursorxseams.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "format/gotoxseams.h"
#include "tables/floatseams.h"
#include "tables/moveseams.h"
#include "tools/delseams.h"
#include "tools/moveseams.h"

BYTE g_bEdtLineStartFlag = 1;

namespace {

constexpr BYTE kPairedTopStop = 0x08;   // bPairedCodeState: MoveUp goes no further up

bool InTable()
{
    return (g_eng.doc.bTableState & kEngTableIn) != 0;
}

bool ExtendingSelection()
{
    return g_eng.doc.wSelection != 0 && !EdtOldStyleSelection();
}

bool ColumnsOn()
{
    return g_fmt.iColumn != 0 && g_eng.doc.bColumns != 0;
}

bool LineFlag(DWORD dwBit)
{
    return (g_fmt.dwLineFlags & dwBit) != 0;
}

bool InStretch()
{
    return (g_fmt.bLineMoveState & kFmtLineStretch) != 0;
}

// The vertical position of the cursor's line in the document, in the view's measure.
LONG LineY()
{
    const bool bPage = g_eng.pView != nullptr && g_eng.pView->wViewMode == kVwViewPage;
    return bPage ? g_fmt.absTop : g_fmt.absTop2;
}

// The marker moved to the cursor: a new one when h is none.
void MarkAgain(BYTE& h)
{
    if (h == kEngMarkNone)
        h = EngMarkSave();
    else
        EngMarkUpdate(h);
}

// Moves to marker h and frees it.
void ReturnTo(BYTE& h)
{
    EngMarkReturn(h);
    h = kEngMarkNone;
}

void Free(BYTE& h)
{
    EngMarkFree(h);
    h = kEngMarkNone;
}

// With columns in effect: whether the goal column lies outside the cursor's column (left of its
// left edge, or at or beyond the next column's left edge), so that the line belongs to another
// column and is passed.
bool GoalOutsideColumn(LONG lGoal)
{
    const UINT n = g_fmt.iColumn;
    WORD wLeft = 0;
    WORD wRight = 0;
    FmtColumnLimits(n, &wLeft, &wRight);
    if (n > 1 && lGoal < wLeft)
        return true;
    if (n >= g_fmtPg.colCount)
        return false;
    FmtColumnLimits(n + 1, &wLeft, &wRight);
    return lGoal >= wLeft;
}

// Runs the other vertical move's handler once, directly, with a fresh token (not recorded).
void RunDirect(WORD wCommand)
{
    CQMToken tok(wCommand);
    (void)(wCommand == kCmdMoveDown ? MoveDown(&tok) : MoveUp(&tok));
}

}  // namespace

int EdtSettleOnLine()
{
    const BYTE hMark = EngMarkSave();
    EdtSetSlideBack(false);
    const DWORD cLines = g_fmt.cLines;
    EdtRefreshAfterDelete();
    if (g_fmt.cLines == cLines) {
        EngMarkFree(hMark);
        return 0;
    }
    // Settling moved the cursor onto another line: try again leaving backwards.
    EngMarkReturn(EngMarkCopy(hMark));
    EdtSetSlideBack(true);
    const DWORD cAgain = g_fmt.cLines;
    EdtRefreshAfterDelete();
    if (g_fmt.cLines != cAgain) {
        EngMarkReturn(hMark);
        return 1;
    }
    EngMarkFree(hMark);
    return 0;
}

void EdtWalkSameHeight(LONG lGoal, LONG lStart)
{
    BYTE hMark = EngMarkSave();
    for (;;) {
        const LONG yBefore = LineY();
        const int iEnd = EngForwardToLineEnd();
        FmtFinishEditReset();
        if (LineY() != yBefore || (lStart < g_fmt.xLineLeft && LineFlag(kFmtLineFlagContinues))) {
            ReturnTo(hMark);
            return;
        }
        (void)EngBackToLineStart();
        FmtGotoXInLine(lGoal);
        if (iEnd == kEngLineAtTop || EdtIsHardBreakStep(EngCodePeek()))
            break;
        MarkAgain(hMark);
    }
    Free(hMark);
}

int MoveUp(CQMToken* /*pToken*/)
{
    // The two selection bytes are this command's: saved and cleared for its run.
    const BYTE bSavedStep = g_eng.abLineMoveSel[0];
    const BYTE bSavedReplay = g_eng.abLineMoveSel[1];
    g_eng.abLineMoveSel[0] = g_eng.abLineMoveSel[1] = 0;
    PrfInvalidateAllProofing();
    const bool bExtend = ExtendingSelection();
    bool bStartInTable = false;
    if (bExtend) {
        bStartInTable = InTable();
        if (!EdtIsHardBreakStep(EngCodePeekBack()) && !EdtIsHardBreakStep(EngCodePeek()) &&
            LineFlag(kFmtLineFlagWrapped) && bSavedStep == 0)
            g_eng.abLineMoveSel[0] = 1;
    }
    BYTE hStart = EngMarkSave();
    EdtRecordCursorHistory(kEdtHistoryCursor);
    EdtUpdateGoalColumn();
    const LONG lStartX = FmtCursorX();

    BYTE hTarget = kEngMarkNone;
    bool bFirstPass = true;
    bool bColumnPass = false;
    bool bRestoreColumn = false;
    bool bRetried = false;
    bool bTop = false;
    bool bDocTop = false;   // the top of the document was reached, not only a stop above
    int iTableColumn = 0;
    for (;;) {
        const LONG lGoal = g_eng.wGoalColumn;
        const bool bColumnFirstBefore = LineFlag(kFmtLineFlagColumnFirst);
        const int iLineStart = EngBackToLineStart();
        bDocTop = iLineStart == kEngLineAtTop;
        if (bDocTop || (g_eng.bPairedCodeState & kPairedTopStop) != 0) {
            bTop = true;
            break;
        }
        if (bFirstPass) {
            // From a further segment, back to the first segment of the line.
            while (LineFlag(kFmtLineFlagContinues) && !bTop)
                bTop = bDocTop = FmtBackOneLine() == kEngLineAtTop;
            if (bTop)
                break;
        }
        bFirstPass = false;
        if (InTable())
            iTableColumn = TblRememberColumn();
        if (FmtCodeRetreat() == 0) {
            bTop = bDocTop = true;
            break;
        }
        while (InStretch() && !bTop)
            bTop = bDocTop = FmtCodeRetreat() == 0;
        if (bTop)
            break;
        if (InTable()) {
            (void)TblMoveUpCell();
            if (InTable() && (TblCurrentCellFlags() & kTblCellPassed) != 0) {
                while (InTable() && FmtCodeRetreat() != 0) {
                }
            } else {
                bRestoreColumn = true;
            }
        }
        // Lines of columns that do not hold the goal column are passed.
        if ((bColumnPass || bColumnFirstBefore || LineFlag(kFmtLineFlagColumnFirst) || iLineStart != kEngLineAfterBreak) &&
            ColumnsOn() && GoalOutsideColumn(lGoal)) {
            bColumnPass = true;
            continue;
        }
        bColumnPass = false;

        MarkAgain(hTarget);
        EdtRefreshCursorState();
        (void)EngBackToLineStart();
        if (!InStretch())
            FmtGotoXStopAtBreak(lGoal);
        // A further segment that lies right of where the move started is not the line above.
        if (LineFlag(kFmtLineFlagContinues) && g_fmt.xLineLeft > lStartX && g_fmt.xLineLeft > lGoal &&
            lStartX <= FmtCursorX() && lStartX <= g_fmt.lContinueLimit) {
            EngMarkReturn(EngMarkCopy(hTarget));
            continue;
        }
        if (EdtSettleOnLine() == 1) {
            EngMarkReturn(EngMarkCopy(hTarget));
            if (iLineStart == kEngLineAtTop)
                break;
            continue;
        }
        FmtRepeatUpdateFromHere();
        if (EngMarkCompare(hStart) == 4)
            break;   // the cursor lies above where the move started
        EngMarkReturn(EngMarkCopy(hTarget));
        if (bRetried)
            break;
        bRetried = true;
    }

    if (bTop) {
        Free(hTarget);
        Free(hStart);
        FmtRepeatUpdateFromHere();
        if (bRestoreColumn && InTable())
            (void)TblGotoColumnInRow(iTableColumn);
        FmtGotoXStopAtBreak(g_eng.wGoalColumn);
        EdtRefreshCursorState();
        if (bDocTop)
            EdtScrollCursorLineToTop();
        FndResetWrapStart();
        return 0;
    }
    Free(hTarget);
    Free(hStart);
    FndResetWrapStart();
    if (bExtend) {
        if (EdtIsHardBreakStep(EngCodePeek()) && g_eng.abLineMoveSel[0] != 0 && bSavedReplay == 0)
            (void)FmtCodeAdvance();
        if (bStartInTable && !InTable() && bSavedReplay == 0) {
            g_eng.abLineMoveSel[1] = 1;
            RunDirect(kCmdMoveDown);
        }
    }
    EdtSetSlideBack(true);
    return 0;
}

int MoveDown(CQMToken* /*pToken*/)
{
    PrfInvalidateAllProofing();
    const bool bExtend = ExtendingSelection();
    if (bExtend && EdtIsHardBreakStep(EngCodePeek()) && !InTable()) {
        // The selection grows by the return alone.
        EdtUpdateGoalColumn();
        g_bEdtLineStartFlag = LONG(g_eng.wGoalColumn) == g_fmt.xLineLeft ? 1 : 0;
        (void)FmtCodeAdvance();
        EdtSetSlideBack(true);
        return 0;
    }
    const BYTE bOldLineStart = g_bEdtLineStartFlag;
    g_bEdtLineStartFlag = 1;
    BYTE hStart = EngMarkSave();
    EdtRecordCursorHistory(kEdtHistoryCursor);
    EdtUpdateGoalColumn();
    const LONG lStartX = FmtCursorX();
    const UINT iStartColumn = g_fmt.iColumn;
    const LONG yStart = LineY();
    const int iTableColumn = InTable() ? TblRememberColumn() : 0;

    LONG lGoal = g_eng.wGoalColumn;
    bool bSkipLineEnd = bOldLineStart == 0;   // the cursor already stands on the next line
    bool bFollowSegments = true;              // the first pass, or the first after a settle
    bool bTableDone = false;
    bool bEnd = false;
    bool bFromCell = false;
    bool bToLineEnd = false;                  // a pass that goes back to the line-end step
    for (;;) {
        bFromCell = false;
        if (!bToLineEnd && InTable()) {
            (void)TblMoveDownCell();
            bFromCell = true;
        }
        if (!bFromCell) {
            bool bAgain = true;
            while (bAgain && !bEnd) {
                bAgain = false;
                if (!bSkipLineEnd && EngForwardToLineEnd() == kEngLineAtTop)
                    bEnd = true;
                bSkipLineEnd = false;
                while (!bEnd && bFollowSegments && LineFlag(kFmtLineFlagContinues))
                    bEnd = EngForwardToLineEnd() == kEngLineAtTop;
                if (bEnd)
                    break;
                EngDirtyClear();
                FmtRepeatUpdateFromHere();
                if (InTable() && !bTableDone) {
                    bTableDone = true;
                    if (TblNeedsFurtherMove()) {
                        bAgain = true;
                        continue;
                    }
                    (void)TblGotoColumnInRow(iTableColumn);
                    if ((TblCurrentCellFlags() & kTblCellPassed) != 0)
                        (void)TblMoveDownCell();
                }
            }
            if (bEnd) {
                EngMarkReturn(EngMarkCopy(hStart));
                break;
            }
        }
        bFollowSegments = false;
        bToLineEnd = false;
        if (ColumnsOn() && FmtColumnTest(lGoal) != 2)
            continue;
        bToLineEnd = TblNeedsFurtherMove();
        if (bToLineEnd)
            continue;
        EngDirtyClear();
        FmtFinishEditReset();
        (void)EngBackToLineStart();
        FmtGotoXInLine(lGoal);
        if (lStartX >= FmtCursorX() && lStartX > g_fmt.lRightLimit && LineFlag(kFmtLineFlagSegmentFollows) &&
            !EdtIsHardBreakStep(EngCodePeek()))
            EdtWalkSameHeight(lGoal, lStartX);
        if (EdtSettleOnLine() == 1) {
            lGoal = g_eng.wGoalColumn;
            bFollowSegments = true;
            continue;
        }
        break;
    }

    if (!bEnd && InStretch()) {
        // Out of a stretch the cursor cannot rest in: back to its start, or past it when that
        // start is no lower than the line the move started on.
        while (InStretch() && FmtCodeRetreat() != 0) {
        }
        if (LineY() <= yStart || g_fmt.iColumn < iStartColumn) {
            (void)FmtCodeAdvance();
            while (InStretch() && FmtCodeAdvance() != 0) {
            }
        }
    }
    Free(hStart);
    EdtSetSlideBack(true);
    FndResetWrapStart();
    if (bExtend && bOldLineStart == 0 && InTable())
        RunDirect(kCmdMoveUp);
    return 0;
}
