// zoomdrag_test.cpp: zoom by dragging on a real headless window: the mode subclasses it, mouse
// and key messages go to CZoomDrag, the rubber band's rectangle comes from its stand-in and the
// zoom commands are recorded.
#include "docwnd/zoomdrag.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "docwnd/clickandtype.h"
#include "docwnd/cursors.h"
#include "docwnd/wndstate.h"
#include "support/seamcalls.h"
#include "docwnd/shadowcursor.h"
#include "objects/partseams.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "frame/zoomseams.h"
#include "graphics/zoomseams.h"
#include "platform/win/win32.h"
#include "support/statusrecord.h"

#include "engine/enginetest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each recorded command is its number in decimal followed by its parameters, separated by spaces,
// so 0x8207 with the parameter 200 is stored as "33287 200". The tests compare whole strings,
// which checks the command, its parameters and their count at once.
std::vector<std::string> g_zoomTokens;
// SetUp does not empty this list, and creating the window already fills it, so a test must clear
// it just before the messages it wants to check.
std::vector<UINT> g_zoomOldProcMsgs;   // what reached the window's own procedure

int ZoomRecordToken(CQMToken* pToken)
{
    std::string s = std::to_string(pToken->m_wNumber);
    for (DWORD i = 0; i < pToken->m_cParams; ++i)
        s += " " + std::to_string(pToken->ParamValue(i));
    g_zoomTokens.push_back(s);
    return 0;
}

LRESULT CALLBACK ZoomTestProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    g_zoomOldProcMsgs.push_back(uMsg);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

constexpr char kZoomTestClass[] = "ZoomDragTestWnd";
// Built with std::to_string because ZoomRecordToken writes the number the same way; a hexadecimal
// text would not match.
const std::string kDisplayZoom = std::to_string(0x8207);

class ZoomDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ZoomTestProc;
        wc.lpszClassName = kZoomTestClass;
        // The result is not checked: the class outlives each test's window, so when a later test
        // runs in the same process this call fails and the class registered first is used.
        RegisterClassA(&wc);
        // A plain popup has no caption or border, so the client area is the full 800 x 600 that
        // the expected zoom values are worked out from.
        m_hWnd = CreateWindowExA(0, kZoomTestClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        m_hSavedCur = g_vwWnd.hCurWnd;
        g_vwWnd.hCurWnd = m_hWnd;
        // The mode and the rubber band are globals, so each test starts them from zero: no mode
        // object and no drag running.
        g_vwZoom = VWZOOMSTATE{};
        g_gfxRubberBand = GFXRUBBERBAND{};
        g_zoomTokens.clear();
        EngSeamCallsClear();
        // The three commands the mode can give: zoom to a percentage, ZoomIn and ZoomOut. The
        // handlers live in m_handlers until TearDown, so nothing given during a test goes
        // unrecorded.
        for (WORD w : {WORD(0x8207), WORD(0x868D), WORD(0x868E)})
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, ZoomRecordToken));
        m_info.zoomPercent = 100;
    }
    void TearDown() override
    {
        // Must come before DestroyWindow, while the window still exists to get its own procedure
        // back. Some tests have already left the mode themselves, so this also runs with the mode
        // off.
        VwZoomDragLeave(&m_info);
        m_handlers.clear();
        DestroyWindow(m_hWnd);
        g_vwWnd.hCurWnd = m_hSavedCur;
        g_vwCursor.dwClickTypeState = 0;
    }
    // SendMessageA returns only after the message is handled, so a test can check the state on its
    // next line. The wParam comes last, so a key message has to pass both coordinates first.
    void Send(UINT uMsg, LONG x = 0, LONG y = 0, WPARAM wParam = 0)
    {
        SendMessageA(m_hWnd, uMsg, wParam, MAKELPARAM(x, y));
    }
    // A left drag whose rubber band ends as rc.
    void LeftDrag(const RECT& rc)
    {
        Send(WM_LBUTTONDOWN, rc.left, rc.top, MK_LBUTTON);
        // Set between the press and the release: the press anchors the band, and the release takes
        // its rectangle from here.
        g_gfxRubberBand.rc = rc;
        Send(WM_LBUTTONUP, rc.right, rc.bottom);
    }

    HWND m_hWnd = nullptr;
    HWND m_hSavedCur = nullptr;
    DOCWNDINFO m_info{};
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

