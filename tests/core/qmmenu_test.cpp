// qmmenu_test.cpp: CQMMenu's item texts and sub-menu wrappers, and how its owner-drawn items
// are drawn and measured.
#include "core/qmmenu.h"

#include "platform/maker/tpi/tpi.h"
#include "platform/win/sysinfo.h"
#include "platform/win/version.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Widens byte by byte, which is right for ASCII text only. The terminator is added by hand, so
// data() can be passed as a zero-terminated string; "Alpha" gives six elements.
std::vector<WCHAR16> Wz(const char* psz)
{
    std::vector<WCHAR16> v(psz, psz + std::strlen(psz));
    v.push_back(0);
    return v;
}

// Looks the item up by position, not by command. A failed call is reported but does not stop the
// test, and the zeroed structure then gives 0.
ULONG_PTR ItemData(HMENU hMenu, UINT uPos)
{
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_DATA;
    EXPECT_TRUE(GetMenuItemInfoA(hMenu, uPos, TRUE, &mii));
    return mii.dwItemData;
}

class QMMenuTest : public ::testing::Test {
protected:
    // The platform id is kept in a global between calls. Setting it to -1 makes the menu code ask
    // for the version again, so each test must do this after changing the version.
    void SetUp() override { g_nQMMenuPlatformId = -1; }
    void TearDown() override
    {
        PlatResetVersionForTest();
        g_nQMMenuPlatformId = -1;
    }
};

TEST_F(QMMenuTest, OwnerDrawnItemKeepsItsOwnCopyOfTheText)
{
    CQMMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    std::vector<WCHAR16> wz = Wz("Alpha");
    ASSERT_TRUE(menu.InsertItem(0, MF_BYPOSITION | MF_OWNERDRAW, 100, wz.data()));
    const auto* pCopy = reinterpret_cast<const WCHAR16*>(ItemData(menu, 0));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, wz.data());
    // Changing the source after the insertion shows that the item does not share its memory. The
    // comparison covers six units: five letters and the terminator.
    wz[0] = 'X';
    EXPECT_EQ(std::vector<WCHAR16>(pCopy, pCopy + 6), Wz("Alpha")) << "the copy holds the terminator too";
    EXPECT_EQ(menu.GetItemTextCount(), 1);

    // A text that cannot be copied inserts nothing.
    EXPECT_FALSE(menu.InsertItem(1, MF_BYPOSITION | MF_OWNERDRAW, 101, nullptr));
    // Both counts stay at 1, so the failed insertion left neither a menu item nor a stored text
    // behind.
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(menu.GetItemTextCount(), 1);
}

TEST_F(QMMenuTest, DestroyingDetachesSubMenusAndDestroysItsOwnHandle)
{
    // Made outside the block and never inserted as an item, so its fate depends only on what the
    // wrapper does when the menu object goes.
    const HMENU hSub = CreatePopupMenu();
    HMENU hOwn = nullptr;
    {
        CQMMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        // The raw handle is copied out because the object is gone by the time the handle is
        // tested.
        hOwn = menu;
        EXPECT_FALSE(menu.AttachSubMenu(nullptr));
        EXPECT_EQ(menu.GetSubMenuCount(), 0) << "a wrapper that could not attach is not kept";
        ASSERT_TRUE(menu.AttachSubMenu(hSub));
        ASSERT_EQ(menu.GetSubMenuCount(), 1);
        EXPECT_EQ(menu.GetSubMenuWrapper(0)->GetSafeHmenu(), hSub);
        // The handle map returns the menu's own wrapper. After the block it must have forgotten
        // that wrapper, or FromHandle would return a pointer to a deleted object.
        EXPECT_EQ(CMenu::FromHandle(hSub), menu.GetSubMenuWrapper(0));
    }
    EXPECT_TRUE(IsMenu(hSub));
    EXPECT_FALSE(IsMenu(hOwn));
    EXPECT_NE(CMenu::FromHandle(hSub)->GetSafeHmenu(), nullptr);
    // Frees the temporary object that FromHandle made above, before its menu handle is destroyed.
    CMenu::DeleteTempMap();
    DestroyMenu(hSub);
}

struct DRAWROW {
    const char* name;
    UINT itemState;
    int iBack;
    int iText;
};

