// caret_test.cpp: the caret's hide count, its blinking on the driven clock, and the pixels
// under it, which inverting twice must give back exactly.
#include "platform/win/caret.h"

#include "platform/win/clock.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The window's background: every channel differs from its inverse, so on and off differ.
constexpr COLORREF kBack = RGB(10, 200, 30);
// Each channel is 255 minus the one in kBack: 255 - 10 = 245, 255 - 200 = 55, 255 - 30 = 225.
// Change both colours together.
constexpr COLORREF kBackInverted = RGB(245, 55, 225);

// A top-level window filled with kBack, on the driven clock.
class Caret : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static makes the registration run once per process. Registering the same class name
        // again would return 0 and fail the assertion below for every test after the first.
        static const ATOM s_atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "QmCaretTest";
            return RegisterClassA(&wc);
        }();
        ASSERT_NE(s_atom, 0);
        // The clock is taken over before any caret exists, so time moves for the caret only when a
        // test calls PlatClockAdvance.
        PlatClockDrive(1000);
        m_hWnd = CreateWindowExA(0, "QmCaretTest", "caret", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        HDC hdc = GetDC(m_hWnd);
        // The caret is seen only through the window's pixels; a window system that cannot yet
        // give out window DCs leaves nothing to look at.
        if (hdc == nullptr)
            GTEST_SKIP() << "no window device contexts: the caret cannot be seen";
        // The class has no background brush, so the window is filled by hand to give every later
        // Pixel() check a known colour.
        HBRUSH hbr = CreateSolidBrush(kBack);
        const RECT rc{0, 0, 60, 40};
        FillRect(hdc, &rc, hbr);
        DeleteObject(hbr);
        ReleaseDC(m_hWnd, hdc);
        // The tests count time in multiples of this period, so they hold whatever blink time the
        // system reports.
        m_uBlink = GetCaretBlinkTime();
    }
    void TearDown() override
    {
        // The result is not checked because a test may already have destroyed its caret, and then
        // this returns FALSE. The caret goes before the window it belongs to, and the clock is
        // released last.
        DestroyCaret();
        DestroyWindow(m_hWnd);
        PlatClockRelease();
    }
    // Reads what the window shows at this moment, caret included, through a DC taken and released
    // on each call.
    COLORREF Pixel(int x, int y)
    {
        HDC hdc = GetDC(m_hWnd);
        const COLORREF cr = GetPixel(hdc, x, y);
        ReleaseDC(m_hWnd, hdc);
        return cr;
    }
    HWND m_hWnd = nullptr;
    UINT m_uBlink = 0;
};

TEST_F(Caret, HideCountIsCumulative)
{
    // A caret of 2 by 10 at (0, 0) covers x 0 to 1 and y 0 to 9. The loop below therefore reads
    // its last pixel (1, 9) and the nearest ones outside, (2, 0) and (0, 10).
    ASSERT_TRUE(CreateCaret(m_hWnd, nullptr, 2, 10));
    EXPECT_EQ(PlatCaretHideCount(), 1) << "a new caret starts hidden";
    EXPECT_EQ(Pixel(0, 0), kBack);

    // ShowCaret and HideCaret share one signature, so a row can name either. The rows build on
    // each other and must keep their order: the count runs 1, 0, 1, 2, 1, 0, 0, 1, and the caret
    // is visible only at 0.
    struct STEP {
        const char* name;
        BOOL (*fn)(HWND);
        int nCount;
        COLORREF crAtCaret;
    };
    const STEP steps[] = {
        {"first show", ShowCaret, 0, kBackInverted},
        {"hide once", HideCaret, 1, kBack},
        {"hide twice", HideCaret, 2, kBack},
        {"one show is not enough", ShowCaret, 1, kBack},
        {"the second show shows it", ShowCaret, 0, kBackInverted},
        {"a show too many changes nothing", ShowCaret, 0, kBackInverted},
        {"so one hide hides it", HideCaret, 1, kBack},
    };
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(s.fn(m_hWnd));
        EXPECT_EQ(PlatCaretHideCount(), s.nCount);
        EXPECT_EQ(Pixel(1, 9), s.crAtCaret);
        EXPECT_EQ(Pixel(2, 0), kBack) << "right of the caret";
        EXPECT_EQ(Pixel(0, 10), kBack) << "below the caret";
    }
}

