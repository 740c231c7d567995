// wndpaint_test.cpp: update regions, WM_PAINT and BeginPaint/EndPaint.
#include "wndseq.h"

#include "platform/win/dcwindow.h"
#include "platform/win/rect.h"
#include "platform/win/wingdi.h"

#include <array>

namespace {

using WndPaintTest = SeqTest;

TEST_F(WndPaintTest, InvalidWindowGetsOnePaintAfterQueuedMessages)
{
    HWND h = MakeTop(WS_POPUP | WS_VISIBLE);
    // Creating and showing the window brings messages and a first paint of its own; they are
    // pumped and dropped so that the log holds just what the test causes.
    SeqPump();
    SeqClear();
    InvalidateRect(h, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    // Posted after the invalidation but expected before the paint: WM_PAINT is made from the
    // update region only when no posted message is waiting.
    PostMessageA(h, WM_USER + 1, 0, 0);
    InvalidateRect(h, nullptr, TRUE);   // a second invalidation adds no second WM_PAINT
    SeqPump();
    EXPECT_TRUE(SeqIs({
        {WM_USER + 1, kQueued | kParent}, {WM_USER + 1, kProc | kParent},
        {WM_PAINT, kQueued | kParent},    {WM_PAINT, kProc | kParent},
        {WM_NCPAINT, kProc | kParent | kDefProc | kOptional},
        {WM_ERASEBKGND, kProc | kParent | kDefProc},
    }));
    // Painting must have emptied the update region, or this pump would bring WM_PAINT again. There
    // is no SeqClear in between, so the next check also relies on SeqIs having emptied the log.
    SeqPump();
    EXPECT_TRUE(SeqIs({}));
}

TEST_F(WndPaintTest, UpdateRegionFollowsInvalidationAndValidation)
{
    HWND h = MakeTop(WS_POPUP | WS_VISIBLE, kSeqParentClass, 0, 0, 200, 100);
    SeqPump();
    RECT rc{};
    EXPECT_FALSE(GetUpdateRect(h, &rc, FALSE));
    const RECT a{10, 10, 30, 30};
    const RECT b{50, 20, 60, 40};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    ASSERT_TRUE(GetUpdateRect(h, &rc, FALSE));
    // GetUpdateRect gives the box around the whole region: {10, 10, 30, 30} and {50, 20, 60, 40}
    // span {10, 10, 60, 40}. The temporary array lives until the end of the full expression, long
    // enough for the pointer.
    EXPECT_TRUE(EqualRect(&rc, std::array<RECT, 1>{RECT{10, 10, 60, 40}}.data()));
    ValidateRect(h, &a);
    ASSERT_TRUE(GetUpdateRect(h, &rc, FALSE));
    // Exactly b remains, so the two areas were kept apart. Had only their common box been stored,
    // taking a from it would leave more than b.
    EXPECT_TRUE(EqualRect(&rc, &b));
    // Invalidation past the client area is clipped to it.
    ValidateRect(h, nullptr);
    const RECT big{-50, -50, 500, 500};
    InvalidateRect(h, &big, FALSE);
    ASSERT_TRUE(GetUpdateRect(h, &rc, FALSE));
    EXPECT_TRUE(EqualRect(&rc, std::array<RECT, 1>{RECT{0, 0, 200, 100}}.data()));
    ValidateRect(h, nullptr);
    EXPECT_FALSE(GetUpdateRect(h, &rc, FALSE));
}

TEST_F(WndPaintTest, ChildrenShareInvalidationUnlessParentClipsThem)
{
    // One way of invalidating the parent and whether the child's update region should receive its
    // share.
    struct ROW {
        const char* name;
        DWORD dwParentStyle;
        UINT uFlags;
        bool bChildInvalid;
    };
    const ROW rows[] = {
        {"plain parent", WS_POPUP | WS_VISIBLE, RDW_INVALIDATE, true},
        {"clip-children parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RDW_INVALIDATE, false},
        {"clip-children parent, all children asked", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
         RDW_INVALIDATE | RDW_ALLCHILDREN, true},
        {"plain parent, no children asked", WS_POPUP | WS_VISIBLE, RDW_INVALIDATE | RDW_NOCHILDREN, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND hParent = MakeTop(row.dwParentStyle, kSeqParentClass, 0, 0, 200, 100);
        HWND hChild = MakeChild(hParent, 1, WS_CHILD | WS_VISIBLE, 20, 20, 40, 40);
        SeqPump();
        RECT rc{};
        // The child must start with nothing to paint, or a leftover region would pass for the
        // parent's invalidation.
        ASSERT_FALSE(GetUpdateRect(hChild, &rc, FALSE));
        const RECT r{0, 0, 30, 30};   // covers the child's top-left 10 x 10
        RedrawWindow(hParent, &r, nullptr, row.uFlags);
        // BOOL is an integer type, so it is turned into a bool before it is compared with the
        // expected one.
        EXPECT_EQ(GetUpdateRect(hChild, &rc, FALSE) != FALSE, row.bChildInvalid);
        if (row.bChildInvalid) {
            // The child begins at (20, 20) and the invalid area ends at (30, 30). The overlap {20,
            // 20, 30, 30} in the parent is {0, 0, 10, 10} in the child's own coordinates.
            EXPECT_TRUE(EqualRect(&rc, std::array<RECT, 1>{RECT{0, 0, 10, 10}}.data()));
        }
        // Each row needs a parent with its own style, so the pair is taken down here; the child
        // goes with its parent.
        DestroyWindow(hParent);
        SeqClear();
    }
}

// Validating a window takes the area from its own update region only: a child of a parent that
// does not clip it still paints what it was given (a wrapper that draws nothing itself and
// validates its whole area must not leave its child unpainted).
TEST_F(WndPaintTest, ValidatingAParentLeavesItsChildrensUpdateRegions)
{
    HWND hParent = MakeTop(WS_POPUP | WS_VISIBLE, kSeqParentClass, 0, 0, 200, 100);
    HWND hChild = MakeChild(hParent, 1, WS_CHILD | WS_VISIBLE, 20, 20, 40, 40);
    SeqPump();
    InvalidateRect(hParent, nullptr, FALSE);
    RECT rc{};
    // The precondition of the test: without WS_CLIPCHILDREN on the parent, its invalidation has
    // reached the child.
    ASSERT_TRUE(GetUpdateRect(hChild, &rc, FALSE));
    ValidateRect(hParent, nullptr);
    EXPECT_FALSE(GetUpdateRect(hParent, &rc, FALSE));
    ASSERT_TRUE(GetUpdateRect(hChild, &rc, FALSE));
    EXPECT_TRUE(EqualRect(&rc, std::array<RECT, 1>{RECT{0, 0, 40, 40}}.data()));
    // The same rule is checked again through ValidateRgn, with a region that covers the parent's
    // whole client area.
    const HRGN hAll = CreateRectRgn(0, 0, 200, 100);
    InvalidateRect(hParent, nullptr, FALSE);
    ValidateRgn(hParent, hAll);
    EXPECT_TRUE(GetUpdateRect(hChild, &rc, FALSE));
    DeleteObject(hAll);
    // The child's own validation still clears it.
    ValidateRect(hChild, nullptr);
    EXPECT_FALSE(GetUpdateRect(hChild, &rc, FALSE));
    DestroyWindow(hParent);
    SeqClear();
}

TEST_F(WndPaintTest, UpdateWindowPaintsAtOnceAndHiddenWindowsNever)
{
    HWND h = MakeTop(WS_POPUP | WS_VISIBLE);
    SeqPump();
    SeqClear();
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
    // UpdateWindow sends WM_PAINT straight to the procedure, so no kQueued entry comes before it.
    // With bErase FALSE there is no WM_ERASEBKGND either.
    EXPECT_TRUE(SeqIs({{WM_PAINT, kProc | kParent}, {WM_NCPAINT, kProc | kParent | kDefProc | kOptional}}));
    ShowWindow(h, SW_HIDE);
    SeqClear();
    InvalidateRect(h, nullptr, TRUE);
    SeqPump();
    EXPECT_TRUE(SeqIs({}));
    // Shown again, it is painted whole once.
    ShowWindow(h, SW_SHOWNA);
    // This drops the messages of the showing itself. The paint is still to come, because it is
    // made only when the queue is pumped.
    SeqClear();
    SeqPump();
    EXPECT_TRUE(SeqIs({{WM_PAINT, kQueued | kParent}, {WM_PAINT, kProc | kParent},
                       {WM_NCPAINT, kProc | kParent | kDefProc | kOptional},
                       {WM_ERASEBKGND, kProc | kParent | kDefProc}}));
}

// A procedure that paints without erasing through BeginPaint and reports the paint structure.
PAINTSTRUCT s_ps{};
LRESULT CALLBACK PaintProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Logged with kProc alone, without kParent or kDefProc, so the sequences expected from this
    // class carry neither flag.
    SeqLog({uMsg, kProc, wParam, lParam, hWnd});
    if (uMsg == WM_PAINT) {
        // BeginPaint sends WM_ERASEBKGND back into this procedure before it returns, if erasing
        // was asked for. The structure is static so that the test can read it after the message
        // has been handled.
        BeginPaint(hWnd, &s_ps);
        EndPaint(hWnd, &s_ps);
        return 0;
    }
    if (uMsg == WM_ERASEBKGND)
        return 0;   // leaves the erasing to the painter: fErase says so
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(WndPaintTest, BeginPaintReportsAreaAndErasingThenValidates)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = PaintProc;
    wc.lpszClassName = "PaintProcClass";
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, "PaintProcClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                             nullptr);
    SeqPump();
    SeqClear();
    const RECT r{5, 6, 25, 26};
    InvalidateRect(h, &r, TRUE);
    SeqPump();
    // WM_ERASEBKGND follows WM_PAINT because it is sent from inside BeginPaint, while WM_PAINT is
    // still being handled.
    EXPECT_TRUE(SeqIs({{WM_PAINT, kQueued}, {WM_PAINT, kProc}, {WM_ERASEBKGND, kProc}}));
    EXPECT_TRUE(EqualRect(&s_ps.rcPaint, &r));
    // PaintProc returned 0 for WM_ERASEBKGND, meaning the background is not erased, and BeginPaint
    // passes that on to the painter.
    EXPECT_TRUE(s_ps.fErase);
    InvalidateRect(h, &r, FALSE);
    SeqPump();
    EXPECT_TRUE(SeqIs({{WM_PAINT, kQueued}, {WM_PAINT, kProc}}));
    // This round asked for no erasing, and the unanswered request of the first round must not
    // carry over into it.
    EXPECT_FALSE(s_ps.fErase);
    RECT rc{};
    // The BeginPaint and EndPaint pair validates the area even though PaintProc draws nothing.
    EXPECT_FALSE(GetUpdateRect(h, &rc, FALSE));
}

}  // namespace

namespace {

TEST_F(WndPaintTest, RegionsInAndOutThroughHrgn)
{
    HWND h = MakeTop(WS_POPUP | WS_VISIBLE, kSeqParentClass, 0, 0, 100, 100);
    SeqPump();
    HRGN hA = CreateRectRgn(0, 0, 10, 10);
    HRGN hB = CreateRectRgn(50, 50, 60, 60);
    // The destination may also be a source: hA becomes the union of both squares, while hB stays
    // as it was for the validation below.
    CombineRgn(hA, hA, hB, RGN_OR);
    EXPECT_TRUE(InvalidateRgn(h, hA, FALSE));
    // GetUpdateRgn copies into a region that must already exist, so an empty one is made to
    // receive the result.
    HRGN hOut = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(h, hOut, FALSE), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(hOut, hA));
    EXPECT_TRUE(ValidateRgn(h, hB));
    // With the second square validated a single rectangle is left, which turns COMPLEXREGION into
    // SIMPLEREGION.
    EXPECT_EQ(GetUpdateRgn(h, hOut, FALSE), SIMPLEREGION);
    RECT rc{};
    GetRgnBox(hOut, &rc);
    // The right edge tells which square remained: 10 for the first, 60 if the second were still
    // there.
    EXPECT_EQ(rc.right, 10);
    ValidateRect(h, nullptr);
    EXPECT_EQ(GetUpdateRgn(h, hOut, FALSE), NULLREGION);
    EXPECT_FALSE(InvalidateRgn(h, reinterpret_cast<HRGN>(0x999), FALSE));
    // The window works from copies of these regions, so all three still belong to the test.
    for (HRGN hr : {hA, hB, hOut})
        DeleteObject(hr);
}

}  // namespace

namespace {

// Windows of a class with the given style, each in its own top-level frame or side by side.
struct LastingDCFixture {
    explicit LastingDCFixture(const char* pszClass, UINT uStyle)
    {
        WNDCLASSA wc{};
        wc.style = uStyle;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = pszClass;
        // The class is not unregistered in the destructor, so each fixture takes a class name of
        // its own.
        RegisterClassA(&wc);
        hTop = CreateWindowExA(0, pszClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        hOne = CreateWindowExA(0, pszClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hTop, nullptr, nullptr, nullptr);
        hTwo = CreateWindowExA(0, pszClass, "", WS_CHILD | WS_VISIBLE, 100, 0, 50, 50, hTop, nullptr, nullptr, nullptr);
    }
    // Destroying the top window destroys both children with it.
    ~LastingDCFixture() { DestroyWindow(hTop); }
    // Sets a text colour in the window's DC and answers the DC.
    static HDC Mark(HWND hWnd, COLORREF cr)
    {
        HDC hdc = GetDC(hWnd);
        SetTextColor(hdc, cr);
        // Released before it is returned, so the handle serves for comparing with later ones and
        // is not for drawing.
        ReleaseDC(hWnd, hdc);
        return hdc;
    }
    HWND hTop = nullptr;
    HWND hOne = nullptr;
    HWND hTwo = nullptr;
};

}  // namespace

TEST(LastingDC, AClassDCIsSharedAndKeepsItsSettingsAnOwnDCIsEachWindows)
{
    {
        LastingDCFixture f("LastingClassDC", CS_CLASSDC);
        const HDC hdc = LastingDCFixture::Mark(f.hOne, RGB(1, 2, 3));
        HDC hdcTwo = GetDC(f.hTwo);
        EXPECT_EQ(hdcTwo, hdc) << "one DC for the class";
        EXPECT_EQ(GetTextColor(hdcTwo), RGB(1, 2, 3)) << "its settings last between uses";
        SetPixel(hdcTwo, 0, 0, RGB(255, 0, 0));
        ReleaseDC(f.hTwo, hdcTwo);
        HDC hdcTop = GetDC(f.hTop);
        // The pixel was set at (0, 0) of the second window, which stands at x = 100 in the top
        // one, so it must be found at (100, 0) there.
        EXPECT_EQ(GetPixel(hdcTop, 100, 0), RGB(255, 0, 0)) << "it draws at the second window's origin";
        ReleaseDC(f.hTop, hdcTop);
    }
    // Counted after the class DC block, so whatever that class keeps is already in the number and
    // only the later blocks can change it.
    const size_t cBefore = GdiObjectCount();
    {
        LastingDCFixture f("LastingOwnDC", CS_OWNDC);
        const HDC hdcOne = LastingDCFixture::Mark(f.hOne, RGB(4, 5, 6));
        const HDC hdcTwo = LastingDCFixture::Mark(f.hTwo, RGB(7, 8, 9));
        EXPECT_NE(hdcOne, hdcTwo) << "a DC for each window";
        HDC hdc = GetDC(f.hOne);
        // The handle is the same after a release, and the colour set by Mark is still in it even
        // though the other window's DC was used in between.
        EXPECT_EQ(hdc, hdcOne);
        EXPECT_EQ(GetTextColor(hdc), RGB(4, 5, 6));
        ReleaseDC(f.hOne, hdc);
    }
    {
        LastingDCFixture f("PlainDC", 0);
        LastingDCFixture::Mark(f.hOne, RGB(4, 5, 6));
        HDC hdc = GetDC(f.hOne);
        // Mark set another colour in a DC of this window just before. Black is the default text
        // colour, so nothing of that use was kept.
        EXPECT_EQ(GetTextColor(hdc), RGB(0, 0, 0)) << "an ordinary DC starts anew";
        ReleaseDC(f.hOne, hdc);
    }
    // The own DCs end with their windows (at the next release).
    HDC hdc = GetDC(nullptr);
    ReleaseDC(nullptr, hdc);
    EXPECT_EQ(GdiObjectCount(), cBefore) << "the own DCs are gone";
}
