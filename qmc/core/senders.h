// senders.h: the small routines through which the application sends itself commands at
// start-up and at idle, and a few small command handlers.
#pragma once

#include "core/hidebars.h"   // kCmdViewTwoPage
#include "platform/win/wintypes.h"

class CQMToken;

inline constexpr char kAppFileNewKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\File New";
inline constexpr WORD kCmdTableGuides = 0x0334;
inline constexpr WORD kCmdShowBoxes = 0x028A;
inline constexpr WORD kCmdTableConvertDlg = 0x8073;
inline constexpr WORD kCmdTableCreateNewDlg = 0x8030;

// Whether the new-document dialog opens at start-up: never after a workspace restore ("Save
// Workspace" 0 or 2), a switch that names what to do, or a file argument; otherwise "Show at
// Startup" of the "File New" key (0 when missing).
[[nodiscard]] BOOL AppShowNewDialogAtStartup();
// The idle job after a new document: its table guides, two-page view and hidden boxes from the
// Display settings, between the status notifications; clears its request.
void AppApplyDisplayDefaults();

// Sends the typed characters waiting in the view's buffer as KeyType commands of at most ten
// characters each (origin user), the active document made current first and the statistics
// counter raised; answers how many were sent (0: nothing was waiting).
int VwFlushTypedChars();

// Handlers. The three-state option of parameter 0 (0x0309): 0 clears bit 0x02, 1 sets 0x02 and
// clears 0x04, 2 sets both; 0.
int EngSetOptionLevel(CQMToken* pToken);
// RepeatValue: the pending repeat count becomes parameter 0, else the repeat default; 0.
int RepeatValue(CQMToken* pToken);
// TableCreateDlg: the convert dialog with a selection, the new-table dialog without; 0.
int TableCreateDlg(CQMToken* pToken);
