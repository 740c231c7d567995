// dataexch.h: dialog data exchange. A window's DoDataExchange calls the DDX_ routines, each
// moving one value between a control and a member (controls to members when saving), and the
// DDV_ routines, each checking the value just read. A value that cannot be read or is out of
// range is reported in a message box, the focus goes back to its control, and the exchange
// stops with a CUserException, which UpdateData catches and answers FALSE.
#pragma once

#include "platform/afx/afxstr.h"
#include "platform/afx/wnd.h"

// The texts of the data exchange's messages in the language resource library.
inline constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
inline constexpr UINT AFX_IDP_PARSE_REAL = 0xF111;
inline constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF112;
inline constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF113;
inline constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF114;
inline constexpr UINT AFX_IDP_PARSE_RADIO_BUTTON = 0xF115;
inline constexpr UINT AFX_IDP_PARSE_UINT = 0xF117;
inline constexpr UINT AFX_IDP_INTERNAL_FAILURE = 0xF108;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;         // TRUE: controls to members, with checks
    CWnd* m_pDlgWnd;                 // the dialog whose controls are exchanged
    HWND m_hWndLastControl = nullptr;   // the control of the last DDX_ call, for the DDV_ checks
    BOOL m_bEditLastControl = FALSE;

    // The control nIDC of the dialog, remembered for the checks that follow. A missing control
    // is the dialog's own mistake: CNotSupportedException.
    HWND PrepareCtrl(int nIDC);
    // The same for an edit field, whose text a failed check selects.
    HWND PrepareEditCtrl(int nIDC);
    // Gives the focus back to the last control (its text selected) and stops the exchange.
    [[noreturn]] void Fail();
};

// Texts and numbers in edit fields. Numbers are written in C's way (%d, %u, %ld and %.15g)
// and read allowing blanks around them. DWORD and UINT are one type here, so the UINT form
// serves DWORD members.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// A check box's state (0, 1, 2 for indeterminate).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked radio button in the group starting at nIDC (a WS_GROUP button);
// -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& index);
// List and combo boxes: the selected index, or the selected text (found by prefix, or exactly).
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// Attaches (subclasses) the control to rControl the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Range checks of the value just read; nothing is checked while filling the controls.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
// At most nChars characters; while filling, limits the edit field to them.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
