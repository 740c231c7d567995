// xcmds.cpp: the table's extended commands: each reads the table and sends product commands.
#include "tables/ui/xcmds.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/redrawflags.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "commands/fontqueries.h"
#include "commands/undo.h"
#include "engine/notices.h"
#include "engine/tokenparam.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/interp/services.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/barstate.h"
#include "tables/fmtcmds.h"
#include "tables/rotate.h"
#include "tables/stylecapture.h"
#include "tables/tablemodel.h"
#include "tables/tblcreate.h"
#include "engine/reformat.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblrows.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/dlgsupport.h"
#include "tables/ui/fmtgather.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"

#include <algorithm>
#include <string>
#include <vector>

// Carries out the table's menu, property bar and tool commands by reading the table's state and
// sending the product commands that change it. Commands that depend on the current cell or
// selection read it first, put the insertion point back where reading moves it, and then send
// their tokens inside a CXcStatusBracket. The tool commands share g_bTblTools, which holds the
// tool that is switched on, and refresh the bars after changing it.
BYTE g_bTblTools = 0;

void TblSetPointMode(bool fOn)
{
    g_bTblTools = fOn ? kTblToolPointMode : BYTE(g_bTblTools & ~kTblToolPointMode);
}

int TablePointMode(CQMToken* pToken)
{
    // A token without the State parameter leaves the mode as it is.
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    TblSetPointMode(pToken->ParamValue(0) != 0);
    return 0;
}

WORD TblSelectedTools()
{
    // The mask 0x1E drops the point mode bit, so a byte of 0x01 reads as no tool.
    return WORD(g_bTblTools & kTblToolBits);
}

namespace {

// Product commands without a name of their own.
constexpr WORD kXcCmdQuickSum = 0x02A6;      // sums of the cells above or to the left
constexpr WORD kXcCmdCalculate = 0x02F4;     // the current table calculated
constexpr WORD kXcCmdCalculateAll = 0x02F5;  // every table and floating cell calculated
constexpr WORD kXcCmdDeleteRows = 0x02A3;    // rows deleted from the current one
// The delete dialog for part of a table (rows, columns or contents).
constexpr WORD kXcCmdDeleteRangeDlg = 0x8031;
// The status box of the table position; the status notifications' flag.
constexpr int kXcStatusBoxTable = 4;
constexpr WORD kXcStatusChange = 1;
// The sort settings a table sort sends.
constexpr LONG kXcSortTable = 3;
constexpr LONG kXcSortDo = 0;

// The status object sees the tokens between the two notifications as one change.
class CXcStatusBracket {
public:
    // The destructor sends the closing notification on each way out of the scope, early returns
    // included, so the pair stays balanced.
    CXcStatusBracket() { (void)EngStatusNotifyA(kXcStatusChange); }
    ~CXcStatusBracket() { (void)EngStatusNotifyB(kXcStatusChange); }
    // A copy would send the closing notification a second time, so copying is ruled out.
    CXcStatusBracket(const CXcStatusBracket&) = delete;
    CXcStatusBracket& operator=(const CXcStatusBracket&) = delete;
};

int XcSend(WORD wNumber)
{
    CQMToken tok(wNumber);
    return tok.Send();
}

int XcSendFormat()
{
    return XcSend(kCmdTableFormat);
}

void XcRefreshWindow()
{
    const HWND hWnd = EngCallHook(g_engHooks.pfnCurDocWnd, nullptr);
    if (hWnd != nullptr)
        EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hWnd);
}

// The property bar's table state and the table status box.
void XcRefreshBars()
{
    (void)TblUpdatePropertyBarState(2);
    if (g_tblBarHooks.pfnRefreshStatusBox != nullptr)
        g_tblBarHooks.pfnRefreshStatusBox(kXcStatusBoxTable);
}

// TableColumnWidth with the width (type 'X'), then TableFormat.
int XcSendColumnWidth(LONG lWidth)
{
    // Stays open until the function returns, so the width, the format command and the window
    // refresh fall within one change. The width is clamped to 1 to 65535 before it is sent: 0 goes
    // out as 1.
    CXcStatusBracket bracket;
    CQMToken tok(kCmdTableColumnWidth);
    if (tok.SetParamCount(1) == 0)
        return kTokFailed;
    (void)tok.SetParamTypeX(0, std::clamp<LONG>(lWidth, 1, 0xFFFF));
    (void)tok.Send();
    (void)XcSendFormat();
    XcRefreshWindow();
    return 0;
}

