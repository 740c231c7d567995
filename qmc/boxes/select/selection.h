// selection.h: which box stands at the cursor, which boxes are selected and where they lie
// together, the display's unchanged mark of a box, and a box edit following a window switch.
#pragma once

#include "boxes/model/boxlist.h"
#include "platform/win/wintypes.h"

struct DOCSTATE;
struct DSPBOX;

// The cursor's position with its side byte: 1 when a selection is on and its anchor lies before
// or at the cursor, else 0.
[[nodiscard]] BOXPOS BoxCursorPosition();
// The box whose code is at the cursor (BoxAtPosition at BoxCursorPosition), or null.
[[nodiscard]] BOXINST* BoxAtCursor();
// BoxFillRef for BoxAtCursor at the cursor's position: 1, or 0 with the reference cleared.
int BoxGetRefAtCursor(BOXREF* pRef);

// The number (from 0) of the box or object whose code (0xDF) stands after the cursor: its list
// node's, else the number its code's data carries; -1 when no such code stands there.
[[nodiscard]] LONG BoxNumberAtCursor();

// The next selected box, or null at the end. *pIter starts at 0; with no selection list the
// first call answers the current box (a lone current box counts as the selection). At the end
// *pIter is -1.
[[nodiscard]] BOXINST* BoxNextSelected(LONG* pIter);

// Sets (fFlag non-zero) or clears the record's box's display bit of a box found unchanged on the
// last layout of its page (kBoxDisplayUnchanged, boxes/draw/boxwork.h).
void BoxMarkUnchanged(DSPBOX* pEntry, int fFlag);

// The document kinds of a box's own sub-documents (its content being edited).
inline constexpr WORD kBoxDocKindCaption = 10;
inline constexpr WORD kBoxDocKindContent = 11;
// Called before a document window becomes the active one, with the document it shows. With a box
// open in the current document and a window of another document: outside a box's own document
// the edit is ended here with Save (BoxEnd, State 1); inside one (kinds 10 and 11) the box is
// selected again by its number and, for a caption (kind 10), the caption record's last flag
// byte gains bit 0x80.
void BoxFollowWindowSwitch(const DOCSTATE* hDoc);
