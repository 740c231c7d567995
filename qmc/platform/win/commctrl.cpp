// commctrl.cpp: registering the common control classes.
#include "platform/win/commctrl.h"

#include "platform/win/winuser.h"

void WINAPI InitCommonControls()
{
    WNDCLASSA wcHave{};
    if (GetClassInfoA(nullptr, WC_HEADERA, &wcHave))
        return;
    // A global class, as the system's controls are: any module may create or copy it.
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = WC_HEADERA;
    RegisterClassA(&wc);
}
