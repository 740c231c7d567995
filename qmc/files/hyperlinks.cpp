// hyperlinks.cpp: the hyperlink codes, the links of button boxes, and the commands that make,
// change, remove, find and report hyperlinks.
#include "files/hyperlinks.h"

#include "cmdnumbers.h"
#include "boxes/families/boxlinks.h"
#include "boxes/hyplinkseams.h"
#include "boxes/seams.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/fmtsupport.h"
#include "files/namesetter.h"
#include "files/webaddress.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/codepage.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Box commands the button links use.
constexpr WORD kCmdBoxCreate = 0x119;       // 281: a new box of a style
constexpr LONG kBoxStyleButton = 5;
constexpr LONG kBoxWidthAuto = 2;
constexpr LONG kBoxContentText = 1;
// The longest target name a link keeps, in characters.
constexpr size_t kHypMaxTarget = 255;
// The formatter's bits of the link at the cursor's action.
constexpr BYTE kFmtLinkActionBits = 0x06;

// The object broker's internet items whose address a link keeps alone.
constexpr const char* kInternetItems[] = {
    "@DADedadar\\:internet\\http://",  "@DADedadar\\:internet\\news://",      "@DADedadar\\:internet\\ftp://",
    "@DADedadar\\:internet\\gopher://", "@DADedadar\\:internet\\file:///",
};

size_t WideLength(LPCWSTR16 pwz)
{
    size_t n = 0;
    while (pwz != nullptr && pwz[n] != 0)
        ++n;
    return n;
}

}  // namespace

std::string HypWideToUtf8(LPCWSTR16 pwz)
{
    const size_t n = WideLength(pwz);
    if (n == 0)
        return {};
    std::string s(n * 3 + 1, '\0');
    const int cb = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const WCHAR*>(pwz), int(n), s.data(),
                                       int(s.size()), nullptr, nullptr);
    s.resize(size_t(std::max(cb, 0)));
    return s;
}

std::vector<WCHAR16> HypUtf8ToWide(const std::string& s)
{
    std::vector<WCHAR16> w(s.size() + 1, 0);
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), int(s.size()), reinterpret_cast<WCHAR*>(w.data()),
                                      int(w.size()));
    w.resize(size_t(std::max(n, 0)) + 1);
    w.back() = 0;
    return w;
}

namespace {

// A token's text parameter (16-bit, 8-bit or a file name) as UTF-8; false when the cell holds
// none.
bool ParamText(const CQMToken& tok, UINT i, std::string* pText)
{
    if (!tok.HasParam(i))
        return false;
    const TOKENPARAM& cell = tok.Param(i);
    if (cell.dwType == kTpString || cell.dwType == kTpMacroString) {
        *pText = HypWideToUtf8(static_cast<LPCWSTR16>(cell.GetPointer()));
        return true;
    }
    if (cell.dwType == kTpAnsiString) {
        const char* psz = static_cast<const char*>(cell.GetPointer());
        *pText = psz != nullptr ? psz : "";
        return true;
    }
    if (cell.dwType == kTpFileName) {
        if ((cell.wFlags & kTpfHeapPath) != 0) {
            const char* psz = static_cast<const char*>(cell.GetPointer());
            *pText = psz != nullptr ? psz : "";
            return true;
        }
        char sz[1024] = {};
        (void)WioQMFNameToAnsi(static_cast<const QMFNAME*>(cell.GetPointer()), sz, int(sizeof sz));
        *pText = sz;
        return true;
    }
    return false;
}

int PacketFailure()
{
    const int nError = commonerr != 0 ? commonerr : kHypNoticePacketFailed;
    (void)EngQueueNoticeCode(WORD(nError));
    return nError;
}

}  // namespace

