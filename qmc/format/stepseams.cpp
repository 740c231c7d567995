// stepseams.cpp: stand-ins for the neighbours of the formatter's steps (see stepseams.h).
#include "format/stepseams.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/pairregion.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/state/widewidth.h"

int FmtInterpretCode(BYTE bCode, WORD* pResult)
{
    --g_fmt.interpDepth;
    if (bCode == 0) {
        EngDeleteByte();
        return 5;
    }
    if (bCode == kCodeSoftSpace) {
        ++g_fmt.lineBreakPoints;
        const int r = FmtAdvanceSoftSpace();
        if (r == 5 || r == 4) {
            --g_fmt.lineBreakPoints;
            if (r == 5)
                return 5;
        }
        EngTextMoveForward(1);
        *pResult = kCodeSoftSpace;
        return 0;
    }
    BYTE bSubgroup = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSubgroup, &cb, &pData, &pContent) != 0)
        return 0x20;
    const bool bVar = EngCodeClass(bCode) == kCodeClassVar;
    const BYTE bFlags = bVar ? *pData : 0;
    EngTextMoveForward(cb == 0 ? 1 : cb);
    const WORD wCode = WORD(bCode | (bSubgroup << 8));
    if (bVar && (bFlags & kVarFlagKindMask) != 0)
        EngCodeKindHook(wCode, bFlags);
    *pResult = wCode;
    return 0;
}

void FmtCompleteDocumentEnd()
{
    EngSeamRecord("FmtCompleteDocumentEnd");
}

void FmtPageBreakCheck()
{
    EngSeamRecord("FmtPageBreakCheck");
}

void FmtRemeasureLine()
{
    EngSeamRecord("FmtRemeasureLine");
}

int FmtPageCodeTest()
{
    EngSeamRecord("FmtPageCodeTest");
    return 1;
}

void FmtRelayoutPage()
{
    EngSeamRecord("FmtRelayoutPage");
    g_fmt.fmtMode &= WORD(~(kFmtModePageA | kFmtModePageB));
}

int FmtDropCapStep()
{
    EngSeamRecord("FmtDropCapStep");
    return 0;
}

int FmtDropCapEndMarker()
{
    EngSeamRecord("FmtDropCapEndMarker");
    return 0;
}

void FmtAlignCharHook(WCHAR16 ch)
{
    EngSeamRecord("FmtAlignCharHook", ch);
}

void FmtLineHeightNote()
{
}

void EngUnbalancedRecovery()
{
    EngSeamRecord("EngUnbalancedRecovery");
}

void FmtStructureRecovery()
{
    EngSeamRecord("FmtStructureRecovery");
}

WORD FmtStructureRecovery2()
{
    EngSeamRecord("FmtStructureRecovery2");
    return 0;
}

void EngCursorContextRecovery()
{
    EngSeamRecord("EngCursorContextRecovery");
}
