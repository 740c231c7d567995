// loopseams.h: the modeless dialogs that get a first look at each message: the open find and
// replace dialog and the registered modeless dialogs.
#pragma once

#include "platform/win/wintypes.h"

class CWnd;

// The open find-and-replace dialog, or null (the find dialog's work sets it).
extern HWND g_hDlgFindReplace;

// Registers a modeless dialog for the message filter; registering twice keeps one entry.
void DlgRegisterModeless(CWnd* pDlg);
void DlgUnregisterModeless(CWnd* pDlg);
// The registered modeless dialogs, oldest first; null after the last.
[[nodiscard]] CWnd* DlgModelessAt(size_t i);
