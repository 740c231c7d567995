// rulerhelp.h: the ruler's help balloon (the context menu's "What's This?") and the table
// indicators' class procedure.
#pragma once

#include "platform/win/wintypes.h"

// The ruler windows a help balloon explains: the ruler frame and its tab bar, the margin scale,
// the tab bar inside the document window (the pop-ups of the ruler's context menu).
inline constexpr int kRulerHelpFrame = 0;
inline constexpr int kRulerHelpScale = 1;
inline constexpr int kRulerHelpDocTabBar = 2;
// The balloon's texts, one a window kind, from the first.
inline constexpr int kRulerHelpFirstString = 4684;

// Shows the help balloon of the ruler window hWnd (of kind nPart; another kind counts as the
// margin scale) just below the window: a tool prompt owned by the current document window, so
// the document's next key or press takes it away, as does a press on the margin scale; any other
// prompt gives way to it. Nothing without a window.
void FrmShowRulerHelp(HWND hWnd, int nPart);
// Takes the ruler's help balloon (any prompt of the current document window) away.
void FrmHideRulerHelp();
// The class procedure of the table indicators' windows: a right-button release without the left
// button opens the current table's context menu at the point (VwTableContextMenu); every other
// message goes to DefWindowProc.
LRESULT CALLBACK FrmRowColClassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
