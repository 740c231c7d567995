// levelstyles.cpp: level styles of outlines, the style rule of a typed break and StyleSystemOn.
#include "codes/levelstyles.h"

#include "cmdnumbers.h"

#include "codes/outline.h"
#include "codes/outlinerecord.h"
#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "codes/docvars.h"
#include "commands/autoformat.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "commands/typing.h"
#include "core/token.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codeat.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/namedpackets.h"
#include "engine/outlineinfo.h"
#include "engine/outlinepackets.h"
#include "engine/pairdelete.h"
#include "engine/pfxcontext.h"
#include "engine/predicates.h"
#include "engine/redrawflags.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/settingcodes.h"
#include "engine/stylecheck.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "format/breaks/linerecord.h"
#include "format/codesearch.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "format/outlinelevels.h"
#include "platform/maker/wds/wds.h"
#include "tools/typingseams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kTypedReasonReturn = 3;
constexpr int kTypedReasonPage = 4;
constexpr WORD kCodeStyleEnd = 0x07DD;
constexpr WORD kCodeStyleOff = 0x05DD;
constexpr WORD kCodeStyleParaEnd = 0x08DD;
constexpr WORD kCodeStyleBlockEnd = 0x0BDD;
constexpr WORD kCodeStyleBlock = 0x0ADD;
constexpr BYTE kStyFlagEndsAtEnter = 0x04;
constexpr BYTE kStyFlagRestarts = 0x08;
constexpr BYTE kStyleStateWaits = 0x01;
constexpr BYTE kPacketKindParagraph = 3;
constexpr LONG kLevelIdsAt = 2;
constexpr LONG kCompanionLevelAt = 4;
constexpr BYTE kStyTreeStylesEdited = 0x02;   // STYTREESTATE::bStyleEdit
// How many codes at a paragraph's start are read for its style's on code.
constexpr int kParagraphStartCodes = 64;
constexpr int kMarkAfter = 4;   // EngMarkCompare: the mark lies after the cursor
constexpr BYTE kTextPermissionClass = 1;   // EngCodePermissionClass: a code that stands for text

bool IsBreakCode(WORD w)
{
    return w >= kCodeBreakFirst && w < kEngBreakGroup;
}

// The first listed id of the variable-length code after the cursor; 0 without a list.
WORD FirstListedId()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return 0;
    return WORD(v.pIds[0] | (v.pIds[1] << 8));
}

// Moves the cursor back to the code wCode, stepping raw; false at the top.
bool StepBackTo(WORD wCode)
{
    while (EngTextStepBackRaw() != 0)
        if (EngCodePeek() == wCode)
            return true;
    return false;
}

// Moves the cursor back code by code with the formatter, which takes back what each code counted
// when it was passed, to offset dwTo (or the top).
void RetreatFormattedTo(DWORD dwTo)
{
    while (EngTextCursorOffset() > dwTo && FmtCodeRetreat() != 0) {
    }
}

// The codes put in from offset dwStart to the cursor went in behind it, where the formatter did
// not pass them: it steps back over them and forward again, so that they are laid out as they
// stand (a list item's number gets its digits and is counted, its tab its width) and the item
// shows its number before anything is typed in it.
void LayOutCodesPutSince(DWORD dwStart)
{
    // The formatter's own rewrites (a number's digits) move the end: a marker keeps it.
    const BYTE hEnd = EngMarkSave();
    RetreatFormattedTo(dwStart);
    while (EngMarkCompare(hEnd) == kMarkAfter && FmtCodeAdvance() != 0) {
    }
    EngMarkFree(hEnd);
}

