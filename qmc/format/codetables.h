// codetables.h: the formatter's code tables, loaded as a whole from a list of 16-bit values and
// a byte stream (frame/enghelpers.h: FrmLoadCodeTables).
#pragma once

#include "platform/win/wintypes.h"

struct FMTCODETABLES {
    WORD wLead;              // the first value
    WORD awValues[5];        // the five values after it
    WORD awFirst[8];         // the first table: eight bytes widened to 16 bits
    BYTE bAfterFirstA;       // the two single bytes after the first table
    BYTE bAfterFirstB;
    BYTE abSecond[9];        // the second table
    BYTE bAfterSecond;       // the byte after it
    WORD awThird[9];         // the third table: nine 16-bit values of the byte stream
};

// The values and bytes a load takes: 6 values, 8 + 2 + 9 + 1 bytes and 9 two-byte values.
inline constexpr size_t kFmtCodeTableValues = 6;
inline constexpr size_t kFmtCodeTableBytes = 8 + 2 + 9 + 1 + 9 * 2;

// The program's tables; all zero until loaded.
extern FMTCODETABLES g_fmtCodeTables;
