// codepage.cpp: UTF-8 <-> UTF-16 conversion with the Win32 buffer and error conventions, and the
// lstr string helpers.
#include "platform/win/codepage.h"

#include "platform/win/winerror.h"

#include <cstring>

namespace {

// Converts text between UTF-8 and UTF-16 one code point at a time, and measures, copies and
// compares strings. The two decoders report a code point with the length they consumed, and leave
// it to each caller what invalid input becomes. MultiByteToWideChar and WideCharToMultiByte first
// check their arguments, then loop decode, encode, store; with an output size of 0 the same loop
// only adds up lengths. Failures go through Fail, which leaves the reason in the thread's last
// error. CompareText serves both lstrcmp functions through the same UTF-8 decoder.
constexpr char32_t kReplacement = 0xFFFD;

// The system, OEM and thread pages all count as UTF-8 here. CP_MACCP and numbered pages such as
// 932 are not listed, so both converters refuse them with ERROR_INVALID_PARAMETER.
bool IsUtf8CodePage(UINT nCodePage)
{
    return nCodePage == CP_ACP || nCodePage == CP_OEMCP || nCodePage == CP_THREAD_ACP || nCodePage == CP_UTF8;
}

// Encodes a code point as UTF-8 into out (room for 4); answers the byte count.
size_t EncodeUtf8(char32_t cp, char* out)
{
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    // U+20AC takes this branch: the top 4 bits give E2, the middle 6 give 82 and the low 6 give
    // AC.
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    // There is no upper check, so callers must keep cp at or below U+10FFFF. U+1F600 becomes F0 9F
    // 98 80.
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

// Both converters report failure as 0, so they can set the error and leave in one return
// statement.
int Fail(DWORD dwError)
{
    SetLastError(dwError);
    return 0;
}

// Lower case of the letters of Latin-1, Latin Extended-A, Greek and Cyrillic that have one.
char32_t FoldCase(char32_t cp)
{
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp < 0xC0) return cp;
    // 0xD7, the multiplication sign, lies among the capital letters but has no lower case.
    if (cp <= 0xDE) return cp == 0xD7 ? cp : cp + 32;
    // Capitals are even here and the small letter follows, as 0x100 to 0x101. The dotted and
    // dotless i (0x130, 0x131) break that pairing and stay as they are.
    if (cp >= 0x100 && cp <= 0x137 && cp != 0x130 && cp != 0x131) return (cp & 1) == 0 ? cp + 1 : cp;
    // After 0x138 the parity turns round: capitals are odd, as 0x139 to 0x13A. It turns back at
    // 0x14A and again at 0x179, hence the separate ranges.
    if (cp >= 0x139 && cp <= 0x148) return (cp & 1) != 0 ? cp + 1 : cp;
    if (cp >= 0x14A && cp <= 0x177) return (cp & 1) == 0 ? cp + 1 : cp;
    if (cp == 0x178) return 0xFF;
    if (cp >= 0x179 && cp <= 0x17E) return (cp & 1) != 0 ? cp + 1 : cp;
    // 0x3A2 is an unassigned gap in the Greek capitals.
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32;
    if (cp == 0x386) return 0x3AC;
    // The accented Greek capitals lie at irregular distances from their small letters, so each run
    // has its own offset: 0x388 + 37 is 0x3AD.
    if (cp >= 0x388 && cp <= 0x38A) return cp + 37;
    if (cp == 0x38C) return 0x3CC;
    if (cp == 0x38E || cp == 0x38F) return cp + 63;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    return cp;
}

// Compares two 8-bit texts character by character with the letters folded; bytes that are not
// UTF-8 sort after every character, by their value. With bCaseOrder, texts equal but for case
// are then ordered by their first difference, the lower-case letter first.
int CompareText(LPCSTR a, LPCSTR b, bool bCaseOrder)
{
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    size_t cba = std::strlen(a), cbb = std::strlen(b);
    int nCaseOrder = 0;
    while (cba > 0 && cbb > 0) {
        const PLATUTF8CHAR da = PlatDecodeUtf8(reinterpret_cast<const char*>(pa), cba);
        const PLATUTF8CHAR db = PlatDecodeUtf8(reinterpret_cast<const char*>(pb), cbb);
        // An invalid byte is lifted above the last code point, so 0xFF becomes 0x1100FF. Using the
        // decoder's U+FFFD instead would make it equal to a real U+FFFD in the text.
        const char32_t ca = da.bOk ? da.cp : 0x110000 + pa[0];
        const char32_t cb = db.bOk ? db.cp : 0x110000 + pb[0];
        const char32_t fa = FoldCase(ca), fb = FoldCase(cb);
        // A difference between folded letters decides at once, so case only matters when the whole
        // texts match otherwise.
        if (fa != fb)
            return fa < fb ? -1 : 1;
        // Only the first case difference is kept: for "aB" against "Ab" the leading a gives -1 and
        // the later B changes nothing.
        if (nCaseOrder == 0 && ca != cb)
            nCaseOrder = ca == fa ? -1 : 1;            // a holds the lower-case letter
        pa += da.cb;
        cba -= da.cb;
        pb += db.cb;
        cbb -= db.cb;
    }
    // The loop ends when a text runs out, so unequal remainders mean one is a prefix of the other.
    // The shorter sorts first, before case is looked at: "AB" precedes "abc".
    if (cba != cbb)
        return cba == 0 ? -1 : 1;
    return bCaseOrder ? nCaseOrder : 0;
}

}  // namespace