bool HypReadTextPacket(WORD wId, WCHAR16* pwz, size_t cch)
{
    std::fill(pwz, pwz + cch, WCHAR16(0));
    if (wId == 0)
        return true;
    PFXAREA* pArea = g_eng.pfx.pArea;
    const LONG cbPacket = getPrefixSize(pArea, wId);
    if (cbPacket < 0)
        return false;
    const LONG cbRead = std::min<LONG>(cbPacket, LONG((cch - 1) * sizeof(WCHAR16)));
    std::vector<BYTE> bytes(size_t(cbRead) + 1, 0);
    if (cbRead > 0 && readPrefixData(pArea, wId, 0, bytes.data(), cbRead) != cbRead)
        return false;
    for (LONG i = 0; i + 1 < cbRead; i += 2)
        pwz[i / 2] = WCHAR16(bytes[size_t(i)] | (bytes[size_t(i) + 1] << 8));
    pwz[cch - 1] = 0;
    return true;
}

BOOL HypBoxHasLink(const BOXHYPLINK& link)
{
    return link.bEnable != 0 && (link.bKind & 0x07) != 0
           && (link.wFile != 0 || link.wBookmark != 0 || link.wExtra != 0);
}

namespace {

BOXHYPLINK BoxLinkFrom(const HYPSPEC& spec)
{
    constexpr BYTE kBoxLinkKindButton = 1;
    return BOXHYPLINK{1, kBoxLinkKindButton, spec.wFile, spec.wBookmark, spec.bCount >= 3 ? spec.wExtra : WORD(0),
                      spec.bAction};
}

bool IsBoxCode(WORD wCode)
{
    return BYTE(wCode) == kHypBoxLead && (wCode >> 8) <= 2;
}

// The box code after the cursor carries a link.
bool LinkedBoxHere(WORD wCode)
{
    if (!IsBoxCode(wCode) || !BoxCodeHasLinkTarget(wCode))
        return false;
    BOXHYPLINK link{};
    return BoxHypLinkAtCursor(&link) && HypBoxHasLink(link);
}

bool IsLinkPosition(WORD wCode)
{
    return wCode == kHypStartCode || LinkedBoxHere(wCode);
}

// The state marks (group 0xDD) the engine lays before a link's codes stand at no place of their
// own: a link right after them is a link at the cursor. Moves raw over them.
constexpr BYTE kStateMarkGroup = 0xDD;
void SkipStateMarks()
{
    WORD w = EngCodePeek();
    while (BYTE(w) == kStateMarkGroup && EngTextSkipCode() != 0)
        w = EngCodePeek();
}

// The code after the state marks that follow the cursor; the cursor stays.
WORD PeekPastStateMarks()
{
    const DWORD dwFrom = EngTextCursorOffset();
    SkipStateMarks();
    const WORD w = EngCodePeek();
    EngTextMoveRawTo(dwFrom);
    return w;
}

// The raw offset before the nearest start code behind the cursor that no end code closes
// before the cursor; -1 when there is none. The cursor stays.
LONG OpenStartBehind()
{
    const DWORD dwFrom = EngTextCursorOffset();
    LONG lFound = -1;
    for (;;) {
        const WORD w = EngCodePeekBack();
        if (w == 0 || w == kHypEndCode)
            break;
        if (EngTextStepBackRaw() == 0)
            break;
        if (w == kHypStartCode) {
            lFound = LONG(EngTextCursorOffset());
            break;
        }
    }
    EngTextMoveRawTo(dwFrom);
    return lFound;
}

// The raw offset after the end code that closes the link the cursor stands in; -1 when none.
LONG CloseEndAhead()
{
    const DWORD dwFrom = EngTextCursorOffset();
    LONG lFound = -1;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0 || w == kHypStartCode)
            break;
        if (EngTextSkipCode() == 0)
            break;
        if (w == kHypEndCode) {
            lFound = LONG(EngTextCursorOffset());
            break;
        }
    }
    EngTextMoveRawTo(dwFrom);
    return lFound;
}

}  // namespace

