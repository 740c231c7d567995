// smallcodes.cpp: the line break, the printer command and the code kept with the document's
// first type-101 packet; the sound-clip query and its packet lookup; re-creating the current
// document empty; moving the insertion point by a number of lines.
#include "commands/smallcodes.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/formatcodes.h"
#include "commands/linemoves.h"
#include "commands/selection.h"
#include "core/token.h"
#include "docwnd/docservices.h"
#include "display/viewstate.h"
#include "engine/doccreate.h"
#include "engine/docoptions.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <string>
#include <vector>

namespace {

constexpr BYTE kFlagsWithId = 0x80;
constexpr BYTE kFlagsFileCode = 0x83;
constexpr LONG kFileCodesBytes = 10;
constexpr WORD kNoticeFileCodesWrite = 26;
constexpr WORD kNoticeFileCodesMake = 27;
constexpr WORD kCmdFileCodeOn = 0x0336;
constexpr WORD kSoundNoticeBadCell = 17;

// Inserts a variable-length code of group 0xD0-0xEF from its flags byte, an optional one-entry
// id list and the data.
int InsertVar(BYTE bGroup, BYTE bSub, BYTE bFlags, WORD wId, std::initializer_list<BYTE> data)
{
    std::vector<BYTE> ab{bFlags};
    if ((bFlags & kFlagsWithId) != 0) {
        ab.push_back(1);
        ab.push_back(BYTE(wId));
        ab.push_back(BYTE(wId >> 8));
    }
    ab.insert(ab.end(), data.begin(), data.end());
    return EdtInsertVarCode(bGroup, bSub, ab.data(), UINT(ab.size()));
}


// A new type-36 packet with the command's bytes or the file's name record; 0 when none is made.
DWORD MakeCommandPacket(PFXAREA* pArea, const CQMToken& tok, bool fCommand)
{
    if (tok.m_cParams < 2 || !tok.HasParam(1))
        return 0;
    if (!fCommand) {
        if (tok.ParamIsFileName(1))
            return QmxCreatePrefixFilename(pArea, static_cast<const QMFNAME*>(tok.ParamPointer(1)), kEdtPktPrinterCommand);
        if (!tok.ParamIsString(1))
            return 0;
        QMFNAME* pName = WioQMFNameAlloc(kQmfnWide, tok.ParamPointer(1));
        if (pName == nullptr)
            return 0;
        const DWORD dwId = QmxCreatePrefixFilename(pArea, pName, kEdtPktPrinterCommand);
        wfreeQMFNAME(pName);
        return dwId;
    }
    if (!tok.ParamIsString(1))
        return 0;
    std::vector<BYTE> bytes;
    for (auto pwz = static_cast<LPCWSTR16>(tok.ParamPointer(1)); pwz != nullptr && *pwz != 0; ++pwz)
        bytes.push_back(*pwz <= 0xFF ? BYTE(*pwz) : BYTE('?'));
    const DWORD dwId = newPrefix(pArea, kEdtPktPrinterCommand, 0, LONG(bytes.size()));
    if (dwId == 0)
        return 0;
    if (!bytes.empty() && writePrefixData(pArea, dwId, 0, bytes.data(), LONG(bytes.size())) != LONG(bytes.size())) {
        (void)deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    return dwId;
}

} // namespace

bool EdtReadVarCodeAfter(std::vector<BYTE>* pCode, VARCODEVIEW* pView)
{
    BYTE bCode = 0;
    BYTE bSub = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    // The data pointer stands at the flags byte, kVarOffFlags bytes into the code.
    if (EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent) != 0 || pData == nullptr || cb < kVarCodeMinSize)
        return false;
    pCode->assign(pData - kVarOffFlags, pData - kVarOffFlags + cb);
    return EngVarCodeParse(pCode->data(), pCode->size(), pView) != FALSE;
}

bool EdtReadVarCodeBefore(WORD wCode, std::vector<BYTE>* pCode, VARCODEVIEW* pView)
{
    if (g_eng.pText == nullptr)
        return false;
    const BYTE hMark = EngMarkSave();
    bool fRead = false;
    while (FmtCodeRetreat() != 0) {
        if (EngCodePeek() == wCode) {
            fRead = EdtReadVarCodeAfter(pCode, pView);
            break;
        }
    }
    EngMarkReturn(hMark);
    return fRead;
}

int EdtInsertVarCode(BYTE bGroup, BYTE bSubgroup, const BYTE* pBuffer, UINT cb)
{
    // The writer's size argument is the code's total less 2: besides the buffer the code holds
    // group, subgroup and size word (4), the data-size word (2) and the trailer (3).
    constexpr UINT kVarFrame = 7;
    std::vector<BYTE> ab(pBuffer, pBuffer + cb);
    return EdtInsertCodeAndPass(bGroup, bSubgroup, cb + kVarFrame, ab.data());
}