LONG XcColumnWidth(int iColumn)
{
    // The column must lie within both the table's column count and the fixed size of columnDefs;
    // any other index counts as width 0.
    if (iColumn < 0 || iColumn >= std::min(g_fmt.cTableColumns, int(kFmtTableMaxColumns)))
        return 0;
    return g_fmtTbl.columnDefs[size_t(iColumn)].width;
}

bool XcCellSelection()
{
    return (g_eng.doc.wSelection & kEngSelCellKind) != 0;
}

// A split tool: off when on (a mouse-started command also ends the drag); else, over a cell
// selection, the split into two; else on.
int XcSplitTool(BYTE bTool, WORD wSplit)
{
    // The tool's own bit is tested first, so choosing an active tool again switches it off even
    // while cells are selected.
    if ((g_bTblTools & bTool) != 0) {
        g_bTblTools = BYTE(g_bTblTools & ~bTool);
        if (GetCapture() != nullptr)
            ReleaseCapture();
    } else if (XcCellSelection()) {
        // With cells selected the split happens at once and the tool byte stays untouched; no tool
        // waits for a click afterwards.
        CXcStatusBracket bracket;
        CQMToken tok(wSplit);
        if (tok.SetParamCount(1) != 0) {
            (void)tok.SetParamU16(0, 2);
            (void)tok.Send();
        }
    } else {
        g_bTblTools = bTool;
    }
    XcRefreshBars();
    return 0;
}

// Sends the one-integer command with the wait cursor shown.
int XcSendWaiting(WORD wNumber)
{
    CmdBeginWaitCursor();
    const int n = XcSend(wNumber);
    CmdEndWaitCursor();
    return n;
}

}  // namespace

UINT TblHeaderToggleQuestion(bool fMake, int iFirst, int iLast, int iHeadFirst, int iHeadLast)
{
    // Without a header block there is nothing to be apart from or to cut in two.
    if (iHeadFirst < 0)
        return 0;
    if (fMake) {
        // Rows that touch the block need no question. With header rows 0 to 1, making row 2 a
        // header passes (2 > 2 is false), while row 3 asks (3 > 2).
        if (iFirst > iHeadLast + 1)
            return kIdsTblHeaderBelow;
        if (iLast < iHeadFirst - 1)
            return kIdsTblHeaderAbove;
        return 0;
    }
    // Clearing asks only when header rows would remain on both sides. In a block of rows 0 to 4,
    // clearing row 2 asks, but clearing rows 0 to 1 or 3 to 4 doesn't.
    return iFirst > iHeadFirst && iLast < iHeadLast ? kIdsTblHeaderInside : 0;
}

BYTE TblNextRotation(const BYTE* pRotations, size_t cRotations)
{
    BYTE bFirst = kTblRotationNoCell;
    bool fMixed = false;
    // Finds the first rotated cell and stops at the first one that differs from it; cells without
    // rotation are passed over. So {none, 2, 3} ends with bFirst 2 and fMixed set, and the result
    // is 2, which makes the cells agree before a later call steps them on.
    for (size_t i = 0; i < cRotations && !fMixed; ++i) {
        const BYTE b = pRotations[i];
        if (b == kTblRotationNoCell)
            continue;
        if (bFirst == kTblRotationNoCell)
            bFirst = b;
        else if (b != bFirst)
            fMixed = true;
    }
    // When no cell is rotated, bFirst still holds kTblRotationNoCell, and this return hands it to
    // the caller as the sign to change nothing.
    if (fMixed || bFirst == kTblRotationNoCell)
        return bFirst;
    // The steps run 0, 3, 2, 1, 0.
    return bFirst == 0 ? BYTE(3) : BYTE(bFirst - 1);
}

