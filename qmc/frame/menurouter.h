// menurouter.h: what becomes of a menu, accelerator or toolbar identifier that the main frame
// does not take itself: ranges of run-time lists (recent work, user menu entries, send-to
// targets, menu-bar choices, user commands), the window list, command numbers sent as tokens, and
// the menu library's pop-up menus.
#pragma once

#include "platform/maker/qmid/qmid.h"
#include "platform/win/wintypes.h"

class CMainFrame;

// The identifier ranges, tried in this order.
inline constexpr UINT kCmdIdUserEntryFirst = 0x7310, kCmdIdUserEntryLast = 0x732F;
inline constexpr UINT kCmdIdRecentFirst = 0x7300, kCmdIdRecentLast = 0x7308;
inline constexpr UINT kCmdIdSendToFirst = 0x7A80, kCmdIdSendToLast = 0x7A8F;
inline constexpr UINT kCmdIdWindowListFirst = 0xFF00, kCmdIdWindowListLast = 0xFF10;
inline constexpr UINT kCmdIdMenuBarFirst = 0x79F0, kCmdIdMenuBarLast = 0x79FF;
inline constexpr UINT kCmdIdUserCommandFirst = 0xE000, kCmdIdUserCommandLast = 0xE4FF;

// Sorts the identifier in the low word of wParam into its range and acts on it (the high word is
// the notification code: 1 from an accelerator). Answers 1 (handled), or the frame's default
// handling's answer for the window list and for an identifier no range or pop-up menu takes.
BOOL CmdRouteFrameCommand(CMainFrame* pFrame, WPARAM wParam, LPARAM lParam);

// Whether the router sends the identifier as a command token of its own number: a command
// number outside the run-time lists' ranges (the retired PowerTable and IntPubTable included).
[[nodiscard]] bool CmdIdIsCommandNumber(UINT uId);

// Sends a command number picked from a menu, bar or key: the focus back to the document when a
// tool pane of the side-panel list holds it, the typed characters waiting sent first, then the
// token with origin user. The command's answer.
int CmdSendMenuCommand(WORD wNumber);

// Removes the run-time items of the send-to group (42555) from a menu, with their entries (the
// group's items own them); the items removed.
UINT CmdRemoveSendToItems(HQMIDMENU hMenu);

// The pre-check the main frame runs before a key message: it never takes the message.
BOOL CmdReturnFalse();
