// seams_d56.h: what the screen's background fill asks of the page picture until it lands.
#pragma once

#include "platform/win/wingdi.h"

// SEAM: copies the rectangle (x, y, width, height) of the page picture from (xSrc, ySrc) into
// hdcDest with the raster operation; records its call with y and answers 0 (nothing copied: the
// page picture is not made yet).
int DspPagePictureCopy(void* pPicture, HDC hdcDest, LONG x, LONG y, LONG width, LONG height,
                       LONG xSrc, LONG ySrc, DWORD dwRop, BOOL fThroughDib);

