// fmtlists.h: the formatter's shared routines over the engine's blocks and the display lists: the
// temporary block, the clip region over text lines.
#pragma once

#include "platform/win/wintypes.h"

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
