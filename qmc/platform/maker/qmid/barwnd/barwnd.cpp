// barwnd.cpp: the bar component's object and its window: controls laid out in rows (or in a
// column on a left or right side), plain drawing, presses and state queries reported to the
// notify window, and the floating frame of a palette bar.
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/maker/qmid/qmidprompt.h"
#include "platform/maker/wsh/wshtask.h"

#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/respicture.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace {

// The bar window whose drop list shows (one at a time over all bars), for the keyboard's way to it.
HWND g_hQmidOpenListBar = nullptr;

// One item of a bar's combo box as plain text: the highlight behind a selected item, the
// window's colours behind the others.
LRESULT DrawPlainComboItem(HWND hCombo, HFONT hFont, const DRAWITEMSTRUCT& item)
{
    if (item.hDC == nullptr)
        return FALSE;
    const bool fSelected = (item.itemState & ODS_SELECTED) != 0;
    RECT rc = item.rcItem;
    FillRect(item.hDC, &rc, GetSysColorBrush(fSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (int(item.itemID) < 0)
        return TRUE;
    const LRESULT cch = SendMessageA(hCombo, CB_GETLBTEXTLEN, item.itemID, 0);
    if (cch <= 0)
        return TRUE;
    std::string text(size_t(cch) + 1, '\0');
    (void)SendMessageA(hCombo, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    const HGDIOBJ hOld = hFont != nullptr ? SelectObject(item.hDC, hFont) : nullptr;
    const int nOldMode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF crOld = SetTextColor(item.hDC, GetSysColor(fSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    rc.left += 2;
    DrawTextA(item.hDC, text.c_str(), int(text.size()), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(item.hDC, crOld);
    SetBkMode(item.hDC, nOldMode);
    if (hOld != nullptr)
        SelectObject(item.hDC, hOld);
    return TRUE;
}

constexpr int kBarPad = 2;                 // pixels round the controls
constexpr int kBarGap = 6;                 // width of a separator
constexpr int kBarWideFactor = 4;          // caption and combo controls are this many buttons wide
constexpr int kBarTextMargin = 8;          // a text's room in a button beyond the text itself
constexpr char kBarPaletteClass[] = "QMBarPalette";
constexpr char kBarTipClass[] = "QMBarTip";
// A button's tip: shown once the pointer has rested this long on it, watched so that it goes
// when the pointer leaves.
constexpr UINT_PTR kBarTipTimerShow = 0x7A1;
constexpr UINT_PTR kBarTipTimerWatch = 0x7A2;
constexpr UINT kBarTipDelay = 500;
constexpr UINT kBarTipWatchPeriod = 100;
constexpr int kBarTipMargin = 3;
constexpr int kBarTipBelowPointer = 20;

// The object behind one bar window. It owns its window: the window goes with the object's last
// Release, and an object whose window was destroyed from outside forgets it.
class CQmidBarWindow final : public IBarWindow, public IBarWindowInit {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IBarWindow)
            *ppv = static_cast<IBarWindow*>(this);
        else if (riid == IID_IBarWindowInit)
            *ppv = static_cast<IBarWindowInit*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        const ULONG c = --m_cRef;
        if (c == 0)
            delete this;
        return c;
    }
    HRESULT Init() override
    {
        m_fInitialised = true;
        return S_OK;
    }

    HRESULT Create(const BARCREATE* pCreate, HWND* phWnd) override;
    HRESULT LoadBar(WORD wStore, WORD wResource, WORD wContext) override;
    HRESULT SaveBar(WORD wStore, const WCHAR16* pwszName, WORD* pwResource) override;
    HRESULT GetStyle(DWORD* pdwStyle) override;
    HRESULT SetStyle(DWORD dwStyle, DWORD dwReserved) override;
    HRESULT Recalc() override;
    HRESULT DeleteItem(DWORD dwValue, int nBy) override;
    HRESULT Show(int nShow, DWORD dwReserved) override;
    HRESULT UpdateControls() override;
    LRESULT SendBarMessage(UINT uMessage, void* pData) override;
    HRESULT GetWindow(HWND* phWnd) override;
    HRESULT GetRowHeight(int nRows, WORD* pcy) override;
    HRESULT GetBarInfo(BARWNDINFO* pInfo) override;
    HRESULT GetControlInfo(int iControl, BARCTLINFO* pInfo) override;
    HRESULT FindControl(WORD wCommand, int* piControl) override;
    HRESULT GetControlRect(int iControl, RECT* prc) override;
    HRESULT SetControlCaption(int iControl, const BARCTLINFO* pInfo, BOOL fRedraw) override;
    HRESULT OfferMnemonic(WCHAR16 ch) override;

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The close box of a palette bar's frame: the notify window decides (BARN_CLOSE).
    void CloseBoxPressed() { (void)Notify(BARN_CLOSE, 0, nullptr, 0); }

private:
    ~CQmidBarWindow()
    {
        // The palettes go first, while the bar can still tell its notify window.
        DestroyDropPalettes();
        HideTip(true);
        if (m_hWnd != nullptr && IsWindow(m_hWnd)) {
            SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
            DestroyWindow(m_hWnd);
        }
        DestroyPaletteFrame();
        DropPictures();
    }

    // Forgets the pictures made so far (they are made again, in the colours of the time, when
    // next drawn).
    void DropPictures()
    {
        for (auto& [wCommand, pictures] : m_pictures) {
            if (pictures.hbmNormal != nullptr)
                DeleteObject(pictures.hbmNormal);
            if (pictures.hbmUnavailable != nullptr)
                DeleteObject(pictures.hbmUnavailable);
        }
        m_pictures.clear();
    }

    // A command's picture made ready for a button: the transparent pixels already the button's
    // face, once as it is and once greyed for an unavailable command. Null: no picture.
    struct BUTTONPICTURES {
        HBITMAP hbmNormal = nullptr;
        HBITMAP hbmUnavailable = nullptr;
        SIZE size{};
    };
    const BUTTONPICTURES& PicturesOf(WORD wCommand) const;
    const char* TextOf(const BARCONTROL& c) const;
    bool ShowsPicture(const BARCONTROL& c) const;
    bool ShowsText(const BARCONTROL& c) const;
    int TextWidth(const char* psz) const;
    void PaintButtonFace(HDC hdc, const BARCONTROL& c);

    bool Vertical() const { return (m_dwStyle & (kBarStyleLeft | kBarStyleRight)) != 0; }
    bool Floating() const { return (m_dwStyle & kBarStylePalette) != 0; }
    int ControlWidth(const BARCONTROL& c) const;
    void Take(const QMIDBARRES& bar, WORD wStore, WORD wResource);
    void Layout(bool fKeepWidth = false);
    void Paint(HDC hdc);
    int HitTest(POINT pt) const;
    LRESULT Notify(UINT uCode, LPARAM lParam, BARCONTROL* pControl, BYTE bFlags);
    void RunContextMenu(POINT ptScreen);
    bool MakePaletteFrame();
    void DestroyPaletteFrame();
    void PlacePalette(const LONG* pl);
    void MakeDropPalettes();
    void PlaceCustom(const BARCONTROL& c) const;
    void MakeComboBox(size_t i);
    void MakeDropList(size_t i);
public:
    void OpenDropList(size_t i);
    void CloseDropList(bool fPicked);
    LRESULT DropControl(size_t i);
    int m_iOpenList = -1;              // the control whose drop list shows, or -1
    // The window of the drop list that shows; null when none does.
    HWND OpenListWindow() const
    {
        return m_iOpenList >= 0 && size_t(m_iOpenList) < m_controls.size() ? m_controls[size_t(m_iOpenList)].hWnd : nullptr;
    }
private:
    BARCONTROL* ComboById(UINT uId);
    LRESULT ComboCommand(HWND hCombo, UINT uCode);
    void DestroyDropPalettes();
    void DestroyControlWindow(size_t i);

    std::atomic<ULONG> m_cRef{1};
    bool m_fInitialised = false;
    HWND m_hWnd = nullptr;
    HWND m_hWndNotify = nullptr;
    HWND m_hWndParent = nullptr;       // the parent given at creation (a docked bar's parent)
    HWND m_hWndPalette = nullptr;      // the floating frame of a palette bar
    HFONT m_hFont = nullptr;
    DWORD m_dwStyle = 0;
    SIZE m_button{21, 20};
    SIZE m_image{16, 16};
    HINSTANCE m_hInstance = nullptr;   // the language resource library the pictures come from
    mutable std::map<WORD, BUTTONPICTURES> m_pictures;   // by command, loaded when first drawn
    mutable std::map<WORD, std::string> m_barTexts;      // the commands' bar texts, read when first needed
    WORD m_wStore = 0;
    WORD m_wResource = 0xFFFF;
    WORD m_wContext = 0;
    WCHAR16 m_szName[64] = {};
    std::vector<BARCONTROL> m_controls;
    LONG m_alPalette[4] = {};
    int m_cxLimit = 0;                 // the width a docked horizontal bar wraps at (0: none)
    int m_cRows = 1;
    bool m_fScrollBar = false;
public:
    int m_nPromptDelay = 0;
    int m_iTipControl = -1;            // the control the pointer rests on, or -1
    HWND m_hTip = nullptr;             // the tip pop-up while it shows
    void TrackTip(POINT pt);
    void ShowTip();
    void HideTip(bool fForget);
    bool PointerOver(int iControl) const;
};

// The tip pop-up: its text on the tip colour in a thin frame.
LRESULT CALLBACK BarTipWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_PAINT) {
        PAINTSTRUCT ps{};
        const HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc{};
        GetClientRect(hWnd, &rc);
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_INFOBK));
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_INFOTEXT));
        char sz[kBarCaptionChars * 4 + 1] = {};
        GetWindowTextA(hWnd, sz, int(sizeof sz));
        const auto hFont = reinterpret_cast<HFONT>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        const HGDIOBJ hOld = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
        rc.left += kBarTipMargin;
        DrawTextA(hdc, sz, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (hOld != nullptr)
            SelectObject(hdc, hOld);
        EndPaint(hWnd, &ps);
        return 0;
    }
    if (uMsg == WM_NCHITTEST)
        return HTTRANSPARENT;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK BarPaletteFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

