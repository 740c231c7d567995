// helpinfo.h: WM_HELP's record (lParam): what help is asked for.
#pragma once

#include "platform/win/wintypes.h"

#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002

struct HELPINFO {
    UINT cbSize;
    int iContextType;       // HELPINFO_WINDOW or HELPINFO_MENUITEM
    int iCtrlId;            // the control's identifier, or the menu item's command
    HANDLE hItemHandle;     // the control's window or the menu
    DWORD_PTR dwContextId;
    POINT MousePos;
};
using LPHELPINFO = HELPINFO*;
