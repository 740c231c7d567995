// docoptions.cpp: the printer check of a loaded document and small services of the engine base.
#include "engine/docoptions.h"

#include "engine/fmtstaterec.h"
#include "codes/packetname.h"
#include "core/charmap.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/viewstate.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/docdefaults.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/pfxcache.h"
#include "engine/startstate.h"
#include "engine/codeover.h"
#include "engine/stepping.h"
#include "engine/predicates.h"
#include "engine/resstring.h"
#include "engine/stylemarks.h"
#include "engine/stylerefresh.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/notices.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "print/printerrec.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A 16-bit text and its terminator, appended to the message.
void Append(std::vector<WCHAR16>& v, const WCHAR16* pwz)
{
    // A null text adds nothing. The terminating zero is left behind, so the pieces join without a
    // gap and PrinterMessage closes the whole with one zero.
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        v.push_back(*pwz);
}

// The message around the two printer names, in one private-heap block the caller frees; null
// when a text or the block cannot be had.
WCHAR16* PrinterMessage(const WCHAR16* pwzDocument, const WCHAR16* pwzInForce)
{
    std::vector<WCHAR16> text;
    // The order of the string ids is the order of the message: first text, document's printer,
    // second text, printer in force, third text.
    for (UINT uString : {kEngStrPrinterCheck1, kEngStrPrinterCheck2, kEngStrPrinterCheck3}) {
        WCHAR16* pwz = EngLoadStringW(uString);
        // Nothing leaks on this return: each loaded text is freed in its own turn of the loop, and
        // the block is allocated only after the last one.
        if (pwz == nullptr)
            return nullptr;
        Append(text, pwz);
        EngFreeStringW(pwz);
        if (uString == kEngStrPrinterCheck1)
            Append(text, pwzDocument);
        if (uString == kEngStrPrinterCheck2)
            Append(text, pwzInForce);
    }
    text.push_back(0);
    auto* pBlock = static_cast<WCHAR16*>(HeapAlloc(EngHeap(), 0, text.size() * sizeof(WCHAR16)));
    if (pBlock != nullptr)
        std::memcpy(pBlock, text.data(), text.size() * sizeof(WCHAR16));
    return pBlock;
}

// True when the message must not show. The mask 0x1A covers bits 0x02, 0x08 and 0x10, and the
// state 0x0A wants the first two set and 0x10 clear: a macro state of 0x0B is quiet, 0x1A is not.
bool QuietStart()
{
    if (EngCallHook(g_engHooks.pfnAppRunEmbedded, FALSE) != FALSE)
        return true;
    return (EngCallHook(g_engHooks.pfnMacState, WORD(0)) & kEngMacQuietMask) == kEngMacQuietState;
}

}  // namespace

int EngCheckDocumentPrinter(PFXAREA* pArea, DWORD dwId)
{
    if (EngCallHook(g_engHooks.pfnPrnCheckPrinterAtLoad, FALSE) == FALSE)
        return 0;
    const LONG cb = getPrefixSize(pArea, dwId);
    if (cb <= 0)
        return 0;
    std::vector<BYTE> packet(static_cast<size_t>(cb));
    if (readPrefixData(pArea, dwId, 0, packet.data(), cb) != cb)
        return 0;

    // The packet's name: 16-bit characters from byte 2 up to a terminator or the packet's end.
    std::vector<WCHAR16> name;
    // Both bytes of a character must lie in the packet, so an odd last byte is ignored: with 7
    // bytes, characters are read at 2 and 4 and the loop ends at 6.
    for (LONG at = kPrnPacketName; at + 1 < cb; at += 2) {
        const WCHAR16 ch = WdsGetU16(packet.data() + at);
        if (ch == 0)
            break;
        name.push_back(ch);
    }
    // The added zero is needed because a name cut by the packet's end has none of its own, and the
    // conversion and comparison below take only a pointer.
    name.push_back(0);
    // Cleared before the test, so the document's name stays empty when the packet has another tag
    // or the current printer is kept.
    char* pszDoc = g_eng.doc.szPrinterName;
    pszDoc[0] = 0;
    if (EngCallHook(g_engHooks.pfnPrnKeepCurrentPrinter, FALSE) == FALSE && cb >= 2 && WdsGetU16(packet.data()) == kPrnPacketTag)
        (void)Q6wzToazN(pszDoc, name.data(), kEngPrinterNameBytes);

    CQMToken token(kEngCmdSelectPrinter);
    // When the parameters cannot be made the command is skipped, but the comparison below still
    // runs.
    if (token.SetParamCount(2)) {
        token.SetParamFileName(0, nullptr);
        token.SetParamU16(1, 1);
        (void)token.Send();
    }

    // Read after the command has been sent, so the comparison sees the printer in force at that
    // point.
    const WCHAR16* pwzInForce = EngCurrentPrinter()->szName;
    if (pwzInForce[0] == 0 || wwstricmp(pwzInForce, name.data()) == 0)
        return 0;
    // Only the message depends on this test. The packet is rewritten even when the start is quiet
    // or the text cannot be built, and the old packet is deleted only after the write answers
    // nonzero.
    if (!QuietStart()) {
        WCHAR16* pwzText = PrinterMessage(name.data(), pwzInForce);
        if (pwzText != nullptr)
            EngCallHook(g_engHooks.pfnPrnShowPrepareDialog, 1, pwzText);
        EngHeapFree(pwzText);
    }
    // The document now carries the printer in force.
    if (EngWritePrinterPacket(pArea) != 0)
        (void)deleteSinglePrefix(pArea, dwId);
    return 0;
}

