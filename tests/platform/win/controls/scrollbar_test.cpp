// scrollbar_test.cpp: the scroll-bar control and the scroll-bar values of windows: ranges,
// pages and positions as SetScrollInfo keeps them, and the WM_HSCROLL/WM_VSCROLL a pressed,
// held, dragged or keyed bar sends its parent.
#include "ctltest.h"

namespace {

// The parent built by CtlTest records what its controls send it in CtlNotes(). That record is
// shared, so a test that counts notes clears it after its set-up and before the input it measures.
class ScrollBarTest : public CtlTest {
protected:
    static constexpr int kId = 401;
    // A vertical bar 16 x 200 at (10, 10) running 0..100 with a page of 10.
    HWND MakeBar()
    {
        HWND h = Make("SCROLLBAR", "", SBS_VERT, kId, 10, 10, 16, 200);
        // The values follow the order of SCROLLINFO: size, mask, minimum, maximum, page, position,
        // track position. Here that is 0..100 with a page of 10, at position 0.
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
        SetScrollInfo(h, SB_CTL, &si, TRUE);
        Pump();
        // Notes sent while the bar was made and first painted would otherwise appear in the first
        // Actions() of a test.
        CtlNotes().clear();
        return h;
    }
    // The scroll actions the parent got, and the notes cleared.
    static std::vector<UINT> Actions()
    {
        std::vector<UINT> v;
        // Notes of other messages are passed over here and then cleared with the rest, so a test
        // that needs the raw notes must read them before it calls Actions().
        for (const CTLNOTE& n : CtlNotes())
            if (n.uMsg == WM_VSCROLL || n.uMsg == WM_HSCROLL)
                v.push_back(n.uCode);
        CtlNotes().clear();
        return v;
    }
    static POINT BarPoint(HWND h, int y)
    {
        // x = 8 is the middle of the 16-pixel bar. y counts from the top of the bar, and the
        // result is in screen coordinates because the mouse input functions take those.
        POINT pt{8, y};
        ClientToScreen(h, &pt);
        return pt;
    }
};

TEST_F(ScrollBarTest, ValuesAreKeptInRange)
{
    HWND h = MakeBar();
    struct ROW {
        const char* name;
        SCROLLINFO si;
        int wantPos;
        UINT wantPage;
    };
    // The rows run on one bar, and each starts from what the row before left, so their order
    // matters. With 0..100 and a page of 10 the last position is 100 - 10 + 1 = 91. The page of
    // 500 is cut to 100 - 0 + 1 = 101, which leaves 0 as the only position. The last row sets the
    // page to 0, so the position may go up to the maximum itself and 50 becomes 20.
    const ROW rows[] = {
        {"a position inside", {sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 40, 0}, 40, 10},
        {"past the last page stops at max - page + 1", {sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 500, 0}, 91, 10},
        {"below the minimum", {sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, -5, 0}, 0, 10},
        {"a page larger than the range is cut to it", {sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 500, 0, 0}, 0, 101},
        {"a new range pulls the position in",
         {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 10, 20, 0, 50, 0}, 20, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // SetScrollInfo answers the position after it was brought into range, so the same expected
        // value serves for the answer and for the values read back.
        EXPECT_EQ(SetScrollInfo(h, SB_CTL, &row.si, FALSE), row.wantPos);
        SCROLLINFO got{sizeof(got), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(h, SB_CTL, &got));
        EXPECT_EQ(got.nPos, row.wantPos);
        EXPECT_EQ(got.nPage, row.wantPage);
    }
    // The older calls answer the previous position and the range.
    EXPECT_EQ(SetScrollPos(h, SB_CTL, 12, TRUE), 20);
    EXPECT_EQ(GetScrollPos(h, SB_CTL), 12);
    int nMin = 0;
    int nMax = 0;
    EXPECT_TRUE(GetScrollRange(h, SB_CTL, &nMin, &nMax));
    EXPECT_EQ(nMin, 10);
    EXPECT_EQ(nMax, 20);
    // A structure size of 0 makes the call fail. Its answer of 0 cannot be mistaken for a
    // position, since the range is now 10..20.
    SCROLLINFO bad{0, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_EQ(SetScrollInfo(h, SB_CTL, &bad, FALSE), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(ScrollBarTest, PressesOnArrowsAndTrackSendActionsThenEnd)
{
    HWND h = MakeBar();
    // Halfway down, the thumb leaves free track on both sides, which the page-up and page-down
    // rows need. At position 0 there would be no track above it to press.
    SetScrollPos(h, SB_CTL, 50, TRUE);
    struct ROW {
        const char* name;
        int y;
        UINT action;
    };
    const ROW rows[] = {
        {"top arrow", 3, SB_LINEUP},
        {"bottom arrow", 197, SB_LINEDOWN},
        {"track above the thumb", 30, SB_PAGEUP},
        {"track below the thumb", 180, SB_PAGEDOWN},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const POINT pt = BarPoint(h, row.y);
        // A second on the driven clock keeps the clicks apart, longer than the usual double-click
        // time of 500 ms.
        PlatClockAdvance(1000);
        InputMouseClick(pt.x, pt.y);
        Pump();
        // The press sends the action and the release sends SB_ENDSCROLL, so one short click gives
        // exactly this pair and no repeat.
        EXPECT_EQ(Actions(), (std::vector<UINT>{row.action, SB_ENDSCROLL}));
        ASSERT_FALSE(CtlNotes().size());
    }
    // The bar leaves its position to the parent.
    EXPECT_EQ(GetScrollPos(h, SB_CTL), 50);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsOnTheDrivenClock)
{
    HWND h = MakeBar();
    const POINT pt = BarPoint(h, 3);
    PlatClockAdvance(1000);
    // The move and the press are sent separately, without a release, because the repeats come only
    // while the button stays down.
    InputMouseMove(pt.x, pt.y);
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    EXPECT_EQ(Actions(), std::vector<UINT>{SB_LINEUP});
    PlatClockAdvance(400);   // the first repeat comes after the delay
    Pump();
    PlatClockAdvance(50);
    Pump();
    PlatClockAdvance(50);
    Pump();
    // One repeat falls due at 400 ms and one more at each 50 ms after it, so 400, 450 and 500 ms
    // give three. The messages are pumped after each advance so that every repeat is handled
    // before the clock moves on.
    EXPECT_EQ(Actions(), (std::vector<UINT>{SB_LINEUP, SB_LINEUP, SB_LINEUP}));
    InputMouseButton(VK_LBUTTON, false);
    Pump();
    // Had the release left the repeat timer running, these 500 ms would add more SB_LINEUP notes
    // after the end.
    PlatClockAdvance(500);
    Pump();
    EXPECT_EQ(Actions(), std::vector<UINT>{SB_ENDSCROLL});
}

TEST_F(ScrollBarTest, DraggedThumbTracksAndEndsWithItsPosition)
{
    HWND h = MakeBar();
    // Thumb at the top of the track: 16-pixel arrows, so it starts at y = 16.
    const POINT a = BarPoint(h, 20);
    const POINT b = BarPoint(h, 200 - 16 - 2);   // as far down as the track goes
    PlatClockAdvance(1000);
    InputMouseMove(a.x, a.y);
    // The press at y = 20 is 4 pixels into the thumb. A press outside it would page instead of
    // starting a drag.
    InputMouseButton(VK_LBUTTON, true);
    InputMouseMove(b.x, b.y);
    Pump();
    InputMouseButton(VK_LBUTTON, false);
    Pump();
    // The number of SB_THUMBTRACK notes depends on how many mouse moves get through, so only a
    // minimum is asked: one track, one position, one end. The last two are therefore found by
    // counting from the back.
    ASSERT_GE(CtlNotes().size(), 3u);
    const CTLNOTE track = CtlNotes()[0];
    const CTLNOTE pos = CtlNotes()[CtlNotes().size() - 2];
    EXPECT_EQ(track.uCode, static_cast<UINT>(SB_THUMBTRACK));
    EXPECT_EQ(pos.uCode, static_cast<UINT>(SB_THUMBPOSITION));
    // For a range of 0..100 with a page of 10 this is 100 - 10 + 1 = 91, the same limit that
    // SetScrollInfo keeps.
    EXPECT_EQ(pos.uItemState, 91u);   // the high word: the last position a thumb can take
    EXPECT_EQ(CtlNotes().back().uCode, static_cast<UINT>(SB_ENDSCROLL));
    EXPECT_EQ(CtlNotes().back().hCtl, h);
}

TEST_F(ScrollBarTest, KeysSendActionsToAHorizontalBar)
{
    HWND h = Make("SCROLLBAR", "", SBS_HORZ | WS_TABSTOP, kId, 10, 10, 200, 16);
    SetFocus(h);
    // Taking the focus may itself send notes, and the count below must hold only those of the
    // keys.
    CtlNotes().clear();
    Key(VK_RIGHT);
    Key(VK_HOME);
    Key(VK_UP);   // not a horizontal bar's key
    // VK_RIGHT and VK_HOME each give an action and an end, and VK_UP gives nothing. The raw notes
    // are looked at first because Actions() clears them.
    ASSERT_EQ(CtlNotes().size(), 4u);
    // The message has to be checked as well as the codes: SB_LINERIGHT and SB_LINEDOWN are the
    // same number, so the codes alone do not tell a horizontal bar from a vertical one.
    EXPECT_EQ(CtlNotes()[0].uMsg, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(Actions(), (std::vector<UINT>{SB_LINERIGHT, SB_ENDSCROLL, SB_LEFT, SB_ENDSCROLL}));
    EXPECT_EQ(SendMessageA(h, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBarTest, DisabledArrowsAreNotPressed)
{
    HWND h = MakeBar();
    // EnableScrollBar answers whether the arrows changed, so the same call made twice gives TRUE
    // and then FALSE.
    EXPECT_TRUE(EnableScrollBar(h, SB_CTL, ESB_DISABLE_UP));
    EXPECT_FALSE(EnableScrollBar(h, SB_CTL, ESB_DISABLE_UP));   // no change
    const POINT up = BarPoint(h, 3);
    const POINT down = BarPoint(h, 197);
    PlatClockAdvance(1000);
    InputMouseClick(up.x, up.y);
    PlatClockAdvance(1000);
    InputMouseClick(down.x, down.y);
    Pump();
    // The click on the disabled arrow gives no SB_ENDSCROLL either. The one pair here belongs to
    // the lower arrow, which still works.
    EXPECT_EQ(Actions(), (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, WindowBarsKeepTheirOwnValues)
{
    HWND h = Make("STATIC", "", SS_LEFT | WS_VSCROLL | WS_HSCROLL, 9, 10, 10, 100, 100);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 5, 7, 0};
    EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 7);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 7);
    // Setting the vertical bar must not touch the horizontal one, which still has its starting
    // position of 0.
    EXPECT_EQ(GetScrollPos(h, SB_HORZ), 0);
    SetScrollRange(h, SB_HORZ, 0, 300, FALSE);
    int nMin = -1;
    int nMax = -1;
    EXPECT_TRUE(GetScrollRange(h, SB_HORZ, &nMin, &nMax));
    EXPECT_EQ(nMax, 300);
    // Without the bar's style there is no bar to ask.
    HWND hPlain = Make("STATIC", "", SS_LEFT, 10, 10, 120, 100, 20);
    SCROLLINFO got{sizeof(got), SIF_POS, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(hPlain, SB_VERT, &got));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_SCROLLBARS));
    // ShowScrollBar adds WS_VSCROLL to the window, and with the style the bar exists, so the query
    // that failed above now succeeds.
    EXPECT_TRUE(ShowScrollBar(hPlain, SB_VERT, TRUE));
    EXPECT_NE(GetWindowLongA(hPlain, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_TRUE(GetScrollInfo(hPlain, SB_VERT, &got));
    // A window that is gone has no bars.
    DestroyWindow(h);
    // h is now only an old handle value. The call must notice this and fail with an error about
    // the window, not about its scroll bars.
    EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, FALSE), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(ScrollBarTest, ThumbIsDrawnWhereThePositionPutsIt)
{
    HWND h = MakeBar();
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF crTrack = GetSysColor(COLOR_SCROLLBAR);
    // The pixel checks tell thumb from track by these two colours alone, so they would prove
    // nothing if the colours were equal.
    ASSERT_NE(crFace, crTrack);
    RECT rcParent{};
    GetWindowRect(m_hParent, &rcParent);
    const auto colourAt = [&](int y) {
        // CountPixels is called only for the painting it causes, so its predicate matches nothing
        // and the count is dropped.
        CountPixels(h, [](COLORREF) { return false; });   // paints everything first
        POINT pt{8, y};
        ClientToScreen(h, &pt);
        // The bar is drawn into its parent's surface, whose origin is the corner of the parent's
        // window. The screen point is therefore taken back by that corner before the pixel is
        // read.
        return PixAt(WndGetSurface(m_hParent), pt.x - rcParent.left, pt.y - rcParent.top);
    };
    EXPECT_EQ(colourAt(25), crFace);    // the thumb, at the top
    EXPECT_EQ(colourAt(170), crTrack);
    // The track runs from y = 16 to y = 184. Position 91 is the last one, so the thumb moves to
    // the lower end, over y = 170 and away from y = 25.
    SetScrollPos(h, SB_CTL, 91, TRUE);
    EXPECT_EQ(colourAt(25), crTrack);
    EXPECT_EQ(colourAt(170), crFace);   // the thumb, at the bottom
}

}  // namespace
