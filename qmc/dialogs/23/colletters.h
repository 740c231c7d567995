// colletters.h: the letters of a table column, as cell addresses and dialogs show them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Flags of DlgColumnLetters (and of cell addresses).
enum : UINT {
    kDlgColAbsolute = 0x1,   // the column is absolute: "[" before it, no offset
    kDlgRowAbsolute = 0x2,   // the row is absolute
};

// The most letters a column has (A to ZZZZ).
inline constexpr UINT kDlgMaxColumnLetters = 4;

// Writes the letters of a column (0 A, 25 Z, 26 AA, 27 AB, 52 BA) at *ppOut: with
// kDlgColAbsolute "[" and the letters of nColumn itself, else the letters of nColumn + nOffset
// (held to A .. ZZZZ); "]" follows when kDlgColAbsolute is set and kDlgRowAbsolute clear. A
// terminator is written behind, and *ppOut is left on it (room for 7 characters).
void DlgColumnLetters(int nColumn, LPWSTR16* ppOut, UINT uFlags, int nOffset);
