// loopseams.h: the command bars' refreshes, the property bar, the real-time preview, the
// pop-out palette, the drag-and-drop list and the accelerators, as the idle jobs and the
// message filter call them, until the bars work lands.
#pragma once

#include "bars/bartable.h"
#include "platform/win/winuser.h"

// What the stand-ins answer from; tests set it.
struct BARLOOPSEAMS {
    BYTE bRefreshState;         // the bar-refresh state byte; job 2 clears bit 0x01
    BOOL fPropBarEnabled;       // the property-bar update is enabled
    BOOL fPropBarChanged;       // the current window has a property bar whose state changed
    BOOL fPreviewTargetChanged; // the real-time preview's target changed
    BOOL fPreviewTakes;         // the preview's message filter takes a message
    HWND hWndDragList;          // a window of the current drag-and-drop list, or null
};
extern BARLOOPSEAMS g_barLoopSeams;

// Refreshes the command states of the menus and toolbars.
void BarRefreshCommandStates();
void BarUpdatePropertyBar();
void BarRefreshPreview();
// The preview's message filter; TRUE when it took the message.
BOOL BarPreviewFilter(MSG* pMsg);
// Whether the window belongs to the current drag-and-drop list.
[[nodiscard]] BOOL BarInDragDropList(HWND hWnd);
