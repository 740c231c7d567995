// dropcapdlgseams.cpp: stand-in for the font dialog wrapper with its drop-cap pages.
// SEAM: answers come from g_dlgDropCapSeams; the dialog framework will run the pages.
#include "dialogs/21/dropcapdlgseams.h"

#include "dialogs/21/dlgseams.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"

#include <iterator>

DLGDROPCAPSEAMS g_dlgDropCapSeams{};

INT_PTR DlgFontDialog(DROPCAPFONTDLG* pDlg, HWND /*hWndParent*/)
{
    EngSeamRecord("DlgFontDialog", pDlg->nPage);
    g_dlgDropCapSeams.seen = *pDlg;
    g_dlgDropCapSeams.cHoldSeen = g_eng.cRefreshHold;
    g_dlgDropCapSeams.nDepthSeen = g_nDlgModalDepth;
    pDlg->fRemoveDropCap = g_dlgDropCapSeams.fRemoveDropCap;
    pDlg->lColor = g_dlgDropCapSeams.lColor;
    size_t i = 0;
    for (const char* p = g_dlgDropCapSeams.pszFace; p != nullptr && *p != 0 && i + 1 < std::size(pDlg->awzFace); ++p)
        pDlg->awzFace[i++] = WCHAR16(BYTE(*p));
    pDlg->awzFace[i] = 0;
    pDlg->lSize = g_dlgDropCapSeams.lSize;
    return g_dlgDropCapSeams.nResult;
}
