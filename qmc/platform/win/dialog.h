// dialog.h: the dialog manager: dialog templates as Win32 lays them out in memory, the dialog
// window class "#32770" with DefDlgProcA, modeless and modal dialogs, the dialog item helpers,
// dialog units, and IsDialogMessageA's keyboard interface (Tab, arrows, Enter, Escape,
// mnemonics).
#pragma once

#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <string>

// ---- Templates ----
// A template in memory: DLGTEMPLATE, then three variable arrays of 16-bit units (menu, class,
// title; each 0x0000 for none, 0xFFFF and an ordinal, or a zero-terminated UTF-16 text), with
// DS_SETFONT a point size and a face, then cdit items, each starting on a 4-byte boundary:
// DLGITEMTEMPLATE, the class (0xFFFF and an ordinal 0x80..0x85, or a text), the title (0xFFFF
// and an ordinal, or a text) and a creation-data word giving the size of the data that follows.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18, "DLGTEMPLATE is 18 bytes");
static_assert(sizeof(DLGITEMTEMPLATE) == 18, "DLGITEMTEMPLATE is 18 bytes");
using LPDLGTEMPLATEA = DLGTEMPLATE*;
using LPCDLGTEMPLATEA = const DLGTEMPLATE*;
using LPDLGITEMTEMPLATEA = DLGITEMTEMPLATE*;

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// The dialog window class.
#define WC_DIALOG "#32770"

// ---- Dialog styles ----
#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_NOIDLEMSG 0x0100L
#define DS_SETFOREGROUND 0x0200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// ---- Dialog messages (DM_GETDEFID, DM_SETDEFID and the WM_GETDLGCODE answers are in winuser.h) ----
#define DM_REPOSITION (WM_USER + 2)

// ---- Templates and windows ----
// A modeless dialog from the template resource lpTemplateName (a number through
// MAKEINTRESOURCE) of the language resource library. NULL when the template is missing
// (ERROR_RESOURCE_NAME_NOT_FOUND) or damaged (ERROR_INVALID_DATA), or a control cannot be made
// (the dialog is destroyed again unless DS_NOFAILCREATE).
HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam);
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam);
inline HWND CreateDialogA(HINSTANCE hInstance, LPCSTR lpName, HWND hWndParent, DLGPROC lpDialogFunc)
{
    return CreateDialogParamA(hInstance, lpName, hWndParent, lpDialogFunc, 0);
}
inline HWND CreateDialogIndirectA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                  DLGPROC lpDialogFunc)
{
    return CreateDialogIndirectParamA(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0);
}
// A modal dialog: the owner (the top-level window of hWndParent) is disabled, the dialog runs
// its own message loop until EndDialog, the owner is enabled again and the dialog destroyed.
// Answers EndDialog's result; -1 when the dialog could not be made. A WM_QUIT that arrives
// meanwhile ends the loop (result 0) and is posted again for the outer loop.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam);
INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam);
inline INT_PTR DialogBoxA(HINSTANCE hInstance, LPCSTR lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc)
{
    return DialogBoxParamA(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0);
}
inline INT_PTR DialogBoxIndirectA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                  DLGPROC lpDialogFunc)
{
    return DialogBoxIndirectParamA(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0);
}
// Ends a modal dialog's loop with nResult: the dialog is hidden and its owner enabled; the
// loop destroys it. On a modeless dialog it records the result and hides the window.
BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult);
LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
inline LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) { return DefDlgProcA(hDlg, Msg, wParam, lParam); }

// ---- Dialog units ----
// The base units of dialogs without their own font (the system font): width in the low word,
// height in the high word. A horizontal dialog unit is a quarter of the width, a vertical one
// an eighth of the height.
LONG WINAPI GetDialogBaseUnits();
// Dialog units to pixels with the dialog's own base units (from its font).
BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect);

// ---- Items (CheckDlgButton and its kin are with the buttons in winuser.h) ----
// The item's text as a number: blanks around it allowed, a sign only when bSigned; 0 with
// *lpTranslated FALSE for anything else or a value that does not fit.
UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);

// ---- Navigation ----
// The next (or previous) visible, enabled control with WS_TABSTOP after hCtl, wrapping; the
// controls of child dialogs marked WS_EX_CONTROLPARENT count as the dialog's own. hCtl NULL
// starts before the first (after the last). hCtl itself when there is no other.
HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// The next (or previous) visible, enabled control in hCtl's group, which runs from a control
// with WS_GROUP up to the next one, wrapping inside the group.
HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// Handles lpMsg as the dialog's keyboard interface when it is for hDlg or one of its
// controls: TRUE when it was taken (and dispatched as needed); FALSE for other windows.
BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
inline BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) { return IsDialogMessageA(hDlg, lpMsg); }

// ---- For the framework (modal loop, property sheets) ----
// What a template says about the dialog as a whole, and how many bytes it takes.
struct DLGTEMPLATESUMMARY {
    DWORD style = 0;
    short cx = 0;                    // dialog units
    short cy = 0;
    std::string strCaption;          // UTF-8
    WORD nPointSize = 0;             // with DS_SETFONT
    std::string strFace;
    size_t cbTemplate = 0;           // the template's length, items included
};
// Reads a template of at most cb bytes; false when it is damaged or extended.
bool DlgReadTemplateSummary(LPCDLGTEMPLATEA lpTemplate, size_t cb, DLGTEMPLATESUMMARY& summary);

// Gives the keyboard back, once a modal dialog is gone, to the window that had it before (the
// answer of GetFocus when the dialog started), while that window still exists, shows and takes
// input: typing goes on where it stopped.
void DlgGiveFocusBack(HWND hFocusBefore);
// Whether EndDialog was called on hDlg since it was made; its result in *pnResult.
bool DlgIsEnded(HWND hDlg, INT_PTR* pnResult);