// The cursor stands before style wId's own closing codes at its paragraph's end (its off codes
// as its packet holds them, its off code 0x05DD, then the hard break), with at most closing
// mark brackets (kind 3) of earlier edits between, as text typed at the end of a heading closed
// at Enter leaves it: it steps over them with formatting, so the break typed there goes in
// behind the style's end and the style is closed once. false, the cursor where it was, otherwise.
bool PassOwnClosingCodes(WORD wId)
{
    const DWORD dwHere = EngTextCursorOffset();
    const std::vector<BYTE> offCodes = EngStyleOffCodes(wId);
    BYTE bKind = 0;
    WORD wSerial = 0;
    while (BYTE(EngCodePeek()) == kCodeBracket && EngBracketAfter(&bKind, &wSerial)
           && bKind == kEngBrMarkClose)
        (void)EngTextSkipCode();
    bool bOwn = EngTextEnsure(DWORD(offCodes.size())) == 0
                && std::equal(offCodes.begin(), offCodes.end(), g_eng.pText->pGapEnd);
    DWORD dwEnd = dwHere;
    if (bOwn) {
        EngTextMoveRawTo(EngTextCursorOffset() + DWORD(offCodes.size()));
        bOwn = EngCodePeek() == kCodeStyleOff && EngListedIdAfterCursor() == wId;
        if (bOwn) {
            (void)EngTextSkipCode();
            dwEnd = EngTextCursorOffset();
            const WORD wNext = EngCodePeek();
            bOwn = wNext == kCodeHardReturn || wNext == kCodeHardPage || wNext == kCodeHardColumn;
        }
    }
    EngTextMoveRawTo(dwHere);
    if (!bOwn)
        return false;
    while (EngTextCursorOffset() < dwEnd && FmtCodeAdvance() != 0) {
    }
    return true;
}

// Whether text of style wId follows the cursor in the cursor's paragraph: a code that stands for
// text (a character, a space, a tab) before the style's own off code (0x05DD naming it) or,
// without one, before the hard break that ends the paragraph, which ends a paragraph style as
// well. Codes kept for undo count for nothing. The cursor comes back.
bool StyleTextAheadInParagraph(WORD wId)
{
    const DWORD dwHere = EngTextCursorOffset();
    bool bText = false;
    int nKept = 0;
    while (!bText && !EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (EngTrackKeptRunAfter(&nKept) || nKept != 0) {
            if (EngTextSkipCode() == 0)
                break;
            continue;
        }
        if (EngIsNotHardBreak(w) == 0 || (w == kCodeStyleOff && EngListedIdAfterCursor() == wId))
            break;
        bText = EngCodePermissionClass(w) == kTextPermissionClass;
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return bText;
}

// The empty styled paragraph moves down: a hard return goes in front of the paragraph's style on
// code, the cursor comes back after the style's end. 1 when done, 0 when no on code lies back.
int ReturnBeforeStyle(int nReason)
{
    const BYTE hMark = EngMarkSave();
    // Back with the formatter's state to just after the on code, then over it: the return goes
    // in front of it.
    if (EdtFindCodeWordBack(kStyStyleOnCode) != 0) {
        EngMarkGoto(hMark);
        EngMarkFree(hMark);
        return 0;
    }
    (void)FmtCodeRetreat();
    (void)EdtInsertBreakCode(kCodeHardReturn);
    EngMarkReturn(hMark);
    PrfProcessTypedWord(nReason);
    return 1;
}

// The paragraph style in effect at the cursor: the engine's open style, else the style whose
// begin code (0x04DD) opens the cursor's paragraph, read back from the cursor to the paragraph's
// start (its hard break); 0 when an end or off code of a style comes first, or none. The cursor comes back.
// Steps back from the cursor over its paragraph to the begin code (0x04DD) that opens it and
// leaves the cursor in front of it: true. false, the cursor anywhere, when an end or off code of
// a style or the paragraph's start (its hard break) comes first.
bool StepBackToParagraphStyleOn()
{
    int nKept = 0;   // deleted codes kept for undo count for nothing
    while (EngTextStepBackRaw() != 0) {
        if (EngTrackKeptRunBack(&nKept) || nKept != 0)
            continue;
        const WORD w = EngCodePeek();
        // A soft break only wraps a line of the paragraph.
        if (EngIsNotHardBreak(w) == 0)
            return false;
        if (w == kStyStyleOnCode)
            return true;
        if (w == kCodeStyleEnd || w == kCodeStyleOff || w == kCodeStyleParaEnd)
            return false;
    }
    return false;
}

WORD ParagraphStyleInEffect()
{
    if (g_eng.wOpenStyle != 0)
        return g_eng.wOpenStyle;
    const DWORD dwStart = EngTextCursorOffset();
    const WORD wStyle = StepBackToParagraphStyleOn() ? FirstListedId() : WORD(0);
    EngTextMoveRawTo(dwStart);
    return wStyle;
}

// The style open at the cursor whose off code a break typed there puts in: the style the engine's
// picker finds (the character style turned on last), else the paragraph style open there. The
// engine's open style is set only while a comment's text stands in a style; the formatter's names
// the paragraph style it opened and has not closed yet (a list item's level style, a heading's).
WORD OpenStyleAtCursor()
{
    DWORD dwPicked = 0;
    if (PfxPickFontPacket(&dwPicked) == 0)
        return WORD(dwPicked);
    return g_eng.wOpenStyle != 0 ? g_eng.wOpenStyle : g_fmt.wOpenStyle;
}

}  // namespace