void TblCreateTableOfSize(WORD wRows, WORD wColumns, void (*pfnAfterDefaults)(void*), void* pContext)
{
    // The table, its settings for new tables and its first layout are one step of undo, with
    // brackets of its own: the dialogs call this after they closed, outside their command, and
    // inside the menu's update batch, where the edits would join no step (or the typing's).
    struct CCreateStep {
        WORD wOuter;
        WORD wGroup;
        // Runs at the end of the function, after the last command. It puts back only the
        // own-brackets bit and leaves the other bits of wChangeGroup as they are by then, then
        // closes the undo command with the value that EdtUndoCommandBegin gave.
        ~CCreateStep()
        {
            g_eng.wChangeGroup = WORD((g_eng.wChangeGroup & ~kEngChangeGroupOwnBrackets) | wGroup);
            EdtUndoCommandEnd(wOuter);
        }
    } step{EdtUndoCommandBegin(kCmdTableCreate), WORD(g_eng.wChangeGroup & kEngChangeGroupOwnBrackets)};
    // Set only after step has saved the earlier state of this bit; the other way round, the
    // destructor would always restore it as set.
    g_eng.wChangeGroup |= kEngChangeGroupOwnBrackets;
    ++g_eng.cEditCounter;
    CmdBeginWaitCursor();
    {
        CQMToken create(kCmdTableCreate);
        if (create.SetParamCount(2) != 0) {
            // The command takes the columns first and the rows second, the reverse of this
            // function's parameters.
            create.SetParamU16(0, wColumns);
            create.SetParamU16(1, wRows);
            (void)create.Send();
        }
    }
    CmdEndWaitCursor();
    TblApplyNewTableDefaults();
    // Must follow TblApplyNewTableDefaults, whose settings would otherwise overwrite what the
    // callback puts in place, and must precede TableFormat so that the callback's choices are
    // formatted too.
    if (pfnAfterDefaults != nullptr)
        pfnAfterDefaults(pContext);
    EngRefreshHoldRelease();
    (void)TokSendIntegers(kCmdTableFormat, {});
    // The insertion point now stands in the new table's first cell, and neither command asks the
    // bars to follow it: the editing context (the table's property bar), the position box and
    // the ruler are asked here, as after a command that drew.
    EngAfterCommandCodes();
}

int TableGridLinesToggle(CQMToken* /*pToken*/)
{
    int cCells = 0;
    TOKENPARAM* pCells = EngQueryTableGuides(kCmdEnvTableGuides, nullptr, 0, &cCells);
    // Without an answer the present state is unknown, so nothing is toggled.
    if (pCells == nullptr || cCells < 1) {
        (void)EngParamArrayFree(pCells);
        return 0;
    }
    // The value is read before the cells are freed. Any value other than 1 counts as off and
    // switches the grid lines on.
    const LONG lNow = pCells[0].GetValue();
    (void)EngParamArrayFree(pCells);
    (void)TokSendIntegers(kCmdTableGuides, {lNow != 1 ? 1 : 0});
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    XcRefreshWindow();
    return 0;
}

int TableColumnWidthEqualize(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return kTokFailed;
    TBLCELLRANGE r{};
    (void)TblGetSelectedCellRange(&r);
    LONG lSum = 0;
    const int cColumns = r.iLastCol - r.iFirstCol + 1;
    // Adds up the widths of the selected columns and gives each the mean, rounded down: widths
    // 1000, 2000 and 3001 add up to 6001, and 6001 / 3 gives 2000.
    for (int c = r.iFirstCol; c <= r.iLastCol; ++c)
        lSum += XcColumnWidth(c);
    return XcSendColumnWidth(lSum / std::max(cColumns, 1));
}

int TableColumnWidthGrow(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return kTokFailed;
    // Starts from the current column's width, whatever else is selected, and is capped by the room
    // that TblColumnWidthRoom reports.
    const LONG lWidth = XcColumnWidth(TblCurrentColumn()) + kTblColumnWidthStep;
    return XcSendColumnWidth(std::min(lWidth, TblColumnWidthRoom(kTblRoomSelection)));
}

int TableColumnWidthShrink(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return kTokFailed;
    const LONG lWidth = XcColumnWidth(TblCurrentColumn()) - kTblColumnWidthStep;
    // One step is the narrowest result: a column one and a half steps wide becomes one step wide,
    // not half a step.
    return XcSendColumnWidth(std::max<LONG>(lWidth, kTblColumnWidthStep));
}

int TableQuickSum(CQMToken* /*pToken*/)
{
    (void)XcSend(kXcCmdQuickSum);
    XcRefreshBars();
    return 0;
}

