// justify.h: the justification record of a line (list 12) and the shifting of the line's saved
// text states (lists 20 and 21) by its alignment.
#pragma once

#include "platform/win/wintypes.h"

// Directions of FmtShiftTextStates.
enum : int {
    kFmtShiftAcross = 0,           // the alignment moved the line's text sideways
    kFmtShiftDown = 1,             // the line's text moved down
};

struct DSPSEGMENT;
struct DSPLINE;
struct DAMLIST;
struct DSPPAGE;
// The current justification record (list 12); the list's first record while none is current;
// null in a text measured without its display lists.
DSPSEGMENT* FmtJustifyRecord();
// Fills the line's first justification record (list 12; the count of records before the line,
// FmtSegmentsBeforeLine from the current page, puts the running count and the list right first) for
// the line that ends with a break of kind bKind, by FMTSTATE::justifyKind (0 Left, 1 Full,
// 2 Center, 3 Right, 4 FullAll, 5 DecAlign). Left, and a kind past DecAlign: the record is cleared. Other kinds, unless
// an alignment is open (alignState) or the kind is Center or DecAlign: the kind, kDsgSet, the
// line limits, the widths in the second measure and the text characters. Full and FullAll spread
// wLimitRight - lineWidth over the line's spaces or characters (VwSpreadJustification; kDsgStretched
// when over characters); Full leaves the last line of a paragraph (a hard end) unspread.
// Center, Right and DecAlign: endExtra is the line's offset (wLimitRight - lineWidth2, halved for
// Center) and charExtra the second measure's room in view pixels less lineChars (halved for
// Center); kDsgSpaceBased marks a line wider than its limits. A DecAlign line with an alignment
// open is measured to lineCodeChars, and its record is cleared when that lies before lineWidth.
// The line's saved text states (FMTSTATE::lineTextStates) then move by the offset. Every kind
// but Left is written into the record's justification byte. Then the line claims its records
// (FmtClaimLineSegments).
void FmtJustifyLine(BYTE bKind);
// The line being formatted (g_fmt.lineRec) owns the records of list 12 from its first one
// (FMTSTATE::segmentTotal) to the current one: kDlHasSegments and their count in segmentCount.
// Every line of a laid-out text claims at least its first record, a Left line's cleared one, so
// that a line's records stay where the sum of the counts before it says when a line changes
// kind. Nothing in a text measured without its display lists.
void FmtClaimLineSegments();
// The sideways offset of a centred, right-aligned or decimal-aligned line (its first segment
// record's endExtra, document units) whose first record in the segment list pSegments (list 12
// of the lists that hold the line) is iFirstSegment; 0 for any other line, one without segment
// records, a record beyond the list or no list.
LONG FmtLineAlignOffset(DAMLIST* pSegments, const DSPLINE& line, DWORD iFirstSegment);
// The segment records (list 12) of the lines before line iLine of the line list: the count its
// page's start state gives (pFrom, a page whose first line is at or before iLine) and the counts
// of the page's lines before it; from the list's first line without such a page. 0 for line 0.
DWORD FmtSegmentsBeforeLine(DWORD iLine, const DSPPAGE* pFrom);
// FmtLineAlignOffset of the line being formatted.
LONG FmtCurrentLineAlignOffset();
// How far a spread (Full or FullAll) line of one segment is drawn widened up to the cursor: its
// segment record's share of each space times the spaces passed on the line (lineSpaces), or its
// share of each character times the characters passed (lineTextChars) when the room went to the
// characters. 0 for any other line, and for a line of several segments (tabs, alignment codes),
// whose later segments the screen draws unspread.
LONG FmtCurrentLineSpreadShare();
// Counts one more text character in the current justification record (its first record when
// none is current), for the alignment codes that end a justified run; nothing in a text measured
// without its display lists.
void FmtJustifyCountChar();
// Moves the last cCount saved text states (list 21, up to its current record) and their positions
// (list 20, up to its current record) by lAmount document units: across (kFmtShiftAcross) their
// rectangles and positions sideways; down (kFmtShiftDown) their rectangles, bands and positions
// down. Nothing when a list has no current record; a count beyond the list's records moves them
// all. The lists' current records stay current.
void FmtShiftTextStates(LONG lAmount, int iMode, WORD cCount);
