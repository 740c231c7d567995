// subdoc.h: code searches that go into the sub-documents they pass.
#pragma once

#include "platform/win/wintypes.h"

// Flags of FmtFindCodeAcrossSubdocs.
enum : BYTE {
    kFmtFindPastCode = 0x04,     // the cursor ends on the far side of the code found
    kFmtFindRefresh = 0x08,      // the view is refreshed at the code found
    kFmtFindNoSubdocs = 0x20,    // sub-documents are passed over, not searched
    kFmtFindBackward = 0x40,     // the search runs backward
};

// Searches from the cursor for any code word of the 0-terminated list pwCodes (subgroup 0xFF
// matches every subgroup), forward or (kFmtFindBackward) backward, entering the notes, headers,
// boxes and comments it passes (0xD6, 0xD7, 0xDF, 0x1DD4) unless kFmtFindNoSubdocs, and going on
// in the parent at a sub-document's end. 0 when found (the cursor before the code, or after it
// with kFmtFindPastCode), 1 when not, 3 when a sub-document could not be left.
int FmtFindCodeAcrossSubdocs(const WORD* pwCodes, BYTE bFlags);

// The formatter's side of leaving the current sub-document, by its kind (DOCSTATE::wContextKind):
// a note (1, 2, 14) looks for its reference code 5331 around the cursor; a box's content (12)
// is left through the box layer (BoxLeaveContent); a table's text (10, 11) through the table
// layer's exit (TblSubDocExit); headers, footers and watermarks (3 to 8, 21) and every other kind
// need nothing here. Every path ends back at the document's saved position (FmtGotoSavedMark)
// with the view refreshed at the cursor (FmtRefreshAtCursor). 0, or the error of the step that
// failed (the refresh still runs).
int FmtLeaveSubdocument();

// Leaves the current sub-document for its parent text, one level: the parent becomes current
// (FmtSwitchToDocument, re-selected with fForce), the sub-document staying open and listed, and
// the cursor goes to the sub-document's anchor there (the family's anchor entry of its id),
// over the anchor's code too with fStepOver. 1 when the current text changed; 0 in a document's
// own text or when the parent could not be made current. Repeated calls climb out of nested
// sub-documents a level at a time.
int FmtLeaveToParentAnchor(int fForce, int fStepOver);
