// goto.h: the jumps of the insertion point to targets (notes, headings, comments, marks and
// definitions of the generated lists, bookmarks, redline and strikeout runs, boxes,
// subdocuments, numbered lines), the question which kinds of target a document holds, and the
// search for a substructure's anchor code that the note commands share.
#pragma once

#include "platform/win/wintypes.h"

// The anchor codes of the notes (code words: lead byte low, subgroup high).
inline constexpr WORD kEdtCodeFootnote = 0x00D7;
inline constexpr WORD kEdtCodeEndnote = 0x02D7;
// The lead byte of the header, footer, watermark and page-border anchors.
inline constexpr BYTE kEdtGroupHeaderFamily = 0xD6;

// The targets of EdtFindSubstructureCode that are no note number.
inline constexpr LONG kEdtFindNextSub = -1;
inline constexpr LONG kEdtFindPreviousSub = -2;

// Finds a substructure's anchor code. With a note number (lTarget 0 and up) and a note code
// (kEdtCodeFootnote or kEdtCodeEndnote), dwRunning is the running number of those notes at the
// cursor (how many stand before it): when lTarget lies above it the search goes forward over
// the note codes, the number rising by one at each, until it equals lTarget; otherwise it goes
// back, the number falling by one at each note code passed, until the note before the cursor is
// note lTarget. 0 with the insertion point just before note lTarget's code. 1 with the cursor
// back where it started when the text ends (or the top comes) first, for a number below 1, for a
// header-family code (numbers are not searched for those) and for any other code.
[[nodiscard]] int EdtFindSubstructureCode(LONG lTarget, WORD wCode, DWORD dwRunning);
