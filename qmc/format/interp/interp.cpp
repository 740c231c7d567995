// interp.cpp: the forward code interpreter: the entry steps, the overflow check, and the cases
// of the single-byte, fixed-length and variable-length codes.
#include "format/interp/interp.h"
#include "engine/enghooks.h"
#include "format/settingvalue.h"
#include "format/interp/bracketrun.h"

#include "display/lines/dsplists.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/inshandlers.h"
#include "engine/predicates.h"
#include "engine/widechar.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/breaks/breakutil.h"
#include "format/breaks/lineend.h"
#include "format/breaks/relay.h"
#include "format/breaks/justify.h"
#include "format/handlers/codeattrs.h"
#include "format/interp/codeview.h"
#include "format/interp/alignrun.h"
#include "format/interp/extremes.h"
#include "format/interp/groups.h"
#include "format/interp/savedarea.h"
#include "format/state/codestack.h"
#include "format/state/fmtroutines.h"
#include "format/state/restore.h"
#include "format/state/widewidth.h"
#include "format/stepseams.h"
#include "engine/textdelete.h"

namespace {

constexpr BYTE kInterpModeHyphen = 0x01;       // a hyphenation point lies in the zone
constexpr BYTE kInterpLineSkipSecond = 0x40; // a second attribute-on of an open attribute is dropped
constexpr BYTE kInterpLineRedraw = 0x08; // the line's highlight changed: redraw it
constexpr BYTE kInterpWrapRunning = 0x04;
constexpr WORD kInterpAttrExclusive = 0x60;       // attributes 5 and 6 exclude each other
constexpr BYTE kInterpHighlightOn = 0xFB;
constexpr BYTE kInterpHighlightOff = 0xFC;
constexpr BYTE kInterpGroupStyle = 0xDD;
constexpr WORD kInterpTableDefinition = 0x2AD4;
constexpr WORD kInterpTableColumn = 0x2CD4;
constexpr WORD kInterpTableColumnsEnd = 0x2BD4;
constexpr WORD kInterpParaNumberBegin = 0x32D4;
constexpr UINT kInterpColorBytes = 4;
constexpr WCHAR16 kInterpHyphen = 0x2D;
constexpr WCHAR16 kInterpSpace = 0x20;
constexpr BYTE kInterpTabGroup = 0xE0;              // the tab codes

bool InterpWrapping()
{
    return (g_fmt.bWrapState & kInterpWrapRunning) != 0;
}

// The overflow check of the entry: 5 (interpDepth lowered) when the line must be wrapped first.
int InterpCheckOverflow(const FMTCODEVIEW& v)
{
    FMTSTATE& f = g_fmt;
    const WORD w = v.wWord;
    if (EngBreakIndex(w) != kEngNoBreak && EngIsNotSoftBreak(w) == 0) {
        if (InterpWrapping() || f.lineBreakPoints != 0)
            return 0;
        if (EngCallHook(g_engHooks.pfnHyphBreakLine, 0) == 0)
            return 0;
        --f.interpDepth;
        return kFmtInterpRestart;
    }
    if (InterpWrapping() || (f.bStepByte2 & 0x20) != 0 || (f.bKeepLineByte & 0x01) != 0)
        return 0;
    const BYTE b = v.bCode;
    if ((b >= 0x82 && b <= 0x85) || b == kCodeHyphenIgnore || w == 0x38D4 || w == 0x39D4)
        return 0;
    const bool bTaken = (f.fmtMode & kFmtModeBreakTaken) != 0;
    bool bForce = !bTaken && f.lineTextChars > 1;
    // A line end past the limit of a line whose break was taken at an earlier space ends there.
    const bool bLineEnd = b >= kCodeBreakFirst && b <= kEngBreakGroup;
    if (!bForce)
        bForce = !(b == kCodeSoftSpace || bLineEnd) || (bTaken && bLineEnd && f.lineBreakPoints != 0);
    if (!bForce || FmtWrapForRestart() == 0)
        return 0;
    --f.interpDepth;
    return kFmtInterpRestart;
}

// ---- Single-byte codes --------------------------------------------------------------------

// The action of a line end: a break that is stored or left is moved over; a forced break no
// longer needed is deleted; a changed text has the code after the cursor interpreted again; a
// refusal of the table engine stays.
int InterpLineEnd(int replay, BYTE* pFlags, BYTE* pData, WORD wCode)
{
    switch (FmtProcessLineEnd(replay, pFlags, pData, wCode)) {
    case kFmtLeRemove:
        return ActDelete;
    case kFmtLeAgain:
        return ActInterpretNext;
    case kFmtLeRefused:
        return ActStay;
    default:
        return ActMove;
    }
}

bool InterpInHyphenZone()
{
    return g_fmt.lineWidth >= g_fmt.lineReserve;
}

// Rewrites the single byte after the cursor in place and has it interpreted again.
int InterpRewrite(BYTE bNew)
{
    *EngCurText().pGapEnd = bNew;
    return ActInterpretNext;
}

// 0x90 stays only behind a break code, a soft space or a hyphen (skip codes before it that are
// not breaks are passed over); the cursor returns to the code.
int InterpHyphenIgnore()
{
    const WORD wBefore = FmtCodeBeforeSkips();
    const bool bKeep = EngBreakIndex(wBefore) != kEngNoBreak || wBefore == kCodeSoftSpace ||
                       wBefore == kCodeHyphenChar;
    return bKeep ? ActMove : ActDelete;
}

int InterpSingleByte(const FMTCODEVIEW& v, int replay, bool* pbHookDone)
{
    FMTSTATE& f = g_fmt;
    const BYTE b = v.bCode;
    switch (b) {
    case 0x80:
        return FmtAdvanceSoftSpace();
    case 0x81:
        if (FmtRewrapIfPending() != 0) {
            *pbHookDone = true;
            return kFmtInterpRestart;
        }
        FmtAdvanceWideChar(kInterpSpace);
        return ActMove;
    case 0x82:
        if (InterpInHyphenZone())
            f.fmtMode |= kInterpModeHyphen;
        return ActMove;
    case 0x83:
        return replay == 0 && !InterpWrapping() ? InterpRewrite(0x82) : ActMove;
    case 0x84:
        if (InterpInHyphenZone())
            f.fmtMode |= kInterpModeHyphen;
        if (DWORD(f.lineWidth) + FmtWideWidth(kInterpHyphen) > f.lineLimit && FmtLineHasText() != 0)
            return ActRewrap;
        FmtAdvanceWideChar(kInterpHyphen);
        return ActMove;
    case 0x85:
        if (replay == 0 && !InterpWrapping())
            return ActDelete;
        FmtAdvanceWideChar(kInterpHyphen);
        return ActMove;
    case 0x86:
        if (f.lineWidth >= f.lineReserve && f.lineWidth <= f.lineLimit)
            f.fmtMode |= kInterpModeHyphen;
        return ActMove;
    case 0x87:
        if (replay == 0 && (f.interpFlags & kFmtInterpNested) == 0 && f.wOpenStyle == 0)
            return InterpRewrite(kCodeHardReturn);
        return ActMove;
    case 0x88:
        if (replay == 0)
            return ActDelete;
        FmtFinishJustifiedLine();
        FmtJustifyCountChar();
        f.bAlignByte |= 0x01;
        return ActMove;
    case 0x89:
        if (f.alignState == 0)
            return ActDelete;
        FmtFinishJustifiedLine();
        FmtJustifyCountChar();
        return ActMove;
    case 0x8A:
    case 0x8B:
        return f.fGenerating != 0 ? ActMove : ActDelete;
    case 0x8C:
        if ((f.bLineState & kFmtLineActive) == 0)
            return ActDelete;
        f.bLineState ^= kFmtLineBit10;
        return ActMove;
    case kFmtRunOpen:
        return FmtInterpretRunOpen(replay);
    case 0x8E:
        if (f.fBracketPass == 0)
            return ActDelete;
        EngDeleteBytes(1);
        return ActDropped;
    case 0x8F:
        return (g_eng.doc.bFmtFlags & 0x80) != 0 ? ActMove : ActDelete;
    case 0x90:
        return replay == 0 ? InterpHyphenIgnore() : ActMove;
    case 0x91: case 0x93: case 0x95: case 0x96:
        (void)FmtEndPendingAlignment();
        ++f.lineChars;
        return ActMove;
    case 0x92: case 0x94: case 0x97:
        ++f.lineChars;
        return ActMove;
    case 0x9B: case 0x9C: case 0xA2: case 0xA3:
        return ActDelete;
    default:
        break;
    }
    if (b >= kCodeBreakFirst && b <= kCodeSingleLast)
        return InterpLineEnd(replay, nullptr, nullptr, v.wWord);
    return ActMove;
}

// Tells the element tree of an SGML document where a code that counts as its text lies.
void InterpSgmlTextHook(WORD wCode)
{
    const FMTSTATE& f = g_fmt;
    if (EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) == FALSE || f.settings.wSgmlSuppress != 0 ||
        (f.wViewBits & 0x2080) != 0)
        return;
    if ((f.bSgmlState & 0x0B) != 0 || (f.bLineState & kFmtLineActive) != 0 ||
        EngCallHook(g_engHooks.pfnSgmlIsTextCode, FALSE, wCode) == FALSE)
        return;
    EngCallHook(g_engHooks.pfnSgmlTreeNoteText, EngTextCursorOffset());
    g_fmt.fmtMode |= kFmtModeSgmlPending;
}