LONG HypScanForLink(bool fForward, bool fSkipHere)
{
    const DWORD dwFrom = EngTextCursorOffset();
    LONG lFound = -1;
    if (fForward) {
        if (fSkipHere) {
            SkipStateMarks();
            if (IsLinkPosition(EngCodePeek()))
                (void)EngTextSkipCode();
        }
        for (;;) {
            const WORD w = EngCodePeek();
            if (w == 0)
                break;
            if (IsLinkPosition(w)) {
                lFound = LONG(EngTextCursorOffset());
                break;
            }
            if (EngTextSkipCode() == 0)
                break;
        }
    } else {
        while (EngCodePeekBack() != 0) {
            if (EngTextStepBackRaw() == 0)
                break;
            if (IsLinkPosition(EngCodePeek())) {
                lFound = LONG(EngTextCursorOffset());
                break;
            }
        }
    }
    EngTextMoveRawTo(dwFrom);
    return lFound;
}

namespace {

bool SelectionOn()
{
    return g_eng.doc.wSelection != 0;
}

void SendBoxCommand(WORD wCommand, LONG lValue)
{
    CQMToken tok(wCommand);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, lValue);
    (void)tok.Send();
}

// A box loses its link: a box holding text gives its text to the document at the insertion
// point; any other box keeps no link record.
void HypRemoveBoxLink(bool fSelected)
{
    if (const WORD wText = BoxHypTextPacket(); wText != 0) {
        BoxHypInsertTextStream(wText);
        return;
    }
    if (fSelected)
        BoxSetSelectedHypLink(BOXHYPLINK{});
    else
        BoxSetHypLinkAtCursor(BOXHYPLINK{});
}

// The text's copy for a button's face, or empty.
void HypMakeButton(const HYPSPEC& spec, bool fDelete)
{
    const int cNotices = g_eng.cNotices;
    if (SelectionOn() && fDelete) {
        const BYTE hStart = EdtGetSelectionStartMark();
        const BYTE hEnd = EdtGetSelectionEndMark();
        const LONG lStart = EngMarkOffset(hStart);
        const LONG lEnd = EngMarkOffset(hEnd);
        if (lStart >= 0 && lEnd > lStart) {
            EngTextMoveRawTo(DWORD(lStart));
            EngDeleteBytesChunked(DWORD(lEnd - lStart));
        }
        CmdEndCommand(nullptr);
    }
    SendBoxCommand(kCmdBoxCreate, kBoxStyleButton);
    if (g_eng.cNotices != cNotices)
        return;
    SendBoxCommand(kCmdBoxWidth, kBoxWidthAuto);
    BoxSetSelectedHypLink(BoxLinkFrom(spec));
    SendBoxCommand(kCmdBoxContentType, kBoxContentText);
    SendBoxCommand(kHypCmdBoxEndEdit, kHypBoxEndSave);
}

// Makes the link the parsed parameters describe where the insertion point (or selection) is.
void HypMakeLink(const HYPSPEC& spec, BOOL fButton)
{
    if (fButton)
        HypMakeButton(spec, /*fDelete=*/true);
    else
        (void)HypInsertCode(spec);
    if (SelectionOn())
        CmdEndCommand(nullptr);
}

// The link codes: the start and end codes and the partners the code writer lays right after
// each (subgroups 0x35 and 0x37).
bool IsLinkCode(WORD wCode)
{
    return BYTE(wCode) == kHypGroup && (wCode >> 8) >= kHypStartSubgroup && (wCode >> 8) <= kHypEndSubgroup + 1;
}

// Deletes the link code after the cursor and the partner right after it.
void DeleteLinkCode()
{
    const WORD w = EngCodePeek();
    (void)EngDeleteCode();
    if (EngCodePeek() == WORD(w + 0x100))
        (void)EngDeleteCode();
}

// Deletes the start code after the cursor, its partner, and the end code that closed the link
// with its partner; the cursor stays where the start code was.
void DeleteLinkAtCursor()
{
    const DWORD dwStart = EngTextCursorOffset();
    DeleteLinkCode();
    if (const LONG lEnd = CloseEndAhead(); lEnd >= 0) {
        EngTextMoveRawTo(DWORD(lEnd));
        (void)EngTextStepBackRaw();
        DeleteLinkCode();
    }
    EngTextMoveRawTo(dwStart);
}

