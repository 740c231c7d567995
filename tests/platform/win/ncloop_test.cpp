// ncloop_test.cpp: a child window with its own caption and sizing frame, moved, sized, closed and
// maximised through DefWindowProc with injected mouse and keyboard input.
#include "wndseq.h"

#include "platform/win/input.h"
#include "platform/win/ncloop.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"

#include <vector>

namespace {

constexpr const char* kNcChildClass = "NcLoopTestChild";
// The limits lie on both sides of the 200 by 150 the child starts with, so a drag can run into
// either of them.
constexpr LONG kNcMinCx = 120;
constexpr LONG kNcMinCy = 90;

// The system commands the child's procedure saw, in order (wParam with its low bits).
std::vector<WPARAM>& NcSysCommands()
{
    // One list shared by the window procedure and the tests, handed out by reference. SetUp
    // empties it, so commands do not leak from one test into the next.
    static std::vector<WPARAM> s_cmds;
    return s_cmds;
}

LRESULT CALLBACK NcChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Recorded before the default handling runs, because SC_CLOSE destroys the window in there and
    // the move and size commands return only when their loop has ended.
    if (uMsg == WM_SYSCOMMAND)
        NcSysCommands().push_back(wParam);
    if (uMsg == WM_GETMINMAXINFO) {
        auto* pmmi = reinterpret_cast<MINMAXINFO*>(lParam);
        // Only the two tracking limits are replaced; the other fields stay as the sender filled
        // them. Returning here keeps the default procedure from touching them again.
        pmmi->ptMinTrackSize = POINT{kNcMinCx, kNcMinCy};
        pmmi->ptMaxTrackSize = POINT{400, 300};
        return 0;
    }
    // A maximise or restore is carried out by the window layer's own default.
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class NcLoopTest : public SeqTest {
protected:
    HWND m_hTop = nullptr;
    HWND m_hChild = nullptr;

    void SetUp() override
    {
        SeqTest::SetUp();
        InputResetKeyboard();
        // The class outlives a single test, and registering it a second time would fail. The flag
        // is set from the result, so a failed attempt is tried again by the next test.
        static bool s_fRegistered = false;
        if (!s_fRegistered) {
            WNDCLASSA wc{};
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = NcChildProc;
            wc.lpszClassName = kNcChildClass;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
            s_fRegistered = RegisterClassA(&wc) != 0;
        }
        NcSysCommands().clear();
        m_hTop = MakeTop(WS_POPUP | WS_VISIBLE, kSeqParentClass, 0, 0, 800, 600);
        m_hChild = CreateWindowExA(0, kNcChildClass, "child",
                                   WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX |
                                       WS_MAXIMIZEBOX,
                                   50, 60, 200, 150, m_hTop, nullptr, nullptr, nullptr);
        // Injected keys go to the window with the focus. The pump then clears away the messages
        // from creation, so that a test begins with an empty queue.
        SetFocus(m_hChild);
        SeqPump();
    }
    void TearDown() override
    {
        // A test that stopped halfway may still hold the capture or have keys down; both are
        // dropped before the base class cleans up.
        ReleaseCapture();
        InputResetKeyboard();
        SeqTest::TearDown();
    }
    RECT ChildRect() const
    {
        RECT rc{};
        GetWindowRect(m_hChild, &rc);
        // Treats the rectangle as its two corner points and turns screen into parent coordinates,
        // the ones SetWindowPos takes for a child.
        MapWindowPoints(nullptr, m_hTop, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    // A screen point inside the child's caption, clear of its boxes.
    POINT CaptionPoint() const
    {
        RECT rc{};
        GetWindowRect(m_hChild, &rc);
        return POINT{(rc.left + rc.right) / 2, rc.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    }
    // The whole gesture is queued before anything is pumped. Dispatching the press enters a loop
    // inside DefWindowProc that does not return until the button is up, so the moves and the
    // release must already be waiting for it.
    static void Drag(POINT from, POINT to)
    {
        InputMouseMove(from.x, from.y);
        InputMouseButton(VK_LBUTTON, true);
        InputMouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        InputMouseMove(to.x, to.y);
        InputMouseButton(VK_LBUTTON, false);
        SeqPump();
    }
};

TEST_F(NcLoopTest, CaptionDragMovesTheChildAndItsProcedureSeesTheCommand)
{
    const RECT rc0 = ChildRect();
    const POINT pt = CaptionPoint();
    ASSERT_EQ(SendMessageA(m_hChild, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTCAPTION);
    Drag(pt, POINT{pt.x + 30, pt.y + 20});
    const RECT rc = ChildRect();
    EXPECT_EQ(rc.left, rc0.left + 30);
    EXPECT_EQ(rc.top, rc0.top + 20);
    EXPECT_EQ(rc.right - rc.left, rc0.right - rc0.left) << "a move keeps the size";
    ASSERT_FALSE(NcSysCommands().empty());
    // The low four bits of the command hold the hit-test code: SC_MOVE 0xF010 with HTCAPTION 2
    // gives 0xF012.
    EXPECT_EQ(NcSysCommands().front(), static_cast<WPARAM>(SC_MOVE | HTCAPTION));
    EXPECT_EQ(GetCapture(), nullptr) << "the loop lets the mouse go";
}

TEST_F(NcLoopTest, CornerDragSizesWithinTheMinMaxLimits)
{
    struct ROW {
        const char* name;
        int dx;
        int dy;
        LONG cxWant;
        LONG cyWant;
    };
    // The drags stay over the top window: injected input finds its window when it is injected,
    // before the size loop takes the capture.
    const ROW rows[] = {
        {"grows", 40, 30, 240, 180},
        {"stops at the least size", -300, -300, kNcMinCx, kNcMinCy},
        {"stops at the largest size", 500, 380, 400, 300},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts the child back to the same place and size, so that each row's expected size does
        // not depend on the row before.
        SetWindowPos(m_hChild, nullptr, 50, 60, 200, 150, SWP_NOZORDER);
        SeqPump();
        RECT rcScreen{};
        GetWindowRect(m_hChild, &rcScreen);
        // Right and bottom lie just outside the window, so the last pixel that can be hit is one
        // less.
        const POINT corner{rcScreen.right - 1, rcScreen.bottom - 1};
        ASSERT_EQ(SendMessageA(m_hChild, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
        // Each row presses where the last one did: a click far away first, so that the press is
        // no double click on the frame.
        InputMouseClick(700, 500);
        SeqPump();
        Drag(corner, POINT{corner.x + row.dx, corner.y + row.dy});
        const RECT rc = ChildRect();
        EXPECT_EQ(rc.left, 50) << "the opposite corner stays";
        EXPECT_EQ(rc.top, 60);
        EXPECT_EQ(rc.right - rc.left, row.cxWant);
        EXPECT_EQ(rc.bottom - rc.top, row.cyWant);
    }
    EXPECT_EQ(NcSysCommands().back(), static_cast<WPARAM>(SC_SIZE | WMSZ_BOTTOMRIGHT));
}

TEST_F(NcLoopTest, KeyboardMoveEndsWithEnterAndEscapePutsTheWindowBack)
{
    const RECT rc0 = ChildRect();
    // The keys are injected first because the SC_MOVE send does not return until the move ends.
    // The final Enter is what ends it; without it the send would wait for more input.
    InputKeyPress(VK_RIGHT);
    InputKeyPress(VK_RIGHT);
    InputKeyPress(VK_DOWN);
    InputKeyPress(VK_RETURN);
    SendMessageA(m_hChild, WM_SYSCOMMAND, SC_MOVE, 0);
    RECT rc = ChildRect();
    // Each arrow key moves the window 8 pixels, so two to the right make 16 and one down makes 8.
    EXPECT_EQ(rc.left, rc0.left + 16);
    EXPECT_EQ(rc.top, rc0.top + 8);

    const RECT rc1 = rc;
    InputKeyPress(VK_LEFT);
    InputKeyPress(VK_ESCAPE);
    SendMessageA(m_hChild, WM_SYSCOMMAND, SC_MOVE, 0);
    rc = ChildRect();
    EXPECT_TRUE(EqualRect(&rc, &rc1)) << "Escape restores where the loop began";
}

TEST_F(NcLoopTest, KeyboardSizeFirstArrowPicksTheEdge)
{
    const RECT rc0 = ChildRect();
    // The first arrow only chooses the edge and changes no size. The two that follow add 8 pixels
    // each, hence the 16 expected on the right.
    InputKeyPress(VK_RIGHT);   // the right edge
    InputKeyPress(VK_RIGHT);
    InputKeyPress(VK_RIGHT);
    InputKeyPress(VK_RETURN);
    SendMessageA(m_hChild, WM_SYSCOMMAND, SC_SIZE, 0);
    const RECT rc = ChildRect();
    EXPECT_EQ(rc.left, rc0.left);
    EXPECT_EQ(rc.right, rc0.right + 16);
    EXPECT_EQ(rc.bottom, rc0.bottom);
}

TEST_F(NcLoopTest, BoxesSendTheirCommandOnlyWhenReleasedOverThemselves)
{
    RECT rcScreen{};
    GetWindowRect(m_hChild, &rcScreen);
    const int nFrame = GetSystemMetrics(SM_CXFRAME);
    const int nCaption = GetSystemMetrics(SM_CYCAPTION);
    // The centre of the close box: in from the corner by the frame, then by half a box. The boxes
    // are taken to be as wide as the caption is high.
    const POINT ptClose{rcScreen.right - nFrame - nCaption / 2, rcScreen.top + nFrame + nCaption / 2};
    ASSERT_EQ(SendMessageA(m_hChild, WM_NCHITTEST, 0, MAKELPARAM(ptClose.x, ptClose.y)), HTCLOSE);
    // Released away from the box: nothing.
    Drag(ptClose, POINT{ptClose.x - 80, ptClose.y + 60});
    EXPECT_TRUE(NcSysCommands().empty());
    EXPECT_TRUE(IsWindow(m_hChild));

    // The maximise box is the next one to the left, one box width away.
    const POINT ptMax{ptClose.x - nCaption, ptClose.y};
    ASSERT_EQ(SendMessageA(m_hChild, WM_NCHITTEST, 0, MAKELPARAM(ptMax.x, ptMax.y)), HTMAXBUTTON);
    // Start and end are the same point, so the drag amounts to a press and release on the box.
    Drag(ptMax, ptMax);
    ASSERT_EQ(NcSysCommands().size(), 1u);
    EXPECT_EQ(NcSysCommands()[0], static_cast<WPARAM>(SC_MAXIMIZE));
    EXPECT_TRUE(IsZoomed(m_hChild));

    // Brings the child back to its old place, where ptClose is valid again. The list is cleared
    // afterwards so that only the close is counted.
    ShowWindow(m_hChild, SW_RESTORE);
    SeqPump();
    NcSysCommands().clear();
    Drag(ptClose, ptClose);
    ASSERT_EQ(NcSysCommands().size(), 1u);
    EXPECT_EQ(NcSysCommands()[0], static_cast<WPARAM>(SC_CLOSE));
    EXPECT_FALSE(IsWindow(m_hChild)) << "the default close destroys the child";
}

TEST_F(NcLoopTest, CaptionDoubleClickMaximisesThenRestores)
{
    const RECT rc0 = ChildRect();
    const POINT pt = CaptionPoint();
    InputMouseClick(pt.x, pt.y);
    InputMouseClick(pt.x, pt.y);
    SeqPump();
    EXPECT_TRUE(IsZoomed(m_hChild));
    // Maximised, the caption lies outside the parent: the restore comes from the command.
    SendMessageA(m_hChild, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(IsZoomed(m_hChild));
    const RECT rc = ChildRect();
    EXPECT_TRUE(EqualRect(&rc, &rc0));
}

TEST_F(NcLoopTest, TopLevelWindowsAreLeftToTheDesktop)
{
    EXPECT_TRUE(WndIsFramedChild(m_hChild));
    EXPECT_FALSE(WndIsFramedChild(m_hTop));
    RECT rc0{};
    GetWindowRect(m_hTop, &rc0);
    // If the loop ran for a top-level window, this key would shift it by 8 pixels and the
    // comparison would fail. Enter would then end the loop, so the test would fail rather than
    // hang.
    InputKeyPress(VK_RIGHT);
    InputKeyPress(VK_RETURN);
    SendMessageA(m_hTop, WM_SYSCOMMAND, SC_MOVE, 0);
    RECT rc{};
    GetWindowRect(m_hTop, &rc);
    EXPECT_TRUE(EqualRect(&rc, &rc0));
}

}  // namespace

// A minimised child is all caption, one edge in from its window: its minimise box stands for the
// restore, its maximise box still maximises, and its close box closes it.
TEST_F(NcLoopTest, AMinimisedChildsBoxesRestoreMaximiseAndClose)
{
    struct ROW {
        const char* name;
        int iBox;              // boxes counted from the right end: 0 close, 1 maximise, 2 minimise
        LRESULT nHit;
        WPARAM wCommand;
    };
    const ROW rows[] = {
        {"minimise box", 2, HTMINBUTTON, SC_RESTORE},
        {"maximise box", 1, HTMAXBUTTON, SC_MAXIMIZE},
        {"close box", 0, HTCLOSE, SC_CLOSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The maximise row leaves the child zoomed, so each row first returns to the normal state
        // and minimises from there.
        ShowWindow(m_hChild, SW_RESTORE);
        ShowWindow(m_hChild, SW_MINIMIZE);
        SeqPump();
        ASSERT_TRUE(IsIconic(m_hChild));
        NcSysCommands().clear();
        RECT rcScreen{};
        GetWindowRect(m_hChild, &rcScreen);
        // The rectangle is relative to the window's own top left corner, so the screen position
        // has to be added before hit testing.
        const RECT rcCap = WndMinimizedCaptionRect(static_cast<DWORD>(GetWindowLongA(m_hChild, GWL_STYLE)),
                                                   rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top);
        ASSERT_FALSE(IsRectEmpty(&rcCap));
        EXPECT_EQ(rcCap.left, GetSystemMetrics(SM_CXEDGE));
        EXPECT_EQ(rcCap.bottom, rcScreen.bottom - rcScreen.top - GetSystemMetrics(SM_CYEDGE));
        const int nBox = rcCap.bottom - rcCap.top;
        // Steps left from the caption's right end by whole boxes, then by half a box to reach the
        // centre. With a caption 18 high, the minimise box (iBox 2) is centred 36 + 9 = 45 pixels
        // in.
        const POINT pt{rcScreen.left + rcCap.right - nBox * row.iBox - nBox / 2, rcScreen.top + rcCap.top + nBox / 2};
        ASSERT_EQ(SendMessageA(m_hChild, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), row.nHit);
        // The title between the boxes is caption: a press there moves the window.
        const POINT ptTitle{rcScreen.left + rcCap.left + nBox + 4, pt.y};
        EXPECT_EQ(SendMessageA(m_hChild, WM_NCHITTEST, 0, MAKELPARAM(ptTitle.x, ptTitle.y)), HTCAPTION);
        EXPECT_EQ(SendMessageA(m_hChild, WM_NCHITTEST, 0, MAKELPARAM(rcScreen.left + rcCap.left + 2, pt.y)), HTSYSMENU);
        Drag(pt, pt);
        ASSERT_EQ(NcSysCommands().size(), 1u);
        // Masks off the low four bits, which carry the hit-test detail and not the command.
        EXPECT_EQ(NcSysCommands()[0] & 0xFFF0, row.wCommand);
        if (row.wCommand == SC_CLOSE) {
            EXPECT_FALSE(IsWindow(m_hChild));
            // The close row must stay last, since no window is left for another one.
            break;
        }
        EXPECT_FALSE(IsIconic(m_hChild));
        EXPECT_EQ(IsZoomed(m_hChild) != FALSE, row.wCommand == SC_MAXIMIZE);
    }
}