TEST_F(Caret, BlinksWithTheDrivenClockAndRestoresThePixels)
{
    ASSERT_TRUE(CreateCaret(m_hWnd, nullptr, 3, 8));
    // With a size of 3 by 8 the caret now covers x 20 to 22 and y 10 to 17. The loop reads two
    // opposite corners of it and the pixels just left and right.
    ASSERT_TRUE(SetCaretPos(20, 10));
    ASSERT_TRUE(ShowCaret(m_hWnd));
    // Each advance adds to the ones before. In whole periods since the caret was shown the rows
    // reach 0, 1, 2, 5, 7, 7 and 8; an even number means on, an odd one off.
    struct STEP {
        const char* name;
        DWORD dwAdvance;
        COLORREF crAtCaret;
    };
    const STEP steps[] = {
        {"just before the blink", m_uBlink - 1, kBackInverted},
        {"at the blink it goes off", 1, kBack},
        {"one blink later it is on", m_uBlink, kBackInverted},
        {"three blinks at once: odd, so off", 3 * m_uBlink, kBack},
        {"two blinks at once: even, so still off", 2 * m_uBlink, kBack},
        {"half a blink changes nothing", m_uBlink / 2, kBack},
        {"the rest of it does", m_uBlink - m_uBlink / 2, kBackInverted},
    };
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.name);
        PlatClockAdvance(s.dwAdvance);
        EXPECT_EQ(Pixel(20, 10), s.crAtCaret);
        EXPECT_EQ(Pixel(22, 17), s.crAtCaret);
        EXPECT_EQ(PlatCaretIsOn(), s.crAtCaret == kBackInverted);
        EXPECT_EQ(Pixel(19, 10), kBack);
        EXPECT_EQ(Pixel(23, 10), kBack);
    }
    // A hidden caret does not blink.
    ASSERT_TRUE(HideCaret(nullptr));
    // Five is odd on purpose: a caret that went on toggling from off would end up on and be seen,
    // while an even number of toggles would go unnoticed.
    PlatClockAdvance(m_uBlink * 5);
    EXPECT_EQ(Pixel(20, 10), kBack);
}

TEST_F(Caret, MovingRestartsTheBlinkAndLeavesNoTrace)
{
    ASSERT_TRUE(CreateCaret(m_hWnd, nullptr, 2, 5));
    ASSERT_TRUE(ShowCaret(m_hWnd));
    // Stops 10 short of the first blink. The later advance of 20 passes that old deadline by 10,
    // so the caret stays on only if the move began a new period.
    PlatClockAdvance(m_uBlink - 10);
    ASSERT_TRUE(SetCaretPos(30, 20));
    POINT pt{};
    ASSERT_TRUE(GetCaretPos(&pt));
    EXPECT_EQ(pt.x, 30);
    EXPECT_EQ(pt.y, 20);
    EXPECT_EQ(Pixel(0, 0), kBack) << "the old place is given back";
    EXPECT_EQ(Pixel(30, 20), kBackInverted) << "on at once at the new place";
    PlatClockAdvance(20);
    EXPECT_EQ(Pixel(30, 20), kBackInverted) << "the blink started over with the move";
    ASSERT_TRUE(DestroyCaret());
    EXPECT_EQ(Pixel(30, 20), kBack) << "destroying takes the caret off";
    // No caret is left after the first call, so both destroying and showing report failure.
    EXPECT_FALSE(DestroyCaret());
    EXPECT_FALSE(ShowCaret(nullptr));
}

TEST_F(Caret, PaintingTakesTheCaretOffAndPutsItBack)
{
    ASSERT_TRUE(CreateCaret(m_hWnd, nullptr, 2, 5));
    ASSERT_TRUE(ShowCaret(m_hWnd));
    // The paint hooks are called directly here, without BeginPaint, to test them apart from the
    // window's update region.
    CaretBeginPaint(m_hWnd);
    EXPECT_EQ(Pixel(0, 0), kBack) << "the paint sees the pixels without the caret";
    // An odd number of periods, so a blink during the paint would leave the caret's pixels
    // inverted.
    PlatClockAdvance(m_uBlink * 3);
    EXPECT_EQ(Pixel(0, 0), kBack) << "no blinking while painting";
    EXPECT_EQ(PlatCaretHideCount(), 0) << "the program's own count is untouched";
    CaretEndPaint(m_hWnd);
    // The caret is on as soon as the paint ends, with no further advance of the clock, although
    // three periods went by meanwhile.
    EXPECT_EQ(Pixel(0, 0), kBackInverted);
}

