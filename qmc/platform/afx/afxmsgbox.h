// afxmsgbox.h: the framework's message boxes, captioned with the application's name.
#pragma once

#include "platform/win/msgbox.h"
#include "platform/win/wintypes.h"

// The application's name, the caption of its message boxes.
LPCTSTR AfxGetAppName();

// A message box with the text (or the language resource library's text nIDPrompt) under the
// application's name; answers the button pressed. nIDHelp names the help topic that F1 would
// open; the headless box offers no help.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