// Gray wins over selection for the text but not for the background, as the last row shows. The
// colours are set to distinct values so that counting pixels can tell them apart.
TEST_F(QMMenuTest, DrawsInTheMenuOrHighlightColoursAndPutsTheDcBack)
{
    const DRAWROW rows[] = {
        {"plain", 0, COLOR_MENU, COLOR_MENUTEXT},
        {"selected", ODS_SELECTED, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {"grayed", ODS_GRAYED, COLOR_MENU, COLOR_GRAYTEXT},
        {"selected and grayed", ODS_SELECTED | ODS_GRAYED, COLOR_HIGHLIGHT, COLOR_GRAYTEXT},
    };
    PlatSetSysColor(COLOR_MENU, RGB(200, 200, 200));
    PlatSetSysColor(COLOR_MENUTEXT, RGB(0, 0, 0));
    PlatSetSysColor(COLOR_HIGHLIGHT, RGB(0, 0, 128));
    PlatSetSysColor(COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255));
    PlatSetSysColor(COLOR_GRAYTEXT, RGB(128, 128, 128));
    const std::vector<WCHAR16> wz = Wz("Menu item");
    for (const DRAWROW& row : rows) {
        SCOPED_TRACE(row.name);
        DibDc dc(160, 24);
        dc.Fill(0x00123456);
        // Both values differ from what a menu item needs, so the checks at the end of the loop
        // fail if DrawItem does not restore them.
        SetBkMode(dc.hdc, OPAQUE);
        SetTextColor(dc.hdc, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemState = row.itemState;
        dis.hDC = dc.hdc;
        dis.rcItem = RECT{10, 2, 150, 22};
        dis.itemData = reinterpret_cast<ULONG_PTR>(wz.data());
        CQMMenu menu;
        menu.DrawItem(&dis);
        const COLORREF crBack = GetSysColor(row.iBack);
        const COLORREF crText = GetSysColor(row.iText);
        // The text starts after the check mark column. With a check width of 13 the column runs
        // from 10 to 23 and must hold 13 * 20 = 260 background pixels, so no text may reach into
        // it.
        const int xText = 10 + GetSystemMetrics(SM_CXMENUCHECK);
        EXPECT_EQ(PixCount(dc.hbm, RECT{10, 2, xText, 22}, crBack), (xText - 10) * 20L)
            << "the check column is only filled";
        EXPECT_GT(PixCount(dc.hbm, RECT{xText, 2, 150, 22}, crText), 0L);
        // The fill value 0x00123456 reads as red 0x12, green 0x34, blue 0x56, whereas a COLORREF
        // holds red in the low byte; hence RGB() here. The two rows above the item must be
        // untouched.
        EXPECT_EQ(PixCount(dc.hbm, RECT{0, 0, 160, 2}, RGB(0x12, 0x34, 0x56)), 160L * 2) << "only the item is drawn";
        EXPECT_EQ(GetBkMode(dc.hdc), OPAQUE);
        EXPECT_EQ(GetTextColor(dc.hdc), RGB(1, 2, 3));
    }

    // Another control type is not a menu item: nothing is drawn.
    DibDc dc(40, 10);
    dc.Fill(0x00123456);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.hDC = dc.hdc;
    dis.rcItem = RECT{0, 0, 40, 10};
    CQMMenu menu;
    menu.DrawItem(&dis);
    EXPECT_EQ(PixCount(dc.hbm, RECT{0, 0, 40, 10}, RGB(0x12, 0x34, 0x56)), 400L);
}

TEST_F(QMMenuTest, MeasuresTheTextInTheMenuFontPlusTheCheckColumn)
{
    const std::vector<WCHAR16> wz = Wz("Measured item");
    // The expected extent: the same text in the menu font of the non-client metrics.
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    const HDC hdc = GetDC(nullptr);
    const HFONT hFont = CreateFontIndirectA(&ncm.lfMenuFont);
    const HGDIOBJ hOld = SelectObject(hdc, hFont);
    RECT rcText{0, 0, 0, 0};
    TpiWzDrawText(hdc, wz.data(), &rcText, kTpiMeasureWidth | kTpiMeasureHeight);
    // The font has to leave the device context before it is deleted, and the context must be
    // released with its old font.
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    ReleaseDC(nullptr, hdc);
    // An extent of zero would let the width check pass without any text having been measured.
    ASSERT_GT(rcText.right, 0);

    // widen is the extra space on each side of the text, so it counts twice: for a text 70 wide
    // and a check column of 13, the width is 83 on NT and 91 on 9x.
    struct ROW { const char* name; DWORD dwPlatform; int widen; };
    const ROW rows[] = {{"NT family", VER_PLATFORM_WIN32_NT, 0}, {"9x family", VER_PLATFORM_WIN32_WINDOWS, 4}};
    PlatSetSystemMetric(SM_CXMENUCHECK, 13);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatSetVersionForTest(4, 0, row.dwPlatform);
        // Cleared after the version is set and before the menu is used; otherwise the second row
        // would be measured with the first row's platform.
        g_nQMMenuPlatformId = -1;
        CQMMenu menu;
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_MENU;
        mis.itemData = reinterpret_cast<ULONG_PTR>(wz.data());
        menu.MeasureItem(&mis);
        EXPECT_EQ(mis.itemWidth, UINT(13 + rcText.right + 2 * row.widen));
        EXPECT_EQ(mis.itemHeight, UINT(rcText.bottom + 4));
    }
}

TEST_F(QMMenuTest, On9xTheTextStartsFurtherRight)
{
    // With a white background, any column of 20 pixels that is not fully white holds ink.
    PlatSetSysColor(COLOR_MENU, RGB(255, 255, 255));
    PlatSetSysColor(COLOR_MENUTEXT, RGB(0, 0, 0));
    PlatSetSystemMetric(SM_CXMENUCHECK, 12);
    const std::vector<WCHAR16> wz = Wz("I");
    // -1 means no ink found yet, and it also ends the scan at the first inked column.
    int axFirstInk[2] = {-1, -1};
    const DWORD adwPlatform[2] = {VER_PLATFORM_WIN32_NT, VER_PLATFORM_WIN32_WINDOWS};
    for (int i = 0; i < 2; ++i) {
        PlatSetVersionForTest(4, 0, adwPlatform[i]);
        g_nQMMenuPlatformId = -1;
        CQMMenu menu;
        DibDc dc(100, 20);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.hDC = dc.hdc;
        dis.rcItem = RECT{0, 0, 100, 20};
        dis.itemData = reinterpret_cast<ULONG_PTR>(wz.data());
        menu.DrawItem(&dis);
        for (int x = 0; x < 100 && axFirstInk[i] < 0; ++x)
            if (PixCount(dc.hbm, RECT{x, 0, x + 1, 20}, RGB(255, 255, 255)) < 20)
                axFirstInk[i] = x;
    }
    // Also catches a scan that found nothing, since -1 is below 12.
    ASSERT_GE(axFirstInk[0], 12);
    // Only the distance is fixed, because the glyph's own left margin depends on the font: if the
    // ink starts at 13 on NT, it must start at 21 on 9x.
    EXPECT_EQ(axFirstInk[1], axFirstInk[0] + 8);
}

}  // namespace
