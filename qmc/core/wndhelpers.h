// wndhelpers.h: window-level helpers of the application core: the geometry of the panes at the
// edges of a document window (the horizontal scroll pane and the vertical browse pane with its
// six page buttons), the application bar's document buttons, the shared drawing objects and
// small window accessors.
#pragma once

#include "display/viewstate.h"
#include "frame/docwndinfo.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <vector>

// A rectangle as position and size, as the pane helpers hand them to MoveWindow.
struct FRMXYWH {
    int x;
    int y;
    int cx;
    int cy;
    bool operator==(const FRMXYWH&) const = default;
};

// ---- The browse pane's record --------------------------------------------------------------
// The vertical browse pane's GWLP_USERDATA points at its record: kFrmPaneWords pointer-wide
// words, of which these helpers use the scroll bar (a window handle), the shown and
// buttons-shown flags, the layout and the six page buttons. A button word points at the
// button's window object, whose first word is its window handle (FRMPANEBUTTON).
inline constexpr int kFrmPaneWords = 18;
inline constexpr int kFrmPaneWordScrollBar = 0;
inline constexpr int kFrmPaneWordShown = 2;
inline constexpr int kFrmPaneWordButtonsShown = 3;
inline constexpr int kFrmPaneWordLayout = 5;
// Buttons 0 to 2 lie below the scroll bar (words 7, 9, 11), 3 to 5 above it (13, 15, 17),
// topmost first.
inline constexpr int kFrmPaneButtons = 6;
inline constexpr int kFrmPaneWordButton0 = 7;
// Layouts: the buttons below the scroll bar, above it, or both.
inline constexpr int kFrmPaneLayoutBelow = 0;
inline constexpr int kFrmPaneLayoutAbove = 1;
inline constexpr int kFrmPaneLayoutBoth = 2;

struct FRMPANEREC {
    LONG_PTR aw[kFrmPaneWords];
};
struct FRMPANEBUTTON {
    HWND hWnd;
};

// The record's words; each answers 0 (null) for a pane without a record.
[[nodiscard]] HWND FrmPaneScrollBar(HWND hPane);
[[nodiscard]] BOOL FrmPaneShown(HWND hPane);
[[nodiscard]] BOOL FrmPaneButtonsShown(HWND hPane);
[[nodiscard]] int FrmPaneLayout(HWND hPane);
// Button i (0 to 5); null without a record or a button.
[[nodiscard]] HWND FrmPaneButton(HWND hPane, int i);
void FrmPaneSetButtonsShown(HWND hPane, BOOL fShown);

// Whether the browse pane shows: its shown flag is set and "Vertical Scroll Bar" is on.
[[nodiscard]] BOOL AppCanEditDocument(HWND hPane);

// ---- Pane geometry ---------------------------------------------------------------------------

// The horizontal pane's client rectangle less SM_CXEDGE on the left and SM_CYEDGE at the
// bottom, less the width of the document window's browse pane while that shows.
void FrmDocPaneRect(HWND hPane, FRMXYWH* pOut);
// Moves the horizontal pane's child (its GWLP_USERDATA) to FrmDocPaneRect, repainting; nothing
// without a child.
void FrmFitPaneChild(HWND hPane);
// The bottom strip of the window's client area, one status line high.
void FrmStatusLineRect(const DOCWNDINFO* pInfo, FRMXYWH* pOut);
// The browse pane's scroll-bar rectangle. Shows or hides the page buttons when the pane's
// height crosses the threshold for its layout and takes their height off the rectangle while
// they show. Answers the layout when the buttons' height was taken off, else -1.
int FrmBrowsePaneRect(HWND hPane, FRMXYWH* pOut);
// Lays the browse pane out: the scroll bar, then the page buttons below and above it, then
// redraws the pane with its children.
void FrmLayoutBrowsePane(HWND hPane);
// The window's client rectangle less one SM_CXEDGE on the right and one SM_CYEDGE at the
// bottom, its top moved down past the strip its parent pane keeps (FRMWNDEXTRA::cyStrip) and
// two SM_CYEDGE: the edge above that strip and the one below it.
void FrmStripRect(HWND hWnd, RECT* pOut);
// MoveWindow with repaint when *phdwp is null (or phdwp is); otherwise DeferWindowPos without
// a Z-order change, keeping the new handle in *phdwp.
void FrmMoveOrDefer(HDWP* phdwp, HWND hWnd, const FRMXYWH& r);
// SetWindowLongPtr of GWLP_USERDATA; answers the previous value.
LONG_PTR FrmSetUserData(HWND hWnd, LONG_PTR value);
// Registers the class when *pAtom is 0 and keeps its atom; answers whether it is registered.
BOOL EngRegisterClassOnce(ATOM* pAtom, const WNDCLASSA* pClass);

