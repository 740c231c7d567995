// wrapline.h: the line wrap: a line that grew past its limit is broken again at its last break
// point.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "files/wrapstate.h"
#include "platform/win/wintypes.h"

// Re-breaks the current line, whose measures stand at the cursor, while formatting inside the
// reformat range: the formatter calls it when the word at the end of the line does not fit.
// With interpDepth raised (the nesting that other code reads as hyphenation at work) and the
// wrap running, it chooses between the hyphenation of the word (HyphWordBreak, files/
// hyphenate.h: when hyphenation is on, the language in force allows it and the service is not
// marked unavailable), the wrap at the line's last break point (HyphWrapWord) and the forced
// break (HyphWrapSimple, when the line met no break point). Afterwards the wrap stops running.
// Answers 1 when the line was broken (the code after the cursor is read again, on the new line),
// 0 when nothing was done: in replay, in raw steps, while a wrap runs, on an empty line or with
// a line limit of 0 (never set).
int HyphBreakLine();

// The wrap at the last break point. When the line met a break point (lineBreakPoints), the
// cursor steps back with the formatter's steps, inside the line, to the last one (the last soft
// space when the language in force forbids hyphenation, bLanguageFlags 0x02): a soft space
// 0x80 there becomes the soft return 0xCF (and, when the hyphenation found a break it did not
// take, the code 0x90 goes in after it, so that the word is not offered again); behind a soft
// hyphen 0x82 (which becomes 0x83, the soft hyphen shown at a line end, the cursor after it), a
// hyphen 0x84 or a hyphenation point 0x86 (the cursor before it) the soft return is inserted,
// and fmtMode gets kFmtModeBreakTaken (the line's break is decided); the cursor then goes
// forward with the formatter's steps to where it stood, so the codes after the break start the
// new line. A line without a break point goes to HyphWrapSimple. 1 when the line was broken.
// Runs inside HyphBreakLine (the caller's marker brings the cursor back).
int HyphWrapWord();
// The forced break of a line with no break point (a word wider than the line): the cursor
// steps back until the line fits and kFmtForcedBreak is inserted there, before the first
// character that does not fit (a plain byte or a 16-bit character 0xF0, each measured as the
// step measures it); one character at least stays on the line. A line whose overflow is its one
// character, or whose next character is wider than any line (a text area without width), is
// left as it is (0). The walk forward ends the line at the new break (FmtForcedBreakStays).
int HyphWrapSimple();

// The character whose code starts cbAhead bytes after the cursor, as the step measures it: a
// plain byte (its width from the byte table, *pcb 1) or a 16-bit character 0xF0, word, 0xF0
// (its 16-bit width, *pcb 4). *pwChar gets the character (a plain byte through the document's
// character map). False when no whole character starts there.
bool HyphCharAhead(DWORD cbAhead, WORD* pWidth, WCHAR16* pwChar, UINT* pcb);
// Steps back over one code of the line with its measures (FmtCodeRetreat); false at the line
// start, or when the step was raw or a recovery.
bool HyphStepBackInLine();
// The cursor stands at the start of its line: the top of the text or right after a break code.
bool HyphAtLineStart();

// The line-end check of a forced break after the cursor, whose line's measures stand at the
// cursor: 1 when it stays (it follows a hyphen code 0x83 or 0x85 that the hyphenation wrote;
// the character after it, plain or 16-bit, would pass the line limit; or a code follows it: a
// tab or a box put it there to start the next line), 0 when that character now fits, so that
// the break is taken out and the line runs on.
int FmtForcedBreakStays();

// For measures taken in the middle of a step (a character, a code's added width) whose 16-bit
// line width wrapped: the line is wrapped once the step is over (FmtWrapPendingLine).
void FmtRequestWrap();
// Run by the step after each code it carried: a requested wrap runs (its steps back take the
// wrapped sum back, and the way forward measures the code again). 1 when the line was broken.
int FmtWrapPendingLine();
