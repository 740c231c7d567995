// menudraw.cpp: menus as the screen shows them. The menu bar of a top-level window is one strip
// of SM_CYMENU pixels below its caption; its items are laid out left to right (those from the
// first right-justified item on sit at the right end) and drawn into the window's image.
// Pop-up menus are drawn into their own windows by the visible tracking (menuloop.cpp).
#include "platform/win/menuobj.h"

#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/wndobj.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace {

constexpr int kMenuBarPad = 6;   // room either side of a bar item's text

// A window has an entry only while one of its items is hot: MenuBarSetHot erases it on a negative
// index, and MenuBarHot reads a missing entry as -1.
struct MENUBARHOT {
    std::mutex lock;
    std::unordered_map<HWND, int> hot;   // the highlighted bar item of a window, while tracking
};

MENUBARHOT& MenuBarHotState()
{
    // Allocated once and not deleted, so the mutex and map stay usable by code that still runs
    // while static objects are destroyed at exit.
    static auto* s_p = new MENUBARHOT;
    return *s_p;
}

// Text wins over a picture handle unless MFT_BITMAP is set. An MFT_BITMAP item with a null
// hbmpItem still counts, so it keeps its place on the bar though nothing is drawn there.
bool MenuIsBarBitmap(const MENUITEM& item)
{
    return (item.fType & MFT_BITMAP) != 0 || (item.hbmpItem != nullptr && item.strText.empty());
}

// A bitmap handle below this is one of the HBMMENU_* pictures the system draws itself.
bool MenuIsSystemPicture(HBITMAP hbm)
{
    // Null passes this test too, so callers must rule it out first.
    return reinterpret_cast<ULONG_PTR>(hbm) < 16;
}

// Draws one of the system's menu pictures: the document's system-menu icon or a button of a
// maximised document (minimise, restore, close).
void MenuDrawSystemPicture(HDC hdc, HBITMAP hbm, const RECT& rc, bool bPressed)
{
    // Only the strokes of the close cross use this pen; the other shapes are made with brushes.
    HPEN hPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if (hbm == HBMMENU_SYSTEM) {
        // A page with a title band.
        const RECT rcPage{rc.left + cx / 4, rc.top + cy / 5, rc.right - cx / 4, rc.bottom - cy / 5};
        FillRect(hdc, &rcPage, GetSysColorBrush(COLOR_WINDOW));
        FrameRect(hdc, &rcPage, GetSysColorBrush(COLOR_BTNTEXT));
        const RECT rcBand{rcPage.left, rcPage.top, rcPage.right, rcPage.top + std::max(2, cy / 6)};
        FillRect(hdc, &rcBand, GetSysColorBrush(COLOR_ACTIVECAPTION));
    } else {
        RECT rcButton{rc.left + 1, rc.top + 2, rc.right - 1, rc.bottom - 2};
        FillRect(hdc, &rcButton, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(hdc, &rcButton, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // The picture's corners lie inside the button's edge. For an rc of {0, 0, 20, 18} the
        // button is {1, 2, 19, 16}, so x runs from 5 to 14 and y from 6 to 11.
        const int x0 = rcButton.left + 4;
        const int x1 = rcButton.right - 5;
        const int y0 = rcButton.top + 4;
        const int y1 = rcButton.bottom - 5;
        if (hbm == HBMMENU_MBAR_MINIMIZE) {
            const RECT rcBar{x0, y1 - 1, x1 - 2, y1 + 1};
            FillRect(hdc, &rcBar, GetSysColorBrush(COLOR_BTNTEXT));
        } else if (hbm == HBMMENU_MBAR_RESTORE) {
            // The two window outlines are offset by a third of the picture's width, at least 2
            // pixels. The front one is filled before it is framed, so it covers the back one
            // wherever they overlap.
            const int d = std::max(2, (x1 - x0) / 3);
            const RECT rcBack{x0 + d, y0, x1 + 1, y1 - d + 1};
            const RECT rcFront{x0, y0 + d, x1 - d + 1, y1 + 1};
            FrameRect(hdc, &rcBack, GetSysColorBrush(COLOR_BTNTEXT));
            FillRect(hdc, &rcFront, GetSysColorBrush(COLOR_BTNFACE));
            FrameRect(hdc, &rcFront, GetSysColorBrush(COLOR_BTNTEXT));
        } else if (hbm == HBMMENU_MBAR_CLOSE) {
            MoveToEx(hdc, x0, y0, nullptr);
            // LineTo leaves out its end point, so each stroke aims one pixel past the corner it
            // has to reach.
            LineTo(hdc, x1 + 1, y1 + 1);
            MoveToEx(hdc, x1, y0, nullptr);
            LineTo(hdc, x0 - 1, y1 + 1);
        }
    }
    // The pen has to be out of the DC before it can be deleted.
    SelectObject(hdc, hOldPen);
    DeleteObject(hPen);
}

// Draws a bitmap item's picture centred in its rectangle.
void MenuDrawItemBitmap(HDC hdc, HBITMAP hbm, const RECT& rc, bool bPressed)
{
    if (hbm == nullptr)
        return;
    // These handles are small numbers and not GDI objects, so they must be caught before
    // GetObjectA and SelectObject see them.
    if (MenuIsSystemPicture(hbm)) {
        MenuDrawSystemPicture(hdc, hbm, rc, bPressed);
        return;
    }
    BITMAP bm{};
    if (GetObjectA(hbm, sizeof bm, &bm) == 0)
        return;
    HDC hdcMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    // The picture keeps its own size. One 16 pixels wide in a 20-pixel rectangle starting at 40 is
    // drawn from 42.
    const int x = rc.left + (rc.right - rc.left - bm.bmWidth) / 2;
    const int y = rc.top + (rc.bottom - rc.top - bm.bmHeight) / 2;
    BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, hdcMem, 0, 0, SRCCOPY);
    // The bitmap belongs to the menu item: it is only taken out of the memory DC here, not
    // deleted.
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
}

}  // namespace

