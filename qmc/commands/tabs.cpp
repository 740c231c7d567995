// tabs.cpp: tab, indent and alignment codes, the tab-set code and its commands, the keys that lead
// to them and the indents over a selection's paragraphs.
#include "commands/tabs.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "format/interp/alignlayout.h"
#include "commands/cmdframe.h"
#include "format/codesearch.h"
#include "commands/selqueries.h"
#include "commands/moves.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "commands/autoformat.h"
#include "commands/tabseams.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/seams.h"
#include "codes/collectseams.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/paragraphs.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/breaks/linemeasure.h"
#include "format/codestep.h"
#include "format/editsupport.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "format/handlers/tabset.h"
#include "format/interp/alignrun.h"
#include "format/markgoto.h"
#include "graphics/lineseams.h"
#include "platform/maker/wds/wds.h"
#include "sgml/seams.h"
#include "tools/typingseams.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr BYTE kTbGroup = 0xE0;
constexpr BYTE kTbBackTab = 0x00;
constexpr BYTE kTbTab = 0x11;
constexpr BYTE kTbIndent = 0x30;
constexpr BYTE kTbIndentBoth = 0x38;
constexpr BYTE kTbCenterMargins = 0x40;
constexpr BYTE kTbCenterHere = 0x48;
constexpr BYTE kTbFlushRight = 0x80;
constexpr BYTE kTbLeader = 0x02;
constexpr BYTE kTbSoftSpace = 0x80;
constexpr BYTE kTbHyphenIgnore = 0x90;
constexpr UINT kTbCodeFrame = 7;           // size argument = data (flags byte first) + 7
constexpr WORD kTbJustifyCode = 0x05D3;
constexpr BYTE kTbJustifyCenter = 2;
constexpr BYTE kTbJustifyRight = 3;
constexpr WORD kTbTypingFormatAsYouGo = 0x80;

// Command numbers these commands send.
constexpr WORD kTbCmdBackTab = 0x00A6;
constexpr WORD kTbCmdHardTabFirst = 0x0280;
constexpr WORD kTbCmdSgmlElement = 0x8509;
constexpr WORD kTbKeyTabDotFirst = 0x84F2;

// The tab-set code's header in its data: flags, origin, left margin, count.
constexpr UINT kTbSetHeader = 5;
constexpr UINT kTbSetEntry = 3;
constexpr BYTE kTbRepeat = 0x80;
constexpr BYTE kTbRepeatMax = 0x7F;

// Whether there is a text to put codes into.
bool TbNoText()
{
    return g_eng.pText == nullptr;
}

bool TbHasSelection()
{
    return g_eng.doc.wSelection != 0;
}

// The alignment code with flags 0 and no data.
int TbInsertAlign(BYTE bSubgroup)
{
    BYTE bFlags = 0;
    return EngInsertCode(kTbGroup, bSubgroup, 1 + kTbCodeFrame, &bFlags, nullptr, nullptr);
}

// The alignment code a key types: like a typed character, the text typed next goes after it,
// so the insertion point steps over what went in (the driver leaves it in front of the code).
int TbTypeAlign(BYTE bSubgroup)
{
    BYTE bFlags = 0;
    return EngInsertCodeAndStep(kTbGroup, bSubgroup, 1 + kTbCodeFrame, &bFlags);
}

void TbTypedWord()
{
    PrfProcessTypedWord((g_edtTabSeams.bPositionState & 0x01) != 0 ? 6 : 2);
}

// Whether a tab stop lies after the insertion point and before the right margin (up to it when
// the code after the cursor is the hyphenation-ignore code).
bool TbStopBeforeRight()
{
    const WORD wRight = g_fmt.wParaRight;
    WORD wLimit = EngCodePeek() == kTbHyphenIgnore ? wRight : WORD(wRight - 1);
    const LONG lX = std::clamp<LONG>(FmtCursorLineX(), 0, 0xFFFF);
    return FmtNextTabStop(WORD(lX), &wLimit) == 0;
}

int TbSend(WORD wNumber)
{
    CQMToken tok(wNumber);
    return tok.Send();
}

void TbEndSelection()
{
    CQMToken tok(kCmdSelectOff);
    CmdEndCommand(&tok);
}