void PlatAppendUtf8(std::string& s, char32_t c)
{
    char buf[4];
    s.append(buf, EncodeUtf8(c, buf));
}

PLATUTF8CHAR PlatDecodeUtf8(const char* psz, size_t cb)
{
    const auto* p = reinterpret_cast<const unsigned char*>(psz);
    const unsigned char c = p[0];
    if (c < 0x80)
        return {c, 1, true};
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    // C0 and C1 could only start overlong forms, F5 and above would pass U+10FFFF, and 80 to BF
    // are continuation bytes. None can lead a sequence, so each is consumed alone as invalid.
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
    else return {kReplacement, 1, false};
    // The second byte's range rules out overlong forms, UTF-16 surrogates and values past U+10FFFF.
    if (c == 0xE0) lo = 0xA0;
    // ED 9F BF is U+D7FF, so a higher second byte would reach the surrogates.
    if (c == 0xED) hi = 0x9F;
    // F0 90 80 80 is U+10000, the first value that needs four bytes.
    if (c == 0xF0) lo = 0x90;
    // F4 8F BF BF is U+10FFFF, the last code point.
    if (c == 0xF4) hi = 0x8F;
    // At a bad byte, k counts the good bytes before it. For E2 82 41 the loop stops at k = 2, so
    // two bytes are consumed and the 41 is decoded next as a letter. Testing k < cb first keeps
    // the read inside the buffer.
    for (size_t k = 1; k < n; ++k) {
        const bool bInRange = k < cb && p[k] >= (k == 1 ? lo : 0x80) && p[k] <= (k == 1 ? hi : 0xBF);
        if (!bInRange)
            return {kReplacement, k, false};
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    return {cp, n, true};
}

PLATUTF16CHAR PlatDecodeUtf16(const WCHAR* p, size_t cch)
{
    const char32_t u = p[0];
    // The low ten bits of each half are joined: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // U+1F600. The test of cch comes before p[1] is read.
    if (u >= 0xD800 && u <= 0xDBFF && cch > 1 && p[1] >= 0xDC00 && p[1] <= 0xDFFF)
        return {0x10000 + ((u - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00), 2};
    return {u, 1};
}

size_t PlatEncodeUtf16(char32_t c, WCHAR out[2])
{
    if (c < 0x10000) {
        out[0] = WCHAR(c);
        return 1;
    }
    // The reverse of the join in PlatDecodeUtf16: U+1F600 less 0x10000 is 0xF600, whose upper ten
    // bits give D83D and lower ten DE00.
    out[0] = WCHAR(0xD800 + ((c - 0x10000) >> 10));
    out[1] = WCHAR(0xDC00 + ((c - 0x10000) & 0x3FF));
    return 2;
}

std::string PlatUtf16ToUtf8(const WCHAR* p, size_t cch)
{
    std::string s;
    // A lower bound: each unit yields at least one byte, and text beyond ASCII makes the string
    // grow.
    s.reserve(cch);
    for (size_t i = 0; i < cch;) {
        const PLATUTF16CHAR d = PlatDecodeUtf16(p + i, cch - i);
        PlatAppendUtf8(s, PlatIsSurrogate(d.cp) ? kReplacement : d.cp);
        i += d.cch;
    }
    return s;
}

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar)
{
    if (!IsUtf8CodePage(CodePage))
        return Fail(ERROR_INVALID_PARAMETER);
    const DWORD dwAllowed = CodePage == CP_UTF8
        ? DWORD(MB_ERR_INVALID_CHARS)
        : DWORD(MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS);
    // The two composition flags exclude each other. Apart from MB_ERR_INVALID_CHARS, the accepted
    // flags have no effect on the conversion.
    if ((dwFlags & ~dwAllowed) != 0 || (dwFlags & (MB_PRECOMPOSED | MB_COMPOSITE)) == (MB_PRECOMPOSED | MB_COMPOSITE))
        return Fail(ERROR_INVALID_FLAGS);
    if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && lpWideCharStr == nullptr) ||
        (cchWideChar > 0 && static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr)))
        return Fail(ERROR_INVALID_PARAMETER);

    // Only a length of -1 adds the terminator. With an explicit length, embedded zeros are
    // converted like other characters and nothing is appended.
    const size_t cb = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : size_t(cbMultiByte);
    const bool bStrict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
    size_t nOut = 0;
    for (size_t i = 0; i < cb;) {
        const PLATUTF8CHAR d = PlatDecodeUtf8(lpMultiByteStr + i, cb - i);
        if (!d.bOk && bStrict)
            return Fail(ERROR_NO_UNICODE_TRANSLATION);
        i += d.cb;
        WCHAR units[2];
        const size_t nUnits = PlatEncodeUtf16(d.cp, units);
        if (cchWideChar == 0) {
            nOut += nUnits;
            continue;
        }
        // The whole code point must fit before any of it is stored, so a surrogate pair is never
        // split. Units stored earlier stay in the buffer when this fails.
        if (nOut + nUnits > size_t(cchWideChar))
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        for (size_t k = 0; k < nUnits; ++k)
            lpWideCharStr[nOut++] = units[k];
    }
    return int(nOut);
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                               LPBOOL lpUsedDefaultChar)
{
    if (!IsUtf8CodePage(CodePage))
        return Fail(ERROR_INVALID_PARAMETER);
    const DWORD dwAllowed = CodePage == CP_UTF8
        ? DWORD(WC_ERR_INVALID_CHARS)
        : DWORD(WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_NO_BEST_FIT_CHARS |
                WC_ERR_INVALID_CHARS);
    if ((dwFlags & ~dwAllowed) != 0)
        return Fail(ERROR_INVALID_FLAGS);
    if (CodePage == CP_UTF8 && (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr))
        return Fail(ERROR_INVALID_PARAMETER);
    if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && lpMultiByteStr == nullptr) ||
        (cbMultiByte > 0 && static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr)))
        return Fail(ERROR_INVALID_PARAMETER);

    const size_t nUnits = cchWideChar == -1 ? size_t(lstrlenW(lpWideCharStr)) + 1 : size_t(cchWideChar);
    const bool bStrict = (dwFlags & WC_ERR_INVALID_CHARS) != 0;
    // Cleared only after the arguments pass, so a refused call leaves the caller's flag as it was.
    if (lpUsedDefaultChar != nullptr)
        *lpUsedDefaultChar = FALSE;
    size_t cbOut = 0;
    for (size_t i = 0; i < nUnits;) {
        const PLATUTF16CHAR d = PlatDecodeUtf16(lpWideCharStr + i, nUnits - i);
        i += d.cch;
        char buf[4];
        size_t cb = 0;
        if (PlatIsSurrogate(d.cp)) {
            // A lone surrogate is no character: it fails, or becomes the default or U+FFFD.
            if (bStrict)
                return Fail(ERROR_NO_UNICODE_TRANSLATION);
            // Only the first byte of the default text is used. The flag reports just this case; a
            // U+FFFD replacement leaves it FALSE.
            if (lpDefaultChar != nullptr) {
                buf[0] = lpDefaultChar[0];
                cb = 1;
                if (lpUsedDefaultChar != nullptr)
                    *lpUsedDefaultChar = TRUE;
            } else {
                cb = EncodeUtf8(kReplacement, buf);
            }
        } else {
            cb = EncodeUtf8(d.cp, buf);
        }
        if (cbMultiByte == 0) {
            cbOut += cb;
            continue;
        }
        if (cbOut + cb > size_t(cbMultiByte))
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        std::memcpy(lpMultiByteStr + cbOut, buf, cb);
        cbOut += cb;
    }
    return int(cbOut);
}