// ---- The document group view's panes -----------------------------------------------------

// The group view's panes: pane 1 (the document window), pane 2 (present while the view is
// split) and the splitter bar between them, with the split and the bar's drag state.
struct FRMGROUPVIEW {
    HWND hView;            // the group view
    HWND hPane1;
    HWND hPane2;           // its user data points at a record of pointer-wide words, or is 0
    HWND hSplitter;
    BOOL fSplit;
    int nSplitPos;         // pixels from the client top to the bar
    int cySplitter;        // the bar's height
    SIZE sizeDiff;         // the client's size less pane 1's, from the last FrmPane1Rect
    BOOL fDragging;        // the bar is being dragged
    BOOL fTrackerShown;    // its tracking rectangle shows
};
// The word of pane 2's record that a layout clears.
inline constexpr int kFrmPane2WordLaidOut = 2;
// Set by every layout that moved pane 2; its readers clear it.
extern BOOL g_fFrmPane2Moved;
// A refresh of the view asked for after the next layout (while the window has panes).
extern BOOL g_fFrmGroupRefreshPending;

// Pane 1's rectangle in the client rectangle: the whole width, and the height above the split
// position while split (none when the split lies above the client), else the whole height.
// Remembers the difference between the client's size and pane 1's in the view.
void FrmPane1Rect(FRMGROUPVIEW* pView, const RECT& rcClient, FRMXYWH* pOut);
// Lays out the bar, pane 2 and pane 1 in one deferred batch when all three exist (else one by
// one), hiding the bar's tracking rectangle during the move; then invalidates the bar, marks
// pane 2 moved, refreshes the current document window and posts an asked-for refresh.
void FrmLayoutGroupPanes(FRMGROUPVIEW* pView);
// Moves each existing pane and the bar with its own MoveWindow.
void FrmMoveGroupPanes(FRMGROUPVIEW* pView);
// The group view's size change, after the view's default handling: a window with panes posts
// the view's refresh message (the refresh lays them out), any other lays out its panes now.
void FrmGroupOnSize(FRMGROUPVIEW* pView);

// The application's view-state byte, as the splitter bar reads it.
inline constexpr BYTE kAppViewSplitCursor = 0x01;
inline constexpr BYTE kAppViewNoDrag = 0x02;
inline constexpr BYTE kAppViewOverride = 0x10;
extern BYTE g_bAppViewState;
// The splitter bar's cursor kind and the help context it answers the help assistant with.
inline constexpr int kFrmSplitterCursor = 2;
inline constexpr DWORD kFrmSplitterHelpContext = 513;
// The splitter bar's window procedure; its user data points at the view's FRMGROUPVIEW. A
// press (unless the view state forbids it) captures the mouse and starts a drag that moves the
// tracking rectangle; the release asks for a refresh and fixes the split.
LRESULT CALLBACK FrmSplitterWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// ---- The application bar's document buttons -----------------------------------------------

inline constexpr int kBarDocButtonTextMax = 300;

// One document window's button: the document frame, its title and whether the button reacts.
struct BARDOCITEM {
    HWND hDocWnd;
    char szText[kBarDocButtonTextMax + 1];
    BOOL fEnabled = TRUE;
};

// The application bar's list of document buttons.
struct BARDOCBUTTONS {
    HWND hBar;
    int left;
    int top;
    int height;
    int fourth;
    int iCurrent;          // the active document's button, -1 none
    int iPressed;          // the button held with the mouse, -1 none
    int cxItem;            // 1 until the first resize
    int cxGap;             // 1
    BOOL fPressedLook;     // the held button is drawn pressed (the pointer is over it)
    int iHot;              // the button under the pointer, -1 none
    HDC hdc;               // none at first
    void* pData;           // the bar's
    std::vector<BARDOCITEM*> items;   // the bar's items; it frees them
};

