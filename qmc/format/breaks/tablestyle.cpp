// tablestyle.cpp: a table style's margins and cell settings taken into the open cell.
#include "format/breaks/tablestyle.h"

#include "format/breaks/lineend.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

namespace {

struct TSMARGIN {
    BYTE bBit;       // the entry's flag bit, the margin's set and changed bit
    UINT offValue;   // where the entry holds it
};
// Margins 1 to 4.
constexpr TSMARGIN kTsMargins[4] = {{0x04, 6}, {0x01, 2}, {0x08, 8}, {0x02, 4}};

enum : WORD {
    kTsCellWord = 0x01,
    kTsVertWord = 0x02,
    kTsVertByte = 0x04,
    kTsJust = 0x08,
};
enum : BYTE {
    kTsSetCellWord = 0x01,     // FMTTABLESTATE::cellSetFlags and cellChanged
    kTsSetJust = 0x02,
    kTsChangedVertWord = 0x04, // cellChanged
    kTsChangedVertByte = 0x08,
};
constexpr UINT kTsOffCellWord = 2;
constexpr UINT kTsOffVertWord = 6;
constexpr UINT kTsOffVertByte = 8;
constexpr UINT kTsOffJust = 9;

}  // namespace

void FmtStyleMargins(const BYTE* pEntry, UINT cbEntry)
{
    if (pEntry == nullptr || cbEntry < kFmtStyleEntrySize || (g_fmt.tblLayoutFlags & kFmtLayoutWholeRows) != 0)
        return;
    CELLBORDERS& c = g_fmtTbl.cell;
    const WORD wFlags = WdsGetU16(pEntry);
    for (UINT i = 0; i < 4; ++i) {
        const TSMARGIN& m = kTsMargins[i];
        if ((wFlags & m.bBit) == 0 || c.margins[i] != 0 || (c.marginFlags & m.bBit) != 0)
            continue;
        c.margins[i] = WdsGetU16(pEntry + m.offValue);
        g_fmtTbl.marginChanged |= m.bBit;
        // A 0 taken from a style is a setting too: no later entry may replace it.
        if (c.margins[i] == 0)
            c.marginFlags |= m.bBit;
    }
}

void FmtStyleCellSettings(const BYTE* pEntry, UINT cbEntry)
{
    if (pEntry == nullptr || cbEntry < kFmtStyleEntrySize)
        return;
    FMTTABLESTATE& t = g_fmtTbl;
    const WORD wFlags = WdsGetU16(pEntry);
    if ((wFlags & kTsCellWord) != 0 && t.cellWord == 0 && (t.cellSetFlags & kTsSetCellWord) == 0) {
        t.cellWord = WdsGetU16(pEntry + kTsOffCellWord);
        t.cellSetFlags |= kTsSetCellWord;
        t.cellChanged |= kTsSetCellWord;
    }
    if ((wFlags & kTsJust) != 0 && t.cellJust == 0 && (t.cellSetFlags & kTsSetJust) == 0) {
        t.cellJust = pEntry[kTsOffJust];
        t.cellSetFlags |= kTsSetJust;
        t.cellChanged |= kTsSetJust;
    }
    if (t.vertByte != 0)
        return;
    if ((wFlags & kTsVertWord) != 0) {
        t.vertWord = WdsGetU16(pEntry + kTsOffVertWord);
        t.cellChanged |= kTsChangedVertWord;
        t.vertSet = 1;
    }
    if ((wFlags & kTsVertByte) != 0) {
        t.vertByte = pEntry[kTsOffVertByte];
        t.cellChanged |= kTsChangedVertByte;
        t.vertSet = 1;
    }
}