// Replaces the text link whose start code follows the cursor by one of spec around the same
// text: the old start and end codes go, the text between is selected and the new link's codes
// are laid around it. A link that no end code closes only gets its start code replaced.
void ReplaceTextLink(const HYPSPEC& spec)
{
    const DWORD dwStart = EngTextCursorOffset();
    const WORD wStart = EngCodePeek();
    (void)EngTextSkipCode();
    if (EngCodePeek() == WORD(wStart + 0x100))
        (void)EngTextSkipCode();
    const DWORD dwText = EngTextCursorOffset();
    const LONG lAfterEnd = CloseEndAhead();
    DWORD cbText = 0;
    if (lAfterEnd >= 0) {
        EngTextMoveRawTo(DWORD(lAfterEnd));
        (void)EngTextStepBackRaw();
        cbText = EngTextCursorOffset() - dwText;
    }
    EngTextMoveRawTo(dwStart);
    if (lAfterEnd < 0) {
        DeleteLinkCode();
        EngTextMoveRawTo(dwStart);
        (void)HypInsertCode(spec);
        return;
    }
    DeleteLinkAtCursor();
    (void)EdtSelectOn(3, 1, 0, 0);
    EngTextMoveRawTo(dwStart + cbText);
    (void)HypInsertCode(spec);
}

void DropSpecPackets(const HYPSPEC& spec)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    for (const WORD w : {spec.wFile, spec.wBookmark, spec.wExtra})
        if (w != 0)
            (void)deletePrefix(pArea, w);
}

}  // namespace

void HypMoveToOffset(DWORD dwTarget)
{
    const DWORD dwFrom = EngTextCursorOffset();
    EngTextMoveRawTo(dwTarget);
    const BYTE h = EngMarkSave();
    EngTextMoveRawTo(dwFrom);
    EngMarkReturn(h);
}

void HypFreeRecord(HYPRECORD* pRec)
{
    if (pRec->pTarget != nullptr)
        wfreeQMFNAME(pRec->pTarget);
    *pRec = HYPRECORD{};
}

UINT HypStartCodeImage(const HYPSPEC& spec, BYTE* pOut)
{
    const BYTE bCount = spec.bCount >= 3 ? 3 : 2;
    UINT i = 0;
    pOut[i++] = kHypStartFlags;
    pOut[i++] = bCount;
    for (const WORD w : {spec.wFile, spec.wBookmark, spec.wExtra}) {
        if (i >= 2 + 2u * bCount)
            break;
        pOut[i++] = BYTE(w);
        pOut[i++] = BYTE(w >> 8);
    }
    pOut[i++] = spec.bAction;
    // The size argument counts the code without its data-size word and less 2.
    return EngVarCodeSize(VARCODEDEF{kHypGroup, kHypStartSubgroup, kHypStartFlags, nullptr, bCount, &spec.bAction, 1})
           - 2;
}

int HypInsideLink()
{
    return OpenStartBehind() >= 0 ? 1 : 0;
}

int HypBoxSelectedWithLink()
{
    BOXHYPLINK link{};
    return BoxSelectedHypLink(&link) && HypBoxHasLink(link) ? 1 : 0;
}

int HypBoxAtCursorWithLink()
{
    return LinkedBoxHere(PeekPastStateMarks()) ? 1 : 0;
}

int HypNoneAtCursor()
{
    if (HypBoxSelectedWithLink() != 0 || HypInsideLink() != 0)
        return 0;
    return IsLinkPosition(PeekPastStateMarks()) ? 0 : 1;
}

int HypToStart()
{
    const LONG l = OpenStartBehind();
    if (l < 0)
        return 0;
    HypMoveToOffset(DWORD(l));
    return 1;
}

int HypToEnd()
{
    if (HypInsideLink() == 0)
        return 0;
    const LONG l = CloseEndAhead();
    if (l < 0)
        return 0;
    HypMoveToOffset(DWORD(l));
    return 1;
}

