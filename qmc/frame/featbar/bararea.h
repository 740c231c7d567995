// bararea.h: the bar area window ("BCWindowClass") of a document window, which holds the shown
// feature bar's controls: its drawing objects and spacing, building the controls from the bar's
// dialog template, laying them out in one row, painting, and routing their commands.
#pragma once

#include "platform/win/dialog.h"
#include "platform/win/wingdi.h"
#include "platform/win/wintypes.h"

#include <utility>
#include <vector>

struct DOCWNDINFO;

inline constexpr char kFrmBarAreaClass[] = "BCWindowClass";
inline constexpr int kFrmBarAreaId = 4300;
inline constexpr int kFrmBarAreaExtra = 26;
// The area's window words (GetWindowWord indexes). The handle-sized values of the area live in
// its BARAREA record instead: they do not fit the 32-bit words of the old layout.
inline constexpr int kFrmAreaWordRelayout = 0;   // lay the controls out again on WM_SIZE
inline constexpr int kFrmAreaWordPairs = 6;      // the number of subclassed controls
inline constexpr int kFrmAreaWordHeight = 12;    // the area's height in pixels
inline constexpr int kFrmAreaWordShown = 18;     // the area is shown
inline constexpr int kFrmAreaWordLarge = 20;     // the bar uses the large (menu) font
// The close button's picture in the language resources.
inline constexpr int kFrmBarCloseBitmap = 7555;
// The tip timer on the area.
inline constexpr UINT_PTR kFrmBarTipTimer = 4031;

// What an area keeps beside its window words; made at WM_CREATE, freed with the window.
struct BARAREA {
    std::vector<std::pair<HWND, WNDPROC>> subclassed;   // (control, its previous procedure)
    DLGPROC pfnProc = nullptr;       // the shown bar's procedure, null while none is installed
    WNDPROC pfnSizeHandler = nullptr;   // takes WM_SIZE in place of the row layout when set
    HBITMAP hbmClose = nullptr;      // the close button's picture
    bool fClosedUp = false;          // the last combo notification was CBN_CLOSEUP
};
// The record of an area window; null for any other window.
[[nodiscard]] BARAREA* FrmBarArea(HWND hArea);

// The program-wide drawing objects of the bars, made on first use.
struct BARDRAW {
    HFONT hFont = nullptr;           // the bar font ("Arial", 14, 400)
    TEXTMETRICA tm{};                // its metrics
    HBRUSH hbrFace = nullptr;        // COLOR_BTNFACE (the stock grey brush when that fails)
    HBRUSH hbrWindow = nullptr;
    HPEN hpenFrame = nullptr;        // COLOR_WINDOWFRAME
    HPEN hpenShadow = nullptr;       // the shadow colour
    HFONT hLargeFont = nullptr;      // the system's menu font, null when it cannot be had
    int cyLarge = 0;                 // its height
    int cxLarge = 0;                 // its average character width
};
// Height and largest gap of a row, for the normal and the large font.
struct BARSPACING {
    int cyDefault;                   // font height + 12
    int cxMaxGap;                    // three average character widths
};
[[nodiscard]] BARDRAW& FrmBarDraw();
[[nodiscard]] const BARSPACING& FrmBarSpacing(bool fLarge);
// Makes the drawing objects and spacing once; FALSE when the bar font cannot be had.
BOOL FrmEnsureBarDraw();
// Makes the face and window brushes and the frame and shadow pens again in the system colours in
// force (after a change of them), the old ones deleted; every open bar area is drawn again. Nothing
// before the drawing objects were first made.
void FrmRebuildBarColours();

// The current window's area, made (hidden) when it has none; null without a current window or
// when it cannot be made.
HWND FrmEnsureBarArea(DOCWNDINFO* pInfo);
// The current document window's area, or null.
[[nodiscard]] HWND FrmCurrentBarArea();

// Builds the controls of template wTemplate of hModule in the area and sets its height from the
// template; FALSE, with error 5 reported and nothing built, when the template is missing or does
// not read cleanly within its resource.
BOOL FrmBuildFeatureBarControls(HWND hArea, HINSTANCE hModule, WORD wTemplate);
// Moves and re-fonts the existing controls of hDlg from template wTemplate (items with id 0xFFFF
// are matched by title among the controls with id -1). FALSE for a missing or damaged template.
BOOL FrmRelayoutFeatureBar(HWND hDlg, HINSTANCE hModule, WORD wTemplate);
// The control with id -1 whose text is pszTitle, from hFrom to the last child and then from the
// first; an empty title matches a control without text. Null when none.
[[nodiscard]] HWND FrmFindUnnamedControl(HWND hParent, HWND hFrom, const char* pszTitle);
// Lays the area's controls out in one row (the standard WM_SIZE handling).
void FrmLayoutBarControls(HWND hArea);
// Destroys the area's controls (and frees its subclass table).
void FrmClearBarArea(HWND hArea);

// Records and applies the area's shown state and lays the window out again when it changed.
void FrmShowBarArea(HWND hArea, BOOL fShow);
// The same without the new layout.
void FrmSetBarAreaShown(HWND hArea, BOOL fShow);
// Stores the area's height; a shown area lays its window out again and repaints.
void FrmSetBarHeight(HWND hArea, int cy);
// WM_SETREDRAW on the current window's area; on also invalidates it.
void FrmSetBarAreaRedraw(BOOL fOn);
// Shows the current window's area when it has a bar, hides it otherwise.
void FrmUpdateBarAreaVisibility();
// Sends the focus back to the document window.
void FrmBarFocusToDocument();
