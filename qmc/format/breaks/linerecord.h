// linerecord.h: closing the current line record at a line end and opening the next one from the
// running state.
#pragma once

#include "platform/win/wintypes.h"

// The baseline of the current line below its top: 3/4 of a fixed height, else the line's
// ascent, or 3/4 of the smallest height when the line's extents together stay below it.
[[nodiscard]] WORD FmtLineBaseline();
// The screen correction of a baseline (document units): a and b are how far the screen font's
// ascent and descent (wAscent2, wDescent2) reach beyond the printed line of height wHeight at the
// baseline rounded to the view's pixels. Answers the screen baseline; *pwOverhang and
// *pwUnderhang get a and b when they pass the view's screen-extent limit, else 0.
[[nodiscard]] WORD FmtScreenBaseline(WORD wBaseline, WORD wHeight, WORD wAscent2, WORD wDescent2,
                                     WORD* pwOverhang, WORD* pwUnderhang);
// Completes the current line record (g_fmt.lineRec) at a line end of kind bKind: widest line of
// the page, left edge and width, extents, heights (the plain line height for heightNormal when
// fUseHeight, else the advance), baselines with the screen correction, limits, flag words and
// the border record.
void FmtCloseLine(BYTE bKind, BYTE fUseHeight);
// Fills the current line record from the running state at a line start: extents (unless wFlags
// has 0x40), tops from vPos and vPos2 (changed when they moved), limits, flag words (extraFlags2
// keeps 0x16; extraFlags = wKeepBits), the page, column set and border indexes; the page record's
// lineCount covers the line.
void FmtOpenLineRecord(WORD wFlags, BYTE fChanged, WORD wKeepBits);
// The current page record's lineCount covers the lines of the page up to the current one of the
// line list; nothing without a current page. A count that reaches further is kept: the lines
// after the current one still hold their layout (the cursor's line was opened again, or the
// formatter went back over lines), and the page ends where the next page begins or the text
// ends (FmtEndPageLinesHere).
void FmtCountPageLines();
// The current page record's lineCount ends exactly with the current line of the line list: the
// text ends on it, and lines a longer layout left after it are no lines of the page.
void FmtEndPageLinesHere();
// The same after rows of a table were taken out before the current line: the lines the page
// counted after it are noted for redrawing with the current one, so that what they showed is
// drawn anew (the rows below move up, the area below the page's new end is erased).
void FmtEndPageLinesHereRedrawn();
// The records of the line list from iFirst on, and the running record, count as never laid out
// (kDx3LaidOut off): their next layout decides each line's end instead of replaying a stored
// break or keeping a record that the running state no longer matches. The current record stays.
void FmtForgetLaidOutLines(DWORD iFirst);
// The same from the formatter's current line on.
void FmtForgetLaidOutLinesFromHere();
// The formatter's current line alone (its record in the line list and the running record)
// counts as never laid out: its next layout decides its end and lays its codes out, the lines
// after it keep their records.
void FmtForgetLaidOutLine();
// After the current line record (g_fmt.lineRec) was closed as the last line of a run of lines
// that share one vertical position (each line before it in the run has kDxSharesBand): when the
// line grew past the run's earlier lines (a larger screenBaseline or lineHeight than the last of
// them that differs), every earlier line of the run takes its extents (3/4 of its height as
// ascent and the rest as descent under a fixed height or below the smallest height), baselines and
// heights, is marked changed (kDx2Changed), and the run is added to the redraw range. Nothing when
// the line is in no run, when the run already agrees, or when the line is the smaller one (it
// takes the run's measures itself). The lines are adjusted in the line list, which stays current
// where it was.
void FmtRealignPrevLines();
// The border insets of the current line record, with a paragraph border or a border spacing
// in force: while the break checks are off (bBreakState 0x40) the line is made the border's last
// (0x0080 set, 0x0100 cleared). The spacing counts for a column's first line or a line inside a
// border (lineState 0x20 is then set); a paragraph border adds its first-line, second and
// last-line insets as the line's flags say. Both heights grow by the whole sum, both baselines by
// the part above the line (spacing and first-line inset).
void FmtBorderInsets();
// The line-flag word of the current line record (kFmtLineFlag* bits): kindFlags in the low half,
// extraFlags in the high half. The line start sets the band bit of the line it opens (the line
// before did not move down), the line's close its paragraph-start and segment-follows bits.
[[nodiscard]] DWORD FmtLineFlagWord();

struct DSPLINE;
// The width of the page a laid-out line stands on: its page record (line.page) in the current
// document's page list (list 1); 0 when that record cannot be had.
[[nodiscard]] LONG FmtLinePageWidth(const DSPLINE& line);
// Where the line's page starts across the document in page view: its page record's leftOffset,
// the x the page view puts the page's origin at; 0 when that record cannot be had.
[[nodiscard]] LONG FmtLinePageLeft(const DSPLINE& line);
// The right edge of the line's text: its left edge plus its width.
[[nodiscard]] LONG FmtLineRecordRightEdge(const DSPLINE& line);
// The line under a view point (x, y: document units, y from the top of the page stack, in the
// current view's measure) among the current view's display lists: the page under the point
// (EngFindPageAtPoint), then the line of that page the document window's line search takes
// (the slot g_engHooks.pfnFindLineAtPoint). *piLine gets the line's index in the line list and
// *piColumn the table cell it lies in, else the column under the point (-1 none). FALSE, with
// the outputs untouched, when there is no page or no line there.
[[nodiscard]] BOOL FmtLineAtPoint(LONG x, LONG y, DWORD* piLine, LONG* piColumn);
// The continuation limit of the current line record (1/1200 inch): for a further segment at the
// position of the line before (kFmtLineFlagContinues), the right edge that segment kept, which
// the line start stores as the segment's left; 0 for any other line. The line moves pass a
// continuing segment when the place they started from lies left of this edge.
[[nodiscard]] LONG FmtContinueLimit();
