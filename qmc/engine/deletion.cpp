// deletion.cpp: the core deletion of the code after the cursor, its silent and nested entry
// points, the brackets of a kept deletion, the packets a deleted code lists and the reformat
// requests its removal raises.
#include "engine/deletion.h"

#include "engine/fmtstaterec.h"
#include "engine/embedseams.h"
#include "boxes/delflags.h"
#include "dialogs/21/keyrelease.h"
#include "engine/redrawflags.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/delseams.h"
#include "engine/enghooks.h"
#include "engine/proofcodes.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/revmarks.h"
#include "engine/sgmlactive.h"
#include "engine/textahead.h"
#include "engine/undostream.h"
#include "engine/textdelete.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr WORD kCodeWordCreatedFile = EngMakeCodeWord(kGroupFormat, 0x5E);   // 0x5ED4
constexpr WORD kCreatedFileKind = 13;                                       // its data's first word
// The web elements of an applet (area and applet), and the last legacy control kind.
constexpr WORD kAppletAreaElement = 144;
constexpr WORD kAppletElement = 146;
constexpr WORD kLegacyKindLast = 15;
constexpr WORD kCodeWordKeyed1D = EngMakeCodeWord(kGroupFormat, 0x1D);      // 0x1DD4
constexpr WORD kCodeWordNote50 = EngMakeCodeWord(kGroupFormat, 0x50);       // 0x50D4
constexpr WORD kCodeWordReformat2 = EngMakeCodeWord(kGroupFormat, 0x26);    // 0x26D4
constexpr BYTE kGroupBox = 0xDF;
constexpr DWORD kDeleteAttrCodeSize = 3;                                  // 0xF2/0xF3, bit number, lead again
constexpr BYTE kDeleteAttrIgnored = 0x80;                                  // the ignored bit of its bit-number byte
constexpr BYTE kGroupClosingDD = 0xDD;
constexpr BYTE kCodeSilent85 = 0x85;
constexpr BYTE kFmtStateDeleted = 0x05;
constexpr BYTE kLineStateDeleted = 0x03;
// The words EngDeleteCodeChecked refuses beside the bracket.
constexpr WORD kProtectedE2[] = {
    EngMakeCodeWord(kGroupSkip, 0x01),
    EngMakeCodeWord(kGroupSkip, 0x02),
    EngMakeCodeWord(kGroupSkip, 0x0D),
};
// The words whose removal needs the line heights again (H1), and those that need H2.
constexpr WORD kH1Words[] = {0x00D2, 0x01D2, 0x02D2, 0x0BD3, 0x0CD3, 0x0DD3, 0x11D1, 0x12D1, 0x14D1, 0x34D4};
constexpr WORD kH2Words[] = {0x03D2, 0x0FD3};
// The bytes a variable-length code's key takes from packet 0x1DD4's data: a 16-bit value at 2.
constexpr LONG kKeyed1DRead = 4;
constexpr UINT kKeyed1DOffset = 2;

bool ReviewMode()
{
    return (g_eng.bEditMode & kEngEditModeReview) != 0;
}

// The author check: the text at the cursor is a revision of the current author's own.
bool AuthorOwnsText()
{
    return g_eng.fAuthorValid != 0 && g_eng.wAuthorAtCursor != 0 && g_eng.wAuthorAtCursor == g_eng.wAuthor;
}

bool InList(WORD w, const WORD* pBegin, const WORD* pEnd)
{
    return std::find(pBegin, pEnd, w) != pEnd;
}

// Keeps reformat flag 0x08 (R1) as it was across a call.
class KeepR1 {
public:
    KeepR1() : m_b(BYTE(g_eng.doc.bFmtFlags & kEngFmtReformat)) {}
    ~KeepR1() { g_eng.doc.bFmtFlags = BYTE((g_eng.doc.bFmtFlags & ~kEngFmtReformat) | m_b); }
    KeepR1(const KeepR1&) = delete;
    KeepR1& operator=(const KeepR1&) = delete;

private:
    BYTE m_b;
};

