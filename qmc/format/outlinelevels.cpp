// outlinelevels.cpp: the tables of outline level styles (see outlinelevels.h).
#include "format/outlinelevels.h"

#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"

namespace {

// Turns an outline's flags byte into level style numbers, and searches the other way from a style
// to its level. The first path picks a base by kind and g_eng.fAltDefaults, then adds the level or
// looks up the ninth. The search instead reads the current outline's entries.
constexpr BYTE kOutlineNumbersOnly = 0x04;
constexpr int kOutlineLastLevel = 8;

}  // namespace

BYTE FmtOutlineLevelBase(BYTE bFlags)
{
    const bool bAlt = g_eng.fAltDefaults != 0;
    switch (bFlags & kFmtOutlineKindMask) {
    case 0x20:
    case 0x60:
        return 52;
    case 0x40:
        return bAlt ? 52 : 60;
    case 0x80:
        return 82;
    case 0xA0:
        return bAlt ? 52 : 118;
    case 0xC0:
        return 90;
    default:
        return 68;
    }
}

BYTE FntNinthLevelNumber(BYTE bNumber)
{
    // The table answers for a base and for the eighth level's number alike.
    struct ROW { BYTE bBase; BYTE bNinth; };
    // No base equals another's base + 7 (52 ends at 59, 60 follows), so a number matches one row
    // at most.
    static constexpr ROW kRows[] = {{52, 111}, {60, 112}, {68, 113}, {82, 114}, {90, 115}, {118, 126}};
    for (const ROW& r : kRows)
        if (bNumber == r.bBase || bNumber == r.bBase + 7)
            return r.bNinth;
    return kFmtNinthLevelDefault;
}

BYTE FmtOutlineLevelNumber(BYTE bFlags, int iLevel)
{
    const BYTE bBase = FmtOutlineLevelBase(bFlags);
    if (iLevel >= kOutlineLastLevel)
        return FntNinthLevelNumber(bBase);
    // A negative level counts as the first: flags 0x80 give 85 for level 3, 82 for -1.
    return BYTE(bBase + (iLevel < 0 ? 0 : iLevel));
}

int StyOutlineLevelOfStyle(WORD wId, int* piLevel)
{
    if (wId == 0 || g_eng.wCurOutline == 0 || (g_eng.bCurOutlineFlags & kOutlineNumbersOnly) != 0)
        return 1;
    const BYTE bSystem = EngStyleSystemNumber(wId);
    for (int i = 0; i <= kOutlineLastLevel; ++i) {
        const WORD wEntry = EngOutlineLevelStyleId(i);
        // The system number counts only for an empty entry, and 0 never matches; the lowest
        // matching level wins.
        if (wEntry == wId || (wEntry == 0 && bSystem != 0 && EngOutlineLevelSystemNumber(i) == bSystem)) {
            *piLevel = i;
            return 0;
        }
    }
    // *piLevel is left unwritten when nothing matches.
    return 1;
}
