// goto.cpp: the go-to commands, the target-presence query and the substructure-code search.
#include "commands/goto.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/history.h"
#include "commands/linemoves.h"
#include "commands/screenmoves.h"
#include "commands/substructures.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/lines/scrollcursor.h"
#include "display/viewstate.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/handlers/notes.h"
#include "engine/notices.h"
#include "boxes/commands/executor.h"
#include "boxes/edit/boxroutines.h"
#include "boxes/gotoseams.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/seams.h"
#include "core/filname.h"
#include "reference/bookmarkseams.h"
#include "tools/moveseams.h"
#include "files/namesetter.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wds/wds.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

// Searches for note number lTarget of code wCode from a running number dwRunning; the cursor
// ends before the note's code when found.
bool GtFindNoteNumber(LONG lTarget, WORD wCode, DWORD dwRunning)
{
    if (lTarget < 1)
        return false;
    const DWORD dwTarget = DWORD(lTarget);
    if (dwTarget > dwRunning) {
        // Forward: the search leaves the cursor after each note code, which the number counts.
        while (dwRunning < dwTarget) {
            if (EngFindCodeForward(wCode) != 0)
                return false;
            ++dwRunning;
        }
        (void)FmtCodeRetreat();
        return true;
    }
    // Back: the search leaves the cursor before each note code; that note is number dwRunning
    // before the step and the running number falls by one past it.
    while (dwRunning > dwTarget) {
        if (EngFindCodeBack(wCode) != 0)
            return false;
        --dwRunning;
    }
    return EngFindCodeBack(wCode) == 0;
}

// The codes the go-to commands look for.
constexpr WORD kGotoCodeHeadingStyle = 0x04DD;   // a style's on code
constexpr WORD kGotoCodeComment = 0x1DD4;
constexpr WORD kGotoCodeListDefinition = 0x16D3; // first data byte: kDef* below
constexpr WORD kGotoCodeTocMark = 0x0AD4;        // first data byte + 1: the level
constexpr WORD kGotoCodeToaMark = 0x07D4;
constexpr WORD kGotoCodeIndexMark = 0x06D4;
constexpr BYTE kGotoDefToc = 0;
constexpr BYTE kGotoDefIndex = 2;
constexpr BYTE kGotoDefToa = 3;
// The system-style numbers of the headings: levels 1 to 8, and the document heading.
constexpr UINT kGotoStyleHeading1 = 68;
constexpr UINT kGotoStyleHeading8 = 75;
constexpr UINT kGotoStyleHeadingDoc = 113;
// The attribute-on code and the redline and strikeout attributes.
constexpr BYTE kGotoCodeAttrOn = 0xF2;
constexpr BYTE kGotoAttrRedline = 10;
constexpr BYTE kGotoAttrStrikeout = 13;

// The first data byte of the variable-length code after the cursor; -1 when there is none.
int GtFirstDataByte()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.cbData == 0)
        return -1;
    return v.pData[0];
}

// The first packet id the code after the cursor names; 0 when none.
WORD GtFirstPacketId()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return 0;
    return WORD(v.pIds[0] | (v.pIds[1] << 8));
}

// The system-style number a style packet's name carries; 0 when it carries none.
UINT GtStyleSystemNumber(WORD wPacket)
{
    const PFXCACHEENTRY* pEntry = wPacket != 0 ? PfxCacheGet(wPacket) : nullptr;
    UINT uNumber = 0;
    if (pEntry == nullptr || PfxPackedSystemNumber(pEntry->szName, &uNumber) == 0)
        return 0;
    return uNumber;
}

bool GtIsHeadingNumber(UINT n)
{
    return (n >= kGotoStyleHeading1 && n <= kGotoStyleHeading8) || n == kGotoStyleHeadingDoc;
}

// What a search accepts of the code after the cursor, with the command's parameter.
using GOTOCODETEST = bool (*)(LONG lParam);

bool GtAnyCode(LONG)
{
    return true;
}

bool GtHeadingOfLevel(LONG lLevel)
{
    const UINT n = GtStyleSystemNumber(GtFirstPacketId());
    if (!GtIsHeadingNumber(n))
        return false;
    return lLevel == 0 || LONG(n) == lLevel + LONG(kGotoStyleHeading1) - 1;
}

