// pagetrans.h: the page, column and note transitions of a break: closing the column and page
// records when the break is stored, opening the next page and column when the next line
// begins, the note areas, the page-number alignment and the widow-and-orphan step.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// At a break with any of flags 0x0F: the page record's notes-at-bottom bit, and with columns on
// the column-gap record's bottoms, the column record's page and end values and the set's end.
void FmtCloseColumn(BYTE bKind, BYTE bFlags);
// At a break with flags 0x0C: the page's depth (extentHeight, pageHeightNormal), its box depths
// and its page-end values.
void FmtClosePage(BYTE bKind, BYTE bFlags);
// The page-end values into the current page record: noteReserve to minChangeCount.
void FmtPageEndValues(DSPPAGE* pPage);
// The deepest box bottom of the page's depth entries (list 18) below which the page's content
// at depth lDepth does not reach, less lDepth; 0 when none does.
[[nodiscard]] WORD FmtPageBoxDepth(const DSPPAGE* pPage, LONG lDepth);
// Opens the next page: the counters, vPos at the page body top, the page record appended (its
// absolute tops after the last one's heights and a gap of 100 units unless layoutFlags 0x01; in
// the page-view measure the pages' paper stands apart by the gap), the delayed codes due on it
// inserted once, pageState 0x04. The page it leaves loses the last-page kind; when it had it,
// the next record is left from a longer layout before and is set up afresh.
void FmtBeginPage(BYTE bKind, BYTE bFlags);
// How far a page's paper reaches in the page view above its absTopPage (its top offset when it
// reaches the paper's top edge, else a binding at the top) and below it (to the paper's bottom
// when it reaches that edge, else its page-view height with what reaches beyond it and a binding
// at the bottom), 1/1200 inch.
[[nodiscard]] LONG FmtPageViewReachAbove(const DSPPAGE& page);
[[nodiscard]] LONG FmtPageViewReachBelow(const DSPPAGE& page);
// Gives the current page record the page kind kDpKindLast: the text ends on it. Nothing without
// a page record.
void FmtMarkLastPage();
// The page record's number position numberX from its kind numberPosKind for mode iMode.
void FmtPageAlign(int iMode);
// Opens the next column of the set, or a new set on the next page after its last column.
void FmtBeginColumn(BYTE bKind, BYTE bFlags, int iArg);
// In a note (kinds 1 and 14) at a column or page end: the current note-area record (list 11)
// takes its top (the page body top, or the column set's top in a later column), for kind 14 its
// left and width from the column or the page and the separator's width, and its height down to
// the line's advance below vPos2, with the page's box depth.
void FmtCloseNoteArea(BYTE bKind, BYTE bFlags);
// At a column or page end: in the main text the note-line count and colPageHold go down; in a
// note (kinds 1 and 14) a note-area entry is appended.
void FmtNoteColumnStep(BYTE bKind, BYTE bFlags);
// 1 when the line-list index has reached lineNumLimit.
[[nodiscard]] int FmtPastNumberLimit();
// The widow-and-orphan step of a hard line end: the page balancing with force 0 and two
// passes, when a soft return began the line and widow protection is on at a page start (or
// in a column of several). The balancing's answer (0 when it moved the line before along), -1
// when the step does not apply.
int FmtWidowOrphan();
// The page and column steps of a step back over a break (after the line record stepped back):
// a column end steps the column lists back (FmtColumnStepBack), a page end the page list and
// the page counters, with vPos and vPos2 at the previous page's bottom line.
void FmtPageStepBack(BYTE bKind, BYTE bBreakFlags);
// At the top of the text: the page list on its first page, the page counters at 0 and the
// vertical positions at its body top.
void FmtResetPageList();
// The text's first page record, set up from the page definition in force (as a new page is) when
// no layout has set it up yet; null when the page list has no record.
DSPPAGE* FmtSetUpFirstPage();
// Saves what the text of a note takes from the main text (g_fmtNoteContext): the page counters,
// the page definition and line-height settings in force, the page-number style byte, the
// pending page byte, the column definition while columns are on, and the note area's top.
void FmtSaveNoteContext();
// Begins formatting the text of a note from g_fmtNoteContext: the page counters, the page
// definition, the line-height settings, the page-number style byte and bits 0x0D of the pending
// page byte are taken, the note's hold on further column and page ends (colPageHold) and its
// lines still to place are cleared, and the page defaults are reset with flags 8
// (FmtResetPageDefaults). With bMode 0x02 and the main text in columns the column definition is
// taken too: column 1 of it is current, the line limits are recomputed, the column and column-gap
// lists stand at their first records and the line is opened again (FmtReopenLine(1, 2, 0)). A
// note of kind 14 (a note area) takes the area's top.
void FmtBeginNoteText(BYTE bMode);
