// delprevious.cpp: deleting the character or code before the insertion point.
#include "tools/delprevious.h"

#include "commands/deletion.h"
#include "commands/moves.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"

int PrfDeleteCharPrevious(CQMToken* pToken)
{
    if (g_eng.pText == nullptr)
        return 0;
    if (g_eng.doc.wSelection != 0)
        return DeleteNextCode(pToken);
    const DWORD dwBefore = EngTextCursorOffset();
    const bool fInTable = TblInTable();
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    const BYTE hBefore = EngMarkSave();
    (void)MoveLeft(pToken);
    if (EngTextCursorOffset() == dwBefore) {
        EngMarkFree(hBefore);
        return 0;   // nothing before the insertion point
    }
    const DWORD dwLength = EngTextLength();
    const WORD wDeleted = EngCodePeek();
    const int n = DeleteNextCode(pToken);
    // Typing over, the character taken out leaves a space in its place (the text after it does
    // not move left), except at the end of the text.
    if (EngTextLength() != dwLength && (g_eng.doc.bTypeover & kEngTypeoverOn) != 0)
        EdtBlankAfterBackspace(wDeleted);
    // At the start of a cell the step back went over the cell's boundary into the cell before,
    // whose end is not deleted: the insertion point goes back into its own cell, so that what is
    // typed next goes there and not onto the end of the cell before.
    if (EngTextLength() == dwLength && fInTable && TblInTable() &&
        (TblCurrentRow() != wRow || TblCurrentColumn() != wColumn)) {
        EngMarkReturn(hBefore);
        (void)FmtRefreshAtCursor(0);
    } else {
        EngMarkFree(hBefore);
    }
    return n;
}
