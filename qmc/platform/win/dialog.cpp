// dialog.cpp: dialog templates read into windows, the dialog class and DefDlgProcA, modeless
// and modal dialogs with their message loop, the dialog item helpers and dialog units.
#include "platform/win/dlgobj.h"

#include "platform/win/codepage.h"
#include "platform/win/cursor.h"
#include "platform/win/resource.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

constexpr DWORD kErrorWindowNotDialog = 1420;   // ERROR_WINDOW_NOT_DIALOG
constexpr WORD kOrdinalMark = 0xFFFF;
// Reading a template handed over in memory has no size to go by; no template comes near this.
constexpr size_t kIndirectTemplateLimit = 1 << 20;
// The average width of the letters is what a horizontal dialog unit follows.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

struct DLGTABLE {
    std::mutex lock;
    std::unordered_map<HWND, std::unique_ptr<DLGOBJ>> dialogs;
};

DLGTABLE& Dialogs()
{
    static DLGTABLE* s_p = new DLGTABLE;
    return *s_p;
}

// a * b / c rounded half away from zero, as Win32's MulDiv.
int DlgMulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return static_cast<int>(q);
}

// ---- Reading templates ----

class DLGREADER {
public:
    DLGREADER(const BYTE* p, size_t cb) : m_p(p), m_cb(cb) {}
    bool Word(WORD& w)
    {
        if (m_cb - m_off < 2)
            return Fail();
        w = static_cast<WORD>(m_p[m_off] | (m_p[m_off + 1] << 8));
        m_off += 2;
        return true;
    }
    bool Dword(DWORD& d)
    {
        WORD lo = 0;
        WORD hi = 0;
        if (!Word(lo) || !Word(hi))
            return false;
        d = lo | (DWORD(hi) << 16);
        return true;
    }
    bool Short(short& n)
    {
        WORD w = 0;
        if (!Word(w))
            return false;
        n = static_cast<short>(w);
        return true;
    }
    // A zero-terminated UTF-16 text, as UTF-8.
    bool Text(std::string& s)
    {
        std::u16string w;
        for (;;) {
            WORD ch = 0;
            if (!Word(ch))
                return false;
            if (ch == 0)
                break;
            w.push_back(static_cast<char16_t>(ch));
        }
        s = PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(w.data()), w.size());
        return true;
    }
    // A menu, class or title array: none, an ordinal, or a text.
    bool NameOrOrdinal(std::string& s, WORD& nOrdinal)
    {
        nOrdinal = 0;
        s.clear();
        WORD first = 0;
        if (m_cb - m_off < 2)
            return Fail();
        first = static_cast<WORD>(m_p[m_off] | (m_p[m_off + 1] << 8));
        if (first == 0) {
            m_off += 2;
            return true;
        }
        if (first == kOrdinalMark) {
            m_off += 2;
            return Word(nOrdinal);
        }
        return Text(s);
    }
    bool Align4()
    {
        const size_t off = (m_off + 3) & ~size_t(3);
        if (off > m_cb)
            return Fail();
        m_off = off;
        return true;
    }
    bool Skip(size_t cb)
    {
        if (m_cb - m_off < cb)
            return Fail();
        m_off += cb;
        return true;
    }
    const BYTE* Here() const { return m_p + m_off; }
    size_t Offset() const { return m_off; }

private:
    static bool Fail() { return false; }
    const BYTE* m_p;
    size_t m_cb;
    size_t m_off = 0;
};

const char* DlgStandardClass(WORD nAtom)
{
    switch (nAtom) {
    case 0x80: return "BUTTON";
    case 0x81: return "EDIT";
    case 0x82: return "STATIC";
    case 0x83: return "LISTBOX";
    case 0x84: return "SCROLLBAR";
    case 0x85: return "COMBOBOX";
    default: return nullptr;
    }
}

// ---- Dialog units ----

