// guid.cpp: GUID text in the braced form of the registry.
#include "platform/com/guid.h"

#include <cstdio>

// Converts GUIDs to 38-character braced text and back. ComGuidToString prints the fields in order,
// zero-padded and in upper case. ComGuidFromString walks its input beside a pattern, gathers 16
// bytes in reading order and builds the fields from them, storing the result only after the whole
// text has matched.
std::string ComGuidToString(REFGUID g)
{
    // 38 characters and the terminator.
    char sz[39];
    std::snprintf(sz, sizeof(sz), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.Data1),
                  unsigned(g.Data2), unsigned(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                  g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return sz;
}

namespace {

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

}  // namespace

bool ComGuidFromString(const char* psz, GUID* pGuid)
{
    // Positions of the 32 hex digits in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; the rest are
    // the braces and the four dashes at 9, 14, 19 and 24.
    static constexpr char kPattern[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    if (psz == nullptr || pGuid == nullptr)
        return false;
    BYTE bytes[16] = {};
    int nDigit = 0;
    for (size_t i = 0; i + 1 < sizeof(kPattern); ++i) {
        // Stopping at the terminator keeps the walk from reading past a short text.
        if (psz[i] == '\0')
            return false;
        if (kPattern[i] != 'x') {
            if (psz[i] != kPattern[i])
                return false;
            continue;
        }
        const int v = HexDigit(psz[i]);
        if (v < 0)
            return false;
        // The first digit of a pair becomes the high half: for "4A" the byte is 0x04, then 0x4A.
        bytes[nDigit / 2] = BYTE((bytes[nDigit / 2] << 4) | v);
        ++nDigit;
    }
    // Anything after the closing brace makes the text invalid.
    if (psz[sizeof(kPattern) - 1] != '\0')
        return false;
    GUID g;
    g.Data1 = DWORD(bytes[0]) << 24 | DWORD(bytes[1]) << 16 | DWORD(bytes[2]) << 8 | bytes[3];
    g.Data2 = WORD(bytes[4] << 8 | bytes[5]);
    g.Data3 = WORD(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = bytes[8 + i];
    *pGuid = g;
    return true;
}
