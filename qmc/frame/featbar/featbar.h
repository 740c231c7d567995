// featbar.h: feature bars, the strips of controls a feature shows along the top of a document
// window: each window's stack of open bars (FEATUREBAR), showing, switching, hiding, restoring,
// closing and freeing them, and the values a feature keeps with its bar.
#pragma once

#include "platform/win/dialog.h"
#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// Bars that other code names.
inline constexpr WORD kFrmBarFormula = 290;
inline constexpr WORD kFrmBarDelayCodes = 327;
inline constexpr WORD kFrmBarMacro = 342;
inline constexpr WORD kFrmBarTemplateMacro = 111;

// What a bar procedure hears besides WM_INITDIALOG, WM_COMMAND and WM_DESTROY.
inline constexpr UINT kFrmBarMsgHide = 0x900;      // its controls are about to go (replaced or hidden)
inline constexpr UINT kFrmBarMsgReshow = 0x901;    // an existing bar was built again
inline constexpr UINT kFrmBarMsgFree = 0x902;      // its window closed; the record is freed next
// A bar procedure's answer to WM_COMMAND: handled, the focus stays where it is.
inline constexpr INT_PTR kFrmBarKeepFocus = 2537;
// The close button every bar template may hold.
inline constexpr int kFrmBarCloseButton = 200;

// One open bar of a document window. Zero-filled when made; freed by the stack operations.
struct FEATUREBAR {
    HINSTANCE hModule;         // the resources that hold the bar's template
    DWORD dwReserved;          // 0
    WORD wBarId;               // the bar's identity and its help context base
    WORD wValue;               // the template number (0: the bar id), see FrmShowFeatureBar
    DLGPROC pfnProc;           // the feature's procedure, called like a dialog procedure
    DWORD adwData[3];          // what the feature keeps with the bar (FrmSetFeatureBarData)
    FEATUREBAR* pNewer;        // null for the bar being shown
    FEATUREBAR* pOlder;
    WORD wFlags;               // the bar's flags (kFrmFeatureBar* of frame/seams.h)
};

// Shows bar wBarId of the current document window, built from template wTemplate of hModule (the
// bar id when 0), its messages going to pfnProc. An open bar is switched to; a new one is pushed
// and hears WM_INITDIALOG. 1 on success; 0 without a procedure, id or module, without a current
// window or area, or when the template is missing or damaged (error 5 reported, nothing pushed).
LRESULT FrmShowFeatureBar(HINSTANCE hModule, WORD wBarId, DLGPROC pfnProc, WORD wTemplate);
// Makes open bar wBarId the shown one: 1 when it is shown afterwards, 0 when it is not open.
int FrmSwitchFeatureBar(WORD wBarId);
// The shown bar hears 0x900, its menu and controls go; its record stays.
void FrmHideFeatureBar();
// Builds the current window's first bar again (it hears 0x901).
void FrmRestoreFeatureBar();
// Builds a bar's controls in the current window's area, installs pfnProc and sends it 0x901;
// shows the area unless bars stay hidden. FALSE when the template cannot be built.
BOOL FrmReshowFeatureBar(HINSTANCE hModule, WORD wBarId, WORD wTemplate, DLGPROC pfnProc);
// A document window closes: for the window that holds hCtl, the shown bar's menu goes, it hears
// WM_DESTROY, the controls go, then every bar hears 0x902 and every record is freed.
void FrmFreeFeatureBars(HWND hCtl);

// The first bar (the shown one) of the window's stack, null when none.
[[nodiscard]] FEATUREBAR* FrmFirstFeatureBar(HWND hWnd);
// The first record of bar wBarId in the current document window's stack; null without one.
[[nodiscard]] FEATUREBAR* FrmFindFeatureBar(WORD wBarId);
// Unlinks and frees bar wBarId of the current window: the new first record when it was the
// first, else 0 (also 0 when it is not open).
FEATUREBAR* FrmUnlinkFeatureBar(WORD wBarId);
// The same unlink, answering whether the current window's stack still holds a bar.
BOOL FrmRemoveFeatureBar(WORD wBarId);
// Closes bar wBarId of the current window: the shown one hears (area, 2, 0, 0) and the bar
// opened before it is shown again; a listed one that is not shown goes silently. 1 when a
// record was removed, 0 when the bar is not open or there is no current window.
int FrmCloseFeatureBar(int nBarId);
// A sub-document window took the focus: it gets the bar its outer window shows.
void FrmInheritFeatureBar();

// The shown bar's id in the current document window (0 none), and in a given one.
[[nodiscard]] WORD FrmCurrentFeatureBarId();
[[nodiscard]] WORD FrmFeatureBarIdOf(HWND hWnd);
// Bar wBarId of the window that is hCtl's parent's, or null.
[[nodiscard]] FEATUREBAR* FrmFindFeatureBarOfControl(HWND hCtl, WORD wBarId);
// The first of the editing bars 265, 270, 271 and 127 open in hCtl's window, or null.
[[nodiscard]] FEATUREBAR* FrmFindEditingBar(HWND hCtl);
// A feature's values kept with its bar: slot 1, 2, any other slot the third. Reading answers
// -1 when the bar or the window is missing.
void FrmSetFeatureBarData(HWND hCtl, WORD wBarId, int nSlot, DWORD dwValue);
[[nodiscard]] LONG FrmGetFeatureBarData(HWND hCtl, WORD wBarId, int nSlot);
// The flags of the window's shown feature bar (kFrmFeatureBar* of frame/seams.h); 0 without one.
[[nodiscard]] WORD FrmFeatureBarFlags(HWND hWnd);
void FrmSetFeatureBarFlags(HWND hWnd, WORD wFlags);

// Whether the window's first bar is the formula bar, whose controls the indicators' command
// refreshes.
[[nodiscard]] BOOL FrmIndicatorsBarFirst(HWND hFrame);

// Whether bars stay hidden (the application state has both 0x02 and 0x08).
[[nodiscard]] BOOL FrmBarsStayHidden();
// The window's stack head: the document window's, or the styles editor's while it is open.
[[nodiscard]] FEATUREBAR** FrmBarStackHead(DOCWNDINFO* pInfo);