// ---- Small services ---------------------------------------------------------------------------

namespace {

constexpr BYTE kCharCodeGroup = 0xD4;
constexpr BYTE kCharCodeSubgroup = 0x00;
constexpr UINT kCharCodeSizeArg = 10;     // a 12-byte code: flags byte and one character
constexpr WCHAR16 kAsianMode1Char = 0x040C;
constexpr WCHAR16 kAsianMode2Char = 0x0456;
constexpr BYTE kAsianSetFirst = 36;
constexpr BYTE kSetJapanese = 11;
constexpr BYTE kColumnsOn = 0x01;

BYTE SetOf(WCHAR16 wChar)
{
    // The high byte is the character set and the low byte the character in it: 0x2441 gives set
    // 0x24, which is 36.
    return BYTE(wChar >> 8);
}

}  // namespace

int EdtInsertCharacterCode(CQMToken* pToken)
{
    if (!pToken->ParamIsString(0))
        return kTokBadParam;
    const auto* pwz = static_cast<const WCHAR16*>(pToken->ParamPointer(0));
    // Only the first character counts. A null text pointer inserts character 0 instead of failing.
    const WCHAR16 wChar = pwz != nullptr ? pwz[0] : 0;
    BYTE abData[3] = {0, BYTE(wChar), BYTE(wChar >> 8)};
    return EngInsertCode(kCharCodeGroup, kCharCodeSubgroup, kCharCodeSizeArg, abData, nullptr, nullptr);
}

int EngCharIsAsian(WCHAR16 wChar)
{
    const BYTE bMode = g_eng.bAsianMode;
    if (bMode == 0)
        return 0;
    // This test holds in every nonzero mode, so 0x2400 (set 36) answers 1 in modes 1 and 2 alike;
    // the modes differ only in the extra characters below.
    if (SetOf(wChar) >= kAsianSetFirst)
        return 1;
    if (bMode == 1 && (SetOf(wChar) == kSetJapanese || wChar == kAsianMode1Char))
        return 1;
    return bMode == 2 && wChar == kAsianMode2Char ? 1 : 0;
}

