// substructures.cpp: the anchor codes of headers, footers, watermarks, the page border and notes,
// the commands that create, discontinue and open them, their option codes and the queries.
#include "commands/substructures.h"

#include "cmdnumbers.h"
#include "codes/styletree.h"
#include "commands/cmdframe.h"
#include "format/codesearch.h"
#include "commands/codetests.h"
#include "commands/goto.h"
#include "commands/history.h"
#include "commands/moves.h"
#include "commands/numbering.h"
#include "commands/subdocstate.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/redrawflags.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/breaks.h"
#include "engine/deletion.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/linestyles.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/resstring.h"
#include "engine/subdocopen.h"
#include "engine/subdoctexts.h"
#include "engine/subdocseams.h"
#include "engine/stylecodes.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/handlers/notes.h"
#include "format/state/relayout.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <vector>

EDTASKSTYLE g_pfnEdtAskDefaultStyle = nullptr;

namespace {

constexpr BYTE kSsGroupHeader = 0xD6;
constexpr int kSsStyleNameChars = 265;   // a style name the assistant gives, terminator included
constexpr BYTE kSsGroupNote = 0xD7;
constexpr BYTE kSsGroupPage = 0xD1;
constexpr BYTE kSsGroupLine = 0xD3;
constexpr BYTE kSsFlagsAnchor = 0x80;
constexpr BYTE kSsFlagsNote = 0x83;
constexpr BYTE kSsLiveBits = 0x03;
constexpr BYTE kSsKindMask = 0x07;
constexpr BYTE kSsKindDead = 6;
constexpr BYTE kSsSubHeaderDistance = 0x1A;
constexpr BYTE kSsSubFooterDistance = 0x1B;
constexpr BYTE kSsSubSeparator = 0x0E;
constexpr BYTE kSsSubEndnotePlace = 0x14;
constexpr BYTE kSsBreakPage = 0xC7;     // a hard page break
constexpr BYTE kSsBreakColumn = 0xC9;   // a hard column break
constexpr BYTE kSsOccurrenceAll = 3;
constexpr UINT kSsNoteChars = 5;
constexpr UINT kSsDefaultNoteChars = 2051;
constexpr BYTE kSsMethodCharacters = 5;
constexpr BYTE kSsDocStateEndnotes = 0x0C;
constexpr int kSsChangeFootnote = 2;
constexpr int kSsChangeEndnote = 3;
constexpr BYTE kSsStyleFootnoteNumber = 36;   // the number styles of a note's own text
constexpr BYTE kSsStyleEndnoteNumber = 37;
constexpr BYTE kSsTextPacket[10] = {0x01, 0x00, 0x0A, 0x00, 0, 0, 0, 0, 0, 0};

enum : WORD {
    kSsCmdHeaderFirst = 0x00CF, kSsCmdHeaderLast = 0x00D4, kSsCmdPageBorder = 0x03BF,
    kSsCmdFootnoteCreate = 0x00D5, kSsCmdEndnoteCreate = 0x00D6,
    kSsCmdFootnoteOpen = 0x0104, kSsCmdEndnoteOpen = 0x0105,
};

LONG SsParam(const CQMToken& tok, UINT i, LONG lDefault = 0)
{
    return tok.HasParam(i) ? tok.ParamValue(i) : lDefault;
}

BYTE SsSubgroupOf(WORD wNumber)
{
    return wNumber == kSsCmdPageBorder ? kEdtSubPageBorder : BYTE(wNumber - kSsCmdHeaderFirst);
}

// Inserts a variable-length code listing packet ids (flags 0x80 added when there are ids).
int SsInsertCode(BYTE bGroup, BYTE bSubgroup, BYTE bFlags, const std::vector<WORD>& ids, const std::vector<BYTE>& data)
{
    std::vector<BYTE> buf{BYTE(bFlags | (ids.empty() ? 0 : kEdtCodeFlagIds))};
    if (!ids.empty()) {
        buf.push_back(BYTE(ids.size()));
        for (WORD w : ids) {
            buf.push_back(BYTE(w));
            buf.push_back(BYTE(w >> 8));
        }
    }
    buf.insert(buf.end(), data.begin(), data.end());
    return EngInsertCode(bGroup, bSubgroup, UINT(buf.size()) + kEdtCodeSizeFrame, buf.data(), nullptr, nullptr);
}

// A new substructure text: a type-8 packet of the ten bytes of an empty text. 0 when none.
WORD SsNewTextPacket()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwId = pArea != nullptr ? newPrefix(pArea, kEdtSubTextPacketType, kEdtSubTextPacketFlags, 0) : 0;
    if (dwId == 0 || dwId > 0xFFFF)
        return 0;
    if (writePrefixData(pArea, dwId, 0, kSsTextPacket, sizeof kSsTextPacket) != LONG(sizeof kSsTextPacket)) {
        (void)deletePrefix(pArea, dwId);
        return 0;
    }
    return WORD(dwId);
}

