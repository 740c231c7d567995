// breakutil.cpp: small routines of the break handling.
#include "format/breaks/breakutil.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"

namespace {

constexpr BYTE kE0CodeGroup = 0xE0;
constexpr BYTE kDdCodeGroup = 0xDD;

}  // namespace

void FmtMarkIfEmptyData(BYTE* pbKind)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0 || bCode != kEngBreakGroup)
        return;
    VARCODEVIEW v{};
    if (!EngVarCodeParse(EngCurText().pGapEnd, cb, &v) || v.cbData < 3)
        return;
    const UINT n = UINT(v.pData[0] | v.pData[1] << 8);
    if (n != 0 && v.pData[2] == 0)
        *pbKind |= kFmtKindMarked;
}

WORD FmtCodeBeforeSkips()
{
    DWORD cbBack = 0;
    WORD w = 0;
    while ((w = EngCodePeekBack()) != 0 && EngIsSkipCode(w) != 0 && EngBreakIndex(w) == kEngNoBreak) {
        const int cb = EngTextStepBackRaw();
        if (cb <= 0)
            break;
        cbBack += DWORD(cb);
    }
    if (cbBack != 0)
        EngTextMoveForward(cbBack);
    return w;
}

void FmtInsertE0Code(BYTE bSubgroup)
{
    const std::vector<BYTE> code = EngVarCodeMake(VARCODEDEF{kE0CodeGroup, bSubgroup, 0});
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

FMTDDDATA FmtBuildDdData(WORD wNumber, WORD wArg, BYTE bType, WORD wValue)
{
    FMTDDDATA dd{};
    dd.bFlags = BYTE(kVarFlagHasIds | (bType == 1 ? kVarKindPairClose : kVarKindPairOpen));
    dd.wId = wNumber;
    dd.abData[2] = BYTE(wValue);
    dd.abData[3] = BYTE(wValue >> 8);
    if (bType == 1)
        dd.bSubgroup = 10;
    else if (bType == 3)
        dd.bSubgroup = 4;
    else if (wArg != 0)
        dd.bSubgroup = 2;
    return dd;
}

std::vector<BYTE> FmtDdCodeMake(const FMTDDDATA& dd)
{
    VARCODEDEF def{kDdCodeGroup, dd.bSubgroup, dd.bFlags};
    def.pIds = &dd.wId;
    def.nIds = 1;
    def.pData = dd.abData;
    def.cbData = sizeof dd.abData;
    return EngVarCodeMake(def);
}