DWORD StyStepBackToParagraphStart()
{
    const DWORD dwStart = EngTextCursorOffset();
    while (EngTextStepBackRaw() != 0) {
        if (EngIsNotHardBreak(EngCodePeek()) == 0) {
            (void)EngTextSkipCode();
            break;
        }
    }
    return dwStart - EngTextCursorOffset();
}

BYTE StyOutlineLevelSystemStyle(BYTE bFlags, int iLevel)
{
    return FmtOutlineLevelNumber(bFlags, iLevel);
}

void StyOutlineUpdateLevelUses(WORD wDefinition, const WORD awNew[9])
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return;
    WORD awOld[9] = {};
    if (wDefinition != 0 && getPrefixSize(pArea, wDefinition) > 1) {
        BYTE ab[2 * kStyOutlineLevels] = {};
        if (readPrefixData(pArea, wDefinition, kLevelIdsAt, ab, sizeof ab) == LONG(sizeof ab))
            for (int i = 0; i < kStyOutlineLevels; ++i)
                awOld[i] = WdsGetU16(ab + 2 * i);
        if (const DWORD dwCompanion = PfxOutlineFindCompanion(wDefinition); dwCompanion != 0) {
            BYTE abWord[2] = {};
            if (readPrefixData(pArea, dwCompanion, kCompanionLevelAt, abWord, 2) == 2)
                awOld[kStyOutlineLevels] = WdsGetU16(abWord);
        }
    }
    for (int i = 0; i <= kStyOutlineLevels; ++i) {
        if (awOld[i] == awNew[i])
            continue;
        // The new style takes its use first, so that a style moved between levels never passes 0.
        if (awNew[i] != 0)
            (void)incrementPrefixCount(pArea, awNew[i]);
        if (awOld[i] != 0)
            (void)deletePrefix(pArea, awOld[i]);
    }
}

WORD StyRefuseEmptyPacket(BYTE bPacket)
{
    return bPacket == kStyEmptyPacket ? kStyNoticeEmptyPacket : 0;
}

int StyNextStyle(WORD wId, WORD* pwNext)
{
    *pwNext = 0;
    STYRECORD rec{};
    if (wId == 0 || PfxReadEntryDescriptor(wId, &rec) != 0)
        return 1;
    // Styles being edited in a library do not chain.
    if ((g_styTree.bStyleEdit & kStyTreeStylesEdited) != 0)
        return 1;
    if (rec.awLead[1] != 0) {
        *pwNext = rec.awLead[1];
        return 0;
    }
    if ((rec.bFlags & kStyFlagEndsAtEnter) == 0)
        return 1;
    if ((rec.bFlags & kStyFlagRestarts) != 0)
        *pwNext = wId;
    return 0;
}

int StyParagraphNumberAutoBefore()
{
    const DWORD dwStart = EngTextCursorOffset();
    int nAnswer = 1;
    while (EngTextStepBackRaw() != 0) {
        const WORD w = EngCodePeek();
        if (IsBreakCode(w))
            break;
        if (w == kStyParaNumberEnd) {
            if (StepBackTo(kStyParaNumberBegin)) {
                VARCODEVIEW v{};
                if (EngVarCodeAtCursor(&v) && v.cbData > kStyParaNumberFlagsAt)
                    nAnswer = (v.pData[kStyParaNumberFlagsAt] >> 1) & 1;
            }
            break;
        }
        if (w == kCodeStyleEnd || w == kCodeStyleBlockEnd) {
            WORD wStyle = g_eng.wOpenStyle;
            if (w == kCodeStyleBlockEnd && StepBackTo(kCodeStyleBlock))
                wStyle = FirstListedId();
            int iLevel = 0;
            nAnswer = StyOutlineLevelOfStyle(wStyle, &iLevel) == 0 ? 0 : 1;
            break;
        }
        if (EngCodeAllowedHere(BYTE(w & 0xFF), BYTE(w >> 8)) == 0)
            break;
    }
    EngTextMoveRawTo(dwStart);
    return nAnswer;
}

