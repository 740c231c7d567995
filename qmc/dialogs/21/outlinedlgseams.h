// outlinedlgseams.h: the outline dialogs as the outline commands and the style code run them,
// until their dialog classes land.
#pragma once

#include "dialogs/25/resumecreatedlg.h"   // the resume-or-create question the outline commands ask
#include "platform/win/winuser.h"

// SEAM: the paragraph-number dialog (template 146); the full dialog edits the number text and
// sends OutlineSetParagraphNumber. Records "COutlineNumberDlg" and answers g_dlgRunSeams.nResult.
class COutlineNumberDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the insert-paragraph-number dialog (template 589); the full dialog picks the level, the
// number and the definition. Records "CInsertParagNumDlg" and answers g_dlgRunSeams.nResult.
class CInsertParagNumDlg {
public:
    INT_PTR DoModal();
};

// SEAM: the window procedure of the sheet's tab class "OF100TabCtl32"; the full procedure draws
// and switches the tabs. The stand-in is the default procedure.
LRESULT CALLBACK DlgTabControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// SEAM: sets up the text-input composition of dialog hDlg for its edit controls; records it.
void TpiComposeDialog(HWND hDlg);
