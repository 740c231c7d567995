// smallhandlers.cpp: two setting tokens, the opener of files named by prefix packets, the
// show-and-hide walk over modeless dialogs, the hosted object table, the copier of a system
// style's built-in codes, and the one-line answers for the document window and settings pages.
#include "core/smallhandlers.h"

#include "cmdnumbers.h"
#include "codes/styseams.h"
#include "core/token.h"
#include "dialogs/22/borderseams.h"
#include "display/dspseams.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "format/fontseams.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/com/comtypes.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "platform/win/ids.h"
#include "platform/win/winuser.h"

#include <cstdlib>
#include <cstring>
#include <string>

HOSTEDENTRY* g_pHostedObjects = nullptr;
int g_cHostedObjects = 0;

namespace {

BOOL SendFlag(WORD wNumber, BOOL fOn)
{
    return TokSendIntegers(wNumber, {fOn ? 1 : 0}) == 0;
}

// The flag of a prefix packet that begins with a table of related packets.
constexpr int kPfxFlagTable = 0x01;
// The kind of a table entry that names the packet holding the file itself.
constexpr WORD kPfxEntryFile = 1;

}  // namespace

BOOL AppSetCapBeginSentence(BOOL fOn)
{
    return SendFlag(kCmdCapBeginSentence, fOn);
}

BOOL AppSetQuickIndent(BOOL fOn)
{
    return SendFlag(kCmdVuvuvIvovevoQuickIndentSet, fOn);
}

// ---- Files named by prefix packets ---------------------------------------------------------------

WFILE* FrmOpenPrefixSubfile(PFXAREA* pArea, WORD wId, DWORD dwMode)
{
    if (wId == 0)
        return nullptr;
    const LONG lSize = getPrefixSize(pArea, wId);
    if (lSize < 0)
        return nullptr;
    LONG lNameAt = 0;
    if ((getPrefixFlags(pArea, wId) & kPfxFlagTable) != 0) {
        // A table: a count n, n ids, n kinds. It must lie inside the packet.
        BYTE abCount[2];
        if (readPrefixData(pArea, wId, 0, abCount, 2) != 2)
            return nullptr;
        const LONG n = WdsGetU16(abCount);
        const LONG cbTable = 2 + 4 * n;
        if (cbTable > lSize)
            return nullptr;
        std::string table(size_t(cbTable), '\0');
        if (readPrefixData(pArea, wId, 0, table.data(), cbTable) != cbTable)
            return nullptr;
        const BYTE* p = reinterpret_cast<const BYTE*>(table.data());
        for (LONG i = 0; i < n; ++i) {
            if (WdsGetU16(p + 2 + 2 * n + 2 * i) != kPfxEntryFile)
                continue;
            const WORD wFile = WdsGetU16(p + 2 + 2 * i);
            return openPrefixAsSubfile(pArea, wFile, 0, getPrefixSize(pArea, wFile));
        }
        lNameAt = cbTable;
    }
    // The name: its bytes in a block one character longer, so it always ends inside the block.
    const LONG cbName = lSize - lNameAt;
    BYTE* pBlock = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, size_t(cbName) + 2 * sizeof(WCHAR16)));
    if (pBlock == nullptr) {
        commonerr = kWioErrNoMemory;
        return nullptr;
    }
    WFILE* pFile = nullptr;
    if (readPrefixData(pArea, wId, lNameAt, pBlock, cbName) == cbName) {
        const QMFNAME name{kQmfnWide, pBlock, nullptr};
        pFile = wopen(&name, dwMode);
    }
    HeapFree(EngHeap(), 0, pBlock);
    return pFile;
}

// ---- Modeless dialogs ----------------------------------------------------------------------------

namespace {

BOOL CALLBACK ShowModelessDialog(HWND hWnd, LPARAM lParam)
{
    if (GetWindowThreadProcessId(hWnd, nullptr) != GetCurrentThreadId())
        return TRUE;
    if (!DBMIsDBMDialog(hWnd) || DBMIsDialogModal(hWnd))
        return TRUE;
    if (lParam == 0) {
        EnableWindow(hWnd, FALSE);
        ShowWindow(hWnd, SW_HIDE);
    } else {
        ShowWindow(hWnd, SW_SHOWNA);
        EnableWindow(hWnd, TRUE);
    }
    return TRUE;
}

}  // namespace

