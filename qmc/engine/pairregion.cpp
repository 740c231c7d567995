// pairregion.cpp: the paired-region depth and its hooks.
#include "engine/pairregion.h"

#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"

namespace {

constexpr BYTE kKindSix = 6;
constexpr BYTE kKindSeven = 7;

bool IsOdd(BYTE b)
{
    return (b & 0x01) != 0;
}

// A code deleted and kept for undo (between the brackets of a kept run) opens and closes no
// region: a table definition rewritten keeps the old one in front of the new, and counting it
// would put every cell inside a region whose end is the text's end, where the next edit's
// finish would then walk the insertion point.
bool InKeptRun()
{
    return EngKeptDepth() != 0;
}

}  // namespace

// A closing member met while the depth is 0 belongs to a region the walk started inside of;
// lowering would wrap the unsigned depth and send the next leave to the end of the text.
void EngPairDepthStep(BYTE bSubgroup)
{
    if (IsOdd(bSubgroup)) {
        if (g_eng.wPairDepth > 0)
            --g_eng.wPairDepth;
        return;
    }
    g_eng.bPairFlags &= BYTE(~kEngPairBack);
    if (g_eng.wPairDepth == 0)
        g_eng.bPairFlags |= kEngPairEntered;
    ++g_eng.wPairDepth;
}

void EngPairDepthStepBack(BYTE bSubgroup)
{
    if (IsOdd(bSubgroup)) {
        g_eng.bPairFlags |= kEngPairBack;
        ++g_eng.wPairDepth;
        return;
    }
    if (g_eng.wPairDepth > 0)
        --g_eng.wPairDepth;
}

int EngCodeKindHook(WORD wCode, BYTE bFlags)
{
    const BYTE bKind = bFlags & kVarFlagKindMask;
    if (bKind == kKindSix || bKind == kKindSeven) {
        (void)EngCallHook(g_engHooks.pfnSgmlCodeKindHook, 0, wCode, bFlags);
        return 0;
    }
    if (bKind <= kVarKindPairOpen && EngCallHook(g_engHooks.pfnPairMatchTest, 0, wCode, bFlags) != 0)
        return 1;
    if ((bKind == kVarKindPairOpen || bKind == kVarKindPairClose) && !InKeptRun())
        EngPairDepthStep(BYTE(wCode >> 8));
    return 0;
}

int EngCodeKindHookBack(WORD wCode, BYTE bFlags)
{
    const BYTE bKind = bFlags & kVarFlagKindMask;
    if (bKind == kKindSix || bKind == kKindSeven)
        return int(EngKindSixSevenBack(wCode, bKind));
    if (bKind <= kVarKindPairOpen)
        EngCallHook(g_engHooks.pfnPairMatchTest, 0, wCode, bFlags);   // its claim changes nothing going backwards
    if ((bKind == kVarKindPairOpen || bKind == kVarKindPairClose) && !InKeptRun())
        EngPairDepthStepBack(BYTE(wCode >> 8));
    return 0;
}

LONG EngKindSixSevenBack(WORD wCode, BYTE bKind)
{
    if (bKind == kKindSeven)
        return EngCallHook(g_engHooks.pfnKindSevenHook, 0, wCode, bKind);
    if (bKind != kKindSix)
        return 0;
    BYTE bCode = 0;
    BYTE bSub = 0;
    DWORD cb = 0;
    BYTE* pFlags = nullptr;
    BYTE* pData = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pData) != 0 || cb < kVarCodeMinSize + 4)
        return 0;
    // The value ends where the trailing size word begins.
    const BYTE* pEnd = pFlags - kVarOffFlags + cb - kVarTrailerSize;
    if (pEnd - 4 < pData)
        return 0;
    const DWORD dwValue = DWORD(pEnd[-4]) | (DWORD(pEnd[-3]) << 8) | (DWORD(pEnd[-2]) << 16)
                          | (DWORD(pEnd[-1]) << 24);
    return EngCallHook(g_engHooks.pfnKindSixHook, 0, wCode, dwValue);
}

int EngWalkOutOfPair(int iFlag)
{
    bool bBack = false;
    int nAnswer = 0;
    // Every step moves over one code of the text, so the walk ends at the latest at its end or
    // top; the depth can only fall to 0 on the way. Without the formatter's steps nothing moves:
    // the walk ends as at the end.
    while (g_eng.wPairDepth > 0) {
        bBack = (g_eng.bPairFlags & kEngPairBack) != 0;
        if ((bBack ? g_engHooks.pfnCodeRetreat : g_engHooks.pfnCodeAdvance) == nullptr) {
            nAnswer = 1;
            break;
        }
        const WORD wCode = bBack ? EngCodeRetreat() : EngCodeAdvance();
        if (wCode == 0 && g_eng.bAtEnd != 0) {
            nAnswer = 1;
            break;
        }
    }
    // A backward walk, also one that met the top, leaves the line to be re-established.
    if (iFlag == 0 && bBack && (g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    return nAnswer;
}

int EngLeavePairRegion()
{
    if (g_eng.wPairDepth == 0)
        return 0;
    return EngWalkOutOfPair(0);
}

int EngDirtySet()
{
    g_eng.bPairFlags |= kEngPairBack;
    return EngLeavePairRegion();
}

int EngDirtyClear()
{
    g_eng.bPairFlags &= BYTE(~kEngPairBack);
    return EngLeavePairRegion();
}