TEST(ZoomArithmetic, RectangleClickAndRightClick)
{
    // z is the current zoom, w and h the window's size, rw and rh the dragged rectangle's. The
    // result is the smaller of z * w / rw and z * h / rh, held between 25 and 400. At 100 %, 800 /
    // 400 gives 200 and 600 / 100 gives 600, so 200 wins. In the row about wrapping, 400 * 1640 /
    // 10 is 65600, which would become 64 in 16 bits and wrongly be the smaller ratio.
    struct Row {
        const char* name;
        int z;
        LONG w, h, rw, rh;
        int expected;
    };
    const Row rows[] = {
        {"a quarter of the width at 100 % fits at 400 %", 100, 800, 600, 200, 150, 400},
        {"the smaller of the two ratios wins", 100, 800, 600, 400, 100, 200},
        {"a large rectangle zooms out", 100, 800, 600, 1600, 1200, 50},
        {"never below 25", 100, 800, 600, 8000, 6000, 25},
        {"a small rectangle at a high zoom does not wrap", 400, 1640, 1000, 10, 10, 400},
        {"a 5 x 5 rectangle at 25 %", 25, 100, 100, 5, 5, 400},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(VwZoomToRect(r.z, r.w, r.h, r.rw, r.rh), r.expected);
    }
    // A click doubles or halves within the same limits: 300 would give 600 and stops at 400, 10
    // would give 20 and rises to 25, and 101 halves to 50 in whole numbers.
    EXPECT_EQ(VwZoomInByClick(100), 200);
    EXPECT_EQ(VwZoomInByClick(300), 400);
    EXPECT_EQ(VwZoomInByClick(199), 398);
    EXPECT_EQ(VwZoomInByClick(10), 25);
    EXPECT_EQ(VwZoomOutByClick(101), 50);
    EXPECT_EQ(VwZoomOutByClick(40), 25);
}

TEST_F(ZoomDragTest, EnteringSubclassesOnceAndTheMouseGoesToTheMode)
{
    VwZoomDragEnter(&m_info);
    ASSERT_TRUE(VwGetZoomMode(&m_info));
    CZoomDrag* pFirst = g_vwZoom.pZoom;
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(CZoomDrag)));
    // Entering again must keep the same object and the saved procedure. Subclassing twice would
    // save the mode's own procedure as the old one, and passing a message on would then never
    // reach the window's.
    VwZoomDragEnter(&m_info);
    EXPECT_EQ(g_vwZoom.pZoom, pFirst);
    EXPECT_EQ(pFirst->m_pfnOldProc, &ZoomTestProc);

    g_zoomOldProcMsgs.clear();
    Send(WM_MOUSEMOVE, 10, 10);
    Send(WM_LBUTTONDOWN, 10, 10);
    Send(WM_CHAR, 'a');
    Send(WM_USER + 5);
    // The move, the press and the character stop at the mode; only the message it has no use for
    // is passed on.
    EXPECT_EQ(g_zoomOldProcMsgs, (std::vector<UINT>{WM_USER + 5}));
    EXPECT_EQ(g_vwZoom.bLeftDrag, 1);
}

// Entering and leaving are bracketed by the status layer's notices; entering ends the shape
// drawing and the figure palette before it subclasses the window, and refreshes the bars after.
TEST_F(ZoomDragTest, EnteringAndLeavingAreBracketedByTheStatusNotices)
{
    const StatusRecorder status;
    m_info.figurePalette = m_hWnd;
    EngSeamCallsClear();
    VwZoomDragEnter(&m_info);
    EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"EngStatusNotifyA", "GfxEndShapeDrawMode", "FigurePaletteDlgEnd",
                                                        "EngStatusNotifyB"}));
    EXPECT_TRUE(VwGetZoomMode(&m_info));
    Send(WM_LBUTTONDOWN, 3, 4);
    // The list holds only the calls made since the previous check, so reading the names also
    // empties the record.
    EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"EngStatusNotifyA", "GfxRubberBandAnchor", "EngStatusNotifyB"}));
    // Leaving with the left drag still running is what brings GfxRubberBandEnd into the list.
    VwZoomDragLeave(&m_info);
    EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"EngStatusNotifyA", "GfxRubberBandEnd",
                                                        "EngStatusNotifyB"}));
    m_info.figurePalette = nullptr;
}