// Raises the silent counter and the recorder state (its low four bits, the nesting during which
// nothing is recorded) for a scope.
class Raise {
public:
    Raise(bool bSilent, bool bRecorder) : m_bSilent(bSilent), m_bRecorder(bRecorder)
    {
        if (m_bSilent)
            ++g_eng.cSilent;
        if (m_bRecorder)
            ++g_eng.wUndoChange;
    }
    ~Raise()
    {
        if (m_bSilent)
            --g_eng.cSilent;
        if (m_bRecorder)
            --g_eng.wUndoChange;
    }
    Raise(const Raise&) = delete;
    Raise& operator=(const Raise&) = delete;

private:
    bool m_bSilent;
    bool m_bRecorder;
};

// Step 2 of the core deletion: what the code's removal asks of the formatter.
void NoteRemoval(WORD wCode)
{
    if (EngIsSkipCode(wCode) != 0)
        return;
    const BYTE bLead = BYTE(wCode & 0xFF);
    if (wCode == kCodeAttrOff)
        g_eng.bEditState |= kEngEditStateReformat;
    if (g_eng.bFmtPassRunning == 0) {
        g_eng.bEditState |= kEngEditStateReformat;
        g_eng.bFmtStateBits |= kFmtStateDeleted;
        if (g_eng.fKeepLines != 0)
            g_eng.bLineStateBits |= kLineStateDeleted;
    }
    const bool bFunction = bLead > kCodeSoftSpace && bLead != kCodeExtChar;
    if ((g_eng.bPageLayoutReq & kEngPageReqR1Mask) != 0 || (g_eng.bModeB & 0x01) != 0 || bFunction) {
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    } else {
        // Widen the recorded range so that its far end lies just past the code.
        const DWORD dwFar = EngTextCursorDistance() + 1;
        if (dwFar > g_eng.doc.dwDirtyStart && dwFar - g_eng.doc.dwDirtyStart > g_eng.doc.dwDirtyExtent)
            g_eng.doc.dwDirtyExtent = dwFar - g_eng.doc.dwDirtyStart;
    }
    if (g_eng.cSilent == 0 && g_engHooks.pfnRedrawForCode != nullptr)
        g_engHooks.pfnRedrawForCode(wCode);
}

// The structure codes the SGML tree hears of by name when they go.
constexpr WORD kSgmlStructureWords[] = {0x00D7, 0x02D7, 0x00DF, 0x01DF, 0x02DF, 0x20E1, 0x28E1, 0x2AE1, 0x2CE1};
constexpr WORD kSgmlTextWords[] = {0x24E1, 0x26E1};
constexpr BYTE kGroupSgmlElement = 0xD6;
constexpr BYTE kSgmlElementLastSub = 5;
constexpr BYTE kSgmlElementBits = 0x03;     // bits of the first data byte: a tagged element
constexpr WORD kVwFlagsSgmlText = 0x0001;   // the view shows the SGML text: no text reports

// Step 6 of the core deletion: what the element tree of an SGML document hears of the code after
// the cursor.
void NoteSgmlDeletion(WORD wCode)
{
    if (!EngCallHook(g_engHooks.pfnSgmlDocument, FALSE))
        return;
    if (EngSgmlActive() == 0) {
        EngCallHook(g_engHooks.pfnSgmlMarkTreeDirty);
        return;
    }
    const bool bTextShown = (EngViewFlags() & kVwFlagsSgmlText) != 0;
    if (BYTE(wCode & 0xFF) == kGroupSgmlElement && BYTE(wCode >> 8) <= kSgmlElementLastSub) {
        // Read again here: recording the code for undo may have moved the window.
        VARCODEVIEW v{};
        if (EngVarCodeAtCursor(&v) && v.nIds > 0 && (v.pIds[0] | v.pIds[1]) != 0 && v.cbData > 0 &&
            (v.pData[0] & kSgmlElementBits) != 0)
            EngCallHook(g_engHooks.pfnSgmlReportDeletedStructure, wCode);
        return;
    }
    if (InList(wCode, std::begin(kSgmlStructureWords), std::end(kSgmlStructureWords))) {
        EngCallHook(g_engHooks.pfnSgmlReportDeletedStructure, wCode);
        return;
    }
    if (InList(wCode, std::begin(kSgmlTextWords), std::end(kSgmlTextWords))) {
        if (!bTextShown)
            EngCallHook(g_engHooks.pfnSgmlReportDeletedText, wCode);
        return;
    }
    if (!bTextShown && EngCallHook(g_engHooks.pfnSgmlIsTextCode, FALSE, wCode)) {
        EngCallHook(g_engHooks.pfnSgmlReportDeletedText, wCode);
        return;
    }
    EngCallHook(g_engHooks.pfnSgmlMarkTreeDirty);
}

