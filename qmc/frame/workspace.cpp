// workspace.cpp: the workspace record written at exit, one value per document window.
#include "frame/workspace.h"

#include "core/regkey.h"
#include "core/startdocs.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "docwnd/docservices.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/exitseams.h"
#include "frame/viewmode.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CWriteWorkspaceEnumerator, CDocFrameEnumerator)

namespace {

void WsPutLong(BYTE* p, LONG l)
{
    const auto dw = static_cast<DWORD>(l);
    p[0] = static_cast<BYTE>(dw);
    p[1] = static_cast<BYTE>(dw >> 8);
    p[2] = static_cast<BYTE>(dw >> 16);
    p[3] = static_cast<BYTE>(dw >> 24);
}

}  // namespace

void FrmFillWorkspaceRecord(const DOCWNDINFO& info, HWND hFrame, BYTE* pRecord)
{
    std::memset(pRecord, 0, kWorkspaceRecordSize);
    const auto cbPath = std::min<size_t>(static_cast<size_t>(info.fileName.GetLength()), kWorkspacePathSize - 1);
    std::memcpy(pRecord, static_cast<LPCSTR>(info.fileName), cbPath);
    // The view mode as the window's query reports it; a window without its view record has no
    // answer.
    const LONG lMode = info.view != nullptr ? DspViewModeCode(&info, info.view) : kFrmWorkspaceNoViewMode;
    WsPutLong(pRecord + kWorkspaceViewModeAt, lMode);
    // The insertion point of the window's document: the blocks before the cursor times the block
    // size plus the bytes before it in its block (the text's own buffer, current or not).
    const DOCSTATE* pDoc = VwWindowDocument(hFrame);
    const TEXTBUF* pText = pDoc != nullptr ? pDoc->pTextBuf : nullptr;
    const DWORD dwInsert = pText != nullptr ? pText->front.cRecords * pText->cbBlock
                                                  + static_cast<DWORD>(pText->pGapStart - pText->pBufStart)
                                            : 0;
    WsPutLong(pRecord + kWorkspaceInsertAt, static_cast<LONG>(dwInsert));
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(hFrame, &wp))
        wp = WINDOWPLACEMENT{};
    const LONG al[kWorkspacePlacementSize / 4] = {
        static_cast<LONG>(kWorkspacePlacementSize), static_cast<LONG>(wp.flags), static_cast<LONG>(wp.showCmd),
        wp.ptMinPosition.x, wp.ptMinPosition.y, wp.ptMaxPosition.x, wp.ptMaxPosition.y,
        wp.rcNormalPosition.left, wp.rcNormalPosition.top, wp.rcNormalPosition.right, wp.rcNormalPosition.bottom,
    };
    for (DWORD i = 0; i < kWorkspacePlacementSize / 4; ++i)
        WsPutLong(pRecord + kWorkspacePlacementAt + 4 * i, al[i]);
}

BOOL CWriteWorkspaceEnumerator::OnDocFrame(CDocFrame* pFrame)
{
    const DOCWNDINFO* pInfo = pFrame->m_pWndInfo;
    if (pInfo == nullptr || pInfo->fileName.IsEmpty())
        return TRUE;
    // A macro document that belongs to a numbered document is reopened with that document.
    if (pInfo->documentKind == kDocKindMacro && pInfo->documentNumber != 0)
        return TRUE;
    BYTE abRecord[kWorkspaceRecordSize];
    FrmFillWorkspaceRecord(*pInfo, pFrame->GetSafeHwnd(), abRecord);
    char szName[24];
    std::snprintf(szName, sizeof szName, "%s%d", kWorkspaceDocValuePrefix, int(++m_wCount));
    (void)m_pKey->SetValue(szName, kSysRegTypeRaw, abRecord, kWorkspaceRecordSize, FALSE, FALSE);
    return TRUE;
}

BOOL FrmWriteWorkspace()
{
    CSysRegKey product(kAppProductKey, kFrmWorkspaceAccess);
    if (!product.IsOpen())
        return FALSE;
    product.DeleteSubKey(kAppWorkspaceSubKey);
    CSysRegKey workspace(product.GetHandle(), kAppWorkspaceSubKey);
    if (!workspace.IsOpen())
        return FALSE;
    CWriteWorkspaceEnumerator walk(&workspace);
    walk.m_fIncludeInPlace = 1;
    (void)walk.EnumerateAll();
    const BYTE abCount[2] = {static_cast<BYTE>(walk.m_wCount & 0xFF), static_cast<BYTE>(walk.m_wCount >> 8)};
    (void)workspace.SetValue(kWorkspaceCountValue, kSysRegTypeShort, abCount, sizeof abCount, FALSE, FALSE);
    return TRUE;
}

int AppDeleteWorkspaceKey()
{
    CSysRegKey product(kAppProductKey);
    if (product.IsOpen())
        product.DeleteSubKey(kAppWorkspaceSubKey);
    return 1;
}
