// pagebalance.h: the page balancing: a page ended a line or two earlier than its lines would fill
// it (widow and orphan protection, conditional ends of page, kept blocks, a full page's verdict).
#pragma once

#include "platform/win/wintypes.h"

// How many forced balancings (iForce set) one page may take before the page is left as it is.
inline constexpr BYTE kFmtMaxPageBalances = 4;

// The passes of FmtBalancePage that end the page before the table the cursor stands in.
inline constexpr int kFmtPassesBeforeTable = -1;
// The passes of FmtBalancePage that end the page before the open protected block's first line.
inline constexpr int kFmtPassesBeforeBlock = -2;
// The pass of FmtBalancePage that takes a page end back: the line at the cursor starts a page
// after a page end that is no page break, and that line end is decided again (no mark), so the
// line goes back to the page before when it fits there.
inline constexpr int kFmtPassPullBack = -3;

// Ends the page (or, in newspaper columns, the column) before the line at the cursor, so that
// the line goes to the next one. From the cursor it goes back to the line start, then cPasses
// times (1 or 2) back over the break before the line; the second pass only when the first crossed
// a soft break (the moved line continues a paragraph) or a table's first row start (the line
// before it holds the table's definition, which goes with the table), and never past a line
// that starts a page. With kFmtPassesBeforeTable it goes back over every line of the table's
// first row to its first row start and one break further, so that the table goes to the next
// page whole with its first row (a first row that stays whole). With kFmtPassesBeforeBlock it
// goes back over every line of the open protected block, hard breaks and all, to the line that
// begins at the block's start (FMTSETTINGS::wProtectB) and over the break before it; a block
// whose first line begins the page moves nothing. With kFmtPassPullBack it goes back over the
// break before the line only when that break ends the page without being a page break, and
// sets no mark: that line end is decided again as any other.
// The break found gets the page-break mark (FmtPageBreakMarkHere): formatting forward from it,
// the line end there ends the page. The text is then formatted forward, decided rather than
// replayed, back to where the cursor was; the reformat flag (stepFlags 0x08) stays set and
// fmtMode 0x2C is cleared.
// iForce counts the balancing against the page (pageBalanceCount, 0 at a page start).
// 0 when the page was balanced; 1 when nothing happened: a balancing already runs, iForce and the
// page took kFmtMaxPageBalances balancings already, the text has no display lists, it is a
// header, footer or watermark being edited (kinds 3 to 8 and 21), or no line
// stands before the line at the cursor on its page (or column).
int FmtBalancePage(int iForce, int cPasses);
// A page-balancing code (a protected block's begin, a conditional end of page) taken out and kept
// for undo, met at the start of a page's first line outside tables and newspaper columns: it may
// have ended the page before early, so that page end is decided again at this line's end
// (FmtProcessLineEnd balances with kFmtPassPullBack) and the lines go back where they fit.
void FmtPullBackAtPageStart();
// At a line end: whether it is the one a page balancing marked to end its page (the interpreter
// depth equals the mark). The mark stays until FmtPageBreakMarkTake.
[[nodiscard]] bool FmtPageBreakMarkHere();
// Takes the page-break mark when it is here (FmtPageBreakMarkHere): the line ends after it are
// decided as usual.
void FmtPageBreakMarkTake();

// Lays the lines of the current page out again, their ends decided, from the line before the
// first one that reaches below lTop (document units on the page) back to the cursor: the room a
// box leaves them changed (a box placed, moved, sized or with another text flow). Each line
// start then takes the room the page's boxes leave it. 0 when the lines were laid out again and
// the cursor is back where it was; 1 when nothing happened: a balancing or another such lay-out
// runs, the text has no display lists, or the cursor stands at the start of the page's first
// line.
int FmtRelayLinesBesideBox(LONG lTop);
