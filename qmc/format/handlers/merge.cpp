// merge.cpp: merge codes: structures and their pairing, the nesting of merge records, and their
// widths.
#include "format/handlers/merge.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/structstate.h"
#include "format/interp/bracketrun.h"
#include "format/interp/interp.h"
#include "format/state/step.h"
#include "format/state/widewidth.h"
#include "engine/textdelete.h"

#include <vector>

namespace {

constexpr WCHAR16 kMergeCloseSymbol = 41;
constexpr WCHAR16 kMergeOpenSymbol = 1449;
constexpr BYTE kMergeKindText = 1;
constexpr BYTE kMergeKindMarks = 3;
constexpr BYTE kMergeLineFeed = 0x0A;
constexpr BYTE kMergeReturn = 0x0D;
constexpr BYTE kMergeHookCode = 0x4E;
// Size of the saved area a 0x0D code keeps: one word, the merge nesting in force before it.
constexpr UINT kMergeNestingBytes = 2;
constexpr BYTE kMergeDisplayChanged = 0x02;

// From kFmtMergeStructFirst on, an even subgroup opens a structure and the odd one right after it
// closes it. FmtPairMergeCode builds the partner as subgroup + 1, so it must be given an opening
// code.
bool MergeOpening(BYTE bSub)
{
    return bSub >= kFmtMergeStructFirst && (bSub & 0x01) == 0;
}

bool MergeClosing(BYTE bSub)
{
    return bSub >= kFmtMergeStructFirst && (bSub & 0x01) != 0;
}

// Merge codes are shown as text (kind 1) with the show option alone or in an SGML document.
BYTE MergeKindWanted()
{
    // Both bits set, or neither, give kMergeKindMarks; only an SGML document overrides that.
    const BYTE b = g_eng.doc.bDisplayFlags & (kFmtMergeShowCodes | kFmtMergeAsSymbols);
    return b == kFmtMergeShowCodes || EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != FALSE ? kMergeKindText
                                                                                                : kMergeKindMarks;
}

// Rewrites only the kind bits of the code right after the cursor, so the cursor must stand in
// front of that code.
void MergeSetKind(BYTE bKind)
{
    FMTHCODE c{};
    if (FmtHandlerCode(&c))
        *c.pFlags = BYTE((*c.pFlags & ~kVarFlagKindMask) | bKind);
}

// The shown-code depth and the merge nesting as one code changes them, forward or back.
void MergeStep(const FMTHCODE& c, bool bBack)
{
    FMTSTATE& f = g_fmt;
    FMTSTRUCTSTATE& s = g_fmtStruct;
    const BYTE bSub = BYTE(c.wCode >> 8);
    if ((*c.pFlags & kVarFlagKindMask) == kMergeKindMarks && bSub >= kFmtMergeStructFirst) {
        // An opening code met forward and a closing code met backward both raise the depth; the
        // other two cases lower it, but not below 0.
        const bool bRaise = MergeOpening(bSub) != bBack;
        if (bRaise)
            ++f.shownCodeDepth;
        else if (f.shownCodeDepth != 0)
            --f.shownCodeDepth;
    }
    if (bSub == kMergeLineFeed) {
        // A nesting of 0 counts as 1 here, so going forward both 0 and 1 become 2, and 2 becomes
        // 3.
        if (!bBack)
            s.mergeNesting = s.mergeNesting == 0 ? 2 : WORD(s.mergeNesting + 1);
        else if (s.mergeNesting != 0)
            --s.mergeNesting;
    }
    // Forward the nesting is overwritten with 1, so it cannot be computed back; the step back
    // reads it from the word FmtMergeCode stored.
    if (bSub == kMergeReturn && c.cbSaved >= kMergeNestingBytes) {
        if (!bBack) {
            s.fMergeFlag = 1;
            s.mergeNesting = 1;
        } else {
            s.mergeNesting = FmtGetWord(c.pSaved);
        }
    }
}

} // namespace

