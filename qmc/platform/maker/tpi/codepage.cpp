// codepage.cpp: document characters in the 8-bit code pages of fonts, through the character-set
// table and the C library's conversion.
#include "platform/maker/tpi/codepage.h"

#include "platform/maker/qstr/charset.h"

#include <iconv.h>

#include <cstdio>

UINT TpiKindCodePage(UINT uKind, BYTE bCharSet)
{
    switch (uKind) {
    case 1: return 932;
    case 2: return 949;
    case 4: return 936;
    case 8: return 950;
    default: break;
    }
    switch (bCharSet) {
    case 238: return 1250;   // Central European
    case 204: return 1251;   // Cyrillic
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 163: return 1258;   // Vietnamese
    case 222: return 874;    // Thai
    default: return 1252;
    }
}

int TpiGetAnsi(WCHAR16 ch, UINT uKind, BYTE bCharSet)
{
    const char32_t u = CsToUnicode(ch);
    if (u == 0)
        return -1;
    char szCode[16];
    std::snprintf(szCode, sizeof szCode, "CP%u", TpiKindCodePage(uKind, bCharSet));
    const iconv_t cd = iconv_open(szCode, "UTF-32LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return -1;
    char in[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24)};
    char out[8] = {};
    char* pIn = in;
    char* pOut = out;
    size_t cbIn = sizeof in;
    size_t cbOut = sizeof out;
    const size_t r = iconv(cd, &pIn, &cbIn, &pOut, &cbOut);
    iconv_close(cd);
    const size_t cb = sizeof out - cbOut;
    // A conversion that failed, left the character unconverted, or gave more than one character.
    if (r == size_t(-1) || r != 0 || cb == 0 || cb > 2)
        return -1;
    if (cb == 1)
        return BYTE(out[0]);
    return (BYTE(out[0]) << 8) | BYTE(out[1]);
}
