// hideseams.cpp: the bar table and the bar windows until the bars are built.
// SEAM: the bars read their table from the registry, make their windows and lay the frame
// out; the stand-ins record each call and keep the shown flags.
#include "bars/hideseams.h"

#include "engine/seamlog.h"
#include "platform/win/winuser.h"

BARTABLE g_barTable{};
BARHIDESEAMS g_barHideSeams{};

void BarLoadBarTable()
{
    EngSeamRecord("BarLoadBarTable");
    g_barHideSeams.fLoaded = TRUE;
}

void BarShowToolbar(int iSlot, BOOL fShow)
{
    EngSeamRecord("BarShowToolbar", iSlot * 2 + (fShow ? 1 : 0));
    if (iSlot < 0 || iSlot >= kBarSlots)
        return;
    g_barTable.aBars[iSlot].fShown = fShow;
    if (g_barTable.aBars[iSlot].hWnd != nullptr)
        ShowWindow(g_barTable.aBars[iSlot].hWnd, fShow ? SW_SHOW : SW_HIDE);
}

void BarShowContextBar(HWND /*hDocWnd*/)
{
    EngSeamRecord("BarShowContextBar");
    HWND& hBar = g_barTable.aBars[kBarPropertySlot].hWnd;
    if (hBar == nullptr)
        hBar = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(hBar, SW_SHOW);
    g_barTable.aBars[kBarPropertySlot].fShown = TRUE;
}

void BarResetRecord(int iRecord)
{
    EngSeamRecord("BarResetRecord", iRecord);
    if (iRecord >= 0 && iRecord < kBarRecords)
        g_barTable.aBars[iRecord].fShown = 0;
}

// SEAM: the bars will rebuild the system menus with the program's own items; the stand-in records
// the call.
void BarBuildSystemMenus()
{
    EngSeamRecord("BarBuildSystemMenus");
}
