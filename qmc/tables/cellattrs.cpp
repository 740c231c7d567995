// cellattrs.cpp: table cells' attributes for the attribute commands and the selection queries
// (see cellattrs.h).
#include "tables/cellattrs.h"

#include "commands/selection.h"
#include "engine/engstate.h"
#include "engine/codeat.h"
#include "engine/markers.h"
#include "engine/selkinds.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/breaktests.h"
#include "tables/fmtcmds.h"
#include "tables/tblnav.h"

namespace {

constexpr BYTE kCaBracketLead = 0xF1;   // an undo bracket's lead byte

bool CaInCell()
{
    return TblInTable() && TblCurrentRow() != kTblNoCell && TblCurrentColumn() != kTblNoCell;
}

bool CaIsBracket(WORD wCode)
{
    return (wCode & 0xFF) == kCaBracketLead;
}

// Whether the first code before the cursor that is not an undo bracket is a cell, row or table
// break; the cursor moves back over the brackets passed.
bool CaBreakBefore()
{
    while (EngTextCursorOffset() > 0 && CaIsBracket(EngCodePeekBack())) {
        if (EngTextStepBackRaw() == 0)
            return false;
    }
    const WORD w = EngCodePeekBack();
    return w != 0 && TblIsNotCellBreak(w) == 0;
}

// Whether the first code after the cursor that is not an undo bracket is a cell, row or table
// break; the cursor moves over the brackets passed.
bool CaBreakAfter()
{
    while (!EngTextCursorAtEnd() && CaIsBracket(EngCodePeek())) {
        ENGCODEAT c;
        if (!EngCodeAtCursor(&c) || c.cbSize == 0 || EngTextMoveForward(c.cbSize) != 0)
            return false;
    }
    const WORD w = EngCodePeek();
    return w != 0 && TblIsNotCellBreak(w) == 0;
}

}  // namespace

BOOL TblCursorCellAttrs(WORD* pwMask, WORD* pwFlags)
{
    *pwMask = 0;
    *pwFlags = 0;
    if (!CaInCell())
        return FALSE;
    *pwMask = FmtCellTextAttrs();
    if (!FmtCellOwnAttrs())
        *pwFlags |= kTblCellInheritAttrs;
    return TRUE;
}

void TblWriteCursorCellAttrs(WORD wMask, WORD wFlags)
{
    if (!CaInCell())
        return;
    // The cell's word goes in as a cell command's would: staged whole (no old bit kept), then
    // written by the cell writer, which keeps the old item for undo and lays the cell out again.
    TblResetFormatStage();
    TBLFMTSTAGE& s = g_tblFmtStage;
    const bool fFollow = (wFlags & kTblCellInheritAttrs) != 0;
    s.wAttrs = fFollow ? WORD(0) : wMask;
    s.wAttrKeep = 0;
    if (!fFollow)
        s.bFlags |= kTblCellOwnAttrs;
    s.bFlagsKeep &= BYTE(~kTblCellOwnAttrs);
    s.wChanges |= kTblFsAttrs;
    TblCloseEditGroup(0x200);
}

BOOL TblSelectionIsCellText()
{
    const DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0 || !CaInCell() || EngMarkSlot(d.hSelAnchor) == nullptr ||
        EngMarkSlot(d.hSavedInsertMark) == nullptr)
        return FALSE;
    const BYTE hBack = EngMarkSave();
    const BYTE bAtEnd = g_eng.bAtEnd;
    EngMarkSeek(EdtGetSelectionStartMark());
    const bool fStart = CaBreakBefore();
    EngMarkSeek(EdtGetSelectionEndMark());
    const bool fEnd = fStart && CaBreakAfter();
    EngMarkSeekFree(hBack);
    g_eng.bAtEnd = bAtEnd;
    return fStart && fEnd ? TRUE : FALSE;
}

DWORD TblSelectionAttrs()
{
    if (!CaInCell())
        return g_fmt.wAttrMask;
    TBLCELLRANGE range{};
    (void)TblGetSelectedCellRange(&range);
    const BYTE hBack = EngMarkSave();
    DWORD dwAttrs = 0;
    TblForEachCellIn(range, [&dwAttrs] { dwAttrs |= FmtCellTextAttrs(); });
    EngMarkReturn(hBack);
    return dwAttrs;
}