// ---- Fixed-length codes -------------------------------------------------------------------

WORD InterpAttrBit(BYTE a)
{
    return a < 16 ? WORD(1u << a) : 0;
}

int InterpAttributeOn(const FMTCODEVIEW& v, int replay)
{
    DOCSTATE& d = g_eng.doc;
    const BYTE a = v.pData[0] & 0x3F;
    if ((g_fmt.bLineState & kInterpLineSkipSecond) != 0 && d.attrOnCount[a] != 0)
        return ActDelete;
    ++d.attrOnCount[a];
    if (d.attrOnCount[a] != 1)
        return replay == 0 ? ActIgnore : ActMove;
    if (replay == 0) {
        WORD wMask = InterpAttrBit(a);
        if (a == 5 || a == 6)
            wMask |= kInterpAttrExclusive;
        if ((d.attrOnMask & wMask) != 0)
            return ActIgnore;
    }
    d.attrOnMask |= InterpAttrBit(a);
    if (d.wTrackWord != 0)
        ++d.attrTrackCount[a];
    if (FmtSyncAttrWord() != 0) {
        ++g_fmt.docCharCount;
        return ActMove;
    }
    return replay == 0 ? ActIgnore : ActMove;
}

int InterpAttributeOff(const FMTCODEVIEW& v, int replay)
{
    DOCSTATE& d = g_eng.doc;
    const BYTE a = v.pData[0] & 0x3F;
    if (d.attrOnCount[a] == 0)
        return ActDelete;
    if (--d.attrOnCount[a] != 0)
        return replay == 0 ? ActIgnore : ActMove;
    if (replay == 0 && (d.attrOnMask & InterpAttrBit(a)) == 0 && a < 16)
        return ActIgnore;
    d.attrOnMask &= WORD(~InterpAttrBit(a));
    if (FmtSyncAttrWord() != 0)
        ++g_fmt.docCharCount;
    return ActMove;
}

