// deletion.cpp: the forward deletions: the Delete key's next code, the selection, and the rest
// of the line and of the page.
#include "commands/deletion.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/clipboard.h"
#include "commands/cmdframe.h"
#include "commands/codetests.h"
#include "core/envsettings.h"
#include "format/editnotes.h"
#include "commands/moves.h"
#include "commands/selection.h"
#include "core/token.h"
#include "display/driver/typing.h"
#include "engine/tokenparam.h"
#include "display/viewstate.h"
#include "engine/afteredit.h"
#include "engine/asyoutype.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/brackets.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/codeat.h"
#include "engine/revmarks.h"
#include "format/editsupport.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/undostream.h"
#include "engine/worddelete.h"
#include "format/cmdseams.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/typing.h"
#include "format/state/refresh.h"
#include "codes/rvcdesc.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/tblnav.h"
#include "tables/tblinsdel.h"
#include "tables/tblseams.h"
#include "tools/typingseams.h"

#include <string>

namespace {

constexpr WORD kSelectDeleteMode = 0x31;
constexpr WORD kLineDeleteMode = 9;
constexpr WORD kPageDeleteMode = 1;

// Asks whether the code after the cursor may go (text 3839 with the code's description as ^0);
// true only for Yes.
bool ConfirmCodeDeletion()
{
    std::string text = WresLoadText(kWresModuleLanguage, kEdtConfirmCodeDeleteText);
    const std::string desc = RvcDescribeTextCode(LONG(EngTextCursorOffset()));
    const size_t at = text.find("^0");
    if (at != std::string::npos)
        text.replace(at, 2, desc);
    return MessageBoxA(CmdAppMainWindow(), text.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The end of DeleteToEndOfLine and DeleteToEndOfPage: the range from the remembered place to the
// cursor goes as the selection, and the cursor comes back.
void DeleteToHere(BYTE hStart, WORD wMode)
{
    BYTE& hInsert = g_eng.doc.hSavedInsertMark;
    if (hInsert == kEngMarkNone)
        hInsert = EngMarkSaveBefore();
    else
        EngMarkUpdate(hInsert);
    (void)EngDeleteSelection(wMode);
    EngMarkReturn(hStart);
    if (hInsert != kEngMarkNone)
        EngMarkUpdate(hInsert);
}

// Steps back before the break code the cursor just crossed, so that the break stays.
void KeepBreakBehind()
{
    const WORD wBack = EngCodePeekBack();
    if (wBack == 0 || EngBreakIndex(wBack) == kEngNoBreak)
        return;
    // Every break with a break kind or break flags stays; the engine's break tables say which
    // these are (a hard return has kind 1).
    BYTE bKind = 0;
    BYTE bFlags = 0;
    (void)EngBreakKindInfo(BYTE(wBack & 0xFF), BYTE(wBack >> 8), &bKind, &bFlags);
    if ((bKind | bFlags) != 0)
        (void)FmtCodeRetreat();
}

// The rest of the line, or of the page, goes; the break the walk stops at stays. Nothing with a
// selection active.
void DeleteToLineOrPageEnd(bool bPage)
{
    if (g_eng.doc.wSelection != 0)
        return;
    const BYTE hStart = EngMarkHere();
    (void)EdtNoteChangedRange();
    (void)EdtSelectOn(0, 1, 0, 0);
    int iEnd = EngForwardToLineEnd();
    while (bPage && iEnd == 2)
        iEnd = EngForwardToLineEnd();
    if (iEnd != 1)
        KeepBreakBehind();
    DeleteToHere(hStart, bPage ? kPageDeleteMode : kLineDeleteMode);
}

// The eight 0xE1 codes that end words.
bool IsWordEndingE1(WORD w)
{
    return w == 0x20E1 || w == 0x22E1 || (w >= 0x28E1 && w <= 0x2DE1 && (w & 0xFF) == 0xE1);
}

bool IsBreakByte(WORD w)
{
    return w != 0 && (w & 0xFF) >= kCodeBreakFirst && (w & 0xFF) <= kGroupBreak;
}

// The break-kind entry of a break code has bit 0x02 (a break that does not end a word).
bool BreakKindKeepsWord(WORD w)
{
    const UINT i = EngBreakIndex(w);
    return i != kEngNoBreak && (EngBreakKind(i) & 0x02) != 0;
}

// The word codes: deleted with the word they stand in.
bool IsWordListCode(WORD w)
{
    const BYTE b = BYTE(w & 0xFF);
    return b == kCodeExtChar || (w < 0x100 && (b == 0x84 || b == 0x82 || b == 0x83 || b == 0x86));
}

constexpr WORD kCodeWordDeleted = 0x29D4;   // deleted with the word, though a function code

// The backward word deletions pass a code that does not count and a function code outside the
// word codes (0x29D4 excepted): it stays.
bool StaysInWordDelete(WORD wCode, WORD wStep)
{
    return wStep == kEdtStepUncounted || (wCode >= 0x80 && !IsWordListCode(wCode) && wCode != kCodeWordDeleted);
}

// The backward deletions pass a hidden run whole (EngStepBackOverHiddenRun): its codes are
// deleted already, and taking them again would hide them once more, for ever.
bool StepBackOverHiddenRun()
{
    return EngStepBackOverHiddenRun() != 0;
}

// One deletion of a backward walk: the code after the cursor goes (EngDeleteNextCodeQuiet) and
// the cursor comes back to where it stood. A deletion kept for undo passes the code, and may
// join it to a hidden run that follows, leaving the cursor inside that run; the walk goes on
// from before it. Answers the code deleted (0 none).
WORD DeleteBackStep()
{
    const DWORD dwAt = EngTextCursorOffset();
    const WORD wCode = EngDeleteNextCodeQuiet();
    while (EngTextCursorOffset() > dwAt && FmtCodeRetreat() != 0) {
    }
    return wCode;
}

// Review marking: the user's deletions are kept between delete marks instead of removing the
// text, so its author can accept or reject them.
bool ReviewMarking()
{
    return (g_eng.bEditMode & kEngEditModeRevisions) != 0;
}

// Runs one deletion of wCode as a review deletion while review marking is on: the
// deleting-under-review bit is raised for a code that takes part in review (not a table,
// column or other structural break, EngCodeIsRevisable), so that the engine keeps another
// author's text between delete marks; for a structural break it is cleared, and the break goes.
// The bit is put back after. Answers what fnDelete answers.
template <typename F>
auto DeleteUnderReview(WORD wCode, F fnDelete)
{
    if (!ReviewMarking())
        return fnDelete();
    const BYTE bSaved = g_eng.bEditMode & kEngEditModeReview;
    if (EngCodeIsRevisable(wCode) != 0)
        g_eng.bEditMode |= kEngEditModeReview;
    else
        g_eng.bEditMode &= BYTE(~kEngEditModeReview);
    auto result = fnDelete();
    g_eng.bEditMode = BYTE((g_eng.bEditMode & ~kEngEditModeReview) | bSaved);
    return result;
}

// A delete mark of another reviewer after the cursor: what another reviewer deleted stays theirs,
// so the Delete key passes it. The mark's first data word is its reviewer's number.
bool IsOtherReviewersDeleteMark(WORD w)
{
    if (!ReviewMarking() || (w != kCodeWordRevDelStart && w != kCodeWordRevDelEnd))
        return false;
    VARCODEVIEW view{};
    if (!EngVarCodeAtCursor(&view) || view.cbData < 2)
        return false;
    const WORD wReviewer = WORD(view.pData[0] | (view.pData[1] << 8));
    return wReviewer != g_eng.wAuthor;
}

// The code word of the paragraph style's break code: deleting it joins two paragraphs.
constexpr WORD kCodeWordStyleBreak = 0x08DD;
// The highlight pair's lead bytes.
constexpr BYTE kCodeHighlightOn = 0xFB;
constexpr BYTE kCodeHighlightOff = 0xFC;

// The code after the cursor, hidden runs and skip codes passed over, the cursor coming back.
WORD PeekPastSkipCodes()
{
    const BYTE hMark = EngMarkHere();
    WORD w = 0;
    for (;;) {
        if (EngStepOverHiddenRun() != 0)
            continue;
        w = EngCodePeek();
        if (w == 0 || EngIsSkipCode(w) == 0 || FmtCodeAdvance() == 0)
            break;
    }
    EngMarkReturn(hMark);
    return w;
}

// The may-remain test of the tidy-up after a deletion: the code before the cursor (wBefore)
// cannot stand alone when it opens an attribute or a highlight and its closing partner comes
// next (only skip codes and hidden runs between): a pair around nothing does nothing, and left
// there it would give the next text typed at the cursor the attribute the user deleted with the
// text.
bool OpensAnEmptyPair(WORD wBefore)
{
    const BYTE bLead = BYTE(wBefore & 0xFF);
    if (bLead != kCodeAttrOn && bLead != kCodeHighlightOn)
        return false;
    const WORD wAfter = PeekPastSkipCodes();
    if (bLead == kCodeHighlightOn)
        return (wAfter & 0xFF) == kCodeHighlightOff;   // a highlight's partner, whatever its colour
    return (wAfter & 0xFF) == kCodeAttrOff && (wAfter >> 8) == (wBefore >> 8);
}

bool StopsWordDeletion(WORD w)
{
    return w == 0 || w == 0x04DD || w == 0x05DD || w == 0x08DD || w == 0x09DD;
}

}  // namespace

bool EdtIsWordBreakCode(WORD w)
{
    if (IsBreakByte(w))
        return !BreakKindKeepsWord(w);
    return w == kCodeSoftSpace || w == kCodeHardSpace || (w & 0xFF) == 0xDE || (w & 0xFF) == kGroupTab ||
           IsWordEndingE1(w);
}

bool EdtIsWordBreakCodeWide(WORD w)
{
    if (IsBreakByte(w))
        return true;
    return w == kCodeSoftSpace || w == kCodeHardSpace || w == 0x83 || w == 0x85 || (w & 0xFF) == 0xDE ||
           (w & 0xFF) == kGroupTab || IsWordEndingE1(w);
}

bool EdtIsWordStopCode(WORD w)
{
    if (w != 0 && EngIsNotHardBreak(w) == 0)
        return !BreakKindKeepsWord(w);
    return (w & 0xFF) == kGroupTab || (w & 0xFF) == 0xDE || IsWordEndingE1(w);
}

void EdtAfterWordDelete()
{
    (void)EdtNoteChangedRange();
}

void EdtDeleteToWordEnd()
{
    for (;;) {
        if (EngStepOverHiddenRun() != 0)
            continue;
        WORD w = EngCodePeek();
        if (StopsWordDeletion(w))
            return;
        if (EdtIsWordBreakCode(w)) {
            // The separators after the word go with it, up to a code that stops words.
            while ((w = EngCodePeek()) != 0 && EdtIsWordBreakCode(w) && !EdtIsWordStopCode(w)) {
                (void)EngDeleteWordCode(1);
                while ((w = EngCodePeek()) != 0 && ((w & 0xFF) == kCodeBracket || w == 0x5FD4))
                    (void)FmtCodeAdvance();
            }
            return;
        }
        if (EdtIsWordByItself(w)) {
            // A character that is a word by itself ends the deletion once it went.
            (void)DeleteUnderReview(w, [] { return EngDeleteWordCode(0); });
            return;
        }
        if (w >= 0x80 && w < 0xD0) {
            if (IsWordListCode(w))
                (void)EngDeleteWordCode(1);
            else
                (void)FmtCodeAdvance();
        } else if ((w & 0xFF) >= 0xD0) {
            if ((w & 0xFF) == kCodeExtChar || w == kCodeWordDeleted)
                (void)EngDeleteWordCode(0);
            else
                (void)FmtCodeAdvance();
        } else {
            (void)DeleteUnderReview(w, [] { return EngDeleteWordCode(0); });
        }
    }
}

int EdtDeleteToWordStart()
{
    bool bDeleted = false;
    for (;;) {
        if (StepBackOverHiddenRun())
            continue;
        const WORD w = EngCodePeekBack();
        if (w == 0)
            return 1;
        if (EdtIsWordBreakCode(w))
            return bDeleted ? 1 : 0;
        const WORD wStep = FmtCodeRetreat();
        if (wStep == 0)
            return 1;
        if (StaysInWordDelete(w, wStep))
            continue;   // stays; the walk goes on before it
        bDeleted = DeleteUnderReview(w, DeleteBackStep) != 0 || bDeleted;
    }
}

int DeleteWord(CQMToken* /*pToken*/)
{
    if (g_eng.doc.wSelection != 0)
        return 0;
    const BYTE hStart = EngMarkHere();
    EngGotoWordStart();
    EdtDeleteToWordEnd();
    EdtAfterWordDelete();
    EngMarkReturn(hStart);
    FmtGotoSavedMark();
    return 0;
}

int DeleteToEndOfWord(CQMToken* /*pToken*/)
{
    if (g_eng.doc.wSelection != 0)
        return 0;
    EdtDeleteToWordEnd();
    EdtAfterWordDelete();
    return 0;
}

int DeleteToBeginningOfWord(CQMToken* /*pToken*/)
{
    if (g_eng.doc.wSelection != 0)
        return 0;
    for (;;) {
        if (StepBackOverHiddenRun())
            continue;
        const WORD w = EngCodePeekBack();
        if (w == 0 || !EdtIsWordBreakCode(w) || EdtIsWordStopCode(w))
            break;
        if (FmtCodeRetreat() != kEdtStepUncounted)
            (void)DeleteBackStep();
    }
    (void)EdtDeleteToWordStart();
    EdtAfterWordDelete();
    return 0;
}

void EdtBlankAfterBackspace(WORD wDeleted)
{
    if ((wDeleted & 0xFF) == kGroupTab || !EdtCodeReplaceable(wDeleted, 0))
        return;
    const BYTE hMark = EngMarkSave();
    if (EngSkipForwardWhile() != 0 || g_eng.bAtEnd == 0) {
        EngAfterEditUpdate();
        EngInsertByte(kCodeSoftSpace);
        (void)FmtInvalidateAll();
    }
    EngMarkReturn(hMark);
}

int EdtDeleteWordLeft()
{
    constexpr WORD kAboveWordChars = 0x2400;
    const BYTE hMark = EngMarkSaveBefore();
    int cDeleted = 0;
    for (;;) {
        if (StepBackOverHiddenRun())
            continue;
        const WORD w = EngCodePeekBack();
        if (w == 0 || EdtIsWordBreakCode(w) || w > kAboveWordChars)
            break;
        const WORD wStep = FmtCodeRetreat();
        if (wStep == 0)
            break;
        if (StaysInWordDelete(w, wStep))
            continue;
        if (DeleteBackStep() != 0) {
            EngMarkUpdate(hMark);
            ++cDeleted;
        }
    }
    EngMarkReturn(hMark);
    return cDeleted;
}

int VuvuvIvovevoReplaceWord(CQMToken* pToken)
{
    const auto* pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(0));
    ++g_eng.cRefreshHold;
    ++g_eng.cInsertNesting;
    const int n = EdtDeleteWordLeft();
    --g_eng.cInsertNesting;
    EdtAfterWordDelete();
    if (pwz != nullptr && (g_eng.doc.bTypeover & kEngTypeoverOn) != 0) {
        // The deleted word's length goes in as inserted text; only the rest types over.
        std::u16string head;
        for (int i = 0; i < n && pwz[i] != 0; ++i)
            head.push_back(char16_t(pwz[i]));
        pwz += head.size();
        g_eng.doc.bTypeover &= BYTE(~kEngTypeoverOn);
        FmtInsertTypedText(reinterpret_cast<LPCWSTR16>(head.c_str()));
        g_eng.doc.bTypeover |= kEngTypeoverOn;
    }
    if (pwz != nullptr && *pwz != 0)
        FmtInsertTypedText(pwz);
    EngRefreshHoldRelease();
    return 0;
}

int SelectDelete(CQMToken* pToken)
{
    const WORD wKind = g_eng.doc.wSelection;
    if ((wKind & kSelGroupBlock) != 0) {
        EdtDeleteRectangle();
        EdtLeaveSelection();
    } else if ((wKind & kSelGroupTable) != 0) {
        TableDeleteBlock(pToken);
        EdtLeaveSelection();
    } else {
        // The keys' own deletion: a style whose code lies in the selection goes whole with it.
        ++g_eng.cDeleteKeyNesting;
        (void)EngDeleteSelection(kSelectDeleteMode);
        --g_eng.cDeleteKeyNesting;
    }
    return 0;
}

void EdtDeleteSelection()
{
    CQMToken tok(kCmdSelectDelete);
    (void)SelectDelete(&tok);
}

void EdtLeaveSelection()
{
    CQMToken tok(kCmdSelectOff);
    CmdEndCommand(&tok);
}

void EdtTidyAfterDelete(WORD wDeleted)
{
    // The deletion of a paragraph's end (a hard break or the style break) joins two paragraphs;
    // the tidy-up of the joined paragraph's style is not done here.
    if (wDeleted == 0 || wDeleted == kCodeWordStyleBreak || EngIsNotHardBreak(wDeleted) == 0)
        return;
    const BYTE hMark = EngMarkHere();
    for (;;) {
        if (StepBackOverHiddenRun())
            continue;
        const WORD wBefore = EngCodePeekBack();
        if (wBefore == 0)
            break;
        if (EngIsSkipCode(wBefore) != 0) {
            if (FmtCodeRetreat() == 0)
                break;
            continue;
        }
        if (!OpensAnEmptyPair(wBefore))
            break;
        // The opening code goes as the Delete key deletes it: its partner goes with it at once.
        const DWORD dwLength = EngTextLength();
        if (FmtCodeRetreat() == 0)
            break;
        ++g_eng.cDeleteKeyNesting;
        EngSetReformatFlag();
        --g_eng.cDeleteKeyNesting;
        if (EngTextLength() == dwLength && EngCodePeek() == wBefore)
            break;   // refused: it stays, and so does everything before it
    }
    EngMarkReturn(hMark);
}

int DeleteNextCode(CQMToken* pToken)
{
    if (g_eng.doc.wSelection != 0)
        return SelectDelete(pToken);
    bool bDeleted = false;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0)
            break;
        if (IsOtherReviewersDeleteMark(w)) {
            (void)FmtCodeAdvance();
            continue;
        }
        if (EngIsSkipCode(w) || w == kEdtCodeMovePassA || w == kEdtCodeMovePassB) {
            (void)FmtCodeAdvance();
            continue;
        }
        if (w >= 0x80) {
            // Over the code and back: learns what the formatter makes of it, the line re-made.
            if (FmtCodeAdvance() == kEdtStepUncounted)
                continue;
            (void)FmtCodeRetreat();
            if (EdtShowCodesByte() == 0 && EngCodeAllowedHere(BYTE(w & 0xFF), BYTE(w >> 8)) != 0) {
                if (!EdtMove51On()) {
                    (void)FmtCodeAdvance();
                    continue;
                }
                if (g_appEnvSettings.fConfirmCodeDeletion != 0 && !ConfirmCodeDeletion()) {
                    (void)FmtCodeAdvance();
                    break;
                }
            }
        }
        // The typing line's deferred redraw learns what goes, unless kept codes are being stepped
        // over with full formatting: then the line is formatted afresh and nothing is echoed.
        if ((g_eng.bEditMode & kEngEditModeFullStep) == 0)
            DspNoteDeletedChar(EngCodeToChar(kEngAfterCursor, EngCodePeek()));
        const DWORD dwLength = EngTextLength();
        const WORD wDeleted = EngCodePeek();
        ++g_eng.cDeleteKeyNesting;
        (void)DeleteUnderReview(wDeleted, [] {
            EngSetReformatFlag();
            return 0;
        });
        --g_eng.cDeleteKeyNesting;
        bDeleted = EngTextLength() != dwLength;
        // A correction waiting for the word before the cursor runs now, with the text whole.
        if (EngAsYouTypeHook() != 0)
            PrfRecheckWordHere();
        if (bDeleted) {
            EdtTidyAfterDelete(wDeleted);
            EdtRefreshCursorState();
        }
        break;
    }
    if (!bDeleted) {
        g_eng.bSlideFlags &= BYTE(~kEngSlideBack);
        EngFinishEdit();
        if (!EdtMove51On() && EdtShowCodesByte() == 0)
            FmtRepeatUpdate();
    }
    (void)FmtRefreshAtCursor(0);
    return 0;
}

