// codedesc.h: the code-description table: one row per function code (or subgroup of a group)
// with its name text, its detail formatter, its display flags and the command that edits it.
#pragma once

#include "platform/win/wintypes.h"

// The detail formatters a row may name, by label.
enum RVCFMT : BYTE {
    kRvcFmtNone,
    kRvcFmtM1, kRvcFmtM2, kRvcFmtM3, kRvcFmtM4, kRvcFmtM5, kRvcFmtM6, kRvcFmtM7, kRvcFmtM8,
    kRvcFmtS1, kRvcFmtS2, kRvcFmtS3,
    kRvcFmtC1, kRvcFmtC2, kRvcFmtC3, kRvcFmtC4, kRvcFmtC5, kRvcFmtC6, kRvcFmtC7, kRvcFmtC8, kRvcFmtC9,
    kRvcFmtK1, kRvcFmtK2,
    kRvcFmtN1, kRvcFmtN2, kRvcFmtN3, kRvcFmtN4, kRvcFmtN5, kRvcFmtN6, kRvcFmtN7, kRvcFmtN8, kRvcFmtN9,
    kRvcFmtN10, kRvcFmtN11,
    kRvcFmtR1, kRvcFmtR2, kRvcFmtR3, kRvcFmtF1, kRvcFmtF2,
    kRvcFmtX1, kRvcFmtX2, kRvcFmtX3, kRvcFmtX4, kRvcFmtX5, kRvcFmtX6, kRvcFmtX7, kRvcFmtX8, kRvcFmtX9,
    kRvcFmtX10, kRvcFmtX11, kRvcFmtX12, kRvcFmtX13, kRvcFmtX14, kRvcFmtX15, kRvcFmtX16, kRvcFmtX17,
    kRvcFmtX18, kRvcFmtX19, kRvcFmtX20, kRvcFmtX21, kRvcFmtX22, kRvcFmtX23, kRvcFmtX24, kRvcFmtX25,
    kRvcFmtX26,
    kRvcFmtT1, kRvcFmtT2, kRvcFmtT3, kRvcFmtT4, kRvcFmtT5, kRvcFmtT6, kRvcFmtT7, kRvcFmtT8, kRvcFmtT9,
    kRvcFmtT10, kRvcFmtT11, kRvcFmtT12, kRvcFmtT13, kRvcFmtT14, kRvcFmtT15,
    kRvcFmtP1, kRvcFmtP2, kRvcFmtP3, kRvcFmtP4, kRvcFmtP5, kRvcFmtP6, kRvcFmtP7, kRvcFmtP8, kRvcFmtP9,
    kRvcFmtP10,
    kRvcFmtH1, kRvcFmtH2,
    kRvcFmtG1, kRvcFmtG2, kRvcFmtG3, kRvcFmtG4, kRvcFmtG5,
    kRvcFmtCount
};

// One row of the table. dwFlags: the display flags in the high half, the edit command (or,
// with kRvcShowEditByKey, a code key) in the low half.
struct RVCDESC {
    WORD wKey;          // 0xFF00 | code byte, or subgroup << 8 | group byte
    WORD wName;         // name text of the language library; 0: none of its own
    RVCFMT bFormatter;  // detail formatter, kRvcFmtNone for none
    DWORD dwFlags;
};

// Display flags of a row (the high half of dwFlags), also the low half of a description's result.
inline constexpr WORD kRvcShowRowEnd = 0x0001;        // the pane's row ends after the code
inline constexpr WORD kRvcShowHidden = 0x0002;        // the code is not shown
inline constexpr WORD kRvcShowDetailOnly = 0x0004;    // the formatter runs only in the detail mode
inline constexpr WORD kRvcShowGroupRow = 0x0008;      // look the code up again by its subgroup
inline constexpr WORD kRvcShowChar = 0x0010;          // a text character, not a code (results only)
inline constexpr WORD kRvcShowPlaceOnly = 0x0020;     // a click places the cursor; no drag
inline constexpr WORD kRvcShowPairStart = 0x0040;     // button shape of a pair's start
inline constexpr WORD kRvcShowPairEnd = 0x0080;       // button shape of a pair's end
inline constexpr WORD kRvcShowStandsForOdd = 0x0100;  // this even subgroup stands for the next odd one
inline constexpr WORD kRvcShowOddFallback = 0x0200;   // group row: an odd subgroup falls back
inline constexpr WORD kRvcShowEditByKey = 0x0400;     // the edit half is a code key

inline constexpr int kRvcCodeDescRows = 493;
extern RVCDESC RvcCodeDescTable[kRvcCodeDescRows];

// Text numbers the table and the descriptions share.
inline constexpr UINT kStrRvcUnknownCode = 6376;
inline constexpr int kRvcNameBufferSize = 256;

// The row of a key, or -1. The first call sorts the table by key; every call is a lower-bound
// binary search, -1 when it ends past the last row or at a greater key.
[[nodiscard]] int RvcFindCodeDesc(WORD wKey);
// The row's display flags (high half of its flag word); 0 for row -1.
[[nodiscard]] WORD RvcCodeDescDisplay(int iRow);
// The edit half of the row's flag word in the low 16 bits; 0xFFFF for row -1.
[[nodiscard]] DWORD RvcCodeDescFlags(int iRow);
// 1 when the row's edit half is a code key (display flag 0x0400), 0 for row -1 or when clear.
[[nodiscard]] int RvcCodeDescEditsByKey(int iRow);
// The row's formatter, kRvcFmtNone for row -1.
[[nodiscard]] RVCFMT RvcCodeDescFormatter(int iRow);
// Writes the name of a row into a 256-byte buffer, always terminated: for a code of group 0xDE
// code word 23 first, then the row's name text (text 6376 for row -1, a row with name 0, or a
// text the library does not hold), cut at the buffer's end.
void RvcLoadCodeName(BYTE bCode, int iRow, char* pszBuffer);
