// tblrowplace.cpp: rows that must stay whole go to the next page as a whole when they do not fit
// the rest of the page.
#include "tables/tblrowplace.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "format/editnotes.h"
#include "format/fmtstate.h"
#include "format/handlers/codeattrs.h"
#include "format/handlers/subcodes.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblrows.h"

namespace {

// Break indexes of the row starts (a row start is the break that ends the row before it), and the
// group of their long forms.
constexpr UINT kBreakRowEnd = 11;
constexpr UINT kBreakRowEndColumn = 12;
constexpr UINT kBreakRowEndPage = 13;
constexpr UINT kBreakRowColumnBreak = 14;
constexpr UINT kBreakRowColumnBreakPage = 15;
constexpr BYTE kLongBreakGroup = 0xD0;

// The row whose line did not fit, to move at the end of that cell: the table's position and the
// row number; none while lTable is unset.
struct PENDINGMOVE {
    LONG lTable = kFmtTablePosUnset;
    int iRow = -1;
};
PENDINGMOVE s_pending;

// While a move runs: the text distance of the moved row's start code, where the page ends.
bool s_fMoving = false;
DWORD s_dwMovedRowStart = 0;

// Holds the running move while the formatter lays the moved row out again.
struct MOVERUN {
    MOVERUN() { s_fMoving = true; }
    ~MOVERUN() { s_fMoving = false; }
    MOVERUN(const MOVERUN&) = delete;
    MOVERUN& operator=(const MOVERUN&) = delete;
};

// Whether the code after the cursor is a row start: a break that ends a row and not the table.
bool RowStartAfterCursor()
{
    const UINT k = EngBreakIndex(EngCodePeek());
    if (k == kEngNoBreak)
        return false;
    return (EngBreakFlags(k) & (kFmtBreakRow | kFmtBreakTableEnd)) == kFmtBreakRow;
}

// Rewrites the row start after the cursor into the member of its family that ends the page: a
// row end (or one that ends a column) into the row end that ends a page, a row end with a column
// break into the one that also ends a page. False for a row start that ends a page already.
bool RowStartToPageEnd()
{
    BYTE bCode = 0, bSubgroup = 0;
    DWORD cbSize = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSubgroup, &cbSize, &pData, &pContent) != 0)
        return false;
    const UINT k = EngBreakIndex(EngCodePeek());
    UINT kNew = k;
    if (k == kBreakRowEnd || k == kBreakRowEndColumn)
        kNew = kBreakRowEndPage;
    else if (k == kBreakRowColumnBreak)
        kNew = kBreakRowColumnBreakPage;
    if (kNew == k)
        return false;
    BYTE* p = EngCurText().pGapEnd;
    if (bCode == kLongBreakGroup)
        p[1] = BYTE(kNew);
    else
        p[0] = BYTE(kLongBreakGroup - kNew);
    return true;
}

// A row of height kind 2 (a fixed height that gives way) that does not fit the page gives up its
// height: its start code's item 0x80 loses the flags 0x02 and 0x10, its height word kept only
// with an automatic kind (the item removed when no flag is left), and the formatter's row state
// takes the same, so that the row is laid out as an automatic row from here. The cursor goes back
// raw to the row's start code and returns to where it stood (its distance from the text's end).
// False when no row start stands before the cursor.
bool RowHeightGivesWay()
{
    const DWORD dwDistance = EngTextCursorDistance();
    const DWORD dwOffset = EngTextCursorOffset();
    bool fFound = false;
    for (int cb = EngTextStepBackRaw(); cb != 0; cb = EngTextStepBackRaw()) {
        if (RowStartAfterCursor()) {
            EngTextMoveForward(DWORD(cb));
            fFound = true;
            break;
        }
    }
    BYTE bState = 0;
    WORD wHeight = 0;
    FMTCODEATTRS attrs{};
    if (fFound && FmtReadCodeAttrs(&attrs)) {
        if (const FMTCODEITEM* p = FmtFindCodeAttr(attrs, kTblItemRow); p != nullptr && p->bytes.size() >= 5) {
            bState = BYTE(p->bytes[1] & ~(kTblRowFixedHeight | kTblRowHeightKind2));
            wHeight = (bState & kTblRowAutoKinds) != 0 ? WdsGetU16(p->bytes.data() + 2) : WORD(0);
        }
        std::vector<BYTE> list;
        if (bState != 0)
            list = {kFmtAttrSet, kTblItemRow, bState, BYTE(wHeight), BYTE(wHeight >> 8), kTblItemRow};
        else
            list = {kFmtAttrRemove, kTblItemRow};
        list.push_back(kFmtAttrListEnd);
        (void)FmtApplyCodeAttrs(1, list.data(), UINT(list.size()));
    }
    if (fFound)
        EngTextMoveRawTo(EngTextLength() - dwDistance);
    else
        EngTextMoveRawTo(dwOffset);
    if (fFound)
        FmtTakeRowState(bState, wHeight);
    return fFound;
}

}  // namespace