void InterpSetHighlight(const BYTE* pColor)
{
    DOCSTATE& d = g_eng.doc;
    d.highlightOn = pColor != nullptr ? 1 : 0;
    static constexpr BYTE kNone[kInterpColorBytes] = {0, 0, 0, 0xFF};
    std::copy_n(pColor != nullptr ? pColor : kNone, kInterpColorBytes, d.highlightOpenColor);
    g_fmt.bLineState |= kInterpLineRedraw;
}

int InterpHighlightOn(const FMTCODEVIEW& v, int replay)
{
    DOCSTATE& d = g_eng.doc;
    if (v.cbData < kInterpColorBytes)
        return replay == 0 ? ActIgnore : ActMove;
    if (d.highlightOn != 0 && std::equal(v.pData, v.pData + kInterpColorBytes, d.highlightOpenColor))
        return ActDelete;
    if (d.highlightOn != 0 && replay == 0) {
        // Close the open highlight in front of this code: 0xFC with the open colour, then this
        // code is met again with no highlight open.
        BYTE abClose[2 + kInterpColorBytes] = {kInterpHighlightOff};
        std::copy_n(d.highlightOpenColor, kInterpColorBytes, abClose + 1);
        abClose[1 + kInterpColorBytes] = kInterpHighlightOff;
        EngInsertBytes(abClose, sizeof(abClose), 0);
        return ActInterpretNext;
    }
    // In replay the closing code is not written: the open highlight closes in the state alone.
    if (d.highlightOn != 0)
        FmtCodeStackRemove(kInterpHighlightOn);
    InterpSetHighlight(v.pData);
    FmtCodeStackPush(kInterpHighlightOn, EngTextCursorOffset());
    return ActMove;
}

