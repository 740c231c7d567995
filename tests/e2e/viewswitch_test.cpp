// viewswitch_test.cpp: the View menu's view switches in a document frame of the started program
// after a page and a half of typed text, read from the main window's image as the user sees it:
// two pages leave no ink of the single page where no page of the two stands, and every switch
// paints the whole window with the new view, the same picture a full repaint of it gives.
#include "frame/docframefixture.h"
#include "frame/windowimage.h"

#include "cmdnumbers.h"
#include "docwnd/facingpages.h"
#include "frame/docwndinfo.h"
#include "frame/wndhelpers.h"
#include "platform/win/caret.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndsurface.h"
#include "support/namedcommands.h"
#include "support/pixels.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A page and a half of text: seventy short lines, each its own paragraph.
std::string PageAndAHalf()
{
    std::string s;
    for (int i = 1; i <= 70; ++i)
        s += "Line " + std::to_string(i) + " of the text that fills a page and a half.|";
    return s;
}

class ViewSwitch : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        m_pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(m_pInfo, nullptr);
        ASSERT_EQ(TestTypeText(PageAndAHalf().c_str()), 0);
        Drain();
    }
    void TearDown() override
    {
        if (m_pInfo != nullptr && m_pInfo->facingPages != nullptr)
            (void)VwFacingPagesLeave(m_pInfo);
        DocFrameFixture::TearDown();
    }
    // The menu item's command, as a click on it sends it, and everything it queued run.
    void Choose(WORD wCommand)
    {
        SendMessageA(g_hWndMain, WM_COMMAND, wCommand, 0);
        Drain();
    }
    static std::vector<uint32_t> Image() { return WndMainImage(); }
    // The image after the whole frame was invalidated, erased and painted again.
    std::vector<uint32_t> RepaintedImage() const
    {
        RedrawWindow(m_hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return Image();
    }
    static int ImageWidth() { return WndMainImageWidth(); }
    // A window's rectangle in the main window's image.
    static RECT InImage(HWND hWnd)
    {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        RECT rcMain{};
        GetWindowRect(g_hWndMain, &rcMain);
        OffsetRect(&rc, -rcMain.left, -rcMain.top);
        return rc;
    }
    static long InkIn(const std::vector<uint32_t>& img, int cx, const RECT& rc) { return WndImageInk(img, cx, rc); }
    // The pixels of rc where the two images differ.
    static long Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int cx, const RECT& rc)
    {
        long n = 0;
        for (LONG y = rc.top; y < rc.bottom; ++y)
            for (LONG x = rc.left; x < rc.right; ++x)
                n += a[size_t(y) * size_t(cx) + size_t(x)] != b[size_t(y) * size_t(cx) + size_t(x)] ? 1 : 0;
        return n;
    }

    HWND m_hFrame = nullptr;
    DOCWNDINFO* m_pInfo = nullptr;
};

