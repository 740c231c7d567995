// offscreendc.h: the screen's off-screen line DC, into whose bitmap lines are drawn before they
// are copied to the window. Its state is in the display's record (DSPSTATE::hdcOffscreen,
// offscreenBand, pOffscreenDib, hOffscreenPrev); FrmReleaseOffscreenDc (the main frame's)
// releases it, which this maker runs through the view state's slot of the hooks record.
#pragma once

#include "platform/win/wintypes.h"

// offscreenBand when there is no off-screen DC: drawing goes straight to the window.
inline constexpr WORD kDspNoOffscreenBand = 0xFFFF;

// The settings key and value that turn the off-screen DC off when the value reads "1".
inline constexpr char kDspDisplayKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Display";
inline constexpr char kDspDisableOptimization[] = "Disable Optimization";

// (Re)creates the off-screen line DC for the screen DC. With the switch "fl" there is none (band
// 0xFFFF; the switch is asked through g_engHooks.pfnLineDCSwitchOff). Otherwise the previous one is released, the band becomes one inch in screen pixels,
// and unless "Disable Optimization" under the "Display" key reads "1" (its first of at most two
// bytes) a DC compatible with the screen is made: baseline text, transparent background, the
// window's text and background colours on a two-colour screen, and a bitmap as wide as the screen
// and one band high selected and cleared with the DC's brush. No DC, or a bitmap that cannot be
// made or selected (the DC is then deleted), leaves the band at 0xFFFF.
void DspCreateOffscreenDC(HDC hdcScreen);
