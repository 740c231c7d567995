// setcaption.cpp: the walk that gives the current document window the caption of another frame
// of its document.
#include "frame/setcaption.h"

#include "frame/docframe.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "objects/appobjseams.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <vector>

namespace {

// Whether hDoc is hWanted or one of its parents: a sub-document's text is shown in the view of
// the document it belongs to.
bool ScDocumentShows(const DOCSTATE* hDoc, DOCSTATE* hWanted)
{
    DOCSTATE* h = hWanted;
    for (int i = 0; h != nullptr && i <= kEngSubDocMaxLevels; ++i) {
        if (h == hDoc)
            return true;
        const DOCSTATE* pFields = EngDocFields(h);
        h = pFields != nullptr ? pFields->hParent : nullptr;
    }
    return false;
}

}  // namespace

void CSetCaptionEnumerator::SetCaptions()
{
    if (g_eng.hDocCurrent == nullptr)
        return;
    m_hDoc = g_eng.hDocCurrent;
    EnumerateAll();
}

BOOL CSetCaptionEnumerator::OnDocFrame(CDocFrame* pFrame)
{
    const HWND hFrame = pFrame->GetSafeHwnd();
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr || pInfo->view == nullptr || pInfo->view->hDoc == nullptr ||
        !ScDocumentShows(pInfo->view->hDoc, m_hDoc))
        return TRUE;
    const int cch = GetWindowTextLengthA(hFrame);
    if (cch <= 0)
        return TRUE;   // nothing to give; another frame of the document may have a caption
    std::vector<char> caption(size_t(cch) + 1, '\0');
    GetWindowTextA(hFrame, caption.data(), int(caption.size()));
    if (const HWND hCurrent = FrmCurDocWnd(); hCurrent != nullptr)
        AppSetWindowTitle(hCurrent, caption.data());
    return FALSE;
}