TEST_F(ViewSwitch, TwoPagesLeaveNoInkOfTheSinglePageWhereNoPageOfTheTwoIs)
{
    const std::vector<uint32_t> before = Image();
    const int cx = ImageWidth();
    ASSERT_GT(cx, 0);
    const RECT rcGroup = InImage(m_pInfo->groupView);
    ASSERT_GT(InkIn(before, cx, rcGroup), 0) << "the single page shows its text";

    Choose(kCmdViewTwoPage);
    const FACINGSTATE* f = m_pInfo->facingPages;
    ASSERT_NE(f, nullptr) << "the frame shows two pages";
    ASSERT_TRUE(f->fRightHasPage) << "the half page is the right one";
    const std::vector<uint32_t> after = Image();
    const RECT rcLeft = InImage(f->hLeft);
    const RECT rcRight = InImage(f->hRight);
    EXPECT_GT(InkIn(after, cx, rcLeft), 0) << "the first page's text";
    EXPECT_GT(InkIn(after, cx, rcRight), 0) << "the half page's text";

    // Every pixel of the group view that held ink of the single page and that no page window
    // covers now shows the desk, and nothing else of the group view outside the pages is ink.
    const uint32_t uDesk = [] {
        const COLORREF cr = GetSysColor(COLOR_BTNSHADOW);
        return uint32_t(GetRValue(cr)) << 16 | uint32_t(GetGValue(cr)) << 8 | uint32_t(GetBValue(cr));
    }();
    long cOldInkUncovered = 0;
    long cNotDesk = 0;
    long cInkBesidePages = 0;
    for (LONG y = rcGroup.top; y < rcGroup.bottom; ++y) {
        for (LONG x = rcGroup.left; x < rcGroup.right; ++x) {
            const POINT pt{x, y};
            if (PtInRect(&rcLeft, pt) || PtInRect(&rcRight, pt))
                continue;
            const size_t i = size_t(y) * size_t(cx) + size_t(x);
            cInkBesidePages += WndImageIsInk(after[i]) ? 1 : 0;
            if (!WndImageIsInk(before[i]))
                continue;
            ++cOldInkUncovered;
            cNotDesk += after[i] != uDesk ? 1 : 0;
        }
    }
    ASSERT_GT(cOldInkUncovered, 0) << "some of the single page's ink lay where no page stands now";
    EXPECT_EQ(cNotDesk, 0) << "of " << cOldInkUncovered << " pixels of the old page's ink";
    EXPECT_EQ(cInkBesidePages, 0);
}

// From the full page of the last page two pages show that page on the left and no page on the
// right: the empty right window shows its pattern, none of the full page it now covers.
TEST_F(ViewSwitch, AnEmptyRightPageShowsNothingOfTheViewBefore)
{
    ASSERT_EQ(TestSendCommandNumber(kCmdPosDocBottom), 0);
    Choose(kCmdPageZoomFull);
    const int cx = ImageWidth();
    ASSERT_GT(cx, 0);
    const std::vector<uint32_t> before = Image();
    ASSERT_GT(InkIn(before, cx, InImage(m_pInfo->groupView)), 0) << "the full page shows";
    ASSERT_EQ(VwFacingCaretPage(), VwFacingLastPage()) << "the insertion point is on the last page";

    Choose(kCmdViewTwoPage);
    const FACINGSTATE* f = m_pInfo->facingPages;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lLeftPage, VwFacingLastPage());
    ASSERT_FALSE(f->fRightHasPage);
    const std::vector<uint32_t> after = Image();
    const RECT rcRight = InImage(f->hRight);
    ASSERT_GT(InkIn(before, cx, rcRight), 0) << "the full page had ink where the empty page stands";
    EXPECT_EQ(InkIn(after, cx, rcRight), 0);
    EXPECT_GT(InkIn(after, cx, InImage(f->hLeft)), 0) << "the last page's text";
}

