// offscreendc.cpp: the screen's off-screen line DC and its bitmap one inch high.
#include "display/screen/offscreendc.h"

#include "core/regkey.h"
#include "display/screen/dib.h"
#include "display/dspstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/registry.h"
#include "platform/win/sysinfo.h"

#include <memory>

namespace {

constexpr int kOffscreenInch = 1200;   // document units

// Whether "Disable Optimization" under an existing "Display" key reads "1". Only two bytes are
// read, so a longer value does not fit and does not count.
bool OffscreenDisabledBySetting()
{
    if (CSysRegKey::KeyExists(kDspDisplayKey, KEY_READ) != ERROR_SUCCESS)
        return false;
    CSysRegKey key(kDspDisplayKey, KEY_READ);
    if (!key.IsOpen())
        return false;
    BYTE ab[2] = {0, 0};
    DWORD cb = sizeof(ab);
    if (key.QueryValue(kDspDisableOptimization, nullptr, nullptr, ab, &cb, TRUE) != ERROR_SUCCESS)
        return false;
    return cb >= 1 && ab[0] == '1';
}

}  // namespace

void DspCreateOffscreenDC(HDC hdcScreen)
{
    // Step 1: the switch leaves no DC.
    if (EngCallHook(g_engHooks.pfnLineDCSwitchOff, FALSE)) {
        if (g_dsp.hdcOffscreen != nullptr)
            EngCallHook(g_engHooks.pfnReleaseLineDC);
        g_dsp.offscreenBand = kDspNoOffscreenBand;
        return;
    }
    // Step 2: the screen's colours and width; the previous DC goes; the band is one inch.
    const int nColors = GetDeviceCaps(hdcScreen, NUMCOLORS);
    const int cxScreen = GetDeviceCaps(hdcScreen, HORZRES);
    EngCallHook(g_engHooks.pfnReleaseLineDC);
    OFTConvert cv;
    cv.Initialize(g_eng.fontSel.curFontDoc, nullptr);
    g_dsp.offscreenBand = static_cast<WORD>(cv.ToVertPels(kOffscreenInch));

    // Step 3: the setting may forbid the DC.
    HDC hdc = OffscreenDisabledBySetting() ? nullptr : CreateCompatibleDC(hdcScreen);
    if (hdc == nullptr) {
        g_dsp.offscreenBand = kDspNoOffscreenBand;
        return;
    }
    // Step 4: how text is drawn into it.
    SetTextAlign(hdc, TA_BASELINE);
    SetBkMode(hdc, TRANSPARENT);
    if (nColors == 2) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    }
    // Steps 5 and 6: the bitmap, selected and cleared; without it there is no DC.
    auto pDib = std::make_unique<CDIB>();
    HGDIOBJ hPrev = nullptr;
    if (pDib->Create(cxScreen, g_dsp.offscreenBand, hdcScreen) != 0)
        hPrev = SelectObject(hdc, pDib->GetBitmap());
    if (hPrev == nullptr) {
        pDib.reset();
        DeleteDC(hdc);
        g_dsp.offscreenBand = kDspNoOffscreenBand;
        return;
    }
    PatBlt(hdc, 0, 0, cxScreen, g_dsp.offscreenBand, PATCOPY);
    g_dsp.hdcOffscreen = hdc;
    g_dsp.hOffscreenPrev = hPrev;
    g_dsp.pOffscreenDib = pDib.release();
}
