// goto.cpp: the go-to commands, the target-presence query and the substructure-code search.
#include "commands/goto.h"

#include "commands/cmdframe.h"
#include "commands/history.h"
#include "commands/linemoves.h"
#include "commands/screenmoves.h"
#include "commands/substructures.h"
#include "core/token.h"
#include "display/scrollseams.h"
#include "docwnd/viewstate.h"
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
#include "format/notenumseams.h"
#include "format/notices.h"
#include "boxes/gotoseams.h"
#include "boxes/seams.h"
#include "core/filname.h"
#include "core/subdocswitch.h"
#include "reference/bookmarkseams.h"
#include "tools/moveseams.h"
#include "files/namesetter.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

// Searches for note number lTarget of code wCode from a running number dwRunning; the cursor
// ends before the note's code when found.
bool FindNoteNumber(LONG lTarget, WORD wCode, DWORD dwRunning)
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
constexpr WORD kCodeHeadingStyle = 0x04DD;   // a style's on code
constexpr WORD kCodeComment = 0x1DD4;
constexpr WORD kCodeListDefinition = 0x16D3; // first data byte: kDef* below
constexpr WORD kCodeTocMark = 0x0AD4;        // first data byte + 1: the level
constexpr WORD kCodeToaMark = 0x07D4;
constexpr WORD kCodeIndexMark = 0x06D4;
constexpr BYTE kDefToc = 0;
constexpr BYTE kDefIndex = 2;
constexpr BYTE kDefToa = 3;
// The system-style numbers of the headings: levels 1 to 8, and the document heading.
constexpr UINT kStyleHeading1 = 68;
constexpr UINT kStyleHeading8 = 75;
constexpr UINT kStyleHeadingDoc = 113;
// The attribute-on code and the redline and strikeout attributes.
constexpr BYTE kCodeAttrOn = 0xF2;
constexpr BYTE kAttrRedline = 10;
constexpr BYTE kAttrStrikeout = 13;

// The first data byte of the variable-length code after the cursor; -1 when there is none.
int FirstDataByte()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.cbData == 0)
        return -1;
    return v.pData[0];
}

// The first packet id the code after the cursor names; 0 when none.
WORD FirstPacketId()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return 0;
    return WORD(v.pIds[0] | (v.pIds[1] << 8));
}

// The system-style number a style packet's name carries; 0 when it carries none.
UINT StyleSystemNumber(WORD wPacket)
{
    const PFXCACHEENTRY* pEntry = wPacket != 0 ? PfxCacheGet(wPacket) : nullptr;
    UINT uNumber = 0;
    if (pEntry == nullptr || PfxPackedSystemNumber(pEntry->szName, &uNumber) == 0)
        return 0;
    return uNumber;
}

bool IsHeadingNumber(UINT n)
{
    return (n >= kStyleHeading1 && n <= kStyleHeading8) || n == kStyleHeadingDoc;
}

// What a search accepts of the code after the cursor, with the command's parameter.
using CODETEST = bool (*)(LONG lParam);

bool AnyCode(LONG)
{
    return true;
}

bool HeadingOfLevel(LONG lLevel)
{
    const UINT n = StyleSystemNumber(FirstPacketId());
    if (!IsHeadingNumber(n))
        return false;
    return lLevel == 0 || LONG(n) == lLevel + LONG(kStyleHeading1) - 1;
}

bool TocMarkOfLevel(LONG lLevel)
{
    return lLevel == 0 || FirstDataByte() + 1 == lLevel;
}

// The level parameter of a token; 0 when it has none.
LONG LevelParam(const CQMToken* pToken)
{
    return pToken != nullptr && pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
}

// A successful go-to: the line shown, the start recorded in the history, the marker freed.
void Reached(BYTE hStart)
{
    EdtShowCursorLine();
    EdtRecordCursorHistory(hStart);
    EngMarkFree(hStart);
    g_eng.fNavFound = 1;
}

void NotReached(BYTE hStart)
{
    EngMarkReturn(hStart);
    g_eng.fNavFound = 0;
}