// Lowers both counts of a serial's entry (a re-opening mark taken back).
void LowerBothCounts(WORD wSerial)
{
    UNDOSTEP* pStep = EngUndoStepOf(wSerial);
    if (pStep == nullptr)
        return;
    if (pStep->cBrackets > 0)
        --pStep->cBrackets;
    if (pStep->cBefore > 0)
        --pStep->cBefore;
}

// A code that continued the run kept before it: the markers that stood behind the run (at the
// cursor once its closing bracket was taken back) end behind it again when the code's closing
// bracket stands before the cursor. Left before the code they would lie inside the run, among
// hidden codes, where a walk from them takes the run's codes for the text's own.
void MarksBehindContinuedRun(uint64_t set, WORD wSerial)
{
    BYTE bKind = 0;
    WORD wHere = 0;
    if (set == 0 || !EngBracketBefore(&bKind, &wHere) || bKind != kEngBrClose || wHere != wSerial)
        return;
    EngMarksPlace(set, EngTextCursorDistance());
}

// Step 4 of EngPrepareDeleteBracket: the opening bracket of the current serial; for another
// author's text in review mode the marks around a revision delete-start mark.
void WriteOpeningBracket()
{
    if (ReviewMode() && !AuthorOwnsText()) {
        EngWriteBracket(kEngBrMarkOpen);
        EngWriteRevisionDeleteStart(g_eng.wAuthor);
        EngWriteBracket(kEngBrMarkClose);
        return;
    }
    EngWriteBracket(kEngBrOpen);
}

// The raw move of EngDeleteUntilPartner: one code, or a whole run from an opening bracket to its
// closing bracket (inner opening brackets counted, the marks passed). The bytes moved.
DWORD MoveRawOver()
{
    BYTE bKind = 0;
    WORD wSerial = 0;
    if (!EngBracketAfter(&bKind, &wSerial) || bKind != kEngBrOpen)
        return EngTextSkipCode();
    DWORD cbMoved = 0;
    int iDepth = 0;
    do {
        if (EngBracketAfter(&bKind, &wSerial)) {
            if (bKind == kEngBrOpen)
                ++iDepth;
            else if (bKind == kEngBrClose)
                --iDepth;
        }
        const DWORD cb = EngTextSkipCode();
        if (cb == 0)
            break;
        cbMoved += cb;
    } while (iDepth > 0);
    return cbMoved;
}

// An attribute code kept for undo switches nothing from now on: it is marked ignored as the
// cursor passes it raw, as the formatter marks one it meets inside a kept run, so that a step
// back over it before any layout has passed it restores nothing (the state at the cursor never
// counted it). Undo clears the mark when it brings the code back.
void MarkKeptAttributeIgnored(WORD wCode, DWORD cbCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    if ((bLead == kCodeAttrOn || bLead == kCodeAttrOff) && cbCode == kDeleteAttrCodeSize &&
        EngTextEnsure(cbCode) == 0)
        EngCurText().pGapEnd[1] |= kDeleteAttrIgnored;
}

}  // namespace

// ---- Entry points -----------------------------------------------------------------------------

WORD EngDeleteCode()
{
    return EngDeleteCodeCore(/*fPackets=*/1);
}

