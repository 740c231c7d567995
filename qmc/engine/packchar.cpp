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