void AppShowModelessDialogs(BOOL fShow)
{
    if (!FrmDocWndIsSpecial() || !DBMIsActive())
        return;
    EnumWindows(ShowModelessDialog, fShow ? 1 : 0);
}

// ---- The hosted object table ---------------------------------------------------------------------

BOOL AppAddHostedObject(CHostedObject* pObject, IUnknown* pInterface)
{
    void* p = std::realloc(g_pHostedObjects, sizeof(HOSTEDENTRY) * size_t(g_cHostedObjects + 1));
    if (p == nullptr)
        return FALSE;
    g_pHostedObjects = static_cast<HOSTEDENTRY*>(p);
    g_pHostedObjects[g_cHostedObjects++] = HOSTEDENTRY{0, pObject, pInterface};
    return TRUE;
}

void AppReleaseHostedObjects()
{
    for (int i = 0; i < g_cHostedObjects; ++i)
        g_pHostedObjects[i].dwKeep = 0;
    CWnd* pMain = AfxGetMainWnd();
    const HWND hMain = pMain != nullptr ? pMain->m_hWnd : nullptr;
    int cLive = g_cHostedObjects;
    // Removing an entry moves the later ones down, so the same index is looked at again.
    for (int i = 0; i < cLive;) {
        HOSTEDENTRY& e = g_pHostedObjects[i];
        if (e.dwKeep != 0) {
            ++i;
            continue;
        }
        if (e.pInterface != nullptr)
            e.pInterface->Release();
        if (e.pObject != nullptr) {
            e.pObject->Close(hMain);
            delete e.pObject;
        }
        std::memmove(&g_pHostedObjects[i], &g_pHostedObjects[i + 1], sizeof(HOSTEDENTRY) * size_t(cLive - i - 1));
        g_pHostedObjects[--cLive] = HOSTEDENTRY{};
    }
    std::free(g_pHostedObjects);
    g_pHostedObjects = nullptr;
    g_cHostedObjects = 0;
}

// ---- A system style's built-in codes -------------------------------------------------------------

namespace {

constexpr BYTE kGroupFont = 0xD4;
constexpr BYTE kSubFace = 0x1A;
constexpr BYTE kSubAltFace = 0x4E;
constexpr BYTE kGroupBorder = 0xD3;
constexpr BYTE kSubBorder = 0x0F;
constexpr BYTE kRunMarkLow = 0x00;
constexpr BYTE kRunMarkHigh = 0xFF;
constexpr WORD kBuiltInAltNumber = 0x0900;
constexpr int kBuiltInFontParams = 8;
constexpr int kBuiltInFontSize = 600;   // 12 points in 1/3600 inch

// The font token of a built-in face: the face name, its character set, the fixed pitch,
// weight, width and style values, and for an alternate face the packet of its companion.
bool FillBuiltInFontToken(CQMToken& tok, bool bAlt, WORD wNumber)
{
    if (tok.SetParamCount(kBuiltInFontParams) == 0)
        return false;
    const std::u16string strFace = bAlt ? FntBuiltInAltFaceName(wNumber) : FntBuiltInFaceName(wNumber);
    if (tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(strFace.c_str())) == 0)
        return false;
    const LONG lCharset = bAlt ? (wNumber == kBuiltInAltNumber ? 1 : 0) : (wNumber == 1 ? 0x3900 : 0x0900);
    (void)tok.SetParamInteger(1, lCharset);
    const LONG alValues[] = {0, 96, 0, 20, 139};
    for (UINT i = 0; i < 5; ++i)
        (void)tok.SetParamInteger(2 + i, alValues[i]);
    (void)tok.SetParamInteger(7, 0);
    return true;
}