// Each switch of the View menu and the zoom, each from the view the row before left (two pages
// entered again among them): the window shows what a full repaint of the new view shows, nothing
// of the old; two pages show no ink beside them, one page is drawn in the document window.
TEST_F(ViewSwitch, EverySwitchPaintsTheWholeWindowWithTheNewView)
{
    constexpr LONG kMenu = -1;   // chosen from the menu, no value
    const struct {
        const char* name;
        WORD wCommand;
        LONG lZoom;
    } rows[] = {
        {"two pages", kCmdViewTwoPage, kMenu},
        {"page after two pages", kCmdViewPage, kMenu},
        {"two pages again", kCmdViewTwoPage, kMenu},
        {"draft after two pages", kCmdViewDraft, kMenu},
        {"page after draft", kCmdViewPage, kMenu},
        {"full page", kCmdPageZoomFull, kMenu},
        {"two pages after full page", kCmdViewTwoPage, kMenu},
        {"page after the last page's two pages", kCmdViewPage, kMenu},
        {"draft", kCmdViewDraft, kMenu},
        {"draft at half size", kCmdDisplayZoom, 50},
        {"page at half size", kCmdViewPage, kMenu},
        {"page at one and a half times the size", kCmdDisplayZoom, 150},
        {"two pages after a zoom", kCmdViewTwoPage, kMenu},
        {"draft after a zoom", kCmdViewDraft, kMenu},
    };
    const int cx = ImageWidth();
    ASSERT_GT(cx, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.lZoom == kMenu) {
            Choose(row.wCommand);
        } else {
            ASSERT_EQ(TestSendCommandNumber(row.wCommand, {row.lZoom}), 0);
            Drain();
            ASSERT_NE(m_pInfo->view, nullptr);
            // The view's scale is whole document units a pixel: the zoom lands near the one asked.
            EXPECT_NEAR(m_pInfo->view->wZoom, row.lZoom, row.lZoom / 10);
        }
        const std::vector<uint32_t> shown = Image();
        const RECT rcGroup = InImage(m_pInfo->groupView);
        EXPECT_GT(InkIn(shown, cx, rcGroup), 0) << "the text shows";
        if (const FACINGSTATE* f = m_pInfo->facingPages; f != nullptr) {
            // Beside the pages (and on an empty right page) no ink of any view.
            const RECT rcLeft = InImage(f->hLeft);
            const RECT rcRight = f->fRightHasPage ? InImage(f->hRight) : RECT{};
            long cBeside = InkIn(shown, cx, rcGroup) - InkIn(shown, cx, rcLeft);
            if (f->fRightHasPage)
                cBeside -= InkIn(shown, cx, rcRight);
            EXPECT_EQ(cBeside, 0);
        } else {
            EXPECT_EQ(m_pInfo->view->hWnd, FrmGroupPane1Hwnd(m_pInfo->groupView))
                << "one page: the view looks at the document window";
        }
        const std::vector<uint32_t> repainted = RepaintedImage();
        EXPECT_EQ(Differing(shown, repainted, cx, InImage(m_pInfo->groupView)), 0);
    }
}

// Leaving two pages for one page or draft view shows the insertion point in the document window,
// wherever it stood on the two pages: on the right page at the text's end, low on the left page,
// or at the top.
TEST_F(ViewSwitch, LeavingTwoPagesShowsTheInsertionPoint)
{
    const struct {
        const char* name;
        WORD wMove;          // where the insertion point goes before two pages are entered
        WORD wLeave;
        bool fLastPage;      // the insertion point stands on the last page, else on the first
    } rows[] = {
        {"the text's end, by one page", kCmdPosDocBottom, kCmdViewPage, true},
        {"the text's end, by draft", kCmdPosDocBottom, kCmdViewDraft, true},
        {"the top, by one page", kCmdPosDocTop, kCmdViewPage, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Choose(kCmdViewPage);
        ASSERT_EQ(TestSendCommandNumber(row.wMove), 0);
        Drain();
        ASSERT_GT(VwFacingLastPage(), 1);
        ASSERT_EQ(VwFacingCaretPage(), row.fLastPage ? VwFacingLastPage() : 1);
        Choose(kCmdViewTwoPage);
        ASSERT_NE(m_pInfo->facingPages, nullptr);
        Choose(row.wLeave);
        ASSERT_EQ(m_pInfo->facingPages, nullptr);
        const VIEWSTATE* pView = m_pInfo->view;
        ASSERT_NE(pView, nullptr);
        const HWND hDoc = FrmGroupPane1Hwnd(m_pInfo->groupView);
        ASSERT_EQ(pView->hWnd, hDoc);
        EXPECT_GE(pView->lCaretY, pView->lTopPos);
        EXPECT_LE(pView->lCaretY + LONG(pView->dwCaretHeight), pView->lTopPos + pView->lVisibleHeight)
            << "the view's window holds the insertion point's line";
        // The caret the user sees stands inside the document window.
        POINT pt{};
        ASSERT_TRUE(GetCaretPos(&pt));
        RECT rc{};
        GetClientRect(hDoc, &rc);
        EXPECT_TRUE(PtInRect(&rc, pt)) << pt.x << "," << pt.y << " in " << rc.right << "x" << rc.bottom;
    }
}

}  // namespace
