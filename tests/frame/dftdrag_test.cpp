// dftdrag_test.cpp: dragging docking tools and their splitter bars with injected input, seen in
// the pixels of the window images: the outline and the track line are drawn by exclusive-or on
// the screen, so the images after a drag are those from before it.
#include "frame/dftmovetest.h"

#include "core/app.h"
#include "core/linkwnd.h"
#include "docwnd/cursors.h"
#include "frame/dftdrag.h"
#include "frame/dftpane.h"
#include "frame/dfttracker.h"
#include "frame/dfttree.h"
#include "objects/macseams.h"
#include "objects/seams.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/rect.h"

namespace {

using dftmv::Image;
using dftmv::Pump;
using dftmv::Tool;

// ---- The outline ----

using DftDragFrameTest = dftmv::HostTest;

// Works by comparing host images: one taken before any drawing, one with the outline at its last
// place after several moves, and one after erasing. Exclusive-or drawing leaves a mark wherever a
// strip is inverted an odd number of times too many, so a wrong strip in any step shows up as a
// differing pixel.
TEST_F(DftDragFrameTest, MovesInvertOnlyTheChangedStripsAndEraseRestoresTheImages)
{
    struct ROW {
        const char* name;
        int nKind;
        int nBrushMode;
    };
    const ROW rows[] = {
        {"sizing-border frame, halftone", 1, 1},
        {"sizing-border frame, inverted", 1, 0},
        {"one-pixel frame, halftone", 2, 1},
        {"whole rectangle, inverted", 3, 0},
    };
    // Outlines over the host (screen 100,100 - 500,400) and the empty screen beside it.
    const RECT rcFirst{150, 150, 300, 260};
    // The steps differ in kind: a shift by 2 and 1 that nearly covers the old outline, a larger
    // overlapping shift, a jump to a rectangle that shares nothing with the one before and crosses
    // the host's right and bottom edges (500 and 400), and a return into the host.
    const RECT rcMoves[] = {{152, 151, 302, 261}, {160, 170, 310, 280}, {420, 300, 600, 420}, {158, 165, 290, 250}};
    const RECT& rcLast = rcMoves[3];
    // Taken once for the whole table, so each row must give the screen back unchanged or the rows
    // after it fail too.
    const std::vector<uint32_t> before = Image(m_hHost);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint32_t> moved;
        {
            DftDragFrame frame;
            frame.Show(rcFirst, row.nKind, row.nBrushMode);
            EXPECT_NE(Image(m_hHost), before) << "the outline is seen on the host";
            for (const RECT& rc : rcMoves) {
                frame.Hide();
                frame.Show(rc, row.nKind, row.nBrushMode);
            }
            // Must be taken while the outline is still drawn; it is the reference for the outline
            // drawn in one go below.
            moved = Image(m_hHost);
            frame.Hide();
            frame.Erase();
            EXPECT_EQ(Image(m_hHost), before) << "nothing of the outline stays";
        }
        // The outline moved step by step looks exactly as one drawn at its last place at once.
        DftDragFrame fresh;
        fresh.Show(rcLast, row.nKind, row.nBrushMode);
        EXPECT_EQ(Image(m_hHost), moved);
        fresh.Erase();
        EXPECT_EQ(Image(m_hHost), before);
    }
}

// ---- Tool drags ----

// A top tool of 400 by 60 on the host, floatable (150 by 60 floating), for top and bottom.
class DftToolDragTest : public dftmv::HostTest {
protected:
    // The base set-up comes first because the tool needs the host window and its list. The size
    // message and the pump come before the reference image, so that it shows the tool in its
    // laid-out place.
    void SetUp() override
    {
        dftmv::HostTest::SetUp();
        m_pTool = new Tool(kDftFloatable | kDftAllowTop | kDftAllowBottom, m_hHost, kDftSideTop, 400, 60);
        m_pTool->m_cxMin = 150;
        ASSERT_TRUE(List()->AddTool(m_pTool, kDftSideTop, nullptr));
        DftSendSize(m_hHost);
        Pump();
        m_before = Image(m_hHost);
    }
    void TearDown() override
    {
        // A failed assertion can leave a test in the middle of a drag, so the button is let go
        // here before the windows are destroyed.
        InputMouseButton(VK_LBUTTON, false);
        Pump();
        // The Escape test points this global at the host, which is about to go; no later test may
        // find the stale handle.
        g_hWndMain = nullptr;
        dftmv::HostTest::TearDown();   // the list deletes its tools
    }
    // Reads the drag record from the tool window's own data on each call. It is null when no drag
    // is running, so tests must check it before following it, and must not keep it past the
    // release.
    DftDrag* Drag() { return reinterpret_cast<DftDrag*>(GetWindowLongPtrA(m_pTool->GetWindow(), kDfToolWordDrag)); }
    // Presses on the tool at (10, 10) of its window.
    void Press()
    {
        // The offset of 10 by 10 is what the floating test later subtracts from the pointer to
        // find the pane's client origin.
        const POINT pt = Screen(m_pTool->GetWindow(), 10, 10);
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, true);
        Pump();
    }
    void MoveTo(int xHost, int yHost)
    {
        const POINT pt = Screen(m_hHost, xHost, yHost);
        InputMouseMove(pt.x, pt.y);
        Pump();
    }
    void Release()
    {
        InputMouseButton(VK_LBUTTON, false);
        Pump();
    }
    Tool* m_pTool = nullptr;
    std::vector<uint32_t> m_before;
};