// A tab, indent or indent from both sides: over a selection with a word in it every paragraph
// gets the code; otherwise the selection goes and the code goes in where a stop is left.
int TbTabLike(BYTE bSubgroup, bool bRules)
{
    if (bSubgroup == kTbTab && g_fmt.alignState != 0 && g_edtTabSeams.bEngineMode != 9)
        FmtSettleAlignment(0);
    // A list marker typed at the paragraph's start becomes a list item instead of a tab.
    if (bRules && bSubgroup == kTbTab && !TbHasSelection() && EdtTypedMarkerTab() != 0)
        return 0;
    if (!TbHasSelection() && !TbStopBeforeRight())
        return 0;
    if (bRules && (g_eng.doc.bTypeover & kEngTypeoverOn) != 0 && EdtTypeoverTabMove(1) != 0)
        return 0;
    if (TbHasSelection()) {
        if (EdtSelectionHasWord()) {
            EdtIndentSelection(bSubgroup);
            return 0;
        }
        (void)TbSend(kCmdSelectDelete);
    }
    if (bRules && (g_edtTabSeams.wTypingOptions & kTbTypingFormatAsYouGo) != 0 && EdtTabToIndent(1) != 0)
        return 0;
    (void)TbTypeAlign(bSubgroup);
    TbTypedWord();
    return 0;
}

// The justification code for a selection.
void TbJustify(BYTE bKind)
{
    BYTE ab[2] = {0, bKind};
    (void)EngInsertCode(BYTE(kTbJustifyCode), BYTE(kTbJustifyCode >> 8), 2 + kTbCodeFrame, ab, nullptr, nullptr);
}

// The code before the insertion point past the skippable codes, and the one before that.
void TbCodesBefore(WORD* pwFirst, WORD* pwSecond)
{
    *pwFirst = *pwSecond = 0;
    const BYTE h = EngMarkSave();
    WORD* apw[2] = {pwFirst, pwSecond};
    for (WORD* pw : apw) {
        WORD w = EngCodePeekBack();
        while (w != 0 && EngIsSkipCode(w) != 0) {
            (void)FmtCodeRetreat();
            w = EngCodePeekBack();
        }
        *pw = w;
        if (w == 0 || FmtCodeRetreat() == 0)
            break;
    }
    EngMarkReturn(h);
}

// The stops of the tab set in force, in order.
std::vector<EDTTABSTOP> TbCurrentStops()
{
    std::vector<EDTTABSTOP> v;
    const FMTSTATE& f = g_fmt;
    for (UINT i = 0; i < kFmtTabStops && f.tabStops[i] >= 0; ++i)
        v.push_back({WORD(f.tabStops[i]), f.tabKinds[i]});
    return v;
}

// The stops in force that lie kEdtTabNear or more from wPos: a stop closer counts as the one at
// wPos.
std::vector<EDTTABSTOP> TbStopsAwayFrom(WORD wPos)
{
    std::vector<EDTTABSTOP> v;
    for (const EDTTABSTOP& t : TbCurrentStops()) {
        if (std::abs(LONG(t.wPos) - LONG(wPos)) >= kEdtTabNear)
            v.push_back(t);
    }
    return v;
}

// A TabSet or TabAdd type value as its entry type byte; any other value is a left stop.
BYTE TbEntryType(LONG l)
{
    return (l >= 0 && l <= 3) || (l >= 16 && l <= 19) ? BYTE(l) : 0;
}

bool TbValidType(const CQMToken& tok, UINT i)
{
    if (!tok.IsParamIntType(i))
        return false;
    const LONG l = tok.ParamValue(i);
    return (l >= 0 && l <= 3) || (l >= 16 && l <= 19);
}

// Inserts a tab-set code of plain entries at the insertion point (origin 0, position 0).
void TbInsertPlainSet(const std::vector<EDTTABSTOP>& stops)
{
    std::vector<BYTE> data(kTbSetHeader + kTbSetEntry * kEdtTabSetMaxStops);
    const UINT cb = EdtTabSetData(0, 0, stops.data(), UINT(stops.size()), false, data.data());
    (void)EngInsertCode(0xD3, 0x04, cb + kTbCodeFrame, data.data(), nullptr, nullptr);
}

bool TbInBox()
{
    return EdtGetCurrentBoxNumber() != 0;
}

