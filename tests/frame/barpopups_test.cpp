// barpopups_test.cpp: the font sample popup (its place beside a font list, its window, the
// activation it refuses, its sample's colours and size, its close), the font list's preview hook
// as the pointer leaves and re-enters the list, the end of a font list's preview when its drop-down
// closes, and the procedure of a page that hosts a colour picker.
#include "frame/barpopups.h"

#include "bars/barseams.h"
#include "bars/bartable.h"
#include "bars/bartable.h"
#include "bars/propbar/propbar.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "core/undoback.h"
#include "engine/engstate.h"
#include "frame/fmtwindows.h"
#include "platform/afx/wnd.h"
#include "platform/win/ids.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(FontSamplePlace, ThePopupGoesWhereThereIsRoom)
{
    struct Row {
        const char* name;
        int xLeft;
        int xRight;
        int x;
        int cx;
    };
    // The third argument of the call is the screen width, 1280. Left edge 100 and right edge 300
    // leave 980 on the right, so the popup starts at 300. Right edge 900 leaves 380 there against
    // 100 on the left, so it stays on the right at full width. Right edge 1000 leaves 280 against
    // 700, so it goes left at 700 - 500 = 200. In the last row only 300 remain on the left, so the
    // width shrinks to 300 and x is 0.
    const Row rows[] = {
        {"room on the right", 100, 300, 300, 500},
        {"near the right edge with less room on the left", 100, 900, 900, 500},
        {"more room on the left, enough for the popup", 700, 1000, 200, 500},
        {"300 from the left edge and no room on the right", 300, 1280, 0, 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FRMSAMPLEPLACE place = FrmPlaceFontSample(r.xLeft, r.xRight, 1280);
        EXPECT_EQ(place.x, r.x);
        EXPECT_EQ(place.cx, r.cx);
    }
}

LRESULT CALLBACK BpPlainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A bar window with a font list on it and the list's drop-down anchor, the bar listed in a bar
// table at index 1.
class FontSampleTest : public ::testing::Test {
protected:
    // Builds the windows at fixed screen positions, since the tests check the popup's place
    // against these numbers. The table in use is swapped for the fixture's own, so nothing of the
    // program's bars is touched.
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = BpPlainProc;
        wc.lpszClassName = "BarPopupsTestWnd";
        // Runs again for each test. Once the class exists a further registration fails and the
        // class already there is used, so the result is not checked.
        RegisterClassA(&wc);
        m_hBar = CreateWindowExA(0, "BarPopupsTestWnd", "", WS_POPUP | WS_VISIBLE, 100, 300, 600, 30, nullptr, nullptr,
                                 nullptr, nullptr);
        m_hList = CreateWindowExA(0, "BarPopupsTestWnd", "", WS_CHILD | WS_VISIBLE, 10, 4, 150, 22, m_hBar, nullptr,
                                  nullptr, nullptr);
        // The anchor covers (110, 330) to (260, 530) of the screen. Its top lies 30 below the
        // bar's top at 300, which is the usual case of a list dropped from a bar.
        m_hAnchor = CreateWindowExA(0, "BarPopupsTestWnd", "", WS_POPUP | WS_VISIBLE, 110, 330, 150, 200, nullptr,
                                    nullptr, nullptr, nullptr);
        m_pSavedTable = g_pBarTable;
        // Slot 0 of the array is the bar that index 1 names: the index kept in a window's property
        // counts from one.
        m_table.aBars[0].hWnd = m_hBar;
        g_pBarTable = &m_table;
        // The window colour is a system setting that a test may change, so the value found here is
        // put back in TearDown.
        m_crWindow = GetSysColor(COLOR_WINDOW);
    }
    void TearDown() override
    {
        // Closes the popup while its owner, the bar window, still exists, and also when a failed
        // assertion left a test before its own close.
        FrmEndPopupHook();
        const INT nIndex = COLOR_WINDOW;
        SetSysColors(1, &nIndex, &m_crWindow);
        g_pBarTable = m_pSavedTable;
        DestroyWindow(m_hAnchor);
        // Takes the list with it, as the list is a child of the bar. The anchor is a popup without
        // an owner and needs its own call.
        DestroyWindow(m_hBar);
    }
    static FRMFONTENTRY Font()
    {
        FRMFONTENTRY font{};
        std::snprintf(font.szFace, sizeof font.szFace, "%s", "Liberation Sans");
        font.lWeight = FW_NORMAL;
        return font;
    }
    // The pixels of the popup's client area that differ from its background colour.
    static long InkPixels(COLORREF crBack)
    {
        // The surface is that of the whole window, border included, so coordinates start at the
        // window's corner and not at the client area's.
        cairo_surface_t* pSurface = WndGetSurface(g_frmFontSample.hPopup);
        RECT rc{};
        GetWindowRect(g_frmFontSample.hPopup, &rc);
        // Two pixels are left off each side so that the border does not count as ink.
        const RECT rcInside{2, 2, rc.right - rc.left - 2, rc.bottom - rc.top - 2};
        return PixCountIf(pSurface, rcInside, [crBack](COLORREF cr) { return cr != crBack; });
    }

    HWND m_hBar = nullptr;
    HWND m_hList = nullptr;
    HWND m_hAnchor = nullptr;
    BARTABLE m_table{};
    BARTABLE* m_pSavedTable = nullptr;
    COLORREF m_crWindow = 0;
};

