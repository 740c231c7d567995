// attributes.cpp: the attribute commands and the attribute-code routines they share with the
// engine's typed-attribute path.
#include "commands/attributes.h"

#include "boxes/hidden/hiddentext.h"
#include "cmdnumbers.h"
#include "codes/collectseams.h"
#include "commands/apphooks.h"
#include "commands/attrwrite.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/codeat.h"
#include "engine/brackets.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/redrawflags.h"
#include "engine/rangedelete.h"
#include "engine/seams.h"
#include "engine/typingprep.h"
#include "engine/stepping.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/windowglue.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "tables/cellattrs.h"

namespace {

constexpr int kAtcNoteRedline = 17;     // go-to kinds noted after redline and strikeout
constexpr int kAtcNoteStrikeout = 18;
constexpr BYTE kAtcSizeNormal = 5;
constexpr BYTE kAtcPositionNormal = 7;
constexpr WORD kAtcSizeMask = 0x001F;       // attributes 0 to 4
constexpr WORD kAtcPositionMask = 0x0060;   // attributes 5 and 6

BYTE AtcAttr(WORD wCode)
{
    return BYTE(wCode >> 8) & 0x3F;
}
BYTE AtcOpposite(BYTE bCode)
{
    return bCode == kCodeAttrOn ? kCodeAttrOff : kCodeAttrOn;
}
WORD AtcBit(BYTE bAttr)
{
    return bAttr < 16 ? WORD(1u << bAttr) : 0;
}
bool AtcHasSelection()
{
    return g_eng.doc.wSelection != 0;
}

// The attribute masks of a selection: on at its first end, on at its last end, and those with a
// code between the two. The insertion end's mask is the formatter's running mask, the anchor's
// the one the selection keeps; the codes are read with raw steps and the cursor comes back.
struct ATCSELATTRS {
    WORD wStart;
    WORD wEnd;
    WORD wInside;
};
ATCSELATTRS AtcSelectionAttrs()
{
    const DOCSTATE& d = g_eng.doc;
    ATCSELATTRS s{};
    const BYTE hBack = EngMarkSave();
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    const int nSame = EdtOrderSelectionMarks(&hFirst, &hLast);
    const WORD wAnchor = WORD(d.dwSelAnchorAttrs);
    const WORD wInsert = g_fmt.wAttrMask;
    if (nSame != 0 || hFirst == kEngMarkNone) {
        s.wStart = s.wEnd = wInsert;
        EngMarkReturn(hBack);
        return s;
    }
    const bool bAnchorFirst = hFirst == d.hSelAnchor;
    s.wStart = bAnchorFirst ? wAnchor : wInsert;
    s.wEnd = bAnchorFirst ? wInsert : wAnchor;
    EngMarkSeek(hFirst);
    while (EngMarkCompare(hLast) == 4) {
        ENGCODEAT c;
        if (!EngCodeAtCursor(&c))
            break;
        if (c.bLead == kCodeAttrOn || c.bLead == kCodeAttrOff)
            s.wInside |= AtcBit(c.bSubgroup & 0x3F);
        if (EngTextMoveForward(c.cbSize == 0 ? 1 : c.cbSize) != 0)
            break;
    }
    // The walk was raw, so the formatter's state is still that of the cursor's place: the way
    // back is raw too. A formatted return would step back over the selection's line ends from
    // the state of its start and leave the line count a line short for every one of them.
    EngMarkSeekFree(hBack);
    return s;
}

// Selects the word at the insertion point when automatic word selection applies; true when a
// temporary selection was opened, which EndWordSelection closes. A quick font that selected
// nothing applies at the cursor without one.
bool AtcAutoSelectWord()
{
    if (g_eng.fApplyAtCursor != 0)
        return false;
    return EngSelectStart(0, 0) != 0;
}
void AtcEndWordSelection(bool bOpened)
{
    if (bOpened)
        CmdAppEndModalState();
}

// One attribute code through the insertion driver. Over a selection the driver works from the
// insertion point and leaves the cursor at the selection's first end; when the insertion point
// is the far end (a selection made forwards) the next code of the same command must start from
// there again, or it would take the first end for the insertion point and land there.
void AtcInsertOne(BYTE bCode, BYTE bAttr)
{
    const BYTE hInsert = g_eng.doc.hSavedInsertMark;
    if (AtcHasSelection() && hInsert != kEngMarkNone && EngMarkCompare(hInsert) != 2)
        EngMarkGoto(hInsert);
    BYTE b = bAttr;
    (void)EngInsertCode(bCode, bAttr, 0, &b, nullptr, nullptr);
}

// ---- Changes at the insertion point ----
// Without a selection a command changes the attributes of what is typed at the insertion point
// and leaves the text on both sides as it was. Its codes go in after the cursor; when it is
// done the cursor is taken past them (typing lands after them), and after the cursor go the
// codes that give the text after it its own attributes back.
struct ATCPOINT {
    bool bActive;     // a command at the insertion point is running
    bool bWord;       // one of its codes went over an automatically selected word
    WORD wFollow;     // attributes 0 to 15 of the text after the cursor when it began
    WORD wTouched;    // the attributes it wrote codes for, with the families they switch
    WORD wTakenBack;  // the attributes whose earlier change at this point it took out
};
ATCPOINT g_atcPoint{};

// Attributes 0 to 15 as they are past the run of attribute codes right after the cursor: those
// of the text that follows.
WORD AtcAttrsAhead()
{
    WORD w = 0;
    for (BYTE a = 0; a < 16; ++a)
        if (EdtAttrOnAhead(a, (g_fmt.wAttrMask & AtcBit(a)) != 0))
            w |= AtcBit(a);
    return w;
}

void AtcPointBegin()
{
    g_atcPoint = ATCPOINT{};
    // A quick font applied at the cursor sets its own codes there, face and size among them. A
    // style's codes edited as a text have no text after the cursor to keep its attributes: a code
    // written there goes into the style alone (an off code after it would take it back).
    if (AtcHasSelection() || g_eng.fApplyAtCursor != 0 || g_eng.doc.wContextKind == kEngKindStyle)
        return;
    g_atcPoint.bActive = true;
    g_atcPoint.wFollow = AtcAttrsAhead();
}

// Notes that the running command writes a code for the attribute (and so may switch the other
// members of its family).
void AtcPointTouch(BYTE bAttr)
{
    WORD w = AtcBit(bAttr);
    if ((w & kAtcSizeMask) != 0)
        w = kAtcSizeMask;
    if ((w & kAtcPositionMask) != 0)
        w = kAtcPositionMask;
    g_atcPoint.wTouched |= w;
}

// Steps over the codes of the touched attributes right after the cursor (those the command
// wrote come first) and the undo marks around them (not over deleted codes kept for undo),
// stopping at a code of any other attribute
// (one that was there before, for the text after it), and answers attributes 0 to 15 past them:
// wAtCursor changed by each code passed (the same base the text's attributes ahead were read
// from, so the two compare).
WORD AtcStepOverAttrRun(WORD wAtCursor, WORD wTouched)
{
    WORD w = wAtCursor;
    for (;;) {
        BYTE bKind = 0;
        WORD wStep = 0;
        const bool bBracket = EngBracketAfter(&bKind, &wStep) != FALSE;
        // A run of deleted codes kept for undo ends the walk: it is no code in force.
        if (bBracket && (bKind & kEngBrMarkBit) == 0)
            return w;
        const bool bMark = bBracket;
        const WORD wCode = EngCodePeek();
        const BYTE bLead = BYTE(wCode & 0xFF);
        if (!bMark && bLead != kCodeAttrOn && bLead != kCodeAttrOff)
            return w;
        if (!bMark && (AtcBit(AtcAttr(wCode)) & wTouched) == 0)
            return w;
        const DWORD dwBefore = EngTextCursorOffset();
        (void)FmtCodeAdvance();
        if (EngTextCursorOffset() == dwBefore)
            return w;
        if (!bMark)
            w = bLead == kCodeAttrOn ? WORD(w | AtcBit(AtcAttr(wCode))) : WORD(w & ~AtcBit(AtcAttr(wCode)));
    }
}

void AtcPointEnd()
{
    const ATCPOINT p = g_atcPoint;
    g_atcPoint = ATCPOINT{};
    if (!p.bActive || p.bWord || AtcHasSelection())
        return;
    const WORD wChanged = WORD((AtcStepOverAttrRun(g_fmt.wAttrMask, p.wTouched) ^ p.wFollow) & p.wTouched & ~p.wTakenBack);
    if (wChanged == 0)
        return;
    // Written after the cursor, which stays before them: typing goes in front of them.
    const BYTE bMode = g_eng.bEditMode;
    if ((bMode & kEngEditModeRevisions) != 0)
        g_eng.bEditMode |= kEngEditModeReview;
    for (BYTE a = 0; a < 16; ++a) {
        if ((wChanged & AtcBit(a)) == 0)
            continue;
        BYTE b = a;
        (void)EngWriteCodeImageAll((p.wFollow & AtcBit(a)) != 0 ? kCodeAttrOn : kCodeAttrOff, 0, 0, &b);
    }
    g_eng.bEditMode = bMode;
}

// At the insertion point, right after the opposite code and right before this one (the codes
// an earlier command left there with nothing typed between), the two are taken out instead:
// the change is taken back. True when they were.
bool AtcTakeBackPointChange(BYTE bCode, BYTE bAttr)
{
    if (AtcHasSelection())
        return false;
    if (EdtCancelAttrCode(bCode, bAttr, FALSE) != 0 || EdtFindAttrCodeAhead(bCode, bAttr, FALSE) != 0)
        return false;
    (void)EdtFindAttrCodeAhead(bCode, bAttr, TRUE);
    (void)EdtCancelAttrCode(bCode, bAttr, TRUE);
    // The text after the point has its attribute as before; the formatter's mask, which the
    // code taken out before the cursor had set, no longer tells it.
    g_atcPoint.wTakenBack |= AtcBit(bAttr);
    return true;
}

// Inserts one attribute code: without a selection and with no code of the attribute next to the
// insertion point, over the word there when automatic selection applies.
void AtcInsertCode(BYTE bCode, BYTE bAttr)
{
    // The command's first code at the insertion point: when the codes after the cursor (an
    // earlier change's counterparts, say italic and then bold switched off) settle this
    // attribute as asked only behind another attribute's code, the text typed at the cursor
    // would keep the old state; that code is taken out and written at the cursor instead.
    const bool bFirst = g_atcPoint.bActive && g_atcPoint.wTouched == 0;
    AtcPointTouch(bAttr);
    if (AtcTakeBackPointChange(bCode, bAttr))
        return;
    if (bFirst && bAttr < 16 && ((g_fmt.wAttrMask & AtcBit(bAttr)) != 0) == (bCode == kCodeAttrOff) &&
        EdtAttrCodeBehindOthers(bCode, bAttr))
        (void)EdtFindAttrCodeAhead(bCode, bAttr, TRUE);
    bool bOpened = false;
    if (!AtcHasSelection() && EdtFindAttrCodeAhead(bCode, bAttr, FALSE) != 0 && EdtCancelAttrCode(bCode, bAttr, FALSE) != 0)
        bOpened = AtcAutoSelectWord();
    if (bOpened)
        g_atcPoint.bWord = true;
    AtcInsertOne(bCode, bAttr);
    AtcEndWordSelection(bOpened);
}

// A character selection lying exactly over the text of a cell whose attributes include some of
// wBits: the cell keeps the rest as its own word (it no longer follows its column's), written
// back into the cell.
bool AtcClearCellAttrs(WORD wBits)
{
    WORD wMask = 0;
    WORD wFlags = 0;
    if (!TblCursorCellAttrs(&wMask, &wFlags) || (wMask & wBits) == 0)
        return false;
    const WORD wKind = g_eng.doc.wSelection;
    if (wKind != kSelChar && wKind != kSelCharNoCell)
        return false;
    if (!TblSelectionIsCellText())
        return false;
    TblWriteCursorCellAttrs(WORD(wMask & ~wBits), WORD(wFlags & ~kTblCellInheritAttrs));
    EngMarkGoto(g_eng.doc.hSavedInsertMark);
    return true;
}

void AtcApplyAppearance(WORD wCommand, BYTE bAttr)
{
    if (g_pStyCollectContext != nullptr) {
        EdtRecordAttrChange(wCommand == kCmdAttributeAppearanceOn    ? kAttrChangeOn
                            : wCommand == kCmdAttributeAppearanceOff ? kAttrChangeOff
                                                            : kAttrChangeToggle,
                            bAttr);
        return;
    }
    if (AtcClearCellAttrs(AtcBit(bAttr)))
        return;
    BYTE bCode = wCommand == kCmdAttributeAppearanceOff ? kCodeAttrOff : kCodeAttrOn;
    if (wCommand == kCmdAttributeAppearanceToggle) {
        bool bOn = false;
        if (AtcHasSelection()) {
            // Off only when the attribute runs unbroken over the whole selection.
            const ATCSELATTRS s = AtcSelectionAttrs();
            const WORD w = AtcBit(bAttr);
            bOn = (s.wStart & w) != 0 && (s.wEnd & w) != 0 && (s.wInside & w) == 0;
        } else {
            bOn = (g_fmt.wAttrMask & AtcBit(bAttr)) != 0;
        }
        bCode = bOn ? kCodeAttrOff : kCodeAttrOn;
    }
    AtcInsertCode(bCode, bAttr);
    if (bAttr == kAttrRedline)
        CmdNoteChange(kAtcNoteRedline);
    if (bAttr == kAttrStrikeout)
        CmdNoteChange(kAtcNoteStrikeout);
}

// Sends a product command with one integer cell.
int AtcSendWithAttr(WORD wCommand, LONG lAttr)
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(1) == 0)
        return kTokFailed;
    (void)tok.SetParamInteger(0, lAttr);
    return tok.Send();
}

