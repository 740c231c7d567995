// codeover.cpp: moving over one code for the interpreter, the soft-break test, the saved-area
// length of a code kind and the 0xF1 marker's handler.
#include "engine/codeover.h"

#include "engine/enghooks.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/internal.h"
#include "engine/pairregion.h"
#include "engine/textstore.h"
#include "format/interp/codetable.h"
#include "format/interp/codeview.h"

namespace {
constexpr BYTE kCodeOverBreakSoft = 0x02;   // the formatter inserted the break
constexpr BYTE kCodeOverClosingCopy = 7;     // the pairing kind of a closing copy
constexpr BYTE kCodeOverBracketMark = 0x02;  // a bracket kind that opens and closes nothing

// The codes whose opening copy is searched back in the text.
bool CodeOverSearchedBack(WORD wCode)
{
    return wCode == 0x1DD4 || wCode == 0x15D1 || wCode == 0x07D4 || wCode == kCodeWordToolsState;
}

// The kept-run depth at the formatter's cursor (EngKeptDepthStep).
WORD g_wKeptDepth = 0;

void CodeOverPointers(const FMTCODEVIEW& v, BYTE** ppFlags, BYTE** ppData)
{
    if (ppFlags != nullptr)
        *ppFlags = v.pFlags;
    if (ppData != nullptr)
        *ppData = v.pData;
}
}

WORD EngStepOverCode()
{
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v))
        return 0;
    // A damaged code has no kind the hooks could trust.
    const BYTE bFlags = v.pFlags != nullptr ? *v.pFlags : 0;
    EngTextMoveForward(v.cbSize == 0 ? 1 : v.cbSize);
    if ((bFlags & kVarFlagKindMask) != 0)
        EngCodeKindHook(v.wWord, bFlags);
    return v.wWord;
}

int EngIsNotSoftBreak(WORD wCode)
{
    const UINT iBreak = EngBreakIndex(wCode);
    if (iBreak == kEngNoBreak)
        return 1;
    return (EngBreakKind(iBreak) & kCodeOverBreakSoft) != 0 ? 0 : 1;
}

UINT EngSavedAreaSize(WORD wCode)
{
    const int cb = FmtCodeTableSavedLength(BYTE(wCode), BYTE(wCode >> 8));
    return cb < 0 ? 0 : UINT(cb);
}

int EngApplyF1Code()
{
    // The kind byte follows the lead byte; a bracket cut off at the end of the text has none.
    if (EngTextEnsure(2) == 0)
        EngKeptDepthStep(EngCurText().pGapEnd[1], true);
    return 0;
}

void EngKeptDepthStep(BYTE bKind, bool bForward)
{
    // Kinds with bit 0x02 (present-text marks, or no group at all) change nothing.
    if ((bKind & kCodeOverBracketMark) != 0)
        return;
    const bool bOpens = (bKind & 0x01) == 0;
    WORD& wDepth = g_wKeptDepth;
    // A run entered on one side and left on the other; a bracket met out of turn (the walk
    // began inside a run, or a raw move crossed one) never takes the depth below 0.
    if (bOpens == bForward)
        ++wDepth;
    else if (wDepth != 0)
        --wDepth;
}

int EngCheckPairedCode(WORD wCode, BYTE** ppFlags, BYTE** ppData)
{
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !v.fVar || !v.fWhole || v.wWord != wCode)
        return 0;
    CodeOverPointers(v, ppFlags, ppData);
    if (!CodeOverSearchedBack(wCode) || (*v.pFlags & kVarFlagKindMask) != kCodeOverClosingCopy)
        return 0;
    bool bAtTop = false;
    const DWORD dwBack = EngCallHook(g_engHooks.pfnPairedCodeReach, 0, wCode, &bAtTop);
    // Only a text known back to its top without any copy proves the partner missing.
    return dwBack == 0 && bAtTop ? 1 : 0;
}

int EngCodeDecodeSetKind(BYTE bKind, BYTE** ppFlags, BYTE** ppData)
{
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !v.fVar || !v.fWhole)
        return 1;
    *v.pFlags = BYTE((*v.pFlags & ~kVarFlagKindMask) | (bKind & kVarFlagKindMask));
    FmtDecodeAfter(&v);
    CodeOverPointers(v, ppFlags, ppData);
    return 0;
}

WORD EngKeptDepth()
{
    return g_wKeptDepth;
}

void EngKeptDepthReset()
{
    g_wKeptDepth = 0;
}