// The next code wCode beyond the cursor that pfnTest accepts: the cursor ends before it. False
// at the end of the text (the cursor then anywhere).
bool SearchForward(WORD wCode, CODETEST pfnTest, LONG lParam, BYTE hStart)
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
bool SearchBack(WORD wCode, CODETEST pfnTest, LONG lParam, BYTE hStart)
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
bool GotoCode(bool bForward, WORD wCode, CODETEST pfnTest, LONG lParam, bool bPassStyle = false)
{
    const BYTE hStart = bForward ? EngMarkSaveBefore() : EngMarkSave();
    if (!bForward && bPassStyle && g_eng.wPairDepth != 0)
        (void)EngFindCodeBack(kCodeHeadingStyle);
    const bool bFound = bForward ? SearchForward(wCode, pfnTest, lParam, hStart) : SearchBack(wCode, pfnTest, lParam, hStart);
    if (!bFound) {
        NotReached(hStart);
        return false;
    }
    Reached(hStart);
    return true;
}

int GotoHeading(bool bForward, CQMToken* pToken)
{
    const LONG lLevel = LevelParam(pToken);
    const BYTE hStart = bForward ? EngMarkSaveBefore() : EngMarkSave();
    if (!bForward && g_eng.wPairDepth != 0)
        (void)EngFindCodeBack(kCodeHeadingStyle);
    const bool bFound = bForward ? SearchForward(kCodeHeadingStyle, HeadingOfLevel, lLevel, hStart)
                                 : SearchBack(kCodeHeadingStyle, HeadingOfLevel, lLevel, hStart);
    if (!bFound) {
        NotReached(hStart);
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
int GotoDefinition(bool bForward, BYTE bKind)
{
    g_eng.fNavFound = 0;
    const BYTE hStart = EngMarkSave();
    if (bForward)
        (void)EngGotoTop();
    else
        FmtRunToEnd();
    const auto isKind = [](LONG lKind) { return FirstDataByte() == lKind; };
    bool bFound = false;
    for (;;) {
        const int r = bForward ? EngFindCodeForward(kCodeListDefinition) : EngFindCodeBack(kCodeListDefinition);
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
        NotReached(hStart);
        return 0;
    }
    Reached(hStart);
    return 0;
}

// The running number of the notes of a code at the cursor.
DWORD Running(WORD wNote)
{
    return FmtRunningNoteNumber(wNote);
}

int PrevNote(WORD wNote)
{
    const DWORD dwRunning = Running(wNote);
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

int NextNote(WORD wNote)
{
    const BYTE hStart = EngMarkSaveBefore();
    const DWORD dwAtStart = Running(wNote);
    // The note after the running number, or the one after that when the first stands right at
    // the cursor.
    for (DWORD dwAhead = 1; dwAhead <= 2; ++dwAhead) {
        if (EdtFindSubstructureCode(LONG(dwAtStart + dwAhead), wNote, Running(wNote)) == 0 &&
            EngMarkCompare(hStart) == 1) {
            Reached(hStart);
            return 0;
        }
    }
    NotReached(hStart);
    (void)EngQueueNoticeCode(kEdtNoticeNoSubstructure);
    return 0;
}

int NumberedNote(CQMToken* pToken, WORD wNote)
{
    const LONG lNumber = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lNumber == 0)
        return NextNote(wNote);
    const BYTE hStart = EngMarkSave();
    if (EdtFindSubstructureCode(lNumber, wNote, Running(wNote)) != 0) {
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
bool TextHolds(MATCH match)
{
    const DWORD dwStart = EngTextCursorOffset();
    const BYTE bAtEnd = g_eng.bAtEnd;
    EngTextMoveBackLong(LONG(dwStart));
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
    const DWORD dwNow = EngTextCursorOffset();
    if (dwNow > dwStart)
        EngTextMoveBackLong(LONG(dwNow - dwStart));
    else
        EngTextMoveForwardLong(LONG(dwStart - dwNow));
    g_eng.bAtEnd = bAtEnd;
    return bFound;
}

// An attribute-on code of attribute bAttr stands in the text.
bool TextHoldsAttributeOn(BYTE bAttr)
{
    return TextHolds([bAttr](const ENGCODEAT& c) {
        return c.bLead == kCodeAttrOn && c.bSubgroup == bAttr;
    });
}

constexpr WORD kCodeSubdocStart = 0x34D4;
constexpr WORD kCodeSubdocEnd = 0x37D4;

using NAME16 = std::u16string;

// The file name of the subdocument whose start code stands after the cursor; empty when it has
// none that can be read.
NAME16 SubdocFileName()
{
    const WORD wPacket = FirstPacketId();
    if (wPacket == 0 || g_eng.pfx.pArea == nullptr)
        return {};
    FILNAMEHOLDER h{};
    FilNameConstruct(&h);
    NAME16 name;
    if (FilNameLoadFromPacket(&h, g_eng.pfx.pArea, wPacket) && h.pName != nullptr && h.pName->wForm == kQmfnWide &&
        h.pName->pValue != nullptr) {
        for (const auto* p = static_cast<const WCHAR16*>(h.pName->pValue); *p != 0; ++p)
            name += char16_t(*p);
    }
    FilNameDestroy(&h);
    return name;
}

bool SameIgnoringCase(const NAME16& a, const NAME16& b)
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
NAME16 SubdocPrefix()
{
    LPSTR psz = WresLoadString(0, kEdtStrSubdocPrefix);
    NAME16 prefix;
    for (const char* p = psz; p != nullptr && *p != 0; ++p)
        prefix += char16_t(BYTE(*p));
    WresFreeString(psz);
    return prefix;
}

// The name a subdocument command looks for, while it runs; empty takes the first subdocument.
const NAME16* s_pSubdocName = nullptr;

bool SubdocNamed(LONG)
{
    if (s_pSubdocName == nullptr || s_pSubdocName->empty())
        return true;
    const NAME16 file = SubdocFileName();
    if (SameIgnoringCase(file, *s_pSubdocName))
        return true;
    const NAME16 prefix = SubdocPrefix();
    const NAME16& name = *s_pSubdocName;
    if (prefix.empty() || (name.size() >= prefix.size() && SameIgnoringCase(name.substr(0, prefix.size()), prefix)))
        return false;
    return SameIgnoringCase(file, prefix + name);
}

int GotoSubdocument(bool bForward, CQMToken* pToken)
{
    NAME16 name;
    if (pToken->HasParam(0) && pToken->ParamIsString(0)) {
        for (const auto* p = static_cast<const WCHAR16*>(pToken->ParamPointer(0)); p != nullptr && *p != 0; ++p)
            name += char16_t(*p);
    }
    s_pSubdocName = &name;
    const BYTE hStart = bForward ? EngMarkSaveBefore() : EngMarkSave();
    bool bFound = false;
    if (bForward) {
        bFound = SearchForward(kCodeSubdocStart, SubdocNamed, 0, hStart);
    } else {
        // Back to an end code, then to its start code.
        while (!bFound && SearchBack(kCodeSubdocEnd, AnyCode, 0, hStart)) {
            const BYTE hEnd = EngMarkSave();
            if (EngFindCodeBack(kCodeSubdocStart) == 0 && SubdocNamed(0)) {
                bFound = true;
                EngMarkFree(hEnd);
                break;
            }
            EngMarkReturn(hEnd);
        }
    }
    s_pSubdocName = nullptr;
    if (!bFound) {
        NotReached(hStart);
        return 0;
    }
    Reached(hStart);
    return 0;
}

constexpr WORD kCodeBookmark = 0x25D4;
constexpr BYTE kBookmarkBlockEnd = 6;     // the kind (flag bits 0-2) a forward move passes
constexpr BYTE kBookmarkBlockStart = 7;   // and a backward one

int GotoBookmark(bool bForward)
{
    const BYTE hStart = bForward ? EngMarkSaveBefore() : EngMarkSave();
    const std::vector<WORD>& list = RefBookmarkList();
    WORD wPacket = 0;
    BYTE bKind = 0;
    for (;;) {
        const bool bFound = bForward ? SearchForward(kCodeBookmark, AnyCode, 0, hStart) : SearchBack(kCodeBookmark, AnyCode, 0, hStart);
        if (!bFound) {
            NotReached(hStart);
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
        if (bUsable && !(bListed && bKind == (bForward ? kBookmarkBlockEnd : kBookmarkBlockStart)))
            break;
        if (bForward && FmtCodeAdvance() == 0) {
            NotReached(hStart);
            return 0;
        }
    }
    std::u16string name;
    if (!RefBookmarkName(g_eng.pfx.pArea, wPacket, &name)) {
        NotReached(hStart);
        return 0;
    }
    const bool bBlock = bKind == kBookmarkBlockEnd || bKind == kBookmarkBlockStart;
    CQMToken find(bBlock ? WORD(kEdtCmdBookmarkBlock) : WORD(kCmdBookmarkFind));
    (void)find.SetParamCount(1);
    (void)find.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
    if (EngBookmarkFindSwitch(find, /*fSwitchNow=*/TRUE) != 0) {
        NotReached(hStart);
        return 0;
    }
    Reached(hStart);
    return 0;
}

// Sends one search token of the find engine, with a code text or an integer when given.
void SendFind(WORD wCommand, WCHAR16 chCode = 0, const LONG* plValue = nullptr)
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
int GotoAttributeRun(bool bForward, BYTE bAttr)
{
    const WCHAR16 chOn = WCHAR16(kEdtFindAttrOn + bAttr);
    const WCHAR16 chOff = WCHAR16(kEdtFindAttrOff + bAttr);
    const WORD wSearch = bForward ? kEdtCmdSearchNext : kEdtCmdSearchPrevious;
    const WORD wPlace = bForward ? kEdtCmdMatchPositionAfter : kEdtCmdMatchPositionBefore;
    const LONG lMode = g_eng.doc.wContextKind != 0 ? 1 : 0;
    const LONG lNoWrap = 0;
    g_eng.fNavSearch = 1;
    SendFind(kEdtCmdSearchString, bForward ? chOn : chOff);
    SendFind(kEdtCmdSearchWrap, 0, &lNoWrap);
    SendFind(wPlace);
    SendFind(wSearch, 0, &lMode);
    if (FndFoundState()) {
        SendFind(kEdtCmdSearchString, bForward ? chOff : chOn);
        SendFind(kEdtCmdMatchExtendSelection);
        SendFind(wSearch, 0, &lMode);
        SendFind(wPlace);
    }
    g_eng.fNavSearch = 0;
    g_eng.fNavFound = FndFoundState() ? 1 : 0;
    return 0;
}

constexpr int kKindTextBox = 13;
constexpr int kKindImageBox = 14;
constexpr int kKindEquationBox = 15;
constexpr LONG kContentText = 1;
constexpr LONG kContentImage = 3;
constexpr LONG kContentEquation = 4;

// One step through the boxes of a kind: BoxEditNext (BoxEditPrevious) until the box being
// edited holds that kind, the box number stops changing, passes the box count or editing ends.
bool StepToBoxOfKind(int iKind, bool bForward)
{
    const LONG cBoxes = BoxQueryValue(kBoxQueryCount);
    WORD wLast = BoxCurrentNumber();
    for (;;) {
        CQMToken step(bForward ? kEdtCmdBoxEditNext : kEdtCmdBoxEditPrevious);
        (void)step.Send();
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
int GotoBox(int iKind, bool bForward, LONG lCount)
{
    BoxHideSelectionHandles();
    ++g_eng.cRefreshHold;
    const BYTE hStart = EngMarkSave();
    const WORD wStartBox = BoxCurrentNumber();
    bool bFound = false;
    if (lCount < 0) {
        bFound = StepToBoxOfKind(iKind, bForward);
    } else {
        // Box n of the kind: from the top of the document, n steps (one for 0 or 1).
        BoxEndEditing();
        CQMToken top(kEdtCmdPosDocVeryTop);
        (void)top.Send();
        const LONG cSteps = std::max<LONG>(1, lCount);
        for (LONG i = 0; i < cSteps; ++i) {
            const WORD wBefore = BoxCurrentNumber();
            bFound = StepToBoxOfKind(iKind, true);
            if (!bFound || BoxCurrentNumber() == wBefore)
                break;
        }
    }
    if (bFound) {
        EngMarkFree(hStart);
        g_eng.fNavFound = 1;
    } else {
        if (wStartBox != 0) {
            EngMarkFree(hStart);
            BoxEditNumber(wStartBox);
        } else {
            BoxEndEditing();
            EngMarkReturn(hStart);
        }
        g_eng.fNavFound = 0;
    }
    EngRefreshHoldRelease();
    return 0;
}

// Whether the box being edited, or one after it, holds content of the kind: the boxes are
// walked with BoxEditNext, and the box edited before (or the text position, box editing ended)
// is made current again, with the display held throughout.
bool BoxesHoldKind(int iKind)
{
    const WORD wStartBox = BoxCurrentNumber();
    if (wStartBox != 0 && EdtBoxIsOfKind(iKind))
        return true;
    ++g_eng.cRefreshHold;
    const BYTE hStart = EngMarkSave();
    const bool bFound = StepToBoxOfKind(iKind, true);
    if (wStartBox != 0) {
        EngMarkFree(hStart);
        BoxEditNumber(wStartBox);
    } else {
        BoxEndEditing();
        EngMarkReturn(hStart);
    }
    --g_eng.cRefreshHold;
    return bFound;
}

LONG BoxNumberParam(const CQMToken* pToken)
{
    return pToken->HasParam(0) ? std::max<LONG>(0, pToken->ParamValue(0)) : 0;
}

// The presence words of the packets: kind by packet type and, for styles, system-style number.
void FillPresence(CHANGEREC* pRec)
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
                if (bFirst == kDefToc)
                    set(6);
                else if (bFirst == kDefToa)
                    set(8);
                else if (bFirst == kDefIndex)
                    set(10);
            }
            break;
        case kPfxTypeStyle: {
            const UINT n = StyleSystemNumber(WORD(id));
            if (n == 16)
                set(2);
            else if (n == 17)
                set(3);
            else if (n == 49 || IsHeadingNumber(n))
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
    const LONG lType = BoxQueryValue(kBoxQueryContentType);
    BOOL fEquation = FALSE;
    std::string className;
    BoxEditedObject(&fEquation, &className);
    const bool bEquationObject = fEquation != FALSE || className.find("Equation") != std::string::npos;
    switch (iKind) {
    case kKindTextBox: return lType == kContentText;
    case kKindImageBox: return lType == kContentImage && !bEquationObject;
    case kKindEquationBox: return lType == kContentEquation || (lType == kContentImage && bEquationObject);
    default: return false;
    }
}

void EdtShowCursorLine()
{
    const VIEWSTATE* pView = g_eng.pView;
    if (pView == nullptr)
        return;
    const LONG cyCaret = LONG(pView->dwCaretPlacement & 0xFFFF);
    DspShowRange(pView->lCaretY, pView->lCaretY + cyCaret);
}

int EdtHasTocMarks()
{
    return TextHolds([](const ENGCODEAT& c) { return WORD(c.bLead | (c.bSubgroup << 8)) == kCodeTocMark; }) ? 1 : 0;
}

int EdtGotoTargetPresent(int iKind)
{
    if (iKind < 0 || iKind >= kEdtGotoKinds)
        return 1;
    CHANGEREC* pRec = EdtChangeRecord();
    if (pRec == nullptr)
        return 1;
    if (pRec->adw[0] == 0)
        FillPresence(pRec);
    switch (iKind) {
    case 7:
        return EdtHasTocMarks();
    case kKindTextBox:
    case kKindImageBox:
    case kKindEquationBox:
        return BoxesHoldKind(iKind) ? 1 : 0;
    case 17:
        return TextHoldsAttributeOn(kAttrRedline) ? 1 : 0;
    case 18:
        return TextHoldsAttributeOn(kAttrStrikeout) ? 1 : 0;
    default:
        return pRec->adw[1 + iKind] != 0 ? 1 : 0;
    }
}

int PosPrevHeading(CQMToken* pToken)
{
    return GotoHeading(false, pToken);
}

int PosNextHeading(CQMToken* pToken)
{
    return GotoHeading(true, pToken);
}

int PosPrevComment(CQMToken* /*pToken*/)
{
    (void)GotoCode(false, kCodeComment, AnyCode, 0);
    return 0;
}

int PosNextComment(CQMToken* /*pToken*/)
{
    (void)GotoCode(true, kCodeComment, AnyCode, 0);
    return 0;
}

int PosPrevTOC(CQMToken* pToken)
{
    (void)GotoCode(false, kCodeTocMark, TocMarkOfLevel, LevelParam(pToken), /*bPassStyle=*/true);
    return 0;
}

int PosNextTOC(CQMToken* pToken)
{
    (void)GotoCode(true, kCodeTocMark, TocMarkOfLevel, LevelParam(pToken));
    return 0;
}

int PosPrevTOA(CQMToken* /*pToken*/)
{
    (void)GotoCode(false, kCodeToaMark, AnyCode, 0, /*bPassStyle=*/true);
    return 0;
}

int PosNextTOA(CQMToken* /*pToken*/)
{
    (void)GotoCode(true, kCodeToaMark, AnyCode, 0);
    return 0;
}

int PosPrevIndex(CQMToken* /*pToken*/)
{
    (void)GotoCode(false, kCodeIndexMark, AnyCode, 0, /*bPassStyle=*/true);
    return 0;
}

int PosNextIndex(CQMToken* /*pToken*/)
{
    (void)GotoCode(true, kCodeIndexMark, AnyCode, 0);
    return 0;
}

int PosTOC(CQMToken* /*pToken*/)
{
    return GotoDefinition(true, kDefToc);
}

int PosTOA(CQMToken* /*pToken*/)
{
    return GotoDefinition(true, kDefToa);
}

int PosIndex(CQMToken* /*pToken*/)
{
    return GotoDefinition(false, kDefIndex);
}

int PosPrevFootnote(CQMToken* /*pToken*/)
{
    return PrevNote(kEdtCodeFootnote);
}

int PosNextFootnote(CQMToken* /*pToken*/)
{
    return NextNote(kEdtCodeFootnote);
}

int PosFootnote(CQMToken* pToken)
{
    return NumberedNote(pToken, kEdtCodeFootnote);
}

int PosPrevEndnote(CQMToken* /*pToken*/)
{
    return PrevNote(kEdtCodeEndnote);
}

int PosNextEndnote(CQMToken* /*pToken*/)
{
    return NextNote(kEdtCodeEndnote);
}

int PosEndnote(CQMToken* pToken)
{
    return NumberedNote(pToken, kEdtCodeEndnote);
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
            CQMToken tok(kEdtCmdMoveDown);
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
    if (FindNoteNumber(lTarget, wCode, dwRunning)) {
        EngMarkFree(hStart);
        return 0;
    }
    EngMarkReturn(hStart);
    return 1;
}

int PosPrevSubdocument(CQMToken* pToken)
{
    return GotoSubdocument(false, pToken);
}

int PosNextSubdocument(CQMToken* pToken)
{
    return GotoSubdocument(true, pToken);
}

int PosPrevBookmark(CQMToken* /*pToken*/)
{
    return GotoBookmark(false);
}

int PosNextBookmark(CQMToken* /*pToken*/)
{
    return GotoBookmark(true);
}

int PosAttributeRun(CQMToken* pToken)
{
    // 0x46F and 0x470 redline, 0x471 and 0x472 strikeout; the odd numbers go back.
    const WORD w = pToken->m_wNumber;
    const bool bForward = (w & 1) == 0;
    return GotoAttributeRun(bForward, w <= kEdtCmdNextRedline ? kAttrRedline : kAttrStrikeout);
}

int PosBox(CQMToken* pToken)
{
    // Three commands a kind from 0x473: previous, next and numbered; image, equation, text.
    const int iOffset = int(pToken->m_wNumber) - int(kEdtCmdPrevImageBox);
    if (iOffset < 0 || iOffset >= 9)
        return 0;
    static constexpr int kKinds[3] = {kKindImageBox, kKindEquationBox, kKindTextBox};
    const int iKind = kKinds[iOffset / 3];
    switch (iOffset % 3) {
    case 0: return GotoBox(iKind, false, -1);
    case 1: return GotoBox(iKind, true, -1);
    default: return GotoBox(iKind, true, BoxNumberParam(pToken));
    }
}
