// pickseams.cpp: stand-ins of the file layer for the scrapbook. Each records its call.
#include "files/pickseams.h"

#include "engine/seamlog.h"

// SEAM: records the message; the scrapbook support will follow the window.
LRESULT FilScrapbookWindowCallback(HWND /*hWnd*/, UINT uMsg, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    EngSeamRecord("FilScrapbookWindowCallback", LONG(uMsg));
    return 0;
}