namespace {
bool EmptyListItemAtCursor();
}  // namespace

int StyLineBreakWithStyle(WORD wCommand)
{
    const BYTE bCode = wCommand == kCmdHardPage     ? kCodeHardPage
                       : wCommand == kCmdHardColumnBreak ? kCodeHardColumn
                                                          : kCodeHardReturn;
    const int nReason = bCode == kCodeHardPage ? kTypedReasonPage : kTypedReasonReturn;
    const bool bReturn = bCode == kCodeHardReturn;
    const bool bPending = wCommand == kStyCmdReturnPending;
    WORD& wP = g_styOutline.wPendingStyle;
    WORD wS = ParagraphStyleInEffect();
    // (1) The style in effect replaces a pending one; 0x0395 leaves it pending again.
    if (wS != 0) {
        wP = 0;
        if (bPending)
            wP = wS;
    } else if (wP != 0 && !bPending) {
        wS = wP;
        wP = 0;
    }
    // (2) An empty styled paragraph moves down one line and keeps its style.
    if (bReturn && wS != 0 && EngCodePeekBack() == kCodeStyleEnd && ReturnBeforeStyle(nReason) != 0)
        return 1;
    // An empty list item (nothing in its paragraph but its level style and number) moves down
    // one line as an empty styled paragraph does, before its open level style could chain to a
    // new item: Enter on it adds no number.
    if (bReturn && wS != 0 && EmptyListItemAtCursor() && ReturnBeforeStyle(nReason) != 0)
        return 1;
    // (3) The open style whose Enter ends it (chaining to its following style, or to none as a
    // heading's does): its off code closes it where the break is typed. The off code ends no
    // paragraph of its own here, so the break goes in after it.
    WORD wFollow = 0;
    bool bFound = false;
    const WORD wOpen = OpenStyleAtCursor();
    if (wOpen != 0 && StyNextStyle(wOpen, &wFollow) == 0) {
        if (!PassOwnClosingCodes(wOpen)) {
            // Typed inside the style's text (more of it follows in the paragraph), the break
            // splits the styled paragraph: the first part is closed here and the second opened
            // again in the same style, to end where the paragraph ended (with its old off codes,
            // when it had them). A following style, or none, is for the paragraph typed after
            // the style's end.
            if (StyleTextAheadInParagraph(wOpen))
                wFollow = wOpen;
            (void)EngStyleOnOff(wOpen, kEngStyleOff, kEngStyleNoLevel, 1);
        }
        (void)EdtInsertBreakCode(bCode);
        PrfProcessTypedWord(nReason);
        bFound = true;
    }
    // (4) Otherwise the style in effect decides.
    if (!bFound) {
        if (wS == 0)
            return 0;
        if (bReturn && StyParagraphNumberAutoBefore() == 0 && ReturnBeforeStyle(nReason) != 0)
            return 1;
        if (StyNextStyle(wS, &wFollow) != 0)
            return 0;
        (void)EdtInsertBreakCode(bCode);
        PrfProcessTypedWord(nReason);
    }
    // (5) The following style goes on after the break, unless it is left pending.
    if (bPending)
        return wP != 0 ? 1 : 0;
    EdtRequestLineRedraw();
    if (wFollow != 0) {
        const DWORD dwStart = EngTextCursorOffset();
        (void)EngStyleOnOff(wFollow, kEngStyleOn, kEngStyleNoLevel, 1);
        LayOutCodesPutSince(dwStart);
    }
    return 1;
}