int DeleteToEndOfLine(CQMToken* /*pToken*/)
{
    DeleteToLineOrPageEnd(false);
    return 0;
}

int DeleteToEndOfPage(CQMToken* /*pToken*/)
{
    DeleteToLineOrPageEnd(true);
    return 0;
}

TOKENPARAM* EnvPositionQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    if (pCells == nullptr)
        return nullptr;
    // The horizontal half of the insertion point's position, with the page's edges in page view.
    LONG lX = 0, lY = 0;
    CmdAppInsertionPosition(&lX, &lY, /*fPageView=*/TRUE);
    (void)pCells[0].SetTypeX(lX, 0);
    *pnCount = 1;
    return pCells;
}

TOKENPARAM* EnvQCWordToLeftQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    constexpr size_t kWordMax = 127;   // characters of the 256-byte buffer, less the terminator
    constexpr WORD kOwnedString = 12;
    *pnCount = 0;
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    if (pCells == nullptr)
        return nullptr;
    // The word between its start and the saved position.
    FmtGotoSavedMark();
    const DWORD dwEnd = EngTextCursorOffset();
    EngGotoWordStart();
    WCHAR16 awz[kWordMax + 1] = {};
    size_t n = 0;
    while (EngTextCursorOffset() < dwEnd && n < kWordMax) {
        const WORD w = EngCodePeek();
        const WCHAR16 ch = EngCodeToChar(1, w);
        if (ch != 0)
            awz[n++] = ch;
        if (FmtCodeAdvance() == 0)
            break;
    }
    awz[n] = 0;
    FmtGotoSavedMark();
    if (pCells[0].SetString(awz, kOwnedString) == 0) {
        TOKENPARAM::DeleteArray(pCells, kTpDeleteFree | kTpDeleteArray);
        return nullptr;
    }
    *pnCount = 1;
    return pCells;
}

void EdtRefreshAfterDelete()
{
    EngFinishEdit();
    FmtRepeatUpdate();
    (void)FmtRefreshAtCursor(0);
}
