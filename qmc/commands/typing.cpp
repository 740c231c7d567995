// typing.cpp: the typing commands, the character validity test and the typeover step.
#include "commands/typing.h"

#include "cmdnumbers.h"
#include "codes/levelstyles.h"
#include "codes/styseams.h"
#include "commands/cmdframe.h"
#include "commands/codetests.h"
#include "format/editnotes.h"
#include "core/charmap.h"
#include "core/token.h"
#include "engine/afteredit.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/brackets.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/seams.h"
#include "engine/typingprep.h"
#include "engine/statetest.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/windowglue.h"
#include "files/typedecho.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "format/state/refresh.h"
#include "format/state/typing.h"
#include "tools/typingseams.h"

namespace {

// The sizes of character sets 0 to 14.
constexpr BYTE kTyCharSetSizes[15] = {95, 242, 145, 88, 102, 255, 238, 229, 219, 123, 250, 63, 255, 196, 220};
constexpr BYTE kTySetFirstOpen = 0x24;   // sets 0x24 to 0xDF hold every index but 0xFF
constexpr BYTE kTySetLastOpen = 0xDF;
constexpr BYTE kTySetAscii = 0;
constexpr BYTE kTySetAsciiTwo = 12;
constexpr BYTE kTyFirstPrintable = 32;
constexpr WCHAR16 kTyCharMinus = 0x002D;
constexpr WORD kTyCodeWordAnchoredBox = 0x01DF;
constexpr BYTE kTyPlaceAuto = 0x20;
constexpr BYTE kTyInsModeReviewer = 0x01;   // DOCSTATE::bSelMode: the insert is the reviewer's
constexpr int kTyWordEndHardReturn = 4;

bool TyTypeoverOn()
{
    return (g_eng.doc.bTypeover & kEngTypeoverOn) != 0;
}

// A filled wide-string cell with a text.
bool TyIsFilledString(const CQMToken& tok, UINT i)
{
    return tok.CheckParam(i, kTpString, TRUE) && tok.ParamPointer(i) != nullptr;
}

// The typing counter raised for the life of a handler.
class CTyTypingNest {
public:
    CTyTypingNest() { ++g_eng.cTypingNesting; }
    ~CTyTypingNest() { --g_eng.cTypingNesting; }
    CTyTypingNest(const CTyTypingNest&) = delete;
    CTyTypingNest& operator=(const CTyTypingNest&) = delete;
};

// Wraps the character as a string parameter of a KeyType token, so that it takes the same
// preparation, echo and insert path as typed strings.
void TyTypeOne(WCHAR16 ch)
{
    CQMToken typed(kCmdKeyType);
    const WCHAR16 awz[2] = {ch, 0};
    if (!typed.SetParamCount(1))
        return;
    typed.SetParamString(0, awz);
    EdtTypeTokenTexts(typed, 1);
}

// Where a hard return goes: before the first anchored box code of the line before the insertion
// point, or (null) at the insertion point. The answer is a marker the caller frees.
BYTE TyFindAnchoredBoxOnLine()
{
    const BYTE hHere = EngMarkSave();
    BYTE hBox = kEngMarkNone;
    for (;;) {
        // Walks back one code at a time to the nearest break code or the start of the text. A zero
        // word ends the walk only with bAtEnd set, since zero alone does not prove that the start
        // was reached.
        const WORD wCode = EngCodePeekBack();
        if (wCode == 0 && g_eng.bAtEnd != 0)
            break;
        if (EngBreakIndex(wCode) != kEngNoBreak)
            break;
        if (FmtCodeRetreat() == 0 && g_eng.bAtEnd != 0)
            break;
        // The retreat has already happened, so the marker stands right before the box code. Each
        // further match frees and replaces the earlier marker, which leaves the box nearest the
        // line's start.
        if (wCode == kTyCodeWordAnchoredBox) {
            if (hBox != kEngMarkNone)
                EngMarkFree(hBox);
            hBox = EngMarkSave();
        }
    }
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    return hBox;
}

}  // namespace

