// docservices.cpp: the position services and small routines of the document window's hot path.
#include "docwnd/docservices.h"

#include "display/screen/tooltip.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "core/token.h"
#include "docwnd/uphooks.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/enghooks.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "display/viewops.h"
#include "engine/fmtsupport.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "tables/colname.h"
#include "tables/tblcellpos.h"
#include "format/fmtstate.h"
#include "engine/tokenparam.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/win/win32.h"
#include "display/dspstate.h"

#include <cstdio>
#include <cstdlib>

namespace {

inline constexpr BYTE kVwCode8C = 0x8C;
inline constexpr BYTE kVwFirstVarCode = 0xD0;
inline constexpr BYTE kVwLastVarCode = 0xEF;
inline constexpr WORD kVwCmdActivateDocument = 0x0271;
inline constexpr WORD kVwTablePosNoTip = 30;

// The cell the table tip was made for last; -1 for none.
struct VWTIPCELL {
    LONG lTable = -1;
    LONG lRow = -1;
    LONG lColumn = -1;
};
VWTIPCELL s_tipCell;

LONG VwSnap(LONG l, WORD wScale)
{
    const LONG s = wScale != 0 ? wScale : 1;
    return (l / s) * s;
}

}  // namespace

LONG VwGetMarkPosition(BYTE hMark)
{
    return EngMarkOffset(hMark);
}

DWORD VwFormatThrough(DWORD dwIndex)
{
    VIEWSTATE* pView = g_dsp.pView;
    g_eng.doc.bFmtFlags |= kEngFmtLineChanged;
    while (g_fmt.cLines <= dwIndex) {
        if (FmtAdvanceLines() == 1)
            break;                                     // the end of the text
    }
    g_dsp.pView = pView;
    return g_fmt.cLines < dwIndex ? g_fmt.cLines : dwIndex;
}

void VwShiftOriginRotated(LONG dx, LONG dy)
{
    VIEWSTATE* v = g_dsp.pView;
    if (v == nullptr)
        return;
    LONG a = 0;
    LONG b = 0;
    VwTurnOffset(v->draw.pageAngle, dx, dy, &a, &b);
    v->draw.pageX = VwSnap(v->draw.pageX + a, v->scaleH.wDen);
    v->draw.pageY = VwSnap(v->draw.pageY + b, v->scaleV.wDen);
    VwComputeDeviceOrigin(v);
    if ((v->bFlags & kVwFlagWindowless) == 0) {
        v->draw.pendingLine.cx = 0;
        v->draw.pendingLine.cy = 0;
    }
}

WORD VwClearCodes8C(BYTE* pBuf, size_t cbBuf, DWORD dwLength)
{
    if (pBuf == nullptr)
        return 0;
    size_t off = 0;
    while (off < cbBuf) {
        // A variable-length code keeps its size in bytes 2 and 3: read them only when present.
        const BYTE bLead = pBuf[off];
        if (bLead >= kVwFirstVarCode && bLead <= kVwLastVarCode && cbBuf - off < 4)
            return 0;
        const WORD cb = ufsize(pBuf + off);
        if (cb == 0 || cb > cbBuf - off)
            return 0;                                  // a damaged code: stop without writing past it
        if (pBuf[off] == kVwCode8C)
            pBuf[off] = 0;
        off += cb;
        if (off >= dwLength)
            return cb;
    }
    return 0;
}

LONG VwQueryOrDefault(WORD wQuery, LONG lDefault)
{
    int cCells = 0;
    TOKENPARAM* pCells = EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, wQuery, nullptr, 0, &cCells);
    if (pCells == nullptr)
        return lDefault;
    const LONG l = cCells > 0 ? pCells[0].GetValue() : lDefault;
    EngParamArrayFree(pCells);
    return l;
}

int VwCallEntry(const VWENTRYTABLE* pTable, UINT uIndex, LONG a, LONG b)
{
    if (pTable == nullptr || uIndex >= pTable->cEntries || pTable->pEntries == nullptr)
        return 0;
    const VWENTRY& e = pTable->pEntries[uIndex];
    return e.pfn != nullptr ? e.pfn(a, b) : 0;
}

LONG VwScaleSigned(const VIEWSTATE* pView, LONG lValue)
{
    const LONG lScale = pView->scaleH.wDen != 0 ? pView->scaleH.wDen : 1;
    const LONG lMul = pView->scaleH.nFactor != 0 ? pView->scaleH.nFactor : 1;
    const LONG lMagnitude = std::labs(lValue) * lScale * lMul;
    return lValue < 0 ? -lMagnitude : lMagnitude;
}

void VwLeaveSubdocOf(DOCSTATE* hPrevious)
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo == nullptr || pInfo->subdocKind == 0)
        return;
    // Only the window whose own document is being left: a new document made current before its
    // window is activated leaves the current window (another document's) as it stands.
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pView->hDoc != hPrevious || pInfo->view == nullptr || pInfo->view->hDoc != hPrevious)
        return;
    (void)EngCallHook(g_wndUpHooks.pfnCmdLeaveSubdocState, 0, pInfo->frameWnd, 0);
}