TEST_F(FontSampleTest, ThePopupIsATopmostDisabledWindowOwnedByTheListBesideItsAnchor)
{
    BarFontSampleShow(m_hList, m_hAnchor, Font(), 12);
    const HWND hPopup = g_frmFontSample.hPopup;
    ASSERT_NE(hPopup, nullptr);
    const auto dwStyle = static_cast<DWORD>(GetWindowLongPtrA(hPopup, GWL_STYLE));
    // The mask is compared with the full set and not with zero, so a single missing style fails
    // the check.
    EXPECT_EQ(dwStyle & (WS_POPUP | WS_VISIBLE | WS_DISABLED | WS_BORDER), DWORD(WS_POPUP | WS_VISIBLE | WS_DISABLED | WS_BORDER));
    EXPECT_NE(GetWindowLongPtrA(hPopup, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    // Owned by the list, that is by the list's top-level window.
    EXPECT_EQ(GetWindow(hPopup, GW_OWNER), m_hBar);
    EXPECT_NE(GetActiveWindow(), hPopup) << "not activated when it was made";
    RECT rc{};
    GetWindowRect(hPopup, &rc);
    // The bar starts above the anchor: the popup's top is the anchor's.
    EXPECT_EQ(rc.top, 330);
    EXPECT_EQ(rc.bottom - rc.top, kFrmSampleHeight);
    // The anchor starts at 110 and is 150 wide, which puts its right edge at 260.
    EXPECT_EQ(rc.left, 260) << "beside the anchor's right edge";
    EXPECT_EQ(rc.right - rc.left, kFrmSampleWidth);

    // Shown again, the same popup is drawn again.
    BarFontSampleShow(m_hList, m_hAnchor, Font(), 20);
    EXPECT_EQ(g_frmFontSample.hPopup, hPopup);

    // It never becomes the active window.
    const HWND hActive = GetActiveWindow();
    // Asks for the activation outright, which covers more than the check after creation: the popup
    // has to refuse a direct request and leave the active window as it was.
    SetActiveWindow(hPopup);
    EXPECT_NE(GetActiveWindow(), hPopup);
    EXPECT_EQ(GetActiveWindow(), hActive);

    // The handle was copied to a local before this, because the close clears the global and the
    // window's end could not be checked through it.
    FrmEndPopupHook();
    EXPECT_EQ(g_frmFontSample.hPopup, nullptr);
    EXPECT_EQ(g_frmFontSample.hCbtHook, nullptr);
    EXPECT_FALSE(IsWindow(hPopup));
}

TEST_F(FontSampleTest, ABarAtOrBelowTheListsTopPutsThePopupAboveTheAnchorsBottom)
{
    // Gives the window the index under which the table lists it, 1 for slot 0. The other tests of
    // the popup's place leave this property unset.
    SetPropA(m_hBar, kBarIndexProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(1)));
    // The bar's window top (300) is at or below the anchor's top (290): the bottom less 80.
    MoveWindow(m_hAnchor, 110, 290, 150, 200, FALSE);
    // The size 0 has no part in the place checked here; a popup must be made for it all the same.
    BarFontSampleShow(m_hList, m_hAnchor, Font(), 0);
    ASSERT_NE(g_frmFontSample.hPopup, nullptr);
    RECT rc{};
    GetWindowRect(g_frmFontSample.hPopup, &rc);
    // The anchor now runs from 290 to 290 + 200 = 490, and the popup's lower edge lines up with
    // that bottom.
    EXPECT_EQ(rc.top, 490 - kFrmSampleHeight);
    // A window's properties are to be removed before the window is destroyed, which TearDown does
    // next.
    RemovePropA(m_hBar, kBarIndexProp);
}

TEST_F(FontSampleTest, APopupThatCannotBeHookedStillShowsAndAFailedHookIsNotKept)
{
    // Only the next hook installation fails, so this has to come directly before the call that
    // makes the popup.
    PlatFailNextHookForTest();
    BarFontSampleShow(m_hList, m_hAnchor, Font(), 12);
    EXPECT_EQ(g_frmFontSample.hCbtHook, nullptr);
    ASSERT_NE(g_frmFontSample.hPopup, nullptr);
    // The close must work with a null hook handle too: the window still has to go.
    FrmEndPopupHook();
    EXPECT_EQ(g_frmFontSample.hPopup, nullptr);
}

TEST_F(FontSampleTest, TheSampleIsWhiteOnBlackWithABlackWindowColourAndGrowsWithItsSize)
{
    struct Row {
        const char* name;
        COLORREF crWindow;
        COLORREF crBack;
    };
    const Row rows[] = {
        {"ordinary colours", RGB(255, 255, 255), RGB(255, 255, 255)},
        {"black windows", RGB(0, 0, 0), RGB(0, 0, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const INT nIndex = COLOR_WINDOW;
        // Set before the popup is made. Each row closes its popup at the end, so the next row
        // starts with a new window in the new colour.
        SetSysColors(1, &nIndex, &r.crWindow);
        BarFontSampleShow(m_hList, m_hAnchor, Font(), 8);
        ASSERT_NE(g_frmFontSample.hPopup, nullptr);
        cairo_surface_t* pSurface = WndGetSurface(g_frmFontSample.hPopup);
        ASSERT_NE(pSurface, nullptr);
        // Pixel (3, 3) lies just inside the border in the corner, where background is expected and
        // no text.
        EXPECT_EQ(PixAt(pSurface, 3, 3), r.crBack) << "the background is opaque";
        const long cSmall = InkPixels(r.crBack);
        EXPECT_GT(cSmall, 0) << "the sample is drawn";
        BarFontSampleShow(m_hList, m_hAnchor, Font(), 24);
        const long cLarge = InkPixels(r.crBack);
        // Three times the point size gives about nine times the area. Asking for more than three
        // times the ink leaves room for hinting and antialiasing.
        EXPECT_GT(cLarge, cSmall * 3) << "24 points against 8";
        FrmEndPopupHook();
    }
}

TEST_F(FontSampleTest, TheSampleIsCentredVerticallyInThePopup)
{
    BarFontSampleShow(m_hList, m_hAnchor, Font(), 24);
    const HWND hPopup = g_frmFontSample.hPopup;
    ASSERT_NE(hPopup, nullptr);
    // The text height of the same font, measured apart.
    LOGFONTA lf{};
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Liberation Sans");
    lf.lfWeight = FW_NORMAL;
    const HDC hdc = GetDC(hPopup);
    // Points to pixels, rounded, by way of tenths of a point: at 96 dpi, 24 * 10 * 96 = 23040,
    // plus 360 is 23400, and divided by 720 gives 32. The minus sign asks for that character
    // height instead of a cell height.
    lf.lfHeight = -((24 * 10 * GetDeviceCaps(hdc, LOGPIXELSY) + 360) / 720);
    const HFONT hFont = CreateFontIndirectA(&lf);
    const HGDIOBJ hOld = SelectObject(hdc, hFont);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(hdc, &tm));
    // The old font goes back first, since a font must not be deleted while it is selected into a
    // device context.
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    ReleaseDC(hPopup, hdc);
    // The space left over is split evenly above and below the text cell. The popup has to arrive
    // at this same top by its own measuring.
    const int yText = (kFrmSampleHeight - tm.tmHeight) / 2;
    // The rows of the surface that hold ink, in client coordinates.
    POINT ptClient{0, 0};
    ClientToScreen(hPopup, &ptClient);
    RECT rcWnd{};
    GetWindowRect(hPopup, &rcWnd);
    // The surface counts from the window's corner and the text's place from the client area's, so
    // the border's width and height are added to each row read below.
    const int dx = ptClient.x - rcWnd.left;
    const int dy = ptClient.y - rcWnd.top;
    cairo_surface_t* pSurface = WndGetSurface(hPopup);
    int yFirst = -1;
    int yLast = -1;
    // The client area is two rows shorter than the window, one for each border line. Reading
    // further would take the lower border for ink.
    for (int y = 0; y < kFrmSampleHeight - 2; ++y) {
        const RECT rcRow{dx, dy + y, dx + 400, dy + y + 1};
        // Relies on a white window colour: whatever is not pure white counts as ink, antialiased
        // edges included.
        if (PixCountIf(pSurface, rcRow, [](COLORREF cr) { return cr != RGB(255, 255, 255); }) == 0)
            continue;
        if (yFirst < 0)
            yFirst = y;
        yLast = y;
    }
    ASSERT_GE(yFirst, 0);
    EXPECT_GE(yFirst, yText) << "no ink above the text's cell";
    // The cell's end is exclusive: its last row is yText + tmHeight - 1.
    EXPECT_LT(yLast, yText + tm.tmHeight) << "no ink below it";
    EXPECT_GT(yFirst, kFrmSampleTextX) << "placed by the metrics, not at the fallback";
}

// ---- The preview hook ----

std::vector<LONG> g_bpUndone;
// Takes the place of the undo command and records only its first parameter, the number of steps to
// undo. The document state stays as the fixture set it.
int BpRecordUndo(CQMToken* pToken)
{
    g_bpUndone.push_back(pToken->ParamValue(0));
    return 0;
}

UINT g_cBpNextHook = 0;
HHOOK g_hBpNextHook = nullptr;
// Counts the calls that the preview's hook hands on. A hook that kept a call to itself would leave
// the count short.
LRESULT CALLBACK BpNextHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    ++g_cBpNextHook;
    return CallNextHookEx(g_hBpNextHook, nCode, wParam, lParam);
}

// A shown preview opened at undo step 6 of steps 4, 6, 7 and 9, on a list at (100, 100) to
// (250, 300) of the screen, with a recording hook below the preview's in the chain.
class PreviewHookTest : public FontSampleTest {
protected:
    // Builds the state of a shown preview by hand: an undo list, the preview object and its mark.
    // FrmWatchPreviewList comes last, because it refuses to install its hook unless a preview is
    // showing.
    void SetUp() override
    {
        FontSampleTest::SetUp();
        // Both the pointer and the contents of the engine's document are saved, as the fixture
        // overwrites the document in place.
        m_pSavedDoc = g_eng.pDocCur;
        m_savedDoc = g_eng.doc;
        DOCSTATE& d = g_eng.doc;
        d = DOCSTATE{};
        const WORD aw[] = {4, 6, 7, 9};
        d.cUndoSteps = 4;
        for (WORD i = 0; i < 4; ++i)
            d.aUndoSteps[i] = UNDOSTEP{aw[i], 1, 0, 0, 0};
        g_eng.pDocCur = &g_eng.doc;
        m_pSavedPreview = g_pFeaturePreview;
        g_pFeaturePreview = &m_preview;
        m_preview.m_dwState = CFeaturePreview::kStateShowing;
        m_preview.m_hOwner = m_hBar;
        ArmMark();
        g_bpUndone.clear();
        g_cBpNextHook = 0;
        // Has to be installed before the preview's hook: Windows calls the newest hook of a chain
        // first, so this one then comes after it.
        g_hBpNextHook = SetWindowsHookExA(WH_MOUSE, BpNextHook, nullptr, GetCurrentThreadId());
        MoveWindow(m_hList, 0, 70, 150, 200, FALSE);   // screen (100, 370) to (250, 570)
        // The list is 200 high in a bar of 30, so most of it is clipped, but the window rectangle
        // is still the full one that the hook compares the pointer with.
        GetWindowRect(m_hList, &m_rcList);
        ASSERT_TRUE(FrmWatchPreviewList(m_hList));
    }
    void TearDown() override
    {
        (void)FrmEndComboPreview(kCmdPowerFont);
        // Removed after the preview has ended. An undo sent by that end still reaches the
        // recorder, since the handler is a member and outlives TearDown.
        UnhookWindowsHookEx(g_hBpNextHook);
        g_hBpNextHook = nullptr;
        g_pFeaturePreview = m_pSavedPreview;
        g_eng.doc = m_savedDoc;
        g_eng.pDocCur = m_pSavedDoc;
        FontSampleTest::TearDown();
    }
    // Sets the mark at step 6. Taking the preview back uses the mark, so a test that expects
    // another undo arms it again.
    static void ArmMark() { *EngPreviewUndoMark() = EDTUNDOSTEP{kEdtUndoMarkShown, 6, 0}; }
    // Calls the hook procedure directly with a made-up position, so the result does not depend on
    // the real pointer or on queued messages.
    static LRESULT MoveTo(POINT pt, UINT uMsg = WM_MOUSEMOVE)
    {
        MOUSEHOOKSTRUCT ms{};
        ms.pt = pt;
        return FrmPreviewMouseHook(HC_ACTION, uMsg, reinterpret_cast<LPARAM>(&ms));
    }
    POINT Inside() const { return POINT{m_rcList.left + 10, m_rcList.top + 10}; }
    POINT Outside() const { return POINT{m_rcList.right + 40, m_rcList.top + 10}; }

    CFeaturePreview m_preview;
    CFeaturePreview* m_pSavedPreview = nullptr;
    DOCSTATE* m_pSavedDoc = nullptr;
    DOCSTATE m_savedDoc{};
    RECT m_rcList{};
    CTokTestHandler m_undo{kCmdUndo, BpRecordUndo};
};

TEST_F(PreviewHookTest, LeavingTheListUndoesThePreviewOnceUntilThePointerReturns)
{
    EXPECT_TRUE(g_frmPreviewHook.fOutside) << "the pointer starts outside";
    EXPECT_TRUE(EqualRect(&g_frmPreviewHook.rcList, &m_rcList));

    // Inside: the pause timer starts on the owner.
    MoveTo(Inside());
    EXPECT_FALSE(g_frmPreviewHook.fOutside);
    EXPECT_NE(m_preview.m_dwState & CFeaturePreview::kStateTimer, 0u);
    EXPECT_NE(m_preview.m_uTimer, 0u);
    EXPECT_TRUE(g_bpUndone.empty());

    // The first move out stops the timer and takes the change back; the second does nothing.
    MoveTo(Outside(), WM_NCMOUSEMOVE);
    EXPECT_EQ(g_bpUndone, std::vector<LONG>{2}) << "steps 7 and 9 lie above step 6";
    EXPECT_EQ(m_preview.m_dwState & CFeaturePreview::kStateTimer, 0u);
    EXPECT_EQ(m_preview.m_uTimer, 0u);
    // Armed again so that the next move out has something it could undo. That nothing is recorded
    // then comes from the pointer being outside already, and not from a used mark.
    ArmMark();
    MoveTo(Outside());
    EXPECT_EQ(g_bpUndone.size(), 1u) << "undone once";

    // Back inside and out again: undone again.
    MoveTo(Inside());
    MoveTo(Outside());
    // The mark armed above was not used by the second move out, so it serves for this one.
    EXPECT_EQ(g_bpUndone.size(), 2u);
    // The moves were in, out, out, in and out, whether or not they changed anything.
    EXPECT_EQ(g_cBpNextHook, 5u) << "every call went down the chain";
}

TEST_F(PreviewHookTest, AnApplyStepOrAnotherMessageSilencesTheHook)
{
    struct Row {
        const char* name;
        int nCode;
        UINT uMsg;
        DWORD dwState;
    };
    const Row rows[] = {
        {"an apply step runs", HC_ACTION, WM_MOUSEMOVE, CFeaturePreview::kStateShowing | CFeaturePreview::kStateApplying},
        {"a click is not a move", HC_ACTION, WM_LBUTTONDOWN, CFeaturePreview::kStateShowing},
        {"a negative code", -1, WM_MOUSEMOVE, CFeaturePreview::kStateShowing},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Puts the pointer inside first. Only then does fOutside staying false show that the hook
        // ignored the move.
        MoveTo(Inside());
        m_preview.m_dwState = r.dwState;
        g_bpUndone.clear();
        const UINT cBefore = g_cBpNextHook;
        MOUSEHOOKSTRUCT ms{};
        ms.pt = Outside();
        FrmPreviewMouseHook(r.nCode, r.uMsg, reinterpret_cast<LPARAM>(&ms));
        EXPECT_TRUE(g_bpUndone.empty());
        EXPECT_FALSE(g_frmPreviewHook.fOutside);
        EXPECT_EQ(g_cBpNextHook, cBefore + 1);
        // Without this the applying state of the first row would silence the next row's move
        // inside as well.
        m_preview.m_dwState = CFeaturePreview::kStateShowing;
    }
}

TEST_F(PreviewHookTest, TheDropDownsCloseEndsOnlyAFontOrSizeListsPreview)
{
    struct Row {
        const char* name;
        WORD wCommand;
        bool fEnds;
    };
    const Row rows[] = {
        {"another item", kCmdPowerAttributes, false},
        {"the font list", kCmdPowerFont, true},
        {"the size list", kCmdPowerSize, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from a complete preview, with state, mark, hook and popup, because a row
        // that ends it clears them.
        m_preview.m_dwState = CFeaturePreview::kStateShowing;
        ArmMark();
        ASSERT_TRUE(FrmWatchPreviewList(m_hList));
        BarFontSampleShow(m_hList, m_hAnchor, Font(), 10);
        g_bpUndone.clear();
        EngSeamCallsClear();
        // The notice reaches the end through the bars' notification dispatcher.
        BARNOTIFY notify{};
        notify.hdr = NMHDR{m_hBar, 0, kBarnComboClose};
        notify.wCommand = r.wCommand;
        BARINFO bar{};
        // The dispatcher answers 1 in each row, also for the item that leaves the preview alone,
        // so only the state checked below tells the rows apart.
        EXPECT_EQ(BarDispatchNotify(&notify, &bar, 0), 1);
        EXPECT_EQ(g_frmFontSample.hPopup == nullptr, r.fEnds);
        EXPECT_EQ(g_frmPreviewHook.hHook == nullptr, r.fEnds);
        EXPECT_EQ(g_bpUndone.empty(), !r.fEnds) << "the preview is taken back when the list closes";
        EXPECT_EQ((m_preview.m_dwState & CFeaturePreview::kStateShowing) == 0, r.fEnds);
        // Closes the popup that the first row leaves open; in the other rows it is already gone
        // and the call must do no harm.
        FrmEndPopupHook();
    }
    // Without a shown preview only the popup and the hook go.
    m_preview.m_dwState = 0;
    ASSERT_TRUE(FrmWatchPreviewList(m_hList) == FALSE) << "no hook without a preview";
    g_bpUndone.clear();
    EXPECT_EQ(FrmEndComboPreview(kCmdPowerSize), 0);
    EXPECT_TRUE(g_bpUndone.empty());
}

// ---- The colour picker host ----

std::vector<UINT> g_bpPageMessages;
// -1 means that no colour message came. A colour cut to 24 bits cannot have that value.
LPARAM g_lBpPageColor = -1;
LONG_PTR g_lBpProcAtDestroy = 0;
int g_cBpPickersDeleted = 0;
// -1 means that the page never saw WM_DESTROY, as against 0 for a picker still undeleted at that
// moment.
int g_cBpDeletedAtDestroy = -1;

LRESULT CALLBACK BpPageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    g_bpPageMessages.push_back(uMsg);
    if (uMsg == kFrmMsgPageColor)
        g_lBpPageColor = lParam;
    if (uMsg == WM_DESTROY) {
        // Reads the window's procedure from inside the message, since after the window is gone it
        // could no longer be asked.
        g_lBpProcAtDestroy = GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
        g_cBpDeletedAtDestroy = g_cBpPickersDeleted;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK BpPickerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The top byte is set on purpose: the host has to cut 0x7F123456 down to 0x123456 before it
    // passes the colour on.
    if (uMsg == kFrmMsgPickerGetColor)
        return static_cast<LRESULT>(0x7F123456);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Counts deletions, which shows both when the picker goes and that it goes just once.
class CountedPicker : public CWnd {
public:
    ~CountedPicker() override { ++g_cBpPickersDeleted; }
};

class ColorPickerHostTest : public ::testing::Test {
protected:
    static constexpr int kPickerId = 77;
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = BpPageProc;
        wc.lpszClassName = "BpColorPage";
        RegisterClassA(&wc);
        wc.lpfnWndProc = BpPickerProc;
        wc.lpszClassName = "BpColorPicker";
        RegisterClassA(&wc);
        m_hPage = CreateWindowExA(0, "BpColorPage", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        m_hPicker = CreateWindowExA(0, "BpColorPicker", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, m_hPage,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPickerId)), nullptr, nullptr);
        // Made on the heap and not deleted by the fixture: the host procedure takes it over
        // through the property below and deletes it when the page is destroyed.
        auto* pPicker = new CountedPicker;
        pPicker->Attach(m_hPicker);
        SetPropA(m_hPage, kFrmColorPickerProp, pPicker);
        // Stored before the procedure is switched, since from then on messages reach the page's
        // own procedure by way of the host, which needs to know it.
        SetPropA(m_hPage, kFrmOriginalProcProp, reinterpret_cast<HANDLE>(&BpPageProc));
        SetWindowLongPtrA(m_hPage, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrmColorPickerHostProc));
        // Cleared after the windows are made, because creating them already sent messages to the
        // page.
        g_bpPageMessages.clear();
        g_lBpPageColor = -1;
        g_cBpPickersDeleted = 0;
        g_cBpDeletedAtDestroy = -1;
    }
    void TearDown() override
    {
        // A test may have destroyed the page itself. Otherwise this destroys it, and with it the
        // child window and the picker object.
        if (IsWindow(m_hPage))
            DestroyWindow(m_hPage);
    }
    LRESULT Notify(UINT_PTR idFrom, UINT uCode)
    {
        // The sender's window is the picker in each case, even with another control's id, so the
        // host has to tell the controls apart by the id.
        NMHDR header{m_hPicker, idFrom, uCode};
        return SendMessageA(m_hPage, WM_NOTIFY, idFrom, reinterpret_cast<LPARAM>(&header));
    }
    HWND m_hPage = nullptr;
    HWND m_hPicker = nullptr;
};

