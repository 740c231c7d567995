// linemoves.cpp: MoveUp and MoveDown, with the settling on a line and the walk over the
// segments of one line that they share.
#include "commands/linemoves.h"

#include "cmdnumbers.h"
#include "commands/deletion.h"
#include "commands/history.h"
#include "commands/moves.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/pairregion.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/columns.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/pagestate.h"
#include "format/cmdseams.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tools/delseams.h"
#include "tools/moveseams.h"
#include "display/dspstate.h"

BYTE g_bEdtLineStartFlag = 1;

namespace {

constexpr BYTE kLnPairedTopStop = 0x08;   // bPairedCodeState: MoveUp goes no further up

bool LineInTable()
{
    return (g_eng.doc.bTableState & kEngTableIn) != 0;
}

bool LineExtendingSelection()
{
    return g_eng.doc.wSelection != 0 && !EdtOldStyleSelection();
}

bool LineColumnsOn()
{
    return g_fmt.iColumn != 0 && g_eng.doc.bColumns != 0;
}

bool LineFlagSet(DWORD dwBit)
{
    return (FmtLineFlagWord() & dwBit) != 0;
}

bool LineInStretch()
{
    return FmtInCodeRun();
}

// The vertical position of the cursor's line in the document, in the view's measure.
LONG LineTopY()
{
    const bool bPage = g_dsp.pView != nullptr && g_dsp.pView->wViewMode == kVwViewPage;
    return bPage ? g_fmt.absTop : g_fmt.absTop2;
}

// The marker moved to the cursor: a new one when h is none.
void MarkHereAgain(BYTE& h)
{
    if (h == kEngMarkNone)
        h = EngMarkSave();
    else
        EngMarkUpdate(h);
}

// Moves to marker h and frees it.
void ReturnToMark(BYTE& h)
{
    EngMarkReturn(h);
    h = kEngMarkNone;
}

void FreeMark(BYTE& h)
{
    EngMarkFree(h);
    h = kEngMarkNone;
}

// With columns in effect: whether the goal column lies outside the cursor's column (left of its
// left edge, or at or beyond the next column's left edge), so that the line belongs to another
// column and is passed.
bool LineGoalOutsideColumn(LONG lGoal)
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

// The lead bytes of the codes a table's definition may stand behind on its line: the 0xF1
// brackets that keep a rewritten definition (and its replaced column codes) hidden for undo and
// mark the change, and the hidden table codes between them.
constexpr BYTE kLnBracketByte = 0xF1;
constexpr BYTE kLnTableCodeByte = 0xD4;
// At most this many such codes are passed (a few rewrites' kept definitions and columns).
constexpr int kLnKeptCodesMax = 256;

// From before a table's definition that the kept codes of its earlier rewrites stand in front of,
// on over them into the table (the formatter passes the kept ones hidden): true in the table,
// else false with the cursor unmoved. A line's walk stops among those codes, at their first one
// that is hidden; text typed there went into the kept run and was never shown.
bool LnEnterTableBehindKeptCodes()
{
    const BYTE hBack = EngMarkSave();
    if (hBack == kEngMarkNone)
        return false;
    for (int n = 0; n < kLnKeptCodesMax; ++n) {
        const DWORD dwAt = EngTextCursorOffset();
        const WORD w = FmtCodeAdvance();
        if (TblInTable()) {
            EngMarkFree(hBack);
            return true;
        }
        const bool fPassed = BYTE(w) == kLnBracketByte || BYTE(w) == kLnTableCodeByte;
        if (!fPassed || EngTextCursorOffset() == dwAt)
            break;
    }
    EngMarkReturn(hBack);
    return false;
}

// Runs the other vertical move's handler once, directly, with a fresh token (not recorded).
void RunLineMoveDirect(WORD wCommand)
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
        const LONG yBefore = LineTopY();
        const int iEnd = EngForwardToLineEnd();
        FmtFinishEditReset();
        if (LineTopY() != yBefore || (lStart < g_fmt.xLineLeft && LineFlagSet(kFmtLineFlagContinues))) {
            ReturnToMark(hMark);
            return;
        }
        (void)EngBackToLineStart();
        FmtGotoXInLine(lGoal);
        if (iEnd == kEngLineAtTop || EdtIsHardBreakStep(EngCodePeek()))
            break;
        MarkHereAgain(hMark);
    }
    FreeMark(hMark);
}