bool GtTocMarkOfLevel(LONG lLevel)
{
    return lLevel == 0 || GtFirstDataByte() + 1 == lLevel;
}

// The level parameter of a token; 0 when it has none.
LONG GtLevelParam(const CQMToken* pToken)
{
    return pToken != nullptr && pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
}

// A successful go-to: the line shown, the start recorded in the history, the marker freed.
void GtReached(BYTE hStart)
{
    EdtShowCursorLine();
    EdtRecordCursorHistory(hStart);
    EngMarkFree(hStart);
    g_eng.fNavFound = 1;
}

void GtNotReached(BYTE hStart)
{
    EngMarkReturn(hStart);
    g_eng.fNavFound = 0;
}

// The next code wCode beyond the cursor that pfnTest accepts: the cursor ends before it. False
// at the end of the text (the cursor then anywhere).
bool GtSearchForward(WORD wCode, GOTOCODETEST pfnTest, LONG lParam, BYTE hStart)
{
    for (;;) {
        if (EngFindCodeForward(wCode) != 0)
            return false;
        (void)FmtCodeRetreat();   // before the code, where its bytes are read
        if (EngMarkCompare(hStart) == 1 && pfnTest(lParam))
            return true;
        if (FmtCodeAdvance() == 0)
            return false;
    }
}

// The previous code wCode that pfnTest accepts: the cursor ends before it.
bool GtSearchBack(WORD wCode, GOTOCODETEST pfnTest, LONG lParam, BYTE hStart)
{
    for (;;) {
        if (EngFindCodeBack(wCode) != 0)
            return false;
        if (EngMarkCompare(hStart) == 4 && pfnTest(lParam))
            return true;
    }
}

// The common go-to of one code: forward from a marker before the start, or back from the start
// (first out of the paired style the cursor stands in when bPassStyle). Lands before the code.
bool GtGotoCode(bool bForward, WORD wCode, GOTOCODETEST pfnTest, LONG lParam, bool bPassStyle = false)
{
    const BYTE hStart = bForward ? EngMarkSaveBefore() : EngMarkSave();
    if (!bForward && bPassStyle && g_eng.wPairDepth != 0)
        (void)EngFindCodeBack(kGotoCodeHeadingStyle);
    const bool bFound = bForward ? GtSearchForward(wCode, pfnTest, lParam, hStart) : GtSearchBack(wCode, pfnTest, lParam, hStart);
    if (!bFound) {
        GtNotReached(hStart);
        return false;
    }
    GtReached(hStart);
    return true;
}

int GtGotoHeading(bool bForward, CQMToken* pToken)
{
    const LONG lLevel = GtLevelParam(pToken);
    const BYTE hStart = bForward ? EngMarkSaveBefore() : EngMarkSave();
    if (!bForward && g_eng.wPairDepth != 0)
        (void)EngFindCodeBack(kGotoCodeHeadingStyle);
    const bool bFound = bForward ? GtSearchForward(kGotoCodeHeadingStyle, GtHeadingOfLevel, lLevel, hStart)
                                 : GtSearchBack(kGotoCodeHeadingStyle, GtHeadingOfLevel, lLevel, hStart);
    if (!bFound) {
        GtNotReached(hStart);
        return 0;
    }
    // Inside the heading: over its style code.
    EdtRecordCursorHistory(hStart);
    (void)FmtCodeAdvance();
    EdtShowCursorLine();
    EngMarkFree(hStart);
    g_eng.fNavFound = 1;
    return 0;
}

// The first (bForward) or last list definition of a kind in the document.
int GtGotoDefinition(bool bForward, BYTE bKind)
{
    g_eng.fNavFound = 0;
    const BYTE hStart = EngMarkSave();
    if (bForward)
        (void)EngGotoTop();
    else
        FmtRunToEnd();
    const auto isKind = [](LONG lKind) { return GtFirstDataByte() == lKind; };
    bool bFound = false;
    for (;;) {
        const int r = bForward ? EngFindCodeForward(kGotoCodeListDefinition) : EngFindCodeBack(kGotoCodeListDefinition);
        if (r != 0)
            break;
        if (bForward)
            (void)FmtCodeRetreat();
        if (isKind(bKind)) {
            bFound = true;
            break;
        }
        if (bForward && FmtCodeAdvance() == 0)
            break;
    }
    if (!bFound) {
        GtNotReached(hStart);
        return 0;
    }
    GtReached(hStart);
    return 0;
}