BOOL EdtIsValidChar(WCHAR16 ch)
{
    const BYTE s = BYTE(ch >> 8);
    const BYTE i = BYTE(ch & 0xFF);
    // The byte subtraction wraps for indexes below 32: in set 0, index 31 becomes 255 and fails,
    // 32 becomes 0 and passes, and 126 becomes 94, the last below the size of 95. These two sets
    // also lie inside the table's range, so they must be tested before the plain lookup.
    if (s == kTySetAscii || s == kTySetAsciiTwo)
        return BYTE(i - kTyFirstPrintable) < kTyCharSetSizes[s] ? TRUE : FALSE;
    if (s < sizeof(kTyCharSetSizes))
        return i < kTyCharSetSizes[s] ? TRUE : FALSE;
    if (s >= kTySetFirstOpen && s <= kTySetLastOpen)
        return i != 0xFF ? TRUE : FALSE;
    return FALSE;
}

int EdtTypingState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams == 0)
        return 1;
    if (tok.m_wNumber == kCmdTypeCharacter) {
        if (!tok.CheckParam(0, kTpTypeU, TRUE) || !EdtIsValidChar(WCHAR16(tok.GetParamShort(0))))
            return 1;
        if (tok.m_cParams >= 2 && !tok.CheckParam(1, kTpTypeU, TRUE))
            return 2;
        return 0;
    }
    for (UINT i = 0; i < tok.m_cParams; ++i) {
        if (!TyIsFilledString(tok, i))
            return int(i + 1);
    }
    return 0;
}

void EdtTypeTokenTexts(const CQMToken& tok, WORD cRepeat)
{
    CTyTypingNest nest;
    (void)EngPrepareTyping();   // typing goes on whatever it answers
    for (UINT i = 0; i < tok.m_cParams; ++i) {
        if (!TyIsFilledString(tok, i))
            continue;
        const auto* pwz = static_cast<LPCWSTR16>(tok.ParamPointer(i));
        // The echo stands outside the repeat loop: with cRepeat 3 a text is echoed once and
        // inserted three times, and with cRepeat 0 it is still echoed.
        if (!EngStateTest(&g_eng.dwStateFlags, kEngStateNoTypePrep))
            EdtEchoTypedText(pwz);
        for (WORD n = 0; n < cRepeat; ++n)
            FmtInsertTypedText(pwz);
    }
}

int TypeChar(CQMToken* pToken)
{
    if (pToken->m_cParams < 2)
        return 0;
    // Parameter 0 becomes the high byte: set 4 with offset 17 gives 0x0411.
    TyTypeOne(WCHAR16((pToken->GetParamByte(0) << 8) | pToken->GetParamByte(1)));
    return 0;
}

int MinusSign(CQMToken* /*pToken*/)
{
    CTyTypingNest nest;
    (void)EngPrepareTyping();
    const WCHAR16 awz[2] = {kTyCharMinus, 0};
    EdtEchoTypedText(awz);
    EdtRequestLineRedraw();
    // The typeover step must come before the insert, because it deletes the character that the
    // sign replaces.
    EdtTypeoverPrepare(kTyCharMinus);
    EngAfterEditUpdate();
    const CHARMAP* pMap = g_eng.doc.pDocCharMap;
    const WORD wByte = pMap != nullptr ? SysCharMapFromChar(pMap, kTyCharMinus) : 0;
    // Only a value from 1 to 0xFF fits the single byte inserted here; a missing map, a 0 or a
    // wider value takes the extended form.
    if (wByte != 0 && wByte <= 0xFF) {
        EngInsertByte(BYTE(wByte));
    } else {
        EngInsertByte(kCodeExtChar);
        (void)EngInsertWord(kTyCharMinus);
        EngInsertByte(kCodeExtChar);
    }
    (void)FmtInvalidateAll();
    EdtRequestLineRedraw();
    return 0;
}

int EdtHardPageCommand(CQMToken* /*pToken*/)
{
    return EdtTypeBreak(kCodeHardPage, FALSE);
}

int HardColumnBreak(CQMToken* /*pToken*/)
{
    return EdtTypeBreak(kCodeHardColumn, TRUE);
}

