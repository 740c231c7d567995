// The popout button and its palette: opening beside the button (or left of it at the screen's
// edge), one palette at a time, the keys, the drag-and-release pick and the value it stores.
#include "bars/controls/popoutwnd.h"

#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"

#include "docwnd/balloons.h"
#include "platform/maker/wmt/wmt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

// A press on the button takes its tool prompt away as the palette opens.
TEST_F(PopoutTest, APressTakesTheButtonsToolPromptAway)
{
    const HWND hButton = Button(4);
    VWPROMPT prompt{0, RECT{0, 0, 40, 20}, "Line style", 0, 0};
    ASSERT_EQ(VwShowPrompt(hButton, &prompt, 0, 0), 1);
    ASSERT_TRUE(WmtIsPromptDisplayed(hButton));
    SendMessageA(hButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_FALSE(WmtIsPromptDisplayed(nullptr));
    ASSERT_NE(BarPopOutPalette(), nullptr);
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

namespace {

// The button's client pixels as painted, read through the dialog's context.
class PopoutFaceTest : public PopoutTest {
protected:
    HWND BigButton(int nStyle)
    {
        const HWND h = CreateWindowExA(0, kBarPopoutButtonClass, "", WS_CHILD | WS_VISIBLE | DWORD(nStyle), 10, 10, 60, 50,
                                       m_hDialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(78)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        return h;
    }
    COLORREF At(int x, int y) const
    {
        UpdateWindow(m_hDialog);
        const HDC hdc = GetDC(m_hDialog);
        const COLORREF cr = GetPixel(hdc, 10 + x, 10 + y) & 0x00FFFFFF;
        ReleaseDC(m_hDialog, hdc);
        return cr;
    }
    int Count(COLORREF cr, int cx, int cy) const
    {
        UpdateWindow(m_hDialog);
        const HDC hdc = GetDC(m_hDialog);
        int n = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                n += (GetPixel(hdc, 10 + x, 10 + y) & 0x00FFFFFF) == cr ? 1 : 0;
        ReleaseDC(m_hDialog, hdc);
        return n;
    }
};

}  // namespace

// Style 3 shows shadow samples: none for value 0, then grey towards the lower right, lower
// left, upper left and upper right. The 40 x 40 cell stands centred in the 50 x 48 face of a
// 60 x 50 button, so its top left is at (10, 5).
TEST_F(PopoutFaceTest, TheShadowSamplesShowTheirShadowsSide)
{
    const HWND hButton = BigButton(3);
    constexpr COLORREF kGrey = 0x808080;
    struct ROW {
        const char* name;
        LONG lValue;
        POINT ptGrey;      // in the cell; (-1, -1) none
        POINT ptNotGrey;
    } rows[] = {
        {"no shadow", 0, {-1, -1}, {31, 20}},
        {"lower right", 1, {31, 20}, {9, 20}},
        {"lower left", 2, {9, 31}, {31, 31}},
        {"upper left", 3, {9, 20}, {31, 20}},
        {"upper right", 4, {31, 9}, {9, 9}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SendMessageA(hButton, kPopMsgSetValue, 0, row.lValue);
        InvalidateRect(hButton, nullptr, TRUE);
        if (row.ptGrey.x >= 0)
            EXPECT_EQ(At(10 + row.ptGrey.x, 5 + row.ptGrey.y), kGrey);
        else
            EXPECT_EQ(Count(kGrey, 60, 50), 0);
        EXPECT_NE(At(10 + row.ptNotGrey.x, 5 + row.ptNotGrey.y), kGrey);
        EXPECT_EQ(At(30, 25), 0xFFFFFFu) << "the white sample in the middle";
    }
    DestroyWindow(hButton);
}

// Styles 5 and 27 show a black line dashed in the value's pen pattern: solid for pattern 0,
// broken for the dashed and dotted ones; no face for a value with bit 0x8000.
TEST_F(PopoutFaceTest, ThePenPatternStylesShowTheirPatternsLine)
{
    for (int nStyle : {5, 27}) {
        SCOPED_TRACE(nStyle);
        const HWND hButton = BigButton(nStyle);
        const auto blackFor = [&](LONG lValue) {
            SendMessageA(hButton, kPopMsgSetValue, 0, lValue);
            InvalidateRect(hButton, nullptr, TRUE);
            return Count(0x000000, 60, 50);
        };
        const int nNone = blackFor(0x8000);
        const int nSolid = blackFor(0) - nNone, nDashes = blackFor(1) - nNone, nDots = blackFor(5) - nNone;
        EXPECT_GT(nSolid, 40) << "a line across the face";
        EXPECT_GT(nDashes, nSolid / 2) << "long dashes: mostly line";
        EXPECT_LT(nDashes, nSolid);
        EXPECT_GT(nDots, 0);
        EXPECT_LT(nDots, nDashes) << "dots leave as much gap as line";
        DestroyWindow(hButton);
    }
}

// Styles 1 and 2 show a line of the value's thickness across the face, black for style 1 and
// white for style 2; a value with bit 0x8000 (or not in the style's table) shows no face.
TEST_F(PopoutFaceTest, TheLineStylesShowTheValuesThickness)
{
    struct ROW {
        const char* name;
        int nStyle;
        LONG lValue;
        COLORREF cr;
        int cPixels;       // of the line's colour inside the face
    } rows[] = {
        {"style 1, 12: one pixel", 1, 12, 0x000000, 50 * 1},
        {"style 1, 48: four pixels", 1, 48, 0x000000, 50 * 4},
        {"style 2, 96: eight white pixels", 2, 96, 0xFFFFFF, 50 * 8},
        {"style 1, a value the table lacks: no face", 1, 13, 0x000000, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const HWND hButton = BigButton(row.nStyle);
        SendMessageA(hButton, kPopMsgSetValue, 0, row.lValue);
        int n = 0;
        for (int y = 1; y < 49; ++y)
            for (int x = 5; x < 55; ++x)
                n += At(x, y) == row.cr ? 1 : 0;
        EXPECT_EQ(n, row.cPixels);
        DestroyWindow(hButton);
    }
}

// The highlighted cell stands raised: black one pixel outside the cell's bottom right corner,
// white just outside its top left, over the palette's grid.
TEST_F(PopoutTest, TheHighlightedCellStandsRaised)
{
    const HWND hButton = Button(3);   // 1 x 5 cells of 40 x 40
    SendMessageA(hButton, WM_KEYDOWN, VK_SPACE, 0);   // opens with cell 0 highlighted
    const HWND hPalette = BarPopOutPalette();
    ASSERT_NE(hPalette, nullptr);
    SendMessageA(hPalette, WM_KEYDOWN, VK_DOWN, 0);   // cell 1: (3, 43) to (43, 83)
    UpdateWindow(hPalette);
    const HDC hdc = GetDC(hPalette);
    EXPECT_EQ(GetPixel(hdc, 2, 42) & 0x00FFFFFF, 0x000000u) << "the frame's corner";
    EXPECT_EQ(GetPixel(hdc, 44, 84) & 0x00FFFFFF, 0x000000u) << "the shadow";
    EXPECT_EQ(GetPixel(hdc, 23, 44) & 0x00FFFFFF, 0xFFFFFFu) << "the cell's own picture inside";
    ReleaseDC(hPalette, hdc);
    SendMessageA(hPalette, WM_KEYDOWN, VK_ESCAPE, 0);
}

namespace {

LONG g_lCounterValue = -1;
LRESULT CALLBACK CounterProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == 0x78B) {
        g_lCounterValue = LONG(lParam);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class PopoutAttachTest : public PopoutTest {
protected:
    // A drop-down list of 40 items on the dialog, item 7 chosen.
    HWND Combo()
    {
        const HWND h = CreateWindowExA(0, "combobox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 200, 120, 22,
                                       m_hDialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(90)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        for (int i = 0; i < 40; ++i)
            SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
        SendMessageA(h, CB_SETCURSEL, 7, 0);
        return h;
    }
};

}  // namespace

// An attached combo moves into the open palette under the grid and follows the highlighted
// cell from the base index (style 6 counting its cells down the columns); Esc gives it back to
// the dialog, hidden, with its selection as before.
TEST_F(PopoutAttachTest, TheAttachedComboStandsUnderTheGridAndFollowsTheHighlight)
{
    struct ROW {
        const char* name;
        int nStyle;
        int iBase;
        int iItemAfterRight;   // the highlight moves from cell 0 to cell 1
    } rows[] = {
        {"style 4: the cell", 4, 0, 1},
        {"style 4 from base 2", 4, 2, 3},
        {"style 6: down the columns", 6, 0, 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const HWND hCombo = Combo();
        const HWND hButton = Button(row.nStyle | 0x80);
        SendMessageA(hButton, kPopMsgAttach, reinterpret_cast<WPARAM>(hCombo), 0);
        ASSERT_EQ(reinterpret_cast<HWND>(SendMessageA(hButton, kPopMsgGetAttached, 0, 0)), hCombo);
        SendMessageA(hButton, kPopMsgSetBase, WPARAM(row.iBase), 0);
        SendMessageA(hButton, WM_KEYDOWN, VK_SPACE, 0);
        const HWND hPalette = BarPopOutPalette();
        ASSERT_NE(hPalette, nullptr);
        EXPECT_EQ(GetParent(hCombo), hPalette);
        EXPECT_TRUE(IsWindowVisible(hCombo));
        RECT rcPalette{}, rcCombo{};
        GetWindowRect(hPalette, &rcPalette);
        GetWindowRect(hCombo, &rcCombo);
        EXPECT_EQ(rcPalette.bottom - rcPalette.top, 4 * 33 + 6 + 2 + (rcCombo.bottom - rcCombo.top) + 3);
        EXPECT_EQ(rcCombo.right - rcCombo.left, 8 * 33) << "as wide as the grid less 6";
        SendMessageA(hPalette, WM_KEYDOWN, VK_RIGHT, 0);
        EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), row.iItemAfterRight);
        SendMessageA(hPalette, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(BarPopOutPalette(), nullptr);
        EXPECT_EQ(GetParent(hCombo), m_hDialog) << "given back";
        EXPECT_FALSE(IsWindowVisible(hCombo));
        EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 7) << "without a pick the selection comes back";
        Pump();
        EXPECT_TRUE(g_commands.empty());
        DestroyWindow(hButton);
        DestroyWindow(hCombo);
    }
}

// A choice made in the attached combo closes the palette with a pick of the highlighted cell,
// and the combo's command reaches the dialog. Without bit 0x80 nothing is attached.
TEST_F(PopoutAttachTest, AChoiceInTheComboPicksAndReachesTheDialog)
{
    const HWND hCombo = Combo();
    const HWND hPlain = Button(4, 60, 76);
    SendMessageA(hPlain, kPopMsgAttach, reinterpret_cast<WPARAM>(hCombo), 0);
    EXPECT_EQ(SendMessageA(hPlain, kPopMsgGetAttached, 0, 0), 0) << "the style does not allow it";

    const HWND hButton = Button(4 | 0x80);
    SendMessageA(hButton, kPopMsgAttach, reinterpret_cast<WPARAM>(hCombo), 0);
    SendMessageA(hButton, WM_KEYDOWN, VK_SPACE, 0);
    const HWND hPalette = BarPopOutPalette();
    ASSERT_NE(hPalette, nullptr);
    SendMessageA(hPalette, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageA(hPalette, WM_KEYDOWN, VK_RIGHT, 0);   // cell 2
    SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(90, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    EXPECT_EQ(BarPopOutPalette(), nullptr);
    EXPECT_EQ(GetParent(hCombo), m_hDialog);
    Pump();
    EXPECT_EQ(SendMessageA(hButton, kPopMsgGetValue, 0, 0), 2) << "the highlighted cell was picked";
    EXPECT_NE(std::find(g_commands.begin(), g_commands.end(), MAKEWPARAM(90, CBN_SELCHANGE)), g_commands.end())
        << "the combo's command went on to the dialog";
    EXPECT_NE(std::find(g_commands.begin(), g_commands.end(), WPARAM(77)), g_commands.end()) << "the button's pick";
    DestroyWindow(hButton);
    DestroyWindow(hPlain);
    DestroyWindow(hCombo);
}

// An attached counter takes the highlighted cell's value; its Enter closes the palette with a
// pick.
TEST_F(PopoutAttachTest, AnAttachedCounterTakesTheCellsValueAndItsEnterPicks)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = CounterProc;
    wc.lpszClassName = "QMCnt100";
    RegisterClassA(&wc);
    const HWND hCounter = CreateWindowExA(0, "QMCnt100", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 200, 60, 20,
                                          m_hDialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(91)), nullptr, nullptr);
    ASSERT_NE(hCounter, nullptr);
    const HWND hButton = Button(1 | 0x80);   // table A
    SendMessageA(hButton, kPopMsgAttach, reinterpret_cast<WPARAM>(hCounter), 0);
    SendMessageA(hButton, WM_KEYDOWN, VK_SPACE, 0);
    const HWND hPalette = BarPopOutPalette();
    ASSERT_NE(hPalette, nullptr);
    g_lCounterValue = -1;
    SendMessageA(hPalette, WM_KEYDOWN, VK_RIGHT, 0);   // cell 1: 84
    EXPECT_EQ(g_lCounterValue, 84);
    SendMessageA(hCounter, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(BarPopOutPalette(), nullptr);
    EXPECT_EQ(GetParent(hCounter), m_hDialog);
    Pump();
    EXPECT_EQ(SendMessageA(hButton, kPopMsgGetValue, 0, 0), 84);
    DestroyWindow(hButton);
    DestroyWindow(hCounter);
}