int HypFindNext()
{
    const LONG l = HypScanForLink(/*fForward=*/true, /*fSkipHere=*/true);
    if (l < 0)
        return 0;
    HypMoveToOffset(DWORD(l));
    return 1;
}

int HypFindPrevious()
{
    const LONG l = HypScanForLink(/*fForward=*/false, /*fSkipHere=*/false);
    if (l < 0)
        return 0;
    HypMoveToOffset(DWORD(l));
    return 1;
}

namespace {

int ReadLinkAfterCursor(HYPRECORD* pRec);

}  // namespace

int HypReadAtCursor(HYPRECORD* pRec)
{
    const DWORD dwFrom = EngTextCursorOffset();
    SkipStateMarks();
    const int nResult = ReadLinkAfterCursor(pRec);
    EngTextMoveRawTo(dwFrom);
    return nResult;
}

namespace {

int ReadLinkAfterCursor(HYPRECORD* pRec)
{
    HypFreeRecord(pRec);
    BOXHYPLINK link{};
    BYTE bAction = kHypActionGoTo;
    if (BoxSelectedHypLink(&link) && HypBoxHasLink(link)) {
        pRec->fBox = 1;
    } else if (VARCODEVIEW v{}; EngVarCodeAtCursor(&v) && v.bGroup == kHypGroup && v.bSubgroup == kHypStartSubgroup) {
        if (v.nIds < 2 || v.cbData < 1)
            return 1;   // a damaged start code names no link
        auto id = [&](UINT i) { return i < v.nIds ? WORD(v.pIds[2 * i] | (v.pIds[2 * i + 1] << 8)) : WORD(0); };
        link = BOXHYPLINK{1, 1, id(0), id(1), id(2), v.pData[0]};
    } else if (IsBoxCode(EngCodePeek()) && BoxHypLinkAtCursor(&link) && HypBoxHasLink(link)) {
        pRec->fBox = 1;
    } else {
        return 1;
    }
    bAction = link.bAction;
    pRec->wFile = link.wFile;
    pRec->wBookmark = link.wBookmark;
    pRec->wExtra = link.wExtra;
    pRec->bMacro = bAction != kHypActionGoTo ? 1 : 0;
    if (pRec->wFile != 0) {
        FILNAMEHOLDER holder{};
        if (!FilNameLoadFromPacket(&holder, g_eng.pfx.pArea, pRec->wFile)) {
            FilNameDestroy(&holder);
            return commonerr != 0 ? commonerr : kHypNoticePacketFailed;
        }
        pRec->pTarget = wdupQMFNAME(holder.pName);
        FilNameDestroy(&holder);
    }
    if (!HypReadTextPacket(pRec->wBookmark, pRec->wzBookmark, kHypTextChars)
        || !HypReadTextPacket(pRec->wExtra, pRec->wzExtra, kHypTextChars))
        return commonerr != 0 ? commonerr : kHypNoticePacketFailed;
    return 0;
}

}  // namespace

WORD HypNewTextPacket(BYTE bType, LPCWSTR16 pwzText)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    const size_t cch = WideLength(pwzText);
    const LONG cb = LONG((cch + 1) * sizeof(WCHAR16));
    const DWORD dwId = newPrefix(pArea, bType, 0, cb);
    if (dwId == 0) {
        (void)PacketFailure();
        return 0;
    }
    std::vector<BYTE> bytes(size_t(cb), 0);
    for (size_t i = 0; i < cch; ++i) {
        bytes[2 * i] = BYTE(pwzText[i]);
        bytes[2 * i + 1] = BYTE(pwzText[i] >> 8);
    }
    if (writePrefixData(pArea, dwId, 0, bytes.data(), cb) != cb) {
        (void)PacketFailure();
        (void)deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    return WORD(dwId);
}