DWORD EdtFileCodesPacket(PFXAREA* pArea, bool* pfNew)
{
    *pfNew = false;
    const DWORD dwFound = getPrefix(pArea, kEdtPktFileCodes, 0);
    if (dwFound != 0)
        return dwFound;
    const DWORD dwId = newPrefix(pArea, kEdtPktFileCodes, 0, kFileCodesBytes);
    if (dwId == 0) {
        (void)EngQueueNoticeCode(kNoticeFileCodesMake);
        return 0;
    }
    BYTE ab[kFileCodesBytes];
    WdsPutU16(ab, 1);
    WdsPutU32(ab + 2, 10);
    WdsPutU32(ab + 6, 1);
    if (writePrefixData(pArea, dwId, 0, ab, kFileCodesBytes) != kFileCodesBytes) {
        (void)deleteSinglePrefix(pArea, dwId);
        (void)EngQueueNoticeCode(kNoticeFileCodesWrite);
        return 0;
    }
    *pfNew = true;
    return dwId;
}

int LineBreak(CQMToken* /*pToken*/)
{
    if (g_eng.pText == nullptr)
        return 0;
    (void)InsertVar(BYTE(kEdtCodeLineBreak), BYTE(kEdtCodeLineBreak >> 8), 0, 0, {0, 0, 0x8D});
    return 0;
}

int PrinterCommand(CQMToken* pToken)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (g_eng.pText == nullptr || pArea == nullptr)
        return 0;
    const BYTE bFlag = pToken->m_cParams > 0 && pToken->HasParam(0) && pToken->ParamValue(0) != 0 ? 1 : 0;
    const DWORD dwId = MakeCommandPacket(pArea, *pToken, bFlag != 0);
    if (dwId == 0)
        return 0;
    // The packet's one use is the code's; a code that was not written leaves no packet behind.
    if (InsertVar(BYTE(kEdtCodePrinterCommand), BYTE(kEdtCodePrinterCommand >> 8), kFlagsWithId, WORD(dwId), {bFlag}) != 0)
        (void)deleteSinglePrefix(pArea, dwId);
    return 0;
}

int EdtFileCodeCommand(CQMToken* pToken)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (g_eng.pText == nullptr || pArea == nullptr)
        return 0;
    bool fNew = false;
    const DWORD dwId = EdtFileCodesPacket(pArea, &fNew);
    if (dwId == 0)
        return 0;
    const BYTE bOn = pToken->m_wNumber == kCmdFileCodeOn ? 1 : 0;
    // A new packet's one use is this code's; a found one gains a use for it.
    if (!fNew && incrementPrefixCount(pArea, dwId) != 0)
        return 0;
    if (InsertVar(BYTE(kEdtCodeFileCode), BYTE(kEdtCodeFileCode >> 8), kFlagsFileCode, WORD(dwId), {bOn}) != 0)
        (void)deletePrefix(pArea, dwId);
    return 0;
}

int EdtNoParamState(CQMToken* pToken)
{
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (pToken->HasParam(i))
            return 1;
    }
    return 0;
}

TOKENPARAM* EdtPrinterCommandQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (g_eng.pText == nullptr || pArea == nullptr)
        return nullptr;
    // The nearest printer-command code before the insertion point: its packet and flag byte.
    std::vector<BYTE> code;
    VARCODEVIEW v{};
    if (!EdtReadVarCodeBefore(kEdtCodePrinterCommand, &code, &v) || v.nIds < 1 || v.cbData < 1)
        return nullptr;
    const DWORD dwId = WdsGetU16(v.pIds);
    const BYTE bFlag = v.pData[0];
    if (dwId == 0 || getPrefixType(pArea, dwId) != kEdtPktPrinterCommand)
        return nullptr;
    TOKENPARAM* pCells = nullptr;
    if (bFlag != 0) {
        const LONG cb = getPrefixSize(pArea, dwId);
        std::string text(size_t(std::max<LONG>(cb, 0)), '\0');
        if (cb < 0 || (cb > 0 && readPrefixData(pArea, dwId, 0, text.data(), cb) != cb))
            return nullptr;
        pCells = EngParamCells(2, pnCount);
        if (pCells == nullptr)
            return nullptr;
        (void)pCells[0].SetEnum(bFlag, 0);
        (void)pCells[1].SetAnsiString(text.c_str(), 0);
        return pCells;
    }
    QMFNAME* pName = readPrefixFilename(pArea, dwId);
    if (pName == nullptr)
        return nullptr;
    pCells = EngParamCells(2, pnCount);
    if (pCells != nullptr) {
        (void)pCells[0].SetEnum(bFlag, 0);
        (void)pCells[1].SetFileName(pName, 0);
    }
    wfreeQMFNAME(pName);
    return pCells;
}

bool EdtSoundClipName(PFXAREA* pArea, DWORD dwId, std::vector<WCHAR16>* pName)
{
    pName->clear();
    if (pArea == nullptr || dwId == 0 || getPrefixType(pArea, dwId) != kEdtPktSoundClip)
        return false;
    BYTE ab[kEdtSoundReadMax] = {};
    const LONG cb = readPrefixData(pArea, dwId, 0, ab, kEdtSoundReadMax);
    if (cb < kEdtSoundNameAt + 2)
        return false;
    // The text stops at its terminator or at the last whole character read.
    for (LONG off = kEdtSoundNameAt; off + 2 <= cb; off += 2) {
        const WCHAR16 ch = WdsGetU16(ab + off);
        if (ch == 0)
            break;
        pName->push_back(ch);
    }
    pName->push_back(0);
    return true;
}