// The running number of the notes of a code at the cursor.
DWORD GtRunning(WORD wNote)
{
    return FmtRunningNoteNumber(wNote);
}

int GtPrevNote(WORD wNote)
{
    const DWORD dwRunning = GtRunning(wNote);
    if (dwRunning == 0) {
        g_eng.fNavFound = 0;
        return 0;
    }
    EdtRecordCursorHistory(kEdtHistoryCursor);
    if (EdtFindSubstructureCode(LONG(dwRunning), wNote, dwRunning) != 0) {
        (void)EngQueueNoticeCode(kEdtNoticeNoSubstructure);
        g_eng.fNavFound = 0;
        return 0;
    }
    EdtShowCursorLine();
    g_eng.fNavFound = 1;
    return 0;
}

int GtNextNote(WORD wNote)
{
    const BYTE hStart = EngMarkSaveBefore();
    const DWORD dwAtStart = GtRunning(wNote);
    // The note after the running number, or the one after that when the first stands right at
    // the cursor.
    for (DWORD dwAhead = 1; dwAhead <= 2; ++dwAhead) {
        if (EdtFindSubstructureCode(LONG(dwAtStart + dwAhead), wNote, GtRunning(wNote)) == 0 &&
            EngMarkCompare(hStart) == 1) {
            GtReached(hStart);
            return 0;
        }
    }
    GtNotReached(hStart);
    (void)EngQueueNoticeCode(kEdtNoticeNoSubstructure);
    return 0;
}

int GtNumberedNote(CQMToken* pToken, WORD wNote)
{
    const LONG lNumber = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lNumber == 0)
        return GtNextNote(wNote);
    const BYTE hStart = EngMarkSave();
    if (EdtFindSubstructureCode(lNumber, wNote, GtRunning(wNote)) != 0) {
        (void)EngQueueNoticeCode(kEdtNoticeNoSubstructure);
        EngMarkFree(hStart);
        g_eng.fNavFound = 0;
        return 0;
    }
    // The line is not brought into view here.
    EdtRecordCursorHistory(hStart);
    EngMarkFree(hStart);
    g_eng.fNavFound = 1;
    return 0;
}

// Whether the text holds a code matching pfnMatch (given the code word after the cursor),
// looked for with raw steps from the top; the cursor comes back raw and nothing the user sees
// changes.
template <class MATCH>
bool GtTextHolds(MATCH match)
{
    const DWORD dwStart = EngTextCursorOffset();
    const BYTE bAtEnd = g_eng.bAtEnd;
    EngTextMoveRawTo(0);
    bool bFound = false;
    for (;;) {
        ENGCODEAT c;
        if (!EngCodeAtCursor(&c))
            break;
        if (match(c)) {
            bFound = true;
            break;
        }
        if (EngTextMoveForward(c.cbSize == 0 ? 1 : c.cbSize) != 0)
            break;
    }
    EngTextMoveRawTo(dwStart);
    g_eng.bAtEnd = bAtEnd;
    return bFound;
}

// An attribute-on code of attribute bAttr stands in the text.
bool GtTextHoldsAttributeOn(BYTE bAttr)
{
    return GtTextHolds([bAttr](const ENGCODEAT& c) {
        return c.bLead == kGotoCodeAttrOn && c.bSubgroup == bAttr;
    });
}

constexpr WORD kGotoCodeSubdocStart = 0x34D4;
constexpr WORD kGotoCodeSubdocEnd = 0x37D4;

using GOTONAME16 = std::u16string;

// The file name of the subdocument whose start code stands after the cursor; empty when it has
// none that can be read.
GOTONAME16 GtSubdocFileName()
{
    const WORD wPacket = GtFirstPacketId();
    if (wPacket == 0 || g_eng.pfx.pArea == nullptr)
        return {};
    FILNAMEHOLDER h{};
    FilNameConstruct(&h);
    GOTONAME16 name;
    if (FilNameLoadFromPacket(&h, g_eng.pfx.pArea, wPacket) && h.pName != nullptr && h.pName->wForm == kQmfnWide &&
        h.pName->pValue != nullptr) {
        for (const auto* p = static_cast<const WCHAR16*>(h.pName->pValue); *p != 0; ++p)
            name += char16_t(*p);
    }
    FilNameDestroy(&h);
    return name;
}

