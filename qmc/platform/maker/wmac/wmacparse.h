// wmacparse.h: the macro library's reading of command statements from 8-bit text into parsed
// token records, and its number formatting.
//
// A statement is a command's name, optionally followed by its parameters in parentheses,
// separated by ";": a decimal integer (a leading "-" allowed), a text in double quotes (a
// doubled quote stands for one), or nothing for a parameter not given. Statements follow one
// another separated by blanks or line ends. "?name" is the system variable of that name, with
// no parameters.
#pragma once

#include "platform/win/wintypes.h"

// The parsed record: 32 bytes of head and 16 bytes per parameter cell, little-endian: the
// 16-bit command number at byte 18, the 32-bit parameter count at byte 20, the cells from byte
// 32. A cell holds its 32-bit type at 0, its 16-bit flags at 4 (bit 0x80 of byte 5: the
// parameter was not given) and its value at 8: an integer in the low four bytes, or a pointer
// to a 16-bit text owned by the record.
inline constexpr size_t kWmacRecNumberAt = 18;
inline constexpr size_t kWmacRecCountAt = 20;
inline constexpr size_t kWmacRecCellsAt = 32;
inline constexpr size_t kWmacCellSize = 16;
inline constexpr BYTE kWmacCellNotGiven = 0x80;   // in byte 5 of a cell
inline constexpr DWORD kWmacCellInteger = 'I';
inline constexpr DWORD kWmacCellText = 'Q';       // 16-bit text
inline constexpr int kWmacMaxParams = 32;

// How the library finds a command's number from its name; the program installs it.
using WMACRESOLVER = BOOL (*)(LPCSTR pszName, WORD* pwNumber);
void WmacSetCommandResolver(WMACRESOLVER pfn);

// Parses the first statement of *ppszText and moves the pointer past it. Null, the pointer
// left where the statement starts, when there is no statement, the name is unknown, or the
// parameters do not parse. hInstance, atom and pWork name the caller's module, the product's
// global atom and a work buffer, which this library does not need. Freed with WmacTokenFree.
[[nodiscard]] BYTE* WmacTokenFromAnsi(HINSTANCE hInstance, ATOM atom, void* pWork, LPCSTR* ppszText);
// Frees a parsed record and the texts its cells own; null is allowed.
void WmacTokenFree(BYTE* pRecord);
// The record's command number, parameter count and cell i.
[[nodiscard]] WORD WmacRecordNumber(const BYTE* pRecord);
[[nodiscard]] DWORD WmacRecordCount(const BYTE* pRecord);
[[nodiscard]] const BYTE* WmacRecordCell(const BYTE* pRecord, DWORD i);

// Writes the value with "." as the decimal point into pszOut (cbOut bytes): three decimals for
// the formats of measures and reals (130 to 136), the shortest form for others. Answers the
// length written, or 0 when it does not fit.
int WmacFloattoStringAZ(double dValue, int nFormat, LPSTR pszOut, int cbOut);