TEST_F(DftToolDragTest, NoOutlineBeforeTheDoubleClickDistanceAndThenNothingHappens)
{
    const int cx = GetSystemMetrics(SM_CXDOUBLECLK);
    Press();
    ASSERT_NE(Drag(), nullptr);
    // The press was at (10, 10) of a tool lying at the host's top left corner, so this is a move
    // of one pixel less than the double-click width: with a width of 4 the pointer goes to x 13.
    MoveTo(10 + cx - 1, 10);
    EXPECT_EQ(Drag()->frame, nullptr);
    EXPECT_EQ(Image(m_hHost), m_before);
    Release();
    EXPECT_EQ(Drag(), nullptr);
    EXPECT_EQ(m_pTool->GetSide(), kDftSideTop);
    EXPECT_EQ(Image(m_hHost), m_before);
}

TEST_F(DftToolDragTest, ReleaseDocksFloatsOrIsForcedToFloatByCtrl)
{
    struct ROW {
        const char* name;
        POINT ptHost;     // where the pointer is released, host client coordinates
        bool fCtrl;
        int nSide;
    };
    const ROW rows[] = {
        {"in the bottom band", {200, 280}, false, kDftSideBottom},
        {"outside the bands", {200, 150}, false, kDftSideFloat},
        {"in the bottom band with Ctrl", {200, 280}, true, kDftSideFloat},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before left the tool at the bottom or floating. It goes back to the top so that
        // every row starts from the same layout; the first row finds it there already.
        if (m_pTool->GetSide() != kDftSideTop) {
            List()->MoveTool(m_pTool, kDftSideTop, nullptr);
            DftSendSize(m_hHost);
            Pump();
        }
        Press();
        if (row.fCtrl)
            InputKeyDown(VK_CONTROL);
        // Two moves: the first goes far beyond the double-click distance, the second brings the
        // pointer to the point of release.
        MoveTo(row.ptHost.x - 40, row.ptHost.y);
        MoveTo(row.ptHost.x, row.ptHost.y);
        ASSERT_NE(Drag(), nullptr);
        ASSERT_NE(Drag()->frame, nullptr) << "an outline is shown";
        // The side is checked before the release, since the drag record is gone afterwards.
        EXPECT_EQ(Drag()->side, row.nSide);
        Release();
        // Ctrl goes up after the button, so it is still held when the release decides between
        // docking and floating.
        if (row.fCtrl)
            InputKeyUp(VK_CONTROL);
        Pump();
        EXPECT_EQ(m_pTool->GetSide(), row.nSide);
        if (row.nSide == kDftSideBottom) {
            RECT rc{};
            m_pTool->GetRect(&rc);
            // The host is 300 high and the tool keeps its height of 60, hence a top of 240.
            EXPECT_EQ(rc.bottom, 300) << "the tool sits at the host's bottom edge";
            EXPECT_EQ(rc.top, 240);
            continue;
        }
        // Floating: the pane's client area is where the tool was grabbed, under the pointer.
        DftPane* pPane = List()->FindPane(m_pTool);
        ASSERT_NE(pPane, nullptr);
        EXPECT_TRUE(IsWindowVisible(pPane->window));
        const POINT ptClient = Screen(pPane->window, 0, 0);
        const POINT ptPointer = Screen(m_hHost, row.ptHost.x, row.ptHost.y);
        // For the release at host (200, 150) the pointer is at screen (300, 250), and the pane's
        // client area starts at (290, 240).
        EXPECT_EQ(ptClient.x, ptPointer.x - 10);
        EXPECT_EQ(ptClient.y, ptPointer.y - 10);
        RECT rcClient{};
        GetClientRect(pPane->window, &rcClient);
        EXPECT_EQ(rcClient.right, 150) << "a floating top tool is as wide as its minimum";
    }
}

