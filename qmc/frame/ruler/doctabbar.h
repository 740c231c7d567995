// doctabbar.h: the tab bar shown inside the document window above the insertion point's line
// (control id 8202), which stands in for the ruler's tab row while it exists; sideways scrolling
// of the ruler's tab bar; the type a tab bar gives new tabs.
#pragma once

// FrmCreateDocTabBar, FrmShowDocTabBar and FrmRulerScrollTo are declared in frame/docwndseams.h,
// which the document window includes; they are defined in doctabbar.cpp.
#include "frame/docwndseams.h"
#include "platform/win/wintypes.h"

struct FRMTABROW;

// The in-document tab bar sits this many pixels above the insertion point's line.
inline constexpr int kDocTabBarAbove = 10;

// The place of the in-document tab bar in the document window for a line offset in pixels, an
// origin in pixels, the page width in pixels, the pages shown across and the tab row height:
// x = -origin, y = line - 10 (not above 0), width = page width / pages across + 1, height = the
// tab row height + 2.
[[nodiscard]] RECT FrmDocTabBarRect(int yLine, int xOrigin, int cxPage, int nPagesAcross, int cyTabRow);

// Stores the type (0 to 7) new tabs of the tab bar get; answers its record (a reset shared record
// for a window that is no tab bar). A type outside 0 to 7 leaves the record as it is.
FRMTABROW* FrmTabBarSetNewType(HWND hTabBar, int nType);
