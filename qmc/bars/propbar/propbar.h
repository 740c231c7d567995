// propbar.h: the property bar: the dispatcher of every command bar's notifications, the bar's
// own context menu and close box, the commands that show it, and Alt+key offered to the bars.
#pragma once

#include "platform/win/wintypes.h"

struct BARINFO;
struct BARNOTIFY;
class CQMToken;

// The notification codes the bars send beside those of the bar component's header.
enum : UINT {
    kBarnNothing = 0x624,
    kBarnControlCreated = 0x632,
    kBarnDropDown = 0x633,
    kBarnListPick = 0x634,
    kBarnListClose = 0x635,
    kBarnMacroHook = 0x636,
    kBarnControlDialog = 0x637,
    kBarnPlaceList = 0x638,
    kBarnSubclass = 0x63F,
    kBarnComboOpen = 0x640,
    kBarnComboPick = 0x641,
    kBarnComboEnter = 0x642,
    kBarnPaletteCreate = 0x644,
    kBarnPaletteDestroy = 0x645,
    kBarnCustomCreate = 0x646,
    kBarnCustomDestroy = 0x647,
    kBarnComboClose = 0x648,
};
// The window properties of a palette window and of a custom control's window (their value is
// the bar window).
inline constexpr char kBarPropPalette[] = "PropertyBarMRU";
inline constexpr char kBarPropCustom[] = "PropBarCustom";
// The user items of the menu library (macros, keystrokes, programs put on a bar).
inline constexpr WORD kBarUserItemFirst = 0xE000;
inline constexpr WORD kBarUserItemLast = 0xE4FF;
// The property bar's context-menu items.
enum : UINT {
    kBarPropMenuEdit = 500,
    kBarPropMenuOptions = 501,
    kBarPropMenuHide = 502,
    kBarPropMenuHelp = 4680,
};

// The notification pNotify of bar record pBar (fToolbar 1 for slots 0 to 9 and 11, 0 for the
// property bars of slots 10 and 12): what the bar gets back. Codes outside 0x622 to 0x648 and
// codes not handled answer 0. BARN_COMMAND runs the control's command (a user item through the
// menu library) or, on the drop-down part, fills its list (1 when filled); BARN_QUERYSTATE answers
// 2 unavailable, 8 checked or 0 from the command check states; BARN_CLOSE hides a bar not being
// edited; BARN_DOCKED records a new docking side; the list, combo, palette and custom-control
// codes go to their owners.
LRESULT BarDispatchNotify(const BARNOTIFY* pNotify, BARINFO* pBar, int fToolbar);
// Runs a user item of the menu library, from a bar or a menu: a command its run answers is
// returned for the caller to send; otherwise the library ran it or could not, and a program
// launch it could not run (kind 6) is explained. 0: nothing to send.
WORD BarRunUserItem(WORD wResFile, WORD wItem);

// PowerBarShow (0x8111): State (integer, optional) shows (non-zero) or hides the property bar;
// without it the bar toggles. 0, or -95 with more than one parameter or a non-integer one.
int PowerBarShow(CQMToken* pToken);
// PrefPowerBar (0x82DB): 0 with exactly Font ('N'), Size ('U'), Style ('I'), ShowQuickTips ('I');
// else -95. Changes nothing.
int PrefPowerBar(CQMToken* pToken);

// Alt+key from the document window after its own handling declined: with Shift the feature
// bar's mnemonics first; then the key (a digit key as its digit, the minus key as '-', else the
// character) is offered to the shown bars of slots 10 down to 0. 1 when a bar took it.
int BarKeyToBars(HWND hWnd, UINT uChar);
// Steps 2 and 3 of BarKeyToBars: the key of a character offered to the shown bars of slots 10
// down to 0 (the document window's typed characters go the same way). 1 when a bar took it.
int BarOfferChar(UINT uChar);
// Step 3 of BarKeyToBars for one slot: 1 when bar iSlot has a window, is shown and its bar object
// took the key as a mnemonic.
int BarOfferMnemonic(int iSlot, UINT uKey);
// The property bar's edit state: TRUE while the bar editor has it (its record suspended until
// the editing ends).
[[nodiscard]] BOOL BarPowerBarCustomising();
