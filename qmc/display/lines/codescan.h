// codescan.h: the line drawer's walks over codes through a code reader: skipping a code group
// with the codes nested in it, finding a code ahead, and reaching the word that ends a code's
// data.
#pragma once

#include "engine/readers.h"
#include "platform/win/wintypes.h"

// Code groups the drawer skips whole (DspSkipCodeGroup).
inline constexpr BYTE kDspGroupOpen = 0x8D;     // up to kDspGroupClose
inline constexpr BYTE kDspGroupClose = 0x8E;
inline constexpr BYTE kDspSubHiddenOpen = 0x58; // 0xD4/0x58 up to 0xD4/0x59
inline constexpr BYTE kDspSubHiddenClose = 0x59;

// For a reader standing just after the lead byte bCode of a code: skips the code and, for a code
// that opens a group, everything up to and over the code that closes it, following three kinds
// nested in each other: 0x8D up to 0x8E, an 0xF1 code up to the 0xF1 code with the same 16-bit
// id (bytes 2 and 3 of the code), and 0xD4/0x58 up to 0xD4/0x59. Any other code, and an 0xF1 code
// inside a group, is skipped by its size alone. The reader ends after the closing code, or at the end of the text, where a damaged
// code also ends the walk.
void DspSkipCodeGroup(CODEREADER* r, BYTE bCode);

// Reads forward from the reader's position, code by code (groups with their nested codes), for
// the code bCode and, when it is a variable-length code, its subgroup bSub. 1 with the reader on
// the code's lead byte; 0 at the end of the text (or at a damaged code).
[[nodiscard]] int DspFindCodeForward(CODEREADER* r, BYTE bCode, BYTE bSub);

// For a reader standing just after the lead byte of a variable-length code: the distance from
// the reader's position to the 16-bit word that ends the code's data (the data offset plus the
// data size stored in the word just before the data). 0 when the code cannot be read.
[[nodiscard]] UINT DspCodeTailOffset(const CODEREADER* r);

// For a reader standing just after the lead byte of a variable-length code: the byte, word or
// 32-bit value at offset k of the code's data, and the data's size; -1, 0xFFFF and 0xFFFFFFFF
// (0 for the size) where the code or its data cannot be read. The reader does not move.
[[nodiscard]] int DspCodeDataByte(const CODEREADER* r, int k);
[[nodiscard]] UINT DspCodeDataWord(const CODEREADER* r, int k);
[[nodiscard]] UINT DspCodeDataSize(const CODEREADER* r);