// FmtMergeCode adds these two widths to the line and FmtMergeBack takes them off, so both must get
// the same answer for the same code and display flags.
void FmtMergeCodeWidth(BYTE bSubgroup, WORD* pw, WORD* pw2)
{
    *pw = *pw2 = 0;
    const BYTE bShow = g_eng.doc.bDisplayFlags;
    if ((bShow & kFmtMergeShowCodes) == 0)
        return;
    g_fmt.bDisplayChange |= kMergeDisplayChanged;
    if ((bShow & kFmtMergeAsSymbols) != 0) {
        // Codes below kFmtMergeStructFirst are not closings, so they are measured with the opening
        // symbol.
        const WCHAR16 ch = MergeClosing(bSubgroup) ? kMergeCloseSymbol : kMergeOpenSymbol;
        *pw = FmtWideWidth(ch);
        *pw2 = FmtWideWidth2(ch);
        return;
    }
    // A null name leaves both widths at 0.
    const WCHAR16* pwzName = EngCallHook(g_engHooks.pfnMergeCodeName, LPCWSTR16(nullptr), bSubgroup);
    for (const WCHAR16* p = pwzName; p != nullptr && *p != 0; ++p) {
        *pw = WORD(*pw + FmtWideWidth(*p));
        *pw2 = WORD(*pw2 + FmtWideWidth2(*p));
    }
}

// Steers the bracket runs of FmtPairMergeCode: at an answer of 0 it opens a run in front of the
// code unless one is open, at 1 it closes an open run.
int FmtCodeInMergeRun(WORD wCode)
{
    const BYTE bLead = BYTE(wCode);
    const BYTE bSub = BYTE(wCode >> 8);
    // Single-byte codes: the breaks may not stand inside; fixed codes may.
    if (bLead >= kCodeSingleFirst && bLead <= kCodeSingleLast)
        return bLead >= kCodeBreakFirst ? 0 : 1;
    if (bLead == kEngBreakGroup) {
        const UINT iBreak = EngBreakIndex(wCode);
        return iBreak != kEngNoBreak && (EngBreakFlags(iBreak) & kEngBreakTable) != 0 ? 0 : 1;
    }
    if (bLead == kGroupFormat) {
        // These four lie inside the range tested next, so they must be picked out first: 0x2F
        // answers 1, 0x30 answers 0, 0x42 answers 1.
        if (bSub == 0x20 || bSub == 0x2F || bSub == 0x38 || bSub == 0x41)
            return 1;
        return bSub >= 0x20 && bSub <= 0x41 ? 0 : 1;
    }
    if (bLead == 0xD5 || bLead == 0xD7 || bLead == 0xDA || (bLead >= kFmtMergeGroup && bLead <= 0xE0))
        return 0;
    return 1;
}

