// plainchars.cpp: the plain-character exclusion and its restore.
#include "format/plainchars.h"

#include "engine/engstate.h"

namespace {

// Takes bytes out of the shared table g_eng.abPlain, or sets a bit in g_eng.bFastPathOff when they
// are too many, and undoes either from the FMTPLAINSAVE. Nested exclusions must be restored in
// reverse order, because each saves the values it found.
constexpr BYTE kPlainLast = 0x80;
constexpr BYTE kFastPathOffBit = 0x01;

}  // namespace

int FmtPlainExclude(const BYTE* pb, UINT cb, FMTPLAINSAVE* pSave)
{
    *pSave = FMTPLAINSAVE{};
    // The distinct bytes that could be plain; a byte named twice takes one entry.
    BYTE abWanted[kFmtPlainSaveEntries] = {};
    UINT cWanted = 0;
    bool bTooMany = false;
    // Collecting comes before any clearing, so "abcab" needs three entries, while "abcde"
    // overflows at 'e' with the table still untouched.
    for (UINT i = 0; i < cb && !bTooMany; ++i) {
        if (pb[i] > kPlainLast)
            continue;
        bool bSeen = false;
        for (UINT k = 0; k < cWanted; ++k)
            bSeen = bSeen || abWanted[k] == pb[i];
        if (bSeen)
            continue;
        if (cWanted == kFmtPlainSaveEntries) {
            bTooMany = true;
            break;
        }
        abWanted[cWanted++] = pb[i];
    }
    if (bTooMany) {
        // Only the call that finds the bit clear claims it, so an inner restore leaves an outer
        // exclusion's switch on.
        if ((g_eng.bFastPathOff & kFastPathOffBit) == 0) {
            g_eng.bFastPathOff |= kFastPathOffBit;
            pSave->bSetFastPathOff = 1;
        }
        return 1;
    }
    for (UINT k = 0; k < cWanted; ++k) {
        pSave->abByte[k] = abWanted[k];
        pSave->abOld[k] = g_eng.abPlain[abWanted[k]];
        g_eng.abPlain[abWanted[k]] = 0;
    }
    pSave->cSaved = BYTE(cWanted);
    return 0;
}

void FmtPlainRestore(const FMTPLAINSAVE* pSave)
{
    for (UINT k = pSave->cSaved; k-- > 0;)
        g_eng.abPlain[pSave->abByte[k]] = pSave->abOld[k];
    if (pSave->bSetFastPathOff != 0)
        g_eng.bFastPathOff &= BYTE(~kFastPathOffBit);
}
