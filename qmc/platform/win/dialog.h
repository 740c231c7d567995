// dialog.h: the dialog manager: dialog templates as Win32 lays them out in memory, the dialog
// window class "#32770" with DefDlgProcA, modeless and modal dialogs, the dialog item helpers,
// dialog units, and IsDialogMessageA's keyboard interface (Tab, arrows, Enter, Escape,
// mnemonics).
#pragma once

#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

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

// ---- Dialog messages ----
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B          // high word of DM_GETDEFID's answer when there is a default

// ---- WM_GETDLGCODE answers ----
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// ---- What the dialog manager asks of the standard controls ----
#ifndef BM_GETCHECK
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#endif
#ifndef BST_UNCHECKED
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#endif
#ifndef BS_PUSHBUTTON
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#endif
#ifndef BN_CLICKED
#define BN_CLICKED 0
#endif
#ifndef EM_GETSEL
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#endif
#ifndef EM_LIMITTEXT
#define EM_LIMITTEXT 0x00C5
#endif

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

// ---- Items ----
UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton);
// Checks nIDCheckButton and clears every other button from nIDFirstButton to nIDLastButton.
BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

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

// ---- For the framework's own modal loop ----
// Whether EndDialog was called on hDlg since it was made; its result in *pnResult.
bool DlgIsEnded(HWND hDlg, INT_PTR* pnResult);