int InterpHighlightOff()
{
    if (g_eng.doc.highlightOn == 0)
        return ActDelete;
    InterpSetHighlight(nullptr);
    FmtCodeStackRemove(kInterpHighlightOn);
    return ActMove;
}

int InterpFixedLength(const FMTCODEVIEW& v, int replay)
{
    FMTSTATE& f = g_fmt;
    switch (v.bCode) {
    case kCodeExtChar: {
        ++f.lineCodeChars;
        if (FmtRewrapIfPending() != 0)
            return -1;
        if (v.cbData < 2)
            return ActMove;
        const WCHAR16 ch = WCHAR16(v.pData[0] | (v.pData[1] << 8));
        if (f.alignState > 0x7F)
            FmtAlignCharHook(ch);
        FmtAdvanceWideChar(ch);
        f.lastCharWide = EngWideCharTest(ch);
        InterpSgmlTextHook(v.wWord);
        return ActMove;
    }
    case kCodeBracket:
        return EngApplyF1Code();
    case kCodeAttrOn:
        return v.cbData >= 1 ? InterpAttributeOn(v, replay) : ActMove;
    case kCodeAttrOff:
        return v.cbData >= 1 ? InterpAttributeOff(v, replay) : ActMove;
    case kInterpHighlightOn:
        return InterpHighlightOn(v, replay);
    case kInterpHighlightOff:
        return InterpHighlightOff();
    default:
        return ActMove;
    }
}

// ---- Variable-length codes ----------------------------------------------------------------

int InterpVariableLength(FMTCODEVIEW& v, int replay)
{
    if (v.bCode == kEngBreakGroup)
        return InterpLineEnd(replay, v.pFlags, v.pData, v.wWord);
    if (replay == 0 && EngSavedAreaSize(v.wWord) != 0) {
        UINT cb = EngSavedAreaSize(v.wWord);
        FmtResizeSavedArea(&cb, &v.pFlags, &v.pData);
        if (!FmtDecodeAfter(&v) || !v.fWhole)
            return ActStay;
    }
    return FmtGroupCodeHandler(replay, v);
}

} // namespace

bool FmtPastDirtyRange()
{
    const DOCSTATE& d = g_eng.doc;
    // No range pending: everything laid out stands as it was.
    if (d.dwDirtyStart == 0 && d.dwDirtyExtent == 0)
        return true;
    // Distances count to the end of the text: the range ends where the distance is smallest.
    const LONG lEnd = LONG(d.dwDirtyStart) - LONG(d.dwDirtyExtent);
    return LONG(EngTextCursorDistance()) <= lEnd;
}

int FmtReplayNow()
{
    const DOCSTATE& d = g_eng.doc;
    if ((d.bFmtFlags & kEngFmtReformat) != 0)
        return 0;
    // A paragraph whose lines are being pulled up is laid out anew to its end.
    if (FmtRelayingParagraph())
        return 0;
    // A line laid out for the first time has no earlier layout to replay: its codes act as inside
    // the reformat range (a conditional end of page on a later line of a text laid out from the
    // top balances its page), as its line end is decided. A text stepped without display lists
    // is measured, not laid out, and keeps to the range.
    if (d.aLists[kDspListLines].cPerBlock != 0 && !FmtLineLaidOutBefore())
        return 0;
    return FmtPastDirtyRange() ? 1 : 0;
}

bool FmtWrapsEditedLine()
{
    const DOCSTATE& d = g_eng.doc;
    if ((d.bFmtFlags & kEngFmtReformat) != 0 || (d.dwDirtyStart == 0 && d.dwDirtyExtent == 0))
        return false;
    if (d.aLists[kDspListLines].cPerBlock == 0 || !FmtLineLaidOutBefore() || !FmtPastDirtyRange())
        return false;
    // The line's start, counted as the range's distances are, lies before the range's end.
    const DWORD dwLength = EngTextLength();
    const DWORD dwLineStart = g_fmt.lineRec.textStart;
    if (dwLineStart > dwLength)
        return false;
    const LONG lEnd = LONG(d.dwDirtyStart) - LONG(d.dwDirtyExtent);
    return LONG(dwLength - dwLineStart) > lEnd;
}

