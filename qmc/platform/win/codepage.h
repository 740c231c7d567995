// codepage.h: conversions between the 8-bit code page (UTF-8, for CP_ACP as for CP_UTF8) and
// 16-bit UTF-16 text, and the 8-bit and 16-bit string helpers of the lstr family.
#pragma once

#include "platform/win/winerror.h"

#include "platform/win/wintypes.h"

#include <cstddef>
#include <string>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

// The shared UTF-8 and UTF-16 primitives of the platform layer. Each caller keeps its own rule
// for invalid input (fail, replace, escape or pass through); these only encode and decode.

// Appends one code point (at most U+10FFFF) as UTF-8. A surrogate value is written in its
// three-byte form: callers that must not produce one check for it first.
void PlatAppendUtf8(std::string& s, char32_t c);

// One UTF-8 sequence at p[0..cb), cb at least 1. A well-formed sequence gives its code point,
// its length and bOk; overlong forms, surrogates, values past U+10FFFF, stray continuation
// bytes and sequences cut short give bOk false, cp U+FFFD and cb the length of the maximal
// ill-formed part (at least one byte), so that each such part stands for one replacement.
struct PLATUTF8CHAR {
    char32_t cp;
    size_t cb;
    bool bOk;
};
PLATUTF8CHAR PlatDecodeUtf8(const char* p, size_t cb);

// One code point from UTF-16 at p[0..cch), cch at least 1: a high surrogate followed by a low
// one joins into one code point (2 units); anything else, a lone surrogate included, is the
// unit's own value (1 unit), which the caller checks with PlatIsSurrogate.
struct PLATUTF16CHAR {
    char32_t cp;
    size_t cch;
};
PLATUTF16CHAR PlatDecodeUtf16(const WCHAR* p, size_t cch);
inline bool PlatIsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Writes one code point (at most U+10FFFF) as UTF-16 into out; answers the units (1 or 2).
size_t PlatEncodeUtf16(char32_t c, WCHAR out[2]);

// UTF-16 text of cch units as UTF-8, each lone surrogate becoming U+FFFD, as
// WideCharToMultiByte does for CP_UTF8 without WC_ERR_INVALID_CHARS.
std::string PlatUtf16ToUtf8(const WCHAR* p, size_t cch);

// 8-bit text to UTF-16. cbMultiByte -1 reads up to and including the terminator (which is
// counted and written); cchWideChar 0 answers the size needed without writing. Ill-formed
// UTF-8 becomes U+FFFD, one for each maximal ill-formed part, or fails with
// ERROR_NO_UNICODE_TRANSLATION under MB_ERR_INVALID_CHARS. 0 on failure with the last error set
// (ERROR_INSUFFICIENT_BUFFER when the text does not fit).
int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar);
// UTF-16 to 8-bit text, the same conventions. A lone surrogate becomes U+FFFD (or the given
// default character of CP_ACP, with *lpUsedDefaultChar set), or fails under WC_ERR_INVALID_CHARS.
// CP_UTF8 refuses a default character with ERROR_INVALID_PARAMETER, as Win32 does.
int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                               LPBOOL lpUsedDefaultChar);

// Length in bytes (lstrlenA) or 16-bit units (lstrlenW) up to the terminator; 0 for null.
int WINAPI lstrlenA(LPCSTR lpString);
int WINAPI lstrlenW(LPCWSTR lpString);
// Copies with the terminator; answers lpString1.
LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2);
// Copies at most iMaxLength - 1 bytes and always terminates (nothing when iMaxLength is 0).
LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
// Compare and answer -1, 0 or 1; a null text sorts first. Letters compare without regard to
// case first (Latin, Greek and Cyrillic letters are folded), so "apple" sorts before "Banana";
// lstrcmpA then orders texts that differ only in case by their first difference, lower case
// first. Other characters sort by their code points: the locale's word-sort weights
// (hyphens and apostrophes counting less) are not applied.
int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2);
int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2);

// Whether a byte leads a two-byte character in one of the double-byte code pages: 932
// (Shift-JIS: 0x81-0x9F, 0xE0-0xFC), 936 (GBK), 949 (Unified Hangul) and 950 (Big5), each
// 0x81-0xFE. Every other code page (the 8-bit page here is UTF-8) has no lead bytes: FALSE.
BOOL WINAPI IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);
