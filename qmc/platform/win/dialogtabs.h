// dialogtabs.h: the tab strip of property sheets: a small "SysTabControl32" child window with a
// row of labelled tabs, one selected. Clicking a tab (or TCM_SETCURSEL from its owner) changes
// the selection; a click first asks the parent with TCN_SELCHANGING (TRUE refuses) and then
// tells it TCN_SELCHANGE, both as WM_NOTIFY.
#pragma once

#include "platform/win/winuser.h"

#define WC_TABCONTROLA "SysTabControl32"

#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)

#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

#define TCIF_TEXT 0x0001
#define TCIF_PARAM 0x0008

struct TCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

// Registers the tab strip's class (once); its name is WC_TABCONTROLA.
ATOM DlgRegisterTabStrip();
