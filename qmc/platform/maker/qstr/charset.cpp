// charset.cpp: lookups over the character-set table. Both directions and both case maps are
// flat arrays over all 65,536 values, built once from charset_table.cpp at first use, so that
// each lookup afterwards is one index.
#include "platform/maker/qstr/internal.h"

#include <cassert>
#include <memory>

namespace {

// Converts engine characters to Unicode and back and changes their case. CsMaps fills the maps in
// a fixed order: single-byte sets, runs, then case pairs, which find both partners through the
// fromUnicode map and so need it complete. A 0 entry means no mapping, and the wrappers turn it
// into their own answer: the unchanged character, kQChNone or -1. The set queries read the
// definitions directly and build nothing.
struct CSMAPS {
    char16_t toUnicode[0x10000] = {};   // engine character -> Unicode (0: none)
    WCHAR16 fromUnicode[0x10000] = {};  // Unicode -> engine character (0: none)
    WCHAR16 toLower[0x10000] = {};      // engine character -> its lower-case partner (0: none)
    WCHAR16 toUpper[0x10000] = {};
};

void CsAddChar(CSMAPS& m, WCHAR16 ch, char16_t u, bool bOneWay)
{
    assert(m.toUnicode[ch] == 0 && "engine character placed twice");
    m.toUnicode[ch] = u;
    // A one-way character stops here, so it can share a Unicode value with another engine
    // character without taking over the reverse mapping.
    if (bOneWay)
        return;
    assert(m.fromUnicode[u] == 0 && "Unicode character placed twice");
    m.fromUnicode[u] = ch;
}

void CsAddSingleByteSets(CSMAPS& m)
{
    for (BYTE nSet = 0; nSet < kCsSingleByteSets; ++nSet) {
        const CSSETDEF& def = g_csSingleByteSets[nSet];
        unsigned n = 0;
        for (size_t i = 0; i < def.cSegs; ++i) {
            // The count n runs on across segments, so the set's indexes stay consecutive even
            // where the Unicode ranges have gaps. With iFirst 32 in set 1, the second character is
            // 0x0121.
            for (unsigned u = def.pSegs[i].uFirst; u <= def.pSegs[i].uLast; ++u, ++n) {
                const BYTE iChar = static_cast<BYTE>(def.iFirst + n);
                CsAddChar(m, static_cast<WCHAR16>((nSet << 8) | iChar), static_cast<char16_t>(u), false);
            }
        }
        assert(n == def.cChars && "a set's segments do not add up to its size");
    }
}

// The engine character n places after chFirst in a run.
WCHAR16 CsRunChar(const CSRUN& run, unsigned n)
{
    if ((run.fFlags & kCsRunPacked) == 0)
        return static_cast<WCHAR16>(run.chFirst + n);
    // A packed run uses only low bytes 0 to 254 and then carries into the set byte: from 0x12FE, n
    // = 1 gives iLow 255, hence 0x1300.
    const unsigned iLow = (run.chFirst & 0xFF) + n;
    return static_cast<WCHAR16>((((run.chFirst >> 8) + iLow / 255) << 8) | (iLow % 255));
}

void CsAddRuns(CSMAPS& m)
{
    for (size_t i = 0; i < g_ccsRuns; ++i) {
        const CSRUN& run = g_csRuns[i];
        for (unsigned n = 0; n < run.cCount; ++n)
            CsAddChar(m, CsRunChar(run, n), static_cast<char16_t>(run.uFirst + n),
                      (run.fFlags & kCsRunOneWay) != 0);
    }
}

void CsAddCasePairs(CSMAPS& m)
{
    for (size_t i = 0; i < g_ccsCasePairs; ++i) {
        const CSCASEPAIRS& row = g_csCasePairs[i];
        // The step must not be 0, or the loop would not end; a step of 2 suits ranges where
        // capitals and small letters alternate.
        for (unsigned u = row.uUpperFirst; u <= row.uUpperLast; u += row.nStep) {
            const WCHAR16 chUpper = m.fromUnicode[u];
            const WCHAR16 chLower = m.fromUnicode[static_cast<char16_t>(u + row.nLowerDelta)];
            if (chUpper == 0 || chLower == 0)
                continue;   // a partner the sets do not hold: the letter keeps its case
            m.toLower[chUpper] = chLower;
            m.toUpper[chLower] = chUpper;
        }
    }
}

const CSMAPS& CsMaps()
{
    // Initialization of a local static runs once even with several threads. The maps take 512 KB,
    // hence the heap rather than the stack.
    static const std::unique_ptr<CSMAPS> s_pMaps = [] {
        auto p = std::make_unique<CSMAPS>();
        CsAddSingleByteSets(*p);
        CsAddRuns(*p);
        CsAddCasePairs(*p);
        return p;
    }();
    return *s_pMaps;
}

}  // namespace

UINT CsSetSize(BYTE nSet)
{
    if (nSet >= kCsSingleByteSets)
        return 0;
    return g_csSingleByteSets[nSet].cChars;
}

BYTE CsSetFirstIndex(BYTE nSet)
{
    if (nSet >= kCsSingleByteSets)
        return 0;
    return g_csSingleByteSets[nSet].iFirst;
}

bool CsIsDoubleByteSet(BYTE nSet)
{
    return nSet >= kCsFirstDoubleByteSet && nSet <= kCsLastDoubleByteSet;
}

char32_t CsToUnicode(WCHAR16 ch)
{
    return CsMaps().toUnicode[ch];
}

WCHAR16 CsFromUnicode(char32_t u)
{
    // Must come before the lookup, as the array ends at 0xFFFF.
    if (u > 0xFFFF)
        return 0;
    return CsMaps().fromUnicode[u];
}

WCHAR16 CsToLower(WCHAR16 ch)
{
    const WCHAR16 chLower = CsMaps().toLower[ch];
    // Digits, letters already in lower case and letters without a partner come back unchanged.
    return chLower != 0 ? chLower : ch;
}

WCHAR16 CsToUpper(WCHAR16 ch)
{
    const WCHAR16 chUpper = CsMaps().toUpper[ch];
    return chUpper != 0 ? chUpper : ch;
}

const CSCASEPAIRS* CsCasePairs(size_t* pcRows)
{
    *pcRows = g_ccsCasePairs;
    return g_csCasePairs;
}

WCHAR16 OFcharUnicodeToQM6x(UINT uUnicode)
{
    const WCHAR16 ch = CsFromUnicode(uUnicode);
    return ch != 0 ? ch : kQChNone;
}

int OFcharQM6xToUnicode(WCHAR16 ch)
{
    const char32_t u = CsToUnicode(ch);
    return u != 0 ? static_cast<int>(u) : -1;
}
