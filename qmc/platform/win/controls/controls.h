// controls.h: the standard control classes that the window system registers at start-up, so
// that CreateWindowExA("BUTTON", ...) and its kin work without a RegisterClass call.
#pragma once

#include "platform/win/winuser.h"

struct CTLCLASSDEF {
    const char* pszName;     // "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", "SCROLLBAR"
    WNDPROC pfnProc;
    UINT style;              // class style (CS_*)
    int cbWndExtra;          // room for the control's state pointer
    LPCSTR pszCursor;        // a standard cursor (IDC_ARROW, IDC_IBEAM)
    int nBackground;         // COLOR_* + 1 for the class brush, 0 for none
};

// The system control classes, ending with a record whose name is null. The window system
// adds them to its class table when it starts.
const CTLCLASSDEF* CtlSystemClasses();

// The procedures behind the classes, for callers that subclass a control and call on.
LRESULT CALLBACK CtlButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CtlStaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CtlEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CtlListBoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CtlComboBoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CtlScrollBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The progress bar's procedure, class "msctls_progress32" (PROGRESS_CLASSA).
LRESULT CALLBACK CtlProgressProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The tool tip's procedure, class "tooltips_class32" (registered by InitCommonControls).
LRESULT CALLBACK CtlToolTipProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