WORD EngDeleteCodeCore(int fPackets)
{
    if (EngTextEnsure(1) != 0)
        return 0;
    // Step 1: keep or remove.
    BYTE bStatus = 0;
    int iPrepared = kEngDeleteKeep;
    {
        KeepR1 keep;
        iPrepared = EngPrepareDeleteBracket(&bStatus);
    }
    const bool bPhysical = iPrepared == kEngDeletePhysical;
    const uint64_t marksBehindRun = (bStatus & kEngDeleteRunContinued) != 0 ? EngMarksAt(EngTextCursorDistance()) : 0;
    // Step 2.
    const WORD wCode = EngCodePeek();
    if (EngTextEnsure(1) != 0)
        return 0;
    NoteRemoval(wCode);
    // A deletion the user made changes the document, whether it is kept for undo or not; the
    // silent removals are the engine's and the formatter's own tidying.
    if (g_eng.cSilent == 0)
        EngCallHook(g_engHooks.pfnMarkDocumentChanged);
    // Step 3.
    const DWORD cbCode = VwGetCurrentCodeSize();
    VARCODEVIEW v{};
    const bool bVar = EngCodeClass(BYTE(wCode & 0xFF)) == kCodeClassVar;
    const bool bWhole = bVar && EngVarCodeAtCursor(&v);
    // Step 4: a created-file record goes with its code, and an applet's window with its code.
    if (wCode == kCodeWordCreatedFile && bWhole && v.nIds > 0 && v.cbData >= 2 &&
        WORD(v.pData[0] | (v.pData[1] << 8)) == kCreatedFileKind)
        EngCallHook(g_engHooks.pfnFilForgetCreatedFile, WORD(v.pIds[0] | (v.pIds[1] << 8)));
    if (wCode == kCodeWordCreatedFile && bWhole && v.cbData >= 2) {
        const WORD wKind = WORD(v.pData[0] | (v.pData[1] << 8));
        if (wKind == kCreatedFileKind || wKind == kAppletAreaElement || wKind == kAppletElement) {
            // The applet is known by its attribute packet: the second id, or the only one of an
            // element (a kind above 15); a legacy control's only id is its control data.
            WORD wPacketB = 0;
            if (v.nIds >= 2)
                wPacketB = WORD(v.pIds[2] | (v.pIds[3] << 8));
            else if (v.nIds == 1 && wKind > kLegacyKindLast)
                wPacketB = WORD(v.pIds[0] | (v.pIds[1] << 8));
            EngCallHook(g_engHooks.pfnWebRemoveApplet, wPacketB);
        }
    }
    // Step 5.
    if (!(ReviewMode() && !AuthorOwnsText()))
        EngUndoSaveDeletedCode(wCode, cbCode);
    // Step 6.
    NoteSgmlDeletion(wCode);
    // Step 7: the listed packets, then the requests.
    if (fPackets != 0 && bVar)
        EngNoteDeletedCode(PfxApplyToCodePackets(bPhysical ? kPfxOpDelete : kPfxOpHide));
    // Step 8.
    if ((g_eng.bLayoutState & kEngLayoutStateH1) != 0)
        g_eng.bLayoutReq2 |= kEngLayoutReqH1;
    // Step 9.
    if (bPhysical) {
        EngDeleteBytesChunked(cbCode);
        return wCode;
    }
    if (!ReviewMode() || (g_eng.bEditMode & kEngEditModeFullStep) == 0 || AuthorOwnsText()) {
        MarkKeptAttributeIgnored(wCode, cbCode);
        EngTextMoveForward(cbCode);
    } else
        EngCodeAdvance();
    KeepR1 keep;
    EngCloseDeleteBracket(bStatus);
    MarksBehindContinuedRun(marksBehindRun, g_eng.doc.wSerial);
    return wCode;
}

WORD EngDeleteCodeChecked()
{
    EngReestablishEmbedded();
    if (EngTextEnsure(1) != 0)
        return 0;
    const WORD wCode = EngCodePeek();
    if (BYTE(wCode & 0xFF) == kCodeBracket || InList(wCode, std::begin(kProtectedE2), std::end(kProtectedE2)))
        return 0;
    const WORD wDeleted = EngDeleteCode();
    return wDeleted == 0 ? 1 : wDeleted;
}