// The style of a new substructure: parameter iStyle by name (a new style packet) or by packet id
// (one more use); without one the assistant panel may name the code's default style. 0 when no
// style applies.
WORD SsStyleOf(const CQMToken& tok, UINT iStyle, WORD wCode)
{
    if (tok.HasParam(iStyle) && !tok.ParamIsString(iStyle)) {
        const WORD wId = WORD(tok.ParamValue(iStyle));
        if (wId != 0 && incrementPrefixCount(g_eng.pfx.pArea, wId) == 0)
            return wId;
        return 0;
    }
    return EdtNewStructureStyle(tok, iStyle, wCode);
}

void SsSelectionOff()
{
    if (g_eng.doc.wSelection == 0)
        return;
    CQMToken off(kCmdSelectOff);
    CmdEndCommand(&off);
}

// Discontinue: the page border's code goes in front of a page-border code that stands before the
// insertion point in its page.
int SsDiscontinue(BYTE bSubgroup)
{
    if (bSubgroup == kEdtSubPageBorder) {
        const BYTE hHere = EngMarkSave();
        bool fFront = false;
        while (FmtCodeRetreat() != 0) {
            ENGCODEAT at{};
            if (!EngCodeAtCursor(&at))
                break;
            const WORD wCode = WORD(at.bLead | (at.bSubgroup << 8));
            if (at.bLead == kSsGroupHeader && at.bSubgroup == kEdtSubPageBorder) {
                fFront = true;
                break;
            }
            if (EngIsNotPageBreak(wCode) == 0)
                break;
        }
        if (!fFront)
            EngMarkGoto(hHere);
        EngMarkFree(hHere);
    }
    const int iResult = SsInsertCode(kSsGroupHeader, bSubgroup, kSsFlagsAnchor, {0}, {0});
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return iResult;
}

// Puts the cursor in front of the anchor just inserted: the insertion driver places a code where
// it takes effect and puts the cursor back, so the new one is the code of the word right after
// the cursor, else the nearest before it (or, failing that, after it). False when there is none.
bool SsGotoNewAnchor(WORD wCode)
{
    // An anchor right after the cursor is the new one, not an earlier anchor of the same kind
    // that a search back would meet first (a second footnote would open the first one's text).
    if (EngCodePeek() != wCode && EngFindCodeBack(wCode) == 0)
        return true;
    if (EngFindCodeForward(wCode) != 0)
        return false;
    (void)FmtCodeRetreat();
    return true;
}

int SsCreate(const CQMToken& tok, BYTE bSubgroup)
{
    SsSelectionOff();
    const WORD wText = SsNewTextPacket();
    if (wText == 0) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 1;
    }
    const WORD wStyle = SsStyleOf(tok, 3, WORD(kSsGroupHeader | (bSubgroup << 8)));
    const BYTE bOccurrence = BYTE(SsParam(tok, 1, kSsOccurrenceAll));
    std::vector<WORD> ids{wText};
    if (wStyle != 0)
        ids.push_back(wStyle);
    const int iInsert = SsInsertCode(kSsGroupHeader, bSubgroup, kSsFlagsAnchor, ids, {bOccurrence});
    if (iInsert != 0)
        return iInsert;
    EdtRecordCursorHistory(kEdtHistoryCursor);
    g_eng.bHeaderOption = bOccurrence;
    const int iOpen = SsGotoNewAnchor(WORD(kSsGroupHeader | (bSubgroup << 8))) ? EdtOpenSubstructureHere() : 1;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return iOpen;
}

