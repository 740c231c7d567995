// pickseams.h: what the scrapbook needs of the file layer, until its work lands: the insertion
// of a picked text file and the scrapbook support's window callback.
#pragma once

#include "platform/win/wintypes.h"

// Inserts the text file at the cursor, converted from its format.
void FilInsertPickedText(LPCSTR pszFileName, int nFormat);
// The scrapbook support's second callback: told of the scrapbook window's messages.
LRESULT FilScrapbookWindowCallback(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