// The keys: number, attribute, and the family of commands they send.
enum : BYTE { kAtcKeyAppearance, kAtcKeyPosition, kAtcKeySize };
struct ATCKEY {
    WORD wNumber;
    BYTE bAttr;
    BYTE bFamily;
};
constexpr ATCKEY kAtcKeys[] = {
    {0x821F, 12, kAtcKeyAppearance}, {0x8220, 14, kAtcKeyAppearance}, {0x8221, 11, kAtcKeyAppearance},
    {0x8222, 8, kAtcKeyAppearance},  {0x8223, 10, kAtcKeyAppearance}, {0x8224, 13, kAtcKeyAppearance},
    {0x8225, 7, kAtcKeyAppearance},  {0x8226, 9, kAtcKeyAppearance},  {0x8227, 15, kAtcKeyAppearance},
    {0x8228, 5, kAtcKeyPosition},    {0x8229, 6, kAtcKeyPosition},    {0x822A, 4, kAtcKeySize},
    {0x822B, 3, kAtcKeySize},        {0x8232, 2, kAtcKeySize},        {0x8233, 1, kAtcKeySize},
    {0x8234, 0, kAtcKeySize},
};

}  // namespace

WORD EdtSelectionCommonAttrs()
{
    const ATCSELATTRS s = AtcSelectionAttrs();
    return WORD(s.wStart & s.wEnd & ~s.wInside);
}

