// finish.cpp: the continuation actions that end every interpreter call, the finishing of a
// step, and the tests and small routines the interpreter's cases share.
#include "engine/enghooks.h"
#include "format/interp/interp.h"

#include "engine/breaks.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/dirtycover.h"
#include "format/fonts/linereformat.h"
#include "format/breaks/lineend.h"
#include "format/fmtstate.h"
#include "format/interp/codeview.h"
#include "engine/notices.h"
#include "format/state/widewidth.h"
#include "engine/textdelete.h"

#include <algorithm>

namespace {

constexpr BYTE kFinishLineReinterpreted = 0x20;   // a code was interpreted again on the line
constexpr WORD kFinishKindNested = 9;           // where an ignored code is deleted nested
constexpr DWORD kFinishMarkerBytes = 10;               // the reformat marker 0xE2/0x02 without data
constexpr BYTE kFinishBreakBeforeSetting = 0xB9;
constexpr WORD kFinishBracketWordA = 0x16D1;           // deleted inside a deletion bracket
constexpr WORD kFinishBracketWordB = 0x22E1;

// Ends a step: writes the reformat marker at the cursor when asked to (interpFlags 0x04), else
// widens the dirty range over the cursor; lowers interpDepth.
void FinishInterpStep()
{
    if ((g_fmt.interpFlags & kFmtInterpInsertPlain) != 0) {
        const std::vector<BYTE> marker = EngVarCodeMake(VARCODEDEF{kGroupSkip, 0x02, 0});
        EngInsertBytes(marker.data(), DWORD(marker.size()), 0);
        EngMarkDirty(LONG(kFinishMarkerBytes));
    } else {
        EngDirtyCoverCursor();
    }
    --g_fmt.interpDepth;
}

void FinishDeleteCode(const FMTCODEVIEW& v)
{
    EngDeleteBytes(v.cbSize == 0 ? 1 : v.cbSize);
}

// Deletes a paired code with what it encloses; a code the region deletion does not take, and
// every plain code, goes alone.
void FinishDeleteNested(const FMTCODEVIEW& v, bool bBracket)
{
    const bool bInBracket = bBracket && (v.wWord == kFinishBracketWordA || v.wWord == kFinishBracketWordB);
    if (bInBracket)
        ++g_eng.doc.cDeleteBracket;
    const bool bPaired = v.fVar && v.pFlags != nullptr && (*v.pFlags & kVarFlagKindMask) != 0;
    if (!bPaired || FmtDeletePairedRegion(v.wWord) != 0)
        FinishDeleteCode(v);
    if (bInBracket)
        --g_eng.doc.cDeleteBracket;
}

int FinishMoveOver(WORD* pOut)
{
    const WORD w = EngStepOverCode();
    *pOut = w;
    FinishInterpStep();
    return w;
}

} // namespace

int FmtFinishCode(int iAction, WORD* pOut)
{
    FMTCODEVIEW v{};
    const bool bHave = FmtDecodeAfter(&v);
    // Text outside the reformat range was formatted before: replay never deletes or marks.
    const bool bWrites = iAction == ActDelete || iAction == ActDeleteNested || iAction == ActIgnore ||
                         iAction == ActDeleteInBracket;
    if (bWrites && FmtReplayNow() != 0)
        iAction = ActMove;
    if (!bHave && iAction != ActRewrap && iAction != ActStepBack) {
        FinishInterpStep();
        return kFmtInterpGone;
    }
    switch (iAction) {
    case ActDelete:
        FinishDeleteCode(v);
        FinishInterpStep();
        return kFmtInterpGone;
    case ActDeleteNested:
    case ActDeleteInBracket:
        FinishDeleteNested(v, iAction == ActDeleteInBracket);
        FinishInterpStep();
        return kFmtInterpGone;
    case ActIgnore:
        if (g_eng.doc.wContextKind == kFinishKindNested) {
            FinishDeleteNested(v, false);
            FinishInterpStep();
            return kFmtInterpGone;
        }
        if (!FmtSetCodeIgnored(v, true)) {
            FinishDeleteCode(v);
            FinishInterpStep();
            return kFmtInterpGone;
        }
        // A paired code's partner must be formatted again with it.
        if (v.fVar && v.pFlags != nullptr && (*v.pFlags & kVarFlagKindMask) != 0)
            EngMarkDirty(LONG(v.cbSize));
        return FinishMoveOver(pOut);
    case ActRewrap:
        if (FmtWrapForRestart() == 0)
            return FinishMoveOver(pOut);
        --g_fmt.interpDepth;
        return kFmtInterpRestart;
    case ActInterpretNext:
        EngCallHook(g_engHooks.pfnNoteLineCode, v.wWord);
        g_fmt.bLineState |= kFinishLineReinterpreted;
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        g_fmt.interpFlags |= kFmtInterpNested;
        return FmtInterpretCode(v.bCode, pOut);
    case ActStepBack:
        *pOut = EngCodePeekBack();
        FinishInterpStep();
        return kFmtInterpGone;
    case ActDropped:
        g_fmt.interpFlags |= kFmtInterpDropped;
        FinishInterpStep();
        return kFmtInterpGone;
    case ActStay:
        FinishInterpStep();
        return kFmtInterpGone;
    default:
        return FinishMoveOver(pOut);
    }
}

