// editedcell.h: the record of the cell whose contents are being edited, the switch that turns its
// tracking on (only while a command rewrites a cell's text as a formula), and the routines that
// begin the tracking before an edit and commit the cell once the insertion point has left it.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kTblEditedTableCell = 0x01;
inline constexpr BYTE kTblEditedFloatingCell = 0x02;
inline constexpr WORD kTblEditedUnset = 0xFFFF;

struct EDITEDCELL {
    BYTE bKind = 0;                   // kTblEdited* bits, 0 none
    WORD wColumn = kTblEditedUnset;   // the cell's column, or a floating cell's packet id
    WORD wRow = kTblEditedUnset;
    WORD wTable = 0;                  // the table packet id
    BYTE hMark = 64;                  // the marker where the editing began (64: none)
};
// The record and the tracking switch. One edit runs at a time, in the current document; the
// switch is 1 only inside the command that sets it, so neither outlives a command.
extern EDITEDCELL g_tblEditedCell;
extern BYTE g_bTblCellTracking;

// Before text or codes are inserted or deleted: with tracking on, in a table or floating cell,
// the table gets its packet when it has none (the definition rewritten to name it, its key-index
// entry stored) and the cell being edited is recorded with a marker at the insertion point.
void TblEnsureTablePacket();
// After the insertion point's state is re-established: with tracking off only clears the record;
// with it on commits the recorded cell once the insertion point stands in another cell.
void TblCheckEditedCell();
// Commits the recorded cell: its contents are handed to the calculation (the cell key: document,
// table packet, row, column). A record with an unset part is dropped, its marker released.
void TblRestoreCellSelection();
// TblRestoreCellSelection when a cell is recorded.
void TblCommitEditedCell();
// Drops the recorded cell without committing it: the record cleared, its marker released.
void TblDropEditedCell();
