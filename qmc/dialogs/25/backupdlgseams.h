// backupdlgseams.h: the two dialogs of the timed backup, until the dialogs are built: the
// question about a backup file found on disk and the new name of a backup file.
#pragma once

#include "platform/win/wintypes.h"

// Bytes of CBackupFileRenameDlg's record and the offsets of its four 300-byte fields.
inline constexpr UINT kDlgBackupRenameBytes = 1200;
inline constexpr UINT kDlgBackupRenameProposal = 0;
inline constexpr UINT kDlgBackupRenameOld = 300;
inline constexpr UINT kDlgBackupRenameResult = 600;
inline constexpr UINT kDlgBackupRenameField = 300;

// The question about a backup file that exists (template 10), over hParent, with the mode (0
// while a backup runs, 1 at start-up recovery), the application's flag word and the slot.
class CBackupExistsDlg {
public:
    CBackupExistsDlg(HWND hParent, int nMode, DWORD dwAppFlags, int nSlot);
    // The user's answer; 0 asks for a backup run at once.
    int DoModal();
    HWND m_hParent;
    int m_nMode;
    DWORD m_dwAppFlags;
    int m_nSlot;
};

// The new name of a backup file (template 71) on the caller's 1,200-byte record.
class CBackupFileRenameDlg {
public:
    explicit CBackupFileRenameDlg(BYTE* pRecord) : m_pRecord(pRecord) {}
    // IDOK when a name was given (in the record's result field), else IDCANCEL.
    int DoModal();
    BYTE* m_pRecord;
};

// What the stand-ins answer and what they were given; tests set and read it.
struct DLGBACKUPSEAMS {
    int nExistsAnswer;          // CBackupExistsDlg's answer
    int nExistsMode;            // the last mode, slot and flags it was built with
    int nExistsSlot;
    DWORD dwExistsFlags;
    int nRenameAnswer;          // CBackupFileRenameDlg's answer
    const char* pszRenameName;  // the name it writes into the result field on IDOK
    char szRenameOld[300];      // the old name it was shown
};
extern DLGBACKUPSEAMS g_dlgBackupSeams;
