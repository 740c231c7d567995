// codetext.h: a text's bytes written out for comparison in tests: characters as themselves, codes
// as <XX> and variable-length codes as <group/subgroup>.
#pragma once

#include "engine/codes.h"

#include <cstdio>
#include <initializer_list>
#include <string>

// The bytes [p, p + n) as readable text: printable characters as themselves, a variable-length
// code (0xD0 to 0xEF) that parses as <GG/SS>, any other byte as <XX>. The bytes in skipBytes are
// left out (for example the soft breaks the formatter puts in as it lays a text out).
inline std::string TestCodeText(const BYTE* p, size_t n, std::initializer_list<BYTE> skipBytes = {})
{
    std::string s;
    for (size_t i = 0; i < n;) {
        const BYTE b = p[i];
        if (b >= 0x20 && b < 0x7F) {
            s += char(b);
            ++i;
            continue;
        }
        bool bSkip = false;
        for (BYTE k : skipBytes)
            bSkip = bSkip || k == b;
        if (bSkip) {
            ++i;
            continue;
        }
        char ab[16];
        VARCODEVIEW v{};
        if (b >= 0xD0 && b <= 0xEF && EngVarCodeParse(p + i, n - i, &v) && v.cbTotal != 0) {
            std::snprintf(ab, sizeof ab, "<%02X/%02X>", v.bGroup, v.bSubgroup);
            i += v.cbTotal;
        } else {
            std::snprintf(ab, sizeof ab, "<%02X>", b);
            ++i;
        }
        s += ab;
    }
    return s;
}
