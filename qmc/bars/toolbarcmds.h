// toolbarcmds.h: the commands that show, choose and arrange toolbars, the launchers of the
// toolbar dialogs, the bars' context menus, the dialog command behind a bar control, and the
// small services the toolbar settings pages call on the bar table.
#pragma once

#include "platform/win/wintypes.h"

struct BARINFO;
struct BARNOTIFY;
class CQMToken;

// ---- Process-wide values ----
// The record on which a bar context menu was opened; the bar editor and the dialog placement use it.
extern BARINFO* g_pBarRemembered;
// The toolbar settings page's window while it is open (the page sets it), and the bar record it
// last chose for editing.
extern HWND g_hBarToolbarPage;
extern BARINFO* g_pBarEditChoice;
// Raised while the customisation sheet runs; BarRefreshCustomization does nothing meanwhile.
extern int g_cBarSheetOpen;
// The control identifier the toolbar page hears the end of a bar's editing on.
inline constexpr WORD kBarPageEditControl = 107;
// The suspended value of a bar the settings sheet is editing.
inline constexpr WORD kBarSuspendedBySheet = 2;
// The context menu's items.
enum : UINT {
    kBarMenuHide = 200,
    kBarMenuOptions = 201,
    kBarMenuMore = 202,
    kBarMenuEdit = 203,
    kBarMenuHelp = 205,
    kBarMenuFirstBar = 250,
};
inline constexpr int kBarMenuMaxBars = 16;

// ---- Command handlers: 0 done, -95 wrong or missing parameters, -96 failed ----
// ButtonBarShowToggle (0x81D2): every open toolbar of slots 0 to 9 shown or hidden the other
// way through ButtonBarShow; the first failure's result, else 0.
int ButtonBarShowToggle(CQMToken* pToken);
// ButtonBarShow (0x82E8): State, ButtonBarName, LoadedFromDefaultTemplate. Without parameters
// every open toolbar toggles; State on from a macro (origin 2) becomes ButtonBarSelect; else the
// matching open bar is shown or hidden (from a macro a hidden bar is also released). State on
// with no matching bar fails (-96); State off for a bar that is not open is already done (0).
int ButtonBarShow(CQMToken* pToken);
// ButtonBarSelect (0x8303): ButtonBarName, LoadedFromDefaultTemplate: opens the named toolbar of
// the personal template (the active document's for an explicit 0 as the second of two
// parameters); 0 also when it is open already.
int ButtonBarSelect(CQMToken* pToken);
// ButtonBarSetLocation, ButtonBarSetStyle, ButtonBarSetFont, ButtonBarSetRows (0x829D to 0x82A0).
int ButtonBarSetLocation(CQMToken* pToken);
int ButtonBarSetStyle(CQMToken* pToken);
int ButtonBarSetFont(CQMToken* pToken);
int ButtonBarSetRows(CQMToken* pToken);
// ToggleToolTips (0x84DB): PrefMenu with the shortcut and recent-files flags as they are and
// the tool tips switched.
int ToggleToolTips(CQMToken* pToken);
// ButtonBarEditDlg (0x80D9), PowerBarEditDlg (0x80ED): the bar editor on the remembered bar (on
// the property bar for PowerBarEditDlg from a macro); -96 without a bar.
int BarEditDlg(CQMToken* pToken);
// PrefButtonBar (0x80C5), MenuSelectDlg (0x80C6), KeyboardSelectDlg (0x80F3), 0x80D0: the
// customisation sheet on its toolbar options, menus, keyboards or bars page.
int BarCustomizeSheet(CQMToken* pToken);
// The launcher of ButtonBarOptionsDlg (0x803A, template 295): the toolbar options dialog run
// modally for the active bar (the remembered bar while it is an open toolbar, else the first
// shown toolbar of slots 0 to 9); 1 when it ran, 0 without a bar.
int BarLaunchToolbarOptionsDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// ---- Services ----
// Sends ButtonBarShow with State fShow for the bar record (its name and whether its template is
// the personal one); the command's result.
int BarSendButtonBarShow(BOOL fShow, const BARINFO* pBar);
// Every created, unreleased, hidden toolbar of slots 0 to 9 shown; 1.
int BarShowAllHidden();
// 1 when a created, unreleased toolbar of slots 0 to 9 has that resource and template number.
[[nodiscard]] int BarIsToolbarOpen(WORD wResource, WORD wStore);
// Closes every created, unreleased toolbar of slots 0 to 9 of template wStore.
void BarCloseTemplateBars(WORD wStore);
// Sets (nUnlock 0) or clears (1) the customisation lock (style bit 0x80) of every created bar of
// slots 0 to 10.
void BarSetCustomizeLock(int nUnlock);
// Moves a dialog window next to the remembered bar by the bar's location; 0 without one, else 1.
int BarPlaceDialogNearBar(HWND hWndDialog);
// The dialog command behind a bar control (its "more" dialog), sent as a new token.
void BarControlDialogCommand(const BARNOTIFY* pNotify, BARINFO* pBar);
// The toolbar context menu: the toolbars of the personal template and the active document, at
// most 16, then "more" (202), help (205), edit (203) and options (201).
void BarBuildToolbarMenu(HMENU hMenu);
// A chosen item of the toolbar context menu, and of the property bar's.
void BarRunToolbarMenuItem(UINT uItem, BARINFO* pBar);
void BarRunPropertyBarMenuItem(UINT uItem, BARINFO* pBar);

// ---- The bars' scroll bars ----
inline constexpr UINT kBarMsgScrollBars = 0x615;   // tells a bar window to show or hide its scroll bars
// For every open bar: sets its scroll-bar flag from parameter 0 (toggles it without one), sends
// the bar window kBarMsgScrollBars with the flag and marks the bar changed; the bars' global flag
// then tells whether any bar shows scroll bars. Answers 0.
int ButtonBarScrollbarToggle(CQMToken* pToken);