// Searches for a live anchor of the code word: back from the cursor, then forward. True with the
// cursor in front of it; false with the cursor where it was.
bool SsFindLiveAnchor(WORD wCode)
{
    const BYTE hHere = EngMarkSave();
    while (EngFindCodeBack(wCode) == 0) {
        if (EdtAnchorIsLive()) {
            EngMarkFree(hHere);
            return true;
        }
    }
    EngMarkGoto(hHere);
    while (EngFindCodeForward(wCode) == 0) {
        (void)FmtCodeRetreat();
        if (EdtAnchorIsLive()) {
            EngMarkFree(hHere);
            return true;
        }
        (void)FmtCodeAdvance();
    }
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    return false;
}

int SsEdit(BYTE bSubgroup)
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
    if (!SsFindLiveAnchor(WORD(kSsGroupHeader | (bSubgroup << 8)))) {
        (void)EngQueueNoticeCode(kEdtNoticeNoSubstructure);
        g_edtSubstruct.nLastResult = kEdtNoticeNoSubstructure;
        return kEdtNoticeNoSubstructure;
    }
    SsSelectionOff();
    return EdtOpenSubstructureHere();
}

// Whether a footnote request makes an endnote: in a web document whose state asks for endnotes.
bool SsFootnotesAreEndnotes()
{
    return (g_eng.doc.bDocMode & kEngDocModeWeb) != 0 && (g_eng.doc.bDocState & kSsDocStateEndnotes) != 0;
}

// Method 5's characters: parameter 1 cut to five, or the default characters when it is empty.
bool SsNoteCharacters(const CQMToken& tok, std::vector<WCHAR16>* pChars)
{
    if (!tok.HasParam(1) || !tok.ParamIsString(1) || tok.ParamPointer(1) == nullptr)
        return false;
    const auto* pwz = static_cast<LPCWSTR16>(tok.ParamPointer(1));
    WCHAR16* pwzDefault = nullptr;
    if (pwz[0] == 0) {
        pwzDefault = EngLoadStringW(kSsDefaultNoteChars);
        pwz = pwzDefault;
    }
    for (UINT i = 0; pwz != nullptr && i < kSsNoteChars && pwz[i] != 0; ++i)
        pChars->push_back(pwz[i]);
    EngFreeStringW(pwzDefault);
    return !pChars->empty();
}

int SsNoteMethod(const CQMToken& tok, BYTE bKind)
{
    const LONG lMethod = SsParam(tok, 0);
    if (lMethod < 0 || lMethod > kSsMethodCharacters)
        return 0;
    std::vector<BYTE> data{0, BYTE(lMethod)};
    if (lMethod == kSsMethodCharacters) {
        std::vector<WCHAR16> chars;
        if (!SsNoteCharacters(tok, &chars)) {
            (void)EngQueueNoticeCode(kEdtNoticeNoNoteChars);
            return 0;
        }
        for (WCHAR16 ch : chars) {
            data.push_back(BYTE(ch));
            data.push_back(BYTE(ch >> 8));
        }
        data.push_back(0);
        data.push_back(0);
    }
    return EdtInsertNumberCode(kEdtGroupNumMethod, bKind, 0, false, 0, data.data(), UINT(data.size()));
}

int SsSeparatorLine(const CQMToken& tok)
{
    const NOTESEPLINE& cur = g_fmt.noteSep;
    WORD wStyle = cur.lineStyle;
    if (tok.HasParam(0)) {
        ENGCOUNTEDTEXT name{};
        EngParamToCounted(tok.m_pParams, 0, &name);
        wStyle = WORD(PfxGetTypeBPacket(name.nLength, name.pwzText, FALSE));
        EngHeapFree(name.pwzText);
    }
    const WORD wAbove = tok.HasParam(1) ? WORD(tok.GetParamMeasure(1)) : cur.spaceAbove;
    const WORD wBelow = tok.HasParam(2) ? WORD(tok.GetParamMeasure(2)) : cur.spaceBelow;
    const BYTE bAlign = tok.HasParam(3) ? BYTE(SsParam(tok, 3)) : cur.placement;
    const WORD wWidth = tok.HasParam(4) ? WORD(tok.GetParamMeasure(4)) : cur.length;
    const WORD wPos = tok.HasParam(5) ? WORD(tok.GetParamMeasure(5)) : cur.position;
    return SsInsertCode(kSsGroupPage, kSsSubSeparator, 0, {wStyle},
                        {BYTE(wAbove), BYTE(wAbove >> 8), BYTE(wBelow), BYTE(wBelow >> 8), bAlign, BYTE(wWidth),
                         BYTE(wWidth >> 8), BYTE(wPos), BYTE(wPos >> 8)});
}