int EngNextCharIsDoubleByte()
{
    // The walk below really moves the cursor. Each return after this point must go through the
    // lambda, or the cursor would be left further on.
    const DWORD dwStart = EngTextCursorOffset();
    // Back to where the walk started, whatever it passed.
    auto answer = [dwStart](int n) {
        const DWORD dwNow = EngTextCursorOffset();
        if (dwNow > dwStart)
            EngTextMoveBackLong(LONG(dwNow - dwStart));
        return n;
    };
    WORD wCode = EngCodePeek();
    // Steps over transparent codes. A peeked 0 is the end of the text and stops the loop before
    // the code is classified.
    while (wCode != 0 && EngCodeIsTransparent(wCode) != 0) {
        if (EngCodeIsWordChar(wCode, kEngAfterCursor) == 0)
            return answer(0);
        if (EngTextSkipCode() == 0)
            return answer(0);
        wCode = EngCodePeek();
    }
    if (wCode == 0)
        return answer(0);
    BYTE bSet = 0;
    // The low byte marks an extended character. Moving one byte on makes the peeked word the
    // character itself, whose high byte is the set; the lambda undoes the move.
    if (BYTE(wCode) == kCodeExtChar) {
        (void)EngTextMoveForward(1);
        bSet = SetOf(EngCodePeekWord());
    } else if (wCode >= 1 && wCode <= 0x7F) {
        // Without a character map the set stays 0 and the answer is 0, as it does for other codes
        // above 0x7F.
        const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
        bSet = pMap != nullptr ? SetOf(SysCharMapToChar(pMap, wCode)) : 0;
    }
    // Above 35 is the same bound as kAsianSetFirst, but g_eng.bAsianMode is not consulted here, so
    // set 11 counts in any mode.
    return answer(bSet > 35 || bSet == kSetJapanese ? 1 : 0);
}

TOKENPARAM* EngParamCells(size_t cCells, int* pnCount)
{
    *pnCount = 0;
    TOKENPARAM* pCells = EngParamArrayAlloc(cCells);
    if (pCells == nullptr) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    *pnCount = int(cCells);
    return pCells;
}

TOKENPARAM* EngParamCellInt(LONG lValue, int* pnCount)
{
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    // On failure EngParamCells has already queued the notice and left the count at 0, so null is
    // simply passed on.
    if (pCells != nullptr)
        (void)pCells[0].SetInteger(lValue, 0);
    return pCells;
}

TOKENPARAM* EngParamCellString(LPCWSTR16 pwzText, int* pnCount)
{
    return EngParamCellsWithString(1, pwzText, pnCount);
}

TOKENPARAM* EngParamCellsWithString(size_t cCells, LPCWSTR16 pwzText, int* pnCount)
{
    // A request for 0 cells becomes 1, because the first cell is written below.
    TOKENPARAM* pCells = EngParamCells(cCells < 1 ? 1 : cCells, pnCount);
    // The count was already set when the cells were allocated, so a failed copy must free the
    // array and also put the count back to 0.
    if (pCells != nullptr && pCells[0].SetString(pwzText, kTpfOwnBlock) == 0) {
        EngParamArrayFree(pCells);
        *pnCount = 0;
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    return pCells;
}

TOKENPARAM* EngQueryPacketName(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    BOOL fFound = FALSE;
    WCHAR16* pwzName = EngPacketNameCopy(g_eng.wCurPacket, &fFound);
    if (pwzName == nullptr)
        return nullptr;
    TOKENPARAM* pCells = EngParamCellString(pwzName, pnCount);
    // The cell holds its own copy of the text, so the name is freed here whether or not the cells
    // were made.
    EngHeapFree(pwzName);
    return pCells;
}

DOCSTATE* EngSubDocFixedEntry(const DOCSTATE* pDoc)
{
    if (pDoc == nullptr || pDoc->pSubDocs == nullptr)
        return nullptr;
    // kEngSubDocEntriesAt counts bytes from the start of the list, hence the step through a byte
    // pointer before the cast to entries.
    const auto* pEntries = reinterpret_cast<const ENGSUBDOCENTRY*>(reinterpret_cast<const BYTE*>(pDoc->pSubDocs) +
                                                                   kEngSubDocEntriesAt);
    return pEntries[0].hDoc;
}

void EngSetDocumentData(VIEWSTATE* pView, void* pData)
{
    if (pView == nullptr || pView->hDoc == nullptr)
        return;
    EngDocFields(pView->hDoc)->pDocData = pData;
}

int EngCodeSetWordsHandler(const BYTE* pData)
{
    // Reads four bytes without a length, so the caller must pass data at least that long.
    g_eng.awCodeWords[0] = WdsGetU16(pData);
    g_eng.awCodeWords[1] = WdsGetU16(pData + 2);
    g_eng.sCodeWordsMark = -1;
    return 0;
}

void PfxRefreshStyleIfPresent(WORD wId)
{
    // The call comes first for its effect on the marks as well as its answer; a nonzero answer
    // ends here without a look at the cache.
    if (EngResetStyleMarks() != 0)
        return;
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wId);
    if (pEntry == nullptr || pEntry->bKind == kPfxKindOutline)
        return;
    (void)PfxStyleRefresh(wId);
}

