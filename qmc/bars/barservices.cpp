// barservices.cpp: the scanner entries of the menus and the pop-out palettes' window class.
#include "bars/barservices.h"

#include "cmdnumbers.h"
#include "graphics/seams.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

WORD g_wBarScannerState = 1;

namespace {

bool s_fBarPopoutRegistered = false;

// SEAM: the pop-out palette's own procedure (its cells, hover and pick) comes with the graphics
// dialogs' pop-outs; until then the window behaves as a plain window of the class.
LRESULT CALLBACK BarPopoutWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

void BarRemoveScannerItems(HMENU hMenu)
{
    if (GfxScannerReady())
        return;
    // DeleteMenu by command looks into the pop-ups too, and a pop-up item answers to its own id:
    // deleting TwainMenu destroys its sub-menu with it.
    for (const UINT uId : {UINT(kCmdTwainAcquire), UINT(kCmdTwainSelectSourceDlg), UINT(kCmdTwainMenu)})
        while (DeleteMenu(hMenu, uId, MF_BYCOMMAND)) {
        }
    g_wBarScannerState = 0;
}

BOOL BarRegisterPopoutClass(HINSTANCE hInstance)
{
    if (s_fBarPopoutRegistered)
        return TRUE;
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BarPopoutWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kBarPopoutClass;
    if (RegisterClassA(&wc) == 0)
        return FALSE;
    s_fBarPopoutRegistered = true;
    return TRUE;
}