namespace {

// A cursor at the paragraph's start stands ahead of the codes that open it (a line starts at its
// first code): moves it forward over them to the begin code (0x04DD) among them, before any
// text: true. false, the cursor anywhere, when there is none.
bool StepToOpeningStyleOn()
{
    int nKept = 0;   // deleted codes kept for undo count for nothing
    for (int i = 0; i < kParagraphStartCodes && !EngTextCursorAtEnd(); ++i) {
        const WORD w = EngCodePeek();
        if (EngTrackKeptRunAfter(&nKept) || nKept != 0) {
            if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
                return false;
            continue;
        }
        if (w == kStyStyleOnCode)
            return true;
        // Text, a space, a break or the end of another style ends the opening codes.
        if (BYTE(w) < kEngBreakGroup || w == kCodeStyleEnd || w == kCodeStyleOff || w == kCodeStyleParaEnd)
            return false;
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            return false;
    }
    return false;
}

// Moves the cursor in front of the begin code of the paragraph style in force at the cursor (the
// paragraph's own, behind the cursor or among the codes that open it): true. false, the cursor
// where it was, when the paragraph has none.
bool GoToParagraphStyleOn()
{
    const DWORD dwStart = EngTextCursorOffset();
    if (StepBackToParagraphStyleOn())
        return true;
    EngTextMoveRawTo(dwStart);
    if (StepToOpeningStyleOn())
        return true;
    EngTextMoveRawTo(dwStart);
    return false;
}

// "No style": the paragraph style in force at the cursor is taken off, its begin code going with
// the codes it brought and its off code (as the Delete key takes them), so Undo brings them back
// together; a paragraph without one gets nothing. The cursor keeps its place in the text. 1 when
// a style was taken off.
int TakeParagraphStyleOff()
{
    const BYTE hHere = EngMarkSave();
    int nDone = 0;
    if (GoToParagraphStyleOn()) {
        // Deleted as the Delete key deletes it: with its codes and its off code.
        ++g_eng.cDeleteKeyNesting;
        nDone = EngDeleteStyleWithCodes() ? 1 : 0;
        --g_eng.cDeleteKeyNesting;
    }
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    return nDone;
}

}  // namespace

WORD StyStyleInEffect()
{
    if (const WORD w = ParagraphStyleInEffect(); w != 0)
        return w;
    const DWORD dwStart = EngTextCursorOffset();
    const WORD wStyle = StepToOpeningStyleOn() ? FirstListedId() : WORD(0);
    EngTextMoveRawTo(dwStart);
    return wStyle;
}

namespace {

constexpr BYTE kTabGroup = 0xE0;
constexpr int kMarkBefore = 4;   // EngMarkCompare: the cursor stands before the mark

bool IsTypedText(WORD w)
{
    return w > 0x20 && w < 0x80;
}

// The level (0 to 8) of which wStyle is the level style in the outline in effect (pInfo): a
// level's own style, or for a level that names none, its kind's system style. -1 for none.
int LevelOfStyleIn(const STYOUTLINEINFO& info, WORD wStyle)
{
    STYOUTLINEREC rec{};
    if (wStyle == 0 || PfxLoadDefinitionPacket(info.wId, &rec) != 0)
        return -1;
    const BYTE bSystem = EngStyleSystemNumber(wStyle);
    for (int i = 0; i <= kStyOutlineLevels; ++i) {
        const WORD wLevel = i < kStyOutlineLevels ? rec.awLevelIds[i] : rec.wCompanionWord;
        if (wLevel == wStyle || (wLevel == 0 && bSystem != 0 && bSystem == StyOutlineLevelSystemStyle(info.bFlags, i)))
            return i;
    }
    return -1;
}

// The style of the paragraph when the cursor stands at the start of a numbered paragraph's text:
// behind it, through skip codes and deleted text kept for undo, the tab after the number, the
// number (0x32D4 ... 0x33D4) and then, back to the paragraph's start, no text up to the begin
// code of a paragraph style; 0 otherwise. The cursor comes back.
WORD NumberedStyleBeforeText()
{
    const DWORD dwStart = EngTextCursorOffset();
    enum { kTab, kNumber, kStyle } expect = kTab;
    WORD wStyle = 0;
    bool fItem = false;
    int nKept = 0;
    while (!fItem && EngTextStepBackRaw() != 0) {
        if (EngTrackKeptRunBack(&nKept) || nKept != 0)
            continue;
        const WORD w = EngCodePeek();
        if (IsBreakCode(w) || IsTypedText(w) || w == kCodeStyleEnd || w == kCodeStyleOff)
            break;
        if (expect != kStyle && EngIsSkipCode(w) != 0)
            continue;
        if (expect == kTab) {
            if (BYTE(w) != kTabGroup)
                break;
            expect = kNumber;
        } else if (expect == kNumber) {
            if (w != kStyParaNumberEnd || !StepBackTo(kStyParaNumberBegin))
                break;
            expect = kStyle;
        } else if (w == kStyStyleOnCode) {
            wStyle = FirstListedId();
            fItem = true;
        }
    }
    EngTextMoveRawTo(dwStart);
    return wStyle;
}

// Moves the cursor back, from the start of a list item's text (NumberedStyleBeforeText), to the begin
// code of the item's number: true. false, the cursor anywhere, when there is none.
bool NumberBeginBefore()
{
    int nKept = 0;
    while (EngTextStepBackRaw() != 0) {
        if (EngTrackKeptRunBack(&nKept) || nKept != 0)
            continue;
        const WORD w = EngCodePeek();
        if (w == kStyParaNumberEnd)
            return StepBackTo(kStyParaNumberBegin);
        if (IsBreakCode(w) || IsTypedText(w))
            return false;
    }
    return false;
}

// Whether the paragraph ends at the cursor: after it, past skip codes and deleted text kept for
// undo, only the end of a style, a break or the end of the text.
bool ParagraphEndsHere()
{
    const DWORD dwStart = EngTextCursorOffset();
    bool fEnds = true;
    int nKept = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (EngTrackKeptRunAfter(&nKept) || nKept != 0 || EngIsSkipCode(w) != 0) {
            if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
                break;
            continue;
        }
        fEnds = IsBreakCode(w) || w == kCodeStyleEnd || w == kCodeStyleOff;
        break;
    }
    EngTextMoveRawTo(dwStart);
    return fEnds;
}

