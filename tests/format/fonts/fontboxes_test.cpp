// fontboxes_test.cpp: the row height of the owner-drawn font and style boxes.
#include "format/fonts/fontboxes.h"

#include "platform/win/menu.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

namespace {

// Without a window the system font gives the height; only the height is set.
TEST(FntItemHeight, AnItemWithoutAWindowTakesTheSystemFontsHeight)
{
    HDC hdc = GetDC(nullptr);
    ASSERT_NE(hdc, nullptr);
    const HGDIOBJ hOld = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    // The expected height is measured here with the same stock font, so the test holds whatever
    // system font the platform has. The old font is selected again before the context is released.
    ASSERT_TRUE(GetTextMetricsA(hdc, &tm));
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    MEASUREITEMSTRUCT item{};
    item.itemWidth = 77;
    FntLineHeightFromFont(&item, nullptr);
    EXPECT_EQ(item.itemHeight, UINT(tm.tmHeight + 2));
    EXPECT_GT(item.itemHeight, 2u);
    EXPECT_EQ(item.itemWidth, 77u) << "only the height is set";
}

// The window procedure reads the font from this global, because it has no other way to receive it
// from the test.
HFONT g_hItemFont = nullptr;
LRESULT CALLBACK FontWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The item height is taken from the font that the window reports for this message.
    if (uMsg == WM_GETFONT)
        return reinterpret_cast<LRESULT>(g_hItemFont);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST(FntItemHeight, AnItemTakesTheHeightOfItsWindowsFont)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = FontWndProc;
    wc.lpszClassName = "FntItemFontWnd";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowExA(0, "FntItemFontWnd", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // A positive height asks for a cell of about 48 units, well above the 40 checked below.
    g_hItemFont = CreateFontA(48, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans");
    ASSERT_NE(g_hItemFont, nullptr);
    HDC hdc = GetDC(hWnd);
    const HGDIOBJ hOld = SelectObject(hdc, g_hItemFont);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(hdc, &tm));
    SelectObject(hdc, hOld);
    ReleaseDC(hWnd, hdc);

    MEASUREITEMSTRUCT item{};
    FntLineHeightFromFont(&item, hWnd);
    EXPECT_EQ(item.itemHeight, UINT(tm.tmHeight + 2));
    EXPECT_GE(item.itemHeight, 40u) << "the window's own font, not the system font";
    // The window goes first, so that it cannot report a font that has already been deleted.
    DestroyWindow(hWnd);
    DeleteObject(g_hItemFont);
    g_hItemFont = nullptr;
}

}  // namespace
