// codesize.cpp: the code-size functions and the fixed-code size table.
#include "platform/maker/qstr/codesize.h"

// Lead bytes 0xF0 to 0xFF. Each fixed-length code but the lone 0xFF repeats its lead byte at
// its end, so the same size serves a reader coming from either side.
const BYTE crbct[kCrbctSizes + 16] = {
    0xF0, 0xFF,
    4,           // 0xF0: extended character
    5,           // 0xF1: deletion bracket
    3, 3,        // 0xF2, 0xF3: attribute on, off
    3, 3,        // 0xF4, 0xF5
    4, 4, 4,     // 0xF6-0xF8
    5, 5,        // 0xF9, 0xFA
    6, 6,        // 0xFB, 0xFC
    8, 8,        // 0xFD, 0xFE
    1,           // 0xFF: the byte alone
};

BYTE CrbctSize(BYTE bLead)
{
    if (bLead < crbct[kCrbctFirst] || bLead > crbct[kCrbctLast])
        return 0;
    return crbct[kCrbctSizes + (bLead - crbct[kCrbctFirst])];
}

WORD ufsize(const BYTE* p)
{
    const BYTE b = p[0];
    if (b < 0xD0)
        return 1;
    if (b < 0xF0)
        return static_cast<WORD>(p[2] | (p[3] << 8));
    return CrbctSize(b);
}

WORD ubsize(const BYTE* p)
{
    const BYTE b = p[-1];
    if (b >= 0xD0 && b < 0xF0)
        return static_cast<WORD>(p[-3] | (p[-2] << 8));
    if (b >= 0xF0 && b < 0xFF)
        return CrbctSize(b);
    return 1;
}
