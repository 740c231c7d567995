// wnddc.cpp: window device contexts over the top-level images, and the default background.
#include "platform/win/msgqueue.h"
#include "platform/win/wndpaint.h"

// FIXME: DCs come from the GDI layer (window DCs over the images); until it is joined in,
// no DC is made and the background is left as it is.
HDC WndMakeDCLocked(WNDOBJ& w, bool bWindowDC, const REGION* prgnVisible)
{
    return nullptr;
}

bool WndFreeDC(HDC hdc, HWND* phWnd)
{
    return false;
}

HWND WndFromDC(HDC hdc)
{
    return nullptr;
}

bool WndRegionFromHrgn(HRGN hrgn, REGION* pRgn)
{
    return false;
}

bool WndSetHrgn(HRGN hrgn, const REGION& rgn)
{
    return false;
}

void WndEraseBackground(HWND hWnd, HDC hdc, LRESULT* plr)
{
    *plr = 0;
}
