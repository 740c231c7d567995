// typingsnap.h: the snapshot of the typing line that a granted typing mode takes, read back by
// the typing fast path's line check (format/fonts/typingpath.h).
#pragma once

#include "platform/win/wintypes.h"

struct DSPLINE;

// The vertical position of a line by the screen view's orientation: its top in page view, else
// its top in the other views.
[[nodiscard]] LONG TblTypingLineTop(const DSPLINE& line);
// Takes the snapshot (ENGSTATE::typingSnap) right after a typing mode was granted. Mode 0x10:
// when the line list has moved off the recorded line and the word has kEngModeKeepTyping, mode
// 0x10 is dropped; otherwise, unless kEngModeKeepTyping2 is set, the typing line (the engine's
// current line record) is recorded: its line-list index, top, screen baseline and kindFlags.
// The line list's current index always becomes the second index. Mode 0x20 (while
// kEngModeKeepTyping is set only together with kEngModeRetake, which is then cleared): the first
// index, the cursor's offset and line, the screen view's scroll positions; inside a table
// kEngModeInCell (and kEngModeCellRows on a cell's last line) with the cell's column and row
// words; in columns kEngModeInColumns with the current column set.
void TblSnapshotTypingLine();