DWORD EdtFindSoundClipPacket(PFXAREA* pArea, LPCWSTR16 pwzName)
{
    if (pArea == nullptr || pwzName == nullptr)
        return 0;
    std::vector<WCHAR16> name;
    for (DWORD dwId = getPrefix(pArea, kEdtPktSoundClip, 0); dwId != 0; dwId = getPrefix(pArea, kEdtPktSoundClip, dwId + 1)) {
        if (!EdtSoundClipName(pArea, dwId, &name))
            continue;
        size_t i = 0;
        while (pwzName[i] != 0 && i + 1 < name.size() && name[i] == pwzName[i])
            ++i;
        if (pwzName[i] == 0 && name[i] == 0)
            return dwId;
    }
    return 0;
}

TOKENPARAM* EdtSoundClipQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (pArgs == nullptr || nArgs < 1 || pArgs[0].dwType != kTpEnum) {
        (void)EngQueueNoticeCode(kSoundNoticeBadCell);
        return nullptr;
    }
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (g_eng.pText == nullptr || pArea == nullptr)
        return nullptr;
    const bool fFromSaved = pArgs[0].GetByte() != 0;
    if (fFromSaved && EngMarkSlot(g_eng.doc.hSavedInsertMark) != nullptr)
        EngMarkGoto(g_eng.doc.hSavedInsertMark);
    // The next sound-clip code that names its packet; the insertion point stays.
    const BYTE hMark = EngMarkSave();
    DWORD dwId = 0;
    for (WORD w = EngCodePeek(); w != 0; w = EngCodePeek()) {
        std::vector<BYTE> code;
        VARCODEVIEW v{};
        if (w == kEdtCodeSoundClip && EdtReadVarCodeAfter(&code, &v) && (v.bFlags & kFlagsWithId) != 0 && v.nIds == 1) {
            dwId = WdsGetU16(v.pIds);
            break;
        }
        if (FmtCodeAdvance() == 0)
            break;
    }
    EngMarkReturn(hMark);
    TOKENPARAM* pCells = nullptr;
    std::vector<WCHAR16> name;
    if (dwId != 0 && EdtSoundClipName(pArea, dwId, &name)) {
        pCells = EngParamCells(1, pnCount);
        if (pCells != nullptr && pCells[0].SetString(name.data(), 0) == 0) {
            EngParamArrayFree(pCells);
            pCells = nullptr;
            *pnCount = 0;
        }
    }
    if (fFromSaved)
        EdtRefreshCursor();
    return pCells;
}

int EdtRecreateDocument(CQMToken* /*pToken*/)
{
    DOCSTATE* hOld = g_eng.hDocCurrent;
    if (hOld == nullptr || g_eng.doc.hParent != nullptr)
        return 1;
    const BYTE bNumber = g_eng.doc.bDocNumber;
    std::vector<VIEWSTATE*> views;
    for (DOCWNDINFO* pInfo : CmdAppDocWndInfoList()) {
        if (pInfo->view != nullptr && pInfo->view->hDoc == hOld)
            views.push_back(pInfo->view);
    }
    EngReleaseDocument(hOld);
    for (VIEWSTATE* pView : views)
        pView->hDoc = nullptr;   // nothing may draw the released document

    // The creation takes the lowest free number: the free numbers below the old one are held
    // for its time, so the new document gets the number the old one gave back.
    std::vector<UINT> held;
    for (UINT i = 0; i < bNumber; ++i) {
        if (g_eng.aDocNumbers[i].cUses == 0) {
            g_eng.aDocNumbers[i].cUses = 1;
            held.push_back(i);
        }
    }
    DOCSTATE* hNew = EngCreateDocument(/*fromPrinter=*/views.empty() ? 0 : 1);
    for (UINT i : held)
        g_eng.aDocNumbers[i].cUses = 0;
    if (hNew == nullptr)
        return 1;
    if (views.empty())
        return 0;
    for (VIEWSTATE* pView : views)
        pView->hDoc = hNew;
    // The window's document becomes current through the view, as a switch between windows does.
    (void)EngSelectDocument(nullptr);
    return VwSetCurrentDocument(hNew) != nullptr ? 0 : 1;
}

int EdtMoveLines(int n)
{
    const WORD wMove = n < 0 ? kCmdMoveUp : kCmdMoveDown;
    const int cWanted = n < 0 ? -n : n;
    int cMoved = 0;
    while (cMoved < cWanted) {
        const DWORD dwBefore = EngTextCursorOffset();
        (void)TokSendIntegers(wMove, {});
        if (EngTextCursorOffset() == dwBefore)
            break;
        ++cMoved;
    }
    return cMoved;
}