// To box n + 1 (after the last, the first) or n - 1 (before the first, the last).
void TbNextBox(int nStep)
{
    const LONG cBoxes = BoxQueryValue(kBoxQueryCount);
    if (cBoxes <= 0)
        return;
    LONG n = LONG(EdtGetCurrentBoxNumber()) + nStep;
    if (n > cBoxes)
        n = 1;
    if (n < 1)
        n = cBoxes;
    GfxSelectBoxByNumber(WORD(n));
}

// Center and FlushRight: over a selection the justification; on a line that already aligns so
// the leader of its code toggles; else the code bSub.
int TbAlignKey(BYTE bJustify, BYTE bAlignedType, BYTE bSub)
{
    if (TbHasSelection()) {
        TbJustify(bJustify);
        return 0;
    }
    if ((g_fmt.alignState & 0xC0) == bAlignedType) {
        EdtToggleAlignmentLeader();
        return 0;
    }
    (void)TbTypeAlign(bSub);
    PrfProcessTypedWord(2);
    return 0;
}

// TabKey and ShiftTabKey: the next or previous box while one is edited, else the command sent
// from the saved insertion point.
int TbTabKey(int nStep, WORD wCommand)
{
    if (TbInBox()) {
        TbNextBox(nStep);
        return 0;
    }
    FmtGotoSavedMark();
    return TbSend(wCommand);
}

// Over every paragraph of the selection: the step for each, with the display held and the
// selection made again afterwards.
template <typename STEP>
void TbForEachParagraph(STEP step)
{
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    if (EdtOrderSelectionMarks(&hFirst, &hLast) != 0 || hFirst == kEngMarkNone)
        return;
    const bool bAnchorFirst = hFirst == g_eng.doc.hSelAnchor;
    // Copies of both ends and of the selection's end: switching the selection off frees its own.
    EngMarkGoto(hFirst);
    const BYTE hFirstCopy = EngMarkSave();
    EngMarkGoto(hLast);
    const BYTE hEnd = EngMarkSave();
    const BYTE hLastCopy = EngMarkSave();
    ++g_eng.cRefreshHold;
    EngMarkGoto(hFirstCopy);
    TbEndSelection();
    EngParagraphBack(0, 1);
    for (;;) {
        step();
        EdtParagraphBoundary(1);
        if (FmtCodeAdvance() == 0 || EngMarkCompare(hEnd) != 4)
            break;
    }
    EngMarkFree(hEnd);
    EngMarkGoto(bAnchorFirst ? hFirstCopy : hLastCopy);
    EdtRefreshCursor();
    (void)EdtSelectOn(0, 1, 0, 0);
    EngMarkGoto(bAnchorFirst ? hLastCopy : hFirstCopy);
    EdtExtendSelection();
    EdtRefreshCursor();
    EngMarkFree(hFirstCopy);
    EngMarkFree(hLastCopy);
    (void)FmtRefreshAtCursor(0);
    EngRefreshHoldRelease();
}

// The state of a code in a paragraph's start.
enum class TBSTART { Belongs, Passed, Ends };

TBSTART TbStartCodeKind(WORD wCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    const BYTE bSub = BYTE(wCode >> 8);
    if (wCode == 0 || bLead < 0xD1)
        return TBSTART::Ends;   // text, single-byte codes and breaks
    switch (bLead) {
    case 0xD1: case 0xD2: case 0xD3: case 0xD6:
        return TBSTART::Belongs;
    case 0xDD:
        return bSub == 0x04 ? TBSTART::Belongs : bSub == 0x06 ? TBSTART::Ends : TBSTART::Passed;
    case kTbGroup:
        if (g_edtTabSeams.fIndentRemoval != 0 && (bSub == kTbIndent || bSub == kTbIndentBoth))
            return TBSTART::Belongs;
        return TBSTART::Passed;
    default:
        return TBSTART::Passed;
    }
}

