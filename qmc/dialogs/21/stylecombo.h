// stylecombo.h: a style combo box filled with the styles a user can turn on at the cursor.
#pragma once

#include "platform/win/wintypes.h"
#include "platform/win/winuser.h"

// The text of the no-style entry, which heads the list with item data 0.
inline constexpr UINT kDlgStrNoStyle = 2575;

// Empties combo box hCombo (UTF-8 texts) and fills it: with fAddNone the no-style entry (data 0),
// then the system heading styles (data their system number) and the document's own named styles
// in name order (data kStyComboNamedItem); then selects the style in force at the cursor (adding
// it when it is missing), the no-style entry when none is in force. The count of items.
int DlgFillStyleCombo(HWND hCombo, BOOL fAddNone);

// The procedure the style box had before DlgStyleComboProc took it over; the new one passes on
// what it does not handle.
extern WNDPROC g_pfnDlgStyleComboFormer;

// The style box's procedure: the bar makes its combo boxes owner-drawn, and the box's rows are
// drawn here (WM_DRAWITEM, which the bar hands back to the box): each style's name in the box's
// font, the highlighted row in the selection colours; WM_MEASUREITEM gives the font's height plus
// 2. Everything else goes to the former procedure.
LRESULT CALLBACK DlgStyleComboProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
