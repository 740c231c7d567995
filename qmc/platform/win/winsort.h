// winsort.h: comparing two 8-bit (UTF-8) texts the way a locale sorts them (CompareStringA).
#pragma once

#include "platform/win/winlocale.h"
#include "platform/win/wintypes.h"

#define NORM_IGNORECASE 0x00000001
#define NORM_IGNOREWIDTH 0x00020000

#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// Compares two texts (cch -1: up to the terminator; else that many bytes, stopping early at a
// terminator) under the locale's collation, or, where the locale is not installed here, by
// their characters. NORM_IGNOREWIDTH compares full-width and half-width forms alike (the
// full-width ASCII forms, the ideographic space, the full-width signs and the half-width
// katakana); NORM_IGNORECASE compares without letter case. Texts the collation finds equal but
// whose characters differ are ordered by their characters, so that only equal texts are
// CSTR_EQUAL. Answers CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; 0 with
// ERROR_INVALID_PARAMETER for a null text, ERROR_INVALID_FLAGS for any other flag.
int WINAPI CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1, LPCSTR lpString2,
                          int cchCount2);

// The width folding of NORM_IGNOREWIDTH for one character (the half-width form of a full-width
// character, the full-width form of a half-width katakana); other characters are returned.
char32_t PlatFoldWidth(char32_t ch);