int SsEndnotePlacement(const CQMToken& tok)
{
    int iResult = SsInsertCode(kSsGroupLine, kSsSubEndnotePlace, kEdtCodeFlagDisplay, {}, {});
    if (iResult != 0)
        return iResult;
    // The endnotes end their page; in text laid out in columns, their column.
    const BYTE bBreak = g_eng.doc.bColumns != 0 ? kSsBreakColumn : kSsBreakPage;
    iResult = EngInsertCode(bBreak, 0, 0, nullptr, nullptr, nullptr);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    if (iResult == 0 && SsParam(tok, 0) == 1) {
        const BYTE data[4] = {1, 0, 1, 0};
        iResult = EdtInsertNumberCode(kEdtGroupNumSet, kEdtNumKindEndnote, 0, false, 0, data, sizeof data);
    }
    return iResult;
}

// The header-family codes of the paragraph around the cursor: bit (subgroup + 1) for each
// subgroup 0 to 6 met between the hard breaks around it. The cursor comes back.
BYTE SsParagraphAnchors()
{
    const BYTE hHere = EngMarkSave();
    for (;;) {
        const WORD w = FmtCodeRetreat();
        if (w == 0)
            break;
        if (EngIsNotHardBreak(w) == 0) {
            (void)FmtCodeAdvance();
            break;
        }
    }
    BYTE bBits = 0;
    for (;;) {
        ENGCODEAT at{};
        if (!EngCodeAtCursor(&at))
            break;
        const WORD wCode = WORD(at.bLead | (at.bSubgroup << 8));
        if (at.bLead == kSsGroupHeader && at.bSubgroup <= kEdtSubPageBorder)
            bBits |= BYTE(1u << (at.bSubgroup + 1));
        if (EngIsNotHardBreak(wCode) == 0 || FmtCodeAdvance() == 0)
            break;
    }
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    return bBits;
}

// A new note's text begins with the style of its number in the note (system style 36, 37 for
// an endnote), whose codes the formatter brings in; the note's own text is typed after it.
void SsNoteNumberAtTop(bool fEndnote)
{
    EngInsertStylePairByNumber(fEndnote ? kSsStyleEndnoteNumber : kSsStyleFootnoteNumber);
    (void)EngTextSkipCode();   // the on code, then its off code
    (void)EngTextSkipCode();
    (void)FmtRefreshAtCursor(0);
}

TOKENPARAM* SsOneCell(int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    *pnCount = p != nullptr ? 1 : 0;
    return p;
}

}  // namespace

WORD EdtNewStructureStyle(const CQMToken& tok, UINT iParam, WORD wCode)
{
    if (tok.HasParam(iParam) && tok.ParamIsString(iParam))
        return StyCreateStylePacket(static_cast<LPCWSTR16>(tok.ParamPointer(iParam)));
    // Without a name the assistant panel may name the code's default style; no answer leaves
    // the new structure without one.
    WCHAR16 awzName[kSsStyleNameChars] = {};
    if (g_pfnEdtAskDefaultStyle == nullptr || g_pfnEdtAskDefaultStyle(wCode, awzName, kSsStyleNameChars - 1) != 0
        || awzName[0] == 0)
        return 0;
    return StyCreateStylePacket(awzName);
}

bool EdtAnchorIsLive()
{
    VARCODEVIEW v{};
    if (g_eng.pText == nullptr || !EngVarCodeAtCursor(&v))
        return false;
    // A code of kind 6 (the low three bits of its flags) is no anchor; a note is, and a header,
    // footer or watermark code whose data flags (its first data byte, the occurrence: 1 odd
    // pages, 2 even, 3 every page) have bit 0 or 1: a discontinuing code has 0 there.
    // FIXME: the engine keeps no switch that suppresses substructures yet.
    if ((v.bFlags & kSsKindMask) == kSsKindDead)
        return false;
    return v.bGroup == kSsGroupNote || (v.cbData != 0 && (v.pData[0] & kSsLiveBits) != 0);
}