int EdtFindAttrCodeAhead(BYTE bCode, BYTE bAttr, BOOL fDelete)
{
    const BYTE h = EngMarkSave();
    int nResult = 1;
    for (WORD w = EngSkipForwardWhile(); w != 0; w = EngSkipForwardWhile()) {
        if (BYTE(w & 0xFF) != bCode)
            break;
        if (AtcAttr(w) == bAttr) {
            if (fDelete)
                (void)EngDeleteForwardNested();
            nResult = 0;
            break;
        }
        (void)FmtCodeAdvance();
    }
    EngMarkReturn(h);
    return nResult;
}

int EdtCancelAttrCode(BYTE bCode, BYTE bAttr, BOOL fDelete)
{
    const BYTE bOpposite = AtcOpposite(bCode);
    const BYTE h = EngMarkSaveBefore();
    int nResult = 1;
    while (EngTextCursorOffset() != 0) {
        const WORD w = EngCodePeekBack();
        if (EngIsSkipCode(w) != 0) {
            (void)FmtCodeRetreat();
            continue;
        }
        if (BYTE(w & 0xFF) != bOpposite)
            break;
        (void)FmtCodeRetreat();
        if (AtcAttr(w) == bAttr) {
            if (fDelete)
                (void)EngDeleteForwardNested();
            nResult = 0;
            break;
        }
    }
    EngMarkReturn(h);
    return nResult;
}

