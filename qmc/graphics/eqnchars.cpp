// eqnchars.cpp: the height-class tables of the equation engine, two bits a character, four
// characters a byte with the first in the top two bits, built at first use.
#include "graphics/eqnchars.h"

#include "platform/maker/qstr/charset.h"
#include "platform/maker/qstr/wstr.h"

#include <array>
#include <cstring>

namespace {

constexpr UINT kEqnSets = 14;               // sets 0 to 13 have a slot
constexpr UINT kEqnTableBytes = 64;         // 256 characters
constexpr UINT kEqnSet6BoxFirst = 101;      // set 6: the box-drawing lines and block elements
constexpr UINT kEqnSet6BoxLast = 237;

struct EQNTABLE {
    UINT cCovered = 0;                        // characters the table covers; 0: no table
    std::array<BYTE, kEqnTableBytes> ab{};
};

void SetClass(EQNTABLE& t, UINT i, int nClass)
{
    const int nShift = 6 - 2 * int(i & 3);
    t.ab[i >> 2] = BYTE((t.ab[i >> 2] & ~(3 << nShift)) | (nClass << nShift));
}

// ASCII: capitals and every digit but "3" reach the capital height; the ascenders and "t".
EQNTABLE AsciiTable()
{
    EQNTABLE t;
    t.cCovered = 0x80;
    for (UINT c = 'A'; c <= 'Z'; ++c)
        SetClass(t, c, kEqnHeightCapital);
    for (UINT c = '0'; c <= '9'; ++c) {
        if (c != '3')
            SetClass(t, c, kEqnHeightCapital);
    }
    for (const char c : {'b', 'd', 'f', 'h', 'i', 'j', 'k', 'l'})
        SetClass(t, UINT(BYTE(c)), kEqnHeightAscender);
    SetClass(t, 't', kEqnHeightT);
    return t;
}

// A letter set: its capitals (letters with a small partner of their own) are of capital height.
EQNTABLE CapitalsTable(BYTE nSet)
{
    EQNTABLE t;
    t.cCovered = CsSetSize(nSet);
    for (UINT i = 0; i < t.cCovered; ++i) {
        if (wisupper(WCHAR16((nSet << 8) | i)) != 0)
            SetClass(t, i, kEqnHeightCapital);
    }
    return t;
}

const std::array<EQNTABLE, kEqnSets>& Tables()
{
    static const std::array<EQNTABLE, kEqnSets> s_tables = [] {
        std::array<EQNTABLE, kEqnSets> a{};
        a[0] = AsciiTable();
        a[1] = CapitalsTable(1);
        a[2].cCovered = CsSetSize(2);   // phonetics: all low
        a[6].cCovered = CsSetSize(6);
        for (UINT i = kEqnSet6BoxFirst; i <= kEqnSet6BoxLast && i < a[6].cCovered; ++i)
            SetClass(a[6], i, kEqnHeightCapital);
        a[8] = CapitalsTable(8);
        a[10] = CapitalsTable(10);
        return a;
    }();
    return s_tables;
}

} // namespace

int EqnCharHeightClass(WCHAR16 ch)
{
    const UINT nSet = ch >> 8;
    const UINT i = ch & 0xFF;
    if (nSet >= kEqnSets)
        return kEqnHeightLow;
    const EQNTABLE& t = Tables()[nSet];
    if (i >= t.cCovered)
        return kEqnHeightLow;
    return (t.ab[i >> 2] >> (6 - 2 * (i & 3))) & 3;
}