namespace {

// A page, margin, line or paragraph setting (groups 0xD1 to 0xD4), a style code (group 0xDD), or
// an attribute switched on or off, within deleted text kept for undo; or a tab there (fTabKept,
// FmtKeptRunOpenBefore): like the characters about it, it takes no room on the line; or a paragraph
// number there (fTabKept too), which numbers nothing.
bool InterpKeptSettingCode(const FMTCODEVIEW& v, bool fTabKept)
{
    if (v.fVar && v.bCode == kInterpTabGroup)
        return fTabKept;
    // A list item's number taken off counts no item: the items after it keep their numbers.
    if (v.wWord == kInterpParaNumberBegin)
        return fTabKept;
    if (EngKeptDepth() == 0)
        return false;
    if (v.bCode == kCodeAttrOn || v.bCode == kCodeAttrOff)
        return v.cbData >= 1;
    if (v.fVar && v.bCode == kInterpGroupStyle)
        return true;
    // A table's definition, column or column-block end code kept for undo defines nothing: one
    // that a change replaced (or an Undo took out) stays beside the one in force (a second
    // definition would dissolve the table, a column would be added to it), and a whole table
    // kept (cut, or pasted and undone) is no table: its breaks start no cell either
    // (FmtTableBreakKept).
    if (v.wWord == kInterpTableDefinition || v.wWord == kInterpTableColumn || v.wWord == kInterpTableColumnsEnd)
        return true;
    if (!v.fVar || v.bCode < 0xD1 || v.bCode > 0xD4)
        return false;
    // A code whose value holds until changed, or one whose row only sets values (a one-page
    // setting such as the current page's centring is no state code, yet a kept copy of it would
    // turn the setting back on after it was turned off).
    if (EngIsNotStateCode(v.wWord) == 0)
        return true;
    const GROUPROW* pRow = FmtGroupRow(v.bCode, v.bSubgroup);
    return pRow != nullptr && pRow->kind == kGrSetting;
}

}  // namespace

bool FmtAttrCodeUncounted(BYTE bCode, BYTE bSubgroup)
{
    // As the interpreter's order has it: the kept run first, then the refusal, then the web view.
    if (EngKeptDepth() != 0 || FmtCodeRefusedHere(bCode, bSubgroup) != 0)
        return true;
    return (g_fmt.bViewFlags & 0x01) != 0 && EngCallHook(g_engHooks.pfnWebHiddenCode, 0, bCode, bSubgroup) != 0;
}

