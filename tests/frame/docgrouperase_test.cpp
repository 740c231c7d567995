// docgrouperase_test.cpp: the document group view erases its background only when its frame
// lets it, and always answers that the background is dealt with.
#include "frame/docgroupwnd.h"

#include "frame/seams.h"
#include "platform/win/winuser.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

namespace {

constexpr char kRedClass[] = "QmGroupEraseTest";

TEST(DocGroupErase, ErasesOnlyWhenTheFrameAllows)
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

    struct ROW {
        const char* name;
        BOOL fRefuse;
        long cRed;
    };
    const ROW rows[] = {{"the frame allows", FALSE, 20 * 20}, {"the frame refuses", TRUE, 0}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_frmSeams.fFrameRefusesErase = row.fRefuse;
        DibDc dib(20, 20);
        dib.Fill(0x00FFFFFF);
        EXPECT_EQ(SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.hdc), 0), TRUE);
        EXPECT_EQ(PixCount(dib.hbm, RECT{0, 0, 20, 20}, RGB(255, 0, 0)), row.cRed);
    }
    g_frmSeams.fFrameRefusesErase = FALSE;
    DestroyWindow(hWnd);
    UnregisterClassA(kRedClass, nullptr);
    DeleteObject(hRed);
}

}  // namespace
