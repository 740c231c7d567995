// bitmapcellseams.cpp: stand-in of the frame's bitmap-cell copy (see bitmapcellseams.h).
#include "frame/bitmapcellseams.h"

#include "engine/seamlog.h"
#include "platform/win/wingdi.h"

// SEAM: see bitmapcellseams.h.
BOOL FrmDrawBitmapCell(HDC hdc, int x, int y, HBITMAP hbm, int xSrc, int ySrc, int cx, int cy, COLORREF /*crKey*/,
                       BOOL /*fDisabled*/, BOOL /*fInvert*/)
{
    EngSeamRecord("FrmDrawBitmapCell", xSrc);
    const HDC hdcMem = CreateCompatibleDC(hdc);
    if (hdcMem == nullptr)
        return FALSE;
    const HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    const BOOL fDone = BitBlt(hdc, x, y, cx, cy, hdcMem, xSrc, ySrc, SRCCOPY);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    return fDone;
}
