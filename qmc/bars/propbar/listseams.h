// listseams.h: the property bar's lists, palettes, captions and custom controls as the
// notification dispatcher calls them, until their own work lands.
#pragma once

#include "platform/win/wintypes.h"

struct BARINFO;
struct BARNOTIFY;
struct BARCTLINFO;

// What the stand-ins answer; tests set it.
struct BARLISTSEAMS {
    BOOL fListFills;            // BarOpenDropList filled the list
    LRESULT lPlaceList;         // BarPlaceDropList's answer: 10, -1 or 0
};
extern BARLISTSEAMS g_barListSeams;

// SEAM: each records its call (the control's command where it has one). The full routines fill,
// place, pick and close the drop lists and menu buttons and
// bring a control's caption, face or colour up to date, answering the command whose state
// stands for the control (here the control's own command).
BOOL BarOpenDropList(const BARNOTIFY* pNotify, BARINFO* pBar);
LRESULT BarControlCreated(const BARNOTIFY* pNotify, BARINFO* pBar);
LRESULT BarListPick(const BARNOTIFY* pNotify, BARINFO* pBar);
LRESULT BarListClosed(const BARNOTIFY* pNotify, BARINFO* pBar);
LRESULT BarPlaceDropList(HWND hWndBar, LPARAM iControl);
LRESULT BarSubclassCombo(const BARNOTIFY* pNotify, BARINFO* pBar);
WORD BarRefreshControlText(BARINFO* pBar, int iControl, const BARCTLINFO* pInfo);
