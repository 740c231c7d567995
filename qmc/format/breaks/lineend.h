// lineend.h: the line-end processing: what a break code the interpreter meets really is in its
// context (column and page full, a break turned into another, a soft return undone, a break
// inserted first), then storing it and beginning the next line.
#pragma once

#include "platform/win/wintypes.h"

// Bits of FMTSTATE::breakState.
enum : BYTE {
    kFmtBsRowHold = 0x02,          // the row-hold decision of the page test is pending
    kFmtBsRecheck = 0x04,          // a page re-check is running
    kFmtBsBalancing = 0x20,        // columns are being balanced
    kFmtBsChecksOff = 0x40,        // the break checks are off
};
// View-page mode: the page at hand is held while a page re-check formats it again (breakState
// 0x04). Codes that would end the page (a conditional end of page, a protected block that no
// longer fits, a drop cap too tall for the room left) leave it as it is, and a page definition
// takes back the break put in front of it on a page that begins a sheet. This is the
// formatter's state, not the display's page or draft view.
[[nodiscard]] bool FmtViewPageMode();
// Bits of FMTSTATE::noteBreakState.
enum : BYTE {
    kFmtNbInserted = 0x01,         // a page break went in before a note's line
    kFmtNbRunning = 0x02,          // FmtBreakBeforeNote is formatting the line again
};
// Bit of FMTSTATE::pageState: the line at hand is the first of its page.
inline constexpr BYTE kFmtPsFirstLine = 0x01;
// Bit of FMTSTATE::bColumnMode: the columns are parallel.
inline constexpr BYTE kFmtColumnsParallel = 0x02;
// Bits of FMTSTATE::tblRowFlags: the row's own flags, the row-state byte of its start code's item
// 0x80 (the table engine's row flags, taken by FmtSubRowState), which take part in the row-hold
// test. A single-line row, a fixed-height one and one that may not span pages stay whole.
enum : BYTE {
    kFmtRowSingleLine = 0x01,      // the row holds a single line
    kFmtRowWhole = 0x02,           // a fixed height: the row may not split
    kFmtRowHeader = 0x04,          // a header row
    kFmtRowMaySplit = 0x08,        // the row may span pages
    kFmtRowHeightGives = 0x10,     // with 0x02, a fixed height that gives way when the row does
                                   // not fit (the table engine drops both; the row is read again)
};
// Bit of FMTSTATE::tblLayoutFlags: the table engine lays rows out without splitting them.
inline constexpr BYTE kFmtLayoutWholeRows = 0x01;

struct DSPROW;
// Whether the cursor is inside a table (a table position is set).
[[nodiscard]] bool FmtCursorInTable();
// The current row record (list 6) while a row is open inside a table; null otherwise.
[[nodiscard]] DSPROW* FmtCurrentRow();
// The row-hold test: inside a table, the current row must stay whole on its page (its flags ask
// for it, the table engine lays rows out whole, it spans rows, the columns are parallel, or a
// cell of the row spans rows).
[[nodiscard]] bool FmtRowHolds();

// Whether the line at hand has a record from an earlier layout in the line list (stored as a
// finished line, kDx3LaidOut); a fresh record holds nothing to replay or to compare with: the
// line end of such a line is always decided, never replayed nor taken on the quick path.
[[nodiscard]] bool FmtLineLaidOutBefore();

// The results of the line-end processing and its checks.
enum : int {
    kFmtLeDone = 0,                // the break is stored and the next line begun
    kFmtLeLeave = 1,               // leave the code as it is and go on
    kFmtLeRemove = 2,              // a break of the formatter's own is no longer needed: it is
                                   // deleted (the wrap's forced break, or one before a setting)
    kFmtLeNoBreak = 3,             // the code is no valid break
    kFmtLeAgain = 5,               // the text changed: read the code after the cursor again
    kFmtLeRefused = 6,             // the table engine refused
};

