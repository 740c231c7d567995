// packchar.h: system numbers packed into 4-byte names.
#pragma once

#include "platform/win/wintypes.h"

// Packs the low byte n of nNumber into a 4-byte name: byte 0 = (n mod 128) | 0x80, byte 1 =
// (n div 128) | 0x80, or 0 when n is below 128, bytes 2 and 3 = 0; read as 16-bit text it is one
// character and its terminator. Answers byte 1.
BYTE EngPackCharCode(UINT nNumber, BYTE abOut[4]);
// The number a packed name carries: ((byte 1 x 128) & 0x3FFF) | (byte 0 & 0x7F).
[[nodiscard]] UINT EngUnpackCharCode(const BYTE abName[4]);
// 1 when the name has the packed form: byte 0 with 0x80, byte 1 0 or with 0x80, bytes 2 and 3
// zero; else 0.
[[nodiscard]] int EngIsPackedCharCode(const BYTE abName[4]);