// A press shows the magnifier (34, or 35 for a right drag) and anchors the rubber band; a move
// during the drag moves its corner.
TEST_F(ZoomDragTest, PressesAndMovesDriveTheRubberBand)
{
    VwResetCursors();
    // Only empty slots get a made-up handle, a different one for each id, so that the magnifiers
    // can be told apart without their cursors being loaded.
    for (VWCURSORREC& rec : g_vwCursor.table)
        if (rec.hCursor == nullptr)
            rec.hCursor = reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(0x5000 + rec.dwId));
    VwZoomDragEnter(&m_info);
    Send(WM_MOUSEMOVE, 7, 7);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, kVwCursorZoom), 1u);
    Send(WM_RBUTTONDOWN, 20, 30);
    EXPECT_EQ(g_vwZoom.bRightDrag, 1);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, kVwCursorZoomOut), 1u);
    Send(WM_MOUSEMOVE, 120, 90);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, kVwCursorZoomOut), 1u);
    // The anchor stays at the press, (20, 30), and the opposite corner follows the move to (120,
    // 90).
    const RECT rcMoved{20, 30, 120, 90};
    EXPECT_TRUE(EqualRect(&g_gfxRubberBand.rc, &rcMoved));
    // A second press while a drag runs starts nothing.
    Send(WM_LBUTTONDOWN, 50, 50);
    EXPECT_EQ(g_vwZoom.bLeftDrag, 0);
    Send(WM_RBUTTONUP, 120, 90);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, kVwCursorZoom), 1u);
    SetCursor(nullptr);
    VwResetCursors();
}

TEST_F(ZoomDragTest, ReleasesZoomByRectangleOrByClick)
{
    // A rectangle under 5 pixels in either direction counts as a click. The first row is 4 x 50: a
    // click doubles 100 to 200, while a fit would have reached 400. The 5 x 5 row at 20 % tells
    // the two apart the other way, since a click would give only 40. The right-to-left row is 400
    // x 300 once its sides are taken as positive, so it gives 200. With the toggle on, clicks send
    // ZoomIn or ZoomOut without a parameter.
    struct Row {
        const char* name;
        WORD zoom;
        RECT rc;
        bool fRight;
        WORD wDisplayMode;
        std::string token;
    };
    // The client is 800 x 600.
    const Row rows[] = {
        {"a 4-pixel drag doubles", 100, {10, 10, 14, 60}, false, 0, kDisplayZoom + " 200"},
        {"300 % doubles to 400 %", 300, {10, 10, 12, 12}, false, 0, kDisplayZoom + " 400"},
        {"a 5 x 5 rectangle fits", 20, {10, 10, 15, 15}, false, 0, kDisplayZoom + " 400"},
        {"a dragged rectangle fits, right to left", 100, {410, 310, 10, 10}, false, 0, kDisplayZoom + " 200"},
        {"a right click halves", 100, {10, 10, 10, 10}, true, 0, kDisplayZoom + " 50"},
        {"a right drag halves too", 100, {10, 10, 300, 300}, true, 0, kDisplayZoom + " 50"},
        {"the full-page toggle on: ZoomIn", 100, {10, 10, 12, 12}, false, 1, std::to_string(0x868D)},
        {"the full-page toggle on: ZoomOut", 100, {10, 10, 12, 12}, true, 1, std::to_string(0x868E)},
        {"the toggle on still zooms to a rectangle", 100, {10, 10, 410, 310}, false, 1, kDisplayZoom + " 200"},
    };
    VwZoomDragEnter(&m_info);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_zoomTokens.clear();
        m_info.zoomPercent = r.zoom;
        m_info.toggleDisplayMode = r.wDisplayMode;   // the full-page toggle on (1) or off (0)
        // Set before each drag so that the check below proves the drag cleared it.
        g_vwCursor.dwClickTypeState = kVwCtShapeDraw;
        Send(r.fRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, r.rc.left, r.rc.top);
        g_gfxRubberBand.rc = r.rc;
        Send(r.fRight ? WM_RBUTTONUP : WM_LBUTTONUP, r.rc.right, r.rc.bottom);
        EXPECT_EQ(g_zoomTokens, (std::vector<std::string>{r.token}));
        EXPECT_EQ(g_vwZoom.bLeftDrag | g_vwZoom.bRightDrag, 0);
        EXPECT_EQ(g_vwCursor.dwClickTypeState & kVwCtShapeDraw, 0u);
    }
    // A release without a drag, and a right release after a left press, do nothing.
    g_zoomTokens.clear();
    Send(WM_LBUTTONUP, 5, 5);
    Send(WM_LBUTTONDOWN, 5, 5);
    // The left drag is still running here, and a right release must neither end it as a zoom nor
    // halve the zoom.
    Send(WM_RBUTTONUP, 5, 5);
    EXPECT_TRUE(g_zoomTokens.empty());
}