int FmtCursorBeforeLastColumn()
{
    // The hook runs before any test, so the cursor goes back to the mark even when the answer is
    // 0.
    EngCallHook(g_engHooks.pfnGotoSavedMark);
    if ((g_eng.doc.bColumns & kColumnsOn) == 0 || g_fmt.fColumnDef == 0)
        return 0;
    // With 3 columns, iColumn 2 answers 1 and iColumn 3 answers 0.
    if (g_fmt.cColumnDefColumns != 0)
        return g_fmt.iColumn < g_fmt.cColumnDefColumns ? 1 : 0;
    return g_fmt.wColumnDefPos < g_fmt.wColumnDefLimit ? 1 : 0;
}

int FmtLineStateStep(BYTE* pBuffer)
{
    BYTE& bLine = g_fmt.bLineState;
    if ((bLine & kFmtLineActive) == 0)
        return kFmtLineStepIdle;
    // Both bits of 0x60 must be set; 0x40 alone does not count. They are cleared before the hook,
    // while the line state stays untouched, so the next call passes this branch and does the
    // normal step.
    if ((bLine & kFmtLineStartState) != 0 &&
        (g_eng.bTableEditFlags & kEngTableEditPending) == kEngTableEditPending) {
        g_eng.bTableEditFlags &= BYTE(~kEngTableEditPending);
        CQMToken empty(0);
        EngCallHook(g_engHooks.pfnTblApplyTokenToCells, &empty);
        return kFmtLineStepCells;
    }
    BYTE r = 0;
    if ((bLine & kFmtLineSoftStart) != 0) {
        bLine &= BYTE(~kFmtLineSoftStart);
        r = 0x01;
    }
    if ((bLine & kFmtLineStartState) != 0) {
        // Any value other than 0 or 1 saves nothing, yet the start-state bit is still cleared and
        // reported as 0x04.
        if (g_eng.bSubstructEdit == 1)
            g_eng.wSubstructTop = WORD(g_eng.lSubstructBase + g_eng.lSubstructOffset);
        else if (g_eng.bSubstructEdit == 0)
            EngSaveStartState();
        bLine &= BYTE(~kFmtLineStartState);
        r |= 0x04;
    }
    // With a count of 5 the report goes to pBuffer[5]. The buffer needs room for that extra byte,
    // and the count itself does not grow.
    const WORD cb = WdsGetU16(pBuffer - 2);
    pBuffer[cb] = r;
    TEXTBUF* pText = g_eng.pText;
    if ((g_eng.bTextPatchFlags & kEngTextPatchOff) == 0 && (bLine & kFmtLinePatch) != 0 && pText != nullptr) {
        const DWORD dwCursor = EngTextCursorOffset();
        const DWORD d = dwCursor - g_eng.dwPatchPos;
        // The difference is unsigned and would wrap if the cursor stood before the position, so
        // the first test must go with it.
        if (dwCursor >= g_eng.dwPatchPos && d <= 0xFFFF) {
            // The window begins after the front list's whole blocks.
            const DWORD dwWindow = pText->front.cRecords * pText->cbBlock;
            if (g_eng.dwPatchPos < dwWindow)
                (void)EngTextRefillBack();
            // Computed again because the refill can move blocks out of the front list and so shift
            // the window's start.
            const DWORD dwStart = pText->front.cRecords * pText->cbBlock;
            // Both bytes must lie inside the window and before the cursor. With 2 front blocks of
            // 1024 bytes the window starts at 2048, and position 3000 is byte 952 of the buffer.
            if (g_eng.dwPatchPos >= dwStart && g_eng.dwPatchPos + 2 <= dwCursor) {
                BYTE* p = pText->pBufStart + (g_eng.dwPatchPos - dwStart);
                p[0] = 0;
                p[1] = 0;
            }
        }
    }
    // Cleared whether or not the patch was made, so later calls answer idle until the active bit
    // is set again.
    bLine &= BYTE(~(kFmtLineActive | kFmtLineBit10 | kFmtLinePatch | kFmtLineBit80));
    return kFmtLineStepDone;
}
