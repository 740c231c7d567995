// paneseams.h: stand-ins for what the frame keeps per document window beside its DOCWNDINFO
// (the bottom pane's height) and for the record of a given window, until the frame's windows
// are built.
#pragma once

#include "frame/docwndinfo.h"
#include "platform/win/wintypes.h"

#include <vector>

// Values the frame keeps per document window outside its record.
struct FRMWNDEXTRA {
    int nBottomPaneHeight;     // pixels of the pane under the vertical scroll bar
    int nPaneLayout;           // 1 while the window's panes are laid out for the page view
    HWND hRevealPane;          // the reveal-codes pane, once made
    BOOL fRevealCollapsed;     // the pane is collapsed to nothing
    int nSplitPos;             // pixels from the client top to the reveal-codes pane
    int cyReveal;              // the reveal-codes pane's height
    int cyStrip;               // pixels of the strip a pane keeps along its top for its children
    BYTE bTitleCached;         // non-zero while the frame's title text is cached; a new title clears it
};

// The extra values of a document frame, made (zeroed) on first use; null for a null window.
[[nodiscard]] FRMWNDEXTRA* FrmWndExtra(HWND hFrame);
// The height of one page button of the browse pane, pixels.
[[nodiscard]] int FrmPageButtonHeight();
// The record of the document window hWnd or of the document window it lies in: the first
// record given to FrmSetDocWndInfo whose frame is hWnd or one of its ancestors, else the
// current window's record when that matches; null otherwise.
[[nodiscard]] DOCWNDINFO* FrmGetDocWndInfo(HWND hWnd);
// Makes pInfo the record FrmGetDocWndInfo finds for its frameWnd (null pInfo: nothing).
void FrmSetDocWndInfo(DOCWNDINFO* pInfo);
// pInfo is no longer found (it is being freed).
void FrmForgetDocWndInfo(const DOCWNDINFO* pInfo);
// Every record given to FrmSetDocWndInfo and not forgotten, oldest first.
[[nodiscard]] const std::vector<DOCWNDINFO*>& FrmDocWndInfoList();
// Forgets every extra value and every record given to FrmSetDocWndInfo; the page-button
// height goes back to its default.
void FrmPaneSeamsReset();
// What FrmPageButtonHeight answers; tests set it.
extern int g_nFrmPageButtonHeight;

// The interface-font choice the frame keeps, and its setter (nFlag 1: select it again now).
[[nodiscard]] int FrmInterfaceFontChoice();
void FrmSetInterfaceFont(int nChoice, int nFlag);

// The main frame's MDI menu change: the menu bar and its Window pop-up go to the MDI client.
void FrmMDISetMenu(HMENU hMenuBar, HMENU hWindowMenu);

// Lays the document window's panes out again, then invalidates (erasing) and updates the frame
// and pane windows.
void FrmRepaintDocPanes(DOCWNDINFO* pInfo);

// Set while a page button repeats its command; a new press clears it.
extern BOOL g_fFrmButtonRepeat;

// Makes the reveal-codes pane of the document frame (a child window) and keeps it in the
// frame's extra values; answers it.
HWND FrmCreateRevealPane(HWND hFrame);
// Lays out the split between the document pane and the reveal-codes pane.
void FrmLayoutRevealSplit(HWND hFrame);

// Sets the display flag byte of the window's record (rulerShown) and lays the window out for it.
void FrmSetDocWndFlag(DOCWNDINFO* pInfo, BYTE bFlag);

// A feature-bar control's tip that waits for its delay, with the message hook that shows it.
[[nodiscard]] BOOL FrmTipPending();
void FrmEndPendingTip();
// What FrmTipPending answers; FrmEndPendingTip clears it. Tests set it.
extern BOOL g_fFrmSeamTipPending;

// Inverts the group view's splitter tracking rectangle (showing or hiding it).
struct FRMGROUPVIEW;
void FrmSplitTrackerInvert(FRMGROUPVIEW* pView);
// Moves the splitter's tracking rectangle to y, pixels in the group view's parent.
void FrmSplitTrackerMove(FRMGROUPVIEW* pView, int y);
// Hides the tracking rectangle and fixes the split at the bar's position.
void FrmSplitFix(HWND hSplitter, int nFlag);
// Opens the splitter bar's menu at the mouse position of its WM_RBUTTONUP.
void FrmSplitterMenu(HWND hSplitter, LPARAM lParam);