// The base units of a font: the average width of the letters (rounded) and the height.
void DlgMeasureFont(HFONT hFont, int& cxBase, int& cyBase)
{
    cxBase = 0;
    cyBase = 0;
    HDC hdc = CreateCompatibleDC(nullptr);
    if (hdc == nullptr)
        return;
    HGDIOBJ hOld = SelectObject(hdc, hFont != nullptr ? hFont : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    SIZE size{};
    if (GetTextMetricsA(hdc, &tm) && GetTextExtentPoint32A(hdc, kAlphabet, 52, &size)) {
        cxBase = (size.cx / 26 + 1) / 2;
        cyBase = tm.tmHeight;
    }
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
}

// The font a template asks for at the display's resolution.
HFONT DlgCreateFont(const DLGTEMPLATEINFO& info)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    const int nDpi = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (hdc != nullptr)
        DeleteDC(hdc);
    LOGFONTA lf{};
    lf.lfHeight = -DlgMulDiv(info.nPointSize, nDpi, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, info.strFace.c_str(), sizeof lf.lfFaceName - 1);
    return CreateFontIndirectA(&lf);
}

ATOM DlgRegisterClass()
{
    static ATOM s_atom = [] {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS | CS_SAVEBITS;
        wc.lpfnWndProc = &DefDlgProcA;
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = WC_DIALOG;
        return RegisterClassA(&wc);
    }();
    return s_atom;
}