int EdtAttrCodeIsRedundant(const BYTE* pCode)
{
    const BYTE bAttr = pCode[1] & 0x3F;
    const bool bOn = (g_fmt.wAttrMask & AtcBit(bAttr)) != 0;
    return pCode[0] == (bOn ? kCodeAttrOn : kCodeAttrOff) ? 1 : 0;
}

void EdtRecordAttrChange(int nChange, BYTE bAttr)
{
    STYCOLLECTCONTEXT* p = g_pStyCollectContext;
    if (p == nullptr || bAttr >= 32)
        return;
    const bool bHigh = bAttr >= 16;
    WORD& wOn = bHigh ? p->wAttrOnHigh : p->wAttrOn;
    WORD& wChanged = bHigh ? p->wAttrChangedHigh : p->wAttrChanged;
    const WORD w = WORD(1u << (bAttr & 0x0F));
    const bool bSet = (wOn & w) != 0;
    if ((nChange == kAttrChangeOn && bSet) || (nChange == kAttrChangeOff && !bSet))
        return;
    wChanged |= w;
    wOn ^= w;
}

int CmdAttributeAppearance(CQMToken* pToken)
{
    const WORD wCommand = pToken->m_wNumber;
    if (!AtcHasSelection())
        (void)EngPrepareTyping();
    AtcPointBegin();
    // The cells are walked from the last; each one's range goes in increasing order.
    for (UINT i = pToken->m_cParams; i-- > 0;) {
        const LONG v = pToken->ParamValue(i);
        if (v < kAttrFirstAppearance || v > kAttrEvery) {
            AtcPointEnd();
            return 0;
        }
        const BYTE bFirst = v == kAttrEvery ? BYTE(kAttrFirstAppearance) : BYTE(v);
        const BYTE bLast = v == kAttrEvery ? BYTE(kAttrLastAppearance) : BYTE(v);
        for (BYTE a = bFirst; a <= bLast; ++a)
            AtcApplyAppearance(wCommand, a);
    }
    AtcPointEnd();
    if (AtcHasSelection()) {
        // The selected text changed width: the window is drawn again, the highlight from where
        // its ends now stand.
        EdtRetakeSelectionPlaces();
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    }
    CmdRefreshAfterChange();
    return 0;
}