bool EdtFindNextSubstructure(WORD wCode, bool fNext)
{
    std::vector<WORD> codes{wCode};
    const BYTE bSub = BYTE(wCode >> 8);
    if ((wCode & 0xFF) == kSsGroupHeader && bSub < kEdtSubPageBorder) {
        const WORD wA = WORD(kSsGroupHeader | ((bSub & ~1) << 8));
        codes = {wA, WORD(wA + 0x0100)};
    }
    const BYTE hStart = EngMarkSave();
    if (fNext) {
        while (EngFindCodeInListForward(codes.data(), UINT(codes.size())) == 0) {
            (void)FmtCodeRetreat();
            if (EdtAnchorIsLive()) {
                EngMarkFree(hStart);
                return true;
            }
            (void)FmtCodeAdvance();   // past the rejected one
        }
    } else {
        while (EngFindCodesBack(codes.data(), UINT(codes.size())) == 0) {
            if (EdtAnchorIsLive()) {
                EngMarkFree(hStart);
                return true;
            }
        }
    }
    EngMarkGoto(hStart);
    EngMarkFree(hStart);
    return false;
}

int EdtOpenSubstructureHere()
{
    VARCODEVIEW v{};
    if (g_eng.pText == nullptr || !EngVarCodeAtCursor(&v))
        return 1;
    const WORD wText = v.nIds > 0 ? WORD(v.pIds[0] | (v.pIds[1] << 8)) : 0;
    const bool fHeader = v.bGroup == kSsGroupHeader;
    // A note opened takes its number along: its text is laid out apart from the running text.
    if (v.bGroup == kSsGroupNote && (v.bSubgroup & 1) == 0)
        FmtRecordNoteNumber(wText, WORD(std::min<DWORD>(FmtRunningNoteNumber(WORD(v.bGroup | (v.bSubgroup << 8))) + 1, 0xFFFF)));
    if (PfxSetCurrentLookup(wText) == 0) {
        // A text not open yet: a header's owner opens it; a note or comment is entered, or opened
        // here as a sub-document of its kind when it was never open.
        int iOpened = fHeader ? EngOpenHeaderFooterHere() : int(EngSubDocEnterAtCursor() & 0xFF);
        if (iOpened == 0 && !fHeader && wText != 0)
            iOpened = EngSubDocOpenWithText(wText, EngSubDocKindOfCode(v.bGroup, v.bSubgroup)) != nullptr ? 1 : 0;
        if (iOpened == 0)
            return 1;
    }
    g_engSubDocState.wState = 2;
    EdtLayOutOpenedSubstructure();
    return 0;
}

int EdtHeaderFamilyCommand(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const WORD wNumber = tok.m_wNumber;
    if (wNumber != kSsCmdPageBorder && (wNumber < kSsCmdHeaderFirst || wNumber > kSsCmdHeaderLast))
        return -93;
    const BYTE bSubgroup = SsSubgroupOf(wNumber);
    switch (SsParam(tok, 0)) {
    case kEdtSubDiscontinue: return SsDiscontinue(bSubgroup);
    case kEdtSubCreate: return SsCreate(tok, bSubgroup);
    case kEdtSubEdit: return SsEdit(bSubgroup);
    default: return 0;
    }
}

int EdtNoteCreate(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const bool fEndnote = tok.m_wNumber == kSsCmdEndnoteCreate || SsFootnotesAreEndnotes();
    const WORD wText = SsNewTextPacket();
    if (wText == 0) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 1;
    }
    const BYTE bSubgroup = fEndnote ? BYTE(kEdtCodeEndnote >> 8) : BYTE(kEdtCodeFootnote >> 8);
    const WORD wStyle = SsStyleOf(tok, 0, WORD(kSsGroupNote | (bSubgroup << 8)));
    std::vector<WORD> ids{wText};
    if (wStyle != 0)
        ids.push_back(wStyle);
    const int iInsert = SsInsertCode(kSsGroupNote, bSubgroup, kSsFlagsNote, ids, {});
    if (iInsert != 0)
        return iInsert;
    CmdNoteChange(fEndnote ? kSsChangeEndnote : kSsChangeFootnote);
    SsSelectionOff();
    if (!SsGotoNewAnchor(WORD(kSsGroupNote | (bSubgroup << 8))) || EdtOpenSubstructureHere() != 0)
        return 0;
    SsNoteNumberAtTop(fEndnote);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

