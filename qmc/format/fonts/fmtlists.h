// fmtlists.h: the formatter's shared routines over the engine's blocks and the display lists: the
// temporary block, the clip region over text lines.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct DAMLIST;
struct DSPLISTS;

// Frees the formatter's temporary block (g_eng.pTempBlock) and clears the pointer; nothing when
// there is none.
void FmtFreeTempBlock();

// One line's extent, document units on the page.
struct DSPLINEEXTENT {
    LONG left, right, top, bottom;
};
// The union of two consecutive lines as at most three rectangles: the part of the first above the
// second, the part where they share a band (spanning both lines' widths) and the part of the
// second below the first. Answers how many of the three it wrote; empty parts are left out.
int DspSplitLinePair(const DSPLINEEXTENT& a, const DSPLINEEXTENT& b, DSPLINEEXTENT aOut[3]);
// Removes lines iStart .. iStart + cLines - 1 of pLists from the current view's clip region (the
// box drawing keeps text clear): view operation 54 opens the clip, each pair of consecutive lines
// removes its rectangles through operation 51 (x shifted by lXOffset; a single line removes its
// own), and operation 55 applies the clip. A line list that ends before the last line throws
// CQuillmarkException with code 1.
void DspExcludeLineRange(DWORD iStart, DWORD cLines, DSPLISTS* pLists, LONG lXOffset);

// Clears the packet reference of the font-list entries (FONTENTRY) of pList that name the packet.
void FmtDropFontPacketEntry(WORD wPacketId, DAMLIST* pList);
// After a change of a packet's use count in the current family's area: style packets (types 8,
// 27, 91) have their style-tree node refreshed, or removed when no use is left; a bookmark packet
// (9) with one use left is told to the reference tools; a font packet (85) with one use left loses
// its font-list entry; a packet of type 123 with flag 0x08 and two uses left is deleted
// (deletePrefix: it loses a use, and goes with its last). Only the
// count left decides, whichever way it changed.
void FmtPrefixCountChanged(DWORD dwId);

// Position fix-ups after a block was moved out from before the cursor: the length between the
// block's start and the cursor is taken off the text offsets of the current line record and the
// lines before it on its page (their page's line count), of the current document's anchor entries
// in the key index whose position is not negative (FmtShiftKeyIndex) and of the open-code stack;
// then the current line record is copied again into g_fmt.lineRec. Offsets smaller than the
// length become 0. Nothing when the block does not start before the cursor.
void FmtShiftAfterDelete(DWORD dwBlockStart);
// The key-index part: every anchor position of the current document that is not negative is
// lowered by cb.
void FmtShiftKeyIndex(DWORD cb);

// Walks a code list (whole codes one after another, as a packet keeps them) and calls pfn once per
// distinct code word, in the order met. An attribute-on code 0xF2 stands for its pair: its 0xF3
// partner met further on is not reported again. The walk ends at a damaged code. Answers the
// calls made.
using FMTCODEPROC = void (*)(WORD wCode, void* pContext);
int FmtForEachDistinctCode(const BYTE* pb, UINT cb, FMTCODEPROC pfn, void* pContext);
// Walks a code buffer and appends the words it reports to *pOut: a single-byte code 0x99 ends
// the walk; an attribute-on code 0xF2 is reported as its 0xF3 partner; variable-length codes of
// the paired kinds 2 and 3 are left out; every other code is reported as it is. A damaged code
// ends the walk. Answers the words appended.
int FmtDispatchCodeList(UINT cb, const BYTE* pb, std::vector<WORD>* pOut);