int FmtWrapForRestart()
{
    if (FmtReestablishLineStart() != 0)
        return 1;
    return EngCallHook(g_engHooks.pfnHyphBreakLine, 0);
}

int FmtReestablishLineStart()
{
    FMTSTATE& f = g_fmt;
    if ((f.fmtMode & kFmtModeRaw) == 0 || (f.bWrapState & 0x04) != 0)
        return 0;
    ++f.cReentry;
    const BYTE h = EngMarkSave();
    EngBackToLineStart();
    EngMarkReturn(h);
    --f.cReentry;
    return 1;
}

int FmtRewrapIfPending()
{
    if ((g_fmt.fmtMode & kFmtModeBreakTaken) == 0 || FmtWrapForRestart() == 0)
        return 0;
    --g_fmt.interpDepth;
    return kFmtInterpRestart;
}

int FmtKeepRedundantCodes()
{
    const DOCSTATE& d = g_eng.doc;
    if (g_fmt.fEditSuppress != 0 || (g_fmt.bViewFlags & 0x01) != 0 || d.wProtect != 0)
        return 1;
    if (d.wContextKind == 15 || (d.bProtectMode & 0x06) != 0)
        return 1;
    FMTCODEVIEW v{};
    return FmtDecodeAfter(&v) && v.pFlags != nullptr && (*v.pFlags & kVarFlagKindMask) == 6 ? 1 : 0;
}

int FmtApplySetting(int replay, bool bBreakFirst, BYTE* pCurrent, const BYTE* pNew, UINT cb, BYTE* pSaved,
                    UINT cbSaved)
{
    const FMTSETFIELD f{pCurrent, pNew, cb, cbSaved >= cb ? pSaved : nullptr};
    return FmtApplySettingFields(replay, bBreakFirst ? UINT(kFmtSetBreakFirst) : 0u, &f, 1);
}

int FmtApplySettingFields(int replay, UINT uFlags, const FMTSETFIELD* pFields, UINT nFields)
{
    if ((uFlags & kFmtSetBreakFirst) != 0 && replay == 0 && FmtBreakBeforeSetting() != 0)
        return ActInterpretNext;
    const bool bSame = std::all_of(pFields, pFields + nFields, [](const FMTSETFIELD& f) {
        return std::equal(f.pNew, f.pNew + f.cb, f.pCurrent);
    });
    if (bSame && (uFlags & kFmtSetKeepSame) == 0 && FmtKeepRedundantCodes() == 0)
        return ActDelete;
    // In replay the saved area already holds the values in force: it is never written.
    for (UINT i = 0; i < nFields; ++i) {
        const FMTSETFIELD& f = pFields[i];
        if (replay == 0 && f.pSaved != nullptr)
            std::copy_n(f.pCurrent, f.cb, f.pSaved);
        std::copy_n(f.pNew, f.cb, f.pCurrent);
    }
    return ActMove;
}

int FmtLineHasText()
{
    return g_fmt.lineTextChars != 0 || g_fmt.indentKind != 0 ? 1 : 0;
}

int FmtBreakBeforeSetting()
{
    if ((g_fmt.bSuppressBreak & 0x01) != 0)
        return 0;
    if ((g_fmt.breakState & kFmtBsRowHold) == 0 && FmtLineHasText() == 0)
        return 0;
    if (!FmtBreakInFrontAllowed())
        return 0;
    EngInsertByteKeepMark(kFinishBreakBeforeSetting);
    return kFmtInterpRestart;
}