int WINAPI lstrlenA(LPCSTR lpString)
{
    return lpString == nullptr ? 0 : int(std::strlen(lpString));
}

int WINAPI lstrlenW(LPCWSTR lpString)
{
    if (lpString == nullptr)
        return 0;
    int n = 0;
    while (lpString[n] != 0)
        ++n;
    return n;
}

LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2)
{
    if (lpString1 == nullptr || lpString2 == nullptr)
        return nullptr;
    // memmove allows the two strings to overlap. The destination must have room for the text and
    // its terminator, as no size is passed.
    std::memmove(lpString1, lpString2, std::strlen(lpString2) + 1);
    return lpString1;
}

LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength)
{
    if (lpString1 == nullptr || lpString2 == nullptr)
        return nullptr;
    // With no room even for a terminator, the destination stays untouched.
    if (iMaxLength <= 0)
        return lpString1;
    size_t cb = 0;
    // One byte is held back for the terminator: a limit of 4 copies "hel" from "hello".
    while (cb + 1 < size_t(iMaxLength) && lpString2[cb] != '\0')
        ++cb;
    std::memmove(lpString1, lpString2, cb);
    lpString1[cb] = '\0';
    return lpString1;
}

int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2)
{
    return CompareText(lpString1, lpString2, /*bCaseOrder=*/true);
}

int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2)
{
    return CompareText(lpString1, lpString2, /*bCaseOrder=*/false);
}

BOOL WINAPI IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar)
{
    switch (CodePage) {
    case 932:
        return (TestChar >= 0x81 && TestChar <= 0x9F) || (TestChar >= 0xE0 && TestChar <= 0xFC);
    case 936:
    case 949:
    case 950:
        return TestChar >= 0x81 && TestChar <= 0xFE;
    default:
        return FALSE;
    }
}