TEST_F(DftToolDragTest, EscapeRemovesTheOutlineAndTheReleaseAfterItChangesNothing)
{
    // The cancel watcher is hung on the main frame window, so the host has to play that part
    // before the press.
    g_hWndMain = m_hHost;
    Press();
    EXPECT_NE(GetPropA(m_hHost, kDftCancelWatcherProp), nullptr) << "the one watcher is named on the main frame";
    EXPECT_EQ(GetPropA(GetFocus(), kDftDragProp), Drag()) << "the focus window is watched for Ctrl";
    MoveTo(200, 150);
    MoveTo(230, 170);
    ASSERT_NE(Drag()->frame, nullptr);
    EXPECT_NE(Image(m_hHost), m_before);
    InputKeyDown(VK_ESCAPE);
    Pump();
    // The record outlives Escape: the outline goes at once, but the drag itself ends with the
    // button's release.
    EXPECT_EQ(Drag()->frame, nullptr);
    EXPECT_EQ(Image(m_hHost), m_before) << "the outline is gone";
    Release();
    InputKeyUp(VK_ESCAPE);
    Pump();
    EXPECT_EQ(m_pTool->GetSide(), kDftSideTop);
    EXPECT_EQ(List()->FindPane(m_pTool), nullptr);
    EXPECT_EQ(Image(m_hHost), m_before);
    EXPECT_EQ(GetPropA(m_hHost, kDftCancelWatcherProp), nullptr);
    EXPECT_EQ(GetPropA(m_hHost, kDftDragProp), nullptr) << "the focus window is watched only during the drag";
}

TEST_F(DftToolDragTest, TheFloatingOutlineNeverRisesAboveTheScreen)
{
    Press();
    // The tool was grabbed 10 pixels below its top, so an outline following the pointer to y 5
    // would start at -5 or higher; the expected 0 shows that it is held at the screen's edge.
    const POINT ptTop = Screen(m_hHost, 200, -95);   // screen y 5, above the host
    InputMouseMove(ptTop.x, ptTop.y);
    Pump();
    ASSERT_NE(Drag()->frame, nullptr);
    EXPECT_EQ(Drag()->side, kDftSideFloat);
    EXPECT_EQ(Drag()->target.top, 0);
    Release();
}

TEST_F(DftToolDragTest, ALeftRightToolGetsBandsOfAThirdAndADockingOutlineOfItsWidth)
{
    // Its flags allow left and right, yet it is added at the top. The flags decide where a drag
    // may dock it, not where the list accepts it.
    Tool* pSide = new Tool(kDftFloatable | kDftAllowLeft | kDftAllowRight, m_hHost, kDftSideTop, 200, 60);
    ASSERT_TRUE(List()->AddTool(pSide, kDftSideTop, nullptr));
    DftSendSize(m_hHost);
    Pump();
    // Laid out on the top, it spans the host; its width decides the outline.
    RECT rcCur{};
    pSide->GetCurrentRect(&rcCur);
    const int cxTool = rcCur.right - rcCur.left;
    const POINT pt = Screen(pSide->GetWindow(), 5, 5);
    InputMouseMove(pt.x, pt.y);
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    MoveTo(20, 200);
    // The fixture's helper looks at the fixture's own tool, so this tool's record is read from its
    // own window.
    auto* pDrag = reinterpret_cast<DftDrag*>(GetWindowLongPtrA(pSide->GetWindow(), kDfToolWordDrag));
    ASSERT_NE(pDrag, nullptr);
    ASSERT_NE(pDrag->frame, nullptr);
    // Bands a third of the dock area wide at the left and right edges.
    RECT rcArea{};
    pSide->GetDockArea(&rcArea);
    const POINT ptArea = Screen(m_hHost, rcArea.left, rcArea.top);
    // Whole-number division: an area 400 wide gives bands of 133, and a tool as wide as that has
    // 267 left over for the outline.
    const int third = (rcArea.right - rcArea.left) / 3;
    EXPECT_EQ(pDrag->bandLeft.right - pDrag->bandLeft.left, third);
    EXPECT_EQ(pDrag->bandRight.right - pDrag->bandRight.left, third);
    // Guards the next check: the extra width is the tool's width less the band, which means
    // something here when the tool is wider than the band.
    ASSERT_GT(cxTool, third);
    EXPECT_EQ(pDrag->extraH, cxTool - third);
    EXPECT_EQ(pDrag->side, kDftSideLeft);
    // The dock area is in host coordinates and the outline's target in screen coordinates, hence
    // the converted point.
    EXPECT_EQ(pDrag->target.left, ptArea.x);
    EXPECT_EQ(pDrag->target.right - pDrag->target.left, cxTool) << "the docking outline has the tool's width";
    MoveTo((rcArea.left + rcArea.right) / 2, 200);
    EXPECT_EQ(pDrag->side, kDftSideFloat) << "the middle of the area floats";
    // Escape must be handled before the button goes up; otherwise the release over the middle
    // would float the tool.
    InputKeyDown(VK_ESCAPE);
    Pump();
    InputMouseButton(VK_LBUTTON, false);
    InputKeyUp(VK_ESCAPE);
    Pump();
    EXPECT_EQ(pSide->GetSide(), kDftSideTop);
}

