// menubuttons.h: the property bar's menu buttons (table, graphics, XML and select-table menus):
// a press pops up one of the program's menus beside the button through a small host window.
#pragma once

#include "platform/win/wintypes.h"

struct BARINFO;
struct BARNOTIFY;
struct BARCTLINFO;

// The host window's class.
inline constexpr char kBarMenuHostClass[] = "QMToolBarWindowMenuClass";

// The menu and its pop-up that a menu button's command shows; FALSE for any other command.
BOOL BarMenuOfButton(WORD wCommand, WORD* pwMenu, UINT* puPopup);
// Pops up the menu of the button described by pInfo below it (its left and bottom; the button
// itself excluded). A command outside the four, or a menu that cannot be loaded, records error 0
// in the error report and shows nothing.
void BarShowMenuButton(const BARNOTIFY* pNotify, const BARCTLINFO* pInfo, BARINFO* pBar);
// The host window's procedure: the menu messages go to the menu library's handling, a pick sends
// its command and ends the menu.
LRESULT CALLBACK BarMenuHostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
