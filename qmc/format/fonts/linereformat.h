// linereformat.h: reformatting the current line from its start up to the cursor.
#pragma once

// Sets step flag 0x80, backs up to the line start and formats forward to where the cursor was,
// requests the line's redraw, then clears step flags 0x80 and 0x10; line-state bit 0x08 is kept
// as it was.
void FmtReformatCurrentLine();
// FmtReformatCurrentLine, the walk starting before the soft line end that begins the line (when
// one does): that line end is decided again, so that text of the line that now fits on the line
// before goes back up.
void FmtReformatLineAndItsStart();
