// viewseams.cpp: the modified byte of the engine document behind a document or a window.
#include "frame/viewseams.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "platform/afx/doc.h"
#include "platform/afx/view.h"

namespace {

// While a document is current its state lives in g_eng.doc; its home record is stale until it
// is switched out, so the current one is read there.
BYTE ModifiedByteOf(const DOCSTATE* hDoc)
{
    if (hDoc == nullptr)
        return 0;
    if (hDoc == g_eng.hDocCurrent && g_eng.pDocCur != nullptr)
        return g_eng.pDocCur->bModified;
    return hDoc->bModified;
}

BYTE ModifiedByteOfRecord(const DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->view == nullptr)
        return 0;
    return ModifiedByteOf(pInfo->view->hDoc);
}

}  // namespace

BYTE DspDocModifiedBits(CDocument* pDoc)
{
    if (pDoc == nullptr)
        return 0;
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return 0;
    return ModifiedByteOfRecord(FrmGetDocWndInfo(GetParent(pView->GetSafeHwnd())));
}

BYTE DspDocCloseFlags(HWND hWnd)
{
    return ModifiedByteOfRecord(FrmGetDocWndInfo(hWnd));
}