// Where a dialog's window goes and how big it is, from its template: the client area is the
// template's size in dialog units, its origin at the template's position relative to the
// owner's client area (to the screen with DS_ABSALIGN, to the parent for child dialogs),
// centred on the work area with DS_CENTER, and kept on the screen.
RECT DlgWindowRect(const DLGTEMPLATEINFO& info, DWORD dwStyle, DWORD dwExStyle, int cxBase, int cyBase, HWND hOwner)
{
    RECT rc{0, 0, DlgMulDiv(info.cx, cxBase, 4), DlgMulDiv(info.cy, cyBase, 8)};
    AdjustWindowRectEx(&rc, dwStyle, FALSE, dwExStyle);
    POINT pos{rc.left, rc.top};
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if ((info.style & DS_CENTER) != 0 && (dwStyle & WS_CHILD) == 0) {
        RECT rcWork{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
        pos.x = rcWork.left + ((rcWork.right - rcWork.left) - cx) / 2;
        pos.y = rcWork.top + ((rcWork.bottom - rcWork.top) - cy) / 2;
        return RECT{pos.x, pos.y, pos.x + cx, pos.y + cy};
    }
    pos.x += DlgMulDiv(info.x, cxBase, 4);
    pos.y += DlgMulDiv(info.y, cyBase, 8);
    if ((dwStyle & WS_CHILD) != 0)
        return RECT{pos.x, pos.y, pos.x + cx, pos.y + cy};
    if ((info.style & DS_ABSALIGN) == 0 && hOwner != nullptr)
        ClientToScreen(hOwner, &pos);
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    if (pos.x + cx > cxScreen)
        pos.x = cxScreen - cx;
    if (pos.y + cy > cyScreen)
        pos.y = cyScreen - cy;
    if (pos.x < 0)
        pos.x = 0;
    if (pos.y < 0)
        pos.y = 0;
    return RECT{pos.x, pos.y, pos.x + cx, pos.y + cy};
}

// Makes the controls of a template; false when one cannot be made and the template does not
// allow it. hDlg may be destroyed by a control's creation; the caller looks again.
bool DlgCreateControls(HWND hDlg, const DLGTEMPLATEINFO& info, HINSTANCE hInstance, HFONT hFont, int cxBase,
                       int cyBase)
{
    for (const DLGITEMINFO& it : info.items) {
        const HWND hCtl = CreateWindowExA(
            it.dwExStyle | WS_EX_NOPARENTNOTIFY, it.strClass.c_str(), it.strText.c_str(), it.style,
            DlgMulDiv(it.x, cxBase, 4), DlgMulDiv(it.y, cyBase, 8), DlgMulDiv(it.cx, cxBase, 4),
            DlgMulDiv(it.cy, cyBase, 8), hDlg, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(it.id)), hInstance,
            const_cast<BYTE*>(it.pCreateData));
        if (!IsWindow(hDlg))
            return false;
        if (hCtl == nullptr) {
            if ((info.style & DS_NOFAILCREATE) != 0)
                continue;
            return false;
        }
        if (hFont != nullptr)
            SendMessageA(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        // The button made with the default style is the dialog's default button.
        if ((DlgGetCode(hCtl) & DLGC_DEFPUSHBUTTON) != 0) {
            if (DLGOBJ* rec = DlgFromHandle(hDlg))
                rec->nDefId = it.id;
        }
    }
    return IsWindow(hDlg) != FALSE;
}

// Makes a dialog from a template that may be read up to cb bytes.
HWND DlgCreate(HINSTANCE hInstance, const BYTE* pTemplate, size_t cb, HWND hWndParent, DLGPROC lpDialogFunc,
               LPARAM dwInitParam)
{
    DLGTEMPLATEINFO info;
    if (pTemplate == nullptr || !DlgParseTemplate(pTemplate, cb, info)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    if (DlgRegisterClass() == 0 && info.strClass.empty())
        return nullptr;

    HFONT hFont = nullptr;
    int cxBase = 0;
    int cyBase = 0;
    if ((info.style & DS_SETFONT) != 0)
        hFont = DlgCreateFont(info);
    DlgMeasureFont(hFont, cxBase, cyBase);
    if (cxBase == 0 || cyBase == 0) {
        const LONG lUnits = GetDialogBaseUnits();
        cxBase = LOWORD(lUnits);
        cyBase = HIWORD(lUnits);
    }

    // The dialog styles stay in the window's style word; it is shown once it is ready.
    DWORD dwStyle = info.style & ~WS_VISIBLE;
    DWORD dwExStyle = info.dwExStyle;
    if ((info.style & DS_CONTROL) != 0) {
        // A dialog inside another (a property page) has no caption and hands Tab on.
        dwStyle &= ~(WS_CAPTION | WS_SYSMENU);
        dwExStyle |= WS_EX_CONTROLPARENT;
    }
    if ((info.style & DS_MODALFRAME) != 0)
        dwExStyle |= WS_EX_DLGMODALFRAME;
    // A popup is owned by the top-level window of the window it was made for.
    HWND hOwner = hWndParent;
    if ((dwStyle & WS_CHILD) == 0 && hOwner != nullptr)
        hOwner = GetAncestor(hOwner, GA_ROOT);
    const RECT rc = DlgWindowRect(info, dwStyle, dwExStyle, cxBase, cyBase, hOwner);
    const char* pszClass = info.strClass.empty() ? WC_DIALOG : info.strClass.c_str();
    const HWND hDlg = CreateWindowExA(dwExStyle, pszClass, info.strCaption.c_str(), dwStyle, rc.left, rc.top,
                                      rc.right - rc.left, rc.bottom - rc.top, hOwner, nullptr, hInstance, nullptr);
    if (hDlg == nullptr) {
        if (hFont != nullptr)
            DeleteObject(hFont);
        return nullptr;
    }
    DLGOBJ* rec = DlgFromHandle(hDlg);
    if (rec == nullptr)
        return nullptr;                                // destroyed during its creation
    rec->cxBase = cxBase;
    rec->cyBase = cyBase;
    rec->hFont = hFont;
    rec->bOwnFont = hFont != nullptr;
    SetWindowLongPtrA(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(lpDialogFunc));
    if (hFont != nullptr)
        SendMessageA(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
    if (!DlgCreateControls(hDlg, info, hInstance, hFont, cxBase, cyBase)) {
        if (IsWindow(hDlg))
            DestroyWindow(hDlg);
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    const LRESULT lInit = SendMessageA(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), dwInitParam);
    if (!IsWindow(hDlg))
        return nullptr;
    // TRUE asks for the focus on the first tab stop; FALSE means the dialog placed it itself.
    if (lInit != 0 && ((info.style & DS_CONTROL) == 0 || (info.style & WS_VISIBLE) != 0)) {
        const HWND hFocus = DlgFirstFocus(hDlg);
        if (hFocus != nullptr)
            DlgSetFocus(hDlg, hFocus);
        if (!IsWindow(hDlg))
            return nullptr;
    }
    if ((info.style & WS_VISIBLE) != 0 && !IsWindowVisible(hDlg)) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        if (IsWindow(hDlg))
            UpdateWindow(hDlg);
    }
    return IsWindow(hDlg) ? hDlg : nullptr;
}

// The bytes of a template resource and their count, or null.
const BYTE* DlgLoadTemplate(HINSTANCE hInstance, LPCSTR lpTemplateName, size_t& cb)
{
    HRSRC hRes = FindResourceA(hInstance, lpTemplateName, RT_DIALOG);
    if (hRes == nullptr)
        return nullptr;
    HGLOBAL hData = LoadResource(hInstance, hRes);
    cb = SizeofResource(hInstance, hRes);
    return static_cast<const BYTE*>(LockResource(hData));
}

// The modal loop: until EndDialog, take messages, offer them to the message filter hooks and
// the dialog's keyboard interface, and dispatch the rest. The dialog is shown when the queue
// first runs dry; afterwards each time the queue runs dry the owner hears WM_ENTERIDLE.
INT_PTR DlgRunModal(HWND hDlg, HWND hOwner)
{
    const bool bNoIdle = (GetWindowLongA(hDlg, GWL_STYLE) & DS_NOIDLEMSG) != 0;
    bool bShown = IsWindowVisible(hDlg) != FALSE;
    INT_PTR nResult = -1;
    MSG msg{};
    for (;;) {
        if (DlgIsEnded(hDlg, &nResult) || !IsWindow(hDlg))
            break;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!bShown) {
                bShown = true;
                ShowWindow(hDlg, SW_SHOWNORMAL);
                continue;
            }
            if (!bNoIdle && hOwner != nullptr) {
                SendMessageA(hOwner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hDlg));
                if (DlgIsEnded(hDlg, &nResult) || !IsWindow(hDlg))
                    break;
            }
        }
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // The outer loop must still see the quit request.
            PostQuitMessage(static_cast<int>(msg.wParam));
            nResult = 0;
            break;
        }
        if (!CallMsgFilterA(&msg, MSGF_DIALOGBOX) && !IsDialogMessageA(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return nResult;
}

INT_PTR DlgBox(HINSTANCE hInstance, const BYTE* pTemplate, size_t cb, HWND hWndParent, DLGPROC lpDialogFunc,
               LPARAM dwInitParam)
{
    const HWND hOwner = hWndParent != nullptr ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
    // The window that had the keyboard gets it back when the dialog is gone, as the owner's
    // activation gives it back on the desktop: typing goes on where it stopped.
    const HWND hFocusBefore = GetFocus();
    const HWND hDlg = DlgCreate(hInstance, pTemplate, cb, hOwner, lpDialogFunc, dwInitParam);
    if (hDlg == nullptr)
        return -1;
    // The owner takes no input while the dialog runs; EndDialog gives it back.
    if (hOwner != nullptr && IsWindowEnabled(hOwner)) {
        if (DLGOBJ* rec = DlgFromHandle(hDlg)) {
            rec->hOwner = hOwner;
            EnableWindow(hOwner, FALSE);
        }
    }
    const INT_PTR nResult = DlgRunModal(hDlg, hOwner);
    if (DLGOBJ* rec = DlgFromHandle(hDlg); rec != nullptr && rec->hOwner != nullptr) {
        EnableWindow(rec->hOwner, TRUE);
        rec->hOwner = nullptr;
    }
    // The owner is active again once the dialog is gone, as on the desktop, so that a window
    // that asks for "the active window" next finds it.
    const HWND hActive = GetActiveWindow();
    const bool bOwnerTakesActivation = hActive == nullptr || hActive == hDlg;
    if (IsWindow(hDlg))
        DestroyWindow(hDlg);
    if (bOwnerTakesActivation && hOwner != nullptr && IsWindow(hOwner))
        SetActiveWindow(hOwner);
    DlgGiveFocusBack(hFocusBefore);
    return nResult;
}

}  // namespace