TEST_F(ColorPickerHostTest, ThePickersClickBecomesTheColourMessageAndEverythingElseReachesThePage)
{
    struct Row {
        const char* name;
        UINT_PTR idFrom;
        UINT uCode;
        bool fColour;
    };
    const Row rows[] = {
        {"the picker's click", kPickerId, kFrmNotifyClick, true},
        {"another notification of the picker", kPickerId, static_cast<UINT>(-3), false},
        {"a click of another control", kPickerId + 1, kFrmNotifyClick, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_bpPageMessages.clear();
        g_lBpPageColor = -1;
        const LRESULT lr = Notify(r.idFrom, r.uCode);
        // Looks for WM_NOTIFY anywhere in the list, as the colour message is recorded there too.
        const bool fPageSawNotify =
            std::find(g_bpPageMessages.begin(), g_bpPageMessages.end(), UINT(WM_NOTIFY)) != g_bpPageMessages.end();
        EXPECT_EQ(fPageSawNotify, !r.fColour);
        if (r.fColour) {
            EXPECT_EQ(lr, 0);
            EXPECT_EQ(g_lBpPageColor, 0x123456) << "the colour's low 24 bits";
        } else {
            EXPECT_EQ(g_lBpPageColor, -1);
        }
    }
}

TEST_F(ColorPickerHostTest, DestroyingThePageGivesItsProcedureBackAndDeletesThePickerFirst)
{
    DestroyWindow(m_hPage);
    // The host has put the page's procedure back by the time the page handles WM_DESTROY, so the
    // page sees itself as it was before.
    EXPECT_EQ(g_lBpProcAtDestroy, reinterpret_cast<LONG_PTR>(&BpPageProc));
    EXPECT_EQ(g_cBpDeletedAtDestroy, 1) << "deleted before the page sees WM_DESTROY";
    // Checked again after the call returns: a second deletion later in the destruction would raise
    // the count to 2.
    EXPECT_EQ(g_cBpPickersDeleted, 1);
}

}  // namespace
