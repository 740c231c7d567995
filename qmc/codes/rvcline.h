// rvcline.h: what the engine's reveal-codes run routines ask of the pane's line being built: the
// line record's bookkeeping, its split routine, the registration of an element's end, the code
// gap and the two configured gaps, and the device context and run fonts the runs are measured
// with (revealdraw.cpp).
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

// Starts the line after pLine for the rest of a run (same right limit and wrapping) and answers
// it: a new record on the heap linked as pLine->next, ahead of any line that followed it.
[[nodiscard]] RVCLINE* RvcLineStartNew(RVCLINE* pLine);
// Frees the lines started after pLine (not pLine itself).
void RvcLineFreeFollowing(RVCLINE* pLine);

// The split routine: how many of the run's n bytes (whole characters: a UTF-8 sequence each in
// set 0, 2 bytes in the others) still fit into lRoom units, measured with pfnWidth: a binary search for the longest
// such prefix, cut after its last space when it holds one that leaves something on the line.
using RVCWIDTHFN = LONG (*)(BYTE bSet, const BYTE* pBytes, UINT n);
[[nodiscard]] UINT RvcLineSplit(const RVCLINE* pLine, BYTE bSet, const BYTE* pBytes, UINT n, LONG lRoom,
                                RVCWIDTHFN pfnWidth);

// Registers the end of an element at x with the line (kept in elementEnds).
void RvcLineRegisterEnd(RVCLINE* pLine, LONG x);

// The reveal-codes device context the runs are measured on (the panes' one-row memory DC), and
// the font of a run in character set bSet: the one display font for every set (characters of the
// other sets are drawn through their Unicode forms), the stock variable font before it exists.
[[nodiscard]] HDC RvcRunDC();
[[nodiscard]] HGDIOBJ RvcRunFont(BYTE bSet);
