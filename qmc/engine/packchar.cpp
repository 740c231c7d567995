// packchar.cpp: packing system numbers into names.
#include "engine/packchar.h"

BYTE EngPackCharCode(UINT nNumber, BYTE abOut[4])
{
    // Only the low byte is packed: names of system styles are numbers below 256.
    const UINT n = nNumber & 0xFF;
    abOut[0] = static_cast<BYTE>((n % 128) | 0x80);
    abOut[1] = n < 128 ? 0 : static_cast<BYTE>((n / 128) | 0x80);
    abOut[2] = 0;
    abOut[3] = 0;
    return abOut[1];
}

UINT EngUnpackCharCode(const BYTE abName[4])
{
    return ((UINT(abName[1]) * 128) & 0x3FFF) | (abName[0] & 0x7F);
}

int EngIsPackedCharCode(const BYTE abName[4])
{
    const bool bHigh = abName[1] == 0 || (abName[1] & 0x80) != 0;
    return (abName[0] & 0x80) != 0 && bHigh && abName[2] == 0 && abName[3] == 0 ? 1 : 0;
}
