// docselect.h: making a document current: its two blocks copied into the engine state after
// the previous document's were written back to their homes.
#pragma once

#include "engine/engstate.h"

// Notice queued when a document's text, lists, prefix block or character map cannot be made
// current.
inline constexpr WORD kEngNoticeNotCurrent = 0x5000;

// Makes the document whose home record is hDoc current and answers the embedded DOCSTATE.
// The same document again answers at once with nothing changed. Otherwise the current
// document is written back first: unless it is still being created, its markers are suspended
// (flag 0x10 on those of its text) when it is a sub-document that rests them, and its style
// positions are saved when it has a parent or sub-documents; its lists' locked blocks are
// dropped, its text stops being current and both embedded blocks go to their homes.
// A null hDoc then leaves no document current and answers null.
// The new document's text becomes current, both homes are copied in, every list that holds
// records is locked at its lock parameter; a document still being created is current from
// there. Then the formatter's line in hand that the document had when it was last left (the
// line record, its number, the segment records before it and the line list's record) comes back.
// Then its character map becomes the current one, the suspension of its markers is
// lifted, its style positions come back, its printer view's fonts are made current and the
// font orientation is set. The box engine is told (pfnFollowCurrentBox), so that the box under
// edit is the document's own.
// Failures: a missing prefix block, a list that cannot be locked or a missing character map
// queue notice 0x5000, leave nothing current, select the previous document again and answer
// null; when that selection fails too, CQuillmarkException(1) is thrown. Fonts that cannot be
// made current answer null with the new document current and nothing undone.
DOCSTATE* EngSelectDocument(DOCSTATE* hDoc);
// What the table layer's hook does with a document's table state (pfnDocumentTableState).
inline constexpr int kEngTableStateKeep = 0;
inline constexpr int kEngTableStateTake = 1;
inline constexpr int kEngTableStateForget = 2;

// Forgets the line in hand (and the table state) kept for a document that is being released.
void EngForgetLineInHand(const DOCSTATE* hDoc);

// Leaves no document current without writing anything home: the current pointers, the view and
// the current text are cleared (the state a failed selection or creation returns to).
void EngClearCurrentDocument();
// After a failed selection or creation: leaves nothing current, then selects hPrevious again
// (nothing when null). Throws CQuillmarkException(1) when that selection fails too.
void EngReselectAfterFailure(DOCSTATE* hPrevious);