// The line end of the break that stands dwDistance from the text's end (the cursor before it) is
// decided the next time it is met, not replayed from its stored data: a break whose items were
// changed in place. 0 names none.
void FmtDecideLineEndAt(DWORD dwDistance);
// Every line end of the table row the formatter stands in is decided, none replayed nor taken on
// the quick path, until the formatter has passed the row: a row whose own flags changed (it may
// now span pages, or no longer) breaks across a page end, or not, anew.
void FmtDecideRowLineEnds();

// The line end of the break code after the cursor (cursor before it). iMode 0 is ordinary
// formatting: the decisions run, then the break is stored; a nonzero iMode stores it at once
// with the break decoded afresh. Answers a kFmtLe* result.
int FmtProcessLineEnd(int iMode, BYTE* pFlags, BYTE* pData, WORD wCode);

// The context checks of a line end: kFmtLeDone go on, kFmtLeLeave leave the code, kFmtLeRemove
// delete it (the wrap's forced break), kFmtLeAgain a code was inserted or rewritten. *pbFlags may change (a page break becomes a column break).
int FmtCheckBreakContext(BYTE* pbKind, BYTE* pbFlags, int iRecheck);
// Nonzero when a soft return must stay: while a wrap runs or characters are mapped, when the
// line has no width yet, or when the first word after it would not fit the break limit.
int FmtSoftReturnStays();
// Sets the soft bit 0x01 (the column ends) or 0x04 (the page ends) in *pbFlags for a line that
// ends a full column or page. A column break in the last column of a set ends the page on the
// page's first line or when a next line would not fit below the set (the previous column's
// depth, FmtColumnDepth, or this line's own height and space after).
void FmtMarkSoftEnd(BYTE bKind, BYTE* pbFlags);
// 0 the line fits the page, 1 the column or page ends at this line, 2 a break was inserted,
// 3 the table engine refused.
int FmtTestPageFull(BYTE bKind, BYTE bFlags);
// The depth of a line whose top (vPos raised by its allowances, plus the note reserve) is
// *plAbove, and in *plBelow the space after it (FmtSpaceAfterLine). In balanced newspaper
// columns the answer is 1 and *plDepth is the line's bottom, the top plus its height (the top
// loses the note reserve first when the page's own column set is another one); otherwise the
// answer is 0 and *plDepth is the line's baseline, the top plus its height less its descent, so
// that the line with the space after it reaches *plDepth + *plBelow + lineDescent.
int FmtLineDepth(BYTE bKind, BYTE bFlags, LONG* plAbove, LONG* plDepth, LONG* plBelow);
// The verdict on a line that does not fit: 2 when the page balancing took it, else 1.
int FmtPageFullVerdict(BYTE bFlags);
// In the text of a note: the line at the cursor's line end is moved to the next page (the next
// column with columns on) by the inserted page break 0xB4 (column break 0xB6) put in at the
// line's start, and the line is formatted again up to its end, where the cursor comes back.
// Sets kFmtNbInserted and counts the break in noteBreaks. Does nothing and answers 0 while it
// already runs (kFmtNbRunning: the line formatted again meets the same test) or when the line
// starts its page (a break before it would move nothing); 1 when the break went in.
int FmtBreakBeforeNote();
// The page re-check, run at the end of a line that starts a page (line-state bit 0x04, which the
// step back to a line start sets after a page end and at the top): with breakState 0x04 and
// line-state bit 0x01 set, the line is formatted again from its start (the page's first line),
// then, when that moved the line end, through the page-tail reformat; once nothing moves, the
// break's context is checked as a recheck (FmtCheckBreakContext with recheck 1), which also
// examines the breaks a forced page code leaves alone. Answers 1 to go on, 2 when the text
// changed or the code after the cursor is no longer a break of kind bKind and flags bFlags (the
// line end is read again). lineWidth and vPos come back as they were; line-state bits 0x01, 0x04
// and 0x40 and breakState 0x04 are cleared.
int FmtRecheckPage(BYTE bKind, BYTE bFlags);
