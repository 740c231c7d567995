// ctlpaintseams.cpp: stand-ins for the dialog framework's picture buttons and greyed statics.
#include "dialogs/21/ctlpaintseams.h"

#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

// SEAM: the full routine draws the button's states and masks crTransparent; this one copies
// the picture centred into the button.
void DlgPaintBitmapButton(HWND hButton, HBITMAP hbm, COLORREF /*crTransparent*/)
{
    if (hButton == nullptr || hbm == nullptr)
        return;
    BITMAP bm{};
    if (GetObjectA(hbm, sizeof bm, &bm) == 0)
        return;
    RECT rc{};
    GetClientRect(hButton, &rc);
    HDC hdc = GetDC(hButton);
    HDC hdcMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    BitBlt(hdc, (rc.right - bm.bmWidth) / 2, (rc.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, hdcMem, 0, 0,
           SRCCOPY);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    ReleaseDC(hButton, hdc);
}

// SEAM: the framework embosses the text; this one writes it in the grey text colour.
void DlgDrawDisabledStatic(HWND hStatic)
{
    if (hStatic == nullptr)
        return;
    char szText[256] = "";
    GetWindowTextA(hStatic, szText, sizeof szText);
    RECT rc{};
    GetClientRect(hStatic, &rc);
    HDC hdc = GetDC(hStatic);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    if (HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hStatic, WM_GETFONT, 0, 0)))
        SelectObject(hdc, hFont);
    DrawTextA(hdc, szText, -1, &rc, DT_LEFT | DT_SINGLELINE);
    ReleaseDC(hStatic, hdc);
}