int FmtInterpretCode(BYTE /*bCode*/, WORD* pOut)
{
    FMTSTATE& f = g_fmt;
    if ((f.bLineExtremes & 0x03) != 0)
        FmtUpdateLineExtremes();
    // A space of deleted text kept for undo is no break chance and takes no room.
    if (EngKeptDepth() != 0 && EngCodePeek() == kCodeSoftSpace) {
        *pOut = kCodeSoftSpace;
        return FmtFinishCode(ActMove, pOut);
    }
    // A cell or row start kept for undo beside the one in force ends no line and starts no cell;
    // nor does a hard return kept for undo end a line, in a cell or not.
    if (FmtTableBreakKept() || FmtHardReturnKept()) {
        *pOut = EngCodePeek();
        return FmtFinishCode(ActMove, pOut);
    }
    const int replay = FmtReplayNow();
    // An open aligned run is settled at each code inside it, so that the line's measures stand
    // where its text does before the code's overflow test; on the edited line's codes past the
    // range's end too, which are replayed but wrap it all the same (FmtWrapsEditedLine).
    if (f.alignState != 0 && (replay == 0 || FmtWrapsEditedLine()))
        FmtSettleAlignmentSoFar();
    // The break chance may reformat the line, which moves the text: the code is decoded after.
    FmtNoteBreakChance(EngCodePeek(), replay);
    const bool fTabKept =
        (BYTE(EngCodePeek()) == kInterpTabGroup || EngCodePeek() == kInterpParaNumberBegin) && FmtKeptRunOpenBefore();
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v)) {
        --f.interpDepth;
        return kFmtInterpGone;
    }
    *pOut = v.wWord;
    if (v.bCode == kEngBreakGroup && (f.bSgmlState & 0x10) != 0 &&
        EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != FALSE &&
        EngCallHook(g_engHooks.pfnSgmlTableTagOffer, 0, v.bSubgroup) != 0) {
        --f.interpDepth;
        return kFmtInterpRestart;
    }

    // A code too short for its own layout is never read: marked ignored where it holds a flags
    // byte, and passed over by its stated size; it is never deleted, since that size may be
    // wrong and would take good text with it.
    if (v.fVar && !v.fWhole) {
        if (replay == 0)
            FmtSetCodeIgnored(v, true);
        return FmtFinishCode(ActMove, pOut);
    }
    // A setting code deleted with undo kept (inside a kept run) sets nothing any more: a code of
    // the same kind put in its place stands before it, and would be overridden by it; a deleted
    // attribute code no longer switches its attribute for the text after it, a deleted style
    // code opens or ends no style (nor ends the paragraph before it). It is marked
    // ignored, so that the step back restores nothing from it either; when undo takes the run
    // back its brackets go and the next pass clears the mark and applies it again.
    if (InterpKeptSettingCode(v, fTabKept)) {
        FmtSetCodeIgnored(v, true);
        return FmtFinishCode(ActMove, pOut);
    }
    // A highlight code kept for undo opens or closes nothing; its six bytes have no bit to spare
    // for a mark, so the step back asks the kept-run depth as well (RestoreFixed).
    if ((v.bCode == kInterpHighlightOn || v.bCode == kInterpHighlightOff) && EngKeptDepth() != 0)
        return FmtFinishCode(ActMove, pOut);
    if (replay == 0) {
        FmtSetCodeIgnored(v, false);
        if (FmtCodeRefusedHere(v.bCode, v.bSubgroup) != 0)
            return FmtFinishCode(ActIgnore, pOut);
    } else if ((v.fVar && FmtCodeIgnored(v)) || FmtCodeRefusedHere(v.bCode, v.bSubgroup) != 0) {
        return FmtFinishCode(ActMove, pOut);
    }
    if ((f.bViewFlags & 0x01) != 0 && EngCallHook(g_engHooks.pfnWebHiddenCode, 0, v.bCode, v.bSubgroup) != 0)
        return FmtFinishCode(ActIgnore, pOut);
    if (v.bCode == kCodeEmpty)
        return FmtFinishCode(ActDelete, pOut);
    if (v.bCode < kCodeSingleFirst) {
        // A character met through ActInterpretNext: the step measures it.
        if (FmtReestablishLineStart() == 0)
            (void)EngCallHook(g_engHooks.pfnHyphBreakLine, 0);
        --f.interpDepth;
        return kFmtInterpRestart;
    }
    // A line whose text changed runs past its limit by what was typed into it: its codes beyond
    // the range's end are replayed, but its overflow wraps it all the same (FmtWrapsEditedLine).
    if ((replay == 0 || FmtWrapsEditedLine()) && f.lineWidth > f.lineLimit && EngIsSkipCode(v.wWord) == 0) {
        const int r = InterpCheckOverflow(v);
        if (r != 0)
            return r;
    }

    int iAction = ActMove;
    if (v.fVar) {
        // A restore copy (kind 6) that carries the value it gives back stays without its opening
        // on the open-code stack: the stack's window is not kept with the line records, and a
        // layout that starts below the opening would otherwise lose the value it restores.
        const BYTE bKind = *v.pFlags & kVarFlagKindMask;
        if (bKind == 6 && !FmtRestoresByValue(v.wWord) && EngCodeStackFind(v.wWord, nullptr, nullptr) == 1)
            return FmtFinishCode(ActDelete, pOut);
        if (replay == 0 && EngCheckPairedCode(v.wWord, nullptr, nullptr) != 0)
            return FmtFinishCode(ActDelete, pOut);
        iAction = InterpVariableLength(v, replay);
    } else if (v.bCode >= kCodeFixedFirst) {
        iAction = InterpFixedLength(v, replay);
        if (iAction < 0)
            return kFmtInterpRestart;
    } else {
        bool bHookDone = false;
        iAction = InterpSingleByte(v, replay, &bHookDone);
        if (bHookDone)
            return kFmtInterpRestart;
        if (iAction == ActMove)
            InterpSgmlTextHook(v.wWord);
    }
    return FmtFinishCode(iAction, pOut);
}