std::once_flag g_barClassOnce;

void RegisterBarClasses()
{
    std::call_once(g_barClassOnce, [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = CQmidBarWindow::WndProc;
        wc.lpszClassName = kQmidBarClass;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        RegisterClassA(&wc);
        WNDCLASSA wt{};
        wt.lpfnWndProc = BarTipWndProc;
        wt.lpszClassName = kBarTipClass;
        wt.hbrBackground = GetSysColorBrush(COLOR_INFOBK);
        RegisterClassA(&wt);
        WNDCLASSA wp{};
        wp.lpfnWndProc = BarPaletteFrameProc;
        wp.lpszClassName = kBarPaletteClass;
        wp.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        RegisterClassA(&wp);
    });
}

CQmidBarWindow* FromWindow(HWND hWnd)
{
    return reinterpret_cast<CQmidBarWindow*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

// The floating frame of a palette bar: its close box asks the bar's notify window, which hides
// the bar or leaves it; the frame is not closed by it.
LRESULT CALLBACK BarPaletteFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CLOSE) {
        if (CQmidBarWindow* p = FromWindow(FindWindowExA(hWnd, nullptr, kQmidBarClass, nullptr)); p != nullptr)
            p->CloseBoxPressed();
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

bool Valid(const std::vector<BARCONTROL>& v, int i) { return i >= 0 && size_t(i) < v.size(); }

HRESULT MakeBarWindow(REFIID riid, void** ppv)
{
    auto* p = new (std::nothrow) CQmidBarWindow;
    if (p == nullptr)
        return E_OUTOFMEMORY;
    const HRESULT hr = p->QueryInterface(riid, ppv);
    p->Release();
    return hr;
}

CComMakerFactory g_barFactory(MakeBarWindow);
std::mutex g_barPublishLock;
DWORD g_dwBarCookie = 0;

}  // namespace

HRESULT QmidBarWindowPublish()
{
    std::lock_guard<std::mutex> guard(g_barPublishLock);
    if (g_dwBarCookie != 0) {
        IClassFactory* pFactory = nullptr;
        if (SUCCEEDED(CoGetClassObject(CLSID_QmidBarWindow, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                       reinterpret_cast<void**>(&pFactory)))) {
            pFactory->Release();
            return S_FALSE;
        }
    }
    return CoRegisterClassObject(CLSID_QmidBarWindow, &g_barFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                 &g_dwBarCookie);
}

// ---- Creation and content ----

HRESULT CQmidBarWindow::Create(const BARCREATE* pCreate, HWND* phWnd)
{
    if (pCreate == nullptr || phWnd == nullptr || pCreate->cbSize != kBarCreateSize)
        return E_INVALIDARG;
    *phWnd = nullptr;
    if (m_hWnd != nullptr)
        return E_UNEXPECTED;
    // The bar named by the caption, from its store, else from the program's own.
    QMIDBARRES bar;
    WORD wStore = pCreate->wStore;
    WORD wResource = 0xFFFF;
    if (pCreate->pwszCaption != nullptr && pCreate->pwszCaption[0] != 0) {
        wResource = wStore != 0 ? QmidBarFind(wStore, pCreate->pwszCaption) : 0xFFFF;
        if (wResource == 0xFFFF) {
            wStore = 0;
            wResource = QmidBarFind(0, pCreate->pwszCaption);
        }
        if (wResource == 0xFFFF || !QmidBarLoad(wStore, wResource, bar))
            return E_FAIL;
    }
    RegisterBarClasses();
    m_hWndNotify = pCreate->hWndNotify;
    m_hWndParent = pCreate->hWndParent;
    m_hFont = pCreate->hFont;
    m_dwStyle = pCreate->dwStyle;
    m_button = SIZE{LONG(pCreate->cxButton), LONG(pCreate->cyButton)};
    m_image = SIZE{LONG(std::clamp<DWORD>(pCreate->cxImage, 1, kResPictureMaxSide)),
                   LONG(std::clamp<DWORD>(pCreate->cyImage, 1, kResPictureMaxSide))};
    m_hInstance = pCreate->hInstance;
    std::copy(std::begin(pCreate->alPalette), std::end(pCreate->alPalette), m_alPalette);
    const HWND hWnd = CreateWindowExA(0, kQmidBarClass, "", (m_hWndParent != nullptr ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                      0, 0, 1, 1, m_hWndParent, nullptr, pCreate->hInstance, nullptr);
    if (hWnd == nullptr)
        return E_FAIL;
    m_hWnd = hWnd;
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (Floating() && !MakePaletteFrame()) {
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        DestroyWindow(hWnd);
        m_hWnd = nullptr;
        return E_FAIL;
    }
    Take(bar, wStore, wResource);
    Layout();
    *phWnd = hWnd;
    return S_OK;
}

// Every palette button gets its drop-down palette window, which the notify window fills.
void CQmidBarWindow::MakeDropPalettes()
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        BARCONTROL& c = m_controls[i];
        if ((c.wKind & kBarCtlPalette) == 0 || (c.wKind & (kBarCtlCombo | kBarCtlSeparator)) != 0 || c.hWnd != nullptr)
            continue;
        c.hWnd = QmidPaletteCreate(m_hWnd, c.wCommand);
        if (c.hWnd != nullptr)
            Notify(BARN_PALETTECREATE, LPARAM(i), &c, 0);
        if (m_hWnd == nullptr)
            return;
    }
    // A combo control is a drop-down combo box with an edit field, drawn by its owner; the
    // notify window takes it over (its procedure, its list) when it is made.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        MakeComboBox(i);
        if (m_hWnd == nullptr)
            return;
    }
    // A caption control is a drop-down list button: its list is made hidden, and the notify
    // window may take it over.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        MakeDropList(i);
        if (m_hWnd == nullptr)
            return;
    }
    // A custom control leaves a gap that the notify window fills with a window of its own.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        BARCONTROL& c = m_controls[i];
        if ((c.wKind & kBarCtlCustom) == 0 || (c.wKind & kBarCtlSeparator) != 0 || c.hWnd != nullptr)
            continue;
        Notify(BARN_CUSTOMCREATE, LPARAM(i), &c, 0);
        if (m_hWnd == nullptr)
            return;
        PlaceCustom(c);
    }
}

void CQmidBarWindow::PlaceCustom(const BARCONTROL& c) const
{
    if ((c.wKind & (kBarCtlCustom | kBarCtlCombo)) == 0 || c.hWnd == nullptr || !IsWindow(c.hWnd))
        return;
    // A drop-down combo box keeps the height of its field; the list's room is its own.
    if ((c.wKind & kBarCtlCombo) != 0) {
        RECT rcNow{};
        GetWindowRect(c.hWnd, &rcNow);
        SetWindowPos(c.hWnd, nullptr, c.rc.left, c.rc.top, c.rc.right - c.rc.left, rcNow.bottom - rcNow.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else
        MoveWindow(c.hWnd, c.rc.left, c.rc.top, c.rc.right - c.rc.left, c.rc.bottom - c.rc.top, TRUE);
    ShowWindow(c.hWnd, SW_SHOW);
}

namespace {

// Enter in a combo box's edit field is the bar's: it tells the notify window that the typed
// text is to be applied. Escape leaves the field as it is. Everything else is the field's.
LRESULT CALLBACK BarComboEditProc(HWND hEdit, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const auto pfnOld = reinterpret_cast<WNDPROC>(GetPropA(hEdit, "QMBarEditProc"));
    if (uMsg == WM_KEYDOWN && wParam == VK_RETURN) {
        const HWND hCombo = GetParent(hEdit);
        if (SendMessageA(hCombo, CB_GETDROPPEDSTATE, 0, 0) == 0) {
            SendMessageA(GetParent(hCombo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hCombo), BARN_COMBOENTER),
                         reinterpret_cast<LPARAM>(hCombo));
            return 0;
        }
    }
    if (uMsg == WM_CHAR && (wParam == '\r' || wParam == 27))
        return 0;
    if (uMsg == WM_NCDESTROY) {
        RemovePropA(hEdit, "QMBarEditProc");
        SetWindowLongPtrA(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
    }
    return pfnOld != nullptr ? CallWindowProcA(pfnOld, hEdit, uMsg, wParam, lParam) : DefWindowProcA(hEdit, uMsg, wParam, lParam);
}

}  // namespace

void CQmidBarWindow::MakeComboBox(size_t i)
{
    BARCONTROL& c = m_controls[i];
    if ((c.wKind & kBarCtlCombo) == 0 || (c.wKind & kBarCtlSeparator) != 0 || c.hWnd != nullptr || Vertical())
        return;
    const DWORD dwStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    c.hWnd = CreateWindowExA(0, "COMBOBOX", "", dwStyle, c.rc.left, c.rc.top, c.rc.right - c.rc.left, kBarComboDropHeight,
                             m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.wCommand)), nullptr, nullptr);
    if (c.hWnd == nullptr)
        return;
    if (m_hFont != nullptr)
        SendMessageA(c.hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    if (const HWND hEdit = GetDlgItem(c.hWnd, kBarComboEditId); hEdit != nullptr) {
        SetPropA(hEdit, "QMBarEditProc",
                 reinterpret_cast<HANDLE>(SetWindowLongPtrA(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BarComboEditProc))));
    }
    ShowWindow(c.hWnd, SW_SHOW);
    Notify(BARN_SUBCLASS, LPARAM(i), &c, 0);
}

