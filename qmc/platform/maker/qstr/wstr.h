// wstr.h: the 16-bit string library over engine texts (zero-terminated WCHAR16 strings):
// lengths, copies, comparisons, case, and the unsigned-number-to-text helper.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The length of a text in BYTES, without its terminator (twice its character count). Records
// and packets store byte sizes, so this is the length most callers want.
UINT wwstrlen(LPCWSTR16 pwz);
// The length of a text in characters, without its terminator.
UINT wstrlen(LPCWSTR16 pwz);

// Copies a text with its terminator; answers pwzDst. The buffers must not overlap.
LPWSTR16 wwstrcpy(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc);
LPWSTR16 wstrcpy(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc);
// Copies at most nChars characters and fills the rest of those nChars with zeros, as strncpy
// does: a source of nChars characters or more leaves pwzDst without a terminator. Nothing is
// written past pwzDst[nChars - 1]. Answers pwzDst.
LPWSTR16 wwstrncpy(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc, UINT nChars);
// Appends pwzSrc to the end of pwzDst; answers pwzDst.
LPWSTR16 wwstrcat(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc);
LPWSTR16 wstrcat(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc);

// Compares two texts character by character: below 0, 0 or above 0 as a sorts before, equal
// to or after b by character values. A shorter text that is a prefix sorts first.
int wwstrcmp(LPCWSTR16 a, LPCWSTR16 b);
// The same without regard to case: letters compare by their lower-case partners.
int wwstricmp(LPCWSTR16 a, LPCWSTR16 b);

// A character's lower- or upper-case partner, or the character itself when it has none.
WCHAR16 wtolower(WCHAR16 ch);
WCHAR16 wtoupper(WCHAR16 ch);
// 1 when the character is an upper-case letter (it has a lower-case partner of its own), else 0.
int wisupper(WCHAR16 ch);

// Writes dwValue as decimal digits with a terminator to pszOut (at most 11 bytes) and answers
// the number of digits.
int wUD2a(DWORD dwValue, char* pszOut);