TEST_F(Caret, BeginPaintAndEndPaintKeepTheCaretOffThePaintedPixels)
{
    ASSERT_TRUE(CreateCaret(m_hWnd, nullptr, 2, 5));
    ASSERT_TRUE(ShowCaret(m_hWnd));
    ASSERT_EQ(Pixel(0, 0), kBackInverted);
    InvalidateRect(m_hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(m_hWnd, &ps);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(GetPixel(hdc, 0, 0), kBack) << "the painter sees the window without the caret";
    const RECT rc{0, 0, 60, 40};
    HBRUSH hbr = CreateSolidBrush(kBack);
    // Paints over the caret's place while the caret is off. Had it still counted as on, the later
    // hide would invert fresh kBack pixels and leave kBackInverted behind.
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    EndPaint(m_hWnd, &ps);
    EXPECT_EQ(Pixel(0, 0), kBackInverted) << "EndPaint puts the caret back";
    ASSERT_TRUE(HideCaret(m_hWnd));
    EXPECT_EQ(Pixel(0, 0), kBack) << "hiding gives back the painted pixels, not a stale copy";
}

TEST_F(Caret, ScrollingTheWindowLeavesNoCaretBehind)
{
    ASSERT_TRUE(CreateCaret(m_hWnd, nullptr, 2, 5));
    ASSERT_TRUE(SetCaretPos(10, 20));
    ASSERT_TRUE(ShowCaret(m_hWnd));
    ASSERT_EQ(Pixel(10, 20), kBackInverted);
    // Moves the whole client area up by 10, so whatever stood at (10, 20) lands on (10, 10). The
    // caret must be off during the copy, or its inverted image would travel along.
    ScrollWindowEx(m_hWnd, 0, -10, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(Pixel(10, 10), kBack) << "the caret's image did not move with the pixels";
    EXPECT_EQ(Pixel(10, 20), kBackInverted) << "the caret is back where it stands";
    ASSERT_TRUE(HideCaret(m_hWnd));
    EXPECT_EQ(Pixel(10, 20), kBack);
    EXPECT_EQ(Pixel(10, 10), kBack);
}

TEST_F(Caret, GreyAndBitmapCaretsInvertOnlyTheirPixels)
{
    // The bitmap value 1 is the Win32 marker for a grey caret and not a real handle, so there is
    // nothing to delete.
    ASSERT_TRUE(CreateCaret(m_hWnd, reinterpret_cast<HBITMAP>(1), 4, 4));
    ASSERT_TRUE(ShowCaret(m_hWnd));
    // Grey: a checkerboard, every other pixel inverted.
    EXPECT_NE(Pixel(0, 0), Pixel(1, 0));
    // (0, 0) and (1, 1) both have an even x + y, while (1, 0) is odd. The checks do not fix which
    // of the two sets is inverted.
    EXPECT_EQ(Pixel(0, 0), Pixel(1, 1));
    ASSERT_TRUE(HideCaret(m_hWnd));
    EXPECT_EQ(Pixel(0, 0), kBack);
    EXPECT_EQ(Pixel(1, 0), kBack);

    // A bitmap caret takes the bitmap's size; its white pixels invert, its black ones do not.
    HBITMAP hbm = CreateBitmap(2, 3, 1, 32, nullptr);
    HDC hdcMem = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    // The bitmap was created without initial bits, so it is cleared first. The one white pixel at
    // (1, 2) then shows at (11, 12) once the caret stands at (10, 10).
    PatBlt(hdcMem, 0, 0, 2, 3, BLACKNESS);
    SetPixel(hdcMem, 1, 2, RGB(255, 255, 255));
    // The bitmap is taken out of the memory DC before the DC goes away and before the caret uses
    // it.
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    ASSERT_TRUE(CreateCaret(m_hWnd, hbm, 0, 0));
    ASSERT_TRUE(SetCaretPos(10, 10));
    ASSERT_TRUE(ShowCaret(m_hWnd));
    EXPECT_EQ(Pixel(11, 12), kBackInverted);
    EXPECT_EQ(Pixel(10, 10), kBack);
    EXPECT_EQ(Pixel(12, 12), kBack) << "outside the bitmap's width";
    ASSERT_TRUE(DestroyCaret());
    EXPECT_EQ(Pixel(11, 12), kBack);
    // The bitmap still belongs to the test, and it is deleted only after the caret that used it is
    // gone.
    DeleteObject(hbm);
}

TEST_F(Caret, OneCaretPerThreadInItsOwnWindows)
{
    ASSERT_TRUE(CreateCaret(m_hWnd, nullptr, 2, 5));
    EXPECT_FALSE(ShowCaret(reinterpret_cast<HWND>(0x4))) << "not the caret's window";
    // Another thread can neither make a caret in this thread's window nor see this caret.
    BOOL bCreated = TRUE;
    BOOL bShown = TRUE;
    DWORD dwError = 0;
    std::thread other([&] {
        bCreated = CreateCaret(m_hWnd, nullptr, 2, 5);
        // The last error is kept per thread, so it must be read here, and before ShowCaret can
        // overwrite it.
        dwError = GetLastError();
        bShown = ShowCaret(nullptr);
    });
    // The lambda writes this function's locals by reference, so they may be read only after the
    // join.
    other.join();
    EXPECT_FALSE(bCreated);
    EXPECT_EQ(dwError, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(bShown);
    EXPECT_EQ(PlatCaretHideCount(), 1);

    // A second caret replaces the first, which is taken off the screen.
    ASSERT_TRUE(ShowCaret(m_hWnd));
    ASSERT_TRUE(CreateCaret(m_hWnd, nullptr, 5, 5));
    // (0, 0) lies inside both carets: kBack here means the old one was erased and the new one is
    // still hidden, with its count back at 1.
    EXPECT_EQ(Pixel(0, 0), kBack);
    EXPECT_EQ(PlatCaretHideCount(), 1);
}

}  // namespace
