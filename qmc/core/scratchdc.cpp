// scratchdc.cpp: the scratch memory contexts of bitmap-cell drawing and the two-colour flag.
#include "core/scratchdc.h"

#include "platform/win/win32.h"

// Builds three memory contexts, each with its own bitmap selected, and a grey pattern brush, all
// held in one global record. Creation is all or nothing: a non-null hdcSource marks the set as
// made, so a repeated call returns at once. A failure after the screen context is obtained goes
// through the release function, which copes with a half-filled record and zeroes it, so creation
// can be tried again.
APPSCRATCHDCS g_appScratch{};
BOOL g_fAppTwoColourDisplay = FALSE;

namespace {

// The brush of the grey stock brush's colour as a pattern: an 8 x 8 bitmap filled with it.
HBRUSH AppMakeGreyPatternBrush(HDC hdcScreen, HDC hdcWork)
{
    HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 8, 8);
    if (hbm == nullptr)
        return nullptr;
    HGDIOBJ hOld = SelectObject(hdcWork, hbm);
    const RECT rc{0, 0, 8, 8};
    FillRect(hdcWork, &rc, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SelectObject(hdcWork, hOld);
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted right after.
    HBRUSH hbr = CreatePatternBrush(hbm);
    DeleteObject(hbm);
    return hbr;
}

}  // namespace

BOOL AppCreateScratchDCs()
{
    if (g_appScratch.hdcSource != nullptr)
        return TRUE;
    HDC hdcScreen = GetDC(nullptr);
    if (hdcScreen == nullptr)
        return FALSE;
    // NUMCOLORS is -1 on displays deeper than 8 bits per pixel, which leaves the flag FALSE.
    g_fAppTwoColourDisplay = GetDeviceCaps(hdcScreen, NUMCOLORS) == 2;
    APPSCRATCHDCS& s = g_appScratch;
    s.hdcSource = CreateCompatibleDC(hdcScreen);
    s.hdcWork = CreateCompatibleDC(hdcScreen);
    s.hdcMask = CreateCompatibleDC(hdcScreen);
    s.hbmSource = CreateCompatibleBitmap(hdcScreen, kAppScratchCx, kAppScratchCy);
    s.hbmWork = CreateCompatibleBitmap(hdcScreen, kAppScratchCx, kAppScratchCy);
    // One plane of one bit keeps the mask monochrome whatever the screen's format, which the other
    // two bitmaps follow.
    s.hbmMask = CreateBitmap(kAppScratchCx, kAppScratchCy, 1, 1, nullptr);
    const bool bMade = s.hdcSource != nullptr && s.hdcWork != nullptr && s.hdcMask != nullptr &&
                       s.hbmSource != nullptr && s.hbmWork != nullptr && s.hbmMask != nullptr;
    if (bMade) {
        s.hbmSourceOld = SelectObject(s.hdcSource, s.hbmSource);
        s.hbmWorkOld = SelectObject(s.hdcWork, s.hbmWork);
        s.hbmMaskOld = SelectObject(s.hdcMask, s.hbmMask);
        s.hbrGrey = AppMakeGreyPatternBrush(hdcScreen, s.hdcWork);
    }
    ReleaseDC(nullptr, hdcScreen);
    if (!bMade || s.hbrGrey == nullptr) {
        AppFreeScratchDCs();
        return FALSE;
    }
    return TRUE;
}

void AppFreeScratchDCs()
{
    APPSCRATCHDCS& s = g_appScratch;
    const struct {
        HDC hdc;
        HGDIOBJ hOld;
    } kDcs[] = {{s.hdcSource, s.hbmSourceOld}, {s.hdcWork, s.hbmWorkOld}, {s.hdcMask, s.hbmMaskOld}};
    for (const auto& d : kDcs) {
        if (d.hdc == nullptr)
            continue;
        // A bitmap still selected into a context cannot be deleted, so the original goes back
        // first; hOld is null when creation failed before the selections.
        if (d.hOld != nullptr)
            SelectObject(d.hdc, d.hOld);
        DeleteDC(d.hdc);
    }
    for (HGDIOBJ h : {HGDIOBJ(s.hbmSource), HGDIOBJ(s.hbmWork), HGDIOBJ(s.hbmMask), HGDIOBJ(s.hbrGrey)})
        if (h != nullptr)
            DeleteObject(h);
    s = APPSCRATCHDCS{};
}
