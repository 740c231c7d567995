// menulibrary.cpp: the menu library's drawing tables for owner-drawn menu items.
#include "bars/menulibrary.h"

#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>

BARMENULIBRARY g_barMenuLibrary{};
bool g_fBarMenuLibraryFails = false;

BOOL BarMenuLibraryInit()
{
    if (g_fBarMenuLibraryFails)
        return FALSE;
    BARMENULIBRARY& lib = g_barMenuLibrary;
    if (lib.fReady)
        return TRUE;
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof(ncm);
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return FALSE;
    const HFONT hFont = CreateFontIndirectA(&ncm.lfMenuFont);
    if (hFont == nullptr)
        return FALSE;
    // The text height comes from the font as a screen context measures it; a context that cannot
    // be had leaves the font's requested height.
    int cyText = ncm.lfMenuFont.lfHeight < 0 ? -ncm.lfMenuFont.lfHeight : ncm.lfMenuFont.lfHeight;
    if (const HDC hdc = GetDC(nullptr); hdc != nullptr) {
        const HGDIOBJ hOld = SelectObject(hdc, hFont);
        TEXTMETRICA tm{};
        if (GetTextMetricsA(hdc, &tm))
            cyText = tm.tmHeight + tm.tmExternalLeading;
        SelectObject(hdc, hOld);
        ReleaseDC(nullptr, hdc);
    }
    lib.hMenuFont = hFont;
    lib.cyText = cyText;
    lib.cxCheck = GetSystemMetrics(SM_CXMENUCHECK);
    lib.cyCheck = GetSystemMetrics(SM_CYMENUCHECK);
    lib.cyItem = std::max(cyText, lib.cyCheck);
    lib.fReady = TRUE;
    return TRUE;
}
