// prefdisplay.h: PrefDisplaySet, the command through which a macro or the display settings
// dialog changes the display preferences in one token, and the contrast colour that depends on
// the system-colours setting.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The token's cells: 16, all integers; cells 6, 9 and 10 have no effect.
enum : UINT {
    kPrefDisplayDefaultView = 0,        // 0 draft, 1 page, 2 two pages (3 stored, shown as page)
    kPrefDisplayTableGuides = 1,
    kPrefDisplayComments = 2,           // margin icons
    kPrefDisplayGraphics = 3,           // boxes
    kPrefDisplaySystemColors = 4,
    kPrefDisplayHiddenText = 5,
    kPrefDisplayVerticalBar = 7,
    kPrefDisplayHorizontalBar = 8,      // 0 hide, 1 show, 2 when required (stored as 0)
    kPrefDisplayShadowCursor = 11,      // margin icons
    kPrefDisplayTabBarIcons = 12,       // margin icons
    kPrefDisplayRealPreview = 13,
    kPrefDisplayTableFormat = 14,
    kPrefDisplayNavigation = 15,        // the navigation state, 0 to 2
    kPrefDisplayCells = 16,
};
// The answer to a bad token.
inline constexpr int kPrefDisplayBadParam = 161;

// The table format switch (cell 14), kept with the display preferences.
extern DWORD g_frmTableFormatSwitch;
// The contrast colour the drawing code uses for guides and markers on the window background.
extern COLORREF g_frmContrastColour;

// PrefDisplaySet (0x82E1): checks the whole token first (exactly 16 cells, the cells that take
// integers integers, a default view below 4, a horizontal scroll bar and a navigation state of
// at most 2) and answers 161, changing nothing, when it fails; otherwise stores each present
// cell's setting, sends the command that shows it, marks the display preferences changed when
// a setting differs and answers 0. The status notifications bracket the whole, also a refusal.
int PrefDisplaySet(CQMToken* pToken);

// The contrast colour: the button face when it differs from the window colour (the system's
// while text shows in system colours, else white); else grey 0x808080 when that differs; else
// the window-text colour, or black when that is grey itself. Kept in g_frmContrastColour too.
COLORREF FrmChooseContrastColour();
