// revmarks.cpp: the revision-mark codes and their writers.
#include "engine/revmarks.h"

#include "core/qmexception.h"
#include "engine/engstate.h"
#include "engine/internal.h"

#include <array>

namespace {

// One row of the mark table: the code's subgroup, flags byte and extra area. The data is the
// author id; 0x59D4's extra area starts with the revision author current when it is written.
struct REVMARKDEF {
    WORD wCode;
    BYTE bFlags;
    UINT cbExtra;
    bool bExtraAuthor;
};
constexpr std::array<REVMARKDEF, 4> kRevMarks{{
    {kCodeWordRevStart, 1, 0, false},
    {kCodeWordRevEnd, 1, 4, false},
    {kCodeWordRevDelStart, 3, 0, false},
    {kCodeWordRevDelEnd, 3, 6, true},
}};

const REVMARKDEF* RevMarkDef(WORD wCode)
{
    for (const REVMARKDEF& d : kRevMarks) {
        if (d.wCode == wCode)
            return &d;
    }
    return nullptr;
}

// Writes the mark before the cursor, markers pushed as for an insertion.
void WriteMark(WORD wCode, WORD wAuthor)
{
    const REVMARKDEF* pDef = RevMarkDef(wCode);
    const BYTE abData[2] = {BYTE(wAuthor & 0xFF), BYTE(wAuthor >> 8)};
    VARCODEDEF def{BYTE(wCode & 0xFF), BYTE(wCode >> 8), pDef->bFlags};
    def.pData = abData;
    def.cbData = sizeof(abData);
    def.cbExtra = pDef->cbExtra;
    BYTE abCode[kEngRevisionMarkMaxSize] = {};
    const UINT cb = EngVarCodeWrite(def, abCode, sizeof(abCode));
    if (pDef->bExtraAuthor) {
        // The extra area lies between the data and the trailer.
        BYTE* pExtra = abCode + cb - kVarTrailerSize - pDef->cbExtra;
        pExtra[0] = BYTE(g_eng.wRevisionAuthor & 0xFF);
        pExtra[1] = BYTE(g_eng.wRevisionAuthor >> 8);
    }
    if (EngReserveBytes(cb) != 0)
        throw CQuillmarkException(1);
    BYTE* p = EngCurText().pGapStart - cb;
    for (UINT i = 0; i < cb; ++i)
        p[i] = abCode[i];
    g_eng.bEditFlags |= kEngEditFlagRevision;
    g_eng.wRevisionAuthor = wCode == kCodeWordRevEnd ? kEngNoRevisionAuthor : wAuthor;
}

}  // namespace

int EngIsRevisionMark(WORD wCode)
{
    return RevMarkDef(wCode) != nullptr ? 1 : 0;
}

UINT EngRevisionMarkSize(WORD wCode)
{
    const REVMARKDEF* pDef = RevMarkDef(wCode);
    if (pDef == nullptr)
        return 0;
    VARCODEDEF def{BYTE(wCode & 0xFF), BYTE(wCode >> 8), pDef->bFlags};
    def.cbData = 2;
    def.cbExtra = pDef->cbExtra;
    return EngVarCodeSize(def);
}

void EngWriteRevisionStart(WORD wAuthor)
{
    WriteMark(kCodeWordRevStart, wAuthor);
}

void EngWriteRevisionEnd(WORD wAuthor)
{
    WriteMark(kCodeWordRevEnd, wAuthor);
}

void EngWriteRevisionDeleteStart(WORD wAuthor)
{
    WriteMark(kCodeWordRevDelStart, wAuthor);
    g_eng.fRevisionPending = 1;
    g_eng.bRevisionRecord = kEngRevRecordDelStart;
}

void EngWriteRevisionDeleteEnd(WORD wAuthor)
{
    WriteMark(kCodeWordRevDelEnd, wAuthor);
    g_eng.fRevisionPending = 0;
    g_eng.bRevisionRecord = kEngRevRecordDelEnd;
}
