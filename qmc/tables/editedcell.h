// editedcell.h: the record of the cell whose contents are being edited, the switch that turns its
// tracking on (only while a command rewrites a cell's text as a formula), and the routines that
// begin the tracking before an edit and commit the cell once the insertion point has left it.
#pragma once

#include "engine/engstate.h"
#include "platform/win/wintypes.h"

inline constexpr BYTE kTblEditedTableCell = 0x01;
inline constexpr BYTE kTblEditedFloatingCell = 0x02;
inline constexpr WORD kTblEditedUnset = 0xFFFF;

// The current document's record (DOCSTATE::editedCell, engine/engstate.h): each document keeps
// its own, swapped in and out with the document. The tracking switch is 1 only inside the
// command that sets it, so it never outlives a command.
extern EDITEDCELL& g_tblEditedCell;
extern BYTE g_bTblCellTracking;

// Runs after a recorded cell was committed; start-up fills it with FilPostBackupTimer, so that a
// timed backup put off while the cell was tracked runs now. Null does nothing.
inline void (*g_pfnTblCellCommitted)() = nullptr;

// While non-zero, changes of a cell's text record nothing: raised while the table layer writes
// results or commits a cell itself, so that its own rewrites are not taken for the user's.
extern BYTE g_cTblCellNoteHold;
struct TBLNOTEHOLD {
    TBLNOTEHOLD() { ++g_cTblCellNoteHold; }
    ~TBLNOTEHOLD() { --g_cTblCellNoteHold; }
    TBLNOTEHOLD(const TBLNOTEHOLD&) = delete;
    TBLNOTEHOLD& operator=(const TBLNOTEHOLD&) = delete;
};

// Ordinary editing changed the text at the insertion point: when it stands in a table cell, that
// cell is recorded (kind 0x01, bByTyping 1) unless it is already; leaving it commits it. Nothing
// while the tracking switch is 1 (the command that set it tracks its own cell) or notes are held.
void TblNoteCellEdited();
// The text-change notice that the formatter sends when the text changed inside a table:
// TblNoteCellEdited.
void TblNoteTextChanged();

// Before text or codes are inserted or deleted: with tracking on, in a table or floating cell,
// the table gets its packet when it has none (the definition rewritten to name it, its key-index
// entry stored) and the cell being edited is recorded with a marker at the insertion point. With
// it off a deletion in a cell is ordinary editing: TblNoteCellEdited.
void TblEnsureTablePacket();
// After the insertion point's state is re-established: commits the recorded cell once the
// insertion point stands in another cell (or outside the table), when tracking is on or the
// record came from ordinary editing; otherwise only clears the record. Each document checks its
// own record: one left waiting while another document was current is committed when its
// insertion point leaves the cell.
void TblCheckEditedCell();
// Commits the recorded cell: its contents are handed to the calculation (the cell key: document,
// table packet, row, column). A record with an unset part is dropped, its marker released.
// A record of ordinary editing is committed as the user means it: text that starts with the
// formula sign becomes the cell's formula; a cell that holds a formula keeps it (its text, which
// the user may have typed over, shows the formula's result again) unless the user emptied it;
// any other text is read again as a number, a date or text. The key is the cell at the record's marker (rows or columns
// inserted since then move it), and a table without a packet gets one first. After a recorded
// cell, g_pfnTblCellCommitted runs.
void TblRestoreCellSelection();
// TblRestoreCellSelection when a cell is recorded.
void TblCommitEditedCell();
// Hands the text of the cell at the insertion point (its start) to the calculation as the content
// of the cell (document, wTable, wRow, wColumn), read again as a formula, a number, a date or
// text, and recalculates what depends on it.
void TblCommitCellText(WORD wTable, WORD wRow, WORD wColumn);
// Drops the recorded cell without committing it: the record cleared, its marker released.
void TblDropEditedCell();
