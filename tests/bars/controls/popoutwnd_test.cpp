// The popout button and its palette: opening beside the button (or left of it at the screen's
// edge), one palette at a time, the keys, the drag-and-release pick and the value it stores.
#include "bars/controls/popoutwnd.h"

#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<WPARAM> g_commands;

LRESULT CALLBACK DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND)
        g_commands.push_back(wParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void Pump()
{
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

class PopoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BarRegisterPopoutClass(nullptr));
        ASSERT_TRUE(BarPopoutRegisterButtonClass(nullptr));
        WNDCLASSA wc{};
        wc.lpfnWndProc = DialogProc;
        wc.lpszClassName = "QmPopoutDialogTest";
        RegisterClassA(&wc);
        m_hDialog = CreateWindowExA(0, "QmPopoutDialogTest", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                    nullptr, nullptr, nullptr);
        g_commands.clear();
    }
    void TearDown() override
    {
        DestroyWindow(m_hDialog);
        g_commands.clear();
    }
    HWND Button(int nStyle, int x = 10, UINT uId = 77)
    {
        return CreateWindowExA(0, kBarPopoutButtonClass, "", WS_CHILD | WS_VISIBLE | DWORD(nStyle), x, 10, 40, 20,
                               m_hDialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(uId)), nullptr, nullptr);
    }
    // The centre of cell i of a palette of the style's cell size.
    static LPARAM Cell(int i, int cColumns, int cx, int cy)
    {
        return MAKELPARAM(3 + (i % cColumns) * cx + cx / 2, 3 + (i / cColumns) * cy + cy / 2);
    }
    HWND m_hDialog = nullptr;
};