int HypParseParameters(const CQMToken& tok, HYPSPEC* pSpec, BOOL* pfButton)
{
    *pSpec = HYPSPEC{};
    *pfButton = FALSE;
    std::string strText;
    if (tok.HasParam(0) && tok.ParamValue(0) == 1) {
        pSpec->bAction = kHypActionMacro;
        if (!tok.HasParam(1))
            return kHypNoticeBadParams;
    }
    if (ParamText(tok, 1, &strText)) {
        for (const char* pszItem : kInternetItems) {
            if (strncasecmp(strText.c_str(), pszItem, std::strlen(pszItem)) == 0) {
                strText = WebStripInternetPrefix(strText);
                break;
            }
        }
        if (strText.size() > kHypMaxTarget)
            strText.resize(kHypMaxTarget);
        FILNAMEHOLDER holder{};
        FilNameInitForm(&holder, kQmfnAnsi, strText.c_str());
        pSpec->wFile = WORD(FilNameStoreInPacket(&holder, g_eng.pfx.pArea, 0, kHypPktFile));
        FilNameDestroy(&holder);
        if (pSpec->wFile == 0)
            return PacketFailure();
    }
    if (tok.HasParam(2)) {
        if (pSpec->bAction == kHypActionMacro) {
            DropSpecPackets(*pSpec);
            return kHypNoticeBadParams;
        }
        std::string strBookmark;
        (void)ParamText(tok, 2, &strBookmark);
        pSpec->wBookmark = HypNewTextPacket(kHypPktBookmark, HypUtf8ToWide(strBookmark).data());
        if (pSpec->wBookmark == 0) {
            DropSpecPackets(*pSpec);
            return kHypNoticePacketFailed;
        }
    } else if (pSpec->wFile == 0) {
        return kHypNoticeBadParams;
    }
    if (tok.HasParam(3) && tok.IsParamIntType(3) && tok.ParamValue(3) == 1)
        *pfButton = TRUE;
    std::string strExtra;
    if (tok.HasParam(4) && ParamText(tok, 4, &strExtra)) {
        pSpec->wExtra = HypNewTextPacket(kHypPktExtra, HypUtf8ToWide(strExtra).data());
        if (pSpec->wExtra == 0) {
            DropSpecPackets(*pSpec);
            return kHypNoticePacketFailed;
        }
        pSpec->bCount = 3;
    }
    return 0;
}

int HypInsertCode(const HYPSPEC& spec)
{
    BYTE abCode[16] = {};
    const UINT uSizeArg = HypStartCodeImage(spec, abCode);
    if (EngInsertCode(kHypGroup, kHypStartSubgroup, uSizeArg, abCode, nullptr, nullptr) != 0)
        return 1;
    // The code took its own use of each packet it lists: the use the packet was made with goes.
    PFXAREA* pArea = g_eng.pfx.pArea;
    for (const WORD w : {spec.wFile, spec.wBookmark, spec.bCount >= 3 ? spec.wExtra : WORD(0)})
        if (w != 0 && getPrefixCount(pArea, w) > 1)
            (void)deletePrefix(pArea, w);
    return 0;
}

int HypInsertBookmarkLink(WORD wFilePacket, LPCWSTR16 pwzBookmark)
{
    if (HypInsideLink() != 0)
        return 1;
    HYPSPEC spec;
    spec.wBookmark = HypNewTextPacket(kHypPktBookmark, pwzBookmark);
    if (spec.wBookmark == 0)
        return 1;
    spec.wFile = wFilePacket;
    if (wFilePacket != 0)
        (void)incrementPrefixCount(g_eng.pfx.pArea, wFilePacket);
    if (HypInsertCode(spec) != 0)
        return 1;
    if (SelectionOn())
        CmdEndCommand(nullptr);
    return 0;
}

int HypertextCreate(CQMToken* pToken)
{
    if (HypBoxSelectedWithLink() != 0) {
        (void)EngQueueNoticeCode(kHypNoticeExists);
        return 0;
    }
    if (HypInsideLink() != 0)
        return 0;
    HYPSPEC spec;
    BOOL fButton = FALSE;
    if (const int nResult = HypParseParameters(*pToken, &spec, &fButton); nResult != 0) {
        (void)EngQueueNoticeCode(WORD(nResult));
        return 0;
    }
    if (BOXHYPLINK link{}; BoxSelectedHypLink(&link)) {
        BoxSetSelectedHypLink(BoxLinkFrom(spec));
        return 0;
    }
    HypMakeLink(spec, fButton);
    return 0;
}

