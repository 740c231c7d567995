// codeover.cpp: moving over one code for the interpreter, the soft-break test, the saved-area
// length of a code kind and the 0xF1 marker's handler.
#include "engine/codeover.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/internal.h"
#include "engine/pairregion.h"
#include "engine/textstore.h"
#include "format/interp/codetable.h"

namespace {
constexpr BYTE kBreakKindSoft = 0x02;   // the formatter inserted the break
}

WORD EngStepOverCode()
{
    BYTE bCode = 0;
    BYTE bSubgroup = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSubgroup, &cb, &pData, &pContent) != 0)
        return 0;
    const WORD wCode = EngCodeWordAt(EngCurText().pGapEnd, cb);
    const bool bVar = EngCodeClass(bCode) == kCodeClassVar;
    const BYTE bFlags = bVar && cb >= kVarCodeMinSize ? *pData : 0;
    EngTextMoveForward(cb == 0 ? 1 : cb);
    if ((bFlags & kVarFlagKindMask) != 0)
        EngCodeKindHook(wCode, bFlags);
    return wCode;
}

int EngIsNotSoftBreak(WORD wCode)
{
    const UINT iBreak = EngBreakIndex(wCode);
    if (iBreak == kEngNoBreak)
        return 1;
    return (EngBreakKind(iBreak) & kBreakKindSoft) != 0 ? 0 : 1;
}

UINT EngSavedAreaSize(WORD wCode)
{
    const int cb = FmtCodeTableSavedLength(BYTE(wCode), BYTE(wCode >> 8));
    return cb < 0 ? 0 : UINT(cb);
}

int EngApplyF1Code()
{
    return 0;
}
