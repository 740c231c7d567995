// opcodes.cpp: the operand layout table.
#include "tables/calc/opcodes.h"

namespace {
// Gives each opcode one layout byte, so that a compiled formula can be stepped over token by token
// without knowing what a token means.
constexpr BYTE C = kOpLayoutCounted;
constexpr BYTE L = kOpLayoutOpensList;
}  // namespace

const BYTE g_abCalcOpLayout[kOpLast + 1] = {
    0,      0, 0, 0, 0, 0, 0, L,      C,      C,       // 0-9
    C,      0, L | 1, L | 1, 8, 0, 0, 0, 0, 0,          // 10-19
    L,      1, 0, L, 0, 1, C, 4, 8, 0,                  // 20-29
    8 | C,  1, L | C, 1 | C, 1 | C, 0, 0, 0, 0, 0,      // 30-39
    0,      1, 1, 2, 0, 0, 1, 0,                        // 40-47
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,     // 48-63
    4, 4, 4, 4,                                         // 64-67
    C,      0, 0,                                       // 68-70
};

UINT CalcTokenSize(const BYTE* p, UINT cbLeft)
{
    if (cbLeft == 0 || p[0] > kOpLast)
        return 0;
    const BYTE b = g_abCalcOpLayout[p[0]];
    UINT cb = 1 + (b & kOpLayoutFixedMask);
    if ((b & kOpLayoutCounted) != 0) {
        // The count word must itself lie inside the buffer before it is read. Opcode 30 with 3
        // counted bytes takes 1 + 8 + 2 + 3 = 14 bytes.
        if (cb + 2 > cbLeft)
            return 0;
        cb += 2 + CalcGetWord(p + cb);
    }
    return cb <= cbLeft ? cb : 0;
}