bool FmtBreakInFrontAllowed()
{
    FMTSTATE& f = g_fmt;
    // The code is known by its distance to the text's end, which the breaks going in before it
    // do not change. Several places are remembered, so that codes taking breaks by turns (one
    // code's break making another's needed, and that one's undoing the first) are caught too.
    const DWORD dwAt = EngTextCursorDistance();
    size_t i = 0;
    while (i < f.adwBreakGuardAt.size() && !(f.acBreaksAtGuard[i] != 0 && f.adwBreakGuardAt[i] == dwAt))
        ++i;
    if (i == f.adwBreakGuardAt.size()) {
        i = f.iBreakGuardOldest % f.adwBreakGuardAt.size();
        f.iBreakGuardOldest = BYTE((i + 1) % f.adwBreakGuardAt.size());
        f.adwBreakGuardAt[i] = dwAt;
        f.acBreaksAtGuard[i] = 0;
    }
    if (f.acBreaksAtGuard[i] < kFmtMaxBreaksInFront) {
        ++f.acBreaksAtGuard[i];
        return true;
    }
    ++f.cLayoutLoops;
    (void)EngQueueNoticeCode(kFmtNoticeLayoutLoop);
    return false;
}

void FmtBreakGuardPassed()
{
    FMTSTATE& f = g_fmt;
    bool bAny = false;
    for (const WORD c : f.acBreaksAtGuard)
        bAny = bAny || c != 0;
    if (!bAny)
        return;
    // A place further from the text's end than the cursor lies behind it.
    const DWORD dwAt = EngTextCursorDistance();
    for (size_t i = 0; i < f.adwBreakGuardAt.size(); ++i) {
        if (f.acBreaksAtGuard[i] != 0 && f.adwBreakGuardAt[i] > dwAt)
            f.acBreaksAtGuard[i] = 0;
    }
}

void EngInsertByteKeepMark(BYTE b)
{
    const BYTE h = g_eng.doc.hPendingEdit;
    const bool bBefore = h < kEngMarkNone && EngMarkCompare(h) == 1;
    const BYTE bGravity = bBefore ? BYTE(g_eng.pfx.marks.aMarks[h].bFlags & kEngMarkFollows) : 0;
    if (bBefore)
        EngMarkClearBefore(h);
    EngInsertByte(b);
    if (bGravity != 0)
        EngMarkSetGravity(h);
}

int FmtCodeHasPacketIds(UINT n, const BYTE* pFlags, UINT cbCode)
{
    if (n == 0)
        return 0;
    // The count byte and the ids follow the flags byte inside the code's cbCode bytes.
    if (pFlags == nullptr || (pFlags[0] & kVarFlagHasIds) == 0 || cbCode < kVarOffIds + 2 * n)
        return 2;
    if (pFlags[1] < n)
        return 2;
    for (UINT i = 0; i < n; ++i) {
        if ((pFlags[2 + 2 * i] | pFlags[3 + 2 * i]) == 0)
            return 2;
    }
    return 0;
}

void FmtNoteBreakChance(WORD wCode, int replay)
{
    FMTSTATE& f = g_fmt;
    const bool bCounted = wCode == 0x80 || wCode == 0x82 || wCode == 0x83 || wCode == 0x84 || wCode == 0x86 ||
                          wCode == 0x87 || (EngBreakIndex(wCode) != kEngNoBreak && EngIsNotSoftBreak(wCode) != 0);
    if (!bCounted)
        return;
    if (replay == 0 && (f.bMarkerByte & 0x02) != 0)
        return;
    // The first break chance of a line after a soft line end that left room (its slack, kept in
    // the line's record when the line began; a hard line end leaves none): when the text so far
    // would have fitted into it, the line is laid out again from its start, whose soft return
    // is decided again and gives way (a space typed into a word wrapped whole brings its first
    // part back up).
    // Decided on the slack rather than a state bit, which a move back into the line does not
    // restore.
    if (replay == 0 && f.lineRec.slack != 0 && f.lineBreakPoints == 0) {
        LONG lPos = LONG(f.lineWidth) - LONG(f.wLimitLeft);
        if (wCode == kCodeHyphenChar)
            lPos += FmtWideWidth(0x2D);
        const bool bEqualCounts = wCode == kCodeSoftSpace || EngBreakIndex(wCode) != kEngNoBreak;
        const LONG lSlack = f.lineRec.slack;
        const bool bFits = lPos < lSlack || (bEqualCounts && lPos == lSlack);
        if (bFits && f.interpDepth <= 1) {
            const DWORD dwAt = EngTextCursorOffset();
            if (dwAt != f.dwBreakChance) {
                f.dwBreakChance = dwAt;
                FmtReformatLineAndItsStart();
            }
        }
    }
    ++f.lineBreakPoints;
}
