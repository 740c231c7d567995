// barservices.cpp: the scanner entries of the menus and the pop-out palettes' window class.
#include "bars/barservices.h"

#include "bars/controls/popoutwnd.h"

#include "cmdnumbers.h"
#include "graphics/seams.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

WORD g_wBarScannerState = 1;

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
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, kBarPopoutClass, &wc))
        return TRUE;
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BarPopoutPaletteProc;
    wc.cbWndExtra = 4;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kBarPopoutClass;
    return RegisterClassA(&wc) != 0 ? TRUE : FALSE;
}
