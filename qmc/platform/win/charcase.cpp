// charcase.cpp: case mapping of UTF-8 texts in place, limited to mappings that keep each
// character's byte length, so the text never grows or shrinks.
#include "platform/win/charcase.h"

#include <cstdint>

namespace {

// The other case of a code point in U+00C0..U+017F, or the code point itself.
unsigned CaseMapLatin(unsigned cp, bool bUpper)
{
    if (cp >= 0xC0 && cp <= 0xFE && cp != 0xD7 && cp != 0xF7 && cp != 0xDF) {
        if (bUpper && cp >= 0xE0)
            return cp - 0x20;
        if (!bUpper && cp < 0xE0)
            return cp + 0x20;
        return cp;
    }
    // U+0100..U+0137 and U+014A..U+0177 pair upper (even) with lower (odd).
    if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) {
        if (bUpper)
            return cp & ~1u;
        return cp | 1u;
    }
    // U+0139..U+0148 and U+0179..U+017E pair upper (odd) with lower (even).
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) {
        if (bUpper)
            return (cp & 1u) ? cp : cp - 1;
        return (cp & 1u) ? cp + 1 : cp;
    }
    return cp;
}

void CaseMapText(unsigned char* p, bool bUpper)
{
    while (*p != 0) {
        if (*p < 0x80) {
            if (bUpper && *p >= 'a' && *p <= 'z')
                *p = static_cast<unsigned char>(*p - 0x20);
            else if (!bUpper && *p >= 'A' && *p <= 'Z')
                *p = static_cast<unsigned char>(*p + 0x20);
            ++p;
            continue;
        }
        // Two-byte sequences cover U+0080..U+07FF; only those can map here.
        if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            const unsigned cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
            const unsigned mapped = CaseMapLatin(cp, bUpper);
            p[0] = static_cast<unsigned char>(0xC0 | (mapped >> 6));
            p[1] = static_cast<unsigned char>(0x80 | (mapped & 0x3F));
            p += 2;
            continue;
        }
        ++p;
    }
}

LPSTR CaseMap(LPSTR lpsz, bool bUpper)
{
    const uintptr_t v = reinterpret_cast<uintptr_t>(lpsz);
    if (v < 0x10000) {
        unsigned char c[2] = {static_cast<unsigned char>(v & 0xFF), 0};
        if (c[0] < 0x80)
            CaseMapText(c, bUpper);
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(c[0]));
    }
    CaseMapText(reinterpret_cast<unsigned char*>(lpsz), bUpper);
    return lpsz;
}

}  // namespace

LPSTR WINAPI CharUpperA(LPSTR lpsz)
{
    return CaseMap(lpsz, true);
}

LPSTR WINAPI CharLowerA(LPSTR lpsz)
{
    return CaseMap(lpsz, false);
}

LPSTR WINAPI CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent)
{
    if (lpszStart == nullptr || lpszCurrent == nullptr || lpszCurrent <= lpszStart)
        return const_cast<LPSTR>(lpszStart);
    const char* p = lpszCurrent - 1;
    // UTF-8 continuation bytes are 10xxxxxx: step back over them to the character's lead byte.
    while (p > lpszStart && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
        --p;
    return const_cast<LPSTR>(p);
}