int HypertextEdit(CQMToken* pToken)
{
    if (SelectionOn()) {
        (void)EngQueueNoticeCode(kHypNoticeExists);
        return 0;
    }
    // Locate and read the current link.
    if (HypNoneAtCursor() != 0) {
        (void)EngQueueNoticeCode(kHypNoticeNoLink);
        return 0;
    }
    const bool fBoxSelected = HypBoxSelectedWithLink() != 0;
    HYPRECORD rec{};
    if (!fBoxSelected && HypInsideLink() != 0)
        (void)HypToStart();
    const int nRead = HypReadAtCursor(&rec);
    const bool fWasText = nRead == 0 && rec.fBox == 0;
    HypFreeRecord(&rec);
    if (nRead != 0) {
        (void)EngQueueNoticeCode(kHypNoticeNoLink);
        return 0;
    }
    HYPSPEC spec;
    BOOL fButton = FALSE;
    if (HypParseParameters(*pToken, &spec, &fButton) != 0)
        return 0;
    if (fWasText && !fBoxSelected) {
        // The old start code goes; its end code stays to close the new link, which is then made
        // over the link's text (a button replaces it).
        SkipStateMarks();
        if (!fButton) {
            ReplaceTextLink(spec);
        } else {
            DeleteLinkAtCursor();
            HypMakeButton(spec, /*fDelete=*/false);
        }
        CmdEndCommand(nullptr);
        return 0;
    }
    if (!fButton) {
        // A button becomes a text link around the box's text, or loses its link without text.
        const WORD wText = BoxHypTextPacket();
        if (wText == 0) {
            HypRemoveBoxLink(fBoxSelected);
            DropSpecPackets(spec);
            return 0;
        }
        const BYTE h = EngMarkSave();
        BoxHypInsertTextStream(wText);
        if (fBoxSelected)
            SendBoxCommand(kHypCmdBoxEndEdit, kHypBoxEndSave);
        EngMarkSeekFree(h);
        (void)HypInsertCode(spec);
        return 0;
    }
    if (fBoxSelected)
        BoxSetSelectedHypLink(BoxLinkFrom(spec));
    else
        BoxSetHypLinkAtCursor(BoxLinkFrom(spec));
    return 0;
}

int Hypertext(CQMToken* pToken)
{
    constexpr BYTE kViewLinksActive = 0x01;
    BYTE& b = g_eng.doc.bViewFlags;
    if (!pToken->HasParam(0))
        b ^= kViewLinksActive;
    else if (pToken->ParamValue(0) != 0)
        b |= kViewLinksActive;
    else
        b &= BYTE(~kViewLinksActive);
    return 0;
}

namespace {

int HypStep(bool fForward)
{
    const DWORD dwFrom = EngTextCursorOffset();
    // Leave the current link first.
    LONG lFrom = LONG(dwFrom);
    if (HypInsideLink() != 0) {
        const LONG l = fForward ? CloseEndAhead() : OpenStartBehind();
        if (l >= 0)
            lFrom = l;
    }
    EngTextMoveRawTo(DWORD(lFrom));
    const LONG lFound = HypScanForLink(fForward, /*fSkipHere=*/fForward && lFrom == LONG(dwFrom));
    if (lFound < 0) {
        EngTextMoveRawTo(dwFrom);
        (void)EngQueueNoticeCode(fForward ? kHypNoticeNoNext : kHypNoticeNoPrevious);
        return 0;
    }
    // The insertion point stands at the link: before its start code or its box.
    const DWORD dwTarget = DWORD(lFound);
    EngTextMoveRawTo(dwFrom);
    HypMoveToOffset(dwTarget);
    return 0;
}

}  // namespace

int HypertextNext(CQMToken* /*pToken*/)
{
    return HypStep(/*fForward=*/true);
}

