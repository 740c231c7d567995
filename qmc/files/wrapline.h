// wrapline.h: the line wrap: a line that grew past its limit is broken again at its last break
// point.
#pragma once

#include "platform/win/wintypes.h"

// Bits of FMTSTATE::bWrapState that the wrap keeps.
inline constexpr BYTE kFmtWrapRunning = 0x04;   // the wrap runs: no code forces another
inline constexpr BYTE kFmtWrapCleared = 0x20;   // cleared as a wrap starts

// The line break the wrap forces into a line that has no break point.
inline constexpr BYTE kFmtForcedBreak = 0xBC;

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
// on an empty line or with a line limit of 0 (never set).
// A line with no break point (a word wider than the line) is broken by force: the cursor steps
// back until the line fits and kFmtForcedBreak is inserted there, before the first character
// that does not fit (a plain byte or a 16-bit character 0xF0, each measured as the step measures
// it); one character at least stays on the line. A line whose overflow is its one
// character, or whose next character is wider than any line (a text area without width), is
// left as it is (0). The walk forward ends the line at the new break (FmtForcedBreakStays).
int FmtWrapLine();

// The line-end check of a forced break after the cursor, whose line's measures stand at the
// cursor: 1 when it stays (the character after it, plain or 16-bit, would pass the line limit, or a code follows
// it: a tab or a box put it there to start the next line), 0 when that character now fits, so
// that the break is taken out and the line runs on.
int FmtForcedBreakStays();

// For measures taken in the middle of a step (a character, a code's added width) whose 16-bit
// line width wrapped: the line is wrapped once the step is over (FmtWrapPendingLine).
void FmtRequestWrap();
// Run by the step after each code it carried: a requested wrap runs (its steps back take the
// wrapped sum back, and the way forward measures the code again). 1 when the line was broken.
int FmtWrapPendingLine();
