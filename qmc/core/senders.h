// senders.h: the small routines through which the application sends itself commands at
// start-up and at idle, and a few small command handlers.
#pragma once

#include "cmdnumbers.h"
#include "core/hidebars.h"   // kCmdViewTwoPage
#include "core/shellcmds.h"
#include "frame/dftplacement.h"
#include "platform/win/winuser.h"

class CQMToken;

inline constexpr char kAppFileNewKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\File New";

// Whether the new-document dialog opens at start-up: never after a workspace restore ("Save
// Workspace" 0 or 2), a switch that names what to do, or a file argument; otherwise "Show at
// Startup" of the "File New" key (0 when missing).
[[nodiscard]] BOOL AppShowNewDialogAtStartup();
// The idle job after a new document: its table guides, two-page view and hidden boxes from the
// Display settings, between the status notifications; clears its request.
void AppApplyDisplayDefaults();

// Sends the characters waiting in the type-ahead buffer (at most ten) as one KeyType command
// (origin user) and empties it, the active document made current first and the statistics
// counter raised; answers how many were sent (0: nothing was waiting).
int VwFlushTypedChars();

// Handlers. The automatic calculation of the tables (0x0309), kept in the table formula flags
// (g_bTblFormulaFlags): parameter 0 of 0 clears bit 0x02 (off), 1 sets 0x02 and clears 0x04 (the
// changed table), 2 sets both (the whole document); 0.
int EngSetOptionLevel(CQMToken* pToken);
// RepeatValue: the pending repeat count becomes parameter 0, else the repeat default; 0.
int RepeatValue(CQMToken* pToken);
// TableAutoCalc (0x81B5): sends the option level 0x0309 with the command's State (0 off, 1 the
// tables, 2 the document); when that succeeds the State is kept as the "Automatic Calculation"
// setting and the settings are saved.
int TableAutoCalc(CQMToken* pToken);
// TableCreateDlg: the convert dialog with a selection, the new-table dialog without; 0.
int TableCreateDlg(CQMToken* pToken);

// ---- The assistant panel's placement ----
// The docker's placement record (frame/dftplacement.h): the 40 bytes of "Size and Position"
// under the assistant's key, little-endian: the docked and floating rectangles, the side (-2
// when nothing was stored) and the open flag.
inline constexpr char kAppAssistantKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Vantel";
inline constexpr char kAppAssistantValue[] = "Size and Position";
inline constexpr DWORD kAppAssistantPlacementSize = kDftPlacementSize;
inline constexpr LONG kAppAssistantNoSide = -2;
using UAPLACEMENT = DftPlacement;
// The placement the assistant manager and its panel read; null until start-up made it.
extern UAPLACEMENT* g_pAppAssistantPlacement;
// Set when the panel is to open after an embedding start ends.
extern BOOL g_fAppAssistantPending;
// A new placement: empty rectangles, side -2, open 0, then loaded; null when it cannot be had.
// Deleting it (AppFreeAssistantPlacement) writes it back.
[[nodiscard]] UAPLACEMENT* AppNewAssistantPlacement();
// DftPlacement::Load: reads the stored 40 bytes (no write-back) and fits the floating rectangle
// into the work area.
void AppLoadAssistantPlacement(UAPLACEMENT* pPlacement);
// Fits a rectangle into an area: no wider or taller than the area, moved inside it.
void AppFitRectIntoArea(RECT* pRect, const RECT& rcArea);
// Makes the placement and opens the panel when it was up last time (later, after an embedding
// start).
void AppStartAssistantPanel();
// Deletes the placement, which writes it (exit, tests).
void AppFreeAssistantPlacement();

// ---- Start-up's switches ----
// "m" with a value plays that macro file; "mt" with a value runs that user function of the
// current window's document.
void AppRunStartupMacroSwitches();
// "t" with a value edits that template, without one creates a template; nothing without "t".
void AppRunStartupTemplateSwitch();

// ---- The print-job client ----
// The client's tag: "QM9", first character in the lowest byte.
inline constexpr DWORD kAppPrintClientTag = 'Q' | ('M' << 8) | ('9' << 16);
inline constexpr char kAppPrintClientName[] = "Quillmark";
// The client itself is g_pAppPrintClient (print/jobclient.h), where the print layer reaches it.
// Makes and starts the client once: 0 when it exists already or cannot be allocated, else 1 (a
// client whose start failed is deleted and forgotten).
int AppStartPrintClient();
// Deletes the client (exit, tests).
void AppReleasePrintClient();

// ---- The bars ----
struct BARDOCBUTTONS;
// Makes the item of a document window the strip's current one; the strip is repainted only when
// the current item changes.
void BarStripSelectWindow(BARDOCBUTTONS* pStrip, HWND hWnd);
inline constexpr WORD kBarFocusKept = 2;
// The bar's scroll-bar toggle: ButtonBarScrollbarToggle with the bar's option between the status
// notifications; the focus goes back to the document window unless the bar holds it (*pwBarFocus
// 2 without fKeepFocus); *pwBarFocus becomes 0 and every command bar is refreshed.
void AppBarScrollbarToggle(WORD wOption, WORD* pwBarFocus, BOOL fKeepFocus);