bool GtSameIgnoringCase(const GOTONAME16& a, const GOTONAME16& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(wint_t(a[i])) != std::towlower(wint_t(b[i])))
            return false;
    }
    return true;
}

// The subdocument prefix of the resource library as a 16-bit text (empty when missing).
GOTONAME16 GtSubdocPrefix()
{
    LPSTR psz = WresLoadString(0, kEdtStrSubdocPrefix);
    GOTONAME16 prefix;
    for (const char* p = psz; p != nullptr && *p != 0; ++p)
        prefix += char16_t(BYTE(*p));
    WresFreeString(psz);
    return prefix;
}

// The name a subdocument command looks for, while it runs; empty takes the first subdocument.
const GOTONAME16* s_pGotoSubdocName = nullptr;

bool GtSubdocNamed(LONG)
{
    if (s_pGotoSubdocName == nullptr || s_pGotoSubdocName->empty())
        return true;
    const GOTONAME16 file = GtSubdocFileName();
    if (GtSameIgnoringCase(file, *s_pGotoSubdocName))
        return true;
    const GOTONAME16 prefix = GtSubdocPrefix();
    const GOTONAME16& name = *s_pGotoSubdocName;
    if (prefix.empty() || (name.size() >= prefix.size() && GtSameIgnoringCase(name.substr(0, prefix.size()), prefix)))
        return false;
    return GtSameIgnoringCase(file, prefix + name);
}

int GtGotoSubdocument(bool bForward, CQMToken* pToken)
{
    GOTONAME16 name;
    if (pToken->HasParam(0) && pToken->ParamIsString(0)) {
        for (const auto* p = static_cast<const WCHAR16*>(pToken->ParamPointer(0)); p != nullptr && *p != 0; ++p)
            name += char16_t(*p);
    }
    s_pGotoSubdocName = &name;
    const BYTE hStart = bForward ? EngMarkSaveBefore() : EngMarkSave();
    bool bFound = false;
    if (bForward) {
        bFound = GtSearchForward(kGotoCodeSubdocStart, GtSubdocNamed, 0, hStart);
    } else {
        // Back to an end code, then to its start code.
        while (!bFound && GtSearchBack(kGotoCodeSubdocEnd, GtAnyCode, 0, hStart)) {
            const BYTE hEnd = EngMarkSave();
            if (EngFindCodeBack(kGotoCodeSubdocStart) == 0 && GtSubdocNamed(0)) {
                bFound = true;
                EngMarkFree(hEnd);
                break;
            }
            EngMarkReturn(hEnd);
        }
    }
    s_pGotoSubdocName = nullptr;
    if (!bFound) {
        GtNotReached(hStart);
        return 0;
    }
    GtReached(hStart);
    return 0;
}

constexpr WORD kGotoCodeBookmark = 0x25D4;
constexpr BYTE kGotoBookmarkBlockEnd = 6;     // the kind (flag bits 0-2) a forward move passes
constexpr BYTE kGotoBookmarkBlockStart = 7;   // and a backward one

int GtGotoBookmark(bool bForward)
{
    const BYTE hStart = bForward ? EngMarkSaveBefore() : EngMarkSave();
    const std::vector<WORD>& list = RefBookmarkList();
    WORD wPacket = 0;
    BYTE bKind = 0;
    for (;;) {
        const bool bFound = bForward ? GtSearchForward(kGotoCodeBookmark, GtAnyCode, 0, hStart) : GtSearchBack(kGotoCodeBookmark, GtAnyCode, 0, hStart);
        if (!bFound) {
            GtNotReached(hStart);
            return 0;
        }
        VARCODEVIEW v{};
        const bool bRead = EngVarCodeAtCursor(&v) && v.nIds > 0;
        wPacket = bRead ? WORD(v.pIds[0] | (v.pIds[1] << 8)) : 0;
        bKind = bRead ? BYTE(v.bFlags & 0x07) : 0;
        const bool bListed = std::find(list.begin(), list.end(), wPacket) != list.end();
        BYTE bPacketFlags = 0;
        const bool bUsable = wPacket != 0 && g_eng.pfx.pArea != nullptr &&
                             readPrefixData(g_eng.pfx.pArea, wPacket, 2, &bPacketFlags, 1) == 1 &&
                             (bPacketFlags & kRefBookmarkHidden) == 0;
        if (bUsable && !(bListed && bKind == (bForward ? kGotoBookmarkBlockEnd : kGotoBookmarkBlockStart)))
            break;
        if (bForward && FmtCodeAdvance() == 0) {
            GtNotReached(hStart);
            return 0;
        }
    }
    std::u16string name;
    if (!RefBookmarkName(g_eng.pfx.pArea, wPacket, &name)) {
        GtNotReached(hStart);
        return 0;
    }
    const bool bBlock = bKind == kGotoBookmarkBlockEnd || bKind == kGotoBookmarkBlockStart;
    CQMToken find(bBlock ? WORD(kCmdBookmarkBlock) : WORD(kCmdBookmarkFind));
    (void)find.SetParamCount(1);
    (void)find.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
    if (CmdAppBookmarkFindSwitch(find, /*fSwitchNow=*/TRUE) != 0) {
        GtNotReached(hStart);
        return 0;
    }
    GtReached(hStart);
    return 0;
}

