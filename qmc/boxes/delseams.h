// delseams.h: what code deletion asks of the box engine: the current box's flags, the current
// graphics record's state (a stand-in) and the unregistering of the box at the cursor.
#pragma once

#include "boxes/delflags.h"
#include "platform/win/wintypes.h"

// What the stand-in answers from; tests set it.
struct BOXDELSEAMS {
    BOOL fGraphicsRecord;      // a current graphics record exists
    BYTE bGraphicsState;       // its state byte
};
extern BOXDELSEAMS g_boxDelSeams;

// The low byte of the current box's edit flags (boxes/model/boxlist.h: kBoxInst*, of the box of
// the current document or of the nearest document above a box text or caption) in *pbFlags;
// FALSE, *pbFlags 0, when no box is current. Built with the box lookups (edit/lookup.cpp).
[[nodiscard]] BOOL BoxCurrentRecordFlags(BYTE* pbFlags);
// SEAM: the state byte of the current graphics record in *pbState; FALSE when there is none.
[[nodiscard]] BOOL BoxCurrentGraphicsState(BYTE* pbState);
// The box list's side of a deleted box code (built with the box lookups, edit/lookup.cpp).
// Whether a deletion may unregister the box of the code at the cursor: no box is open for
// editing (the edit cycle deletes and inserts its own codes and keeps their nodes itself).
[[nodiscard]] BOOL BoxStateAllowsUnregister();
// The box code after the cursor is hidden or deleted: the listed node at its position loses its
// number (BoxRemoveNumber: the boxes after it move down by one, its page entry goes). A code the
// list holds at no node is left alone.
void BoxUnregisterAtCursor();
// The box code after the cursor came back (its hiding undone): unless a node already stands at
// its position, a node without a box takes its number (the count of the codes before it) and the
// boxes from that number on move up by one, their page entries with them.
void BoxRegisterAtCursor();

