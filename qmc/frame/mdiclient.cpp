// mdiclient.cpp: the MDI client's creation flag.
#include "frame/mdiclient.h"

#include "core/wndhelpers.h"
#include "platform/win/mdi.h"

BEGIN_MESSAGE_MAP(CQMMDIClientWnd, CWnd)
    ON_MESSAGE(WM_MDICREATE, OnMDICreate)
END_MESSAGE_MAP()

LRESULT CQMMDIClientWnd::OnMDICreate(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    g_fAppMDIChildCreating = TRUE;
    const LRESULT lr = Default();
    g_fAppMDIChildCreating = FALSE;
    return lr;
}
