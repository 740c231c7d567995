// inputseams.h: the document window's pieces that later work builds: the context menu's
// clean-up. The right-button, context-menu and file-drop handlers of
// CDocClientWnd are stand-ins in inputseams.cpp.
// Each records its call.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// What the stand-ins answer; tests set them.
struct VWINPUTSEAMS {
    BOOL fMenuCommand;         // the context menu takes the command
    BOOL fModal;               // a modal state holds the windows
};
extern VWINPUTSEAMS g_vwInputSeams;

// SEAM: destroys the three menus of the last context menu.
void VwDestroyLastContextMenus();
// SEAM: the context menu's router; TRUE when it took the command.
BOOL VwContextMenuCommand(HWND hWnd, WPARAM wParam, LPARAM lParam);