// ---- Splitter bars ----

// One resizable top tool: 60 high, 35 at least, 120 at most; its bar is 5 thick.
class DftSplitterTest : public dftmv::HostTest {
protected:
    // The height limits are set before the tool is added and laid out. The host has one docked
    // tool, so the first node of the upward chain is this tool's, and the cast to the full node
    // type reaches its splitter bar.
    void SetUp() override
    {
        dftmv::HostTest::SetUp();
        m_pTool = new Tool(kDftResizable | kDftAllowTop, m_hHost, kDftSideTop, 400, 60);
        m_pTool->m_cyMin = 35;
        m_pTool->m_cyMax = 120;
        ASSERT_TRUE(List()->AddTool(m_pTool, kDftSideTop, nullptr));
        DftSendSize(m_hHost);
        Pump();
        auto* pNode = static_cast<DftNode*>(List()->m_pUp);
        ASSERT_NE(pNode, nullptr);
        m_pBar = pNode->m_pSplitter;
        ASSERT_NE(m_pBar, nullptr);
        m_before = Image(m_hHost);
    }
    void TearDown() override
    {
        // The macro state is global, and the macro test changes it; it is cleared so that later
        // tests can drag again.
        g_objSeams.wMacState = 0;
        InputMouseButton(VK_LBUTTON, false);
        Pump();
        dftmv::HostTest::TearDown();
    }
    // Worked out anew on each call because the bar moves when the tool is resized. Two pixels down
    // is the middle row of a bar 5 thick.
    POINT BarPoint() const
    {
        return Screen(m_pBar->window, 20, 2);
    }
    Tool* m_pTool = nullptr;
    DftTrackerBar* m_pBar = nullptr;
    std::vector<uint32_t> m_before;
};

TEST_F(DftSplitterTest, TheLineStaysWithinTheLimitsAndTheReleaseResizesTheTool)
{
    RECT rcBar{};
    GetWindowRect(m_pBar->window, &rcBar);
    ASSERT_EQ(rcBar.top - 100, 60) << "the bar sits below the tool";
    const POINT pt = BarPoint();
    InputMouseMove(pt.x, pt.y);
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    ASSERT_TRUE(m_pBar->tracking);
    // Positions are host coordinates of the bar's line and count the bar itself: 35 + 5 = 40.
    EXPECT_EQ(m_pBar->minPos, 40) << "the tool's minimum and its bar";
    // The lower limit of 40 plus the tool's maximum of 120 gives 160.
    EXPECT_EQ(m_pBar->maxPos, 160) << "the minimum and the tool's maximum height";
    // The line follows the distance from the press, starting at 60: 60 + 200 = 260 is cut to 160,
    // and 60 - 200 = -140 below is raised to 40.
    InputMouseMove(pt.x, pt.y + 200);
    Pump();
    EXPECT_EQ(m_pBar->trackRect.top, 160);
    EXPECT_NE(Image(m_hHost), m_before) << "the line is seen";
    InputMouseMove(pt.x, pt.y - 200);
    Pump();
    EXPECT_EQ(m_pBar->trackRect.top, 40);
    // Within the limits the line goes where the pointer does, 60 + 30 = 90, even after both limits
    // were hit. The release then gives the tool 90 - 5 = 85.
    InputMouseMove(pt.x, pt.y + 30);
    Pump();
    EXPECT_EQ(m_pBar->trackRect.top, 90);
    InputMouseButton(VK_LBUTTON, false);
    Pump();
    EXPECT_FALSE(m_pBar->tracking);
    EXPECT_EQ(m_pTool->GetHeight(), 85) << "the tool takes what is above the line, less the bar";
    GetWindowRect(m_pBar->window, &rcBar);
    EXPECT_EQ(rcBar.top - 100, 85) << "the host was laid out again with the bar below the tool";
}

