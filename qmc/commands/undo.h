// undo.h: undo and redo over the undo step table: the redraw a shown or hidden code asks for.
#pragma once

#include "platform/win/wintypes.h"

// Raises the redraw request that a code made to appear or disappear asks for, tried in this
// order: nothing while a whole redraw is requested; a whole redraw for the codes that move the
// page (group 0xD2 at a page start, 0x05D4, 0x11D1, 0x12D1, 0x14D1, groups 0xD6 and 0xD7 while
// the view hides hidden text, 0xFB, 0xFC); a range redraw (EdtNoteChangedRange) while a range is
// open without line tracking, and for the attribute codes 0xF2 and 0xF3; a line redraw
// (EdtRequestLineRedraw) for characters, single-byte codes below 0xAE, codes above 0xF0 and
// group 0xE0; a whole redraw for box codes (group 0xDF) and 0x00D3, 0x01D3, 0x07D3, 0x0FD3; a
// range redraw for the other variable-length codes, and for a break code whose break kind has
// both low flag bits or a kind index with any of the bits 0x1F (else a line redraw).
void EdtRedrawForCode(WORD wCode);
