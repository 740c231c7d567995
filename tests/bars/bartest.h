// bartest.h: what tests of the bar table share: the component layer started for a test, a bar
// of the real component put in a slot, and the table put back to nothing afterwards.
#pragma once

#include "bars/bartable.h"
#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/menu.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <new>
#include <string>
#include <vector>

// The slot a document's own bars and keyboards are kept in by the tests.
inline constexpr int kBarTestDocSlot = 6;

// A UTF-16 literal as the bar layer's wide text.
inline const WCHAR16* W(const char16_t* pwz)
{
    return reinterpret_cast<const WCHAR16*>(pwz);
}

// A visible top-level window of its own class at the screen's corner that hosts a real bar and
// hears its notifications through pfnProc.
inline HWND BarTestHostWindow(const char* pszClass, WNDPROC pfnProc, int cx, int cy)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = pfnProc;
    wc.lpszClassName = pszClass;
    RegisterClassA(&wc);
    return CreateWindowExA(0, pszClass, "", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr);
}

// The component layer is started for the life of the object (bar objects are made through it).
struct BarComScope {
    BarComScope() { CoInitialize(nullptr); }
    ~BarComScope() { CoUninitialize(); }
    BarComScope(const BarComScope&) = delete;
    BarComScope& operator=(const BarComScope&) = delete;
};

// Puts a live bar of the component in slot iSlot: an empty bar at wLocation, made and shown.
// Null when the component cannot be made.
inline BARINFO* BarTestInstall(int iSlot, WORD wLocation, HWND hWndParent = nullptr, HWND hWndNotify = nullptr,
                               const WCHAR16* pwszCaption = nullptr)
{
    BARINFO& bar = BarTable().aBars[iSlot];
    BarResetRecord(&bar);
    bar.wLocation = wLocation;
    auto* pObject = new (std::nothrow) BAROBJECT;
    BARCREATE c;
    c.hWndParent = hWndParent;
    c.hWndNotify = hWndNotify;
    c.pwszCaption = pwszCaption;
    c.dwStyle = wLocation | 1u;
    c.alPalette[0] = 10;
    c.alPalette[1] = 120;
    c.alPalette[2] = 20;
    c.alPalette[3] = 40;
    HWND hWnd = nullptr;
    if (BarObjectCreate(pObject, &c, &hWnd) != S_OK) {
        if (pObject->pBar != nullptr)
            pObject->pBar->Release();
        if (pObject->pInit != nullptr)
            pObject->pInit->Release();
        delete pObject;
        return nullptr;
    }
    bar.pBarObject = pObject;
    bar.hWnd = hWnd;
    bar.fCreated = 1;
    (void)pObject->pBar->Show(5, 0);
    return &bar;
}

// Lets go of every bar object of the current table and empties it.
inline void BarTestDropTable()
{
    for (BARINFO& bar : BarTable().aBars) {
        if (BAROBJECT* p = bar.pBarObject) {
            if (p->pInit != nullptr)
                p->pInit->Release();
            if (p->pBar != nullptr)
                p->pBar->Release();
            delete p;
        } else if (bar.hWnd != nullptr && IsWindow(bar.hWnd)) {
            DestroyWindow(bar.hWnd);
        }
        if (bar.hFont != nullptr)
            DeleteObject(bar.hFont);
    }
    BarTable() = BARTABLE{};
}

// An 8-bit text as the 16-bit text the bar component takes, held in buf.
inline const WCHAR16* BarTestWide(const char* psz, std::vector<WCHAR16>& buf)
{
    buf.clear();
    for (const char* p = psz; *p != 0; ++p)
        buf.push_back(WCHAR16(BYTE(*p)));
    buf.push_back(0);
    return buf.data();
}

// A property bar of the component named pszName, showing bar resource wResource, made in hHost
// (which hears its notifications) and shown. The bar object, or null when it cannot be made.
inline IBarWindow* BarTestMakePropertyBar(HWND hHost, const char* pszName, WORD wResource, HWND* phBar)
{
    IBarWindow* pBar = nullptr;
    if (CoCreateInstance(CLSID_QmidBarWindow, nullptr, CLSCTX_INPROC_SERVER, IID_IBarWindow,
                         reinterpret_cast<void**>(&pBar)) != S_OK)
        return nullptr;
    std::vector<WCHAR16> name;
    BARCREATE c;
    c.hWndNotify = hHost;
    c.hWndParent = hHost;
    c.pwszCaption = BarTestWide(pszName, name);
    c.dwStyle = 0x400 | 1;
    if (pBar->Create(&c, phBar) != S_OK || pBar->LoadBar(0, wResource, 0) != S_OK) {
        pBar->Release();
        return nullptr;
    }
    ShowWindow(*phBar, SW_SHOW);
    return pBar;
}

// The text of a menu's item at position i; "-" for a separator.
inline std::string BarTestMenuLabel(HMENU hMenu, int i)
{
    char sz[128] = {};
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING | MIIM_FTYPE;
    mii.dwTypeData = sz;
    mii.cch = sizeof sz;
    if (!GetMenuItemInfoA(hMenu, UINT(i), TRUE, &mii))
        return "(no item)";
    return (mii.fType & MFT_SEPARATOR) != 0 ? "-" : sz;
}