// Makes the application bar's list (replacing one made before) and answers it.
BARDOCBUTTONS* BarDocButtonsInit(HWND hBar, void* pData, int left, int top, int height, int fourth);
// The current list, or null.
[[nodiscard]] BARDOCBUTTONS* BarDocButtons();
// Frees the list and its items.
void BarDocButtonsFree();
// Sets the geometry; invalidates the bar (not erasing) when fRedraw is set.
void BarDocButtonsPlace(int left, int top, int height, int fourth, BOOL fRedraw);
// Item i's rectangle: left + i x (item width + gap), one item width wide, top to top + height.
void BarDocButtonRect(int i, RECT* pOut);
// Shares the bar's width among the items (nothing when nSuppress is 1 or there are none).
void BarDocButtonsResize(int nSuppress);
// Copies at most 300 characters of the text into the button of hDocWnd, invalidates the bar
// and resizes the items; nothing when that window has no button.
void BarSetDocButtonText(LPCSTR pszText, HWND hDocWnd);
// The area of the buttons: left, top, gap + total width, height + 2 x border.
void BarDocButtonsArea(FRMXYWH* pOut);

// ---- Drawing objects shared by the bars and the status line ------------------------------

struct APPDRAWOBJECTS {
    HBRUSH hbrBtnFace;
    HPEN hpenBtnShadow;
    HFONT hMenuFont;
    LOGFONTA lfMenu;
    TEXTMETRICA tmMenu;
    int cyStatusLine;
};
extern APPDRAWOBJECTS g_appDrawObjects;

// A COLOR_BTNFACE brush (the stock GRAY_BRUSH when it cannot be made) and a one-pixel
// COLOR_BTNSHADOW pen (WHITE_PEN), then the menu font; a changed menu font selects the
// interface font again.
void AppInitSysColorObjects();
// 0 when the non-client metrics' menu font has the kept height and face; else makes and keeps
// the new font with its metrics and answers 1.
int AppRefreshMenuFont(HDC hdc);
// The drawing objects, then the status line's height from the status font: its text height
// + 3, at least 17, plus 2 x (the vertical dialog base unit / 8). Answers 1.
int AppInitStatusLine();
// The application bar's height for a font: line height = max(17, character height + 3),
// vertical border = vertical dialog base unit / 8, height = line height + 2 x border. The line
// height and border are written where asked.
int AppBarHeightForFont(HFONT hFont, int* pcyLine, int* pcyBorder);
// The bar's rectangle along the bottom of a client rectangle: the client's width, the bar's
// height less 1, its top at bottom - height + 1.
void FrmAppBarRect(const RECT* prcClient, int cyBar, RECT* prcBar);
// Deletes the objects made here (at exit).
void AppFreeDrawObjects();

// Resets the 13 bar records (the bars' own reset) and clears each record's window word.
void BarResetBarRecords();

// ---- The main frame's client -----------------------------------------------------------------

// The main frame's MDI client, kept when the frame makes it.
extern HWND g_hWndMDIClient;
// Set while the MDI client creates a document frame.
extern BOOL g_fAppMDIChildCreating;
// The main window's height less the MDI client's height less 1: what the bars and the caption
// take above the documents. 0 without either window.
[[nodiscard]] int AppFrameTopExtent();
// The main frame's size limits in hide-bars mode: the maximised size grows to cover the screen
// with the client, the bars and caption lying above it; outside the mode nothing changes.
void AppHideBarsMinMaxInfo(MINMAXINFO* pMMI);

struct QMIDMENU;
// The menu-library identifier of the Window pop-up.
inline constexpr UINT kAppWindowMenuId = 42526;
// Hands the window-system menu bar of a menu-library menu and its Window pop-up to the main
// frame's MDI menu change and redraws the main window's menu bar; nothing for a null menu.
void AppUpdateWindowMenu(QMIDMENU* hMenu);

// ---- The document window's title -------------------------------------------------------------

// The text whose width a title keeps free beside the document's name.
inline constexpr UINT kAppStrTitleRoom = 5498;
// A path longer than this is shortened even when it fits; a longer one is first cut to
// kAppTitlePathMax characters.
inline constexpr size_t kAppTitlePathLong = 79;
inline constexpr size_t kAppTitlePathMax = 299;
// The room, in characters, without the main window's device context.
inline constexpr int kAppTitleRoomChars = 80;