// Sends one search token of the find engine, with a code text or an integer when given.
void GtSendFind(WORD wCommand, WCHAR16 chCode = 0, const LONG* plValue = nullptr)
{
    CQMToken tok(wCommand);
    if (chCode != 0) {
        const WCHAR16 awz[2] = {chCode, 0};
        (void)tok.SetParamCount(1);
        (void)tok.SetParamString(0, awz);
    } else if (plValue != nullptr) {
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, *plValue);
    }
    (void)tok.Send();
}

// Selects the next (previous) run of an attribute through the find engine: its on code, then
// the selection extended to its off code (backwards: off code first, then on code).
int GtGotoAttributeRun(bool bForward, BYTE bAttr)
{
    const WCHAR16 chOn = WCHAR16(kEdtFindAttrOn + bAttr);
    const WCHAR16 chOff = WCHAR16(kEdtFindAttrOff + bAttr);
    const WORD wSearch = bForward ? kCmdSearchNext : kCmdSearchPrevious;
    const WORD wPlace = bForward ? kCmdMatchPositionAfter : kCmdMatchPositionBefore;
    const LONG lMode = g_eng.doc.wContextKind != 0 ? 1 : 0;
    const LONG lNoWrap = 0;
    g_eng.fNavSearch = 1;
    GtSendFind(kCmdSearchString, bForward ? chOn : chOff);
    GtSendFind(kCmdSearchWrap, 0, &lNoWrap);
    GtSendFind(wPlace);
    GtSendFind(wSearch, 0, &lMode);
    if (FndFoundState()) {
        GtSendFind(kCmdSearchString, bForward ? chOff : chOn);
        GtSendFind(kCmdMatchExtendSelection);
        GtSendFind(wSearch, 0, &lMode);
        GtSendFind(wPlace);
    }
    g_eng.fNavSearch = 0;
    g_eng.fNavFound = FndFoundState() ? 1 : 0;
    return 0;
}

constexpr int kGotoKindTextBox = 13;
constexpr int kGotoKindImageBox = 14;
constexpr int kGotoKindEquationBox = 15;
constexpr LONG kGotoContentText = 1;
constexpr LONG kGotoContentImage = 3;
constexpr LONG kGotoContentEquation = 4;

// Back where a box walk began: the box edited then edited again, or box editing ended and the
// insertion point at the walk's start.
void GtBackToStart(WORD wStartBox, BYTE hStart)
{
    if (wStartBox != 0) {
        EngMarkFree(hStart);
        BoxEditNumber(wStartBox);
    } else {
        BoxEndEditing();
        EngMarkReturn(hStart);
    }
}

// One step through the boxes of a kind: BoxEditNext (BoxEditPrevious) until the box being
// edited holds that kind, the box number stops changing, passes the box count or editing ends.
bool GtStepToBoxOfKind(int iKind, bool bForward)
{
    const LONG cBoxes = BoxQueryValue(kBoxQueryCount);
    WORD wLast = BoxCurrentNumber();
    for (;;) {
        // The box engine's own walk (the graphics layer's BoxEditNext names the same step).
        CQMToken step(bForward ? kBoxCmdListNext : kBoxCmdListPrevious);
        try {
            (void)step.Send();
        } catch (const CQuillmarkException&) {
            // No box further on (or it refuses to open): the walk ends here, and the caller
            // puts back what it began with.
            return false;
        }
        const WORD w = BoxCurrentNumber();
        if (w == 0 || w == wLast || LONG(w) > cBoxes)
            return false;
        wLast = w;
        if (EdtBoxIsOfKind(iKind))
            return true;
    }
}

