// smallsvc.h: small window and drawing services of the custom controls' module for the rest of
// the program: the hatched frame of a selected object and the retry of a table format inside a
// box. (The cached cursors are the document window's VwLoadRecord, the bracket-free title the
// main frame's OnGetText.)
#pragma once

#include "platform/win/wintypes.h"

// On while a table made in a box is formatted: an engine error 20628 then gives the box its
// height again.
extern BOOL g_fBarTableFormatRetry;

// The four strips along the inside edges of the rectangle (top and bottom cyThick high, left and
// right cxThick wide): filled with the diagonal hatch (rows 0xEE, 0xDD, 0xBB, 0x77) when fDraw,
// else invalidated (with erase) in the document window hWndDoc.
void BarDrawHatchedFrame(HDC hdc, const RECT* prcFrame, int cxThick, int cyThick, BOOL fDraw, HWND hWndDoc);
// The dispatcher's step after error 20628: with the retry switch on and a box dialog prepared,
// BoxHeight (Height 2) is sent as the program's and its result kept as the box dialog's, and the
// dialog is finished. Answers the switch.
BOOL BarRetryTableFormatInBox();