WORD EngDeleteCodeSilent()
{
    const WORD wCode = EngCodePeek();
    const BYTE bLead = BYTE(wCode & 0xFF);
    const bool bSilent = EngIsSkipCodeBase(wCode) != 0 || EngIsNotKeepBreak(bLead, BYTE(wCode >> 8)) == 0 ||
                         wCode == kCodeSilent85;
    Raise raise(bSilent, /*bRecorder=*/true);
    return EngDeleteCode();
}

WORD EngDeleteCodeCheckedNested()
{
    Raise raise(/*bSilent=*/true, /*bRecorder=*/true);
    return EngDeleteCodeChecked();
}

WORD EngDeleteCodeSilentNested()
{
    Raise raise(/*bSilent=*/true, /*bRecorder=*/false);
    return EngDeleteCodeSilent();
}

DWORD EngDeleteUntilPartner()
{
    if (EngTextEnsure(1) != 0)
        return 0;
    const WORD wPartner = WORD(EngCodePeek() | 0x100);
    DWORD cbRaw = EngTextSkipCode();
    for (;;) {
        if (EngTextEnsure(1) != 0 || EngCodePeek() == wPartner)
            break;
        if (EngDeleteCodeCheckedNested() != 0)
            continue;
        const DWORD cb = MoveRawOver();
        if (cb == 0)
            break;
        cbRaw += cb;
    }
    return cbRaw;
}

void EngDeleteBytesChunked(DWORD n)
{
    n &= 0xFFFF;
    while (n > 0) {
        TEXTBUF& t = EngCurText();
        if (EngTbAfter(t) == 0 && EngTextRefill() != 0)
            return;
        const DWORD cb = std::min(n, EngTbAfter(t));
        EngDeleteBytes(cb);
        n -= cb;
    }
}

void EngDeleteBytesLong(DWORD n)
{
    while (n > 0 && !EngTextCursorAtEnd()) {
        const DWORD cb = std::min<DWORD>(n, 0xFFFF);
        EngDeleteBytesChunked(cb);
        n -= cb;
    }
}

DWORD EngTextSkipCode()
{
    const DWORD cb = VwGetCurrentCodeSize();
    if (cb == 0)
        return 0;
    EngTextMoveForward(cb);
    return cb;
}

// ---- Brackets of a kept deletion ----------------------------------------------------------------

// Review mode matches by the bracket's kind byte:
//   kind 0 or 2: the same given kind, 5 bytes;  kind 1: never;
//   kind 3 after a 0xD4 code: 0x57D4 matches a given 3 (mark and bracket); 0x58D4 matches a
//   given 0 when a kind 2 of the serial stands before it (three codes); another 0xD4 nothing;
//   kind 3 after anything else (or with under 8 bytes before the cursor): a given 3, 5 bytes.
int EngTakeBackBracket(BYTE bKind, WORD wSerial, int fRemove)
{
    BYTE bHere = 0;
    WORD wHere = 0;
    if (!EngBracketBefore(&bHere, &wHere) || wHere != wSerial)
        return 0;
    DWORD cbMatch = 0;
    int cCodes = 1;
    if (!ReviewMode()) {
        if (bHere != bKind)
            return 0;
        cbMatch = kEngBracketSize;
    } else if (bHere == kEngBrOpen || bHere == kEngBrMarkOpen) {
        if (bHere != bKind)
            return 0;
        cbMatch = kEngBracketSize;
    } else if (bHere != kEngBrMarkClose) {
        return 0;
    } else {
        // What stands before the kind-3 bracket decides.
        const bool bRoom = FmtEnsureBytesAhead(kEngBracketSize + kVarTrailerSize) == 0;
        const BYTE* pEnd = EngCurText().pGapStart - kEngBracketSize;
        if (!bRoom || pEnd[-1] != kGroupFormat) {
            if (bKind != kEngBrMarkClose)
                return 0;
            cbMatch = kEngBracketSize;
        } else {
            const UINT cbMark = pEnd[-3] | (pEnd[-2] << 8);
            // A stored size outside the marks' sizes names no revision mark (and is never used
            // to reach back past what is loaded).
            if (cbMark < kVarCodeMinSize || cbMark > kEngRevisionMarkMaxSize ||
                FmtEnsureBytesAhead(kEngBracketSize + cbMark) != 0)
                return 0;
            const BYTE* pMark = EngCurText().pGapStart - kEngBracketSize - cbMark;
            VARCODEVIEW v{};
            if (!EngVarCodeParse(pMark, cbMark, &v))
                return 0;
            const WORD wMark = EngMakeCodeWord(v.bGroup, v.bSubgroup);
            if (wMark == kCodeWordRevEnd && bKind == kEngBrMarkClose) {
                cbMatch = cbMark + kEngBracketSize;
                cCodes = 2;
            } else if (wMark == kCodeWordRevDelStart && bKind == kEngBrOpen &&
                       FmtEnsureBytesAhead(2 * kEngBracketSize + cbMark) == 0) {
                const BYTE* pOpen = EngCurText().pGapStart - 2 * kEngBracketSize - cbMark;
                if (pOpen[0] != kCodeBracket || pOpen[4] != kCodeBracket || pOpen[1] != kEngBrMarkOpen ||
                    WORD(pOpen[2] | (pOpen[3] << 8)) != wSerial)
                    return 0;
                cbMatch = cbMark + 2 * kEngBracketSize;
                cCodes = 3;
            } else {
                return 0;
            }
        }
    }
    if (fRemove != 0) {
        EngRemoveBytesBefore(cbMatch);
        return 1;
    }
    for (int i = 0; i < cCodes; ++i)
        EngCodeRetreat();
    return 1;
}