int TableSortTable(CQMToken* pToken)
{
    if (!TblInTable())
        return kTokFailed;
    TBLCELLRANGE r{};
    (void)TblGetSelectedCellRange(&r);
    // Opened before the sort settings go out, since type, action, keys and the sort itself are
    // separate tokens that belong to one change. The settings have to be sent before kCmdSort,
    // which carries none of them.
    CXcStatusBracket bracket;
    (void)TokSendIntegers(kCmdSortType, {kXcSortTable});
    (void)TokSendIntegers(kCmdSortAction, {kXcSortDo});
    // The key is the first selected column, counted from 1: iFirstCol 2 is sent as 3.
    CQMToken keys(kCmdSortKeys);
    if (keys.SetParamCount(5) != 0) {
        (void)keys.SetParamInteger(0, r.iFirstCol + 1);
        (void)keys.SetParamInteger(1, 1);
        (void)keys.SetParamInteger(2, 1);
        // The caller's first two parameters become parameters 3 and 4 of the key command; one that
        // is absent is left unset.
        for (UINT i = 0; i < 2; ++i) {
            if (pToken != nullptr && pToken->HasParam(i))
                (void)keys.SetParamFromCell(3 + i, pToken->Param(i));
        }
        (void)keys.Send();
    }
    CQMToken sort(kCmdSort);
    if (sort.SetParamCount(3) != 0) {
        (void)sort.SetParamInteger(2, 1);
        (void)sort.Send();
    }
    XcRefreshBars();
    return 0;
}

int TableSplitColumnTool(CQMToken* /*pToken*/)
{
    return XcSplitTool(kTblToolSplitColumn, kCmdTableSplitColumn);
}

int TableSplitRowTool(CQMToken* /*pToken*/)
{
    return XcSplitTool(kTblToolSplitRow, kCmdTableSplitRow);
}

int TableSplitColumnsAndRowsTool(CQMToken* /*pToken*/)
{
    // Unlike the other split tools, this one ignores a cell selection and just switches. Both ways
    // replace the whole byte, so point mode or another tool ends as well.
    g_bTblTools = (g_bTblTools & kTblToolSplitBoth) != 0 ? BYTE(0) : kTblToolSplitBoth;
    XcRefreshBars();
    return 0;
}

int TableJoinCellTool(CQMToken* /*pToken*/)
{
    if ((g_bTblTools & kTblToolJoinCells) != 0) {
        g_bTblTools = BYTE(g_bTblTools & ~kTblToolJoinCells);
    } else if (XcCellSelection()) {
        // A selection inside one (joined) cell has nothing to join.
        TBLCELLRANGE r{};
        (void)TblGetSelectedCellRange(&r);
        const TBLCELLSHAPE shape = TblCellShape(r.iFirstRow, r.iFirstCol);
        const int cRowSpan = shape.cRowSpan, cColumnSpan = shape.cColumnSpan;
        // The selection has to reach beyond its first cell in at least one direction. For a joined
        // cell of 2 rows by 3 columns, a selection of the same 2 by 3 sends nothing, while 3 rows
        // by 3 columns is joined.
        if (r.iLastRow - r.iFirstRow + 1 > cRowSpan || r.iLastCol - r.iFirstCol + 1 > cColumnSpan) {
            CXcStatusBracket bracket;
            (void)XcSend(kCmdTableCellsJoin);
        }
    } else {
        g_bTblTools = kTblToolJoinCells;
    }
    XcRefreshBars();
    return 0;
}

int TableRotateCell(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return kTokFailed;
    // Saved because the walk over the range moves the insertion point; TblGotoCell brings it back
    // before the rotation is sent.
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    TBLCELLRANGE r{};
    (void)TblGetSelectedCellRange(&r);
    std::vector<BYTE> rotations;
    // TblCellRotation takes no cell and reads the one at the insertion point, so it has to be
    // called from within the walk.
    TblWalkRangeCells(r, [&](const TBLGRIDCELL&) { rotations.push_back(TblCellRotation()); });
    (void)TblGotoCell(wRow, wColumn);
    const BYTE bNew = TblNextRotation(rotations.data(), rotations.size());
    // No cell of the range is rotated: the user gets a notice and no command is sent.
    if (bNew == kTblRotationNoCell) {
        (void)EngQueueNoticeCode(kTblMsgNoRotation);
        return 0;
    }
    CXcStatusBracket bracket;
    (void)TokSendIntegers(kCmdTableCellRotateContents, {bNew});
    return 0;
}

int TableCalculateCmd(CQMToken* /*pToken*/)
{
    (void)XcSendWaiting(kXcCmdCalculate);
    return 0;
}

int TableCalculateAll(CQMToken* /*pToken*/)
{
    (void)XcSendWaiting(kXcCmdCalculateAll);
    return 0;
}

int TableDeleteRowCmd(CQMToken* pToken)
{
    // A last row index of 0 means the table has a single row, which this command leaves alone.
    if (!TblInTable() || TblTableLastRow() == 0)
        return 0;
    // The count is used only when the parameter has type U; a missing one or one of another type
    // means one row.
    const LONG lCount = pToken != nullptr && pToken->HasParam(0) && pToken->IsParamTypeU(0) ? pToken->ParamValue(0) : 1;
    {
        // The inner block closes the bracket before the window is refreshed.
        CXcStatusBracket bracket;
        CQMToken tok(kXcCmdDeleteRows);
        if (tok.SetParamCount(1) != 0) {
            (void)tok.SetParamU16(0, lCount);
            (void)tok.Send();
        }
    }
    XcRefreshWindow();
    return 0;
}

