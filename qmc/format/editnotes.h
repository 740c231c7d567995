// editnotes.h: the editing layer's bookkeeping around an edit: the adjustment counter that the
// character steps read, the return to a marker, and the note of the changed range for redraw.
#pragma once

#include "engine/edtstaterec.h"
#include "platform/win/wintypes.h"

struct DSPLINE;

// Lowers (flag 0) or raises (flag 1) the adjustment counter by one; the range deletion lowers it
// while it reads and removes the characters next to the range.
void EdtAdjustHold(int iFlag);
// Moves the insertion point to the marker with formatting (EngMarkReturn, which frees it) and
// sets the moved flag. A handle not in use moves nothing, but the flag is still set.
void EdtReturnToMark(BYTE hMark);
// Adds the insertion point's line (the formatter's current line-list entry P) to the redraw
// range of the redraw-request word. Nothing while a whole-window redraw is pending (0x0004).
// Otherwise, with S the range state (bits 0x0003) before the call: S = 0 makes the range P..P;
// else the first line becomes P when it lies after P, and the last becomes P when S is 1 or it
// lies before P; when the first line is P the start state is taken from the formatter's running
// state. The word keeps only its bits 0x0001, 0x0020 and 0x0040 and gains 0x0002. The running
// line flags take 0x02, and the formatter's current line record (g_fmt.lineRec) is marked
// changed (kDx2Changed) and answered.
DSPLINE* EdtNoteChangedRange();
// Adds the lines iFirst to iLast (line-list indexes, iFirst not after iLast) to the redraw range
// by the same rules: lines already formatted, whose records the display redraws as they stand.
// A range that starts at iFirst takes the state before it, as the noted range does. Nothing while
// a whole-window redraw is pending.
void EdtNoteChangedLines(DWORD iFirst, DWORD iLast);
