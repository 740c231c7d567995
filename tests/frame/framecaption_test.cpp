// framecaption_test.cpp: the caption and border a document frame draws on itself, read from the
// main window's image.
#include "platform/afx/doc.h"
#include "docframefixture.h"

#include "frame/framecaption.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <vector>

namespace {

class FrameCaptionTest : public DocFrameFixture {
protected:
    // Everything pending painted, then the main window's image.
    static cairo_surface_t* CaptionImage()
    {
        Drain();
        UpdateWindow(g_hWndMain);
        RedrawWindow(g_hWndMain, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return WndGetSurface(g_hWndMain);
    }
    // A rectangle of hFrame's window (window coordinates) in the main window's image.
    static RECT CaptionInImage(HWND hFrame, const RECT& rcInFrame)
    {
        RECT rcFrame{};
        GetWindowRect(hFrame, &rcFrame);
        RECT rcMain{};
        GetWindowRect(g_hWndMain, &rcMain);
        RECT rc = rcInFrame;
        OffsetRect(&rc, rcFrame.left - rcMain.left, rcFrame.top - rcMain.top);
        return rc;
    }
    static long CaptionPixels(cairo_surface_t* pImage, const RECT& rc, int nColor)
    {
        return PixCount(pImage, rc, GetSysColor(nColor));
    }
    static void Restore(HWND hFrame, int x, int y)
    {
        ShowWindow(hFrame, SW_RESTORE);
        SetWindowPos(hFrame, nullptr, x, y, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

TEST_F(FrameCaptionTest, TheActiveAndInactiveFramesDrawTheirCaptionsInTheirColours)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    Restore(hA, 0, 0);
    Restore(hB, 320, 40);
    Activate(hA);
    cairo_surface_t* pImage = CaptionImage();
    ASSERT_NE(pImage, nullptr);

    FRMCAPTIONLAYOUT layA{};
    FRMCAPTIONLAYOUT layB{};
    ASSERT_TRUE(FrmCaptionLayout(hA, &layA));
    ASSERT_TRUE(FrmCaptionLayout(hB, &layB));
    // The caption's middle, clear of the title's text.
    RECT rcA = layA.rcTitle;
    rcA.left = (rcA.left + rcA.right) / 2;
    RECT rcB = layB.rcTitle;
    rcB.left = (rcB.left + rcB.right) / 2;
    const RECT rcAImg = CaptionInImage(hA, rcA);
    const RECT rcBImg = CaptionInImage(hB, rcB);
    const long cAreaA = (rcA.right - rcA.left) * (rcA.bottom - rcA.top);
    EXPECT_GT(CaptionPixels(pImage, rcAImg, COLOR_ACTIVECAPTION), cAreaA * 3 / 4);
    EXPECT_EQ(CaptionPixels(pImage, rcAImg, COLOR_INACTIVECAPTION), 0);
    EXPECT_GT(CaptionPixels(pImage, rcBImg, COLOR_INACTIVECAPTION), 0);
    EXPECT_EQ(CaptionPixels(pImage, rcBImg, COLOR_ACTIVECAPTION), 0);

    // The system-menu box shows the document's page: white, on the caption.
    EXPECT_GT(PixCount(pImage, CaptionInImage(hA, layA.rcSysMenu), RGB(255, 255, 255)), 0)
        << "the system-menu box shows a page";
    // The boxes the style asks for: close always, maximise and minimise for a document frame.
    EXPECT_FALSE(IsRectEmpty(&layA.rcClose));
    EXPECT_FALSE(IsRectEmpty(&layA.rcMax));
    EXPECT_FALSE(IsRectEmpty(&layA.rcMin));
    RECT rcClose = CaptionInImage(hA, layA.rcClose);
    EXPECT_GT(CaptionPixels(pImage, rcClose, COLOR_BTNFACE), 0) << "the close box is drawn";
    InflateRect(&rcClose, -1, -1);   // the caption shows in a one-pixel ring around the box
    EXPECT_EQ(CaptionPixels(pImage, rcClose, COLOR_ACTIVECAPTION), 0);
    // Each box is where the window layer finds it.
    RECT rcFrame{};
    GetWindowRect(hA, &rcFrame);
    const POINT ptClose{rcFrame.left + (layA.rcClose.left + layA.rcClose.right) / 2,
                        rcFrame.top + (layA.rcClose.top + layA.rcClose.bottom) / 2};
    EXPECT_EQ(SendMessageA(hA, WM_NCHITTEST, 0, MAKELPARAM(ptClose.x, ptClose.y)), HTCLOSE);

    // Activating the other frame swaps the colours.
    Activate(hB);
    pImage = CaptionImage();
    EXPECT_GT(CaptionPixels(pImage, rcAImg, COLOR_INACTIVECAPTION), cAreaA * 3 / 4);
    EXPECT_GT(CaptionPixels(pImage, rcBImg, COLOR_ACTIVECAPTION), 0);
}

TEST_F(FrameCaptionTest, AMaximisedFrameDrawsNoCaption)
{
    const HWND hA = OpenFrame();
    ASSERT_NE(hA, nullptr);
    ShowWindow(hA, SW_MAXIMIZE);
    FRMCAPTIONLAYOUT lay{};
    EXPECT_FALSE(FrmCaptionLayout(hA, &lay));
    cairo_surface_t* pImage = CaptionImage();
    ASSERT_NE(pImage, nullptr);
    RECT rcClient{};
    GetClientRect(g_hWndMDIClient, &rcClient);
    MapWindowPoints(g_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    RECT rcMain{};
    GetWindowRect(g_hWndMain, &rcMain);
    OffsetRect(&rcClient, -rcMain.left, -rcMain.top);
    EXPECT_EQ(CaptionPixels(pImage, rcClient, COLOR_ACTIVECAPTION), 0);
}

// A minimised document frame is a caption bar of its own (no client): drawn in its colours with
// its boxes where the window layer finds them, and its minimise box, which stands for the restore,
// brings the frame back.
TEST_F(FrameCaptionTest, AMinimisedFrameShowsItsCaptionAndItsBoxesBringItBack)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    Restore(hA, 0, 0);
    Restore(hB, 320, 40);
    const RECT rcNormal = [&] {
        RECT rc{};
        GetWindowRect(hA, &rc);
        return rc;
    }();
    ShowWindow(hA, SW_MINIMIZE);
    Activate(hB);
    ASSERT_TRUE(IsIconic(hA));
    cairo_surface_t* pImage = CaptionImage();
    ASSERT_NE(pImage, nullptr);

    FRMCAPTIONLAYOUT lay{};
    ASSERT_TRUE(FrmCaptionLayout(hA, &lay)) << "a minimised frame draws its caption";
    ASSERT_FALSE(IsRectEmpty(&lay.rcTitle));
    RECT rcTitle = lay.rcTitle;
    rcTitle.left = (rcTitle.left + rcTitle.right) / 2;
    const RECT rcTitleImg = CaptionInImage(hA, rcTitle);
    EXPECT_GT(CaptionPixels(pImage, rcTitleImg, COLOR_INACTIVECAPTION), 0) << "the inactive caption's colour";
    EXPECT_GT(CaptionPixels(pImage, CaptionInImage(hA, lay.rcClose), COLOR_BTNFACE), 0) << "the close box";

    // Each box is where the window layer finds it.
    RECT rcFrame{};
    GetWindowRect(hA, &rcFrame);
    const auto centre = [&](const RECT& rc) {
        return POINT{rcFrame.left + (rc.left + rc.right) / 2, rcFrame.top + (rc.top + rc.bottom) / 2};
    };
    struct ROW {
        const char* name;
        RECT rc;
        LRESULT nHit;
    };
    const ROW rows[] = {
        {"system menu", lay.rcSysMenu, HTSYSMENU},
        {"close", lay.rcClose, HTCLOSE},
        {"maximise", lay.rcMax, HTMAXBUTTON},
        {"minimise", lay.rcMin, HTMINBUTTON},
        {"title", rcTitle, HTCAPTION},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(IsRectEmpty(&row.rc));
        const POINT pt = centre(row.rc);
        EXPECT_EQ(SendMessageA(hA, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), row.nHit);
    }

    // A click on the minimise box restores the frame to its place.
    const POINT ptMin = centre(lay.rcMin);
    InputMouseMove(ptMin.x, ptMin.y);
    InputMouseButton(VK_LBUTTON, true);
    InputMouseButton(VK_LBUTTON, false);
    Drain();
    EXPECT_FALSE(IsIconic(hA));
    EXPECT_FALSE(IsZoomed(hA));
    RECT rcAfter{};
    GetWindowRect(hA, &rcAfter);
    EXPECT_TRUE(EqualRect(&rcAfter, &rcNormal));
}


// Move and Size from a document frame's system menu go through the document commands to the
// window layer's keyboard loop: the arrows move or size the frame, Enter keeps it, Escape puts it
// back.
TEST_F(FrameCaptionTest, MoveAndSizeFromTheSystemMenuFollowTheArrowKeys)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    Restore(hA, 20, 20);
    Restore(hB, 320, 40);
    Activate(hA);
    Drain();
    ASSERT_FALSE(IsZoomed(hA));
    const auto placeOf = [](HWND h) {
        RECT rc{};
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, g_hWndMDIClient, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    const RECT rc0 = placeOf(hA);
    struct ROW {
        const char* name;
        UINT uCommand;
        std::vector<WPARAM> keys;
        RECT rcWanted;
    };
    const ROW rows[] = {
        {"move", SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN},
         RECT{rc0.left + 16, rc0.top + 8, rc0.right + 16, rc0.bottom + 8}},
        {"move cancelled", SC_MOVE, {VK_RIGHT, VK_ESCAPE}, rc0},
        {"size", SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_RETURN}, RECT{rc0.left, rc0.top, rc0.right + 8, rc0.bottom}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetWindowPos(hA, nullptr, rc0.left, rc0.top, rc0.right - rc0.left, rc0.bottom - rc0.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Drain();
        for (const WPARAM wKey : row.keys)
            InputKeyPress(static_cast<BYTE>(wKey));
        SendMessageA(hA, WM_SYSCOMMAND, row.uCommand, 0);
        Drain();
        const RECT rc = placeOf(hA);
        EXPECT_TRUE(EqualRect(&rc, &row.rcWanted))
            << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    }
}

}  // namespace
