// syncrun.cpp: bringing the closing copies that follow an end code in step with the opening
// codes recorded after its opening code.
#include "format/handlers/syncrun.h"

#include "engine/codes.h"
#include "engine/textstore.h"
#include "format/interp/codeview.h"
#include "format/interp/pairs.h"

namespace {

// Carries what was recorded after an opening code into the matching codes after its end code.
// FmtSyncRunFromRecord drives the walk: FmtSyncScanNext stops before a candidate,
// FmtSyncFindRecorded looks up its counterpart earlier in the text, and FmtSyncPairedCode takes
// those bytes for the candidate. All of them work through the one text cursor, so the driver notes
// offsets and goes back to them before it decodes again.
constexpr BYTE kSyncRunOpen = 0x8D;
constexpr BYTE kSyncRunClose = 0x8E;
constexpr BYTE kSyncRunMark = 0x8C;
constexpr int kSyncRunMarksEnd = 3;        // the third 0x8C ends the candidates
constexpr BYTE kSyncStyleGroup = 0xDD;
constexpr BYTE kSyncSgmlGroup = 0xE1;
constexpr BYTE kSyncSgmlMarkA = 0x21;      // '!'
constexpr BYTE kSyncSgmlMarkB = 0x23;      // '#'
constexpr DWORD kSyncMinLeft = 4;
constexpr DWORD kSyncMinLeftSgml = 5;

void SyncGoto(DWORD dw)
{
    const DWORD cur = EngTextCursorOffset();
    if (dw > cur)
        (void)EngTextMoveForwardLong(LONG(dw - cur));
    else if (dw < cur)
        EngTextMoveBackLong(LONG(cur - dw));
}

// Steps over the code after the cursor; false when it cannot (the end, or a code without a size).
bool SyncStepOver(const FMTCODEVIEW& v)
{
    // The view must describe the code at the cursor, because its size is the distance moved. A
    // size of 0 is refused, since a walk would then meet the same code forever.
    if (v.cbSize == 0 || v.cbSize > EngTextLength() - EngTextCursorOffset())
        return false;
    (void)EngTextMoveForwardLong(LONG(v.cbSize));
    return true;
}

// The codes that end a walk: style codes, and the SGML mark codes while SGML syncing.
bool SyncEndsWalk(const FMTCODEVIEW& v, BYTE bFlags)
{
    if (v.bCode == kSyncStyleGroup)
        return true;
    return (bFlags & kFmtSyncSgml) != 0 && v.bCode == kSyncSgmlGroup &&
           (v.bSubgroup == kSyncSgmlMarkA || v.bSubgroup == kSyncSgmlMarkB);
}

bool SyncIsGroup(BYTE b)
{
    // Codes in this range need the subgroup to tell them apart, as with 0xD4/0x2A and 0xD4/0x2B.
    return b >= 0xD0 && b <= 0xEF;
}

} // namespace

int FmtCodeNestingStep()
{
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v))
        return 0;
    if (v.bCode == kSyncRunOpen)
        return 1;
    if (v.bCode == kSyncRunClose)
        return -1;
    if (v.bCode == kCodeBracket && v.cbData >= 1 && v.pData != nullptr) {
        if (v.pData[0] == 0)
            return 1;
        if (v.pData[0] == 1)
            return -1;
    }
    return 0;
}

bool FmtSyncScanNext(BYTE bFlags, int* pcRuns)
{
    const DWORD cbMin = (bFlags & kFmtSyncSgml) != 0 ? kSyncMinLeftSgml : kSyncMinLeft;
    for (;;) {
        if (EngTextLength() - EngTextCursorOffset() < cbMin)
            return false;
        FMTCODEVIEW v{};
        if (!FmtDecodeAfter(&v))
            return false;
        // The count belongs to the caller and runs on across calls: two marks leave it at 2 and
        // the walk continues, and the next one ends it even when candidates lay in between.
        if (v.bCode == kSyncRunMark && ++*pcRuns >= kSyncRunMarksEnd)
            return false;
        if (SyncEndsWalk(v, bFlags))
            return false;
        if (v.fVar && v.fWhole &&
            ((bFlags & kFmtSyncSgml) == 0 || (*v.pFlags & kVarFlagKindMask) == 0))
            return true;
        if (!SyncStepOver(v))
            return false;
    }
}

bool FmtSyncFindRecorded(BYTE bCode, BYTE bSubgroup, DWORD dwStart, DWORD dwEnd, BYTE bFlags,
                         std::vector<BYTE>* pCode)
{
    if (dwStart == kFmtSyncNoPlace || dwStart >= dwEnd || dwEnd > EngTextLength())
        return false;
    SyncGoto(dwStart);
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !SyncStepOver(v))   // the opening code itself
        return false;
    int iLevel = 0;
    while (EngTextCursorOffset() < dwEnd && FmtDecodeAfter(&v)) {
        if (SyncEndsWalk(v, bFlags))
            return false;
        const DWORD cbLeft = dwEnd - EngTextCursorOffset();
        // For the recorded codes 0x8D, X, 0x8E, X the level on reaching each is 0, 1, 1, 0, so the
        // second X matches and the nested one does not. A code running past dwEnd is refused: with
        // dwEnd 120 and the cursor at 110, at most 10 bytes fit.
        if (iLevel == 0 && v.bCode == bCode && (!SyncIsGroup(bCode) || v.bSubgroup == bSubgroup) &&
            v.cbSize <= cbLeft) {
            // The bytes are copied because the caller moves the cursor and decodes again before
            // using them. Without a match the vector keeps its earlier content, so the result must
            // be tested first.
            pCode->assign(v.pCode, v.pCode + v.cbSize);
            return true;
        }
        iLevel += FmtCodeNestingStep();
        if (!SyncStepOver(v))
            return false;
    }
    return false;
}

int FmtSyncRunFromRecord(DWORD dwOpen, DWORD dwSecond, BYTE bFlags)
{
    const DWORD dwHome = EngTextCursorOffset();
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !SyncStepOver(v)) {
        SyncGoto(dwHome);
        return 0;
    }
    int cSynced = 0;
    int cRuns = 0;
    std::vector<BYTE> recorded;
    while (FmtSyncScanNext(bFlags, &cRuns)) {
        const DWORD dwCandidate = EngTextCursorOffset();
        FMTCODEVIEW cand{};
        (void)FmtDecodeAfter(&cand);
        const BYTE bCode = cand.bCode;
        const BYTE bSub = cand.bSubgroup;
        // Both searches end at dwHome, so a closing copy cannot become the source for another one.
        const bool fFound = FmtSyncFindRecorded(bCode, bSub, dwOpen, dwHome, bFlags, &recorded) ||
                            FmtSyncFindRecorded(bCode, bSub, dwSecond, dwHome, bFlags, &recorded);
        SyncGoto(dwCandidate);
        if (fFound && FmtDecodeAfter(&cand) && cand.fWhole) {
            (void)FmtSyncPairedCode(cand.wWord, recorded.data(), UINT(recorded.size()), cand.pFlags, cand.pData);
            ++cSynced;
        }
        // The copy may have grown the candidate: step over it as it stands now.
        if (!FmtDecodeAfter(&cand) || !SyncStepOver(cand))
            break;
    }
    SyncGoto(dwHome);
    return cSynced;
}