// The paragraph-start walk of a tab set: the rules of EdtSkipParagraphStartCodes, counting the
// code pairs that the passed codes open and close. A belonging code met inside such a pair moves
// the mark only once the pair has closed again, and then behind its closing member, so the set
// never lands inside a region (attributes, highlights, paired regions) that starts the paragraph;
// a pair still open when the walk ends leaves the mark where it stood before the pair. The
// belonging codes themselves are not counted: a paragraph style's on code belongs there though
// its off code comes after the text. The insertion point ends at the mark.
void TbSkipStartCodesOutsidePairs()
{
    const BYTE hMark = EngMarkSave();
    UINT nDepth = 0;
    bool fBelongedInside = false;
    for (;;) {
        const TBSTART k = TbStartCodeKind(EngCodePeek());
        if (k == TBSTART::Ends)
            break;
        BYTE bLead = 0, bSecond = 0, bKind = 0, bMember = 0;
        const bool fPaired = k == TBSTART::Passed && EngCodeKindAt(&bLead, &bSecond, &bKind, &bMember) != 0;
        if (FmtCodeAdvance() == 0)
            break;
        if (fPaired && (bMember & kEngMemberSecond) == 0) {
            ++nDepth;
            continue;
        }
        if (fPaired) {
            // A closing member without its opening one here closes nothing of the start.
            if (nDepth == 0)
                continue;
            if (--nDepth == 0 && fBelongedInside) {
                EngMarkUpdate(hMark);
                fBelongedInside = false;
            }
            continue;
        }
        if (k != TBSTART::Belongs)
            continue;
        if (nDepth == 0)
            EngMarkUpdate(hMark);
        else
            fBelongedInside = true;
    }
    EngMarkReturn(hMark);
}

} // namespace

bool EdtSelectionHasWord()
{
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    if (EdtOrderSelectionMarks(&hFirst, &hLast) != 0 || hFirst == kEngMarkNone)
        return false;
    const BYTE h = EngMarkSave();
    EngMarkGoto(hFirst);
    bool bWord = false;
    while (!bWord && EngMarkCompare(hLast) == 4) {
        const WCHAR16 ch = EdtCodeToChar(EngCodePeek());
        bWord = ch != 0 && EdtIsWordChar(ch) != 0;
        if (FmtCodeAdvance() == 0)
            break;
    }
    EngMarkReturn(h);
    return bWord;
}

UINT EdtTabSetData(BYTE bOrigin, WORD wLeftMargin, const EDTTABSTOP* pStops, UINT cStops, bool fRuns, BYTE* pOut)
{
    cStops = std::min(cStops, kEdtTabSetMaxStops);
    pOut[0] = 0;
    pOut[1] = bOrigin;
    WdsPutU16(pOut + 2, wLeftMargin);
    UINT cEntries = 0;
    const auto Put = [&](BYTE bType, WORD w) {
        BYTE* p = pOut + kTbSetHeader + kTbSetEntry * cEntries++;
        p[0] = bType;
        WdsPutU16(p + 1, w);
    };
    UINT i = 0;
    while (i < cStops) {
        Put(pStops[i].bType, pStops[i].wPos);
        UINT k = i + 1;
        if (fRuns && k < cStops && pStops[k].bType == pStops[i].bType) {
            const WORD d = WORD(pStops[k].wPos - pStops[i].wPos);
            while (k < cStops && k - i <= kTbRepeatMax && pStops[k].bType == pStops[i].bType &&
                   WORD(pStops[k].wPos - pStops[k - 1].wPos) == d)
                ++k;
            // A run of a single further stop is written plainly.
            if (k - i - 1 >= 2) {
                Put(BYTE(kTbRepeat + (k - i - 1)), d);
                i = k;
                continue;
            }
        }
        i = i + 1;
    }
    pOut[4] = BYTE(cEntries);
    return kTbSetHeader + kTbSetEntry * cEntries;
}

void EdtSkipParagraphStartCodes()
{
    const BYTE hMark = EngMarkSave();
    for (;;) {
        const TBSTART k = TbStartCodeKind(EngCodePeek());
        if (k == TBSTART::Ends || FmtCodeAdvance() == 0)
            break;
        if (k == TBSTART::Belongs)
            EngMarkUpdate(hMark);
    }
    EngMarkReturn(hMark);
}

void EdtIndentSelection(BYTE bSubgroup)
{
    TbForEachParagraph([bSubgroup] {
        if ((g_fmt.lineRec.extraFlags2 & kDx2NoText) != 0)
            return;
        EdtSkipParagraphStartCodes();
        if (TbStopBeforeRight())
            (void)TbInsertAlign(bSubgroup);
    });
}

