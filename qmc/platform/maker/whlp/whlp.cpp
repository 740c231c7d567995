// whlp.cpp: recording stand-in for the help service.
#include "platform/maker/whlp/whlp.h"

#include "platform/seamhook.h"

BOOL WhlpHelpInvoke(HWND /*hWnd*/, DWORD dwFlags, DWORD dwTopic)
{
    EngSeamRecord("WhlpHelpInvoke", static_cast<LONG>(dwFlags));
    EngSeamRecord("WhlpHelpInvoke topic", static_cast<LONG>(dwTopic));
    return TRUE;
}
