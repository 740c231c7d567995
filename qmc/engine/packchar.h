// packchar.h: system numbers packed into 4-byte names.
#pragma once

#include "platform/win/wintypes.h"

// Packs the low byte n of nNumber into a 4-byte name: byte 0 = (n mod 128) | 0x80, byte 1 =
// (n div 128) | 0x80, or 0 when n is below 128, bytes 2 and 3 = 0; read as 16-bit text it is one
// character and its terminator. Answers byte 1.
BYTE EngPackCharCode(UINT nNumber, BYTE abOut[4]);
