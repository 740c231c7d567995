// commctrl.cpp: registering the common control classes.
#include "platform/win/commctrl.h"

#include "platform/win/controls/controls.h"
#include "platform/win/winuser.h"

namespace {

// Registers a global class (as the system's controls are: any module may create or copy it)
// unless it is registered already.
void CommRegister(LPCSTR pszName, WNDPROC pfnProc, UINT style, int cbWndExtra)
{
    WNDCLASSA wcHave{};
    if (GetClassInfoA(nullptr, pszName, &wcHave))
        return;
    WNDCLASSA wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = pfnProc;
    wc.cbWndExtra = cbWndExtra;
    wc.lpszClassName = pszName;
    RegisterClassA(&wc);
}

}  // namespace

void WINAPI InitCommonControls()
{
    CommRegister(WC_HEADERA, DefWindowProcA, CS_DBLCLKS, 0);
    CommRegister(TOOLTIPS_CLASSA, CtlToolTipProc, CS_SAVEBITS, static_cast<int>(sizeof(void*)));
}
