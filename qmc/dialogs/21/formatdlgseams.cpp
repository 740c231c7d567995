// formatdlgseams.cpp: stand-ins for the format dialogs and the dialog-command handler.
// SEAM: each dialog records its run and answers what the test scripted; the dialog classes will
// run their templates through the dialog framework.
#include "dialogs/21/formatdlgseams.h"

#include "commands/hyphenprompt.h"
#include "core/cmdtables.h"
#include "core/token.h"
#include "dialogs/21/runseams.h"
#include "engine/seamlog.h"

DLGFORMATSEAMS g_dlgFormatSeams{};

CFormatDlgSeam::CFormatDlgSeam(const char* pszClass, UINT uTemplate, UINT nCommand)
    : m_dwHelpContext(kDlgHelpContextBase + uTemplate), m_nCommand(nCommand), m_pszClass(pszClass)
{
}

INT_PTR CFormatDlgSeam::DoModal()
{
    EngSeamRecord(m_pszClass, LONG(m_dwHelpContext));
    return g_dlgRunSeams.nResult;
}

INT_PTR CHyphenDlg::DoModal()
{
    EngSeamRecord("CHyphenDlg", 97);
    if (g_dlgFormatSeams.iHyphenChoice >= 0)
        m_pPrompt->iChosen = size_t(g_dlgFormatSeams.iHyphenChoice);
    m_pPrompt->bResult = g_dlgFormatSeams.bHyphenResult;
    return g_dlgRunSeams.nResult;
}

BOOL CManualKerningDlg::Create(HWND /*hParent*/)
{
    EngSeamRecord("CManualKerningDlg", 104);
    return g_dlgFormatSeams.fKerningCreates;
}

int TokRunDialogCommand(CQMToken* pToken)
{
    const DLGLAUNCH* pLaunch = TokDialogLaunch(pToken->m_wNumber);
    if (pLaunch == nullptr || pLaunch->pfnLauncher == nullptr)
        return -96;
    return pLaunch->pfnLauncher(nullptr, 0, pToken->m_wNumber, 0) != 0 ? 0 : -97;
}
