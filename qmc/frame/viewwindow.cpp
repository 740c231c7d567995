// viewwindow.cpp: letting go of a view's window, and the enumerators' child-window walk.
#include "frame/viewwindow.h"

#include "display/viewstate.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/win/codepage.h"
#include "platform/win/mdi.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// The MDI child that holds hWnd: the window whose parent is an MDI client; null when none.
HWND PdDocumentWindowOf(HWND hWnd)
{
    for (HWND h = hWnd; h != nullptr; h = GetParent(h)) {
        const HWND hParent = GetParent(h);
        char szClass[32] = {};
        if (hParent != nullptr && GetClassNameA(hParent, szClass, sizeof szClass) > 0 &&
            lstrcmpiA(szClass, kMdiClientClass) == 0)
            return h;
    }
    return nullptr;
}

}  // namespace

void VwReleaseViewWindow(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    if (pView->hdc != nullptr)
        SelectObject(pView->hdc, GetStockObject(SYSTEM_FONT));
    const HWND hWnd = pView->hWnd;
    if (hWnd == nullptr || hWnd == kVwReducedWindow)
        return;
    const CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->m_hWnd == hWnd) {
        FrmRefreshLanguageBox();
        return;
    }
    const HWND hDocWnd = PdDocumentWindowOf(hWnd);
    if (hDocWnd != nullptr)
        SendMessageA(GetParent(hDocWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hDocWnd), 0);
}
