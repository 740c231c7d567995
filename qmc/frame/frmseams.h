// frmseams.h: frame services that the dispatcher and the pre-dispatch switch call, until the
// frame work lands.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The frame's open modeless dialog (the find, spell or similar dialog that keeps the focus), or
// null; the frame will keep it with its dialogs. Tests set it.
extern HWND g_hFrmModelessDlg;
