// editsupport.cpp: the formatter's services to the engine's deletions: code kinds, the revision
// test, the paired-region reset, the deletion back to a break and the end of a request.
#include "format/editsupport.h"

#include "engine/breaks.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/breaks/linemeasure.h"
#include "engine/dirtycover.h"
#include "format/fmtstate.h"

namespace {

// The second members of fixed-length pairs and the pair codes that carry a kind of their own.
constexpr BYTE kCodeKind7 = 0xFB;
constexpr BYTE kCodeKind6 = 0xFC;

}  // namespace

int EngCodeKindAt(BYTE* pLead, BYTE* pSecond, BYTE* pKind, BYTE* pMember)
{
    *pLead = 0;
    *pSecond = 0;
    *pKind = 0;
    *pMember = 0;
    ENGCODEAT c;
    if (!EngCodeAtCursor(&c))
        return 0;
    const BYTE bLead = c.bLead;
    const BYTE bSecond = c.bSubgroup;
    *pLead = bLead;
    *pSecond = bSecond;
    switch (bLead) {
    case kCodeAttrOn:
        return 1;
    case kCodeAttrOff:
    case kCodeKind6:
        *pKind = bLead == kCodeKind6 ? 6 : 0;
        *pMember = kEngMemberSecond;
        return 1;
    case kCodeKind7:
        *pKind = 7;
        return 1;
    default:
        break;
    }
    if (c.pFlags == nullptr)
        return 0;
    const BYTE bKind = *c.pFlags & kVarFlagKindMask;
    *pKind = bKind;
    switch (bKind) {
    case 1:
        if ((bSecond & 0x01) != 0)
            *pMember = kEngMemberSecond;
        return 1;
    case 2:
    case 4:
    case 5:
        if ((bSecond & 0x02) != 0)
            *pMember = kEngMemberSecond;
        return 1;
    case 6:
        *pMember = kEngMemberSecond;
        return 1;
    case 7:
        return 1;
    default:
        return 0;   // kinds 0 and 3
    }
}

int EngCodeIsRevisable(WORD wCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    if (EngCodeAllowedAnyKind(bLead, BYTE(wCode >> 8)) != 0)
        return 0;
    if (EngBreakIndex(wCode) != kEngNoBreak
        && (EngIsNotTableBreak(wCode) == 0 || EngIsNotColumnBreak(wCode) == 0))
        return 0;
    return 1;
}

// The direction bit and the walk out of the region are exactly what EngDirtyClear does.
void FmtResetPairDirection()
{
    EngDirtyClear();
}

void FmtFinishEditReset()
{
    g_eng.bPairFlags &= BYTE(~kEngPairBack);
    EngFinishEdit();
}

void FmtDeleteBackToBreak()
{
    const WORD wAfter = EngCodePeek();
    if (EngIsSkipCode(wAfter) != 0 || EngIsNotKeepBreak(BYTE(wAfter & 0xFF), BYTE(wAfter >> 8)) == 0)
        return;
    const BYTE bLineChanged = g_eng.doc.bFmtFlags & 0x01;
    for (;;) {
        const WORD wBefore = EngCodePeekBack();
        if (wBefore == 0 || EngBreakIndex(wBefore) != kEngNoBreak)
            break;
        if (FmtCodeRetreat() == 0)
            break;
        // A code the checked deletion refuses (a bracket, a protected skip code) stays; the
        // walk goes on before it.
        EngDeleteCodeCheckedNested();
    }
    g_eng.doc.bFmtFlags = BYTE((g_eng.doc.bFmtFlags & ~0x01) | bLineChanged);
}

void FmtRequestFinish()
{
    if ((g_fmt.bRequest & kFmtRequestSelfDone) != 0)
        FmtCompleteRequest();
    else
        EngDirtyCoverCursor();
    if (g_fmt.cRequestNesting > 0)
        --g_fmt.cRequestNesting;
}

WORD FmtPageCounter()
{
    // The page records are the formatter's pages as it laid them out; the one the cursor stands on
    // is the current record, so its index counts the pages before the cursor's, both when the
    // formatter steps over the text and after the cursor jumped to a mark.
    return FmtPageIndex();
}

DWORD FmtFlaggedLineCount()
{
    return g_fmt.dwFlaggedLines;
}
