// rvclineseams.h: what the engine's reveal-codes run routines ask of the reveal-codes line being
// built, until the reveal-codes pane's line work lands: the line record's bookkeeping, its split
// routine, the registration of an element's end, the code gap and the two configured gaps, and
// the device context and run fonts the runs are measured with.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// One reveal-codes line: its records (type 3 runs {3, set, WORD x, WORD length, bytes}, type 4
// code boxes {4, flag byte, WORD start, WORD end}, whole pieces), its right limit and state.
// Positions are the pane's horizontal units from the line's left edge.
struct RVCLINE {
    std::vector<BYTE> records;
    LONG rightLimit = 0;
    bool wrap = true;               // line wrapping on: a run passing the limit goes on a new line
    bool full = false;              // nothing more is appended
    bool holdsPiece = false;        // a piece placed whole with flag 0x8000 is on the line
    std::vector<LONG> elementEnds;  // the ends of the elements registered with the line
    RVCLINE* next = nullptr;        // the line started for what did not fit
};

// The gaps the reveal-codes settings configure: around a code's name, and the two gaps before a
// piece placed whole (the first for flag 0x8000, the second for 0x2000).
struct RVCGAPS {
    LONG codeGap = 0;
    LONG pieceGap1 = 0;
    LONG pieceGap2 = 0;
};
extern RVCGAPS g_rvcGaps;

// SEAM: starts the line after pLine for the rest of a run (same right limit and wrapping) and
// answers it. The stand-in makes a new record on the heap, links it as pLine->next and records
// the call; the reveal-codes work will take the line from its pane's line list.
[[nodiscard]] RVCLINE* RvcLineStartNew(RVCLINE* pLine);
// Frees the lines the stand-in started after pLine (not pLine itself).
void RvcLineFreeFollowing(RVCLINE* pLine);

// SEAM: the split routine: how many of the run's n bytes (whole characters: 1 byte each in set
// 0, 2 in the others) still fit into lRoom units, measured with pfnWidth. The stand-in answers
// the longest such prefix and records the call; the reveal-codes work will prefer a split after
// a space.
using RVCWIDTHFN = LONG (*)(BYTE bSet, const BYTE* pBytes, UINT n);
[[nodiscard]] UINT RvcLineSplit(const RVCLINE* pLine, BYTE bSet, const BYTE* pBytes, UINT n, LONG lRoom,
                                RVCWIDTHFN pfnWidth);

// SEAM: registers the end of an element at x with the line (the hit-testing of the pane reads
// it). The stand-in keeps x in elementEnds and records the call.
void RvcLineRegisterEnd(RVCLINE* pLine, LONG x);

// SEAM: the reveal-codes device context the runs are measured on, and the font of a run in
// character set bSet. The stand-in answers a memory context made once and the system font; the
// reveal-codes work will answer its one-row context and its display fonts.
[[nodiscard]] HDC RvcRunDC();
[[nodiscard]] HGDIOBJ RvcRunFont(BYTE bSet);