// ---- Records ----

void DlgGiveFocusBack(HWND hFocusBefore)
{
    if (hFocusBefore != nullptr && IsWindow(hFocusBefore) && IsWindowVisible(hFocusBefore) &&
        IsWindowEnabled(hFocusBefore))
        SetFocus(hFocusBefore);
}

bool DlgParseTemplate(const BYTE* p, size_t cb, DLGTEMPLATEINFO& info)
{
    DLGREADER r(p, cb);
    WORD nCount = 0;
    if (cb >= 4 && p[2] == 0xFF && p[3] == 0xFF && p[0] == 1 && p[1] == 0)
        return false;                                  // an extended template: not supported
    if (!r.Dword(info.style) || !r.Dword(info.dwExStyle) || !r.Word(nCount) || !r.Short(info.x) || !r.Short(info.y) ||
        !r.Short(info.cx) || !r.Short(info.cy))
        return false;
    WORD nOrdinal = 0;
    if (!r.NameOrOrdinal(info.strMenu, info.nMenu) || !r.NameOrOrdinal(info.strClass, nOrdinal))
        return false;
    if (nOrdinal != 0)
        info.strClass = "#" + std::to_string(nOrdinal);
    if (!r.Text(info.strCaption))
        return false;
    if ((info.style & DS_SETFONT) != 0 && (!r.Word(info.nPointSize) || !r.Text(info.strFace)))
        return false;
    info.items.clear();
    for (WORD i = 0; i < nCount; ++i) {
        DLGITEMINFO it;
        WORD nClass = 0;
        WORD nTitle = 0;
        WORD cbData = 0;
        if (!r.Align4() || !r.Dword(it.style) || !r.Dword(it.dwExStyle) || !r.Short(it.x) || !r.Short(it.y) ||
            !r.Short(it.cx) || !r.Short(it.cy) || !r.Word(it.id) || !r.NameOrOrdinal(it.strClass, nClass) ||
            !r.NameOrOrdinal(it.strText, nTitle))
            return false;
        if (nClass != 0) {
            const char* pszClass = DlgStandardClass(nClass);
            if (pszClass == nullptr)
                return false;
            it.strClass = pszClass;
        }
        if (nTitle != 0)
            it.strText = "#" + std::to_string(nTitle);
        const BYTE* pData = r.Here();
        if (!r.Word(cbData))
            return false;
        if (cbData != 0) {
            // The size counts the size word itself.
            if (cbData < 2 || !r.Skip(cbData - 2u))
                return false;
            it.pCreateData = pData;
        }
        info.items.push_back(std::move(it));
    }
    info.cbUsed = r.Offset();
    return true;
}