// Each call makes a new font, which the caller owns and must delete once it is no longer selected
// in a DC.
HFONT MenuCreateFont()
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    return CreateFontIndirectA(&ncm.lfMenuFont);
}

std::string MenuItemLabel(const std::string& strText)
{
    // "&Open\tCtrl+O" gives "&Open". Without a separator find_first_of returns npos, and substr
    // then yields the whole text.
    return strText.substr(0, strText.find_first_of("\t\b"));
}

// The counterpart of MenuItemLabel: "&Open\tCtrl+O" gives "Ctrl+O", and a text with no separator,
// or with nothing after it, gives an empty string.
std::string MenuItemShortcut(const std::string& strText)
{
    const size_t iCut = strText.find_first_of("\t\b");
    return iCut == std::string::npos ? std::string() : strText.substr(iCut + 1);
}

// Returns the upper-case letter, which is what MlMnemonic compares with the virtual-key code, or 0
// when there is none. "Save && E&xit" skips the doubled '&' and gives 'X'; a lone '&' at the end
// is ignored because the loop stops one character short.
char MenuItemMnemonic(const std::string& strText)
{
    const std::string strLabel = MenuItemLabel(strText);
    for (size_t i = 0; i + 1 < strLabel.size(); ++i) {
        if (strLabel[i] != '&')
            continue;
        // The cast to unsigned char matters: toupper is undefined for the negative values a plain
        // char can hold.
        if (strLabel[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(strLabel[i + 1])));
        ++i;   // "&&" is a plain '&'
    }
    return 0;
}

// Measures with the font selected in hdc, so the caller must select the menu font first. With
// bPrefix an '&' marks the mnemonic and adds no width of its own; without it the character is
// measured as text.
int MenuTextWidth(HDC hdc, const std::string& strText, bool bPrefix)
{
    if (strText.empty())
        return 0;
    RECT rc{0, 0, 0, 0};
    DrawTextA(hdc, strText.c_str(), static_cast<int>(strText.size()), &rc,
              DT_CALCRECT | DT_SINGLELINE | (bPrefix ? 0 : DT_NOPREFIX));
    return rc.right - rc.left;
}