namespace {

constexpr char kBarListProp[] = "QMBarDropList";

// What a drop list keeps beside its list box: the box's procedure, the bar and the marks.
struct BARDROPLIST {
    WNDPROC pfnOld = nullptr;
    HWND hBar = nullptr;
    std::vector<bool> marks;
};

BARDROPLIST* DropListOf(HWND hList) { return static_cast<BARDROPLIST*>(GetPropA(hList, kBarListProp)); }

std::string Narrow16(const WCHAR16* pw)
{
    std::string s;
    for (; pw != nullptr && *pw != 0; ++pw)
        s.push_back(*pw < 0x100 ? char(*pw) : '?');
    return s;
}

// A check mark, two strokes, in the left of an entry's row.
void DrawMark(HDC hdc, const RECT& rc)
{
    const int x = rc.left + 3, y = (rc.top + rc.bottom) / 2;
    for (int k = 0; k < 2; ++k) {
        MoveToEx(hdc, x, y - 1 + k, nullptr);
        LineTo(hdc, x + 3, y + 2 + k);
        LineTo(hdc, x + 9, y - 4 + k);
    }
}

// The height of a row: what the list's procedure answers to WM_MEASUREITEM sent to the list (a
// procedure in front may give each row its own), else the list's item height.
int DropListRowHeight(HWND hList, WNDPROC pfnOld, int i)
{
    const int cyItem = std::max(1, int(CallWindowProcA(pfnOld, hList, LB_GETITEMHEIGHT, 0, 0)));
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, UINT(GetDlgCtrlID(hList)), UINT(i), 0, UINT(cyItem),
                          ULONG_PTR(CallWindowProcA(pfnOld, hList, LB_GETITEMDATA, WPARAM(i), 0))};
    SendMessageA(hList, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return mis.itemHeight > 0 ? int(mis.itemHeight) : cyItem;
}

// The entry whose row holds the client point's y, or -1.
int DropListEntryAt(HWND hList, WNDPROC pfnOld, POINT pt)
{
    RECT rc{};
    GetClientRect(hList, &rc);
    if (!PtInRect(&rc, pt))
        return -1;
    const int cEntries = int(CallWindowProcA(pfnOld, hList, LB_GETCOUNT, 0, 0));
    int y = 1;
    for (int i = std::max(0, int(CallWindowProcA(pfnOld, hList, LB_GETTOPINDEX, 0, 0))); i < cEntries && y < rc.bottom; ++i) {
        const int cy = DropListRowHeight(hList, pfnOld, i);
        if (pt.y >= y && pt.y < y + cy)
            return i;
        y += cy;
    }
    return -1;
}

LRESULT CALLBACK BarDropListProc(HWND hList, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    BARDROPLIST* d = DropListOf(hList);
    if (d == nullptr)
        return DefWindowProcA(hList, uMsg, wParam, lParam);
    const WNDPROC pfnOld = d->pfnOld;
    switch (uMsg) {
    case kQmidListSetMark: {
        if (lParam < 0 || lParam >= LPARAM(SendMessageA(hList, LB_GETCOUNT, 0, 0)))
            return LB_ERR;
        if (size_t(lParam) >= d->marks.size())
            d->marks.resize(size_t(lParam) + 1, false);
        d->marks[size_t(lParam)] = wParam != 0;
        InvalidateRect(hList, nullptr, TRUE);
        return 0;
    }
    case kQmidListAppendWide:
        return CallWindowProcA(pfnOld, hList, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(Narrow16(reinterpret_cast<const WCHAR16*>(lParam)).c_str()));
    case kQmidListInsertWide:
        return CallWindowProcA(pfnOld, hList, LB_INSERTSTRING, wParam,
                               reinterpret_cast<LPARAM>(Narrow16(reinterpret_cast<const WCHAR16*>(lParam)).c_str()));
    case kQmidListFindWide:
        return CallWindowProcA(pfnOld, hList, LB_FINDSTRINGEXACT, WPARAM(-1),
                               reinterpret_cast<LPARAM>(Narrow16(reinterpret_cast<const WCHAR16*>(lParam)).c_str()));
    case kQmidListGetWide: {
        const LRESULT cch = CallWindowProcA(pfnOld, hList, LB_GETTEXTLEN, wParam, 0);
        auto* pw = reinterpret_cast<WCHAR16*>(lParam);
        if (cch == LB_ERR || pw == nullptr)
            return LB_ERR;
        std::string s(size_t(cch) + 1, '\0');
        CallWindowProcA(pfnOld, hList, LB_GETTEXT, wParam, reinterpret_cast<LPARAM>(s.data()));
        for (LRESULT k = 0; k < cch; ++k)
            pw[k] = WCHAR16(BYTE(s[size_t(k)]));
        pw[cch] = 0;
        return cch;
    }
    case LB_RESETCONTENT:
        d->marks.clear();
        break;
    case LB_DELETESTRING:
        if (wParam < d->marks.size())
            d->marks.erase(d->marks.begin() + ptrdiff_t(wParam));
        break;
    // The list draws its rows itself, each through WM_DRAWITEM sent to the list, so that a
    // procedure the notify window put in front of this one may draw them its own way.
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        const HDC hdc = BeginPaint(hList, &ps);
        RECT rcClient{};
        GetClientRect(hList, &rcClient);
        FillRect(hdc, &rcClient, GetSysColorBrush(COLOR_WINDOW));
        const HGDIOBJ hOldFont = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageA(hList, WM_GETFONT, 0, 0)));
        const int cEntries = int(CallWindowProcA(pfnOld, hList, LB_GETCOUNT, 0, 0));
        const int iTop = std::max(0, int(CallWindowProcA(pfnOld, hList, LB_GETTOPINDEX, 0, 0)));
        const LRESULT iSel = CallWindowProcA(pfnOld, hList, LB_GETCURSEL, 0, 0);
        int y = 1;
        for (int i = iTop; i < cEntries && y < rcClient.bottom; ++i) {
            const int cy = DropListRowHeight(hList, pfnOld, i);
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_LISTBOX;
            dis.CtlID = UINT(GetDlgCtrlID(hList));
            dis.itemID = UINT(i);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = i == iSel ? ODS_SELECTED : 0;
            dis.hwndItem = hList;
            dis.hDC = hdc;
            dis.rcItem = RECT{1, y, rcClient.right - 1, y + cy};
            y += cy;
            dis.itemData = ULONG_PTR(CallWindowProcA(pfnOld, hList, LB_GETITEMDATA, WPARAM(i), 0));
            SendMessageA(hList, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        }
        if (hOldFont != nullptr)
            SelectObject(hdc, hOldFont);
        FrameRect(hdc, &rcClient, GetSysColorBrush(COLOR_WINDOWFRAME));
        EndPaint(hList, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    // A row: the entry's text, its mark at the left, the selection highlighted.
    case WM_DRAWITEM: {
        const auto* pdis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (pdis == nullptr || pdis->itemID == UINT(-1))
            return TRUE;
        const bool fSelected = (pdis->itemState & ODS_SELECTED) != 0;
        FillRect(pdis->hDC, &pdis->rcItem, GetSysColorBrush(fSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetBkMode(pdis->hDC, TRANSPARENT);
        SetTextColor(pdis->hDC, GetSysColor(fSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const LRESULT cch = CallWindowProcA(pfnOld, hList, LB_GETTEXTLEN, pdis->itemID, 0);
        std::string s(cch > 0 ? size_t(cch) + 1 : 1, '\0');
        if (cch > 0)
            CallWindowProcA(pfnOld, hList, LB_GETTEXT, pdis->itemID, reinterpret_cast<LPARAM>(s.data()));
        if (pdis->itemID < d->marks.size() && d->marks[pdis->itemID]) {
            const HGDIOBJ hPen = SelectObject(pdis->hDC, GetStockObject(fSelected ? WHITE_PEN : BLACK_PEN));
            DrawMark(pdis->hDC, pdis->rcItem);
            SelectObject(pdis->hDC, hPen);
        }
        RECT rcText = pdis->rcItem;
        rcText.left += 16;
        DrawTextA(pdis->hDC, s.c_str(), -1, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return TRUE;
    }
    // While it shows, the list holds the pointer: a move selects the entry under it, a release
    // on an entry chooses it, a press outside closes the list.
    case WM_MOUSEMOVE: {
        const int i = DropListEntryAt(hList, pfnOld, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (i >= 0 && LRESULT(i) != CallWindowProcA(pfnOld, hList, LB_GETCURSEL, 0, 0)) {
            CallWindowProcA(pfnOld, hList, LB_SETCURSEL, WPARAM(i), 0);
            InvalidateRect(hList, nullptr, FALSE);
        }
        return 0;
    }
    case WM_MEASUREITEM:
        return TRUE;   // the row keeps the list's item height
    case WM_LBUTTONDOWN: {
        RECT rc{};
        GetClientRect(hList, &rc);
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (!PtInRect(&rc, pt)) {
            // A press on the list's own scroll bar pages it up or down (above or below the
            // middle); anywhere else outside the list closes it.
            POINT ptScreen = pt;
            ClientToScreen(hList, &ptScreen);
            RECT rcWindow{};
            GetWindowRect(hList, &rcWindow);
            if ((GetWindowLongPtrA(hList, GWL_STYLE) & WS_VSCROLL) != 0 && PtInRect(&rcWindow, ptScreen)) {
                const int cyItem = std::max(1, int(CallWindowProcA(pfnOld, hList, LB_GETITEMHEIGHT, 0, 0)));
                const int cPage = std::max(1, int(rc.bottom) / cyItem - 1);
                const int iTop = int(CallWindowProcA(pfnOld, hList, LB_GETTOPINDEX, 0, 0));
                CallWindowProcA(pfnOld, hList, LB_SETTOPINDEX, WPARAM(std::max(0, pt.y < rc.bottom / 2 ? iTop - cPage : iTop + cPage)), 0);
                InvalidateRect(hList, nullptr, FALSE);
                return 0;
            }
            if (CQmidBarWindow* p = FromWindow(d->hBar))
                p->CloseDropList(false);
            return 0;
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        const int iTop = int(CallWindowProcA(pfnOld, hList, LB_GETTOPINDEX, 0, 0));
        const int nStep = GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3;
        CallWindowProcA(pfnOld, hList, LB_SETTOPINDEX, WPARAM(std::max(0, iTop + nStep)), 0);
        InvalidateRect(hList, nullptr, FALSE);
        return 0;
    }
    case WM_LBUTTONUP: {
        RECT rc{};
        GetClientRect(hList, &rc);
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int i = DropListEntryAt(hList, pfnOld, pt);
        if (PtInRect(&rc, pt) && i >= 0) {
            CallWindowProcA(pfnOld, hList, LB_SETCURSEL, WPARAM(i), 0);
            if (CQmidBarWindow* p = FromWindow(d->hBar))
                p->CloseDropList(true);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE || wParam == VK_RETURN) {
            if (CQmidBarWindow* p = FromWindow(d->hBar))
                p->CloseDropList(wParam == VK_RETURN);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemovePropA(hList, kBarListProp);
        SetWindowLongPtrA(hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        delete d;
        return CallWindowProcA(pfnOld, hList, uMsg, wParam, lParam);
    default:
        break;
    }
    return CallWindowProcA(pfnOld, hList, uMsg, wParam, lParam);
}

}  // namespace

void CQmidBarWindow::MakeDropList(size_t i)
{
    BARCONTROL& c = m_controls[i];
    if ((c.wKind & kBarCtlCaption) == 0 || (c.wKind & (kBarCtlCombo | kBarCtlPalette | kBarCtlCustom | kBarCtlSeparator)) != 0 ||
        c.hWnd != nullptr)
        return;
    const DWORD dwStyle = WS_POPUP | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    // A pop-up's menu argument is a menu, not an identifier: the list has none.
    c.hWnd = CreateWindowExA(0, "LISTBOX", "", dwStyle, 0, 0, m_button.cx * kBarWideFactor, m_button.cy, m_hWnd, nullptr,
                             nullptr, nullptr);
    if (c.hWnd == nullptr)
        return;
    if (m_hFont != nullptr)
        SendMessageA(c.hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    auto* d = new BARDROPLIST;
    d->hBar = m_hWnd;
    d->pfnOld = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(c.hWnd, GWLP_WNDPROC));
    SetPropA(c.hWnd, kBarListProp, d);
    SetWindowLongPtrA(c.hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BarDropListProc));
    Notify(BARN_CONTROLCREATED, LPARAM(i), &c, 0);
}

// The list shows below its control, as wide as its widest entry (never narrower than the
// control) and as many rows high as the notify window asks (kBarDropListRows at most otherwise),
// unless the notify window placed it itself. It holds the pointer while it shows.
void CQmidBarWindow::OpenDropList(size_t i)
{
    if (i >= m_controls.size() || m_hWnd == nullptr)
        return;
    if (m_iOpenList >= 0)
        CloseDropList(false);
    BARCONTROL& c = m_controls[i];
    const HWND hList = c.hWnd;
    if (hList == nullptr || !IsWindow(hList) || DropListOf(hList) == nullptr)
        return;
    const LRESULT lPlace = Notify(BARN_PLACELIST, LPARAM(i), &c, 0);
    if (m_hWnd == nullptr || !IsWindow(hList))
        return;
    if (lPlace != -1) {
        const int cEntries = int(SendMessageA(hList, LB_GETCOUNT, 0, 0));
        const int cRows = std::max(1, lPlace > 0 ? int(lPlace) : std::min(cEntries, kBarDropListRows));
        const auto pfnList = DropListOf(hList)->pfnOld;
        int cyRows = 0;
        for (int k = 0; k < cRows; ++k)
            cyRows += k < cEntries ? DropListRowHeight(hList, pfnList, k)
                                   : std::max(1, int(CallWindowProcA(pfnList, hList, LB_GETITEMHEIGHT, 0, 0)));
        int cx = c.rc.right - c.rc.left;
        if (const HDC hdc = GetDC(hList)) {
            const HGDIOBJ hOld = m_hFont != nullptr ? SelectObject(hdc, m_hFont) : nullptr;
            for (int k = 0; k < cEntries; ++k) {
                std::string s(size_t(std::max<LRESULT>(0, SendMessageA(hList, LB_GETTEXTLEN, WPARAM(k), 0))) + 1, '\0');
                SendMessageA(hList, LB_GETTEXT, WPARAM(k), reinterpret_cast<LPARAM>(s.data()));
                SIZE size{};
                GetTextExtentPoint32A(hdc, s.c_str(), int(std::strlen(s.c_str())), &size);
                cx = std::max<int>(cx, size.cx + 16 + 8 + (cEntries > cRows ? GetSystemMetrics(SM_CXVSCROLL) : 0));
            }
            if (hOld != nullptr)
                SelectObject(hdc, hOld);
            ReleaseDC(hList, hdc);
        }
        POINT pt{c.rc.left, c.rc.bottom};
        ClientToScreen(m_hWnd, &pt);
        SetWindowPos(hList, HWND_TOP, pt.x, pt.y, cx, cyRows + 2, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    } else if (!IsWindowVisible(hList)) {
        ShowWindow(hList, SW_SHOWNOACTIVATE);
    }
    // The scroll bar only when the rows do not all fit.
    {
        const auto pfn = DropListOf(hList)->pfnOld;
        const int cEntries = int(CallWindowProcA(pfn, hList, LB_GETCOUNT, 0, 0));
        int cyAll = 2;
        for (int k = 0; k < cEntries; ++k)
            cyAll += DropListRowHeight(hList, pfn, k);
        RECT rcWindow{};
        GetWindowRect(hList, &rcWindow);
        const bool fScroll = cyAll > rcWindow.bottom - rcWindow.top;
        const LONG_PTR lStyle = GetWindowLongPtrA(hList, GWL_STYLE);
        if (((lStyle & WS_VSCROLL) != 0) != fScroll) {
            SetWindowLongPtrA(hList, GWL_STYLE, fScroll ? (lStyle | WS_VSCROLL) : (lStyle & ~LONG_PTR(WS_VSCROLL)));
            SetWindowPos(hList, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    }
    m_iOpenList = int(i);
    SetCapture(hList);
    g_hQmidOpenListBar = m_hWnd;
}

// What a press on a control's drop arrow does: a palette drops below the control; a combo box
// takes the focus with its list dropped; anything else (a control without its window too) makes
// the notify window hear BARN_COMMAND with the drop-arrow flag, and a drop list it filled
// (answer 1) shows. The answer: whether it was taken.
LRESULT CQmidBarWindow::DropControl(size_t i)
{
    if (i >= m_controls.size() || m_hWnd == nullptr)
        return 0;
    BARCONTROL& c = m_controls[i];
    if ((c.wKind & (kBarCtlInert | kBarCtlSeparator)) != 0)
        return 0;
    const bool fOwnWindow = c.hWnd != nullptr && IsWindow(c.hWnd);
    if ((c.wKind & kBarCtlPalette) != 0 && fOwnWindow) {
        RECT rcButton = c.rc;
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcButton), 2);
        QmidPaletteOpen(c.hWnd, rcButton);
        return 1;
    }
    if ((c.wKind & kBarCtlCombo) != 0 && fOwnWindow) {
        SetFocus(c.hWnd);
        (void)SendMessageA(c.hWnd, CB_SHOWDROPDOWN, TRUE, 0);
        return 1;
    }
    const LRESULT lr = Notify(BARN_COMMAND, LPARAM(i), &c, kBarNotifyDropArrow);
    if (lr == 0 || m_hWnd == nullptr || i >= m_controls.size())
        return lr;
    const BARCONTROL& cNow = m_controls[i];
    if ((cNow.wKind & kBarCtlCaption) != 0 && (cNow.wKind & (kBarCtlCombo | kBarCtlPalette)) == 0 && cNow.hWnd != nullptr)
        OpenDropList(i);
    return lr;
}

// The list hides and lets the pointer go; a choice is reported first, the closing after it.
void CQmidBarWindow::CloseDropList(bool fPicked)
{
    if (m_iOpenList < 0 || size_t(m_iOpenList) >= m_controls.size()) {
        m_iOpenList = -1;
        return;
    }
    const size_t i = size_t(m_iOpenList);
    m_iOpenList = -1;
    BARCONTROL& c = m_controls[i];
    if (c.hWnd != nullptr && IsWindow(c.hWnd)) {
        if (GetCapture() == c.hWnd)
            ReleaseCapture();
        ShowWindow(c.hWnd, SW_HIDE);
    }
    if (fPicked && c.hWnd != nullptr && SendMessageA(c.hWnd, LB_GETCURSEL, 0, 0) != LB_ERR)
        Notify(BARN_LISTPICK, LPARAM(i), &c, 0);
    if (m_hWnd != nullptr && i < m_controls.size())
        Notify(BARN_LISTCLOSE, LPARAM(i), &m_controls[i], 0);
}

// ---- Tips ----

bool CQmidBarWindow::PointerOver(int iControl) const
{
    if (m_hWnd == nullptr || iControl < 0 || size_t(iControl) >= m_controls.size() || !IsWindowVisible(m_hWnd))
        return false;
    POINT pt{};
    if (!GetCursorPos(&pt))
        return false;
    ScreenToClient(m_hWnd, &pt);
    return HitTest(pt) == iControl;
}

// The pointer moved to pt: resting on another control starts that control's tip delay (not while
// the bar's prompts are off, nor for a gap, a combo box or a custom control, which have their own
// windows); the watch timer follows the pointer while it is over a control.
void CQmidBarWindow::TrackTip(POINT pt)
{
    const int i = HitTest(pt);
    if (i == m_iTipControl)
        return;
    HideTip(true);
    if (i < 0 || m_nPromptDelay == -1)
        return;
    const BARCONTROL& c = m_controls[size_t(i)];
    if ((c.wKind & (kBarCtlCombo | kBarCtlCustom)) != 0 && c.hWnd != nullptr)
        return;
    m_iTipControl = i;
    SetTimer(m_hWnd, kBarTipTimerShow, kBarTipDelay, nullptr);
    SetTimer(m_hWnd, kBarTipTimerWatch, kBarTipWatchPeriod, nullptr);
}

// The tip names the control by its text (caption or bar text), else by its command's prompt,
// below the pointer.
void CQmidBarWindow::ShowTip()
{
    KillTimer(m_hWnd, kBarTipTimerShow);
    if (!PointerOver(m_iTipControl)) {
        HideTip(true);
        return;
    }
    const BARCONTROL& c = m_controls[size_t(m_iTipControl)];
    std::string text = TextOf(c);
    if (text.empty()) {
        char sz[256] = {};
        if (HWSHTASK hTask = WshGetTaskResource(); hTask != nullptr && QmidThetaGetPromptText(hTask, 0, c.wCommand, sz, int(sizeof sz)) != 0)
            text = sz;
    }
    if (text.empty())
        return;
    RegisterBarClasses();
    if (m_hTip == nullptr)
        m_hTip = CreateWindowExA(WS_EX_TOPMOST, kBarTipClass, "", WS_POPUP, 0, 0, 1, 1, m_hWnd, nullptr, nullptr, nullptr);
    if (m_hTip == nullptr)
        return;
    SetWindowTextA(m_hTip, text.c_str());
    SetWindowLongPtrA(m_hTip, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_hFont));
    SIZE size{};
    if (const HDC hdc = GetDC(m_hTip)) {
        const HGDIOBJ hOld = m_hFont != nullptr ? SelectObject(hdc, m_hFont) : nullptr;
        GetTextExtentPoint32A(hdc, text.c_str(), int(text.size()), &size);
        if (hOld != nullptr)
            SelectObject(hdc, hOld);
        ReleaseDC(m_hTip, hdc);
    }
    POINT pt{};
    GetCursorPos(&pt);
    SetWindowPos(m_hTip, HWND_TOPMOST, pt.x, pt.y + kBarTipBelowPointer, size.cx + 2 * kBarTipMargin + 2,
                 size.cy + 2 * kBarTipMargin, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CQmidBarWindow::HideTip(bool fForget)
{
    if (m_hTip != nullptr && IsWindow(m_hTip))
        ShowWindow(m_hTip, SW_HIDE);
    if (fForget) {
        if (m_hWnd != nullptr) {
            KillTimer(m_hWnd, kBarTipTimerShow);
            KillTimer(m_hWnd, kBarTipTimerWatch);
        }
        m_iTipControl = -1;
        if (m_hTip != nullptr && IsWindow(m_hTip))
            DestroyWindow(m_hTip);
        m_hTip = nullptr;
    }
}

HWND QmidBarTipWindow(HWND hWndBar)
{
    const CQmidBarWindow* p = FromWindow(hWndBar);
    return p != nullptr && p->m_hTip != nullptr && IsWindowVisible(p->m_hTip) ? p->m_hTip : nullptr;
}

bool QmidBarDropListOpen(HWND hWndBar)
{
    const CQmidBarWindow* p = FromWindow(hWndBar);
    return p != nullptr && p->m_iOpenList >= 0;
}

BOOL QmidBarDropListKey(const MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_KEYDOWN)
        return FALSE;
    switch (pMsg->wParam) {
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        break;
    default:
        return FALSE;
    }
    const HWND hBar = g_hQmidOpenListBar;
    const CQmidBarWindow* p = hBar != nullptr && IsWindow(hBar) ? FromWindow(hBar) : nullptr;
    const HWND hList = p != nullptr ? p->OpenListWindow() : nullptr;
    if (hList == nullptr || !IsWindow(hList)) {
        g_hQmidOpenListBar = nullptr;
        return FALSE;
    }
    // The list's own keys (Esc, Enter, the moves) go to it; the others go their way (a
    // character typed before the list opened may still be on its way to the document).
    (void)SendMessageA(hList, WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

BARCONTROL* CQmidBarWindow::ComboById(UINT uId)
{
    for (BARCONTROL& c : m_controls)
        if ((c.wKind & kBarCtlCombo) != 0 && c.hWnd != nullptr && c.wCommand == uId)
            return &c;
    return nullptr;
}

// A combo box's notification becomes the bar's: its list opening, a choice, Enter in its field
// and its list closing.
LRESULT CQmidBarWindow::ComboCommand(HWND hCombo, UINT uCode)
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        BARCONTROL& c = m_controls[i];
        if (c.hWnd != hCombo || (c.wKind & kBarCtlCombo) == 0)
            continue;
        switch (uCode) {
        case CBN_DROPDOWN: return Notify(BARN_COMBOOPEN, LPARAM(i), &c, 0);
        case CBN_SELENDOK: return Notify(BARN_COMBOPICK, LPARAM(i), &c, 0);
        case BARN_COMBOENTER: return Notify(BARN_COMBOENTER, LPARAM(i), &c, 0);
        case CBN_CLOSEUP: {
            // The dropped list was a window of its own, which the desktop may have given the
            // keyboard: the bar's top-level window takes it back, so that the keys go where the
            // focus is.
            if (const HWND hTop = GetAncestor(m_hWnd, GA_ROOT); hTop != nullptr)
                SetForegroundWindow(hTop);
            return Notify(BARN_COMBOCLOSE, LPARAM(i), &c, 0);
        }
        default: return 0;
        }
    }
    return 0;
}

// A control's own window goes: a palette's or custom control's after the notify window was told.
void CQmidBarWindow::DestroyControlWindow(size_t i)
{
    BARCONTROL& c = m_controls[i];
    if ((c.wKind & (kBarCtlPalette | kBarCtlCustom | kBarCtlCombo | kBarCtlCaption)) == 0 || c.hWnd == nullptr)
        return;
    if (int(i) == m_iOpenList)
        CloseDropList(false);
    const HWND hOwn = c.hWnd;
    if (m_hWnd != nullptr && (c.wKind & (kBarCtlPalette | kBarCtlCustom)) != 0)
        Notify((c.wKind & kBarCtlPalette) != 0 ? BARN_PALETTEDESTROY : BARN_CUSTOMDESTROY, LPARAM(i), &c, 0);
    c.hWnd = nullptr;
    if (IsWindow(hOwn))
        DestroyWindow(hOwn);
}

void CQmidBarWindow::DestroyDropPalettes()
{
    for (size_t i = 0; i < m_controls.size(); ++i)
        DestroyControlWindow(i);
}

void CQmidBarWindow::Take(const QMIDBARRES& bar, WORD wStore, WORD wResource)
{
    DestroyDropPalettes();
    m_controls.clear();
    for (const QMIDBARITEM& it : bar.items) {
        BARCONTROL c;
        c.wCommand = it.wCommand;
        c.wKind = it.wKind;
        c.cyHeight = WORD(m_button.cy);
        m_controls.push_back(c);
    }
    std::fill(std::begin(m_szName), std::end(m_szName), WCHAR16(0));
    for (size_t i = 0; i < bar.name.size() && i + 1 < std::size(m_szName); ++i)
        m_szName[i] = bar.name[i];
    m_wStore = wStore;
    m_wResource = wResource;
}

HRESULT CQmidBarWindow::LoadBar(WORD wStore, WORD wResource, WORD wContext)
{
    QMIDBARRES bar;
    if (m_hWnd == nullptr || !QmidBarLoad(wStore, wResource, bar))
        return E_FAIL;
    Take(bar, wStore, wResource);
    m_wContext = wContext;
    Layout();
    MakeDropPalettes();
    // The palettes' faces came with their making: a palette without one shows its text, which
    // needs its own width, so the controls are laid out again.
    if (m_hWnd == nullptr)
        return E_FAIL;
    Layout();
    InvalidateRect(m_hWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    return S_OK;
}

HRESULT CQmidBarWindow::SaveBar(WORD wStore, const WCHAR16* pwszName, WORD* pwResource)
{
    if (pwResource != nullptr)
        *pwResource = 0xFFFF;
    // The program's own bars are read only; only a template's store takes a bar.
    if (wStore == 0 || pwszName == nullptr || pwszName[0] == 0)
        return E_INVALIDARG;
    QMIDBARRES bar;
    for (const WCHAR16* p = pwszName; *p != 0 && bar.name.size() < 63; ++p)
        bar.name.push_back(*p);
    for (const BARCONTROL& c : m_controls)
        bar.items.push_back(QMIDBARITEM{c.wCommand, c.wKind});
    const std::vector<BYTE> data = QmidBarEncode(bar);
    // A bar of that name is replaced: its resource goes and the new one takes a fresh number.
    if (const WORD wOld = WdsGetID(wStore, kQmidBarResourceType, pwszName, -1); wOld != kWdsNoId) {
        PFXAREA* pArea = WdsDataStoreArea(wStore);
        if (pArea == nullptr || deleteSinglePrefix(pArea, wOld) != 0)
            return E_FAIL;
        WdsDataStoreSetModified(wStore, TRUE);
    }
    const WORD wId = WdsAdd(wStore, kQmidBarResourceType, pwszName, -1, data.data(), LONG(data.size()));
    if (wId == kWdsNoId)
        return E_FAIL;
    if (pwResource != nullptr)
        *pwResource = wId;
    return S_OK;
}

HRESULT CQmidBarWindow::DeleteItem(DWORD dwValue, int nBy)
{
    auto it = m_controls.end();
    if (nBy == 5 && dwValue < m_controls.size())
        it = m_controls.begin() + ptrdiff_t(dwValue);
    else if (nBy == 6)
        it = std::find_if(m_controls.begin(), m_controls.end(),
                          [&](const BARCONTROL& c) { return (c.wKind & kBarCtlSeparator) == 0 && c.wCommand == dwValue; });
    if (it == m_controls.end())
        return S_FALSE;
    // The control's own window (palette, combo box, list, custom control) goes with it, and an
    // open list closes first, since the controls behind it move one place.
    const size_t i = size_t(it - m_controls.begin());
    CloseDropList(false);
    DestroyControlWindow(i);
    m_controls.erase(m_controls.begin() + ptrdiff_t(i));
    Layout();
    if (m_hWnd != nullptr)
        InvalidateRect(m_hWnd, nullptr, TRUE);
    return S_OK;
}

// ---- Style, placement and showing ----

HRESULT CQmidBarWindow::GetStyle(DWORD* pdwStyle)
{
    if (pdwStyle == nullptr)
        return E_POINTER;
    *pdwStyle = m_dwStyle;
    return S_OK;
}

HRESULT CQmidBarWindow::SetStyle(DWORD dwStyle, DWORD /*dwReserved*/)
{
    const bool fWasFloating = Floating();
    m_dwStyle = dwStyle;
    if (m_hWnd == nullptr)
        return S_OK;
    if (Floating() && !fWasFloating && !MakePaletteFrame())
        return E_FAIL;
    if (!Floating() && fWasFloating) {
        SetParent(m_hWnd, m_hWndParent);
        DestroyPaletteFrame();
    }
    Layout();
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return S_OK;
}

bool CQmidBarWindow::MakePaletteFrame()
{
    RegisterBarClasses();
    m_hWndPalette = CreateWindowExA(0, kBarPaletteClass, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, m_alPalette[0], m_alPalette[2],
                                    std::max<LONG>(m_alPalette[1], 1), std::max<LONG>(m_alPalette[3], 1), m_hWndParent,
                                    nullptr, nullptr, nullptr);
    if (m_hWndPalette == nullptr)
        return false;
    SetParent(m_hWnd, m_hWndPalette);
    return true;
}

void CQmidBarWindow::DestroyPaletteFrame()
{
    if (m_hWndPalette != nullptr && IsWindow(m_hWndPalette)) {
        if (m_hWnd != nullptr && IsWindow(m_hWnd) && GetParent(m_hWnd) == m_hWndPalette)
            SetParent(m_hWnd, m_hWndParent);
        DestroyWindow(m_hWndPalette);
    }
    m_hWndPalette = nullptr;
}

void CQmidBarWindow::PlacePalette(const LONG* pl)
{
    std::copy(pl, pl + 4, m_alPalette);
    if (m_hWndPalette != nullptr)
        MoveWindow(m_hWndPalette, pl[0], pl[2], pl[1], pl[3], FALSE);
}

HRESULT CQmidBarWindow::Show(int nShow, DWORD /*dwReserved*/)
{
    if (m_hWnd == nullptr)
        return E_FAIL;
    const int n = nShow != 0 ? SW_SHOWNOACTIVATE : SW_HIDE;
    ShowWindow(m_hWnd, n);
    if (m_hWndPalette != nullptr)
        ShowWindow(m_hWndPalette, n);
    return S_OK;
}

// ---- Layout and drawing ----

int CQmidBarWindow::ControlWidth(const BARCONTROL& c) const
{
    if (c.wKind & kBarCtlSeparator)
        return kBarGap;
    if (c.wKind & kBarCtlCombo)
        return m_button.cx * kBarWideFactor;
    // A control showing its text instead of a picture is as wide as the whole text needs, left of
    // the arrow of a list button or palette; a list button is never narrower than its wide
    // default, a button never narrower than a picture's.
    const int cxArrow = (c.wKind & (kBarCtlCaption | kBarCtlPalette)) != 0 ? kBarDropArrowWidth : 0;
    const int cxText = ShowsText(c) ? TextWidth(TextOf(c)) + kBarTextMargin : 0;
    if (c.wKind & kBarCtlCaption)
        return std::max(m_button.cx * kBarWideFactor, cxText + cxArrow);
    if (c.wKind & kBarCtlPalette)
        return std::max<int>(m_button.cx, cxText) + cxArrow;
    if (c.wKind & kBarCtlCustom)
        return m_button.cy + kBarCustomExtraWidth;
    return std::max<int>(m_button.cx, cxText);
}

// The width of a text in the bar's font (0 before the bar has a window).
int CQmidBarWindow::TextWidth(const char* psz) const
{
    if (psz == nullptr || psz[0] == 0 || m_hWnd == nullptr)
        return 0;
    const HDC hdc = GetDC(m_hWnd);
    if (hdc == nullptr)
        return 0;
    const HGDIOBJ hOld = m_hFont != nullptr ? SelectObject(hdc, m_hFont) : nullptr;
    SIZE size{};
    GetTextExtentPoint32A(hdc, psz, int(std::strlen(psz)), &size);
    if (hOld != nullptr)
        SelectObject(hdc, hOld);
    ReleaseDC(m_hWnd, hdc);
    return int(size.cx);
}

// Rows go left to right and wrap at the width the frame gave the bar; a bar on a left or right
// side is one column. The window takes the size its controls need; with fKeepWidth a row bar
// keeps a wider size the frame gave it (the frame lays docked bars past its edges).
void CQmidBarWindow::Layout(bool fKeepWidth)
{
    int x = kBarPad, y = kBarPad, cxMax = 0;
    m_cRows = 1;
    // A bar on a left or right side is one column of picture buttons, as wide as the widest
    // control that shows its text.
    int cxColumn = m_button.cx;
    if (Vertical())
        for (const BARCONTROL& c : m_controls)
            if (ShowsText(c))
                cxColumn = std::max(cxColumn, ControlWidth(c));
    for (BARCONTROL& c : m_controls) {
        if (Vertical()) {
            const int cy = (c.wKind & kBarCtlSeparator) ? kBarGap : m_button.cy;
            c.rc = RECT{kBarPad, y, kBarPad + cxColumn, y + cy};
            PlaceCustom(c);
            y += cy;
            cxMax = std::max<int>(cxMax, c.rc.right);
            continue;
        }
        const int cx = ControlWidth(c);
        if (m_cxLimit > 0 && x > kBarPad && x + cx + kBarPad > m_cxLimit) {
            x = kBarPad;
            y += m_button.cy;
            ++m_cRows;
        }
        c.rc = RECT{x, y, x + cx, y + m_button.cy};
        PlaceCustom(c);
        x += cx;
        cxMax = std::max(cxMax, x);
    }
    int cx = Vertical() ? cxMax + kBarPad : std::max(m_cxLimit, cxMax + kBarPad);
    const int cy = Vertical() ? y + kBarPad : y + m_button.cy + kBarPad;
    if (fKeepWidth && !Vertical() && m_hWnd != nullptr) {
        RECT rcNow{};
        GetWindowRect(m_hWnd, &rcNow);
        cx = std::max<int>(cx, rcNow.right - rcNow.left);
    }
    if (m_hWnd != nullptr)
        SetWindowPos(m_hWnd, nullptr, 0, 0, std::max(cx, 1), std::max(cy, 1), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HRESULT CQmidBarWindow::Recalc()
{
    Layout(/*fKeepWidth=*/true);
    if (m_hWnd != nullptr)
        InvalidateRect(m_hWnd, nullptr, TRUE);
    return S_OK;
}

namespace {

// The pixels of a bitmap as 0xRRGGBB words, top row first; empty when they cannot be read.
std::vector<DWORD> BitmapPixels(HBITMAP hbm, SIZE& size)
{
    BITMAP bm{};
    if (hbm == nullptr || GetObjectA(hbm, sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0 ||
        bm.bmWidth > LONG(kResPictureMaxSide) || bm.bmHeight > LONG(kResPictureMaxSide))
        return {};
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> v(size_t(bm.bmWidth) * size_t(bm.bmHeight));
    const HDC hdc = GetDC(nullptr);
    const int cLines = GetDIBits(hdc, hbm, 0, UINT(bm.bmHeight), v.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    if (cLines != bm.bmHeight)
        return {};
    for (DWORD& px : v)
        px &= 0x00FFFFFF;
    size = SIZE{bm.bmWidth, bm.bmHeight};
    return v;
}

DWORD RgbOf(COLORREF cr) { return (DWORD(GetRValue(cr)) << 16) | (DWORD(GetGValue(cr)) << 8) | GetBValue(cr); }

// An unavailable command's picture is grey: dark pixels the grey of unavailable text, light ones
// lighter, so that its shape stays readable.
DWORD Greyed(DWORD rgb)
{
    const DWORD r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const DWORD l = (r * 30 + g * 59 + b * 11) / 100;
    const DWORD v = 128 + l / 3;
    return (v << 16) | (v << 8) | v;
}

// The picture scaled by a whole factor onto the face colour, as a bitmap of its own.
HBITMAP MakeFacePicture(const std::vector<DWORD>& src, SIZE size, int nScale, bool fGreyed)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = size.cx * nScale;
    bi.bmiHeader.biHeight = -size.cy * nScale;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    const HBITMAP hbm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hbm == nullptr || pvBits == nullptr)
        return hbm;
    auto* pOut = static_cast<DWORD*>(pvBits);
    const DWORD rgbFace = RgbOf(GetSysColor(COLOR_BTNFACE));
    const size_t cxOut = size_t(size.cx) * size_t(nScale);
    for (LONG y = 0; y < size.cy * nScale; ++y)
        for (LONG x = 0; x < size.cx * nScale; ++x) {
            const DWORD rgb = src[size_t(y / nScale) * size_t(size.cx) + size_t(x / nScale)];
            pOut[size_t(y) * cxOut + size_t(x)] = rgb == kResPictureTransparent ? rgbFace : fGreyed ? Greyed(rgb) : rgb;
        }
    GdiFlush();
    return hbm;
}

}  // namespace

// The small arrow at the right of a control that drops something.
static void DrawDropArrow(HDC hdc, const RECT& rc)
{
    const int xMid = rc.right - kBarDropArrowWidth / 2 - 1, yMid = (rc.top + rc.bottom) / 2;
    for (int i = 0; i < 3; ++i) {
        MoveToEx(hdc, xMid - 2 + i, yMid - 1 + i, nullptr);
        LineTo(hdc, xMid + 3 - i, yMid - 1 + i);
    }
}

// A palette button shows its palette's face picture (light grey left as the button's face,
// greyed while unavailable) and a small arrow at its right.
static void PaintPaletteButton(HDC hdc, const BARCONTROL& c)
{
    const auto hFace = reinterpret_cast<HBITMAP>(SendMessageA(c.hWnd, kPalMsgGetFace, 0, 0));
    SIZE size{};
    const std::vector<DWORD> pixels = BitmapPixels(hFace, size);
    if (!pixels.empty()) {
        if (const HBITMAP hbm = MakeFacePicture(pixels, size, 1, (c.wState & kBarStateUnavailable) != 0)) {
            const HDC hdcMem = CreateCompatibleDC(hdc);
            const HGDIOBJ hOld = SelectObject(hdcMem, hbm);
            const int cxRoom = c.rc.right - c.rc.left - kBarDropArrowWidth - 4;
            const int cyRoom = c.rc.bottom - c.rc.top - 4;
            const int cx = std::min<int>(size.cx, cxRoom), cy = std::min<int>(size.cy, cyRoom);
            BitBlt(hdc, c.rc.left + 2 + (cxRoom - cx) / 2, c.rc.top + 2 + (cyRoom - cy) / 2, cx, cy, hdcMem, 0, 0,
                   SRCCOPY);
            SelectObject(hdcMem, hOld);
            DeleteDC(hdcMem);
            DeleteObject(hbm);
        }
    }
    DrawDropArrow(hdc, c.rc);
}

// A command's picture is bitmap kResButtonPictureBase - command of the language resource
// library. A picture smaller than half the bar's image size is drawn at twice its size (large
// buttons show the ordinary pictures doubled).
const CQmidBarWindow::BUTTONPICTURES& CQmidBarWindow::PicturesOf(WORD wCommand) const
{
    if (const auto it = m_pictures.find(wCommand); it != m_pictures.end())
        return it->second;
    BUTTONPICTURES& p = m_pictures[wCommand];
    if (wCommand == 0 || wCommand >= kResButtonPictureBase)
        return p;
    const HBITMAP hbm = LoadBitmapA(m_hInstance, MAKEINTRESOURCEA(kResButtonPictureBase - wCommand));
    SIZE size{};
    const std::vector<DWORD> pixels = BitmapPixels(hbm, size);
    if (hbm != nullptr)
        DeleteObject(hbm);
    if (pixels.empty())
        return p;
    const int nScale = size.cx * 2 <= m_image.cx && size.cy * 2 <= m_image.cy ? 2 : 1;
    p.hbmNormal = MakeFacePicture(pixels, size, nScale, false);
    p.hbmUnavailable = MakeFacePicture(pixels, size, nScale, true);
    p.size = SIZE{size.cx * nScale, size.cy * nScale};
    return p;
}

// Whether a control shows its command's picture: plain buttons and palette buttons whose
// palette gives no face, unless the bar shows text only and the control has a caption; a
// caption control shows its caption when it has one. Combo and custom controls draw themselves.
bool CQmidBarWindow::ShowsPicture(const BARCONTROL& c) const
{
    if ((c.wKind & (kBarCtlSeparator | kBarCtlCombo | kBarCtlCustom)) != 0)
        return false;
    const bool fTextOnly = (m_dwStyle & kBarStyleContentMask) == 2;
    if ((fTextOnly && TextOf(c)[0] != 0) || (c.szCaption[0] != 0 && (c.wKind & kBarCtlCaption) != 0))
        return false;
    return PicturesOf(c.wCommand).hbmNormal != nullptr;
}

// Whether a control shows its text: a button or list button that shows no picture, a palette
// button whose palette gives no face and that shows no picture, when there is text to show.
bool CQmidBarWindow::ShowsText(const BARCONTROL& c) const
{
    if ((c.wKind & (kBarCtlSeparator | kBarCtlCombo | kBarCtlCustom)) != 0 || ShowsPicture(c))
        return false;
    if ((c.wKind & kBarCtlPalette) != 0 && c.hWnd != nullptr && SendMessageA(c.hWnd, kPalMsgGetFace, 0, 0) != 0)
        return false;
    return TextOf(c)[0] != 0;
}

// The text a control shows: its caption, else its command's bar text (empty when it has none).
const char* CQmidBarWindow::TextOf(const BARCONTROL& c) const
{
    if (c.szCaption[0] != 0)
        return c.szCaption;
    auto it = m_barTexts.find(c.wCommand);
    if (it == m_barTexts.end()) {
        char sz[kBarCaptionChars + 1] = {};
        if ((c.wKind & kBarCtlSeparator) != 0 || QmidBarText(c.wCommand, sz, int(sizeof sz)) == 0)
            sz[0] = '\0';
        it = m_barTexts.emplace(c.wCommand, sz).first;
    }
    return it->second.c_str();
}

// The picture centred in the button (left of a palette button's arrow), one pixel down and
// right while the button is pressed in.
void CQmidBarWindow::PaintButtonFace(HDC hdc, const BARCONTROL& c)
{
    const BUTTONPICTURES& p = PicturesOf(c.wCommand);
    const HBITMAP hbm = (c.wState & kBarStateUnavailable) != 0 ? p.hbmUnavailable : p.hbmNormal;
    if (hbm == nullptr)
        return;
    const int nShift = (c.wState & kBarStateChecked) != 0 ? 1 : 0;
    const int cxRoom = c.rc.right - c.rc.left - 4 - ((c.wKind & (kBarCtlPalette | kBarCtlCaption)) != 0 ? kBarDropArrowWidth : 0);
    const int cyRoom = c.rc.bottom - c.rc.top - 4;
    const int cx = std::min<int>(p.size.cx, cxRoom), cy = std::min<int>(p.size.cy, cyRoom);
    if (cx <= 0 || cy <= 0)
        return;
    const HDC hdcMem = CreateCompatibleDC(hdc);
    const HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    BitBlt(hdc, c.rc.left + 2 + (cxRoom - cx) / 2 + nShift, c.rc.top + 2 + (cyRoom - cy) / 2 + nShift, cx, cy, hdcMem,
           0, 0, SRCCOPY);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
}

void CQmidBarWindow::Paint(HDC hdc)
{
    RECT rcAll{};
    GetClientRect(m_hWnd, &rcAll);
    FillRect(hdc, &rcAll, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ hOld = m_hFont != nullptr ? SelectObject(hdc, m_hFont) : nullptr;
    SetBkMode(hdc, TRANSPARENT);
    for (const BARCONTROL& c : m_controls) {
        if (c.wKind & kBarCtlSeparator)
            continue;
        // Combo boxes and custom controls with a window of their own draw themselves.
        if ((c.wKind & (kBarCtlCombo | kBarCtlCustom)) != 0 && c.hWnd != nullptr)
            continue;
        RECT rc = c.rc;
        DrawEdge(hdc, &rc, (c.wState & kBarStateChecked) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        SetTextColor(hdc, GetSysColor((c.wState & kBarStateUnavailable) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        const bool fPaletteFace = (c.wKind & kBarCtlPalette) != 0 && c.hWnd != nullptr;
        const bool fOwnFace = fPaletteFace && SendMessageA(c.hWnd, kPalMsgGetFace, 0, 0) != 0;
        // Palette buttons show the face their palette gives; without one, their command's picture,
        // else their text, like the other buttons. Text stands left of a drop arrow.
        const bool fDropButton = (c.wKind & kBarCtlCaption) != 0 && (c.wKind & (kBarCtlCombo | kBarCtlPalette)) == 0;
        RECT rcText = rc;
        if ((c.wKind & (kBarCtlCaption | kBarCtlPalette)) != 0)
            rcText.right -= kBarDropArrowWidth;
        if (!fOwnFace && ShowsPicture(c))
            PaintButtonFace(hdc, c);
        else if (ShowsText(c))
            DrawTextA(hdc, TextOf(c), -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (fPaletteFace)
            PaintPaletteButton(hdc, c);
        else if (fDropButton)
            DrawDropArrow(hdc, rc);
    }
    if (hOld != nullptr)
        SelectObject(hdc, hOld);
}

int CQmidBarWindow::HitTest(POINT pt) const
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const BARCONTROL& c = m_controls[i];
        if ((c.wKind & kBarCtlSeparator) == 0 && pt.x >= c.rc.left && pt.x < c.rc.right && pt.y >= c.rc.top && pt.y < c.rc.bottom)
            return int(i);
    }
    return -1;
}

LRESULT CQmidBarWindow::Notify(UINT uCode, LPARAM lParam, BARCONTROL* pControl, BYTE bFlags)
{
    if (m_hWndNotify == nullptr || !IsWindow(m_hWndNotify))
        return 0;
    BARNOTIFY n;
    n.hdr.hwndFrom = m_hWnd;
    n.hdr.code = uCode;
    n.lParam = lParam;
    n.wCommand = pControl != nullptr ? pControl->wCommand : 0;
    n.bFlags = bFlags;
    n.pControl = pControl;
    return SendMessageA(m_hWndNotify, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// The bar's context menu: an empty pop-up that the notify window fills (BARN_CONTEXTMENU, the
// menu's handle), shown at the pointer; the item chosen goes back as BARN_MENUCOMMAND. Nothing
// shows when the notify window added no item, and nothing is sent when the menu is dismissed.
void CQmidBarWindow::RunContextMenu(POINT ptScreen)
{
    const HMENU hMenu = CreatePopupMenu();
    if (hMenu == nullptr)
        return;
    const HWND hWnd = m_hWnd;
    (void)Notify(BARN_CONTEXTMENU, reinterpret_cast<LPARAM>(hMenu), nullptr, 0);
    UINT uChosen = 0;
    if (hWnd != nullptr && IsWindow(hWnd) && GetMenuItemCount(hMenu) > 0)
        uChosen = UINT(TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, hWnd, nullptr));
    DestroyMenu(hMenu);
    // The notify window may hide or destroy the bar while it carries out the item: nothing of
    // the bar is touched after.
    if (uChosen != 0 && m_hWnd != nullptr && IsWindow(m_hWnd))
        (void)Notify(BARN_MENUCOMMAND, LPARAM(uChosen), nullptr, 0);
}

HRESULT CQmidBarWindow::UpdateControls()
{
    bool fChanged = false;
    for (size_t i = 0; i < m_controls.size(); ++i) {
        BARCONTROL& c = m_controls[i];
        if (c.wKind & (kBarCtlSeparator | kBarCtlInert))
            continue;
        const WORD wState = WORD(Notify(BARN_QUERYSTATE, LPARAM(i), &c, 0));
        // The notify window may have destroyed the bar.
        if (m_hWnd == nullptr)
            return E_FAIL;
        fChanged = fChanged || wState != c.wState;
        c.wState = wState;
    }
    if (fChanged)
        InvalidateRect(m_hWnd, nullptr, TRUE);
    return S_OK;
}

LRESULT CQmidBarWindow::SendBarMessage(UINT uMessage, void* pData)
{
    if (uMessage == kQmidBarMsgPlacePalette && pData != nullptr) {
        PlacePalette(static_cast<const LONG*>(pData));
        return 1;
    }
    if (uMessage == kQmidBarMsgSetWidth && pData != nullptr) {
        const RECT* prc = static_cast<const RECT*>(pData);
        m_cxLimit = std::max<int>(0, prc->right - prc->left);
        Layout();
        return 1;
    }
    return m_hWnd != nullptr ? SendMessageA(m_hWnd, uMessage, 0, reinterpret_cast<LPARAM>(pData)) : 0;
}

// ---- Queries ----

HRESULT CQmidBarWindow::GetWindow(HWND* phWnd)
{
    if (phWnd == nullptr)
        return E_POINTER;
    *phWnd = m_hWnd;
    return m_hWnd != nullptr ? S_OK : E_FAIL;
}

HRESULT CQmidBarWindow::GetRowHeight(int /*nRows*/, WORD* pcy)
{
    if (pcy == nullptr)
        return E_POINTER;
    *pcy = WORD(m_button.cy + 2 * kBarPad);
    return S_OK;
}

HRESULT CQmidBarWindow::GetBarInfo(BARWNDINFO* pInfo)
{
    if (pInfo == nullptr)
        return E_POINTER;
    *pInfo = BARWNDINFO{};
    pInfo->wResource = m_wResource;
    std::copy(std::begin(m_szName), std::end(m_szName), pInfo->szName);
    pInfo->cItems = DWORD(m_controls.size());
    pInfo->wStore = m_wStore;
    pInfo->hWnd = m_hWnd;
    pInfo->hWndPalette = m_hWndPalette;
    if (m_hWndPalette != nullptr && IsWindow(m_hWndPalette)) {
        RECT rc{};
        GetWindowRect(m_hWndPalette, &rc);
        m_alPalette[0] = rc.left;
        m_alPalette[1] = rc.right - rc.left;
        m_alPalette[2] = rc.top;
        m_alPalette[3] = rc.bottom - rc.top;
    }
    std::copy(std::begin(m_alPalette), std::end(m_alPalette), pInfo->alPalette);
    if (m_hWnd != nullptr)
        GetWindowRect(m_hWnd, &pInfo->rcScreen);
    return S_OK;
}

HRESULT CQmidBarWindow::GetControlInfo(int iControl, BARCTLINFO* pInfo)
{
    if (pInfo == nullptr)
        return E_POINTER;
    if (!Valid(m_controls, iControl))
        return E_INVALIDARG;
    const BARCONTROL& c = m_controls[size_t(iControl)];
    *pInfo = BARCTLINFO{};
    pInfo->wCommand = c.wCommand;
    pInfo->wKind = c.wKind;
    std::memcpy(pInfo->szCaption, c.szCaption, sizeof c.szCaption);
    pInfo->rc = c.rc;
    pInfo->hWnd = c.hWnd;
    return S_OK;
}

HRESULT CQmidBarWindow::FindControl(WORD wCommand, int* piControl)
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if ((m_controls[i].wKind & kBarCtlSeparator) == 0 && m_controls[i].wCommand == wCommand) {
            if (piControl != nullptr)
                *piControl = int(i);
            return S_OK;
        }
    }
    return S_FALSE;
}

HRESULT CQmidBarWindow::GetControlRect(int iControl, RECT* prc)
{
    if (prc == nullptr)
        return E_POINTER;
    if (!Valid(m_controls, iControl) || m_hWnd == nullptr)
        return E_INVALIDARG;
    *prc = m_controls[size_t(iControl)].rc;
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(prc), 2);
    return S_OK;
}

HRESULT CQmidBarWindow::SetControlCaption(int iControl, const BARCTLINFO* pInfo, BOOL fRedraw)
{
    if (pInfo == nullptr)
        return E_POINTER;
    if (!Valid(m_controls, iControl))
        return E_INVALIDARG;
    BARCONTROL& c = m_controls[size_t(iControl)];
    std::memcpy(c.szCaption, pInfo->szCaption, sizeof c.szCaption);
    c.szCaption[kBarCaptionChars] = 0;
    // A caption that needs another width moves the controls after it (or widens a side's column).
    if (m_hWnd != nullptr && (Vertical() ? ShowsText(c) && ControlWidth(c) > c.rc.right - c.rc.left
                                         : ControlWidth(c) != c.rc.right - c.rc.left)) {
        Layout(/*fKeepWidth=*/true);
        if (fRedraw)
            InvalidateRect(m_hWnd, nullptr, TRUE);
    } else if (fRedraw && m_hWnd != nullptr)
        InvalidateRect(m_hWnd, &c.rc, TRUE);
    return S_OK;
}

HRESULT CQmidBarWindow::OfferMnemonic(WCHAR16 ch)
{
    const auto lower = [](unsigned c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const char* pAmp = std::strchr(m_controls[i].szCaption, '&');
        if (pAmp == nullptr || pAmp[1] == 0 || lower(BYTE(pAmp[1])) != lower(ch))
            continue;
        Notify(BARN_COMMAND, LPARAM(i), &m_controls[i], 0);
        return S_OK;
    }
    return S_FALSE;
}

// ---- The window ----

LRESULT CALLBACK CQmidBarWindow::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CQmidBarWindow* p = FromWindow(hWnd);
    if (p == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        const HDC hdc = BeginPaint(hWnd, &ps);
        p->Paint(hdc);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_MOUSEMOVE:
        p->TrackTip(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_TIMER:
        if (wParam == kBarTipTimerShow) {
            p->ShowTip();
            return 0;
        }
        if (wParam == kBarTipTimerWatch) {
            if (!p->PointerOver(p->m_iTipControl))
                p->HideTip(true);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: {
        // A press takes the tip away, and the delay running for it: no tip comes over the menu,
        // list or palette the press opens while the pointer stays on the control.
        p->HideTip(false);
        KillTimer(hWnd, kBarTipTimerShow);
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int i = p->HitTest(pt);
        if (i < 0)
            return 0;
        BARCONTROL& c = p->m_controls[size_t(i)];
        if (c.wKind & kBarCtlInert)
            return 0;
        const bool fHasArrow = (c.wKind & (kBarCtlPalette | kBarCtlCaption | kBarCtlCombo)) != 0;
        const bool fArrow = fHasArrow && pt.x >= c.rc.right - kBarDropArrowWidth;
        if (fArrow) {
            (void)p->DropControl(size_t(i));
            return 0;
        }
        // A palette button's face tells the palette.
        if ((c.wKind & kBarCtlPalette) != 0 && c.hWnd != nullptr && IsWindow(c.hWnd)) {
            QmidPaletteFacePressed(c.hWnd);
            return 0;
        }
        (void)p->Notify(BARN_COMMAND, LPARAM(i), &c, 0);
        return 0;
    }
    case WM_RBUTTONUP: {
        p->HideTip(false);
        KillTimer(hWnd, kBarTipTimerShow);
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hWnd, &pt);
        p->AddRef();
        p->RunContextMenu(pt);
        p->Release();
        return 0;
    }
    case kQmidBarMsgDropControl:
        return p->DropControl(size_t(wParam));
    case WM_COMMAND:
        if (lParam != 0)
            return p->ComboCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        break;
    // The owner drawing of a combo box's items goes back to the box, whose procedure the
    // notify window may have replaced.
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
        if (BARCONTROL* pc = p->ComboById(UINT(wParam)); pc != nullptr) {
            const LRESULT lr = SendMessageA(pc->hWnd, uMsg, wParam, lParam);
            // A box whose procedure nobody replaced draws nothing of its own: its items are
            // drawn as plain text.
            if (lr == FALSE && uMsg == WM_DRAWITEM)
                return DrawPlainComboItem(pc->hWnd, p->m_hFont, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return lr;
        }
        break;
    case kQmidBarMsgAddItem: {
        // A command button, or a gap for 0xFFFF, at the place given (past the end: the end).
        BARCONTROL c;
        c.wCommand = static_cast<WORD>(wParam);
        c.wKind = c.wCommand == 0xFFFF ? WORD(kBarCtlSeparator) : WORD(0);
        c.cyHeight = WORD(p->m_button.cy);
        const size_t iAt = std::min<size_t>(HIWORD(lParam), p->m_controls.size());
        p->m_controls.insert(p->m_controls.begin() + ptrdiff_t(iAt), c);
        p->Layout();
        InvalidateRect(hWnd, nullptr, TRUE);
        return 1;
    }
    case WM_SYSCOLORCHANGE:
        // The pictures carry the button face in their transparent pixels: made again in the new
        // face colour.
        p->DropPictures();
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case kQmidBarMsgScrollBar:
        p->m_fScrollBar = wParam != 0;
        ShowScrollBar(hWnd, SB_VERT, p->m_fScrollBar ? TRUE : FALSE);
        return 0;
    case WM_NCDESTROY:
        // Destroyed from outside: the object forgets its window.
        p->m_hWnd = nullptr;
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

IBarWindow* QmidBarFromWindow(HWND hWnd)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return nullptr;
    char szClass[32] = {};
    if (GetClassNameA(hWnd, szClass, sizeof szClass) == 0 || std::strcmp(szClass, kQmidBarClass) != 0)
        return nullptr;
    return FromWindow(hWnd);
}

void QmidTTSetPromptDelay(HWND hWnd, int nDelay)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return;
    char szClass[32] = {};
    if (GetClassNameA(hWnd, szClass, sizeof szClass) == 0 || std::strcmp(szClass, kQmidBarClass) != 0)
        return;
    if (CQmidBarWindow* p = FromWindow(hWnd))
        p->m_nPromptDelay = nDelay;
}

int QmidTTPromptDelay(HWND hWnd)
{
    if (QmidBarFromWindow(hWnd) == nullptr)
        return 0;
    return FromWindow(hWnd)->m_nPromptDelay;
}
