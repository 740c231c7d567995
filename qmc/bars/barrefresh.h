// barrefresh.h: bringing the menus and bars up to date with the program's state: the open menu's
// item states, the command states of every bar, the property bar after a command, the feature
// preview's display at idle and its message filter, and the bars' customisation held while an
// outside dialog runs.
#pragma once

#include "platform/win/winuser.h"

// ---- Menus and command states ----
// The menu in force shows the current state: while a menu loop runs, the pop-up opened last asks
// its items' states again (the library asks the document frame); the menu bar is drawn again.
void BarRefreshMenus();
// The command states of the menus and of every live bar of the current table asked again
// (BarRefreshMenus, then each shown bar's controls).
void BarRefreshCommandStates();
// The pop-up the main frame opened last (BarInitMenuPopup records it) and its index; null once
// the menu in force changed.
struct BAROPENPOPUP {
    HMENU hPopup = nullptr;
    UINT uIndex = 0;
};
extern BAROPENPOPUP g_barOpenPopup;

// ---- The property bar and the preview at idle (idle job 16) ----
struct BARPROPUPDATE {
    BOOL fChanged = FALSE;              // a command changed what the property bar shows
    BOOL fPreviewTargetChanged = FALSE; // an apply step put a new choice into the document
};
extern BARPROPUPDATE g_barPropUpdate;
// The property bar's update is enabled: the start-up is over and the property bar is not being
// edited (its record is not suspended by the bar editor).
[[nodiscard]] BOOL BarPropertyBarUpdateEnabled();
// The current table has a live, shown property bar (slot 10, or 12 of the codes editor) and a
// command changed its state since the last update.
[[nodiscard]] BOOL BarPropertyBarChanged();
// The property bars' controls show the state at the insertion point (captions, the face and size
// boxes, palettes' faces, colour buttons, pressed and greyed buttons); the change is taken.
void BarUpdatePropertyBar();
// While a preview is open and an apply step put a new choice into the document: the display of
// the previewed choice is finished (an apply step's formatting stops once the pointer left the
// item), from the saved position. The change is taken.
void BarRefreshPreview();
// The preview's message filter, asked first while a preview is open: Esc (key down) takes the
// previewed choice back with a redraw and ends the preview. It never takes the message itself:
// the list or control that has the keyboard still gets it (a list closes on Esc). FALSE.
BOOL BarPreviewFilter(MSG* pMsg);

// ---- The customisation held around outside dialogs ----
// 0 stops the updating of the bars' customisation state (the first hold locks every created bar
// of slots 0 to 10 against customisation); 1 lowers the hold and, at zero, unlocks them and
// refreshes their states. Holds nest. Nothing during start-up, while the frame is closing or
// while the customisation sheet runs (it keeps its own lock).
void BarRefreshCustomization(int nUnlock);
// How many holds are open.
[[nodiscard]] int BarCustomizationHoldDepth();