TEST_F(ZoomDragTest, ASpecialDocumentAndTheDefaultZoom)
{
    VwZoomDragEnter(&m_info);
    m_info.zoomPercent = 0;   // the default view's zoom, 100 %
    LeftDrag({0, 0, 2, 2});
    EXPECT_EQ(g_zoomTokens, (std::vector<std::string>{kDisplayZoom + " 200"}));
    g_zoomTokens.clear();
    // The window edits a part a container document embeds: the zoom is the container's.
    OBJPART part{};
    OBJCONTAINER container{&part, "container"};
    DOCWNDLINKS links{};
    links.inPlaceContainer = &container;
    // The same drag that gave 200 above must now give no command at all.
    m_info.binding = &links;
    LeftDrag({0, 0, 2, 2});
    EXPECT_TRUE(g_zoomTokens.empty());
    // The links, container and part are locals, so m_info must let go of them before TearDown
    // passes it to VwZoomDragLeave.
    m_info.binding = nullptr;
}

TEST_F(ZoomDragTest, EscLeavesTheModeAndFocusOnlyCancelsTheDrag)
{
    VwZoomDragEnter(&m_info);
    Send(WM_LBUTTONDOWN, 10, 10);
    ASSERT_EQ(g_vwZoom.bLeftDrag, 1);
    g_vwCursor.dwClickTypeState = kVwCtShapeDraw;
    Send(WM_SETFOCUS);
    EXPECT_EQ(g_vwZoom.bLeftDrag, 0);
    EXPECT_FALSE(g_gfxRubberBand.fActive);
    EXPECT_EQ(g_vwCursor.dwClickTypeState, 0u);
    EXPECT_TRUE(VwGetZoomMode(&m_info));

    g_zoomOldProcMsgs.clear();
    // Two bits are set so that the check can show that leaving clears the shape drawing bit alone
    // and keeps the other.
    g_vwCursor.dwClickTypeState = kVwCtShapeDraw | kVwCtLeft;
    // 27 is the Esc key's code; the mode ends on the key's release.
    Send(WM_KEYUP, 0, 0, 27);
    EXPECT_FALSE(VwGetZoomMode(&m_info));
    EXPECT_EQ(g_vwZoom.pZoom, nullptr);
    EXPECT_EQ(g_vwCursor.dwClickTypeState, DWORD(kVwCtLeft));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)), &ZoomTestProc);
    // The mouse move at the cursor reached the window's own procedure again.
    EXPECT_EQ(g_zoomOldProcMsgs, (std::vector<UINT>{WM_MOUSEMOVE}));
    // Back to ordinary: a press goes to the window.
    g_zoomOldProcMsgs.clear();
    Send(WM_LBUTTONDOWN, 1, 1);
    EXPECT_EQ(g_zoomOldProcMsgs, (std::vector<UINT>{WM_LBUTTONDOWN}));
}

TEST_F(ZoomDragTest, TheZoomToolEntersForTheCurrentWindowAndLeavesAgain)
{
    DOCWNDINFO* pSaved = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&m_info);
    // Begin and End may change the shadow cursor's suspend count in between, but together they
    // must bring it back to this value.
    const int cSuspend = g_vwShadow.cSuspend;
    VwZoomDragBegin();
    EXPECT_TRUE(VwGetZoomMode(&m_info));
    VwZoomDragEnd();
    EXPECT_FALSE(VwGetZoomMode(&m_info));
    EXPECT_EQ(g_vwShadow.cSuspend, cSuspend);
    // m_info belongs to this fixture, so the global pointer must not still name it once the test
    // object is gone.
    FrmSetCurDocWndInfo(pSaved);
}

}  // namespace
