// shellapi_test.cpp: a window's dropped-file switch is its WS_EX_ACCEPTFILES bit and nothing else.
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

namespace {

TEST(DragAcceptFiles, SetsAndClearsOnlyTheStyleBit)
{
    const HWND hWnd = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "drop", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    const LONG lBefore = GetWindowLongA(hWnd, GWL_EXSTYLE);
    EXPECT_EQ(lBefore & WS_EX_ACCEPTFILES, 0);
    DragAcceptFiles(hWnd, TRUE);
    EXPECT_EQ(GetWindowLongA(hWnd, GWL_EXSTYLE), lBefore | WS_EX_ACCEPTFILES);
    DragAcceptFiles(hWnd, TRUE);
    EXPECT_EQ(GetWindowLongA(hWnd, GWL_EXSTYLE), lBefore | WS_EX_ACCEPTFILES);
    DragAcceptFiles(hWnd, FALSE);
    EXPECT_EQ(GetWindowLongA(hWnd, GWL_EXSTYLE), lBefore);
    DestroyWindow(hWnd);
    DragAcceptFiles(hWnd, TRUE);                         // a destroyed window: nothing happens
}

}  // namespace
