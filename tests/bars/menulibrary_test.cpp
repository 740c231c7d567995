// menulibrary_test.cpp: the owner-drawn menus' drawing tables follow the system's menu font and
// check mark, are set up once, and a failed set-up leaves them unset for a later try.
#include "bars/menulibrary.h"

#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(MenuLibrary, TablesFollowTheMenuFontAndAreSetUpOnce)
{
    g_barMenuLibrary = BARMENULIBRARY{};
    g_fBarMenuLibraryFails = true;
    EXPECT_FALSE(BarMenuLibraryInit());
    EXPECT_FALSE(g_barMenuLibrary.fReady);
    EXPECT_EQ(g_barMenuLibrary.hMenuFont, nullptr);
    g_fBarMenuLibraryFails = false;

    ASSERT_TRUE(BarMenuLibraryInit());
    const BARMENULIBRARY first = g_barMenuLibrary;
    ASSERT_NE(first.hMenuFont, nullptr);
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    LOGFONTA lf{};
    ASSERT_NE(GetObjectA(first.hMenuFont, sizeof lf, &lf), 0);
    EXPECT_STREQ(lf.lfFaceName, ncm.lfMenuFont.lfFaceName);
    EXPECT_EQ(lf.lfHeight, ncm.lfMenuFont.lfHeight);
    EXPECT_GT(first.cyText, 0);
    EXPECT_EQ(first.cxCheck, GetSystemMetrics(SM_CXMENUCHECK));
    EXPECT_EQ(first.cyCheck, GetSystemMetrics(SM_CYMENUCHECK));
    EXPECT_EQ(first.cyItem, std::max(first.cyText, first.cyCheck));

    // A second call keeps the same font (nothing made again); a failure while ready still
    // answers FALSE without dropping the tables.
    ASSERT_TRUE(BarMenuLibraryInit());
    EXPECT_EQ(g_barMenuLibrary.hMenuFont, first.hMenuFont);
    g_fBarMenuLibraryFails = true;
    EXPECT_FALSE(BarMenuLibraryInit());
    EXPECT_EQ(g_barMenuLibrary.hMenuFont, first.hMenuFont);
    g_fBarMenuLibraryFails = false;
}

}  // namespace
