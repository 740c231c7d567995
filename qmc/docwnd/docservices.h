// docservices.h: the position services of the document window's hot path: marker positions,
// moving the current view's origin, clearing codes 0x8C, queries with a default, calls through
// an entry table, signed scaling, and the progress pump of the document statistics count.
#pragma once

#include "display/wndservices.h"
#include "platform/win/wintypes.h"

struct DOCSTATE;
struct VIEWSTATE;

// VwSetCurrentDocument and VwFormatThrough: display/wndservices.h.
// Leaves the sub-document editing state of the current document window (CmdLeaveSubdocState)
// when the window records one and its view shows hPrevious; otherwise nothing.
void VwLeaveSubdocOf(DOCSTATE* hPrevious);
// The document of a document window's frame made current: with flag 0 directly (answer 0);
// otherwise by command 0x0271 with the document's slot + 1, answering 1 when the command
// answered 0. No frame record, view or document: 0.
int VwActivateDocumentByIndex(HWND hWnd, int nFlag);
// What VwResumeWindowSubdoc found.
inline constexpr int kVwSubdocNone = 0;      // nothing recorded, or the window's document not current
inline constexpr int kVwSubdocResumed = 1;   // the recorded sub-document is current
inline constexpr int kVwSubdocGone = 2;      // its document current, but no such sub-document open any more
// When window hWnd records a sub-document kind and its own document is current, the deepest
// sub-document of that kind still open in it (EngOpenSubDocOfKind) becomes current inside it
// and the view is told; the window's record is not changed (the caller clears a state gone).
int VwResumeWindowSubdoc(HWND hWnd);
// Makes hDoc, the document of the window hWnd being activated, current through
// VwSetCurrentDocument; a sub-document still open in it (a note or header being edited when its
// window was left) then becomes current with it (VwResumeWindowSubdoc), so that typing goes on
// where it stood, and the view is told. The engine's window activation (EngActivateDocWindow) runs it.
void VwSelectWindowDocument(HWND hWnd, DOCSTATE* hDoc);
// The document of a document window's frame, through its DOCWNDINFO and view record; null
// without them.
[[nodiscard]] DOCSTATE* VwWindowDocument(HWND hFrame);

// A marker's position in the current text, ordered so that the marker later in the text gives
// the larger value; the difference of two values is their distance in bytes. -1 for a marker not
// placed in the current text.
[[nodiscard]] LONG VwGetMarkPosition(BYTE hMark);
// Moves the current view's origin by (dx, dy) turned by its page angle (90: x - dy, y + dx; 180:
// x - dx, y - dy; 270: x + dy, y - dx), snaps it to whole pixels, recomputes the device origin
// and, unless the view is windowless, clears the off-screen line's width and height. Nothing
// without a current view.
void VwShiftOriginRotated(LONG dx, LONG dy);
// Walks the codes of pBuf[0, cbBuf) up to the length and writes 0 over the first byte of every
// code that starts with 0x8C; answers the size of the code that reaches or crosses the length.
// A code whose size reads 0 or that runs past cbBuf stops the walk: the answer is then 0.
[[nodiscard]] WORD VwClearCodes8C(BYTE* pBuf, size_t cbBuf, DWORD dwLength);
// The first cell's value of a system-variable query, or the default when it gives none.
[[nodiscard]] LONG VwQueryOrDefault(WORD wQuery, LONG lDefault);
// One entry of a call table.
struct VWENTRY {
    int (*pfn)(LONG a, LONG b);
};
struct VWENTRYTABLE {
    UINT cEntries;
    const VWENTRY* pEntries;
};
// Calls entry uIndex with (a, b); 0 for an index at or beyond the count or an empty entry.
[[nodiscard]] int VwCallEntry(const VWENTRYTABLE* pTable, UINT uIndex, LONG a, LONG b);
// value x the view's x scale x its multiplier, the sign of the value kept.
[[nodiscard]] LONG VwScaleSigned(const VIEWSTATE* pView, LONG lValue);

// The cell-address tip while the pointer rests on a table (window point pt of the active view).
// With fReset: forgets the remembered cell and answers null. A pointer in the cell remembered
// last keeps hTip (*pnKept 1 when it exists) without asking the table engine again. Otherwise
// *pnKept is 0; in a table (other than position kind 30) the old tip is destroyed and a tip with
// the cell's address is made (*pnKept 1 when it was); the cell is remembered. Answers the new
// tip, or hTip when none was made and the pointer is outside a table.
HWND VwTableCellTip(HWND hTip, POINT pt, int* pnKept, BOOL fReset);
