// cmdframe.h: the frame every editing command runs in: the redraw requests it raises, the end of
// a selection, the per-document record of go-to targets, the refresh hold pair and the ordering
// of the selection's two ends.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct DOCSTATE;

// Which kinds of go-to targets a document holds: word 0 is 1 while words 1 to 19 hold the result
// of the last scan; word 1 + k is 1 when the document holds a target of kind k (0 to 18).
struct CHANGEREC {
    DWORD adw[20];
};
inline constexpr int kChangeKinds = 19;
inline constexpr int kChangeKindTocDefine = 6;   // a table-of-contents definition also counts as a mark
inline constexpr UINT kCmdHighlightControl = 0x033C;
inline constexpr UINT kDlgGotoId = 81;

// Asks for the text from the insertion point to be drawn again: nothing while a whole redraw is
// pending (0x0004); otherwise notes the insertion point's line (EdtNoteChangedRange) and then
// opens line tracking (0x0010) on a fresh range, or gives back the old bits 0x0010, 0x0020 and
// 0x0040 to an open one.
void EdtRequestLineRedraw();

// Takes the selection off the screen and clears it; the token is not read. A damaged highlight
// is not drawn again: a whole redraw replaces it. Otherwise, unless the highlight is off, the
// highlight control (command 0x033C) runs directly, outside the dispatcher. Then the selection
// kind, the auxiliary mode and the highlight-off flag are cleared, the word-anchor marker freed,
// the SGML layer told, and the go-to state refreshed with the selection-change flag raised.
void CmdEndCommand(CQMToken* pToken);

// The current document's record of go-to targets, made (zeroed, in the engine heap) on first use;
// null without a current document or when the heap fails.
[[nodiscard]] CHANGEREC* EdtChangeRecord();
// Frees a document's record; the document's release calls it.
void EdtChangeRecordFree(DOCSTATE* hDoc);
// A command made a go-to target of kind nKind: with a record, sets its word (kind 6 also kind
// 7) and refreshes; a kind above 18 only refreshes. Without a record nothing at all happens.
void CmdNoteChange(int nKind);
// Invalidates the current document's record (word 0) and brings the open Go To dialog up to date,
// giving the focus back to the current document window.
void CmdRefreshAfterChange();

// The refresh hold pair around a run of edits formatted once at the end: Hold raises the count;
// Release lowers it and, when fRefresh is non-zero and the count reaches 0, goes to the saved
// position mark and refreshes at the cursor.
void EdtRefreshHold();
void EdtRefreshRelease(int fRefresh);

// Orders the selection's ends: with a selection, *phFirst and *phLast get the anchor and the
// insertion marker in text order and, when the anchor lies after the insertion point, the cursor
// moves to the insertion marker. Answers 1 when both ends stand at one place (outputs untouched),
// else 0; without a selection 0 with nothing stored.
[[nodiscard]] int EdtOrderSelectionMarks(BYTE* phFirst, BYTE* phLast);