// An empty list item at the cursor: the cursor just after the number's tab of an item of the
// list in effect (NumberedStyleBeforeText, a level style), and no text after it in the paragraph.
bool EmptyListItemAtCursor()
{
    const WORD wStyle = NumberedStyleBeforeText();
    return wStyle != 0 && StyListLevelOfStyle(wStyle) >= 0 && ParagraphEndsHere();
}

}  // namespace

int StyListLevelOfStyle(WORD wStyle)
{
    STYOUTLINEINFO info{};
    return StyOutlineCurrentInfo(&info) != 0 ? LevelOfStyleIn(info, wStyle) : -1;
}

int StyBodyTextLevelStyleOff()
{
    if (g_eng.pText == nullptr || StyListLevelOfStyle(ParagraphStyleInEffect()) < 0)
        return 0;
    if (TakeParagraphStyleOff() == 0)
        return 0;
    EngKeptDepthReset();
    return 1;
}

int StyListItemNumberOff()
{
    if (g_eng.pText == nullptr)
        return 0;
    const WORD wStyle = NumberedStyleBeforeText();
    if (wStyle == 0)
        return 0;
    // A list item: the style is a level style of the list in effect.
    if (StyListLevelOfStyle(wStyle) < 0)
        return 0;
    // The number and the tab after it go first, deleted as the Delete key deletes them (kept for
    // undo; the number as the region its begin and end codes make), then the level style that
    // brought them.
    const BYTE hText = EngMarkSave();
    const DWORD dwText = EngTextCursorOffset();
    if (NumberBeginBefore()) {
        // Back to the number with the formatter, which takes back what passing the number and
        // its tab counted (the item in the outline's numbers): kept for undo, they count nothing
        // when the formatter passes them again, and a marker typed next reads the numbers of the
        // items before this one.
        const DWORD dwNumber = EngTextCursorOffset();
        EngTextMoveRawTo(dwText);
        RetreatFormattedTo(dwNumber);
        ++g_eng.cDeleteKeyNesting;
        while (EngMarkCompare(hText) == kMarkBefore && EngCodePeek() != 0)
            if (EngDeleteForward() == 0)
                break;
        --g_eng.cDeleteKeyNesting;
    }
    EngMarkGoto(hText);
    EngMarkFree(hText);
    if (TakeParagraphStyleOff() == 0)
        return 0;
    // The cursor stands before visible text, in no run kept for undo, whatever depth the raw
    // moves over the new kept runs left the formatted steps with.
    EngKeptDepthReset();
    // The list is left here: a marker typed next is read afresh, whatever kind the last one was.
    g_edtAuto.nLastBulletKind = -1;
    EdtRequestLineRedraw();
    return 1;
}