void EdtOutdentSelection()
{
    TbForEachParagraph([] {
        const BYTE hStart = EngMarkSave();
        // A leading tab the line's text does not depend on: it stays unless an indent follows.
        BYTE hTab = kEngMarkNone;
        for (;;) {
            const WORD w = EngCodePeek();
            const BYTE bSub = BYTE(w >> 8);
            // The first indent goes, or a tab before it, or a leading tab alone.
            if (BYTE(w) == kTbGroup && bSub == kTbIndent) {
                if (hTab != kEngMarkNone) {
                    EngMarkReturn(hTab);
                    hTab = kEngMarkNone;
                }
                (void)EngDeleteCode();
                break;
            }
            if (BYTE(w) == kTbGroup && (bSub & 0x01) != 0) {
                // The formatter marks a tab that had no effect on its line.
                if (hTab == kEngMarkNone && (EngCurText().pGapEnd[4] & kFmtAlignNoEffect) != 0) {
                    hTab = EngMarkSave();
                } else if (hTab == kEngMarkNone) {
                    (void)EngDeleteCode();
                    break;
                }
            }
            if (TbStartCodeKind(w) == TBSTART::Ends || FmtCodeAdvance() == 0)
                break;
        }
        if (hTab != kEngMarkNone)
            EngMarkFree(hTab);
        EngMarkReturn(hStart);
    });
}

void EdtToggleAlignmentLeader()
{
    const BYTE j = g_fmt.justifyKind;
    if (j != 0 && j != 1 && j != 4)
        return;
    const BYTE h = EngMarkSave();
    while (EdtFindCodeWordBack(0xFFE0) == 0) {
        (void)FmtCodeRetreat();
        const BYTE* pCode = EngCurText().pGapEnd;
        if ((pCode[4] & kFmtAlignNoEffect) != 0)
            continue;
        const BYTE bSub = pCode[1];
        (void)EngDeleteCode();
        (void)TbInsertAlign(BYTE(bSub ^ kTbLeader));
        break;
    }
    EngMarkReturn(h);
}

int CmdTab(CQMToken* /*pToken*/)
{
    if (TbNoText())
        return 0;
    return TbTabLike(kTbTab, true);
}

int CmdTabForced(CQMToken* /*pToken*/)
{
    if (TbNoText())
        return 0;
    const WORD wKept = g_edtTabSeams.wTypingOptions;
    g_edtTabSeams.wTypingOptions &= WORD(~kTbTypingFormatAsYouGo);
    (void)TbTabLike(kTbTab, true);
    g_edtTabSeams.wTypingOptions = wKept;
    return 0;
}

int CmdIndent(CQMToken* pToken)
{
    if (TbNoText())
        return 0;
    return TbTabLike(pToken->m_wNumber == kCmdIndentLeftRight ? kTbIndentBoth : kTbIndent, false);
}

int CmdCenter(CQMToken* /*pToken*/)
{
    if (TbNoText())
        return 0;
    // At the line's left margin a centre between the margins; after a tab code or two soft
    // spaces, a centre on the position.
    BYTE bSub = kTbCenterMargins;
    if (FmtCursorLineX() > LONG(g_fmt.wLimitLeft)) {
        WORD w1 = 0;
        WORD w2 = 0;
        TbCodesBefore(&w1, &w2);
        if (BYTE(w1) == kTbGroup || (w1 == kTbSoftSpace && w2 == kTbSoftSpace))
            bSub = kTbCenterHere;
    }
    return TbAlignKey(kTbJustifyCenter, kTbCenterMargins, bSub);
}

int CmdFlushRight(CQMToken* /*pToken*/)
{
    if (TbNoText())
        return 0;
    return TbAlignKey(kTbJustifyRight, kTbFlushRight, kTbFlushRight);
}

int CmdBackTab(CQMToken* /*pToken*/)
{
    if (TbNoText())
        return 0;
    if (TbHasSelection()) {
        if (g_edtTabSeams.fIndentRemoval != 0)
            EdtIndentSelection(kTbBackTab);
        else
            EdtOutdentSelection();
        return 0;
    }
    if ((g_eng.doc.bTypeover & kEngTypeoverOn) != 0 && FmtCursorLineX() > LONG(g_fmt.wLimitLeft) &&
        EdtTypeoverTabMove(0) != 0)
        return 0;
    if (EdtTabToIndent(0) != 0)
        return 0;
    (void)TbTypeAlign(kTbBackTab);
    PrfProcessTypedWord(2);
    return 0;
}

