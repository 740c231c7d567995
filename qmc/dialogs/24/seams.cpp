// seams.cpp: stand-ins for the reference and document dialogs' state whose own work is not
// built yet. SEAM: the answers come from g_dlgRefSeams; the full dialogs keep the undelete
// ring and set the variables-editor flag while that dialog is open.
#include "dialogs/24/seams.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

DLGREFSEAMS g_dlgRefSeams{};

BOOL DlgUndeleteAvailable() { return g_dlgRefSeams.fUndelete; }
BOOL DlgVariablesEditorOpen() { return g_dlgRefSeams.fVariablesEditor; }
BOOL DlgStylesEditorActive() { return g_dlgRefSeams.fStylesEditor; }

INT_PTR DlgRunBookmarkDlg()
{
    EngSeamRecord("DlgRunBookmarkDlg", kDlgBookmarkTemplate);
    return IDCANCEL;
}

INT_PTR DlgRunBookmarkCreateDlg()
{
    EngSeamRecord("DlgRunBookmarkCreateDlg");
    return IDCANCEL;
}

HWND DlgStatsWindow()
{
    return g_dlgRefSeams.hStatsDlg;
}

int* DlgStatsCallCounter()
{
    return &g_dlgRefSeams.nStatsCalls;
}

// SEAM: see seams.h.
void DlgGotoRefresh(HWND /*hDlg*/)
{
    EngSeamRecord("DlgGotoRefresh", g_eng.fSelChange);
}

// SEAM: see seams.h.
INT_PTR DlgRunCommentInfoDlg(CQMToken* pToken, BOOL fFromBalloon)
{
    EngSeamRecord("DlgRunCommentInfoDlg", LONG(fFromBalloon ? 1000 : 0) + LONG(pToken->m_cParams));
    return IDCANCEL;
}