int CmdAttributeSizeOrPosition(CQMToken* pToken)
{
    const WORD wCommand = pToken->m_wNumber;
    const bool bPosition = wCommand == kCmdAttributePosition || wCommand == kCmdAttributePositionToggle;
    const bool bToggle = wCommand == kCmdAttributeRelativeSizeToggle || wCommand == kCmdAttributePositionToggle;
    const LONG v = pToken->m_cParams > 0 ? pToken->ParamValue(0) : 0;
    const BYTE bNormal = bPosition ? kAtcPositionNormal : kAtcSizeNormal;
    const BYTE bFirst = bPosition ? kAttrSuperscript : 0;
    if (v < bFirst || v > bNormal)
        return 0;
    const bool bNormalAsked = v == bNormal;
    const BYTE bAttr = BYTE(v);
    const WORD wFamily = bPosition ? kAtcPositionMask : kAtcSizeMask;

    if (g_pStyCollectContext != nullptr) {
        if (!bNormalAsked)
            EdtRecordAttrChange(bToggle ? kAttrChangeToggle : kAttrChangeOn, bAttr);
        return 0;
    }
    if (!bNormalAsked && AtcClearCellAttrs(AtcBit(bAttr)))
        return 0;

    WORD wOn = 0;
    if (!AtcHasSelection()) {
        wOn = g_fmt.wAttrMask & wFamily;
    } else {
        // A family that changes inside the selection or between its ends counts as all off.
        const ATCSELATTRS s = AtcSelectionAttrs();
        const WORD w = bNormalAsked ? wFamily : AtcBit(bAttr);
        if ((s.wInside & w) == 0 && (s.wStart & w) == (s.wEnd & w))
            wOn = s.wStart & wFamily;
    }
    AtcPointBegin();
    for (BYTE a = bFirst; a < bNormal; ++a)
        if ((wOn & AtcBit(a)) != 0)
            AtcInsertCode(kCodeAttrOff, a);
    if (!bNormalAsked && !(bToggle && (wOn & AtcBit(bAttr)) != 0))
        AtcInsertCode(kCodeAttrOn, bAttr);
    AtcPointEnd();
    return 0;
}