int StyHandleReturn(WORD wCommand)
{
    return StyLineBreakWithStyle(wCommand);
}

namespace {

// Switches style wId (of packet kind bKind) on at the cursor, as StyleSystemOn does without a
// selection.
void PutStyleOnHere(WORD wId, BYTE bKind)
{
    // A paragraph style turned on inside a paragraph that has none is the paragraph's style: its
    // on code goes to the paragraph's start and the cursor keeps its place in the text. Inside a
    // styled paragraph the code stays at the cursor, where the formatter ends that paragraph.
    // The cursor goes to the paragraph's start and comes back through markers, with formatting:
    // the lines it passes on the way back stand in the style's codes, so their ends are decided
    // anew rather than replayed from their earlier layout (a level style's tab is measured).
    BYTE hCursor = kEngMarkNone;
    BYTE hStart = kEngMarkNone;
    if (bKind == kPacketKindParagraph && g_eng.doc.wSelection == 0 && ParagraphStyleInEffect() == 0) {
        // Codes put at the cursor's marker (a cursor at the paragraph's start) land before it,
        // and after the marker of the paragraph's start.
        hCursor = EngMarkSaveBefore();
        const DWORD dwHere = EngTextCursorOffset();
        (void)StyStepBackToParagraphStart();
        // The style's codes go in after the settings that open the paragraph: before them, the
        // style's tab would stand ahead of a setting on the line, which takes a break in front of
        // it and leaves the text on a line of its own, without the tab.
        EngTextMoveRawTo(EngParagraphSettingsEnd(dwHere));
        hStart = EngMarkSave();
        EngTextMoveRawTo(dwHere);
        EngMarkGoto(hStart);
    }
    // The text needs reformatting from the paragraph's start, where the codes go.
    if (hCursor != kEngMarkNone)
        (void)EngMarkDirty(1);
    (void)EngStyleOnOff(wId, kEngStyleOn, kEngStyleNoLevel, 1);
    // Where an outline numbers its headings, a heading put on is numbered as the outline's own
    // items are.
    if (hCursor != kEngMarkNone)
        (void)StyOutlineNumberLevelStyle(wId);
    if (hCursor != kEngMarkNone) {
        // Back over the codes with formatting (the engine passed them laid out, so the step back
        // takes back what that gave), then forward over them with it: the lines from the
        // paragraph's start are laid out in them, not replayed from their layout before.
        EngMarkGoto(hStart);
        EngMarkFree(hStart);
        FmtForgetLaidOutLinesFromHere();
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        EngMarkGoto(hCursor);
        EngMarkFree(hCursor);
        // The lines laid out anew stand before the cursor's: the whole view is drawn again.
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    }
}

// Moves the cursor raw to the start of the next paragraph (after the hard break that ends the
// cursor's; runs kept for undo count for nothing): false at the end of the text.
bool StepToNextParagraph()
{
    int nKept = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        const bool bKeptCode = EngTrackKeptRunAfter(&nKept) || nKept != 0;
        if (EngTextSkipCode() == 0)
            return false;
        if (!bKeptCode && EngIsNotHardBreak(w) == 0)
            return !EngTextCursorAtEnd();
    }
    return false;
}

// Moves the cursor raw back to the start of its paragraph: after the hard break that ends the
// paragraph before, or to the top. Runs kept for undo (a deleted paragraph's break among them)
// count for nothing.
void StepBackToParagraphStartPastKept()
{
    int nKept = 0;
    while (EngTextStepBackRaw() != 0) {
        if (EngTrackKeptRunBack(&nKept) || nKept != 0)
            continue;
        if (EngIsNotHardBreak(EngCodePeek()) == 0) {
            (void)EngTextSkipCode();
            return;
        }
    }
}