bool TblRowMoveRunning()
{
    return s_fMoving;
}

int TblRowSplitCheck(BYTE bFlags, BOOL fPageFull)
{
    // A line end that the page test has not found past the page may end the line: the page test
    // asks again when the line does not fit.
    return fPageFull ? TblFitRowOnPage(bFlags) : 0;
}

int TblFitRowOnPage(BYTE /*bFlags*/)
{
    const FMTSTATE& f = g_fmt;
    if (s_fMoving || !FmtCursorInTable() || f.iCellRow < 0)
        return 0;
    // A position covered by a join, and a row that spans rows, move with the row they belong to.
    if ((f.tblCellSpan & kFmtSpanFlag) != 0 || (f.tblRowSpan & BYTE(~kFmtSpanFlag)) > 1)
        return 0;
    const DSPROW* pRow = FmtCurrentRow();
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pRow == nullptr || pPage == nullptr || (pRow->rowFlags & kDrwSpanned) != 0)
        return 0;
    // The row's own flags (item 0x80 of its start code): a row that may span pages splits.
    if ((g_fmtTbl.rowState & kTblRowMaySpan) != 0)
        return 0;
    // A fixed height that gives way does so: the row stays, laid out by its lines.
    if ((g_fmtTbl.rowState & (kTblRowFixedHeight | kTblRowHeightKind2)) == (kTblRowFixedHeight | kTblRowHeightKind2)) {
        (void)RowHeightGivesWay();
        return 0;
    }
    if (f.iCellRow < 1)
        return 0;
    // A row that starts at the top of the body gains nothing on the next page, and one that began
    // on an earlier page has left its first page already: either splits.
    if (pRow->page != WORD(g_eng.doc.aLists[kDspListPages].iCurrent) || pRow->topPage <= SHORT(pPage->bodyOffset))
        return 0;
    // The row moves at the end of this cell, before the row's other cells are laid out after the
    // split; until then the line ends the page.
    s_pending = {f.lTablePos, f.iCellRow};
    return 0;
}

int TblRowEndMove()
{
    const FMTSTATE& f = g_fmt;
    if (s_fMoving || s_pending.lTable == kFmtTablePosUnset)
        return 0;
    if (!FmtCursorInTable() || s_pending.lTable != f.lTablePos || s_pending.iRow != f.iCellRow) {
        // The formatter left that row or table: the move is forgotten.
        if (!FmtCursorInTable() || s_pending.lTable != f.lTablePos || s_pending.iRow < f.iCellRow)
            s_pending = {};
        return 0;
    }
    s_pending = {};
    return TblMoveRowToNextPage(WORD(f.iCellRow)) == 0 ? 1 : 0;
}

int TblMoveRowToNextPage(WORD wRow)
{
    const BYTE hEnd = EngMarkSave();
    if (hEnd == kEngMarkNone)
        return 1;
    const MOVERUN run;
    // Back over the row's lines until the row start code is the code after the cursor.
    while (FmtCursorInTable() && g_fmt.iCellRow >= int(wRow)) {
        if (FmtCodeRetreat() == 0)
            break;
    }
    if (!FmtCursorInTable() || g_fmt.iCellRow != int(wRow) - 1 || !RowStartAfterCursor() || !RowStartToPageEnd()) {
        EngMarkReturn(hEnd);
        return 1;
    }
    s_dwMovedRowStart = EngTextCursorDistance();
    // The page's lines end with the line this row start ends: the row's lines laid out on it
    // before go to the next page.
    FmtEndPageLinesHere();
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    EdtNoteChangedLines(lines.iCurrent, lines.iCurrent);
    // Forward to where the cursor was, the lines laid out anew (the formatter decides every line
    // end while the move runs), the row start ending the page.
    const BYTE bFmtFlags = g_eng.doc.bFmtFlags;
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw | kEngFmtReformat;
    EngMarkReturn(hEnd);
    g_eng.doc.bFmtFlags = bFmtFlags;
    return 0;
}

int TblRowEndsPage()
{
    return s_fMoving && EngTextCursorDistance() == s_dwMovedRowStart ? 1 : 0;
}