int MoveUp(CQMToken* /*pToken*/)
{
    // The two selection bytes are this command's: saved and cleared for its run.
    const BYTE bSavedStep = g_eng.abLineMoveSel[0];
    const BYTE bSavedReplay = g_eng.abLineMoveSel[1];
    g_eng.abLineMoveSel[0] = g_eng.abLineMoveSel[1] = 0;
    PrfInvalidateAllProofing();
    const bool bExtend = LineExtendingSelection();
    bool bStartInTable = false;
    if (bExtend) {
        bStartInTable = LineInTable();
        if (!EdtIsHardBreakStep(EngCodePeekBack()) && !EdtIsHardBreakStep(EngCodePeek()) &&
            LineFlagSet(kFmtLineFlagParagraphStart) && bSavedStep == 0)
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
        const bool bColumnFirstBefore = LineFlagSet(kFmtLineFlagColumnFirst);
        const int iLineStart = EngBackToLineStart();
        bDocTop = iLineStart == kEngLineAtTop;
        if (bDocTop || (g_eng.bPairedCodeState & kLnPairedTopStop) != 0) {
            bTop = true;
            break;
        }
        if (bFirstPass) {
            // From a further segment, back to the first segment of the line.
            while (LineFlagSet(kFmtLineFlagContinues) && !bTop)
                bTop = bDocTop = FmtBackOneLine() == kEngLineAtTop;
            if (bTop)
                break;
        }
        bFirstPass = false;
        const bool bLineInTable = LineInTable();
        if (bLineInTable)
            iTableColumn = TblRememberColumn();
        if (FmtCodeRetreat() == 0) {
            bTop = bDocTop = true;
            break;
        }
        while (LineInStretch() && !bTop)
            bTop = bDocTop = FmtCodeRetreat() == 0;
        if (bTop)
            break;
        if (LineInTable()) {
            // Into the table from the line below it: the column that holds the goal column is
            // the one kept, not one a move made earlier left behind.
            if (!bLineInTable)
                iTableColumn = TblRememberColumnAtX(lGoal);
            if (TblMoveUpCell() != 0) {
                // A table at the top of the text: no line above its first row; the insertion
                // point stays where the move started.
                FreeMark(hTarget);
                EngMarkReturn(hStart);
                FndResetWrapStart();
                return 0;
            }
            if (LineInTable() && (TblCurrentCellFlags() & kTblCellPassed) != 0) {
                while (LineInTable() && FmtCodeRetreat() != 0) {
                }
            } else {
                bRestoreColumn = true;
            }
        }
        // Lines of columns that do not hold the goal column are passed.
        if ((bColumnPass || bColumnFirstBefore || LineFlagSet(kFmtLineFlagColumnFirst) || iLineStart != kEngLineAfterBreak) &&
            LineColumnsOn() && LineGoalOutsideColumn(lGoal)) {
            bColumnPass = true;
            continue;
        }
        bColumnPass = false;

        MarkHereAgain(hTarget);
        EdtRefreshCursorState();
        (void)EngBackToLineStart();
        if (!LineInStretch())
            FmtGotoXStopAtBreak(lGoal);
        // A further segment that lies right of where the move started is not the line above.
        if (LineFlagSet(kFmtLineFlagContinues) && g_fmt.xLineLeft > lStartX && g_fmt.xLineLeft > lGoal &&
            lStartX <= FmtCursorX() && lStartX <= FmtContinueLimit()) {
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
        FreeMark(hTarget);
        FreeMark(hStart);
        FmtRepeatUpdateFromHere();
        if (bRestoreColumn && LineInTable())
            (void)TblGotoColumnInRow(iTableColumn);
        FmtGotoXStopAtBreak(g_eng.wGoalColumn);
        EdtRefreshCursorState();
        if (bDocTop)
            EdtScrollCursorLineToTop();
        FndResetWrapStart();
        return 0;
    }
    FreeMark(hTarget);
    FreeMark(hStart);
    FndResetWrapStart();
    if (bExtend) {
        if (EdtIsHardBreakStep(EngCodePeek()) && g_eng.abLineMoveSel[0] != 0 && bSavedReplay == 0)
            (void)FmtCodeAdvance();
        if (bStartInTable && !LineInTable() && bSavedReplay == 0) {
            g_eng.abLineMoveSel[1] = 1;
            RunLineMoveDirect(kCmdMoveDown);
        }
    }
    EdtSetSlideBack(true);
    return 0;
}

int MoveDown(CQMToken* /*pToken*/)
{
    PrfInvalidateAllProofing();
    const bool bExtend = LineExtendingSelection();
    if (bExtend && EdtIsHardBreakStep(EngCodePeek()) && !LineInTable()) {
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
    const LONG yStart = LineTopY();
    const bool bStartInTable = LineInTable();
    int iTableColumn = bStartInTable ? TblRememberColumn() : 0;

    LONG lGoal = g_eng.wGoalColumn;
    bool bSkipLineEnd = bOldLineStart == 0;   // the cursor already stands on the next line
    bool bFollowSegments = true;              // the first pass, or the first after a settle
    bool bTableDone = false;
    bool bEnd = false;
    bool bFromCell = false;
    bool bToLineEnd = false;                  // a pass that goes back to the line-end step
    for (;;) {
        bFromCell = false;
        if (!bToLineEnd && LineInTable()) {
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
                while (!bEnd && bFollowSegments && LineFlagSet(kFmtLineFlagContinues))
                    bEnd = EngForwardToLineEnd() == kEngLineAtTop;
                if (bEnd)
                    break;
                EngDirtyClear();
                FmtRepeatUpdateFromHere();
                if (LineInTable() && !bTableDone) {
                    // Over the table's definition codes first: the column is chosen once, on the
                    // first line of a cell.
                    if (TblNeedsFurtherMove()) {
                        bAgain = true;
                        continue;
                    }
                    bTableDone = true;
                    // Into the table from the line above it: to the column that holds the goal
                    // column.
                    if (!bStartInTable) {
                        iTableColumn = TblRememberColumnAtX(lGoal);
                        FmtRepeatUpdateFromHere();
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
        if (LineColumnsOn() && FmtColumnTest(lGoal) != 2)
            continue;
        bToLineEnd = TblNeedsFurtherMove();
        if (bToLineEnd)
            continue;
        EngDirtyClear();
        FmtFinishEditReset();
        (void)EngBackToLineStart();
        FmtGotoXInLine(lGoal);
        if (lStartX >= FmtCursorX() && lStartX > g_fmt.lRightLimit && LineFlagSet(kFmtLineFlagSegmentFollows) &&
            !EdtIsHardBreakStep(EngCodePeek()))
            EdtWalkSameHeight(lGoal, lStartX);
        if (EdtSettleOnLine() == 1) {
            lGoal = g_eng.wGoalColumn;
            bFollowSegments = true;
            continue;
        }
        if (!bTableDone && (TblNeedsFurtherMove() || (!LineInTable() && LnEnterTableBehindKeptCodes()))) {
            // Settling went over the definition codes of a table that starts the line reached
            // (from the end of the line above), or stopped before them among the codes its
            // rewrites keep for undo: on into its first row, where typed text goes into a cell,
            // and to the cell under the goal column.
            bTableDone = true;
            while (TblNeedsFurtherMove() && FmtCodeAdvance() != 0) {
            }
            EngDirtyClear();
            FmtRepeatUpdateFromHere();
            if (LineInTable()) {
                if (!bStartInTable) {
                    iTableColumn = TblRememberColumnAtX(lGoal);
                    FmtRepeatUpdateFromHere();
                }
                (void)TblGotoColumnInRow(iTableColumn);
                (void)EngBackToLineStart();
                FmtGotoXInLine(lGoal);
                FmtRepeatUpdateFromHere();
            }
        }
        break;
    }

    if (!bEnd && LineInStretch()) {
        // Out of a stretch the cursor cannot rest in: back to its start, or past it when that
        // start is no lower than the line the move started on.
        while (LineInStretch() && FmtCodeRetreat() != 0) {
        }
        if (LineTopY() <= yStart || g_fmt.iColumn < iStartColumn) {
            (void)FmtCodeAdvance();
            while (LineInStretch() && FmtCodeAdvance() != 0) {
            }
        }
    }
    FreeMark(hStart);
    EdtSetSlideBack(true);
    FndResetWrapStart();
    if (bExtend && bOldLineStart == 0 && LineInTable())
        RunLineMoveDirect(kCmdMoveUp);
    return 0;
}