int EngPrepareDeleteBracket(BYTE* pbStatus)
{
    // Step 1.
    if (g_eng.cSilent != 0) {
        if (g_eng.cSilent == 1 && g_eng.cEditNesting == 0)
            (void)EngProofMarkEdit();
        return kEngDeletePhysical;
    }
    // Step 2.
    const int iNotice =
        g_engHooks.pfnFlushDocumentChanged != nullptr ? g_engHooks.pfnFlushDocumentChanged() : 0;
    const WORD wOpen = g_eng.doc.wOpenSerial;
    const WORD wSerial = g_eng.doc.wSerial;
    if (iNotice == 0 && wOpen >= wSerial)
        return kEngDeletePhysical;
    // A code the running step wrote itself (it stands at the start of the step's present text)
    // goes for good: kept, it would stand in a run of the step inside the step's own run, which
    // Undo turns inside out, and the codes the step wrote after it would be laid out as text
    // (a table's definition opening a table that swallows the lines after it).
    if (wOpen == 0 && !ReviewMode()) {
        BYTE bKind = 0;
        WORD wHere = 0;
        if (!EngBracketAfter(&bKind, &wHere) && EngInsideStepsPresentRun(wSerial))
            return kEngDeletePhysical;
    }
    // Step 3: take back what the previous deletion of this edit left before the cursor.
    *pbStatus = 0;
    int iF = 1;
    if (wOpen != 0) {
        bool bClosingTaken = false;
        for (bool bAny = true; bAny;) {
            bAny = false;
            if (EngTakeBackBracket(kEngBrMarkOpen, wOpen, /*fRemove=*/1) != 0) {
                LowerBothCounts(wOpen);
                iF = 0;
                bAny = true;
            }
            if (EngTakeBackBracket(kEngBrClose, wSerial, /*fRemove=*/1) != 0) {
                bClosingTaken = true;
                if (iF == 1)
                    *pbStatus |= 0x01;
                bAny = true;
            }
            if (EngTakeBackBracket(kEngBrMarkClose, wOpen, /*fRemove=*/1) != 0) {
                iF = 1;
                bAny = true;
            }
        }
        if (!bClosingTaken) {
            if (iF == 1) {
                EngWriteBracketChecked(kEngBrMarkClose, wOpen);
                iF = 0;
            }
            WriteOpeningBracket();   // step 4
        }
        // Step 5.
        if (iF == 0)
            EngWriteBracketChecked(kEngBrMarkOpen, wOpen);
        return kEngDeleteKeep;
    }
    // Within a range deletion (a selection cut, deleted or typed over) the run this edit kept
    // just before the cursor continues with this code: its closing bracket is taken back and
    // written again after the code, so the whole range is kept between one pair instead of a
    // pair around every code. Runs that are to stay apart are not joined. Elsewhere the pair
    // stays: a caller that rewrites a code in place (a table definition) keeps text offsets
    // from the top across the deletion, and taking back a bracket before the code moves them.
    if (g_eng.cRangeDelete != 0 && (g_eng.bChangeKind & kEngChangeNoMerge) == 0 &&
        EngTakeBackBracket(kEngBrClose, wSerial, /*fRemove=*/1) != 0) {
        *pbStatus |= 0x01 | kEngDeleteRunContinued;
        return kEngDeleteKeep;
    }
    WriteOpeningBracket();   // step 4
    return kEngDeleteKeep;
}

