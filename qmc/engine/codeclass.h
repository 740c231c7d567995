// codeclass.h: the class of a code byte as the box and table engines ask it: whether the byte
// opens a variable-length code.
#pragma once

#include "platform/win/wintypes.h"

// The class bit of a variable-length code (0xD0 to 0xEF).
inline constexpr BYTE kEngCodeClassVariable = 64;

// Bytes 0xD0 to 0xEF (variable-length codes) give class kEngCodeClassVariable in *pbClass and
// answer 0; every other byte gives class 0 and answers 1.
int EngCodeClassOfByte(BYTE bCode, BYTE* pbClass);
