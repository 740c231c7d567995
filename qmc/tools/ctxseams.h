// ctxseams.h: what the document window's context menu and object balloon ask of the proofing
// bridge, until the proofing tools are built. Each records its call.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct PRFCTXSEAMS {
    int nSubMenu;              // the sub-menu the bridge chooses for a flagged word (21, 22), 0 none
    DWORD dwHelp;              // and its help context
    BOOL fAsYouGoAllows;       // the document's as-you-go state allows the watermark item
};
extern PRFCTXSEAMS g_prfCtxSeams;

// SEAM: holds (TRUE) or releases (FALSE) as-you-go proofing; records the flag.
void PrfAsYouGoHold(BOOL fHold);
// SEAM: asks the bridge about the word at the window point: a flagged word chooses the sub-menu
// (21 spelling, 22 grammar) and its help context, TRUE; else FALSE. Records the point.
BOOL PrfContextMenuAt(DWORD dwPoint, int* pnSubMenu, DWORD* pdwHelp);
// SEAM: the pointer moved after a right press, and the bridge's menu closed; recorded.
void PrfPointerMoved();
void PrfMenuClosed();
// SEAM: whether the document's as-you-go state allows the item (g_prfCtxSeams.fAsYouGoAllows).
[[nodiscard]] BOOL PrfAsYouGoAllows();
// SEAM: runs the bridge's action for a context-menu item (replace 31281/31282, ignore 31345,
// mark 31287, suggestions 31296-31327 and replacements 31376-31407); records the item.
void PrfContextAction(UINT uItem);
// SEAM: the proofing tools submenu of the menu bar hBar; records the call. The proofing
// component will put its tools there (the menus' BarFillToolsMenu step).
void PrfToolsMenu(HMENU hBar);
