// wmtmenu.h: the menu library's handling of the menu messages that a frame passes on
// (WmtMenuProcessing): item states asked of the current document frame before a pop-up shows,
// the highlighted item, help on a menu item and the menu-loop flag.
#pragma once

#include "platform/maker/qmid/qmid.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// The link request (wParam of the registered link message) that asks a document frame for the
// state of one menu item.
inline constexpr WPARAM kWmtLinkItemState = 0x1012;
// The help command WM_HELP on a menu item invokes, with the item's command as its data.
inline constexpr DWORD kWmtHelpMenuItem = 0x1008;

// The item-state request record, filled by the library and answered by the document frame: the
// frame may swap the item (insert a new command at its place, remove the old one) and then
// puts the new command in dwId.
struct WMTITEMSTATEREQ {
    DWORD cbSize = sizeof(WMTITEMSTATEREQ);
    DWORD dwId = 0;             // byte 4: the item's identifier (its command in the low 16 bits)
    WORD wValue = 0;            // byte 8: the identifier of the pop-up that holds the item, which
                                // the item operations take as its sub-menu
    WORD wReserved = 0;
    DWORD dwReserved = 0;
    HMENU hMenu = nullptr;      // byte 16: the window-system pop-up, on which the frame reads and
                                // sets the item's text
};
static_assert(offsetof(WMTITEMSTATEREQ, dwId) == 4 && offsetof(WMTITEMSTATEREQ, wValue) == 8 &&
              offsetof(WMTITEMSTATEREQ, hMenu) == 16, "the item-state request's fields stand where frames read them");

// The link request that asks a document frame (which hands it to the main frame) to show the
// prompt of the highlighted menu item on the status line; an item of 0 takes the prompt away.
inline constexpr WPARAM kWmtLinkItemPrompt = 0x1033;

// The item-prompt request record.
struct WMTPROMPTREQ {
    DWORD cbSize = sizeof(WMTPROMPTREQ);
    DWORD dwId = 0;             // the highlighted item's command or pop-up identifier, 0 for none
    HMENU hMenu = nullptr;      // the item's window-system menu (a pop-up: the pop-up itself)
};

// The answer word's parts: bits 16 to 23 the enabled state, bits 24 to 31 the check state.
inline constexpr BYTE kWmtStateEnabled = 0x01;
inline constexpr BYTE kWmtStateGrayed = 0x02;
inline constexpr BYTE kWmtStateRadio = 0x10;
inline constexpr BYTE kWmtCheckOff = 0x01;
inline constexpr BYTE kWmtCheckOn = 0x10;

// The menu messages of a frame (hWnd), with the menu-library menu the frame shows:
// - WM_INITMENUPOPUP (wParam the pop-up, lParam its index and the system-menu flag in the high
//   word): each command item's state is asked of the current document frame (link request
//   0x1012) and drawn from the answer: enabled when bit 0x01 of bits 16 to 23 is set, greyed when
//   only 0x02 is; checked with 0x10 of bits 24 to 31, unchecked with 0x01; a bullet (radio) mark
//   with 0x10 of bits 16 to 23. An item swapped by the frame is read again at its place. Without a
//   document frame, and for a system menu, the items keep their state.
// - WM_MENUSELECT (item and flags in wParam, the menu in lParam): the highlighted command item is
//   kept and its prompt asked for on the status line (link request 0x1033 to the current
//   document frame, else to hWnd); a highlighted pop-up asks for the prompt of its identifier
//   in the menu (none when the library does not know it); a separator, an unknown pop-up or a
//   closed menu (flags 0xFFFF, menu null) asks for the prompt to go (item 0).
// - WM_HELP on a menu item: the help layer is invoked for the item's command (help command
//   0x1008).
// - WM_ENTERMENULOOP, WM_EXITMENULOOP: the menu-loop flag.
// Key messages and anything else answer 0 and change nothing. The library never turns a pick
// into a command itself: the window layer posts it.
LRESULT WmtMenuProcessing(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, HQMIDMENU hMenu);

// The command item highlighted in an open menu (0 when none) and whether a menu loop runs.
[[nodiscard]] UINT WmtMenuHighlightedItem();
[[nodiscard]] BOOL WmtMenuInLoop();
// The document frame that item states are asked of for a frame window: the window itself when it
// is a document frame (an MDI child) or the frame a child window stands in, else the active
// document frame of its MDI client; null when there is none.
[[nodiscard]] HWND WmtCurrentDocumentFrame(HWND hWnd);
