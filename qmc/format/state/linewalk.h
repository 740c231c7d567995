// linewalk.h: walks that leave the running state right where they stop: back one line step, back
// to the line start or the block start, a search for a code around the cursor, the lay-out ahead
// of the cursor and the re-measured cursor line.
#pragma once

#include "platform/win/wintypes.h"

// Code words the block walks stop at.
inline constexpr WORD kFmtCodeBlockStart = 3795;    // 0x0ED3: the block-start code
inline constexpr WORD kFmtCodeBlockMark = 13012;    // 0x32D4: a block mark the walk back stops at
inline constexpr WORD kFmtCodeBlockLead = 4308;     // 0x10D4: a leading code of a block
inline constexpr WORD kFmtCodeColumnMark = 17620;   // 0x44D4: the mark the column-line walk stops at
// Bit of FMTSTATE::wColumnState: column lines are laid out, so the walk back stops at the mark.
inline constexpr WORD kFmtColumnLines = 0x0040;

// Steps back once (FmtCodeRetreat) and answers that step. After a code it skips back over the
// skip codes before the cursor; at the top it marks the page state at the top (bit 0x04 set,
// 0x02 cleared), resets the page list, clears step flag 0x04 and steps the line record back.
WORD FmtRetreatLine();
// Unless the cursor already stands at a line start (after a line or page break, or at the top),
// steps back with FmtRetreatLine until it does. 4 when the line starts a page (after a page end
// or at the top: page-state bit 0x04 set), else 1 (the bit cleared).
int FmtRetreatToLineStart();
// Steps back over codes, characters, skip codes and raw steps alike. Stops at the block mark
// 13012 (cursor before it, answer 0), after a line or page break (stepped over forward again,
// answer 0), after the block-start code 3795 (stepped over forward again, answer 1) or at the
// top (answer 1).
int FmtSkipToBlockStart();
// FmtSkipToBlockStart, then forward over skip codes, raw steps and the code 4308: 0 with the
// cursor before the first other code, 1 at the end of the text.
int FmtSkipBlockStartCodes();
// Searches for wCode back from the cursor (iDirection 0 or below), then forward from where the
// cursor was (iDirection 0 or above). 1 when found: the cursor stands before the code and the
// line is re-established when step flag 0x04 asks for it. 0 when not: the cursor is back where
// it was.
int FmtFindCodeAround(WORD wCode, int iDirection);
// Steps back over the marks before the cursor. With column lines (wColumnState 0x40): back until
// the mark 17620 stands before the cursor or the top is reached. Otherwise: back over the skip
// codes and, in text laid out in columns, with FmtRetreatLine over the column breaks before the
// cursor (breaks whose flags end a column).
void FmtSkipBackOverMarks();
// The number of the formatter's current line on its page: the line list's current index less the
// current page record's first line, plus one. 0 while the line or page list has no current record
// or the line lies before the page.
[[nodiscard]] DWORD FmtPageLineNumber();
// The formatter's page number: the page list's current index plus one; 0 while it has no
// current record.
[[nodiscard]] DWORD FmtPageNumber();
// Moves the cursor until pfnNumber answers dwWant: back with FmtRetreatLine while it answers
// more, then forward a line at a time (EngForwardToLineEnd) while it answers less. 1 when the top
// or the end of the text was met first, else 0.
int FmtWalkLinesTo(DWORD (*pfnNumber)(), DWORD dwWant);
// FmtWalkLinesTo the current line's number on its page (FmtPageLineNumber) dwLine.
int FmtGotoLineOfPage(DWORD dwLine);
// Lays the text out ahead of the cursor down to vertical position yBottom (document units from
// the top of the page stack, in the current view's measure: page view, else normal), so that the
// lines there have their records: walks forward line end by line end (EngForwardToLineEnd) until
// the top of the next line reaches yBottom or the text ends, then returns with formatting to
// where the cursor stood. Nothing without a text.
void FmtLayOutAhead(LONG yBottom);
// Re-establishes the formatter's state of the cursor's line (typing runs it unless the redraw
// word asks for a one-line redraw): up to three times, keeps the line's extents (ascent and
// descent in both measures) and its line-list index, goes back to the line start
// (EngBackToLineStart), marks the running state stale and the line for reformatting (format
// flags 0x04 and 0x08), puts the extents back (they are the line's, text after the cursor
// included) and returns with formatting to the cursor; stops once the line index comes back
// unchanged. The format flags are restored at the end; the cursor stays where it was.
void FmtRemeasureLine();
// The page-tail reformat of the page re-check (FmtRecheckPage's second pass): formats the lines
// after the cursor on the current page again, line end by line end (EngForwardToLineEnd) until
// the page changes or the text ends, the current line marked as reformatted meanwhile, then
// returns with formatting to where the cursor stood. Nothing without a text.
void FmtPageTailReformat();
