// dataexch.cpp: UpdateData and the DDX_/DDV_ routines.
#include "platform/afx/dataexch.h"

#include "platform/afx/afxmsgbox.h"
#include "platform/afx/afxstate.h"
#include "platform/afx/except.h"
#include "platform/win/dialog.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Moves values between a dialog's controls and its member variables, in the direction
// m_bSaveAndValidate gives. UpdateData builds the CDataExchange and calls DoDataExchange, where
// DDX_ routines find controls and read or fill them, and DDV_ routines check the values. Finding a
// control records it as the last one, so a DDV_ call belongs right after the DDX_ call for its
// control; otherwise the focus goes to the wrong field. Fail throws a user exception, which
// UpdateData turns into FALSE. Members exchanged before a failure keep their new values.
constexpr LRESULT kListError = -1;   // LB_ERR and CB_ERR

// --- Reading numbers ---------------------------------------------------------------------------

bool DdxIsBlank(char c) { return c == ' ' || c == '\t'; }

// A whole number with blanks around it, inside [nMin, nMax]; a sign only when nMin < 0.
bool DdxParseInteger(const CString& text, long long nMin, unsigned long long nMax, long long& nValue)
{
    const char* p = text;
    while (DdxIsBlank(*p))
        ++p;
    bool bNeg = false;
    if (*p == '-' || *p == '+') {
        bNeg = *p == '-';
        // With a minimum of 0 or more the minus sign itself is refused, so even "-0" fails.
        if (bNeg && nMin >= 0)
            return false;
        ++p;
    }
    // At least one digit is needed: an empty field or a lone "+" ends here.
    if (*p < '0' || *p > '9')
        return false;
    unsigned long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Stops before the next step could overflow: at or below this limit, n * 10 + 9 still
        // fits.
        if (n > (ULLONG_MAX - 9) / 10)
            return false;
        n = n * 10 + static_cast<unsigned>(*p - '0');
    }
    while (DdxIsBlank(*p))
        ++p;
    // Anything left over, as in "12abc", makes the whole text invalid.
    if (*p != '\0')
        return false;
    if (bNeg) {
        // Works out the size of nMin without negating it directly, which would overflow for the
        // lowest long long. For -2147483648 it is 2147483647 + 1 = 2147483648.
        if (n > static_cast<unsigned long long>(-(nMin + 1)) + 1)
            return false;
        // Negates without first forming a positive value that might not fit: 5 becomes -4 - 1 =
        // -5. Zero is handled apart because n - 1 would wrap around.
        nValue = n == 0 ? 0 : -static_cast<long long>(n - 1) - 1;
        return true;
    }
    if (n > nMax)
        return false;
    nValue = static_cast<long long>(n);
    return true;
}

// Writes d only on success, so a caller's value survives a text that is not a number.
bool DdxParseDouble(const CString& text, double& d)
{
    const char* p = text;
    while (DdxIsBlank(*p))
        ++p;
    if (*p == '\0')
        return false;
    char* pEnd = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would otherwise
    // be taken for a new one.
    errno = 0;
    const double v = std::strtod(p, &pEnd);
    // The first test catches a text with no number at all, the second one out of range, such as
    // "1e999".
    if (pEnd == p || errno == ERANGE)
        return false;
    while (DdxIsBlank(*pEnd))
        ++pEnd;
    if (*pEnd != '\0')
        return false;
    d = v;
    return true;
}

// Reads the edit field's number, or tells the user and fails.
long long DdxReadInteger(CDataExchange* pDX, HWND hWndCtrl, long long nMin, unsigned long long nMax, UINT nIDPrompt)
{
    CString text;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(text);
    long long n = 0;
    if (!DdxParseInteger(text, nMin, nMax, n)) {
        AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
        // Fail throws, so the return below is reached only with a parsed number.
        pDX->Fail();
    }
    return n;
}

void DdxSetText(HWND hWndCtrl, LPCTSTR psz)
{
    // Setting the same text again would only make the field flicker and lose its selection.
    CString old;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(old);
    if (old != psz)
        SetWindowTextA(hWndCtrl, psz);
}

// Shared by the integer overloads of DDX_Text. The bounds must fit T, because the parsed long long
// is narrowed by a plain cast, and pszFormat must match T's type. A parse failure throws before
// the assignment, leaving value as it was.
template <typename T>
void DdxTextInteger(CDataExchange* pDX, int nIDC, T& value, long long nMin, unsigned long long nMax, UINT nIDPrompt,
                    const char* pszFormat)
{
    const HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<T>(DdxReadInteger(pDX, hWndCtrl, nMin, nMax, nIDPrompt));
        return;
    }
    CString text;
    text.Format(pszFormat, value);
    DdxSetText(hWndCtrl, text);
}