int EdtTypeBreak(BYTE bCode, BOOL fPrepare)
{
    // The style layer is asked first, under the break's own command number. A non-zero answer ends
    // the command here, with no typeover step run and no code inserted.
    if (StyHandleReturn(bCode == kCodeHardColumn ? kCmdHardColumnBreak : kCmdHardPage) != 0) {
        (void)EdtNoteChangedRange();
        return 0;
    }
    (void)EdtNoteChangedRange();
    {
        // The enclosing block ends the nesting before the word processing below, which therefore
        // runs with the typing counter back at its former value.
        CTyTypingNest nest;
        if (fPrepare)
            (void)EngPrepareTyping();
        EdtTypeoverPrepare(bCode);
        BYTE& bMode = g_eng.doc.bSelMode;
        const bool bReview = (bMode & kEngSelModeReview) != 0;
        if (bReview)
            bMode |= kTyInsModeReviewer;
        (void)EdtInsertBreakCode(bCode);
        if (bReview)
            bMode &= BYTE(~kTyInsModeReviewer);
    }
    PrfProcessTypedWord(kTyWordEndHardReturn);
    (void)EdtNoteChangedRange();
    return 0;
}

int EdtInsertBreakCode(BYTE bCode)
{
    BYTE hBox = kEngMarkNone;
    // Codes below the hard page code skip the search. The counter tested here is not the typing
    // counter that EdtTypeBreak raises, so a typed break can still qualify.
    if (g_eng.cNestCounter == 0 && (g_eng.doc.bPlaceFlags & kTyPlaceAuto) != 0 && bCode >= kCodeHardPage &&
        bCode <= kCodeHardReturn && g_eng.doc.hParent == nullptr)
        hBox = TyFindAnchoredBoxOnLine();
    if (hBox != kEngMarkNone) {
        EngMarkGoto(hBox);
        EngMarkFree(hBox);
    }
    // Taken after any jump to a box, and with the same call as the end marker in
    // EdtRestoreDeletion, which keeps after inserted text: returning to it leaves the insertion
    // point behind the new code.
    const BYTE hHere = EngMarkSaveBefore();
    EngAfterEditUpdate();
    EngInsertByte(bCode);
    (void)FmtInvalidateAll();
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    return 0;
}

int Typeover(CQMToken* pToken)
{
    if ((g_eng.doc.bSelMode & kEngSelModeReview) != 0)
        return 0;
    // A missing State counts as 0 and turns the mode off.
    const LONG lState = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lState != 0)
        g_eng.doc.bTypeover |= kEngTypeoverOn;
    else
        g_eng.doc.bTypeover &= BYTE(~kEngTypeoverOn);
    return 0;
}

int TypeoverKey(CQMToken* /*pToken*/)
{
    CQMToken set(kCmdTypeover);
    if (!set.SetParamCount(1))
        return 0;
    set.SetParamInteger(0, TyTypeoverOn() ? 0 : 1);
    (void)set.Send();
    return 0;
}

void EdtTypeoverPrepare(WCHAR16 ch)
{
    if (!TyTypeoverOn())
        return;
    // Each pass either returns or deletes or steps over a code and looks again, so one call
    // replaces at most one character. With a soft hyphen before c, the first pass deletes the
    // hyphen and the second deletes c, if the typed character may replace it.
    for (;;) {
        const WORD wCode = EngSkipForwardWhile();
        if (EngTextCursorAtEnd())
            return;
        const BYTE bLead = BYTE(wCode & 0xFF);
        if (bLead == kCodeHyphenSoftReturn || bLead == kCodeSoftHyphen) {
            if (EngDeleteForward() == 0)
                return;   // a code that will not go would hold the step here for ever
            continue;
        }
        // Codes below kCodeSingleFirst go straight to the replace test. A failed advance must end
        // the step, or the loop would meet the same code again.
        if (bLead >= kCodeSingleFirst && EngCodeAllowedHere(bLead, BYTE(wCode >> 8)) != 0) {
            if (FmtCodeAdvance() == 0)
                return;
            continue;
        }
        // This code stays, so the typed character is added without replacing anything.
        if (!EdtCodeReplaceable(wCode, ch))
            return;
        if (EngDeleteForward() == 0)
            return;
        // A deletion kept for undo leaves the cursor behind the hidden run it made: the typed
        // character goes there, after the run, never back inside it where it would be hidden too.
        BYTE bKind = 0;
        WORD wStep = 0;
        if (!EngBracketBefore(&bKind, &wStep) || bKind != kEngBrClose)
            (void)EngSkipBackWhile();
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        return;
    }
}
