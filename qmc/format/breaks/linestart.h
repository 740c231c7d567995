// linestart.h: beginning the next line after a break (FmtBeginLine), the list step the line
// start uses, and line numbering.
#pragma once

// The list numbers FmtListAdvance takes (kDspList*).
#include "display/lines/dsplists.h"
#include "platform/win/wintypes.h"

struct DSPLINE;

// Makes the next record of display list iList current, adding a block when the list is full
// (EngListNext), and answers it. Throws CQuillmarkException(1) when no block can be added.
void* FmtListAdvance(UINT iList);
// Begins the next line after a break of kind bKind with break flags wFlags (also the forward
// routine of the break data's terminating sub-code): moves vPos and vPos2 down by the line's
// advance (not for a soft or marked end while lineFlags2 0x80 holds the line beside the last,
// and only when wFlags is 0), stores the finished line record in the line list and opens the
// next as a copy of the record that follows, counts paragraphs and closes the paragraph record,
// runs the cell, row, table-end, column, page and note transitions the flags ask for, resets the
// running line measures and records where the new line starts in the text. The line counter
// g_fmt.cLines becomes the number of lines stored before the new one.
void FmtBeginLine(int iMode, BYTE bKind, WORD wFlags, int iArg);
// The line hook of a line walk (FmtAdvanceLine), after a line end was passed: the line counter
// (g_fmt.cLines) rises once for every line the walk passes. In a document laid out in its
// display lists the line start (FmtBeginLine) set it to the lines stored before the new line;
// a text measured without them begins no lines, so the hook counts the line here.
// Sets r's text start to where the line after the break at the cursor begins (after the break
// code and its data), marking r changed when it moves. Laid out or replayed, a line's record
// holds its true start: an edit that leaves the layout as it was (codes without width taken out
// before it) still moves the text under it.
void FmtSetNextLineStart(DSPLINE& r);
// Whether the record of the line in hand, as an earlier layout left it, begins where the line now
// begins (on its page, at its top): only then is the line replayed from it. A line added or taken
// out above moves every later line, and puts every later record one line off.
bool FmtLineRecordsInStep();

// Codes without width taken out of the text leave the layout as it was but move the text under
// it. Each cut is {dwFrom, cb}: cb bytes taken out at dwFrom, the cuts in the order they were
// made (each offset counted in the text the cuts before it left). Every line record that starts
// after a cut, and the running record, start cb bytes earlier (a start inside the removed bytes
// moves to dwFrom); so do the offsets the formatter holds into the text (the open aligned run's
// record, the reformat start). The line list is walked once, whatever the number of cuts.
struct FMTCUT {
    DWORD dwFrom;
    DWORD cb;
};
void FmtShiftLineStarts(const FMTCUT* pCuts, size_t cCuts);
// The other way: cb bytes put in at dwAt, ahead of laid-out lines (a code rewritten before the
// cursor's line, its old form kept hidden for undo). Every line record, the running record and
// the formatter's offsets that lie after dwAt move cb bytes later; a start at dwAt stays.
void FmtShiftLineStartsAfterInsert(DWORD dwAt, DWORD cb);

void FmtLineHook();
// The line-count hook of FmtAdvanceLines, after the walk stopped on a line that does not start a
// page: the cursor's line number (g_fmt.dwLineNumber) becomes the line's number on its page (the
// current page record's lineCount); nothing without a current page.
void FmtLineCountHook();
// Line numbering at a line end: stores the next number in the line record; a counted line (see
// the definition) shows it every lineNumInterval-th number from lineNumFirst (an interval of 0
// counts as 1) and raises it; a page end with restart at each page sets lineNumRestart. Headers,
// footers and watermarks number nothing.
void FmtLineNumberStep(BYTE bKind, WORD wFlags);
// Appends a line-numbering setting to list 14 from the numbering settings (taken from the
// document's unless frozen); nothing when the list cannot be started.
void FmtAppendLineNumDef();
// Whether the running position stands below a line's top by the row's spacing above
// (rowSpaceAbove): on a cell's first line and on a row line with row spacing.
[[nodiscard]] bool FmtLineSpacedBelowTop(const DSPLINE& line);
// The bottom of the line in hand, in the page measure (fPage) or the normal one: its record's top
// plus its height, as the display and the stored lines measure it. The running position is no
// measure of it: on a spaced line it stands below the top by the row's spacing (which the closed
// height holds already), and only once the line was begun.
[[nodiscard]] LONG FmtLineBottom(bool fPage);
// The line-record step of a step back over a break: the current line record goes into the line
// list and the record before it becomes the current line record, and the line counter
// (g_fmt.cLines) the lines before it; then the page and column steps (FmtPageStepBack), and the
// vertical position (vPos, vPos2 and the absolute tops) goes back to the top that record was
// opened at, below it by the row's spacing (FmtLineSpacedBelowTop) as when the line was begun. Without a current
// line in the list only the page and column steps run; at the list's first record the line
// record and the position stay.
void FmtLineRecordStepBack(BYTE bKind, BYTE bBreakFlags);
// Makes record iLine of the line list the current one, as when the insertion point is put on that
// laid-out line: the formatter's line record (g_fmt.lineRec) becomes a copy of it and the line
// counter (g_fmt.cLines) the lines before it; the segment records of the lines before it
// (g_fmt.segmentTotal) are counted again and list 12 put on the line's first one. False, with
// nothing changed, when the list holds no such record.
bool FmtMakeLineCurrent(DWORD iLine);
// Puts list 12 (segment records) on the current line's first record, g_fmt.segmentTotal: the
// line's justification fills it afresh. Also at each line start (FmtBeginLine) and on a step
// back over a line (FmtLineRecordStepBack), which take the line's count off first. Nothing in a
// text measured without its display lists.
void FmtSeekLineSegments();
