// qmmenu.cpp: CQMMenu's sub-menu wrappers and item texts, and the drawing and measuring of
// owner-drawn items that carry engine texts.
#include "core/qmmenu.h"

#include "platform/maker/qstr/wstr.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/win/winuser.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/version.h"
#include "platform/win/wingdi.h"

#include <cstring>
#include <new>

// Builds, measures and paints menus whose owner-drawn items carry engine texts. InsertItem stores
// a private copy of the text as the item's data, and Windows hands that pointer back in itemData
// when the item is measured or drawn, so the copies must live as long as the items. DrawItem and
// MeasureItem only forward to the free functions, which also work without a CQMMenu. Drawing and
// measuring both take their spacing from this platform id.
LONG g_nQMMenuPlatformId = -1;

namespace {

constexpr int kSubMenuGrowBy = 3;
constexpr int kItemTextGrowBy = 5;

bool QMMenuIs9x()
{
    // While the id is still -1 this answers false, so the spacing without the 9x additions
    // applies.
    return g_nQMMenuPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

} // namespace

CQMMenu::CQMMenu()
{
    m_subMenus.SetSize(0, kSubMenuGrowBy);
    m_itemTexts.SetSize(0, kItemTextGrowBy);
    // A failed version call leaves -1 in place, and the next menu made tries again.
    if (g_nQMMenuPlatformId != -1)
        return;
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof vi;
    if (GetVersionExA(&vi))
        g_nQMMenuPlatformId = static_cast<LONG>(vi.dwPlatformId);
}

CQMMenu::~CQMMenu()
{
    // The sub-menus belong to this menu's handle, which destroys them with it, or to whoever
    // attached them: their wrappers let go of the handles first.
    for (int i = 0; i < m_subMenus.GetSize(); ++i) {
        CQMMenu* pSub = m_subMenus[i];
        // Without this, the wrapper's own destructor would call DestroyMenu on a handle it does
        // not own.
        pSub->Detach();
        delete pSub;
    }
    m_subMenus.RemoveAll();
    for (int i = 0; i < m_itemTexts.GetSize(); ++i)
        delete[] m_itemTexts[i];
    m_itemTexts.RemoveAll();
    DestroyMenu();
}

BOOL CQMMenu::AttachSubMenu(HMENU hSubMenu)
{
    auto* pSub = new CQMMenu;
    if (!pSub->Attach(hSubMenu)) {
        delete pSub;
        return FALSE;
    }
    m_subMenus.Add(pSub);
    return TRUE;
}

LPWSTR16 CQMMenu::AddItemText(LPCWSTR16 pwzText)
{
    if (pwzText == nullptr)
        return nullptr;
    // The byte length with the terminator, rounded down to whole characters.
    const size_t cb = (static_cast<size_t>(wwstrlen(pwzText)) + 2) & ~size_t(1);
    auto* pwzCopy = new (std::nothrow) WCHAR16[cb / 2];
    if (pwzCopy == nullptr)
        return nullptr;
    std::memcpy(pwzCopy, pwzText, cb);
    m_itemTexts.Add(pwzCopy);
    return pwzCopy;
}

BOOL CQMMenu::InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR16 pwzText)
{
    LPCSTR pItem = reinterpret_cast<LPCSTR>(pwzText);
    // Only owner-drawn items get a copy; for others the caller's pointer is passed on as it is. A
    // null text makes an owner-drawn insert fail.
    if (nFlags & MF_OWNERDRAW) {
        LPWSTR16 pwzCopy = AddItemText(pwzText);
        if (pwzCopy == nullptr)
            return FALSE;
        pItem = reinterpret_cast<LPCSTR>(pwzCopy);
    }
    return InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, pItem);
}

void CQMMenu::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    AppMenuDrawItem(lpDis, /*hFont=*/nullptr);
}

void CQMMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMis)
{
    AppMenuMeasureItem(lpMis, /*hWnd=*/nullptr, /*hFont=*/nullptr);
}

void AppMenuDrawItem(LPDRAWITEMSTRUCT lpDis, HFONT hFont)
{
    if (lpDis == nullptr || lpDis->CtlType != ODT_MENU)
        return;
    const HDC hdc = lpDis->hDC;
    const bool bSelected = (lpDis->itemState & ODS_SELECTED) != 0;
    const int iBack = bSelected ? COLOR_HIGHLIGHT : COLOR_MENU;
    int iText = bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    // Grey wins over the selected text colour, but a selected grey item keeps the highlight
    // background.
    if (lpDis->itemState & ODS_GRAYED)
        iText = COLOR_GRAYTEXT;
    const COLORREF crOldBack = SetBkColor(hdc, GetSysColor(iBack));
    const COLORREF crOldText = SetTextColor(hdc, GetSysColor(iText));
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    RECT rc = lpDis->rcItem;
    FillRect(hdc, &rc, GetSysColorBrush(iBack));
    HGDIOBJ hOldFont = nullptr;
    const auto* pwzText = reinterpret_cast<LPCWSTR16>(lpDis->itemData);
    // An item without text still gets its background painted.
    if (pwzText != nullptr) {
        if (hFont != nullptr)
            hOldFont = SelectObject(hdc, hFont);
        rc.left += GetSystemMetrics(SM_CXMENUCHECK) + (QMMenuIs9x() ? kQMMenu9xTextIndent : 0);
        TpiWzDrawText(hdc, pwzText, &rc, kQMMenuDrawFlags);
    }
    if (hOldFont != nullptr)
        SelectObject(hdc, hOldFont);
    // The device context belongs to the sender of the draw request, so its colours and mode are
    // put back.
    SetBkColor(hdc, crOldBack);
    SetTextColor(hdc, crOldText);
    SetBkMode(hdc, nOldMode);
}

void AppMenuMeasureItem(LPMEASUREITEMSTRUCT lpMis, HWND hWnd, HFONT hFont)
{
    if (lpMis == nullptr)
        return;
    const HDC hdc = GetDC(hWnd);
    if (hdc == nullptr)
        return;
    // Kept apart from hFont so that only a font made here is deleted, never the caller's.
    HFONT hMadeFont = nullptr;
    if (hFont == nullptr) {
        NONCLIENTMETRICSA ncm{};
        ncm.cbSize = sizeof ncm;
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
            hMadeFont = CreateFontIndirectA(&ncm.lfMenuFont);
        hFont = hMadeFont;
    }
    const HGDIOBJ hOldFont = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
    RECT rc{0, 0, 0, 0};
    TpiWzDrawText(hdc, reinterpret_cast<LPCWSTR16>(lpMis->itemData), &rc, kQMMenuMeasureFlags);
    // InflateRect moves both sides: a text 50 wide and 16 high becomes 20 high, and 58 wide on 9x.
    // The check mark's width is added after that.
    InflateRect(&rc, QMMenuIs9x() ? kQMMenu9xWiden : 0, 2);
    lpMis->itemWidth = static_cast<UINT>(GetSystemMetrics(SM_CXMENUCHECK) + (rc.right - rc.left));
    lpMis->itemHeight = static_cast<UINT>(rc.bottom - rc.top);
    // The font must leave the device context before it can be deleted below.
    if (hOldFont != nullptr)
        SelectObject(hdc, hOldFont);
    ReleaseDC(hWnd, hdc);
    if (hMadeFont != nullptr)
        DeleteObject(hMadeFont);
}
