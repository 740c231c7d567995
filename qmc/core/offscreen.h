// offscreen.h: the off-screen monochrome drawing surface: a memory device context with a
// one-bit bitmap as wide as the screen, made at start-up and again after a display change.
#pragma once

#include "platform/win/wingdi.h"

// The height that marks "no surface".
inline constexpr UINT kDspNoSurface = 0xFFFF;
// One bitmap row may hold at most this many bytes times the height.
inline constexpr UINT kDspSurfaceMaxBytes = 65535;

struct DSPOFFSCREEN {
    HDC hdc;               // the memory device context, made on first use
    HBITMAP hBitmap;       // the surface selected into hdc
    HGDIOBJ hPrevBitmap;   // what hdc held before the surface
    UINT cyHeight;         // rows of the surface, kDspNoSurface without one
};
extern DSPOFFSCREEN g_dspOffscreen;
// On a display of two colours, the first surface is kept as the monochrome display's.
extern DSPOFFSCREEN g_dspMonoDisplaySurface;

// Makes the surface for the screen of hdcScreen: none with the "fl" switch (height
// kDspNoSurface); else a one-bit bitmap SM_CXSCREEN wide and as high as the smallest of the
// device's LOGPIXELSY, kDspSurfaceMaxBytes / the row's bytes and SM_CYSCREEN, painted white. A
// later call selects the previous bitmap back and deletes the old surface first. Any failure
// deletes the device context and leaves the height kDspNoSurface.
void DspInitOffscreenSurface(HDC hdcScreen);
// Deletes both surfaces and their device contexts.
void DspFreeOffscreenSurfaces();