// The result is relative to the window's top left corner, not its client area. With insets of 4
// left, 23 top and 4 right, a width of 300 and a menu metric of 20, it is {4, 23, 296, 43}.
// Unknown, child, minimised and menu-less windows get an empty rectangle, which callers take as
// "no bar".
RECT MenuBarStrip(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr || (p->dwStyle & WS_CHILD) != 0 || p->uId == 0 || (p->dwStyle & WS_MINIMIZE) != 0)
        return RECT{0, 0, 0, 0};
    const RECT in = WndNonClientInsets(p->dwStyle, p->dwExStyle, false);
    const int cx = p->rcWindow.right - p->rcWindow.left;
    return RECT{in.left, in.top, std::max<LONG>(in.left, cx - in.right), in.top + WndMetric(kWmMenu)};
}

// The result is either empty or holds one rectangle per item at the item's own index. Items that
// are not shown keep an empty rectangle, because MlBarStep, MlHitTest and GetMenuItemRect use the
// index as the menu position.
std::vector<RECT> MenuBarItemRects(HWND hWnd)
{
    std::vector<RECT> rects;
    const RECT rcStrip = MenuBarStrip(hWnd);
    if (IsRectEmpty(&rcStrip))
        return rects;
    std::vector<MENUITEM> items;
    const HMENU hBar = GetMenu(hWnd);
    {
        // The items are copied so that the lock is free again before WM_MEASUREITEM goes out; the
        // owner's handler may itself call menu functions.
        std::lock_guard<std::mutex> guard(MenuLock());
        const MENUOBJ* pMenu = MenuFromHandle(hBar);
        if (pMenu == nullptr)
            return rects;
        items = pMenu->items;
    }
    // A memory DC serves for measuring only. It needs the same font as MenuBarPaint, or the labels
    // would not fit their rectangles.
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT hFont = MenuCreateFont();
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    const int cy = rcStrip.bottom - rcStrip.top;
    std::vector<int> widths;
    for (const MENUITEM& item : items) {
        // Owner-drawn is tested first, so it wins over a bitmap or separator flag on the same
        // item. On a 20-pixel bar a system icon takes 20 pixels, other pictures 22, and a label 30
        // pixels wide takes 42 with its padding.
        if (item.fType & MFT_OWNERDRAW) {
            // The owner gives the width, as for an owner-drawn pop-up item; the height is the bar's.
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.wID, 0, static_cast<UINT>(cy), item.dwItemData};
            // Widths are not cached: every call asks the owner again, whether for painting, hit
            // testing or GetMenuItemRect.
            SendMessageA(hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            // The cap keeps a huge unsigned width from turning negative as an int or overflowing
            // the sums below.
            widths.push_back(static_cast<int>(std::min<UINT>(mis.itemWidth, 0x7FFF)));
        } else if (MenuIsBarBitmap(item))
            widths.push_back(item.hbmpItem == HBMMENU_SYSTEM ? cy : cy + 2);
        else if (item.fType & MFT_SEPARATOR)
            widths.push_back(kMenuBarPad);
        else
            widths.push_back(MenuTextWidth(hdc, MenuItemLabel(item.strText), true) + 2 * kMenuBarPad);
    }
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
    DeleteDC(hdc);

    // Items from the first right-justified one on are laid out from the right end.
    size_t iRight = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].fType & MFT_RIGHTJUSTIFY) {
            iRight = i;
            break;
        }
    }
    // With a strip from 4 to 296 and widths 40, 50 and 30, the last right-justified, cxRight is 30
    // and the items lie at 4-44, 44-94 and 266-296.
    int cxRight = 0;
    for (size_t i = iRight; i < items.size(); ++i)
        cxRight += widths[i];
    int x = rcStrip.left;
    // When the right group is wider than the strip it starts at the left edge, and its last items
    // drop out.
    int xRight = std::max<int>(rcStrip.left, rcStrip.right - cxRight);
    for (size_t i = 0; i < items.size(); ++i) {
        // A reference, so the line that adds the width moves the cursor of the item's own group.
        // Hidden items move it too, which keeps all later items of that group hidden as well.
        int& xAt = i < iRight ? x : xRight;
        RECT rc{xAt, rcStrip.top, xAt + widths[i], rcStrip.bottom};
        xAt += widths[i];
        // One row: what does not fit is not shown (and cannot be pressed).
        if (rc.right > rcStrip.right || (i < iRight && rc.right > rcStrip.right - cxRight))
            rc = RECT{0, 0, 0, 0};
        rects.push_back(rc);
    }
    return rects;
}