// Whether the mark hEnd lies inside the paragraph that starts at the cursor: beyond the skip
// codes (an edit's brackets, runs kept for undo) that open it, where a selection taken to the
// line's start ends. The cursor comes back.
bool MarkInsideParagraph(BYTE hEnd)
{
    const DWORD dwHere = EngTextCursorOffset();
    int nKept = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        const bool bKept = EngTrackKeptRunAfter(&nKept) || nKept != 0;
        if (!bKept && EngIsSkipCode(w) == 0)
            break;
        if (EngTextSkipCode() == 0)
            break;
    }
    const bool bInside = EngMarkCompare(hEnd) == kMarkAfter;
    EngTextMoveRawTo(dwHere);
    return bInside;
}

// A paragraph style given over a selection: the selection ends, and each paragraph from the one
// it starts in to the one it ends in takes the style at its start, in place of the paragraph
// style it had (taken off with its codes, kept for undo), as each would without a selection. A
// selection that ends at a paragraph's very start leaves that paragraph alone. The cursor ends
// where the selection ended.
void StyleSelectedParagraphs(WORD wId)
{
    const BYTE hStart = EngMarkCopy(EdtGetSelectionStartMark());
    const BYTE hEnd = EngMarkCopy(EdtGetSelectionEndMark());
    CQMToken off(kCmdSelectOff);
    (void)SelectOff(&off);
    EngMarkSeekFree(hStart);
    StepBackToParagraphStartPastKept();
    for (;;) {
        const BYTE hPara = EngMarkSave();
        (void)TakeParagraphStyleOff();
        PutStyleOnHere(wId, kPacketKindParagraph);
        EngMarkGoto(hPara);
        EngMarkFree(hPara);
        if (!StepToNextParagraph() || !MarkInsideParagraph(hEnd))
            break;
    }
    EngMarkSeekFree(hEnd);
}

}  // namespace

int StyleSystemOn(CQMToken* pToken)
{
    const bool bQuiet = (g_styOutline.bQuiet & kStyQuietNotices) != 0;
    auto notice = [bQuiet](WORD w) {
        if (w != 0 && !bQuiet)
            (void)EngQueueNoticeCode(w);
    };
    const std::u16string name = StyNameParam(pToken, 0);
    const auto* pwzName = reinterpret_cast<LPCWSTR16>(name.c_str());
    WORD wId = 0;
    BYTE bKind = 0;
    if (!name.empty()) {
        const bool bVariable = pToken->HasParam(2) && !pToken->ParamIsString(2) && pToken->ParamValue(2) == 1;
        if (bVariable) {
            if (const WORD w = StyVarLookup(pwzName, &wId); w != 0) {
                notice(w);
                return 0;
            }
        } else if (PfxFontGetOrAdd(pwzName, &wId, &bKind) != 0 || wId == 0) {
            notice(kStyNoticeNoStyle);
            return 0;
        }
    } else {
        // No style: the packet of the style in effect must not be empty.
        STYRECORD rec{};
        const WORD wOpen = g_eng.wOpenStyle;
        const BYTE bPacket = wOpen != 0 && PfxReadEntryDescriptor(wOpen, &rec) == 0 ? rec.bKind : 0;
        if (const WORD w = StyRefuseEmptyPacket(bPacket); w != 0) {
            notice(w);
            return 0;
        }
    }
    const bool bAction = pToken->m_cParams == 2 && !pToken->ParamIsString(1) && pToken->ParamValue(1) == 1;
    if (bAction)
        g_fmt.bStyleState |= kStyleStateWaits;
    else
        g_fmt.bStyleState &= BYTE(~kStyleStateWaits);
    // No style: a code naming no style would stand for nothing (the formatter would take it for
    // a paragraph style and end the paragraph before it); the paragraph's style is taken off.
    if (wId == 0) {
        if (TakeParagraphStyleOff() != 0)
            (void)EngMarkDirty(1);
        CmdRefreshAfterChange();
        return 0;
    }
    // A paragraph style given over a selection styles every paragraph the selection touches.
    if (bKind == kPacketKindParagraph && g_eng.doc.wSelection != 0) {
        StyleSelectedParagraphs(wId);
        CmdRefreshAfterChange();
        return 0;
    }
    PutStyleOnHere(wId, bKind);
    CmdRefreshAfterChange();
    return 0;
}
