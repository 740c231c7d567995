// pickseams.h: what the scrapbook needs of the file layer, until its work lands: the scrapbook
// support's window callback.
#pragma once

#include "platform/win/wintypes.h"

// The scrapbook support's second callback: told of the scrapbook window's messages.
LRESULT FilScrapbookWindowCallback(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