void EngCloseDeleteBracket(BYTE bStatus)
{
    if (g_eng.cSilent != 0)
        return;
    const WORD wOpen = g_eng.doc.wOpenSerial;
    const WORD wSerial = g_eng.doc.wSerial;
    const bool bReopen = wOpen != 0 && bStatus != 1;
    // Step 1.
    if (bReopen)
        EngWriteBracketChecked(kEngBrMarkClose, wOpen);
    // Step 2.
    const bool bOtherAuthor = ReviewMode() && !AuthorOwnsText();
    if ((g_eng.bChangeKind & kEngChangeNoMerge) != 0 || bOtherAuthor) {
        if (bOtherAuthor) {
            EngWriteBracket(kEngBrMarkOpen);
            EngWriteRevisionDeleteEnd(g_eng.wAuthor);
            EngWriteBracket(kEngBrMarkClose);
        } else {
            EngWriteBracket(kEngBrClose);
        }
    } else {
        // Step 3: the run deleted just before continues here.
        BYTE bKind = 0;
        WORD wHere = 0;
        if (EngBracketAfter(&bKind, &wHere) && bKind == kEngBrOpen && wHere == wSerial) {
            EngDeleteBytes(kEngBracketSize);
            EngUndoStepLowerCount(wSerial);
            if (g_engHooks.pfnDropEmptyUndoPair != nullptr)
                g_engHooks.pfnDropEmptyUndoPair();
            EngCallHook(g_engHooks.pfnRescanBrackets, wSerial);
            (void)EngTextSkipCode();
            if (bReopen && g_eng.doc.wOpenSerial == wOpen)
                EngWriteBracketChecked(kEngBrMarkOpen, wOpen);
            g_eng.doc.bFmtFlags |= kEngFmtReformat;
            return;
        }
        EngWriteBracket(kEngBrClose);
    }
    // Step 4.
    if (bReopen)
        EngWriteBracketChecked(kEngBrMarkOpen, wOpen);
    // Step 5.
    (void)EngProofMarkEdit();
}

// ---- Packets and requests -------------------------------------------------------------------------