int CmdHardTab(CQMToken* pToken)
{
    if (TbNoText())
        return 0;
    static constexpr BYTE kSubgroups[4] = {0x10, 0x90, 0x50, 0xD0};
    const UINT i = UINT(pToken->m_wNumber - kTbCmdHardTabFirst);
    if (i >= 4)
        return 0;
    const bool bLeader = pToken->HasParam(0) && pToken->ParamValue(0) != 0;
    (void)TbTypeAlign(BYTE(kSubgroups[i] | (bLeader ? kTbLeader : 0)));
    PrfProcessTypedWord(2);
    return 0;
}

int CmdTabSet(CQMToken* pToken)
{
    if (TbNoText())
        return 0;
    const CQMToken& tok = *pToken;
    const BYTE bOrigin = tok.HasParam(0) ? BYTE(tok.ParamValue(0) != 0 ? 1 : 0) : 0;
    std::vector<EDTTABSTOP> stops;
    for (UINT i = 1; i + 1 < tok.m_cParams + 1 && stops.size() < kEdtTabSetMaxStops; i += 2) {
        if (!tok.HasParam(i))
            break;
        const BYTE bType = tok.HasParam(i + 1) ? TbEntryType(tok.ParamValue(i + 1)) : 0;
        stops.push_back({WORD(tok.GetParamMeasure(i)), bType});
    }
    std::vector<BYTE> data(kTbSetHeader + kTbSetEntry * kEdtTabSetMaxStops);
    const UINT cb = EdtTabSetData(bOrigin, g_fmt.settings.wMarginLeft, stops.data(), UINT(stops.size()), true,
                                  data.data());
    // While a format is being collected the code goes to it as it stands.
    if (g_pStyCollectContext != nullptr)
        return EngInsertCode(0xD3, 0x04, cb + kTbCodeFrame, data.data(), nullptr, nullptr);
    // The set takes effect for the whole paragraph: it goes in after the codes of its start.
    const BYTE h = EngMarkSave();
    EngParagraphBack(0, 1);
    TbSkipStartCodesOutsidePairs();
    (void)EngInsertCode(0xD3, 0x04, cb + kTbCodeFrame, data.data(), nullptr, nullptr);
    EngMarkReturn(h);
    return 0;
}

int EdtTabSetState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const UINT n = tok.m_cParams;
    if (n < 2)
        return 0;
    if (n == 2)
        return 1;
    if (!tok.IsParamIntType(0) || (tok.ParamValue(0) != 0 && tok.ParamValue(0) != 1))
        return 1;
    for (UINT i = 1; i < n; i += 2) {
        if (!tok.IsParamMeasure(i))
            return int(i + 1);
        if (i + 1 < n && !TbValidType(tok, i + 1))
            return int(i + 2);
    }
    return 0;
}

int CmdTabAdd(CQMToken* pToken)
{
    if (TbNoText())
        return 0;
    const CQMToken& tok = *pToken;
    if (!tok.HasParam(0))
        return 0;
    const WORD wNew = WORD(tok.GetParamMeasure(0));
    const BYTE bType = tok.HasParam(1) ? TbEntryType(tok.ParamValue(1)) : 0;
    const LONG lSpace = tok.HasParam(2) ? tok.GetParamMeasure(2) : 0;
    std::vector<EDTTABSTOP> stops = TbStopsAwayFrom(wNew);
    auto it = std::find_if(stops.begin(), stops.end(), [wNew](const EDTTABSTOP& t) { return t.wPos > wNew; });
    const LONG lNext = it != stops.end() ? it->wPos : 0xFFFF;
    std::vector<EDTTABSTOP> added{{wNew, bType}};
    // Stops every lSpace after the new one, up to the next stop kept.
    for (LONG l = LONG(wNew) + lSpace; lSpace > 0 && l < 0xFFFF && l < lNext && added.size() < kEdtTabSetMaxStops;
         l += lSpace)
        added.push_back({WORD(l), bType});
    stops.insert(it, added.begin(), added.end());
    if (stops.size() > kEdtTabSetMaxStops)
        stops.resize(kEdtTabSetMaxStops);
    TbInsertPlainSet(stops);
    return 0;
}

