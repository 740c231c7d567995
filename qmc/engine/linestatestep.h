// linestatestep.h: the two engine movers of a LINESTATE, one line forwards or backwards by the
// counting bits of the line's kind flags.
#pragma once

#include "display/lines/dspline.h"
#include "engine/linestaterec.h"
#include "platform/win/wintypes.h"

// Moves pState over pLine by iStep (+1 forwards, -1 backwards): kDlCellLast moves the cell word,
// with kDlRowLast also the row word, and with kDlTableLast as well the table word;
// kDlTextAreaLast moves the text-area word, with kDlColSetLast also the column-set word;
// kDlHasSegments adds segmentCount to the segment word forwards and takes it away backwards;
// kDlCountsLineAttr moves the attribute word and kDlLineNumDef the line-numbering word. Other
// words stay. Answers pLine.
const DSPLINE* EngLineStateStep(LINESTATE* pState, const DSPLINE* pLine, int iStep);

// A table line that closes a column segment under a row placement (kDlRowPlacement,
// kDlTextAreaLast, kDlTableLine and kDlColumnSegmentLast together) and stands on an earlier page
// than the one being walked does not close the walked page's text area: the forward walk takes
// the text-area word (with kDlColSetLast the column-set word) back after its step, and the
// backward walk gives it back.
inline constexpr WORD kDlContinuedAreaLine =
    kDlRowPlacement | kDlTextAreaLast | kDlTableLine | kDlColumnSegmentLast;

// The backward step (EngLineStateStep with -1), then for a kDlContinuedAreaLine line whose page
// lies before iPage the text-area word (and with kDlColSetLast the column-set word) moves on by
// one, so that it undoes VwLineStateAdvance over the same line. Answers pLine.
const DSPLINE* EngLineStateRetreat(LINESTATE* pState, const DSPLINE* pLine, DWORD iPage);

// The text-area and column-set words' correction for a continued area line (see
// kDlContinuedAreaLine): iDelta added to the text-area word and, with kDlColSetLast, to the
// column-set word when pLine is such a line and its page lies before iPage.
void EngLineStateAreaFix(LINESTATE* pState, const DSPLINE* pLine, DWORD iPage, int iDelta);
