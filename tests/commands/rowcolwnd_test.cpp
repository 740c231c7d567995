// rowcolwnd_test.cpp: the row and column indicator window class and its window.
#include "commands/rowcolwnd.h"

#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RowColWindow, ClassTakesDoubleClicksWithTheArrowAndTheWindowColour)
{
    ASSERT_TRUE(EdtRegisterRowColClass(nullptr));
    ASSERT_TRUE(EdtRegisterRowColClass(nullptr));   // a second call finds it registered
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, "QMRowColGeneric1", &wc));
    EXPECT_EQ(wc.style & CS_DBLCLKS, UINT(CS_DBLCLKS));
    EXPECT_EQ(wc.lpfnWndProc, &EdtRowColWndProc);
    EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)));
}

TEST(RowColWindow, ChildCarriesItsControlIdAndPassesMessagesOn)
{
    HWND hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hParent, nullptr);
    HWND hWnd = EdtCreateRowColWindow(hParent, nullptr, 2, 3, 50, 20);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(GetDlgCtrlID(hWnd), 0x10CF);
    EXPECT_EQ(GetParent(hWnd), hParent);
    // A message the procedure does not take reaches the default procedure, which keeps the text.
    SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("12:3"));
    char sz[16] = {};
    GetWindowTextA(hWnd, sz, sizeof sz);
    EXPECT_EQ(std::string(sz), "12:3");
    DestroyWindow(hParent);
    EXPECT_FALSE(IsWindow(hWnd));
}

}  // namespace
