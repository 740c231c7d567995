// refresh.h: marking the document changed and in need of reformatting after an insertion, and
// placing the caret after a command.
#pragma once

#include "platform/win/wintypes.h"

// Bits of DOCSTATE::bModified, the document's modified flags: a change marks 0x01 and 0x04
// together; an edited sub-document's own record takes 0x01 and 0x02.
inline constexpr BYTE kEngModifiedChanged = 0x05;
inline constexpr BYTE kEngModifiedSubDoc = 0x03;

// Marks the document changed: bits 0x01 and 0x04 of its modified flags; in a sub-document its
// own record takes 0x01 and 0x02 and the document at the top of its family 0x01 and 0x04.
void FmtMarkDocumentChanged();

// Marks the document changed (a sub-document's record too), sets step flag 0x08 (full
// reformat), tells the automatic proofing, the table recalculation (inside a table) and the
// registered views, walks back to a table row start when the line flags ask for it (bit 0x01:
// FmtBackToCode(1250)), then steps forward over the code after the cursor and answers that
// step.
WORD FmtInvalidateAll();
// As FmtInvalidateAll, but instead of setting step flag 0x08 it only stretches the reformat
// range one byte past the cursor (EngClampDirtyRange), unless edits are held or the current page
// has reached the page where reformatting starts, which set the flag.
WORD FmtInvalidateStep();

struct VIEWSTATE;

// Whether the cursor may be shown in the current view: a view with an operations table, while
// neither a new document nor the mouse holds the display.
[[nodiscard]] bool FmtDisplayOn();
// Where the caret of the cursor's place goes in the view, as view operation 5 takes it: x is
// the line's left edge plus its width, kept inside the current column's band (the page body
// between the page margins); y is the top of the current line record from the top of the
// document; the placement is the line's height (bits 0-15): the current page's absolute top plus
// the line record's top, and the record's height, in the current view's measure (page view: the
// ...Page fields, else ...Normal). While no page is laid out (no current page record or no line
// list) the line stands at y 0 with the height 0.
void FmtCaretPosition(LONG* px, LONG* py, DWORD* pdwPlacement);
// The short refresh after caret-only commands: finishes the edit, re-establishes the line when
// step flag 0x04 asks for it and, with the display on, places the caret (view operation 5) and
// measures the scroll range again.
void FmtRefreshCaret();
// The way the changed part of a selection of kind wKind is redrawn (kEdtSelRedraw*): between
// pages and anchor for kinds with bits 0x1E, the range redraw for 0x20 and 0x40, the tabular
// redraw for 0x700, else the plain redraw.
[[nodiscard]] int FmtSelectionRedrawWay(WORD wKind);
// FmtRefreshAtCursor (declared in format/fmtstate.h) finishes a command: with the cursor kept in
// a marker (page state 0x01 clears view flag 0x01) it finishes the edit, runs the table's hook
// inside a table, re-establishes the line when step flag 0x04 asks for it and, in an SGML
// document, lets the SGML model follow the cursor. In a drawn view that is not the reduced one: with the display
// on, it measures the scroll range, places the caret (adjusted for an open merge field), redraws
// the selection's change or, with none, shows the caret, and tells the ruler; with the display
// held, it notes the changed range. Then it returns to the marker.