int HypertextPrevious(CQMToken* /*pToken*/)
{
    return HypStep(/*fForward=*/false);
}

int HypertextDelete(CQMToken* /*pToken*/)
{
    if (!SelectionOn()) {
        if (HypNoneAtCursor() != 0)
            return 0;
        if (HypBoxSelectedWithLink() != 0) {
            HypRemoveBoxLink(/*fSelected=*/true);
            SendBoxCommand(kHypCmdBoxEndEdit, kHypBoxEndSave);
            return 0;
        }
        (void)HypToStart();
        SkipStateMarks();
        if (LinkedBoxHere(EngCodePeek())) {
            HypRemoveBoxLink(/*fSelected=*/false);
            return 0;
        }
        // The start code goes with the end code that closed it.
        if (EngCodePeek() == kHypStartCode)
            DeleteLinkAtCursor();
        return 0;
    }
    // Every link code and linked box inside the ordered selection.
    const BYTE hStart = EdtGetSelectionStartMark();
    const BYTE hEnd = EdtGetSelectionEndMark();
    const BYTE hBack = EngMarkSave();
    const LONG lStart = EngMarkOffset(hStart);
    LONG lEnd = EngMarkOffset(hEnd);
    if (lStart >= 0 && lEnd >= lStart) {
        EngTextMoveRawTo(DWORD(lStart));
        while (LONG(EngTextCursorOffset()) < lEnd) {
            const WORD w = EngCodePeek();
            if (w == 0)
                break;
            if (IsLinkCode(w)) {
                const DWORD cbBefore = EngTextLength();
                (void)EngDeleteCode();
                lEnd -= LONG(cbBefore - EngTextLength());
                continue;
            }
            if (LinkedBoxHere(w))
                HypRemoveBoxLink(/*fSelected=*/false);
            if (EngTextSkipCode() == 0)
                break;
        }
    }
    EngMarkSeekFree(hBack);
    CmdEndCommand(nullptr);
    return 0;
}

TOKENPARAM* HypertextInfo(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*cArgs*/, int* pnCount)
{
    constexpr int kCells = 5;
    *pnCount = 0;
    const DWORD dwFrom = EngTextCursorOffset();
    if (HypNoneAtCursor() != 0) {
        (void)EngQueueNoticeCode(kHypNoticeNoLink);
        return nullptr;
    }
    if (HypBoxSelectedWithLink() == 0 && HypInsideLink() != 0)
        EngTextMoveRawTo(DWORD(OpenStartBehind()));
    HYPRECORD rec{};
    const int nRead = HypReadAtCursor(&rec);
    EngTextMoveRawTo(dwFrom);
    if (nRead != 0) {
        HypFreeRecord(&rec);
        (void)EngQueueNoticeCode(nRead == 1 ? kHypNoticeNoLink : WORD(nRead));
        return nullptr;
    }
    TOKENPARAM* pCells = EngParamArrayAlloc(kCells);
    if (pCells == nullptr) {
        HypFreeRecord(&rec);
        return nullptr;
    }
    (void)pCells[0].SetInteger(rec.bMacro != 0 ? 1 : 0, 0);
    if (rec.pTarget != nullptr)
        (void)pCells[1].SetFileName(rec.pTarget, 0);
    if (rec.wzBookmark[0] != 0)
        (void)pCells[2].SetString(rec.wzBookmark, 0);
    (void)pCells[3].SetInteger(0, 0);
    if (rec.wzExtra[0] != 0)
        (void)pCells[4].SetString(rec.wzExtra, 0);
    HypFreeRecord(&rec);
    *pnCount = kCells;
    return pCells;
}

TOKENPARAM* envHypertextType(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*cArgs*/, int* pnCount)
{
    *pnCount = 0;
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    if (pCells == nullptr)
        return nullptr;
    (void)pCells[0].SetInteger(g_fmt.settings.bHypertext & kFmtLinkActionBits, 0);
    *pnCount = 1;
    return pCells;
}