bool DlgReadTemplateSummary(LPCDLGTEMPLATEA lpTemplate, size_t cb, DLGTEMPLATESUMMARY& summary)
{
    DLGTEMPLATEINFO info;
    if (lpTemplate == nullptr || !DlgParseTemplate(reinterpret_cast<const BYTE*>(lpTemplate), cb, info))
        return false;
    summary.style = info.style;
    summary.cx = info.cx;
    summary.cy = info.cy;
    summary.strCaption = info.strCaption;
    summary.nPointSize = info.nPointSize;
    summary.strFace = info.strFace;
    summary.cbTemplate = info.cbUsed;
    return true;
}

DLGOBJ* DlgFromHandle(HWND hDlg)
{
    if (!IsWindow(hDlg))
        return nullptr;
    // A dialog's class keeps the dialog words; a window without them is no dialog.
    const bool bDialogClass = GetClassLongA(hDlg, GCL_CBWNDEXTRA) >= DLGWINDOWEXTRA;
    DLGTABLE& t = Dialogs();
    std::lock_guard<std::mutex> guard(t.lock);
    const auto it = t.dialogs.find(hDlg);
    if (it != t.dialogs.end())
        return it->second.get();
    if (!bDialogClass)
        return nullptr;
    std::unique_ptr<DLGOBJ>& p = t.dialogs[hDlg];
    {
        p = std::make_unique<DLGOBJ>();
        const LONG lUnits = GetDialogBaseUnits();
        p->cxBase = LOWORD(lUnits);
        p->cyBase = HIWORD(lUnits);
    }
    return p.get();
}

