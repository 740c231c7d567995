// runseams.h: the scripted answers of the modal dialogs that the window layer's commands run,
// until their dialog classes land, and the column definition dialog.
#pragma once

#include "platform/win/wintypes.h"

// The scripted answers; tests set them. The dialogs of every dialog subsystem that the window
// layer's commands run answer from here.
struct DLGRUNSEAMS {
    int nResult = 1;           // what DoModal answers (IDOK 1, IDCANCEL 2)
    int nSelectKind = 0;       // CSelectDlg: 0 none, 1 one unit, 2 a range, 3 everything
    int nSelectUnit = 0;       // CSelectDlg: the unit type 0 to 3
    LONG lSelectFirst = 0;     // CSelectDlg: the first (or only) number
    LONG lSelectSecond = 0;    // CSelectDlg: the second number of a range
    WORD wCharKey = 0;         // CMacroCharacterInputDlg: the 16-bit code of the key pressed
};
extern DLGRUNSEAMS g_dlgRunSeams;

// SEAM: the columns dialog (kind 32); the full dialog defines the text columns. Records
// "CColumnsDlg" and answers g_dlgRunSeams.nResult.
class CColumnsDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the macro character prompt (template 112); the full dialog shows the prompt text and
// waits for one key. Records "CMacroCharacterInputDlg" with the prompt's length, answers
// g_dlgRunSeams.nResult and, on OK, takes g_dlgRunSeams.wCharKey as the key.
class CMacroCharacterInputDlg {
public:
    explicit CMacroCharacterInputDlg(const char* pszPrompt) : m_pszPrompt(pszPrompt) {}
    INT_PTR DoModal();
    const char* m_pszPrompt;
    WORD m_wKey = 0;
};