// The message for a value outside [min, max], with both bounds in it (each written with
// pszFormat), then the failure. While the controls are being filled an out-of-range member is
// left alone.
template <typename T>
void DdvMinMax(CDataExchange* pDX, T value, T minVal, T maxVal, const char* pszFormat, UINT nIDPrompt)
{
    // Both bounds are allowed values. A NaN fails both comparisons and so counts as out of range.
    if (value >= minVal && value <= maxVal)
        return;
    if (!pDX->m_bSaveAndValidate)
        return;
    CString strMin, strMax;
    strMin.Format(pszFormat, minVal);
    strMax.Format(pszFormat, maxVal);
    CString prompt;
    prompt.FormatMessage(nIDPrompt, static_cast<LPCTSTR>(strMin), static_cast<LPCTSTR>(strMax));
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// The text of list item nIndex (LB_GETTEXT or CB_GETLBTEXT), empty for none.
CString DdxItemText(HWND hWndCtrl, LRESULT nIndex, UINT nLenMsg, UINT nTextMsg)
{
    CString text;
    if (nIndex == kListError)
        return text;
    const LRESULT nLen = SendMessageA(hWndCtrl, nLenMsg, static_cast<WPARAM>(nIndex), 0);
    // An error (-1) and an empty item both give an empty text.
    if (nLen <= 0)
        return text;
    const LRESULT nGot = SendMessageA(hWndCtrl, nTextMsg, static_cast<WPARAM>(nIndex),
                                      reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(nLen))));
    // The final length comes from what the copy reports, not from the length asked for before; an
    // error gives an empty text.
    text.ReleaseBuffer(nGot < 0 ? 0 : static_cast<int>(nGot));
    return text;
}

} // namespace

// --- CDataExchange and UpdateData ------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    const HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // A missing control is a mistake in the program, not in the input. UpdateData catches this
    // exception in its general handler and shows the internal failure message.
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    const HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag. Fail uses it to decide whether to select
    // the field's text.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Ends the exchange by throwing, so the rest of DoDataExchange does not run. When saving, it first
// puts the user back in the field that was prepared last. The message must already have been
// shown, as UpdateData stays silent for this exception.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr && IsWindow(m_hWndLastControl)) {
        // Through the dialog, so that its default button and the field's selection follow.
        const HWND hParent = GetParent(m_hWndLastControl);
        // TRUE in the last argument says that the one before it is a window handle rather than a
        // direction.
        SendMessageA(hParent, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndLastControl), TRUE);
        // Covers a parent that does not act on the dialog message.
        if (GetFocus() != m_hWndLastControl)
            SetFocus(m_hWndLastControl);
        // Selects the whole text, so that typing replaces the bad entry.
        if (m_bEditLastControl)
            SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// With nothing to exchange, UpdateData on such a window returns TRUE.
void CWnd::DoDataExchange(CDataExchange*) {}

// Returns TRUE only when DoDataExchange ran to its end. A FALSE result does not undo members
// already stored.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // The controls' notifications while their values change are not the user's doing.
    AFX_THREAD_STATE& st = AfxGetThreadState();
    // Kept and put back afterwards, rather than cleared, so that an UpdateData inside another one
    // leaves the outer lockout in force.
    const HWND hWndOldLockout = st.hLockoutNotifyWindow;
    st.hLockoutNotifyWindow = m_hWnd;
    BOOL bOk = FALSE;
    // CUserException derives from CException, so its handler has to come first; otherwise a failed
    // validation would also bring up the internal failure message.
    try {
        DoDataExchange(&dx);
        bOk = TRUE;
    } catch (CUserException* e) {
        e->Delete();                                   // the user has been told
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(AFX_IDP_INTERNAL_FAILURE, MB_ICONSTOP);
    }
    st.hLockoutNotifyWindow = hWndOldLockout;
    return bOk;
}

// --- DDX_ ---------------------------------------------------------------------------------------------

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CWnd::FromHandle(hWndCtrl)->GetWindowText(value);
        return;
    }
    DdxSetText(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    DdxTextInteger(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT, "%d");
}