void DlgForget(HWND hDlg)
{
    std::unique_ptr<DLGOBJ> p;
    DLGTABLE& t = Dialogs();
    std::lock_guard<std::mutex> guard(t.lock);
    const auto it = t.dialogs.find(hDlg);
    if (it == t.dialogs.end())
        return;
    p = std::move(it->second);
    t.dialogs.erase(it);
    if (p->bOwnFont && p->hFont != nullptr)
        DeleteObject(p->hFont);
}

bool DlgIsEnded(HWND hDlg, INT_PTR* pnResult)
{
    DLGTABLE& t = Dialogs();
    std::lock_guard<std::mutex> guard(t.lock);
    const auto it = t.dialogs.find(hDlg);
    if (it == t.dialogs.end() || !it->second->bEnded)
        return false;
    if (pnResult != nullptr)
        *pnResult = it->second->nResult;
    return true;
}

// ---- Creating and ending ----

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    return DlgCreate(hInstance, reinterpret_cast<const BYTE*>(lpTemplate), kIndirectTemplateLimit, hWndParent,
                     lpDialogFunc, dwInitParam);
}

HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam)
{
    size_t cb = 0;
    const BYTE* p = DlgLoadTemplate(hInstance, lpTemplateName, cb);
    if (p == nullptr)
        return nullptr;
    return DlgCreate(hInstance, p, cb, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    return DlgBox(hInstance, reinterpret_cast<const BYTE*>(hDialogTemplate), kIndirectTemplateLimit, hWndParent,
                  lpDialogFunc, dwInitParam);
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam)
{
    size_t cb = 0;
    const BYTE* p = DlgLoadTemplate(hInstance, lpTemplateName, cb);
    if (p == nullptr)
        return -1;
    return DlgBox(hInstance, p, cb, hWndParent, lpDialogFunc, dwInitParam);
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult)
{
    DLGOBJ* rec = DlgFromHandle(hDlg);
    if (rec == nullptr) {
        SetLastError(IsWindow(hDlg) ? kErrorWindowNotDialog : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    rec->bEnded = true;
    rec->nResult = nResult;
    // The owner first, so that it can take the activation the hidden dialog gives up.
    const HWND hOwner = rec->hOwner;
    rec->hOwner = nullptr;
    if (hOwner != nullptr)
        EnableWindow(hOwner, TRUE);
    if (IsWindow(hDlg))
        SetWindowPos(hDlg, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    // A modal loop waiting for a message wakes and sees the end.
    PostMessageA(hDlg, WM_NULL, 0, 0);
    return TRUE;
}

// ---- The dialog class's procedure ----

namespace {

// Messages whose answer is the dialog procedure's own result rather than DWLP_MSGRESULT.
bool DlgReturnsDirectly(UINT uMsg)
{
    switch (uMsg) {
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
    case WM_CTLCOLOR:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

// Keeps the control that has the focus, to give it back when the dialog is active again.
void DlgSaveFocus(HWND hDlg)
{
    const HWND hFocus = GetFocus();
    if (hFocus == nullptr || !IsChild(hDlg, hFocus))
        return;
    if (DLGOBJ* rec = DlgFromHandle(hDlg))
        rec->hFocusSaved = hFocus;
}

void DlgRestoreFocus(HWND hDlg)
{
    if (IsIconic(hDlg))
        return;
    const HWND hFocus = GetFocus();
    if (hFocus != nullptr && IsChild(hDlg, hFocus))
        return;                                        // a control already has it
    DLGOBJ* rec = DlgFromHandle(hDlg);
    if (rec == nullptr)
        return;
    HWND hTo = rec->hFocusSaved;
    if (hTo == nullptr || !IsWindow(hTo) || !IsChild(hDlg, hTo))
        hTo = DlgFirstFocus(hDlg);
    if (hTo != nullptr)
        DlgSetFocus(hDlg, hTo);
}

// DM_SETDEFID: the old default button loses its border, the new one gets it.
void DlgSetDefId(HWND hDlg, WORD nId)
{
    DLGOBJ* rec = DlgFromHandle(hDlg);
    if (rec == nullptr)
        return;
    const HWND hOld = rec->nDefId != 0 ? GetDlgItem(hDlg, rec->nDefId) : nullptr;
    rec->nDefId = nId;
    if (hOld != nullptr && (DlgGetCode(hOld) & DLGC_DEFPUSHBUTTON) != 0)
        DlgSetButtonKind(hOld, BS_PUSHBUTTON);
    const HWND hNew = nId != 0 ? GetDlgItem(hDlg, nId) : nullptr;
    if (hNew != nullptr && (DlgGetCode(hNew) & DLGC_UNDEFPUSHBUTTON) != 0)
        DlgSetButtonKind(hNew, BS_DEFPUSHBUTTON);
}

// What a dialog does with a message its procedure left alone.
LRESULT DlgDefault(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_ERASEBKGND: {
        HBRUSH hbr = reinterpret_cast<HBRUSH>(SendMessageA(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
        if (hbr == nullptr)
            hbr = GetSysColorBrush(COLOR_3DFACE);
        RECT rc{};
        GetClientRect(hDlg, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, hbr);
        return 1;
    }
    case WM_SETFONT:
        if (DLGOBJ* rec = DlgFromHandle(hDlg))
            rec->hFont = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT: {
        const DLGOBJ* rec = DlgFromHandle(hDlg);
        return rec == nullptr ? 0 : reinterpret_cast<LRESULT>(rec->hFont);
    }
    case WM_SHOWWINDOW:
        if (wParam == FALSE)
            DlgSaveFocus(hDlg);
        return DefWindowProcA(hDlg, uMsg, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            DlgRestoreFocus(hDlg);
        else
            DlgSaveFocus(hDlg);
        return 0;
    case WM_SETFOCUS:
        DlgRestoreFocus(hDlg);
        return 0;
    case WM_CLOSE: {
        // Closing is pressing Cancel, unless Cancel is disabled.
        const HWND hCancel = GetDlgItem(hDlg, IDCANCEL);
        if (hCancel != nullptr && !IsWindowEnabled(hCancel)) {
            MessageBeep(0);
            return 0;
        }
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
        return 0;
    }
    case DM_GETDEFID: {
        const DLGOBJ* rec = DlgFromHandle(hDlg);
        if (rec == nullptr || rec->nDefId == 0)
            return 0;
        return MAKELONG(rec->nDefId, DC_HASDEFID);
    }
    case DM_SETDEFID:
        DlgSetDefId(hDlg, LOWORD(wParam));
        return TRUE;
    case DM_REPOSITION:
        return 0;
    case WM_NEXTDLGCTL: {
        HWND hTo = nullptr;
        if (LOWORD(lParam) != 0) {
            hTo = reinterpret_cast<HWND>(wParam);
        } else {
            const HWND hFocus = GetFocus();
            const bool bInside = hFocus != nullptr && IsChild(hDlg, hFocus);
            hTo = GetNextDlgTabItem(hDlg, bInside ? hFocus : nullptr, wParam != 0);
        }
        if (hTo != nullptr && IsChild(hDlg, hTo))
            DlgSetFocus(hDlg, hTo);
        return 0;
    }
    case WM_GETDLGCODE:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return 0;
    case WM_NCDESTROY: {
        const LRESULT lr = DefWindowProcA(hDlg, uMsg, wParam, lParam);
        DlgForget(hDlg);
        return lr;
    }
    default:
        return DefWindowProcA(hDlg, uMsg, wParam, lParam);
    }
}

}  // namespace

LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, DWLP_DLGPROC));
    if (proc != nullptr) {
        SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
        const INT_PTR nAnswer = proc(hDlg, Msg, wParam, lParam);
        if (nAnswer != 0) {
            if (DlgReturnsDirectly(Msg))
                return nAnswer;
            return IsWindow(hDlg) ? GetWindowLongPtrA(hDlg, DWLP_MSGRESULT) : 0;
        }
        if (!IsWindow(hDlg) && Msg != WM_NCDESTROY)
            return 0;
    }
    return DlgDefault(hDlg, Msg, wParam, lParam);
}

// ---- Units ----

LONG WINAPI GetDialogBaseUnits()
{
    static const LONG s_lUnits = [] {
        int cx = 0;
        int cy = 0;
        DlgMeasureFont(nullptr, cx, cy);
        if (cx == 0 || cy == 0) {
            cx = 8;
            cy = 16;
        }
        return static_cast<LONG>(MAKELONG(cx, cy));
    }();
    return s_lUnits;
}

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    const DLGOBJ* rec = DlgFromHandle(hDlg);
    if (rec == nullptr || lpRect == nullptr) {
        if (lpRect == nullptr)
            SetLastError(ERROR_INVALID_PARAMETER);
        else
            SetLastError(IsWindow(hDlg) ? kErrorWindowNotDialog : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    lpRect->left = DlgMulDiv(lpRect->left, rec->cxBase, 4);
    lpRect->right = DlgMulDiv(lpRect->right, rec->cxBase, 4);
    lpRect->top = DlgMulDiv(lpRect->top, rec->cyBase, 8);
    lpRect->bottom = DlgMulDiv(lpRect->bottom, rec->cyBase, 8);
    return TRUE;
}

// ---- Items ----

UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
    if (lpTranslated != nullptr)
        *lpTranslated = FALSE;
    char sz[64];
    const HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
    if (hCtl == nullptr)
        return 0;
    const int cch = GetWindowTextA(hCtl, sz, sizeof sz);
    if (cch <= 0 || cch >= static_cast<int>(sizeof sz) - 1)
        return 0;
    // Blanks may stand around the digits; a sign only for signed numbers; anything else, or a
    // value that does not fit, is no number.
    const char* p = sz;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool bNeg = false;
    if (*p == '-' || *p == '+') {
        if (!bSigned && *p == '-')
            return 0;
        bNeg = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    unsigned long long n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + static_cast<unsigned>(*p - '0');
        if (n > 0xFFFFFFFFull)
            return 0;
        ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != '\0')
        return 0;
    if (bSigned && n > (bNeg ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (lpTranslated != nullptr)
        *lpTranslated = TRUE;
    const long long v = bNeg ? -static_cast<long long>(n) : static_cast<long long>(n);
    return static_cast<UINT>(v);
}

BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
    char sz[16];
    if (bSigned)
        std::snprintf(sz, sizeof sz, "%d", static_cast<int>(uValue));
    else
        std::snprintf(sz, sizeof sz, "%u", uValue);
    return SetDlgItemTextA(hDlg, nIDDlgItem, sz);
}