WORD PfxApplyToCodePackets(BYTE bOperation)
{
    if (EngTextEnsure(1) != 0)
        return 0;
    const WORD wCode = EngCodePeek();
    VARCODEVIEW v{};
    // A damaged code (its list or data past its stored size) uses no id.
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return wCode;
    const DWORD cbCode = v.cbTotal;
    const DWORD offIds = DWORD(v.pIds - EngCurText().pGapEnd);
    const UINT nIds = v.nIds;
    PFXAREA* pArea = g_eng.pfx.pArea;
    WORD wKey = WORD(v.pIds[0] | (v.pIds[1] << 8));
    if (wCode == kCodeWordKeyed1D) {
        BYTE ab[kKeyed1DRead] = {};
        wKey = readPrefixData(pArea, wKey, 0, ab, kKeyed1DRead) == kKeyed1DRead
                   ? WORD(ab[kKeyed1DOffset] | (ab[kKeyed1DOffset + 1] << 8))
                   : 0;
    }
    if (v.bGroup == kGroupBox && v.bSubgroup != 3 && EngCallHook(g_engHooks.pfnBoxStateAllowsUnregister, FALSE)) {
        if (bOperation == kPfxOpHide || bOperation == kPfxOpDelete)
            EngCallHook(g_engHooks.pfnBoxUnregisterAtCursor);
        else if (bOperation == kPfxOpUnhide)
            EngCallHook(g_engHooks.pfnBoxRegisterAtCursor);
    }
    DWORD dw50 = 0;
    const bool b50 = wCode == kCodeWordNote50 && v.cbData >= 4;
    if (b50)
        dw50 = DWORD(v.pData[0] | (v.pData[1] << 8) | (v.pData[2] << 16) | (DWORD(v.pData[3]) << 24));
    for (UINT i = 0; i < nIds; ++i) {
        // The list is found again from the gap end after every operation: the text may have moved.
        if (EngTextEnsure(cbCode) != 0)
            break;
        const BYTE* pId = EngCurText().pGapEnd + offIds + 2 * i;
        const WORD wId = WORD(pId[0] | (pId[1] << 8));
        if (wId == 0)
            continue;
        EngCallHook(g_engHooks.pfnPacketNotice, wId, bOperation);
        // A failure leaves the packet's counts as they were; the code goes regardless.
        switch (bOperation) {
        case kPfxOpHide: (void)hidePrefix(pArea, wId); break;
        case kPfxOpDelete: (void)deletePrefix(pArea, wId); break;
        case kPfxOpDeleteHidden: (void)deleteHiddenPrefix(pArea, wId); break;
        case kPfxOpAddHidden: (void)addHiddenPrefixCount(pArea, wId, 1); break;
        case kPfxOpIncrement: (void)incrementPrefixCount(pArea, wId); break;
        case kPfxOpUnhide: (void)unhidePrefix(pArea, wId); break;
        default: break;
        }
        if ((bOperation == kPfxOpHide || bOperation == kPfxOpDelete) && v.bGroup != kGroupClosingDD) {
            EngCloseSubDocByKey(wKey);
            EngReleaseKeyReferences(wKey);
        }
        if (b50)
            EngCallHook(g_engHooks.pfnNoteDeleted50D4, dw50);
    }
    return wCode;
}

void EngNoteDeletedCode(WORD wCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    if (EngCodeClass(bLead) == kCodeClassVar && EngTextEnsure(kVarOffFlags + 1) == 0) {
        const BYTE* p = EngCurText().pGapEnd;
        if (EngMakeCodeWord(p[0], p[1]) == wCode && (p[kVarOffFlags] & kVarFlagDisabled) != 0)
            return;
    }
    if (wCode == kCodeWordReformat2) {
        g_eng.doc.bFmtFlags |= kEngFmtReformat2;
        return;
    }
    if (bLead == 0xD1 || bLead == 0xD6)
        g_eng.bPageLayoutReq |= kEngPageReqP1;
    if (wCode == 0x01DF || wCode == 0x02DF) {
        BYTE bFlags = 0;
        if (!EngCallHook(g_engHooks.pfnBoxCurrentRecordFlags, FALSE, &bFlags))
            return;
        if ((bFlags & kBoxDelPage) != 0)
            g_eng.bPageLayoutReq |= kEngPageReqP2;
        if ((bFlags & kBoxDelRedraw) != 0)
            DspRequestWholeRedraw(&g_eng.redraw.flags);
        if ((bFlags & kBoxDelLayout) != 0)
            g_eng.bLayoutReq2 |= kEngLayoutReqH1;
        return;
    }
    if (wCode == 0x03DF) {
        BYTE bState = 0;
        if (EngCallHook(g_engHooks.pfnBoxCurrentGraphicsState, FALSE, &bState) && (bState & kGfxDelRedraw) != 0)
            DspRequestWholeRedraw(&g_eng.redraw.flags);
        return;
    }
    if (InList(wCode, std::begin(kH1Words), std::end(kH1Words))) {
        g_eng.bLayoutReq2 |= kEngLayoutReqH1;
        return;
    }
    if (InList(wCode, std::begin(kH2Words), std::end(kH2Words)))
        g_eng.bLayoutReq2 |= kEngLayoutReqH2;
}