// The minimum of 0 makes the parser refuse "-1" instead of letting it wrap to a huge number.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    DdxTextInteger(pDX, nIDC, value, 0, UINT_MAX, AFX_IDP_PARSE_UINT, "%u");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    DdxTextInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT, "%ld");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    const HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // DBL_DIG, 15 significant digits, fills the * in the format. It shows 0.1 as "0.1", where
        // 17 digits would give 0.10000000000000001.
        text.Format("%.*g", DBL_DIG, value);
        DdxSetText(hWndCtrl, text);
        return;
    }
    CString text;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(text);
    if (!DdxParseDouble(text, value)) {
        AfxMessageBox(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Gives 0 for unchecked, 1 for checked and 2 for the third state of a three-state box.
        value = static_cast<int>(SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
        return;
    }
    // The member itself is corrected, not just what the box shows.
    if (value < 0 || value > 2)
        value = 0;                                     // an unknown state shows as unchecked
    SendMessageA(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Exchanges the zero-based index of the checked button in a group; nIDC must name the group's
// first button. An index of -1 means none is checked, and filling with it clears the whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = -1;
    // The group runs from the first button to the next control with WS_GROUP; only radio
    // buttons count.
    int iButton = 0;
    for (bool bFirst = true; hWndCtrl != nullptr; hWndCtrl = GetWindow(hWndCtrl, GW_HWNDNEXT), bFirst = false) {
        // The first button normally carries WS_GROUP itself, so it is exempt; without that the
        // loop would stop at once.
        if (!bFirst && (GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP) != 0)
            break;
        // Skipped controls do not advance iButton: a radio button, a label and another radio
        // button give indexes 0 and 1.
        if ((SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0)
            continue;
        if (pDX->m_bSaveAndValidate) {
            // The first checked button wins, since index is no longer negative after it.
            if (SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) != BST_UNCHECKED && index < 0)
                index = iButton;
        } else {
            SendMessageA(hWndCtrl, BM_SETCHECK, iButton == index ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++iButton;
    }
}

// -1 stands for no selection both ways: it is what LB_GETCURSEL answers then, and setting it
// clears the selection in a single-selection list.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        SendMessageA(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // With nothing selected the index is LB_ERR, and DdxItemText turns that into an empty
        // string.
        value = DdxItemText(hWndCtrl, SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0), LB_GETTEXTLEN, LB_GETTEXT);
        return;
    }
    // The first item that starts with the text; none selects nothing.
    if (SendMessageA(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(LPCTSTR(value))) ==
        kListError)
        SendMessageA(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = DdxItemText(hWndCtrl, SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0), LB_GETTEXTLEN, LB_GETTEXT);
        return;
    }
    // Starting at -1 searches the list from the top. The whole item must match, though upper and
    // lower case are treated alike.
    const LRESULT i =
        SendMessageA(hWndCtrl, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(LPCTSTR(value)));
    // A miss needs no branch of its own: LB_ERR is -1, which clears the selection.
    SendMessageA(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// As for list boxes, -1 means that no item is selected, in both directions.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        SendMessageA(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {

// A combo box's text: the selected item of a drop-down list, the edit field's text otherwise.
void DdxComboSave(HWND hWndCtrl, CString& value)
{
    // The combo type is a value in the low two bits, not a set of flags: CBS_DROPDOWNLIST is 3,
    // which contains the bits of both CBS_SIMPLE (1) and CBS_DROPDOWN (2). Hence the mask and the
    // comparison.
    if ((GetWindowLongA(hWndCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST) {
        value = DdxItemText(hWndCtrl, SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0), CB_GETLBTEXTLEN, CB_GETLBTEXT);
        return;
    }
    CWnd::FromHandle(hWndCtrl)->GetWindowText(value);
}

} // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DdxComboSave(hWndCtrl, value);
        return;
    }
    // The first item that starts with the text, else the text itself in the edit field.
    if (SendMessageA(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(LPCTSTR(value))) ==
        kListError)
        SetWindowTextA(hWndCtrl, value);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DdxComboSave(hWndCtrl, value);
        return;
    }
    const LRESULT i =
        SendMessageA(hWndCtrl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(LPCTSTR(value)));
    // A miss must not go on to CB_SETCURSEL, where -1 would clear the edit field instead of
    // showing the text.
    if (i == kListError) {
        SetWindowTextA(hWndCtrl, value);
        return;
    }
    SendMessageA(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// Attaches rControl to the dialog's control on the first exchange, in either direction. Later
// calls find m_hWnd set and do nothing, so UpdateData can run repeatedly. Routines that use
// rControl must come after this one in DoDataExchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

// --- DDV_ ---------------------------------------------------------------------------------------------

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    DdvMinMax(pDX, value, minVal, maxVal, "%d", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    DdvMinMax(pDX, value, minVal, maxVal, "%u", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    DdvMinMax(pDX, value, minVal, maxVal, "%ld", AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    // Goes through the UINT routine so that the arguments match its "%u" format.
    DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    // Enough digits to give each bound back exactly as written.
    static_assert(DBL_DIG == 15);
    // The precision is written into the format because DdvMinMax passes just the bound along with
    // it, leaving no argument for a "*". The assertion above keeps the 15 in step with DBL_DIG.
    DdvMinMax(pDX, value, minVal, maxVal, "%.15g", AFX_IDP_PARSE_REAL_RANGE);
}

// Works in both directions: filling the controls limits what can be typed into the edit field
// prepared last, and saving checks the length of the text itself.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl)
            SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    // Characters, not bytes: UTF-8 continuation bytes do not count.
    int cChars = 0;
    // Bytes of the form 10xxxxxx are passed over: the three bytes 6E C3 A9 count as two
    // characters, since A9 & C0 is 80.
    for (const char* p = value; *p != '\0'; ++p)
        cChars += (static_cast<unsigned char>(*p) & 0xC0) != 0x80 ? 1 : 0;
    // A text of exactly nChars characters is accepted.
    if (cChars <= nChars)
        return;
    CString strMax;
    strMax.Format("%d", nChars);
    CString prompt;
    prompt.FormatMessage(AFX_IDP_PARSE_STRING_SIZE, static_cast<LPCTSTR>(strMax));
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
}
