// styleonoff.h: switching a style on or off at the cursor by its code.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kEngStyleOn = 0;
inline constexpr BYTE kEngStyleOff = 1;
inline constexpr BYTE kEngStyleNoLevel = 0xFF;
// The codes the stand-in writes: a style switched on and off.
inline constexpr WORD kEngStyleOnCode = 0x04DD;
inline constexpr WORD kEngStyleOffCode = 0x05DD;

// SEAM: inserts the on code (bOff 0) or off code (bOff 1) of style wId at the cursor, the level
// byte bLevel (0xFF none) in its data; the full routine also expands the style's text, pairs an
// on code with its end, and with nFlag 0 in a numbers-only outline inserts the paragraph number
// instead. The stand-in writes {0xDD, 0x04 or 0x05, the id listed, data 0 0 level}, records
// (wId << 8 | bOff) and answers 0; 1 when no code could be written.
int EngStyleOnOff(WORD wId, BYTE bOff, BYTE bLevel, int nFlag);