// The box go-to: on failure the box edited at the start is edited again, or, when none was,
// box editing ends with the cursor back where it was.
int GtGotoBox(int iKind, bool bForward, LONG lCount)
{
    BoxHideSelectionHandles();
    ++g_eng.cRefreshHold;
    const BYTE hStart = EngMarkSave();
    const WORD wStartBox = BoxCurrentNumber();
    bool bFound = false;
    if (lCount < 0) {
        bFound = GtStepToBoxOfKind(iKind, bForward);
    } else {
        // Box n of the kind: from the top of the document, n steps (one for 0 or 1).
        BoxEndEditing();
        CQMToken top(kEdtCmdPosDocVeryTop);
        (void)top.Send();
        const LONG cSteps = std::max<LONG>(1, lCount);
        for (LONG i = 0; i < cSteps; ++i) {
            const WORD wBefore = BoxCurrentNumber();
            bFound = GtStepToBoxOfKind(iKind, true);
            if (!bFound || BoxCurrentNumber() == wBefore)
                break;
        }
    }
    if (bFound) {
        EngMarkFree(hStart);
        g_eng.fNavFound = 1;
    } else {
        GtBackToStart(wStartBox, hStart);
        g_eng.fNavFound = 0;
    }
    EngRefreshHoldRelease();
    return 0;
}

// Whether the box being edited, or one after it, holds content of the kind: the boxes are
// walked with BoxEditNext, and the box edited before (or the text position, box editing ended)
// is made current again, with the display held throughout.
bool GtBoxesHoldKind(int iKind)
{
    const WORD wStartBox = BoxCurrentNumber();
    if (wStartBox != 0 && EdtBoxIsOfKind(iKind))
        return true;
    ++g_eng.cRefreshHold;
    const BYTE hStart = EngMarkSave();
    const bool bFound = GtStepToBoxOfKind(iKind, true);
    GtBackToStart(wStartBox, hStart);
    --g_eng.cRefreshHold;
    return bFound;
}

LONG GtBoxNumberParam(const CQMToken* pToken)
{
    return pToken->HasParam(0) ? std::max<LONG>(0, pToken->ParamValue(0)) : 0;
}

