// docgrouperase_test.cpp: the document group view erases its background with its brush, answers
// that the background is dealt with, and paints nothing itself.
#include "frame/docgroupwnd.h"
#include "frame/wndhelpers.h"

#include "platform/win/winuser.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

namespace {

constexpr char kRedClass[] = "QmGroupEraseTest";

TEST(DocGroupErase, ErasesWithItsBrushAndPaintsNothingOverIt)
{
    HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hbrBackground = hRed;
    wc.lpszClassName = kRedClass;
    ASSERT_TRUE(RegisterClassA(&wc));
    auto* pView = new CDocGroupWnd;
    ASSERT_TRUE(pView->CreateEx(0, kRedClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr));
    const HWND hWnd = pView->m_hWnd;

    DibDc dib(20, 20);
    dib.Fill(0x00FFFFFF);
    EXPECT_EQ(SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.hdc), 0), TRUE);
    EXPECT_EQ(PixCount(dib.hbm, RECT{0, 0, 20, 20}, RGB(255, 0, 0)), 20 * 20) << "the gaps show the brush";

    // WM_PAINT validates the view without erasing or drawing: the panes paint themselves.
    InvalidateRect(hWnd, nullptr, /*bErase=*/FALSE);
    UpdateWindow(hWnd);
    RECT rc{};
    EXPECT_FALSE(GetUpdateRect(hWnd, &rc, FALSE));
    DestroyWindow(hWnd);
    UnregisterClassA(kRedClass, nullptr);
    DeleteObject(hRed);
}

// The group view's record names its first pane, the document window the view made; a window that
// is no group view, and no window, give none.
TEST(DocGroupErase, TheFirstPaneIsTheDocumentWindowTheViewMade)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kRedClass;
    ASSERT_TRUE(RegisterClassA(&wc));
    auto* pView = new CDocGroupWnd;
    ASSERT_TRUE(pView->CreateEx(0, kRedClass, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    const HWND hView = pView->m_hWnd;
    ASSERT_NE(pView->m_hClient, nullptr);
    EXPECT_EQ(FrmGroupPane1Hwnd(hView), pView->m_hClient);
    EXPECT_EQ(GetParent(FrmGroupPane1Hwnd(hView)), hView);
    const HWND hPlain = CreateWindowExA(0, kRedClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(FrmGroupPane1Hwnd(hPlain), nullptr) << "a window without a group view's record";
    EXPECT_EQ(FrmGroupPane1Hwnd(pView->m_hClient), nullptr) << "the pane is no group view";
    EXPECT_EQ(FrmGroupPane1Hwnd(nullptr), nullptr);
    DestroyWindow(hPlain);
    DestroyWindow(hView);
    UnregisterClassA(kRedClass, nullptr);
}

}  // namespace
