// tblclip.h: the table clip: blocks of cells, whole rows or columns written as a small table
// document (to the program's clipboard, or to the table clip file kept between commands) and
// pasted back over the cells at the insertion point, as new rows or columns, or as a new table.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct WFILE;
struct QMFNAME;

// Clip kinds: a block of cells, whole rows, whole columns, a single cell (pasted as a block).
inline constexpr BYTE kTblClipBlock = 1;
inline constexpr BYTE kTblClipRows = 2;
inline constexpr BYTE kTblClipColumns = 3;
inline constexpr BYTE kTblClipCell = 4;
// Destinations of TblClipWrite.
inline constexpr BYTE kTblClipToClipboard = 1;
inline constexpr BYTE kTblClipToBoth = 2;
inline constexpr BYTE kTblClipToFile = 3;      // the table clip file, or the work file
// Notices.
inline constexpr WORD kTblNoticeClipKind = 20587;
inline constexpr WORD kTblNoticeClipLocked = 20589;
// The clip modes of a drag and of a save to a named file.
inline constexpr BYTE kTblClipModeDrag = 1;
inline constexpr BYTE kTblClipModeSave = 5;

// The clip state kept between commands.
struct TBLCLIPSTATE {
    BYTE bLastKind = 0;          // kind of the last clip written, which the pastes expect
    BYTE bDragKind = 0;
    WFILE* pTableClip = nullptr; // the table clip file (what TableUndelete pastes), or null
    WFILE* pWorkFile = nullptr;  // the file of a drag or of a save to a named file, or null
    BYTE bMode = 0;              // 0 plain commands; kTblClipModeDrag, kTblClipModeSave
    bool fMoveMode = false;      // table move mode, from TableMove or TableCopy to its end
};
extern TBLCLIPSTATE g_tblClip;

// One cell of a clip as the paste reads it: its break code (row start or cell start, stored
// form), its spans and its content codes.
struct TBLCLIPCELL {
    bool fRowStart = false;
    BYTE bColSpan = 1;           // with 0x80: a position covered by a join from above
    BYTE bRowSpan = 1;
    std::vector<BYTE> breakCode;
    std::vector<BYTE> content;
};
// A clip's table: the counts and source position its definition carries, its column codes and
// its rows of cells.
struct TBLCLIPTABLE {
    WORD cColumns = 0, cRows = 0, wFirstColumn = 0, wFirstRow = 0;
    std::vector<BYTE> definition;                 // the definition code whole
    std::vector<std::vector<BYTE>> columns;       // the column codes whole
    std::vector<std::vector<TBLCLIPCELL>> rows;
    std::vector<BYTE> trailing;                   // the codes after the table end
};
// Reads a clip's code stream: the 0xDD pair, the definition 0x2AD4, the column codes to 0x2BD4,
// the cells to the table end 0xBF and what follows. Every code's size is checked against the
// stream; false for a stream that is no table clip or is damaged.
[[nodiscard]] bool TblClipParse(const std::vector<BYTE>& stream, TBLCLIPTABLE* pTable);

// The clip kind a selection stands for: whole columns (selection bit 0x200) 3, whole rows
// (0x400) 2; otherwise 3 when the selected rows run from the first row to the last, 2 when the
// selected columns do, else 1.
[[nodiscard]] BYTE TblClipKindFromSelection();

// Writes the block of the current table (rows and columns inclusive; kind 2 takes every column,
// kind 3 every row) as a clip to the destination. The clip's prefix holds the document's packets
// of types 6 and 35, 37 and 53, and every packet the written codes name; its code stream the
// 0xDD pair, the definition with its first four data words replaced by the clip's column and row
// counts and first column and row (its table packet slot 0, its name slot 0 unless the clip is
// the whole table), the copied columns' codes, 0x2BD4, each row's cells (the first as a row start
// with its row's items, the others cell starts without them; spans cut to the block; a position
// joined from above the block as an empty cell), the table end. The document, its modified flag
// and the insertion point are as they were. 0; 1 when nothing could be written (notice queued).
int TblClipWrite(WORD wFirstRow, WORD wFirstColumn, WORD wLastRow, WORD wLastColumn, BYTE bDestination, BYTE bKind);

// Pastes the clip file with the kind (4 counts as 1; a kind other than 1 that differs from the
// expected one: notice 20587). In a table: kind 1 lays the clip's cells over the cells from the
// insertion point (notice 20589 and nothing pasted when a locked cell lies in the block while the
// table's locks are enabled), kind 2 inserts one row per clip row before the insertion point's row
// and fills them, kind 3 one column per clip column; each target cell's content is replaced by
// the clip cell's. Clip cells past the table's last column or row are left out. Outside a table
// the clip becomes a new table with its own table packet. The clip's packets come in under new
// ids; a use of a packet only the codes left out named is given back. 0; 1 when the file is
// missing, empty or damaged (its error queued); 2, nothing changed, when it holds no table.
int TblClipInsert(WFILE* pFile, BYTE bKind, BYTE bExpected);

// The paste of a table-cell clip from the clipboard (the Paste command): TblClipInsert with the
// last clip's kind; a clip that holds no table is inserted as text (EdtInsertFile).
int TblClipPaste(WFILE* pFile);
// Saves the table-cell selection as a document file of that name: opened for writing, the
// selection written into it as a clip, finished and closed. 0; 1 when it could not be written.
int TblClipSaveSelection(const QMFNAME* pName);

// The table side of a text drag of selected cells (its source side, in the source document): the
// selection written as a clip of the kind it stands for (TblClipKindFromSelection, kept as the
// drag kind) into pFile, a temporary file that gets its header here; for a move the source is then
// deleted as TableMove deletes it, only once the clip was written whole. The last clip's kind
// and the table clip file are left as they were. 0; 1 when nothing was written (notice queued,
// nothing deleted).
int TblDragCopyOrMove(WFILE* pFile, bool fMove);
// The drop: the drag's clip file pasted at the insertion point with the drag kind (as
// TblClipInsert pastes: over the cells there, as rows or columns, or as a new table outside a
// table), then the table recalculated when automatic calculation is on.
int TblDragPaste(WFILE* pFile);

// A drag of selected cells out to another program, or taken by the drop target: with fWrite the
// selection written as a clip of the kind it stands for to the program's clipboard (as TableCopy
// writes it: the pastes then expect that kind); with fDelete the source then deleted as TableMove
// deletes it, only once a clip asked for was written. 0; 1 when the clip could not be written
// (notice queued, nothing deleted).
int TblDragOut(bool fWrite, bool fDelete);

// Copy and Cut of a table-cell selection: the selection written as a clip of the kind it stands
// for (TblClipKindFromSelection) to the program's clipboard, as TableCopy writes it, so that a
// paste lays it over cells, inserts its rows or columns, or makes it a new table outside a table.
// 0; 1 when nothing was written (outside a table, or notice queued).
int TblClipCopySelection();

// The commands.
int TableCopy(CQMToken* pToken);
int TableMove(CQMToken* pToken);
int TableRetrieve(CQMToken* pToken);
int TableMoveModeCancel(CQMToken* pToken);
int TableCellCopy(CQMToken* pToken);
int TableUndelete(CQMToken* pToken);