// Walks from the opening code after the cursor to its partner, gives both the same kind, lays the
// bracket runs between them anew and returns to the marked place.
int FmtPairMergeCode(WORD wCode, BYTE bKind)
{
    MergeSetKind(bKind);
    const BYTE hMark = EngMarkSave();
    BYTE bCode = 0;
    BYTE bSub = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent) != 0 || cb == 0) {
        EngMarkSeekFree(hMark);
        return 0;
    }
    const WORD wPartner = EngMakeCodeWord(bCode, BYTE(bSub + 1));
    (void)EngTextMoveForward(cb);
    // The opening code already passed counts as 1. With open, open, close, close the depth goes 1,
    // 2, 1, 0, and the last close is the partner.
    int iDepth = 1;
    bool bInRun = false;
    for (;;) {
        // A code that fails to decode or has length 0 ends the search just as the end of the text
        // does.
        if (EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent) != 0 || cb == 0) {
            // No partner: the structure is closed at the end of the text.
            if (bInRun)
                EngInsertByte(kFmtRunClose);
            VARCODEDEF def{BYTE(wPartner), BYTE(wPartner >> 8), bKind};
            const std::vector<BYTE> close = EngVarCodeMake(def);
            EngInsertBytes(close.data(), DWORD(close.size()), 0);
            g_eng.doc.bFmtFlags |= kEngFmtReformat;
            break;
        }
        // Brackets from an earlier pairing are dropped, so pairing again does not double them. The
        // deletion brings the next code to the cursor, hence no move.
        if (bCode == kFmtRunOpen || bCode == kFmtRunClose) {
            EngDeleteBytes(1);
            continue;
        }
        const WORD w = EngMakeCodeWord(bCode, bCode >= kCodeVarFirst && bCode <= kCodeVarLast ? bSub : 0);
        if (w == wCode)
            ++iDepth;
        if (w == wPartner && --iDepth == 0) {
            // The run must end before the partner, and the cursor must pass the new bracket so
            // that MergeSetKind finds the partner after it.
            if (bInRun) {
                EngInsertByte(kFmtRunClose);
                (void)EngTextMoveForward(1);
            }
            MergeSetKind(bKind);
            break;
        }
        if (bKind == kMergeKindMarks) {
            const bool bInside = FmtCodeInMergeRun(w) != 0;
            if (!bInside && !bInRun) {
                // The bracket goes in front of the decoded code; stepping over its one byte keeps
                // cb right for the move that ends the loop.
                EngInsertByte(kFmtRunOpen);
                (void)EngTextMoveForward(1);
                bInRun = true;
            } else if (bInside && bInRun) {
                EngInsertByte(kFmtRunClose);
                (void)EngTextMoveForward(1);
                bInRun = false;
            }
        }
        (void)EngTextMoveForward(cb);
    }
    EngMarkSeekFree(hMark);
    return 0;
}

int FmtMergeCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    const BYTE bSub = BYTE(c.wCode >> 8);
    if (replay == 0) {
        if (MergeOpening(bSub)) {
            const BYTE bWanted = MergeKindWanted();
            if ((*c.pFlags & kVarFlagKindMask) != bWanted) {
                (void)FmtPairMergeCode(c.wCode, bWanted);
                // Pairing inserts and deletes text, so the view is read again before its pointers
                // are used.
                if (!FmtHandlerCode(&c))
                    return ActMove;
            }
        }
        // Only a 0x0D code has something to save, so only there does a failed resize end the call.
        if (!FmtHandlerSizeSaved(&c, bSub == kMergeReturn ? kMergeNestingBytes : 0) && bSub == kMergeReturn)
            return ActMove;
        // Has to come before MergeStep, which sets the nesting to 1: a nesting of 3 is stored
        // here, becomes 1, and is 3 again after the step back.
        if (bSub == kMergeReturn && c.cbSaved >= kMergeNestingBytes)
            FmtPutWord(c.pSaved, g_fmtStruct.mergeNesting);
    }
    MergeStep(c, /*bBack=*/false);
    // Comes after MergeStep, which sets the flag at a 0x0D code.
    if (bSub == kMergeHookCode && g_fmtStruct.fMergeFlag != 0)
        EngCallHook(g_engHooks.pfnRunMergeHook);
    WORD w = 0;
    WORD w2 = 0;
    FmtMergeCodeWidth(bSub, &w, &w2);
    FmtAddLineWidths(w, w2);
    // The code counts as one character however long its shown name is, even when its width is 0.
    ++g_fmt.lineTextChars;
    return ActMove;
}

void FmtMergeBack()
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return;
    // Reads the kind bits from the code itself, so the depth is undone by the kind the code
    // carries now.
    MergeStep(c, /*bBack=*/true);
    WORD w = 0;
    WORD w2 = 0;
    FmtMergeCodeWidth(BYTE(c.wCode >> 8), &w, &w2);
    FMTSTATE& f = g_fmt;
    f.lineWidth = WORD(f.lineWidth - w);
    f.lineWidth2 = WORD(f.lineWidth2 - w2);
    if (f.lineTextChars != 0)
        --f.lineTextChars;
}