// The presence words of the packets: kind by packet type and, for styles, system-style number.
void GtFillPresence(CHANGEREC* pRec)
{
    for (int i = 1; i <= kEdtGotoKinds; ++i)
        pRec->adw[i] = 0;
    pRec->adw[0] = 1;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return;
    const LONG cIds = getPrefixCount(pArea, 0);
    const auto set = [pRec](int iKind) { pRec->adw[1 + iKind] = 1; };
    for (LONG id = 1; id < cIds; ++id) {
        const LONG cUses = getPrefixCount(pArea, DWORD(id));
        if (cUses <= 0)
            continue;
        const int iFlags = getPrefixFlags(pArea, DWORD(id));
        if (iFlags >= 0 && (iFlags & 0x08) != 0 && cUses == 1)
            continue;   // a hidden packet used once
        const int iType = getPrefixType(pArea, DWORD(id));
        BYTE bFirst = 0;
        switch (iType) {
        case 0x60: case 0x61: case 0x66: case 0x67: case 0x68: set(0); break;
        case 25: case 0x40: case 0x41: case 0x70: case 0x71: set(1); break;
        case 27: set(5); break;
        case 13: set(9); break;
        case 14: set(11); break;
        case 9: set(12); break;
        case 23: case 0x5F: set(16); break;
        case 11:
            // A reference definition: its kind is its first byte.
            if (readPrefixData(pArea, DWORD(id), 0, &bFirst, 1) == 1) {
                if (bFirst == kGotoDefToc)
                    set(6);
                else if (bFirst == kGotoDefToa)
                    set(8);
                else if (bFirst == kGotoDefIndex)
                    set(10);
            }
            break;
        case kPfxTypeStyle: {
            const UINT n = GtStyleSystemNumber(WORD(id));
            if (n == 16)
                set(2);
            else if (n == 17)
                set(3);
            else if (n == 49 || GtIsHeadingNumber(n))
                set(4);
            else if (n == 29 || n == 30)
                set(10);
            else if (n == 23)
                set(16);
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace

bool EdtBoxIsOfKind(int iKind)
{
    const LONG lType = BoxQueryValue(kCmdEnvBoxContentType);
    BOOL fEquation = FALSE;
    std::string className;
    BoxEditedObject(&fEquation, &className);
    const bool bEquationObject = fEquation != FALSE || className.find("Equation") != std::string::npos;
    switch (iKind) {
    case kGotoKindTextBox: return lType == kGotoContentText;
    case kGotoKindImageBox: return lType == kGotoContentImage && !bEquationObject;
    case kGotoKindEquationBox: return lType == kGotoContentEquation || (lType == kGotoContentImage && bEquationObject);
    default: return false;
    }
}

void EdtShowCursorLine()
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return;
    const LONG cyCaret = LONG(pView->dwCaretPlacement & 0xFFFF);
    DspShowRange(pView->lCaretY, pView->lCaretY + cyCaret);
}

int EdtHasTocMarks()
{
    return GtTextHolds([](const ENGCODEAT& c) { return WORD(c.bLead | (c.bSubgroup << 8)) == kGotoCodeTocMark; }) ? 1 : 0;
}

int EdtDocumentHasContent(int iKind)
{
    const WORD wNote = iKind == 2 ? kEdtCodeFootnote : iKind == 3 ? kEdtCodeEndnote : WORD(0);
    if (wNote == 0)
        return 0;
    return GtTextHolds([wNote](const ENGCODEAT& c) { return WORD(c.bLead | (c.bSubgroup << 8)) == wNote; }) ? 1 : 0;
}

int EdtGotoTargetPresent(int iKind)
{
    if (iKind < 0 || iKind >= kEdtGotoKinds)
        return 1;
    CHANGEREC* pRec = EdtChangeRecord();
    if (pRec == nullptr)
        return 1;
    if (pRec->adw[0] == 0)
        GtFillPresence(pRec);
    switch (iKind) {
    case 7:
        return EdtHasTocMarks();
    case kGotoKindTextBox:
    case kGotoKindImageBox:
    case kGotoKindEquationBox:
        return GtBoxesHoldKind(iKind) ? 1 : 0;
    case 17:
        return GtTextHoldsAttributeOn(kGotoAttrRedline) ? 1 : 0;
    case 18:
        return GtTextHoldsAttributeOn(kGotoAttrStrikeout) ? 1 : 0;
    default:
        return pRec->adw[1 + iKind] != 0 ? 1 : 0;
    }
}

int PosPrevHeading(CQMToken* pToken)
{
    return GtGotoHeading(false, pToken);
}

int PosNextHeading(CQMToken* pToken)
{
    return GtGotoHeading(true, pToken);
}

int PosListMark(CQMToken* pToken)
{
    // The previous and next comment, TOC mark, TOA mark and index mark; the backward ones but
    // the comment's first pass the paired style the cursor stands in.
    struct MARKCOMMAND {
        WORD wNumber;
        bool bForward;
        WORD wCode;
        GOTOCODETEST pfnTest;
        bool bPassStyle;
    };
    static constexpr MARKCOMMAND kMarks[] = {
        {0x0442, false, kGotoCodeComment, GtAnyCode, false}, {0x0443, true, kGotoCodeComment, GtAnyCode, false},
        {0x0447, false, kGotoCodeTocMark, GtTocMarkOfLevel, true}, {0x0448, true, kGotoCodeTocMark, GtTocMarkOfLevel, false},
        {0x0449, false, kGotoCodeToaMark, GtAnyCode, true}, {0x044A, true, kGotoCodeToaMark, GtAnyCode, false},
        {0x044B, false, kGotoCodeIndexMark, GtAnyCode, true}, {0x044C, true, kGotoCodeIndexMark, GtAnyCode, false},
    };
    for (const MARKCOMMAND& m : kMarks) {
        if (m.wNumber == pToken->m_wNumber) {
            (void)GtGotoCode(m.bForward, m.wCode, m.pfnTest, GtLevelParam(pToken), m.bPassStyle);
            break;
        }
    }
    return 0;
}

int PosTOC(CQMToken* /*pToken*/)
{
    return GtGotoDefinition(true, kGotoDefToc);
}

int PosTOA(CQMToken* /*pToken*/)
{
    return GtGotoDefinition(true, kGotoDefToa);
}

int PosIndex(CQMToken* /*pToken*/)
{
    return GtGotoDefinition(false, kGotoDefIndex);
}

int PosNote(CQMToken* pToken)
{
    // From 0x439 three commands a kind, footnotes then endnotes: the current, the next, number n.
    const int iOffset = int(pToken->m_wNumber) - int(kCmdPosPrevFootnote);
    if (iOffset < 0 || iOffset >= 6)
        return 0;
    const WORD wNote = iOffset < 3 ? kEdtCodeFootnote : kEdtCodeEndnote;
    switch (iOffset % 3) {
    case 0: return GtPrevNote(wNote);
    case 1: return GtNextNote(wNote);
    default: return GtNumberedNote(pToken, wNote);
    }
}

int PosLine(CQMToken* pToken)
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
    ++g_eng.cRefreshHold;
    const LONG lLine = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lLine > 0) {
        g_eng.fNavFound = 1;
        // The lines of the document, counted from 0 by their ends from the top.
        (void)EngGotoTop();
        DWORD dwLast = 0;
        while (EngForwardToLineEnd() != kEngLineAtTop)
            ++dwLast;
        DWORD dwDown = DWORD(lLine - 1);
        if (dwDown > dwLast) {
            dwDown = dwLast;
            g_eng.fNavFound = 0;
        }
        (void)EngGotoTop();
        for (DWORD i = 0; i < dwDown; ++i) {
            CQMToken tok(kCmdMoveDown);
            (void)MoveDown(&tok);
        }
        EdtShowCursorLine();
    }
    EngRefreshHoldRelease();
    return 0;
}

int EdtFindSubstructureCode(LONG lTarget, WORD wCode, DWORD dwRunning)
{
    if (lTarget == kEdtFindNextSub || lTarget == kEdtFindPreviousSub)
        return EdtFindNextSubstructure(wCode, lTarget == kEdtFindNextSub) ? 0 : 1;
    if ((wCode & 0xFF) == kEdtGroupHeaderFamily)
        return 1;   // header, footer and watermark codes carry no number
    if (wCode != kEdtCodeFootnote && wCode != kEdtCodeEndnote)
        return 1;
    const BYTE hStart = EngMarkSave();
    if (GtFindNoteNumber(lTarget, wCode, dwRunning)) {
        EngMarkFree(hStart);
        return 0;
    }
    EngMarkReturn(hStart);
    return 1;
}

int PosPrevSubdocument(CQMToken* pToken)
{
    return GtGotoSubdocument(false, pToken);
}

int PosNextSubdocument(CQMToken* pToken)
{
    return GtGotoSubdocument(true, pToken);
}

int PosPrevBookmark(CQMToken* /*pToken*/)
{
    return GtGotoBookmark(false);
}

int PosNextBookmark(CQMToken* /*pToken*/)
{
    return GtGotoBookmark(true);
}

int PosAttributeRun(CQMToken* pToken)
{
    // 0x46F and 0x470 redline, 0x471 and 0x472 strikeout; the odd numbers go back.
    const WORD w = pToken->m_wNumber;
    const bool bForward = (w & 1) == 0;
    return GtGotoAttributeRun(bForward, w <= kEdtCmdNextRedline ? kGotoAttrRedline : kGotoAttrStrikeout);
}

int PosBox(CQMToken* pToken)
{
    // Three commands a kind from 0x473: previous, next and numbered; image, equation, text.
    const int iOffset = int(pToken->m_wNumber) - int(kEdtCmdPrevImageBox);
    if (iOffset < 0 || iOffset >= 9)
        return 0;
    static constexpr int kKinds[3] = {kGotoKindImageBox, kGotoKindEquationBox, kGotoKindTextBox};
    const int iKind = kKinds[iOffset / 3];
    switch (iOffset % 3) {
    case 0: return GtGotoBox(iKind, false, -1);
    case 1: return GtGotoBox(iKind, true, -1);
    default: return GtGotoBox(iKind, true, GtBoxNumberParam(pToken));
    }
}