// The packet id that a copied face or alternate face code takes in place of its built-in
// number; 0 when no packet could be made. *pwAltCompanion keeps the companion packet that
// every alternate face of the section shares.
WORD MakeBuiltInFont(bool bAlt, WORD wNumber, WORD* pwAltCompanion)
{
    CQMToken tok(0);
    if (!FillBuiltInFontToken(tok, bAlt, wNumber))
        return 0;
    g_fntSeams.fAlternateFace = bAlt ? TRUE : FALSE;
    if (bAlt) {
        if (*pwAltCompanion == 0)
            *pwAltCompanion = FntMakeFontPacket(&tok, kBuiltInFontParams, kBuiltInFontSize, 0, 0);
        (void)tok.SetParamInteger(7, *pwAltCompanion);
    }
    return FntMakeFontPacket(&tok, kBuiltInFontParams, kBuiltInFontSize, 0, 0);
}

}  // namespace

BOOL StyCopyBuiltInCodes(DWORD* pcbRemaining, const BYTE** ppSrc, BYTE** ppDst, size_t cbDstAvail)
{
    const BYTE* pSrc = *ppSrc;
    BYTE* pDst = *ppDst;
    DWORD cbLeft = *pcbRemaining;
    size_t cbRoom = cbDstAvail;
    WORD wAltCompanion = 0;
    BOOL fOk = TRUE;
    while (cbLeft > 0) {
        if (pSrc[0] == kRunMarkLow || pSrc[0] == kRunMarkHigh) {
            if (cbLeft < 3) {
                fOk = FALSE;
                break;
            }
            const UINT cb = StyWritePredefinedRun(WdsGetU16(pSrc + 1), pDst, cbRoom);
            if (cb == 0) {
                fOk = FALSE;
                break;
            }
            pSrc += 3;
            cbLeft -= 3;
            pDst += cb;
            cbRoom -= cb;
            continue;
        }
        // A variable-length code's size word lies at bytes 2 and 3: it must be there to read.
        if (pSrc[0] >= 0xD0 && pSrc[0] <= 0xEF && cbLeft < 4) {
            fOk = FALSE;
            break;
        }
        const WORD cbCode = ufsize(pSrc);
        if (cbCode == 0 || cbCode > cbLeft || cbCode > cbRoom) {
            fOk = FALSE;
            break;
        }
        std::memcpy(pDst, pSrc, cbCode);
        VARCODEVIEW v{};
        if (EngVarCodeParse(pDst, cbCode, &v) && v.nIds != 0) {
            // The first listed id: a built-in number in a style's own codes.
            BYTE* pId = pDst + kVarOffIds;
            if (v.bGroup == kGroupFont && (v.bSubgroup == kSubFace || v.bSubgroup == kSubAltFace)) {
                const WORD wFont = MakeBuiltInFont(v.bSubgroup == kSubAltFace, WdsGetU16(pId), &wAltCompanion);
                pId[0] = BYTE(wFont);
                pId[1] = BYTE(wFont >> 8);
            } else if (v.bGroup == kGroupBorder && v.bSubgroup == kSubBorder && WdsGetU16(pId) != 0) {
                const WORD wBorder = DlgNewDefaultBorderPacket();
                if (wBorder != 0)
                    (void)incrementPrefixCount(g_eng.pfx.pArea, wBorder);
                pId[0] = BYTE(wBorder);
                pId[1] = BYTE(wBorder >> 8);
            }
        }
        pSrc += cbCode;
        cbLeft -= cbCode;
        pDst += cbCode;
        cbRoom -= cbCode;
    }
    *pcbRemaining = DWORD(cbDstAvail - cbRoom);
    *ppSrc = pSrc;
    *ppDst = pDst;
    return fOk;
}

// ---- One-line answers ----------------------------------------------------------------------------

int AppDropEffectFromResult(BYTE bResult)
{
    switch (bResult & 0x7F) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 0;
    default: return -1;
    }
}

BOOL AppScrollHoldActive()
{
    return g_wDspScrollHold != 0;
}

void AppRevealPageEnableControls(HWND hPage)
{
    EnableWindow(GetDlgItem(hPage, kIdcRevealPaneOption), !FrmDocWndHasPanes());
}
