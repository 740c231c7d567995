// stylerefresh.h: the refresh that re-evaluates a style after the styles it names, depth first,
// with a guard against styles that name each other.
#pragma once

#include "platform/win/wintypes.h"

struct STYRECORD;

// A style's text has four sections and three boundaries between them.
inline constexpr int kFmtStyleBoundaries = 3;

// Bits of ENGSTATE::bStyleEval that a style's re-evaluation sets (kEngStyleEvaluating, 0x02, in
// engine/stylecheck.h) and gives back their earlier values afterwards.
inline constexpr BYTE kEngStyleEvalBatch = 0x01;    // evaluated under a batch hold
inline constexpr BYTE kEngStyleEvalCleared = 0x04;  // cleared while a style is evaluated
inline constexpr BYTE kEngStyleEvalKind3 = 0x10;    // the style evaluated is of kind 3
// The formatter's code-state bit (FMTSTATE::bCodeState) while a style's text is evaluated, and
// the bit of its second code-state byte that an evaluation under a batch hold leaves set.
inline constexpr BYTE kFmtCodeStateStyleText = 0x40;
inline constexpr BYTE kFmtCodeState2BatchStyle = 0x04;

// Re-evaluates style wId and, first, every style its re-evaluation names that is not yet up to
// date: each style is marked busy (kPfxWorkBusy) while it is on the walk, re-evaluated
// (PfxStyleRefreshOne) and written back (PfxStyleWrite); one that names no stale style is marked
// done (kPfxWorkStyleFresh, busy cleared) and the walk goes back to the style that named it.
// Answers 0 when the walk ended, or the id of a busy style that a re-evaluation named: a cycle
// (styles that name each other, or a style naming itself); the walk stops there and the busy
// marks it set are cleared. A style without a cache entry, or one that cannot be re-evaluated or
// written, ends the walk too (0), with the busy marks cleared and nothing more marked done.
WORD PfxStyleRefresh(WORD wId);

// Re-evaluates style wId: reads its record into *pRec (PfxReadEntryDescriptor), lets the editing
// layer read its text into the work buffer (EdtStyleRefreshPrepare), opens a sub-document of
// kind 16 for it at the cursor, sets the style-state bits (kEngStyleEvaluating, with
// kEngStyleEvalBatch under a batch hold and kEngStyleEvalKind3 for a style of kind 3,
// kEngStyleEvalCleared cleared) and kFmtCodeStateStyleText, applies the text (PfxStyleApplyText),
// finds the first style it names that is not up to date (EdtStyleFirstStale), measures its
// sections (PfxStyleMeasureSections), gives the bits back their values, writes the result into
// *pRec and the work buffer (EdtStyleRefreshWrite), makes the document current again and
// releases the sub-document unsaved; the formatter's state is then put back as it stood before
// the sub-document opened (with kFmtCodeState2BatchStyle left set under a batch hold). Answers the stale style named, or 0; *pnErr is 0, or 1 when
// a step failed (the record or text unreadable, no current document, the sub-document not
// opened, the text not applied, measured or written), the document then current and its text
// as it was.
WORD PfxStyleRefreshOne(WORD wId, STYRECORD* pRec, int* pnErr);
// Puts the record's four sections from the work buffer into the current (empty) text at the
// cursor, with an engine marker at each of the three boundaries between them, which the
// formatter then holds (FmtSectionBoundsSet); the cursor ends at the top. 0; 1 when a marker
// cannot be had or no room can be made (the markers then freed).
int PfxStyleApplyText(const STYRECORD* pRec);
// From the top, the formatter's three section boundaries (FmtSectionBoundary) give the sizes of
// sections 1 to 3 into pRec; *pbFlags gathers the flags they report. 0; 1 when a boundary is
// missing (pRec then unchanged).
int PfxStyleMeasureSections(STYRECORD* pRec, BYTE* pbFlags);
// The first style packet (type "0") that a code of the current text names within cb bytes from
// text offset lFrom, with fStaleOnly only one whose cache entry is not marked up to date
// (kPfxWorkStyleFresh); 0 when none. The cursor does not move.
[[nodiscard]] WORD PfxFirstStyleNamed(LONG lFrom, DWORD cb, bool fStaleOnly);
