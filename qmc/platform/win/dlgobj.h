// dlgobj.h: the dialog manager's own records, shared by dialog.cpp (templates, windows, the
// modal loop) and dlgnav.cpp (focus, default button, keyboard). Not for callers outside.
#pragma once

#include "platform/win/dialog.h"
#include "platform/win/wingdi.h"

#include <string>
#include <vector>

// One control of a template, read out of its bytes.
struct DLGITEMINFO {
    DWORD style = 0;
    DWORD dwExStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    std::string strClass;            // UTF-8; the standard ordinals become their class names
    std::string strText;             // UTF-8; a title ordinal becomes "#number"
    const BYTE* pCreateData = nullptr;   // the creation data (its size word first), or null
};

// A template read out of its bytes.
struct DLGTEMPLATEINFO {
    DWORD style = 0;
    DWORD dwExStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD nMenu = 0;                  // a menu ordinal, or 0
    std::string strMenu;             // a menu name
    std::string strClass;            // empty: the dialog class
    std::string strCaption;
    WORD nPointSize = 0;             // with DS_SETFONT
    std::string strFace;
    std::vector<DLGITEMINFO> items;
    size_t cbUsed = 0;               // the bytes the template takes
};

// Reads a template of at most cb bytes; false when it runs past them, a text is not ended, or
// it is an extended template (which is not supported).
bool DlgParseTemplate(const BYTE* p, size_t cb, DLGTEMPLATEINFO& info);

// What the dialog manager keeps for each dialog window, beside its window words.
struct DLGOBJ {
    HFONT hFont = nullptr;           // the dialog's font (WM_GETFONT), or null for the system font
    bool bOwnFont = false;           // made from the template: deleted with the dialog
    int cxBase = 0;                  // base units: a horizontal dialog unit is cxBase / 4 pixels
    int cyBase = 0;                  // a vertical one cyBase / 8 pixels
    WORD nDefId = 0;                 // the default push button's id, 0 for none
    HWND hFocusSaved = nullptr;      // the control that had the focus when the dialog lost it
    bool bEnded = false;             // EndDialog was called
    INT_PTR nResult = 0;
    HWND hOwner = nullptr;           // the owner a modal loop disabled
};

// The record of a dialog window, made on first use for windows of the dialog class; null for a
// window that is gone. Main thread only, like the dialogs themselves.
DLGOBJ* DlgFromHandle(HWND hDlg);
void DlgForget(HWND hDlg);

// Makes a push button the default one (BS_DEFPUSHBUTTON) or an ordinary one, keeping the
// rest of its button style.
void DlgSetButtonKind(HWND hButton, DWORD dwKind);
// The answer of a control's WM_GETDLGCODE (0 for none).
UINT DlgGetCode(HWND hCtl, const MSG* pMsg = nullptr);
// Moves the focus to a control of the dialog: selects the whole text of an edit field and
// moves the default button's border (to the control when it is a push button, else back to
// the dialog's default button).
void DlgSetFocus(HWND hDlg, HWND hCtl);
// The controls of the dialog in their tab order, the controls of WS_EX_CONTROLPARENT children
// in place of those children.
std::vector<HWND> DlgControls(HWND hDlg);
// The control the focus goes to first: the first tab stop, or the first control.
HWND DlgFirstFocus(HWND hDlg);
