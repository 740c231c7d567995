// backupdlgseams.cpp: the timed backup's two dialogs as stand-ins.
#include "dialogs/25/backupdlgseams.h"

#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

#include <cstdio>
#include <cstring>

DLGBACKUPSEAMS g_dlgBackupSeams{};

CBackupExistsDlg::CBackupExistsDlg(HWND hParent, int nMode, DWORD dwAppFlags, int nSlot)
    : m_hParent(hParent), m_nMode(nMode), m_dwAppFlags(dwAppFlags), m_nSlot(nSlot)
{
}

// SEAM: the dialog will offer to open, rename (CBackupFileRenameDlg) or delete the backup of
// its slot; the stand-in records the call and answers g_dlgBackupSeams.nExistsAnswer.
int CBackupExistsDlg::DoModal()
{
    EngSeamRecord("CBackupExistsDlg", m_nSlot);
    g_dlgBackupSeams.nExistsMode = m_nMode;
    g_dlgBackupSeams.nExistsSlot = m_nSlot;
    g_dlgBackupSeams.dwExistsFlags = m_dwAppFlags;
    return g_dlgBackupSeams.nExistsAnswer;
}

// SEAM: the dialog will show the old name and take the new one in its edit; the stand-in
// records the old name and, on IDOK, writes g_dlgBackupSeams.pszRenameName as the result.
int CBackupFileRenameDlg::DoModal()
{
    EngSeamRecord("CBackupFileRenameDlg");
    const char* pszOld = reinterpret_cast<const char*>(m_pRecord + kDlgBackupRenameOld);
    const size_t cchOld = strnlen(pszOld, sizeof g_dlgBackupSeams.szRenameOld - 1);
    std::memcpy(g_dlgBackupSeams.szRenameOld, pszOld, cchOld);
    g_dlgBackupSeams.szRenameOld[cchOld] = '\0';
    if (g_dlgBackupSeams.nRenameAnswer == IDOK && g_dlgBackupSeams.pszRenameName != nullptr)
        std::snprintf(reinterpret_cast<char*>(m_pRecord + kDlgBackupRenameResult), kDlgBackupRenameField, "%s",
                      g_dlgBackupSeams.pszRenameName);
    return g_dlgBackupSeams.nRenameAnswer;
}