int EdtNoteOpenByNumber(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const WORD wCode = tok.m_wNumber == kSsCmdEndnoteOpen ? kEdtCodeEndnote : kEdtCodeFootnote;
    EdtRecordCursorHistory(kEdtHistoryCursor);
    const DWORD dwRunning = FmtRunningNoteNumber(wCode);
    const LONG lTarget = tok.HasParam(0) ? LONG(WORD(tok.ParamValue(0))) : LONG(dwRunning + 1);
    if (EdtFindSubstructureCode(lTarget, wCode, dwRunning) != 0) {
        (void)EngQueueNoticeCode(kEdtNoticeNoSubstructure);
        g_edtSubstruct.nLastResult = kEdtNoticeNoSubstructure;
        return kEdtNoticeNoSubstructure;
    }
    SsSelectionOff();
    return EdtOpenSubstructureHere();
}

int EdtSubstructureOption(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    switch (tok.m_wNumber) {
    case kCmdHeaderSeparationDistance:
    case kCmdFooterSeparationDistance: {
        const WORD w = WORD(tok.GetParamMeasure(0));
        const int r = SsInsertCode(kSsGroupPage, tok.m_wNumber == kCmdHeaderSeparationDistance ? kSsSubHeaderDistance : kSsSubFooterDistance, 0,
                                   {}, {BYTE(w), BYTE(w >> 8)});
        // The page moves its body by the new distance now, as for a margin (measurecodes.cpp).
        if (r == 0)
            (void)FmtRelayoutPendingPage();
        return r;
    }
    case kCmdFootnoteSeparatorLine: return SsSeparatorLine(tok);
    case kCmdEndnotePlacement: return SsEndnotePlacement(tok);
    case kCmdFootnoteNumberMethod: return SsNoteMethod(tok, kEdtNumKindFootnote);
    case kCmdEndnoteNumberMethod: return SsNoteMethod(tok, kEdtNumKindEndnote);
    case kCmdNewHFWOccurrence:
        // The anchor code takes it when the substructure is closed.
        g_eng.bHeaderOption = BYTE((g_eng.bHeaderOption & ~0x03) | (SsParam(tok, 0) & 0x03));
        return 0;
    default: return -93;
    }
}

int EdtHeaderFamilyState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const WORD wKind = g_eng.doc.wContextKind;
    if (wKind != 0 && wKind != kEngKindStyle && wKind != kEngKindEditA)
        return 1;
    const LONG lAction = SsParam(tok, 0, -1);
    if (!tok.HasParam(0) || lAction < kEdtSubDiscontinue || lAction > kEdtSubEdit)
        return 1;
    if (tok.HasParam(1) && (SsParam(tok, 1) < 0 || SsParam(tok, 1) > kSsOccurrenceAll))
        return 2;
    if (tok.HasParam(2) && (SsParam(tok, 2) < 0 || SsParam(tok, 2) > 1))
        return 3;
    return 0;
}

int EdtNoteCommandState(CQMToken* pToken)
{
    (void)pToken;
    const WORD wKind = g_eng.doc.wContextKind;
    return wKind == 0 || wKind == kEngKindStyle ? 0 : 1;
}

int EdtNewOccurrenceState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != 1 || !tok.HasParam(0) || tok.ParamValue(0) < 0 || tok.ParamValue(0) > kSsOccurrenceAll)
        return 1;
    return g_eng.doc.wContextKind == 0 ? 1 : 0;
}

int EdtDistanceState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != 1 || !tok.HasParam(0))
        return 1;
    return tok.IsParamNumeric(0) || tok.IsParamMeasure(0) || tok.IsParamIntType(0) ? 0 : 1;
}