DOCSTATE* VwSetCurrentDocument(DOCSTATE* hDoc)
{
    if (hDoc == nullptr)
        return nullptr;
    if (hDoc == g_eng.hDocCurrent)
        return hDoc;
    // A sub-document edited in the window whose view shows the document being left ends its
    // editing state before the switch, so the window does not go on naming it.
    if (DOCSTATE* hPrevious = g_eng.hDocCurrent; hPrevious != nullptr)
        VwLeaveSubdocOf(hPrevious);
    // The document and then the sub-documents opened inside it, one inside the other. A null
    // answer with the document current means its fonts could not be selected.
    const DOCSTATE* pSelected = g_engHooks.pfnSelectDocumentChain != nullptr ? g_engHooks.pfnSelectDocumentChain(hDoc)
                                                                             : EngSelectDocument(hDoc);
    if (pSelected == nullptr && g_eng.hDocCurrent != hDoc)
        return nullptr;
    if (VIEWSTATE* pView = g_dsp.pView; pView != nullptr && pView->ops != nullptr)
        pView->ops->ActivateFrame(pView);
    if (pSelected == nullptr)
        EngQueueNoticeCode(kEngNoticeNotCurrent);
    return hDoc;
}

int VwResumeWindowSubdoc(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd) : nullptr;
    if (pInfo == nullptr || pInfo->subdocKind == 0 || pInfo->view == nullptr || pInfo->view->hDoc == nullptr)
        return kVwSubdocNone;
    DOCSTATE* hDoc = pInfo->view->hDoc;
    DOCSTATE* hSub = EngOpenSubDocOfKind(hDoc, pInfo->subdocKind);
    if (hSub != nullptr && g_eng.hDocCurrent == hSub)
        return kVwSubdocResumed;
    // Only from the window's own document: another document current is not left for it.
    if (g_eng.hDocCurrent != hDoc)
        return kVwSubdocNone;
    if (hSub == nullptr)
        return kVwSubdocGone;
    if (EngSelectDocument(hSub) == nullptr && g_eng.hDocCurrent != hSub)
        return kVwSubdocNone;
    // The substructure-edit byte follows the engine, as wherever a sub-document is entered.
    g_eng.bSubstructEdit = BYTE(EngSubDocInnermostKind());
    if (VIEWSTATE* pView = g_dsp.pView; pView != nullptr && pView->ops != nullptr)
        pView->ops->ActivateFrame(pView);
    return kVwSubdocResumed;
}

void VwSelectWindowDocument(HWND hWnd, DOCSTATE* hDoc)
{
    if (VwSetCurrentDocument(hDoc) == nullptr)
        return;
    // A sub-document the window was left in (a note or header being edited) becomes current
    // inside its document again, so that typing goes on where it stood.
    (void)VwResumeWindowSubdoc(hWnd);
}

DOCSTATE* VwWindowDocument(HWND hFrame)
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hFrame);
    if (pInfo == nullptr || pInfo->view == nullptr)
        return nullptr;
    return pInfo->view->hDoc;
}

int VwActivateDocumentByIndex(HWND hWnd, int nFlag)
{
    DOCSTATE* hDoc = VwWindowDocument(hWnd);
    if (hDoc == nullptr)
        return 0;
    if (nFlag == 0) {
        (void)VwSetCurrentDocument(hDoc);
        return 0;
    }
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd);
    const LONG lSlot = pInfo->binding != nullptr ? static_cast<LONG>(pInfo->binding->slot) : 0;
    return TokSendIntegers(kVwCmdActivateDocument, {lSlot + 1}) == 0 ? 1 : 0;
}

HWND VwTableCellTip(HWND hTip, POINT pt, int* pnKept, BOOL fReset)
{
    if (fReset) {
        s_tipCell = VWTIPCELL{};
        return nullptr;
    }
    TBLCELLPOS pos{};
    const BOOL fInTable = EngCallHook(g_wndUpHooks.pfnTblCellAtPoint, FALSE, pt, &pos);
    if (fInTable && pos.lTable == s_tipCell.lTable && pos.lRow == s_tipCell.lRow &&
        pos.lColumn == s_tipCell.lColumn) {
        *pnKept = hTip != nullptr ? 1 : 0;
        return hTip;
    }
    *pnKept = 0;
    HWND hNew = nullptr;
    if (fInTable && pos.wKind != kVwTablePosNoTip) {
        if (hTip != nullptr)
            DestroyWindow(hTip);
        hTip = nullptr;
        const std::string strAddress = TblCellAddressText(int(pos.lRow), int(pos.lColumn));
        const HWND hDocWnd = EngCallHook(g_engHooks.pfnCurDocWnd, nullptr);
        hNew = DspTipWindow(hDocWnd, hDocWnd, strAddress.c_str());
        *pnKept = hNew != nullptr ? 1 : 0;
    }
    s_tipCell = fInTable ? VWTIPCELL{pos.lTable, pos.lRow, pos.lColumn} : VWTIPCELL{};
    return hNew != nullptr ? hNew : hTip;
}
