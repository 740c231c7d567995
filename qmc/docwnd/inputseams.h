// inputseams.h: the document window's pieces that later work builds: the facing-pages notices,
// the object balloon, the context menu's clean-up and the drop target. The
// right-button, context-menu and drop handlers of CDocClientWnd are stand-ins in inputseams.cpp.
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

// SEAM: tells the frame's facing-pages record the caret's y.
void VwFacingPagesCaret(VIEWSTATE* pView);
// SEAM: closes and paints the object balloon.
void VwCloseObjectBalloon();
void VwPaintObjectBalloon();
// SEAM: registers the window's drop target.
void VwRegisterDropTarget(HWND hWnd);
// SEAM: destroys the three menus of the last context menu.
void VwDestroyLastContextMenus();
// SEAM: the context menu's router; TRUE when it took the command.
BOOL VwContextMenuCommand(HWND hWnd, WPARAM wParam, LPARAM lParam);
