// seams_d56.cpp: stand-in of the page picture's copy for the screen's background fill.
#include "display/screen/seams_d56.h"

#include "engine/seamlog.h"

// SEAM: see seams_d56.h.
int DspPagePictureCopy(void* /*pPicture*/, HDC /*hdcDest*/, LONG /*x*/, LONG y, LONG /*width*/,
                       LONG /*height*/, LONG /*xSrc*/, LONG /*ySrc*/, DWORD /*dwRop*/, BOOL /*fThroughDib*/)
{
    EngSeamRecord("DspPagePictureCopy", y);
    return 0;
}