// Titles the current document window with the path, shortened to its width, and the suffix
// " (string 1 - string 2)" of the non-zero identifiers; gives the active document the file
// name and the window's document button the whole path. The name's length goes to the
// record's titleLength. Nothing without a current document window.
void AppDrawFileNameText(LPCSTR pszPath, int nIgnored, UINT uSuffix1, UINT uSuffix2);

// Repaints a document window laid out for the page view (FrmRepaintPanes); nothing for a
// null window, a window without a record or whose record lacks its frame or pane window, or a
// window in another layout or without a view record.
void AppRefreshDocWindow(HWND hWnd);

// ---- The edge panes' window procedures -----------------------------------------------------

// The horizontal scroll step, document units.
inline constexpr LONG kFrmHScrollLine = 200;
// The help context the panes answer the help assistant with, and the answer that says so.
inline constexpr DWORD kFrmPaneHelpContext = 523;
inline constexpr LRESULT kFrmHelpContextFound = 0x20;
// The help assistant's question for a control's help context: the panes and the application bar
// answer with theirs (kFrmHelpContextFound) when the request asks for one; else 0.
LRESULT PaneHelpContext(WPARAM wParam, LPARAM lParam, DWORD dwContext = kFrmPaneHelpContext);
// The document window's cursor kinds around a scroll.
inline constexpr int kVwCursorBusy = 37;
inline constexpr int kVwCursorRestore = 43;

// The horizontal pane: its child fills it, it draws a sunken edge, scrolls the view on
// WM_HSCROLL, opens its menu on a right click and answers the help assistant's context request.
LRESULT CALLBACK FrmHScrollPaneProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The page buttons' subclass procedure: a press ends a repeat, a right click opens the pane's
// menu; every message then goes to the previous procedure, kept in the button's user data.
LRESULT CALLBACK FrmPaneButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The horizontal distance of a scroll code in document units, from the view's fields and the
// scroll bar's tracking position; 0 for any other code.
[[nodiscard]] LONG FrmHScrollDistance(const VIEWSTATE& view, int nCode, int nTrackPos);

// ---- One-line wrappers ------------------------------------------------------------------------

class CWnd;
// The main window of the current thread's application object; null when there is none.
[[nodiscard]] HWND EngGetThreadMainWnd();
// CWnd::FromHandlePermanent.
[[nodiscard]] CWnd* SysWndFromHandlePermanent(HWND hWnd);
// The window's user-data word.
[[nodiscard]] LONG_PTR SysGetWindowData(HWND hWnd);
// Frees a block of the application's private heap; null is allowed.
void SysHeapFree(void* p);
// The application flag that other subsystems test while the program is busy with a task of
// theirs.
void AppSetBusyFlag();
void AppClearBusyFlag();
[[nodiscard]] BOOL AppBusyFlag();

// The modeless dialog that follows the current document window.
inline constexpr UINT kAppFollowingDialog = 132;
// Shows the open dialog 132 without activating it while the current document window is the
// one it works on, and hides it otherwise; 0 when it is not open, else 1.
int AppSyncModelessDialog();
// The text of a number among the resources of kind 32772 (the text module 0x8004), widened to
// engine text in a buffer of cchMax characters; FALSE (an empty text) when there is none.
BOOL ResFindIdText(UINT uNumber, LPWSTR16 pwzOut, UINT cchMax);
inline constexpr UINT kResIdTextModule = 0x8004;

// Whether the feature-bar controls may show their tips. Turning them off ends a pending tip
// and answers 1 when one was pending, else 0; turning them on answers 0.
int BarSetTipsAllowed(BOOL fAllowed);
[[nodiscard]] BOOL BarTipsAllowed();

// The record in the user data of a control that FrmControlSubclassProc serves.
struct FRMCONTROLREC {
    WNDPROC pfnPrev;                                          // the control's own procedure
    void (*pfnMenu)(HWND hWnd, LPARAM lParam);                // WM_CONTEXTMENU
    void (*pfnTimer)(HWND hWnd, WPARAM wParam);               // WM_TIMER
    void (*pfnMouse)(HWND hWnd, WPARAM wParam, LPARAM lParam); // WM_MOUSEMOVE
    LRESULT (*pfnHover)(HWND hWnd, LPARAM lParam);            // the help assistant's 0x1002
};
// Routes a control's context menu (answer 0), timer, mouse moves and the help assistant's
// context request (its routine's answer) to the record in its user data; the rest, and the
// timer and mouse moves after their routines, go to the control's own procedure.
LRESULT CALLBACK FrmControlSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