TEST_F(PopoutTest, ThePaletteOpensBesideTheButtonOrLeftOfItAtTheScreensEdge)
{
    const HWND hButton = Button(4);   // 8 x 4 cells of 33 x 33
    SendMessageA(hButton, BM_SETSTATE, 1, 0);
    const HWND hPalette = BarPopOutPalette();
    ASSERT_NE(hPalette, nullptr);
    RECT rcButton{}, rcPalette{};
    GetWindowRect(hButton, &rcButton);
    GetWindowRect(hPalette, &rcPalette);
    EXPECT_EQ(rcPalette.left, rcButton.right);
    EXPECT_EQ(rcPalette.top, rcButton.top);
    EXPECT_EQ(rcPalette.right - rcPalette.left, 8 * 33 + 6 + 2);
    EXPECT_EQ(rcPalette.bottom - rcPalette.top, 4 * 33 + 6 + 2);
    SendMessageA(hPalette, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(BarPopOutPalette(), nullptr);

    // Near the right edge of the screen it opens to the left.
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    MoveWindow(m_hDialog, cxScreen - 100, 100, 100, 100, TRUE);
    SendMessageA(hButton, BM_SETSTATE, 1, 0);
    ASSERT_NE(BarPopOutPalette(), nullptr);
    GetWindowRect(hButton, &rcButton);
    GetWindowRect(BarPopOutPalette(), &rcPalette);
    EXPECT_EQ(rcPalette.right, rcButton.left);
    SendMessageA(BarPopOutPalette(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(g_commands.empty()) << "Esc picks nothing";
}

TEST_F(PopoutTest, OneBetweenTheTwoButtonsIsOpenAndTheSecondClosesTheFirstWithoutAPick)
{
    const HWND hFirst = Button(4, 10, 1);
    const HWND hSecond = Button(7, 60, 2);
    SendMessageA(hFirst, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    const HWND hPaletteOne = BarPopOutPalette();
    ASSERT_NE(hPaletteOne, nullptr);
    SendMessageA(hSecond, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_FALSE(IsWindow(hPaletteOne));
    EXPECT_NE(BarPopOutPalette(), nullptr);
    Pump();
    EXPECT_TRUE(g_commands.empty());
    SendMessageA(BarPopOutPalette(), WM_KEYDOWN, VK_ESCAPE, 0);
}

// A drag of more than 10 pixels and a release over cell 5 picks it; a release without a move
// keeps the palette open.
TEST_F(PopoutTest, ADragAndReleasePicksTheCellAndAClickKeepsThePaletteOpen)
{
    const HWND hButton = Button(4, 10, 77);
    SendMessageA(hButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    HWND hPalette = BarPopOutPalette();
    ASSERT_NE(hPalette, nullptr);
    const LPARAM at5 = Cell(5, 8, 33, 33);
    SendMessageA(hPalette, WM_MOUSEMOVE, 0, at5);
    SendMessageA(hPalette, WM_LBUTTONUP, 0, at5);
    EXPECT_EQ(BarPopOutPalette(), hPalette) << "no move yet: still open";
    SendMessageA(hPalette, WM_MOUSEMOVE, 0, MAKELPARAM(GET_X_LPARAM(at5) + 11, GET_Y_LPARAM(at5)));
    SendMessageA(hPalette, WM_MOUSEMOVE, 0, at5);
    SendMessageA(hPalette, WM_LBUTTONUP, 0, at5);
    EXPECT_EQ(BarPopOutPalette(), nullptr);
    Pump();
    EXPECT_EQ(g_commands, std::vector<WPARAM>{77});
    EXPECT_EQ(SendMessageA(hButton, kPopMsgGetValue, 0, 0), 5);
}

// Keys move the highlight; Enter picks it. Values of the mapped styles come from their tables.
TEST_F(PopoutTest, KeysMoveTheHighlightAndEnterPicksAMappedValue)
{
    struct ROW {
        const char* name;
        int nStyle;
        std::vector<UINT> keys;
        LONG lValue;
    } rows[] = {
        {"style 4: right twice from 0", 4, {VK_RIGHT, VK_RIGHT}, 2},
        {"style 4: left from 0 wraps to the last", 4, {VK_LEFT}, 31},
        {"style 4: down from the last row to the next column's top", 4, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 1},
        {"style 1: table A, cell 3", 1, {VK_RIGHT, VK_RIGHT, VK_RIGHT}, 96},
        {"style 5: table C, cell 1", 5, {VK_RIGHT}, 8},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_commands.clear();
        const HWND hButton = Button(row.nStyle);
        SendMessageA(hButton, WM_KEYDOWN, VK_SPACE, 0);
        const HWND hPalette = BarPopOutPalette();
        ASSERT_NE(hPalette, nullptr);
        for (UINT uKey : row.keys)
            SendMessageA(hPalette, WM_KEYDOWN, uKey, 0);
        SendMessageA(hPalette, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(BarPopOutPalette(), nullptr);
        EXPECT_EQ(SendMessageA(hButton, kPopMsgGetValue, 0, 0), row.lValue);
        Pump();
        EXPECT_EQ(g_commands.size(), 1u);
        DestroyWindow(hButton);
    }
}

// A value not in the style's table leaves no current cell: Space opens with nothing marked.
TEST_F(PopoutTest, AValueOutsideTheTableLeavesNoCurrentCell)
{
    const HWND hButton = Button(1);
    SendMessageA(hButton, kPopMsgSetValue, 0, 13);
    EXPECT_EQ(SendMessageA(hButton, kPopMsgGetValue, 0, 0), 13);
    SendMessageA(hButton, WM_KEYDOWN, VK_SPACE, 0);
    const HWND hPalette = BarPopOutPalette();
    ASSERT_NE(hPalette, nullptr);
    SendMessageA(hPalette, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_TRUE(g_commands.empty()) << "nothing was highlighted, nothing picked";
    EXPECT_EQ(SendMessageA(hButton, kPopMsgGetValue, 0, 0), 13);
}

// The pointer over a button makes it hot; a second button taking the pointer ends the first's
// hover at once, and the hover timer ends it when the pointer has left.
TEST_F(PopoutTest, TheHoverFollowsThePointerAndItsTimerNoticesTheLeaving)
{
    PlatClockDrive(1000);
    const HWND hFirst = Button(4, 10, 1);
    const HWND hSecond = Button(7, 60, 2);
    POINT pt{5, 5};
    ClientToScreen(hFirst, &pt);
    SetCursorPos(pt.x, pt.y);
    SendMessageA(hFirst, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(BarPopoutIsHot(hFirst));
    PlatClockAdvance(100);
    Pump();
    EXPECT_TRUE(BarPopoutIsHot(hFirst)) << "the pointer is still there";
    SendMessageA(hSecond, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(BarPopoutIsHot(hFirst)) << "a new hot button ends the old one's hover";
    EXPECT_TRUE(BarPopoutIsHot(hSecond));
    SetCursorPos(pt.x + 300, pt.y + 200);
    PlatClockAdvance(100);
    Pump();
    EXPECT_FALSE(BarPopoutIsHot(hSecond)) << "the timer saw the pointer leave";
    DestroyWindow(hFirst);
    DestroyWindow(hSecond);
    PlatClockRelease();
}

// The open palette takes the keyboard when it is first painted; the keyboard going elsewhere
// closes it without a pick.
TEST_F(PopoutTest, ThePaletteClosesWhenTheKeyboardGoesElsewhere)
{
    const HWND hButton = Button(4, 10, 77);
    const HWND hOther = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 200, 10, 50, 20, m_hDialog, nullptr, nullptr,
                                        nullptr);
    SendMessageA(hButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    const HWND hPalette = BarPopOutPalette();
    ASSERT_NE(hPalette, nullptr);
    UpdateWindow(hPalette);
    EXPECT_EQ(GetFocus(), hPalette);
    SendMessageA(hPalette, WM_MOUSEMOVE, 0, Cell(3, 8, 33, 33));
    SetFocus(hOther);
    EXPECT_EQ(BarPopOutPalette(), nullptr);
    EXPECT_FALSE(IsWindow(hPalette));
    Pump();
    EXPECT_EQ(std::count(g_commands.begin(), g_commands.end(), WPARAM(77)), 0) << "no pick";
    DestroyWindow(hOther);
}

}  // namespace