// Over the bar the pointer shows that the tool's height may be dragged.
TEST_F(DftSplitterTest, ThePointerOverTheBarShowsTheSizingCursor)
{
    const POINT pt = BarPoint();
    // Clears the cursor first, so that a sizing cursor found afterwards was set by the move and is
    // not left from earlier.
    SetCursor(nullptr);
    InputMouseMove(pt.x, pt.y);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENS)) << "a bar below a tool sizes up and down";
}

TEST_F(DftSplitterTest, PressAndReleaseInPlaceOrEscapeChangeNothing)
{
    struct ROW {
        const char* name;
        bool fMove;
        bool fEscape;
    };
    const ROW rows[] = {
        {"press and release without moving", false, false},
        {"Escape during the drag", true, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const POINT pt = BarPoint();
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, true);
        Pump();
        if (row.fMove) {
            // Without Escape this move would put the line at 85 and make the tool 80 high, so the
            // unchanged 60 below proves the cancel.
            InputMouseMove(pt.x, pt.y + 25);
            Pump();
        }
        if (row.fEscape) {
            InputKeyDown(VK_ESCAPE);
            Pump();
            EXPECT_FALSE(m_pBar->tracking) << "Escape ended the drag";
            EXPECT_EQ(Image(m_hHost), m_before) << "and erased the line";
            InputKeyUp(VK_ESCAPE);
        }
        if (!row.fEscape) {
            ASSERT_TRUE(m_pBar->tracking);
        }
        // In the Escape row the drag is already over, and this late release must neither resize
        // the tool nor leave the mouse captured.
        InputMouseButton(VK_LBUTTON, false);
        Pump();
        EXPECT_EQ(m_pTool->GetHeight(), 60);
        EXPECT_EQ(Image(m_hHost), m_before);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(DftSplitterTest, ARecordingMacroRefusesThePressAndShowsItsCursor)
{
    struct ROW {
        const char* name;
        WORD wMacState;
        bool fTracks;
    };
    const ROW rows[] = {
        {"recording", kMacRecording, false},
        {"playing", kMacPlaying, false},
        {"recording, paused", WORD(kMacRecording) | WORD(kMacPaused), true},
        {"no macro", 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_objSeams.wMacState = row.wMacState;
        // Sent directly, so the cursor answer is tested apart from the press that follows.
        SendMessageA(m_pBar->window, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_pBar->window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        const bool fRefusedCursor = VwSetMouseCursor(kVwCursorIsKind, 2) != 0;
        // Playing refuses the press as recording does, but it does not show the refusing cursor; a
        // paused recording does neither.
        EXPECT_EQ(fRefusedCursor, row.wMacState == kMacRecording);
        const POINT pt = BarPoint();
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, true);
        Pump();
        EXPECT_EQ(m_pBar->tracking != FALSE, row.fTracks);
        // Released where it was pressed, so the bar stays put for the next row.
        InputMouseButton(VK_LBUTTON, false);
        Pump();
    }
}

TEST_F(DftSplitterTest, AHelpRequestOverTheBarGetsItsContext)
{
    const UINT uHelp = WutlLinkHelpMessage();
    ASSERT_NE(uHelp, 0u);
    LINKHELPREQ req{};
    req.cbSize = sizeof req;
    req.dwRequestFlags = 0x100000;
    EXPECT_EQ(SendMessageA(m_pBar->window, uHelp, kHelpContext, reinterpret_cast<LPARAM>(&req)), 32);
    EXPECT_EQ(req.dwContext, kDftTrackerHelpContext);
    // The same request without the flag: the bar answers 0 and leaves the context untouched. The
    // call after it passes no request at all and must also get 0.
    LINKHELPREQ other{};
    other.cbSize = sizeof other;
    EXPECT_EQ(SendMessageA(m_pBar->window, uHelp, kHelpContext, reinterpret_cast<LPARAM>(&other)), 0);
    EXPECT_EQ(other.dwContext, 0u);
    EXPECT_EQ(SendMessageA(m_pBar->window, uHelp, kHelpContext, 0), 0);
}

}  // namespace
