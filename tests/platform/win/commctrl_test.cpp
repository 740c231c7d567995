// commctrl_test.cpp: the common control classes that InitCommonControls registers.
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

namespace {

// Registers the common controls twice, then finds the header class and makes a window of it, both
// with a null module, and reads the class name back from the window. The style test masks two
// bits, so other class styles may be set too.
TEST(CommonControls, TheHeaderClassIsRegisteredOnceForEveryModule)
{
    InitCommonControls();
    InitCommonControls();   // a second start changes nothing
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, WC_HEADERA, &wc));
    EXPECT_EQ(wc.lpfnWndProc, &DefWindowProcA);
    EXPECT_EQ(wc.style & (CS_DBLCLKS | CS_GLOBALCLASS), UINT(CS_DBLCLKS | CS_GLOBALCLASS));
    const HWND hWnd = CreateWindowExA(0, WC_HEADERA, "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    char szClass[32] = {};
    EXPECT_GT(GetClassNameA(hWnd, szClass, sizeof szClass), 0);
    EXPECT_STREQ(szClass, WC_HEADERA);
    DestroyWindow(hWnd);
}

} // namespace
