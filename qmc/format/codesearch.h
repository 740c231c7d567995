// codesearch.h: what the editing layer reads around the insertion point without editing: the
// previous code of a given word, and the characters next to the insertion point.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Whether the code word wCode matches the search word wFind: a character or a single-byte code
// on its lead byte alone, any longer code on both bytes, where a second byte 0xFF in wFind
// matches every second byte.
[[nodiscard]] bool EdtCodeWordMatches(WORD wCode, WORD wFind);
// Searches backwards from the cursor for the previous code matching wFind (EdtCodeWordMatches):
// plain characters and skip codes are passed and never found; every other code before the
// cursor is compared before it is stepped back over (FmtCodeRetreat). 0 when found, with the
// cursor just after the code found; 1 at the top of the text (at-end flag set).
int EdtFindCodeWordBack(WORD wFind);
// The n-th text character (n from 0) before (direction 0) or after (direction 1) the cursor,
// stepping over codes that stand for no character (EngCodeToChar) and over runs of text held only
// for undo (between an opening and a closing deletion bracket of one serial), and over a note
// reference's number (0x0EDA to 0x0FDA, 0x10DA to 0x11DA) unless a selection is being set up
// (the edited note's own references always); 0 when there is none. The cursor ends where it was and the formatter's running state is not touched.
[[nodiscard]] WCHAR16 EdtGetAdjacentChar(int iDirection, int n);