void MenuBarPaint(HWND hWnd)
{
    const RECT rcStrip = MenuBarStrip(hWnd);
    if (IsRectEmpty(&rcStrip))
        return;
    // Must come before the lock below is taken: MenuBarItemRects takes the same lock itself and
    // sends messages to the window.
    const std::vector<RECT> rects = MenuBarItemRects(hWnd);
    std::vector<MENUITEM> items;
    const HMENU hBar = GetMenu(hWnd);
    {
        std::lock_guard<std::mutex> guard(MenuLock());
        const MENUOBJ* pMenu = MenuFromHandle(hBar);
        if (pMenu == nullptr)
            return;
        items = pMenu->items;
    }
    const int iHot = MenuBarHot(hWnd);
    HDC hdc = GetWindowDC(hWnd);
    if (hdc == nullptr)
        return;
    // The whole strip is cleared first, so separators and items that did not fit show as plain
    // menu background.
    FillRect(hdc, &rcStrip, GetSysColorBrush(COLOR_MENU));
    HFONT hFont = MenuCreateFont();
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    // Items and rectangles come from two separate looks at the menu, which may change in between,
    // so the loop ends with the shorter list.
    for (size_t i = 0; i < items.size() && i < rects.size(); ++i) {
        const MENUITEM& item = items[i];
        RECT rc = rects[i];
        if (IsRectEmpty(&rc) || (item.fType & MFT_SEPARATOR))
            continue;
        const bool bHot = static_cast<int>(i) == iHot;
        if (item.fType & MFT_OWNERDRAW) {
            // The owner draws the item in its rectangle, told whether it is the open or hot one.
            UINT uState = bHot ? ODS_SELECTED | ODS_HOTLIGHT : 0u;
            if (item.fState & MF_GRAYED)
                uState |= ODS_GRAYED;
            if (item.fState & MF_DISABLED)
                uState |= ODS_DISABLED;
            // For a menu, hwndItem carries the menu handle instead of a window, hence the cast.
            DRAWITEMSTRUCT dis{ODT_MENU, 0, item.wID, ODA_DRAWENTIRE, uState, reinterpret_cast<HWND>(hBar), hdc, rc,
                               item.dwItemData};
            SendMessageA(hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        if (MenuIsBarBitmap(item)) {
            // A picture item gets no highlight fill; being hot only makes a system button look
            // pressed.
            MenuDrawItemBitmap(hdc, item.hbmpItem, rc, bHot);
            continue;
        }
        if (bHot)
            FillRect(hdc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
        const bool bGrey = (item.fState & (MF_GRAYED | MF_DISABLED)) != 0;
        // Grey takes precedence over the highlight colour, so a disabled hot item shows grey text
        // on the highlight background.
        SetTextColor(hdc, GetSysColor(bGrey ? COLOR_GRAYTEXT : bHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        const std::string strLabel = MenuItemLabel(item.strText);
        DrawTextA(hdc, strLabel.c_str(), static_cast<int>(strLabel.size()), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
    ReleaseDC(hWnd, hdc);
}

void MenuBarSendNcPaint(HWND hWnd)
{
    // A wParam of 1 stands for the whole frame instead of an update region. The message is sent,
    // not posted, so the window has handled it on return.
    if (IsWindowVisible(hWnd) && GetMenu(hWnd) != nullptr)
        SendMessageA(hWnd, WM_NCPAINT, 1, 0);
}

// Any negative index clears the highlight; MenuRunOnScreen does this with -1 when the menu ends.
void MenuBarSetHot(HWND hWnd, int iItem)
{
    {
        MENUBARHOT& h = MenuBarHotState();
        std::lock_guard<std::mutex> guard(h.lock);
        if (iItem < 0)
            h.hot.erase(hWnd);
        else
            h.hot[hWnd] = iItem;
    }
    // Painting stays outside the block above: MenuBarPaint calls MenuBarHot, which takes the same
    // non-recursive mutex and would deadlock.
    MenuBarPaint(hWnd);
}

int MenuBarHot(HWND hWnd)
{
    MENUBARHOT& h = MenuBarHotState();
    std::lock_guard<std::mutex> guard(h.lock);
    const auto it = h.hot.find(hWnd);
    return it == h.hot.end() ? -1 : it->second;
}

// The caller selects the menu font into hdc beforehand and passes rc in that DC's coordinates. The
// row has a column of SM_CXMENUCHECK pixels at each end, for the check mark and the sub-menu
// arrow, with the picture or text between them.
void MenuPopupPaintItem(HWND hOwner, HMENU hMenu, HDC hdc, const ITEMVIEW& item, const RECT& rc, int xShortcutRight,
                        bool bSelected)
{
    // Returns before the background is filled, so the owner paints all of the rectangle, selection
    // included.
    if (item.fType & MFT_OWNERDRAW) {
        DRAWITEMSTRUCT dis{ODT_MENU, 0, item.wID, ODA_DRAWENTIRE, MenuDrawState(item, bSelected),
                           reinterpret_cast<HWND>(hMenu), hdc, rc, item.dwItemData};
        SendMessageA(hOwner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    FillRect(hdc, &rc, GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (item.fType & MFT_SEPARATOR) {
        // Centres the two-pixel etched line: a row from 0 to 8 has it at 3 to 5.
        const int y = (rc.top + rc.bottom) / 2 - 1;
        RECT rcLine{rc.left + 1, y, rc.right - 1, y + 2};
        DrawEdge(hdc, &rcLine, EDGE_ETCHED, BF_TOP);
        return;
    }
    const bool bGrey = (item.fState & (MF_GRAYED | MF_DISABLED)) != 0;
    const COLORREF crText = GetSysColor(bGrey ? COLOR_GRAYTEXT : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    SetTextColor(hdc, crText);
    SetBkMode(hdc, TRANSPARENT);
    const int cxCheck = GetSystemMetrics(SM_CXMENUCHECK);
    const int cy = rc.bottom - rc.top;
    // The mark and the arrow share the text colour, so they turn grey or highlighted together with
    // the label.
    HBRUSH hbrMark = CreateSolidBrush(crText);
    // Either picture may be null. A checked item without one falls back to the drawn dot or tick;
    // an unchecked one shows nothing.
    const HBITMAP hbmCheck = (item.fState & MF_CHECKED) != 0 ? item.hbmpChecked : item.hbmpUnchecked;
    if (hbmCheck != nullptr) {
        // The item's own check picture, centred in the check column: a monochrome picture's
        // black pixels take the text colour, its white ones the item's background.
        BITMAP bm{};
        if (GetObjectA(hbmCheck, sizeof bm, &bm) != 0) {
            HDC hdcMem = CreateCompatibleDC(hdc);
            const HGDIOBJ hOld = SelectObject(hdcMem, hbmCheck);
            // BitBlt maps a monochrome source through the target DC's text and background colours.
            // The text colour is already set above; the old background colour is put back after
            // the copy.
            const COLORREF crOldBk = SetBkColor(hdc, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
            // A picture larger than the column or row is cut, not scaled. One 9 pixels wide in a
            // 13-pixel column starts 2 pixels in.
            const int cxPic = std::min<int>(bm.bmWidth, cxCheck);
            const int cyPic = std::min<int>(bm.bmHeight, cy);
            BitBlt(hdc, rc.left + (cxCheck - cxPic) / 2, rc.top + (cy - cyPic) / 2, cxPic, cyPic, hdcMem, 0, 0, SRCCOPY);
            SetBkColor(hdc, crOldBk);
            SelectObject(hdcMem, hOld);
            DeleteDC(hdcMem);
        }
    } else if (item.fState & MF_CHECKED) {
        const int xc = rc.left + cxCheck / 2;
        const int yc = rc.top + cy / 2;
        if (item.fType & MFT_RADIOCHECK) {
            HGDIOBJ hOldBrush = SelectObject(hdc, hbrMark);
            // With no outline pen only the brush fills the dot. Stock objects are not deleted,
            // unlike the tick's pen below.
            HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
            Ellipse(hdc, xc - 3, yc - 3, xc + 4, yc + 4);
            SelectObject(hdc, hOldPen);
            SelectObject(hdc, hOldBrush);
        } else {
            // A tick two pixels thick.
            HPEN hPen = CreatePen(PS_SOLID, 2, crText);
            HGDIOBJ hOldPen = SelectObject(hdc, hPen);
            const POINT apt[3] = {{xc - 4, yc}, {xc - 1, yc + 3}, {xc + 4, yc - 3}};
            Polyline(hdc, apt, 3);
            SelectObject(hdc, hOldPen);
            DeleteObject(hPen);
        }
    }
    if (item.hSubMenu != nullptr) {
        // The sub-menu arrow, a small triangle pointing right.
        const int xa = rc.right - cxCheck / 2 - 2;
        const int ya = rc.top + cy / 2;
        const POINT apt[3] = {{xa, ya - 4}, {xa + 4, ya}, {xa, ya + 4}};
        HGDIOBJ hOldBrush = SelectObject(hdc, hbrMark);
        HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
        Polygon(hdc, apt, 3);
        SelectObject(hdc, hOldPen);
        SelectObject(hdc, hOldBrush);
    }
    // Deleted here, after its last use and ahead of the early return for picture items.
    DeleteObject(hbrMark);
    if (item.hbmpItem != nullptr && item.strText.empty()) {
        RECT rcPicture{rc.left + cxCheck, rc.top, rc.right - cxCheck, rc.bottom};
        MenuDrawItemBitmap(hdc, item.hbmpItem, rcPicture, bSelected);
        return;
    }
    const std::string strLabel = MenuItemLabel(item.strText);
    RECT rcText{rc.left + cxCheck, rc.top, rc.right - cxCheck, rc.bottom};
    DrawTextA(hdc, strLabel.c_str(), static_cast<int>(strLabel.size()), &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const std::string strShortcut = MenuItemShortcut(item.strText);
    if (!strShortcut.empty()) {
        // MlPaintLevel passes the same xShortcutRight for every row, so the shortcuts line up at
        // their right ends. DT_NOPREFIX keeps an '&' in a shortcut visible.
        RECT rcKey{rc.left + cxCheck, rc.top, xShortcutRight, rc.bottom};
        DrawTextA(hdc, strShortcut.c_str(), static_cast<int>(strShortcut.size()), &rcKey,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

BOOL WINAPI GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem)
{
    // Only the bar attached to hWnd is served; a pop-up's handle fails here.
    if (lprcItem == nullptr || hMenu == nullptr || GetMenu(hWnd) != hMenu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::vector<RECT> rects = MenuBarItemRects(hWnd);
    // An item that did not fit on the bar has an empty rectangle and is refused just like an index
    // past the end.
    if (uItem >= rects.size() || IsRectEmpty(&rects[uItem])) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECT rcWin{};
    GetWindowRect(hWnd, &rcWin);
    *lprcItem = rects[uItem];
    // From window to screen coordinates: with the window at (100, 50), {4, 23, 44, 43} becomes
    // {104, 73, 144, 93}.
    OffsetRect(lprcItem, rcWin.left, rcWin.top);
    return TRUE;
}
