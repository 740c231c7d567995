// convert.cpp: UTF-8 to engine text and back.
#include "platform/maker/qstr/convert.h"

#include "platform/maker/qstr/charset.h"

#include <climits>

namespace {

// Decodes one UTF-8 sequence at p. Answers the code point and moves p past it; a byte that does
// not start a well-formed sequence (a stray continuation byte, an overlong form, a surrogate, a
// value past U+10FFFF, a sequence cut short) answers 0xFFFFFFFF and moves p by that one byte.
char32_t CvDecodeUtf8(const unsigned char*& p)
{
    const unsigned char b0 = *p;
    if (b0 < 0x80) {
        ++p;
        return b0;
    }
    int cTrail = 0;
    char32_t u = 0;
    char32_t uMin = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        cTrail = 1; u = b0 & 0x1F; uMin = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        cTrail = 2; u = b0 & 0x0F; uMin = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        cTrail = 3; u = b0 & 0x07; uMin = 0x10000;
    } else {
        ++p;
        return 0xFFFFFFFF;
    }
    for (int i = 1; i <= cTrail; ++i) {
        if ((p[i] & 0xC0) != 0x80) {   // also stops at the terminator
            ++p;
            return 0xFFFFFFFF;
        }
        u = (u << 6) | (p[i] & 0x3F);
    }
    if (u < uMin || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
        ++p;
        return 0xFFFFFFFF;
    }
    p += cTrail + 1;
    return u;
}

// Writes u (below U+10000) as UTF-8 at p; answers the byte count.
UINT CvEncodeUtf8(char32_t u, char* p)
{
    if (u < 0x80) {
        p[0] = static_cast<char>(u);
        return 1;
    }
    if (u < 0x800) {
        p[0] = static_cast<char>(0xC0 | (u >> 6));
        p[1] = static_cast<char>(0x80 | (u & 0x3F));
        return 2;
    }
    p[0] = static_cast<char>(0xE0 | (u >> 12));
    p[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    p[2] = static_cast<char>(0x80 | (u & 0x3F));
    return 3;
}

}  // namespace

UINT Q6azTowzN(LPWSTR16 pwzDst, LPCSTR pszSrc, UINT nMaxChars)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszSrc);
    UINT n = 0;
    while (*p != 0 && n < nMaxChars) {
        const char32_t u = CvDecodeUtf8(p);
        const WCHAR16 ch = CsFromUnicode(u);
        pwzDst[n++] = ch != 0 ? ch : kQChReplacement;
    }
    pwzDst[n] = 0;
    return n;
}

UINT Q6azTowz(LPWSTR16 pwzDst, LPCSTR pszSrc)
{
    return Q6azTowzN(pwzDst, pszSrc, UINT_MAX - 1);
}

UINT Q6wzToazN(LPSTR pszDst, LPCWSTR16 pwzSrc, UINT nMaxBytes)
{
    UINT cb = 0;
    for (; *pwzSrc != 0; ++pwzSrc) {
        char32_t u = CsToUnicode(*pwzSrc);
        if (u == 0)
            u = 0xFFFD;
        char buf[3];
        const UINT cbChar = CvEncodeUtf8(u, buf);
        if (cbChar > nMaxBytes - cb)
            break;   // only whole characters
        for (UINT i = 0; i < cbChar; ++i)
            pszDst[cb++] = buf[i];
    }
    pszDst[cb] = '\0';
    return cb;
}

UINT Q6wzToaz(LPSTR pszDst, LPCWSTR16 pwzSrc)
{
    return Q6wzToazN(pszDst, pwzSrc, UINT_MAX - 1);
}

UINT Q6wzFix(LPWSTR16 pwz, int nMode)
{
    if (pwz == nullptr || (nMode != 1 && nMode != 2))
        return 0;
    // The engine keeps the control characters U+0001 to U+001F as its codes 0xF901 to 0xF91F.
    constexpr WCHAR16 kCodeBase = 0xF900;
    constexpr WCHAR16 kLastControl = 0x001F;
    UINT cChanged = 0;
    for (; *pwz != 0; ++pwz) {
        if (nMode == 1 && *pwz <= kLastControl) {
            *pwz = WCHAR16(*pwz + kCodeBase);
            ++cChanged;
        } else if (nMode == 2 && *pwz > kCodeBase && *pwz <= kCodeBase + kLastControl) {
            *pwz = WCHAR16(*pwz - kCodeBase);
            ++cChanged;
        }
    }
    return cChanged;
}
