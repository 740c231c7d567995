// clipboard.h: the program's own clipboard, the current clip file together with one clip-kind
// byte, and what the clipboard commands share.
#pragma once

#include "platform/win/wintypes.h"

#include <utility>
#include <vector>

struct DOCSTATE;

// Bits of the clip kind. 0: the clipboard is empty.
enum : BYTE {
    kClipKindText = 0x01,
    kClipKindRectangle = 0x02,
    kClipKindTabular = 0x04,
    kClipKindCells = 0x08,
    kClipKindSystem = 0x40,     // taken from the system clipboard
    kClipKindAppended = 0x80,   // built by an append
};

struct EDTCLIPSTATE {
    BYTE bKind;                 // the clip kind of the current clip file
    DWORD dwLoadFlags;          // the load flags of the last clip insert
    DOCSTATE* hDragSource;      // the source document of a running text drag; null none
    WORD wDragCommand;          // the command that started the drag
    WORD wDragEditState;        // the graphic editing state the drag began in (bSubstructEdit)
    WORD wDragSubdoc;           // the source sub-document's text id; 0 a document's own text
    BYTE bDragKind;             // the clip kind of the clip the last text drag wrote
};
extern EDTCLIPSTATE g_edtClip;

// The clip kind a copy of a selection of this kind gives: 1 for the kinds of mask 0x089F, 8 for
// the table kinds 0x700, 2 for a rectangle, 4 for tabular columns (tested in that order); 0 for
// no selection.
[[nodiscard]] BYTE EdtClipKindFor(WORD wSelection);

class CQMToken;

// The text ranges [start, end) of the lines of a rectangle or tabular selection, from the first
// end's line to the last end's: on each line, from the place nearest the left column to the one
// nearest the right column (the x of the anchor and of the insertion point); a range never runs
// back before its start. Nothing in the text changes and the cursor ends where it was; empty
// without a selection or when both ends stand at one place.
[[nodiscard]] std::vector<std::pair<DWORD, DWORD>> EdtRectangleLines();
// Deletes the selected columns of every line of a rectangle or tabular selection (kind 129, the
// text kept for undo), through marks placed for the deletion at each line's range.
void EdtDeleteRectangle();

// The state function of the clipboard commands (0 available, 1 refused): 0x07 to 0x0C, 0x0F,
// 0x10, 0x12, 0x15, 0x1D, 0x1E, 0x21, 0x22, 0x2E, 0x2F need a selection kind with a bit of
// 0x88FF; 0x0E, 0x13, 0x1F and 0x185 a clip; 0x16 a drag source; 0x19, 0x1A and 0x1E9 are
// always available; every other number is refused.
int EdtClipboardCommandState(CQMToken* pToken);
// Paste (0x0013, also 0x0014, 0x001F, 0x0387): the clip (ObjGetPasteClipFile) inserted with
// filter 255; a table-cell clip goes to the table clip routine; no clip or an empty one changes
// nothing. Answers 0.
int Paste(CQMToken* pToken);
// PasteSpecial (0x01E8), PasteType 0, 1, 2: filters 0, 512, 1279, paste-special load flags.
int PasteSpecial(CQMToken* pToken);
// Cut (0x000B) and CutAndPaste (0x001D): the copy handler, then, only when the clip was written,
// the selection deleted (EdtCutSelection) and ended.
int Cut(CQMToken* pToken);
// Deletes the selection as Cut does: marks the document changed (unless the insertion point's
// table byte has bit 0x02) and deletes it with the deletion kind (EngDeleteSelection).
void EdtCutSelection(WORD wKind);
// SelectSave (0x000E) and BlockSave (0x000F), parameter Filename: with a name the selection is
// written as a document file of that name (header of product 1, type 10, version 2.1, its size
// recorded); a table selection goes to the table clip routine. Without a name, or with an empty
// one, a selection that is not a table selection is copied to the clipboard as Copy does.
int SelectSave(CQMToken* pToken);
// ClipboardAppendTo (0x0011, also 0x0010): without a selection the whole document is selected
// (and the selection ended afterwards); the selection is copied and, when the clipboard held a
// clip, the new clip becomes the old one followed by the selection (a hard return between after
// a rectangle or tabular clip). The clip kind is then 0x81.
int ClipboardAppendTo(CQMToken* pToken);
// AppendToFile (0x0023), parameter Filename: without a selection the whole document; without a
// name as ClipboardAppendTo; else the selection is copied to the clipboard and appended to the
// named document file, which is replaced only once its new contents are written whole.
int AppendToFile(CQMToken* pToken);
// DeleteAppend (0x0012), optional Filename: AppendToFile or ClipboardAppendTo, then, only when
// that succeeded, the selection deleted as Cut deletes it and ended.
int DeleteAppend(CQMToken* pToken);
// Actions of DragTextEnd (the low seven bits of its first parameter).
enum : BYTE {
    kDragCopy = 0,             // copy the selection to the drop position
    kDragMove = 1,             // move it there
    kDragCancel = 2,
    kDragCopiedOut = 3,        // another program took a copy: write the clip only
    kDragMovedOut = 4,         // another program took it: write the clip and delete
    kDragTaken = 5,            // the drop target took the text: delete only
    kDragPasteClip = 6,        // paste the current clip at the drop position
    kDragRawClip = 9,          // action 3 with a raw clip
    kDragPlain = 0x80,         // a plain drop: the dropped text without its format codes
};
// DragAndDrop (0x0015): records the drag: the command, the source document, the graphic editing
// state and, for a sub-document, its text id.
int DragAndDrop(CQMToken* pToken);
// DragTextEnd (0x0016), the action and then the drop position as PositionMove (0x0180) takes it:
// refused (answer 1) without a drag; actions 0 and 1 write the selection into a temporary clip,
// (1: delete it, only once the clip is written), move to the drop position and insert the clip
// there, leaving the dropped text selected (selected cells go as a table clip through the table
// layer, TblDragCopyOrMove and TblDragPaste: laid over the cells at the drop, or a new table
// outside a table; for 3 to 5 TblDragOut); 2 cancels; 3 and 9 write the current clip, 4 writes
// it and deletes the selection, 5 deletes it; 6 pastes the current clip at the drop position.
// The drop lands in the document current at the call; when the drag began in another document
// (or another sub-document), the cursor goes to the drop there first, the source is made current
// for the write and the deletion, and the drop document again for the insert (a whole-window
// redraw asked); actions 3 to 5 leave the source current, and a cancel makes it current again
// unless the drag began in a box caption or box text (editing states 10, 11).
// Every action but a refused one clears the drag state.
int DragTextEnd(CQMToken* pToken);
