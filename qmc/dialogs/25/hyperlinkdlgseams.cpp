// hyperlinkdlgseams.cpp: the hyperlink dialog's stand-in state.
#include "dialogs/25/hyperlinkdlgseams.h"

HWND g_hHyperlinkDlg = nullptr;