namespace {

// Both row commands insert one row and differ only in the position they pass: 0 from
// TableInsertOneRow, 1 from TableAppendRow.
int XcInsertOneRow(LONG lPosition)
{
    CXcStatusBracket bracket;
    (void)TokSendIntegers(kCmdTableInsertRow, {1, lPosition});
    return 0;
}

}  // namespace

int TableInsertOneRow(CQMToken* /*pToken*/)
{
    return XcInsertOneRow(0);
}

int TableAppendRow(CQMToken* /*pToken*/)
{
    return XcInsertOneRow(1);
}

int TableCellLockToggle(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return kTokFailed;
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    TBLCELL cell{};
    // The current cell alone decides the direction. A record that can't be read counts as
    // unlocked, so the command then locks.
    const bool fLocked = TblReadCellRecord(&cell) != FALSE && (cell.flags & kTblCellLocked) != 0;
    (void)TblGotoCell(wRow, wColumn);
    CXcStatusBracket bracket;
    (void)TokSendIntegers(kCmdTableCellLock, {fLocked ? 0 : 1});
    (void)XcSendFormat();
    return 0;
}

int TableDisableLocksToggle(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return kTokFailed;
    // The table's flag is inverted: with the locks already off, 0 is sent and they apply again.
    const bool fDisabled = (g_fmtTbl.tableFlags & kTblOptLocksOff) != 0;
    CXcStatusBracket bracket;
    (void)TokSendIntegers(kCmdTableDisableCellLocks, {fDisabled ? 0 : 1});
    (void)XcSendFormat();
    return 0;
}

int TableHeaderRowToggle(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return kTokFailed;
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    // The current row decides whether header rows are made or cleared, even when the selection
    // holds rows of both kinds.
    const bool fMake = !TblRowIsHeader(wRow);
    (void)TblGotoCell(wRow, wColumn);
    WORD wHeadFirst = 0, wHeadLast = 0;
    TblFindHeaderRows(&wHeadFirst, &wHeadLast);
    // 0xFFFF stands for no header row and becomes the -1 that TblHeaderToggleQuestion takes as no
    // block. Left at 65535, it would look like a block far below, and making row 0 a header would
    // ask the question for rows above the block.
    const int iHeadFirst = wHeadFirst == 0xFFFF ? -1 : int(wHeadFirst);
    const int iHeadLast = wHeadLast == 0xFFFF ? -1 : int(wHeadLast);
    TBLCELLRANGE r{};
    (void)TblGetSelectedCellRange(&r);
    const UINT uAsk = TblHeaderToggleQuestion(fMake, r.iFirstRow, r.iLastRow, iHeadFirst, iHeadLast);
    bool fSend = true;
    if (uAsk != 0) {
        const std::string strText = WresLoadText(kWresModuleLanguage, uAsk);
        // Asked before the status bracket opens, so the message box doesn't stand inside a change.
        // Anything but OK drops the header command, yet TableFormat is still sent.
        fSend = MessageBoxA(GetActiveWindow(), strText.c_str(), nullptr, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    }
    CXcStatusBracket bracket;
    if (fSend)
        (void)TokSendIntegers(kCmdTableHeader, {fMake ? 1 : 0});
    (void)XcSendFormat();
    return 0;
}

int TableDeleteDlg(CQMToken* /*pToken*/)
{
    FmtGotoSavedMark();
    TBLCELLRANGE r{};
    const bool fSelection = TblGetSelectedCellRange(&r) != FALSE;
    // The table counts as wholly selected only when a selection runs from cell 0, 0 to the last
    // row and column. In a table of 3 rows by 4 columns that is rows 0 to 2 and columns 0 to 3;
    // rows 0 to 2 with columns 0 to 2, or no selection at all, open the dialog for part of a
    // table.
    const bool fWhole = fSelection && r.iFirstRow == 0 && r.iFirstCol == 0 && r.iLastRow >= TblTableLastRow() &&
                        r.iLastCol >= r.cCols - 1;
    (void)XcSendWaiting(fWhole ? kCmdTableDeleteTableDlg : kXcCmdDeleteRangeDlg);
    XcRefreshWindow();
    return 0;
}
