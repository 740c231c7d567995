// wrapline.h: the line wrap: a line that grew past its limit is broken again at its last break
// point.
#pragma once

#include "platform/win/wintypes.h"

// Bits of FMTSTATE::bWrapState that the wrap keeps.
inline constexpr BYTE kFmtWrapRunning = 0x04;   // the wrap runs: no code forces another
inline constexpr BYTE kFmtWrapCleared = 0x20;   // cleared as a wrap starts

// Re-breaks the current line, whose measures stand at the cursor, while formatting inside the
// reformat range. With interpDepth raised and the wrap running: when the line met a break point
// (lineBreakPoints), the cursor steps back with the formatter's steps, inside the line, to the
// last one: a soft space 0x80 there becomes the soft return 0xCF; behind a soft hyphen 0x82
// (which becomes 0x83, the soft hyphen shown at a line end, the cursor after it), a hyphen 0x84
// or a hyphenation point 0x86 (the cursor before it) the soft return is inserted, and fmtMode
// gets kFmtModeBreakTaken (the line's break is decided); the cursor then goes forward with the
// formatter's steps to where it stood, so the codes after the break start the new line. Then the
// wrap stops running. Answers 1 when the line was broken (the code after the cursor is read
// again, on the new line), 0 when nothing was done: in replay, in raw steps, while a wrap runs,
// on an empty line, with a line limit of 0 (never set), or on a line with no break point, which
// stays as wide as it is (a break inserted by force would be left by the line-end checks, which
// keep only the user's line breaks and soft returns).
int FmtWrapLine();

// For measures taken in the middle of a step (a character, a code's added width) whose 16-bit
// line width wrapped: the line is wrapped once the step is over (FmtWrapPendingLine).
void FmtRequestWrap();
// Run by the step after each code it carried: a requested wrap runs (its steps back take the
// wrapped sum back, and the way forward measures the code again). 1 when the line was broken.
int FmtWrapPendingLine();