int CmdAttributeNormal(CQMToken* /*pToken*/)
{
    if (AtcClearCellAttrs(0xFFFF))
        return 0;
    WORD wOff = 0;
    bool bOpened = false;
    AtcPointBegin();
    if (AtcHasSelection()) {
        const ATCSELATTRS s = AtcSelectionAttrs();
        wOff = s.wStart | s.wInside;
    } else {
        wOff = g_fmt.wAttrMask;
        if (wOff != 0)
            bOpened = AtcAutoSelectWord();
        g_atcPoint.bWord = bOpened;
    }
    for (BYTE a = 0; a < 16; ++a) {
        if ((wOff & AtcBit(a)) == 0)
            continue;
        AtcPointTouch(a);
        if (!bOpened && AtcTakeBackPointChange(kCodeAttrOff, a))
            continue;
        AtcInsertOne(kCodeAttrOff, a);
    }
    AtcEndWordSelection(bOpened);
    AtcPointEnd();
    return 0;
}

int CmdAttributeKey(CQMToken* pToken)
{
    const ATCKEY* pKey = nullptr;
    for (const ATCKEY& k : kAtcKeys)
        if (k.wNumber == pToken->m_wNumber)
            pKey = &k;
    if (pKey == nullptr)
        return kTokFailed;
    const bool bGiven = pToken->m_cParams > 0 && pToken->HasParam(0);
    const bool bOnAsked = bGiven && pToken->ParamValue(0) != 0;

    if ((g_eng.doc.wSelection & kSelGroupTable) != 0) {
        WORD wMask = 0;
        WORD wFlags = 0;
        (void)TblCursorCellAttrs(&wMask, &wFlags);
        const bool bOn = bGiven ? bOnAsked : (wMask & AtcBit(pKey->bAttr)) == 0;
        (void)AtcSendWithAttr(bOn ? kCmdTableCellAttributeOn : kCmdTableCellAttributeOff, pKey->bAttr);
    } else if (pKey->bFamily == kAtcKeyAppearance) {
        const WORD wCommand = !bGiven ? WORD(kCmdAttributeAppearanceToggle) : bOnAsked ? WORD(kCmdAttributeAppearanceOn) : WORD(kCmdAttributeAppearanceOff);
        (void)AtcSendWithAttr(wCommand, pKey->bAttr);
    } else {
        const bool bPosition = pKey->bFamily == kAtcKeyPosition;
        const WORD wPlain = bPosition ? WORD(kCmdAttributePosition) : WORD(kCmdAttributeRelativeSize);
        const WORD wToggle = bPosition ? WORD(kCmdAttributePositionToggle) : WORD(kCmdAttributeRelativeSizeToggle);
        const BYTE bNormal = bPosition ? kAtcPositionNormal : kAtcSizeNormal;
        (void)AtcSendWithAttr(bGiven ? wPlain : wToggle, !bGiven || bOnAsked ? pKey->bAttr : bNormal);
    }
    CQMToken format(kCmdTableFormat);
    (void)format.Send();
    return 0;
}

int CmdFontHiddenToggle(CQMToken* pToken)
{
    if (g_eng.hDocCurrent == nullptr)
        return kTokFailed;
    const LONG lState = pToken->m_cParams > 0 && pToken->HasParam(0)
                            ? pToken->ParamValue(0)
                            : (BoxHiddenTextShown() ? 0 : 1);
    (void)AtcSendWithAttr(kCmdHiddenText, lState);
    return 0;
}