int EdtTabAddState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const UINT n = tok.m_cParams;
    if (n < 2 || n > 3)
        return 1;
    if (!tok.IsParamMeasure(0))
        return 1;
    if (!TbValidType(tok, 1))
        return 2;
    if (n == 3 && tok.HasParam(2) && !tok.IsParamMeasure(2))
        return 3;
    return 0;
}

int CmdTabDelete(CQMToken* pToken)
{
    if (TbNoText())
        return 0;
    const CQMToken& tok = *pToken;
    if (!tok.HasParam(0))
        return 0;
    TbInsertPlainSet(TbStopsAwayFrom(WORD(tok.GetParamMeasure(0))));
    return 0;
}

int CmdTabClearAll(CQMToken* /*pToken*/)
{
    if (g_eng.hDocCurrent == nullptr)
        return kTokFailed;
    CQMToken tok(kCmdTabSet);
    if (tok.SetParamCount(1) == 0)
        return 0;
    (void)tok.SetParamInteger(0, g_fmt.tabRelative != 0 ? 1 : 0);
    (void)tok.Send();
    return 0;
}

int CmdTabKey(CQMToken* /*pToken*/)
{
    return TbTabKey(1, kCmdTab);
}

int CmdShiftTabKey(CQMToken* /*pToken*/)
{
    return TbTabKey(-1, kTbCmdBackTab);
}

int CmdMarginReleaseInsert(CQMToken* /*pToken*/)
{
    if (!TbInBox())
        FmtGotoSavedMark();
    return TbSend(kTbCmdBackTab);
}

int CmdTabInsert(CQMToken* /*pToken*/)
{
    (void)TbSend(kCmdTabForced);
    return 0;
}

int CmdEnterKey(CQMToken* /*pToken*/)
{
    if (!TbInBox())
        FmtGotoSavedMark();
    if (TbHasSelection()) {
        (void)TbSend(kCmdSelectDelete);
        return TbSend(kCmdHardReturn);
    }
    if (SgmEditingActive() != FALSE && SgmNewElementHere() != FALSE)
        return TbSend(kTbCmdSgmlElement);
    return TbSend(kCmdHardReturn);
}

int CmdFlushRightWithDotLeaders(CQMToken* /*pToken*/)
{
    (void)TbSend(kCmdFlushRight);
    (void)TbSend(kCmdFlushRight);
    return 0;
}

int CmdTabDotKey(CQMToken* pToken)
{
    // TabRightDot, TabLeftDot, TabDecimalDot, TabCenterDot.
    static constexpr WORD kTargets[4] = {0x0281, 0x0280, 0x0283, 0x0282};
    const UINT i = UINT(pToken->m_wNumber - kTbKeyTabDotFirst);
    if (i >= 4)
        return kTokFailed;
    CQMToken tok(kTargets[i]);
    if (tok.SetParamCount(1) == 0)
        return kTokFailed;
    (void)tok.SetParamInteger(0, 1);
    return tok.Send();
}

int CmdParagraphHangingIndent(CQMToken* /*pToken*/)
{
    const BOOL fWas = VuvuvIvovevoQuickIndentSet(FALSE);
    CQMToken indent(kCmdIndent);
    (void)CmdAppExecProductCommand(&indent);
    CQMToken back(kTbCmdBackTab);
    (void)CmdAppExecProductCommand(&back);
    (void)VuvuvIvovevoQuickIndentSet(fWas);
    return 0;
}

TOKENPARAM* EnvTabSettings(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    const std::vector<EDTTABSTOP> stops = TbCurrentStops();
    TOKENPARAM* p = EngParamCells(3 + 2 * stops.size(), pnCount);
    if (p == nullptr)
        return nullptr;
    (void)p[0].SetInteger(g_fmt.tabRelative != 0 ? 1 : 0, 0);
    (void)p[1].SetTypeX(g_fmt.tabBase, 0);
    (void)p[2].SetInteger(LONG(stops.size()), 0);
    for (size_t i = 0; i < stops.size(); ++i) {
        (void)p[3 + 2 * i].SetTypeX(stops[i].wPos, 0);
        (void)p[4 + 2 * i].SetInteger(stops[i].bType, 0);
    }
    return p;
}
