// linkhooks.h: what the document window asks of the hyperlink code, which stands above it: the
// tip of a link under the mouse and whether a click follows the link it landed in. Start-up
// fills the record (AppConnectSubsystems); an empty slot shows no tip and lets every click on a
// link follow it.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

struct VWLINKHOOKS {
    // Shows the tip of the text link of a hit record (its three cells: 0x34D4, the formatted
    // position and the code count) of line iLine (the hit list's text record) at the client
    // point of hWnd; 1 when a tip was shown.
    int (*pfnTextLinkTip)(HWND hWnd, int x, int y, const TOKENPARAM* pCells, LONG iLine);
    // Shows the tip of the link of box wBox (a button link) at the client point; 1 when shown.
    int (*pfnBoxLinkTip)(HWND hWnd, int x, int y, WORD wBox);
    // The mouse is over no link any more: the next link it comes to shows its tip again.
    void (*pfnLinkTipGone)();
    // Whether a click at the insertion point follows the link it stands in (1), or not (0: the
    // click fell after the link's last character; with fStepOverEnd the insertion point goes
    // past the link's end code).
    int (*pfnClickInLink)(BOOL fStepOverEnd);
};
extern VWLINKHOOKS g_vwLinkHooks;