TOKENPARAM* EdtSubstructureQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* p = SsOneCell(pnCount);
    if (p == nullptr || g_eng.pText == nullptr)
        return p;
    const WORD wKind = g_eng.doc.wContextKind;
    if (wNumber == 0x4190) {
        (void)p[0].SetInteger(wKind, 0);
        return p;
    }
    FmtGotoSavedMark();
    BYTE ab[2 + 2 * kSsNoteChars + 2] = {};
    if ((wNumber >= 0x4141 && wNumber <= 0x4146) || wNumber == 0x41F8) {
        const BYTE bSub = wNumber == 0x41F8 ? kEdtSubPageBorder : BYTE(wNumber - 0x4141);
        const WORD wOpenKind = bSub == kEdtSubPageBorder ? WORD(kEngKindWatermark3) : WORD(kEngKindHeaderFirst + bSub);
        BYTE bOccurrence = 0;
        if (wKind == wOpenKind)
            bOccurrence = g_eng.bHeaderOption & 0x03;
        else if (EdtCodeDataInForce(WORD(kSsGroupHeader | (bSub << 8)), ab, 1))
            bOccurrence = ab[0] & 0x03;
        if (wNumber == 0x41F8)
            bOccurrence = bOccurrence != 0 ? 1 : 0;
        (void)p[0].SetInteger(bOccurrence, 0);
        return p;
    }
    if ((wNumber >= 0x41E7 && wNumber <= 0x41EC) || wNumber == 0x41F7) {
        const BYTE bSub = wNumber == 0x41F7 ? kEdtSubPageBorder : BYTE(wNumber - 0x41E7);
        (void)p[0].SetInteger((SsParagraphAnchors() >> (bSub + 1)) & 1, 0);
        return p;
    }
    if (wNumber == 0x41F3) {
        // The watermarks and the seventh area of the document's current page: in use when the
        // page holds an area record for one of them.
        const auto* pPage = reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
        bool fUsed = false;
        for (UINT i = kDpAreaWatermarkA; pPage != nullptr && i <= kDpAreaSeventh; ++i)
            fUsed = fUsed || (pPage->areaIds[i] & kDpAreaNoneBit) == 0;
        (void)p[0].SetEnum(fUsed ? 1 : 0, 0);
        return p;
    }
    if (wNumber == 0x4150 || wNumber == 0x4151) {
        const BYTE bSub = wNumber == 0x4150 ? kSsSubHeaderDistance : kSsSubFooterDistance;
        (void)EdtCodeDataInForce(WORD(kSsGroupPage | (bSub << 8)), ab, 2);
        (void)p[0].SetTypeX(WdsGetU16(ab), 0);
        return p;
    }
    if (wNumber == 0x4191 || wNumber == 0x4192) {
        (void)p[0].SetTypeU(WORD(FmtRunningNoteNumber(wNumber == 0x4191 ? kEdtCodeFootnote : kEdtCodeEndnote)), 0);
        return p;
    }
    if (wNumber >= 0x4193 && wNumber <= 0x4196) {
        const bool fFoot = wNumber == 0x4193 || wNumber == 0x4195;
        const BYTE bKind = fFoot ? kEdtNumKindFootnote : kEdtNumKindEndnote;
        // The method code in force: its level, method and, for method 5, its characters.
        BYTE data[2 + 2 * kSsNoteChars + 2] = {};
        const BYTE hHere = EngMarkSave();
        const WORD wCode = WORD(kEdtGroupNumMethod | (bKind << 8));
        if (EdtFindCodeWordBack(wCode) == 0 && FmtCodeRetreat() != 0) {
            EDTVARVIEW v{};
            if (EdtVarCodeAfter(&v) && v.wCode == wCode)
                std::copy(v.pData, v.pData + std::min<UINT>(v.cbData, sizeof data), data);
        }
        EngMarkGoto(hHere);
        EngMarkFree(hHere);
        if (wNumber <= 0x4194) {
            (void)p[0].SetInteger(data[1], 0);
            return p;
        }
        WCHAR16 wz[kSsNoteChars + 1] = {};
        for (UINT i = 0; i < kSsNoteChars && data[1] == kSsMethodCharacters; ++i)
            wz[i] = WCHAR16(data[2 + 2 * i] | (data[3 + 2 * i] << 8));
        (void)p[0].SetString(wz, 0);
        return p;
    }
    return p;
}
