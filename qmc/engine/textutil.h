// textutil.h: small text routines of the engine: numbers and cell addresses as text, resource
// texts and blocks, copies of texts, and splitting a text at a separator.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Room for the longest cell address and its terminator ("[ZZZZ][4294967296]").
inline constexpr UINT kEngCellAddressChars = 20;

// Writes a table cell address such as B3 at *ppOut (room for kEngCellAddressChars): the column
// letters (kDlgColAbsolute brackets the column and ignores nColOffset), then row + 1 in decimal
// (kDlgRowAbsolute brackets the row and ignores nRowOffset). *ppOut is left on the terminator.
void EngFormatCellAddress(int nRow, int nColumn, LPWSTR16* ppOut, UINT uFlags, int nRowOffset, int nColOffset);

// Writes uValue in decimal to pszOut (room for 11 bytes); answers the length.
int EngUIntToText(UINT uValue, LPSTR pszOut);

// The resource text of numbered item nItem (0 to 148; see textutil.cpp for the numbers that
// have one) as EngLoadStringW gives it, freed by the caller with EngFreeStringW; null for a
// number without a text. A number whose text is missing gives an empty text.
LPWSTR16 EngGetNumberedText(UINT nItem);
// The resource text number of a numbered item, or 0.
UINT EngNumberedTextId(UINT nItem);

// The resource type of the engine's data blocks.
inline constexpr UINT kEngResourceBlockType = 0x101;
// A private-heap copy of data block uNumber of the resource library, or a zero-filled 4-byte
// block when there is none; null only when memory runs out.
LPVOID EngLoadResourceBlock(UINT uNumber);

// The name of a code in square brackets as 16-bit text on the private heap, or null.
LPWSTR16 EngBracketedCodeName(UINT uCode);

// Private-heap copies of a 16-bit text (length + 2 bytes) or an 8-bit text (length + 1 bytes);
// null for a null text or when memory runs out.
LPWSTR16 EngCopyWideString(LPCWSTR16 pwz);
LPSTR EngCopyString(LPCSTR psz);
// Frees *ppBlock from hHeap only when both *ppBlock and *pnOwners are non-zero; then clears both.
void EngFreeOwnedBlock(HANDLE hHeap, LPVOID* ppBlock, int* pnOwners);

// Splits an 8-bit text in place: a non-null pszText starts a scan, null continues the last one.
// The token runs to the next occurrence of the first character of pszSeparators (whole UTF-8
// characters are stepped over); a terminator replaces it and the next call goes on after it.
// Answers the token, or null once the scan has passed the end. One scan at a time: the position
// is kept in a static.
LPSTR SysStrTok(LPSTR pszText, LPCSTR pszSeparators);

// The international name of item wId as 16-bit text (at most 127 characters) in a new
// zero-filled 256-byte private-heap block, or null: when the block cannot be allocated (fatal
// error 3 is recorded) or the international services object cannot be made.
LPWSTR16 EngGetIntlName(WORD wId);
