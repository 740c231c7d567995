// featbar_test.cpp: the stack of a window's feature bars and the bar area that shows the first:
// showing, switching, hiding, restoring, closing and freeing bars, as their procedures hear it.
#include "featbarfixture.h"

#include <algorithm>

#include "frame/featbar/barkeys.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/win/sysinfo.h"

namespace {

using Log = std::vector<BARHEARD>;

TEST_F(FeatBarTest, TheFirstBarMakesTheAreaAndHearsInitDialogOnce)
{
    ASSERT_EQ(Area(), nullptr);
    // A template number of 0 means the template with the bar's own number: 901 here brings five
    // controls, while 902 brings two.
    EXPECT_EQ(LOWORD(Show(901, RecordingBarProc<1>, 0)), 1);
    const HWND hArea = Area();
    ASSERT_NE(hArea, nullptr);
    char szClass[32] = "";
    GetClassNameA(hArea, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "BCWindowClass");
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), "BCWindowClass", &wc));
    EXPECT_EQ(wc.style, 0u);
    // The extra bytes hold the window words that the code reads with GetWindowWord, such as the
    // shown flag and the height.
    EXPECT_EQ(wc.cbWndExtra, 26);
    // Without a class brush Windows paints no background of its own; the area does that itself
    // when it gets WM_ERASEBKGND.
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(GetParent(hArea), m_hFrame);
    EXPECT_EQ(GetDlgCtrlID(hArea), 4300);
    const DWORD dwStyle = static_cast<DWORD>(GetWindowLongA(hArea, GWL_STYLE));
    EXPECT_EQ(dwStyle & (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN), DWORD(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_TRUE(IsWindowVisible(hArea));
    EXPECT_EQ(GetWindowWord(hArea, kFrmAreaWordShown), 1);
    // The area is as high as the template, in the bar font's eighths of a character.
    EXPECT_EQ(GetWindowWord(hArea, kFrmAreaWordHeight), 20 * FrmBarDraw().tm.tmHeight / 8);
    EXPECT_EQ(ControlCount(), 5);
    EXPECT_EQ(TakeLog(), (Log{{1, WM_INITDIALOG}}));
    EXPECT_EQ(FrmCurrentFeatureBarId(), 901);
}

// The area can exist before any bar does. It is then hidden, its shown word is 0, and its height
// comes from the font instead of a template.
TEST_F(FeatBarTest, ANewAreaIsHiddenAtTheDefaultHeightWithItsPicture)
{
    const HWND hArea = FrmEnsureBarArea(&m_info);
    ASSERT_NE(hArea, nullptr);
    EXPECT_EQ(FrmEnsureBarArea(&m_info), hArea) << "one area a window";
    EXPECT_FALSE(IsWindowVisible(hArea));
    EXPECT_EQ(GetWindowWord(hArea, kFrmAreaWordShown), 0);
    // The default height is the font's height plus 12, so a font 16 pixels high gives 28. The
    // largest gap is three average characters, 21 pixels for a width of 7.
    EXPECT_EQ(GetWindowWord(hArea, kFrmAreaWordHeight), FrmBarDraw().tm.tmHeight + 12);
    EXPECT_EQ(FrmBarSpacing(false).cyDefault, FrmBarDraw().tm.tmHeight + 12);
    EXPECT_EQ(FrmBarSpacing(false).cxMaxGap, 3 * FrmBarDraw().tm.tmAveCharWidth);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 0);
}

// Each row leaves out one of the three things a bar needs and keeps the other two valid, so a
// refusal can only come from the one named.
TEST_F(FeatBarTest, NothingIsShownWithoutAProcedureAnIdOrAModule)
{
    struct ROW {
        const char* name;
        HINSTANCE hModule;
        WORD wBar;
        DLGPROC pfn;
    } rows[] = {
        {"no procedure", m_hRes, 901, nullptr},
        {"no bar id", m_hRes, 0, RecordingBarProc<1>},
        {"no module", nullptr, 901, RecordingBarProc<1>},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FrmShowFeatureBar(r.hModule, r.wBar, r.pfn, 0), 0);
        EXPECT_EQ(FrmCurrentFeatureBarId(), 0);
    }
    EXPECT_TRUE(BarLog().empty());
    // The stack of bars is reached through the current document window, so without one even a
    // valid request is refused.
    FrmSetCurDocWndInfo(nullptr);
    EXPECT_EQ(Show(901, RecordingBarProc<1>, 0), 0) << "no current document window";
}

TEST_F(FeatBarTest, ShowingAnOpenBarMovesItToTheFrontWithoutFreeingTheOther)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    ASSERT_EQ(Show(902, RecordingBarProc<2>, 0), 1);
    // Procedure 1 is told to hide before procedure 2 is initialised, so the two bars' controls are
    // not in the area together.
    EXPECT_EQ(TakeLog(), (Log{{1, WM_INITDIALOG}, {1, kFrmBarMsgHide}, {2, WM_INITDIALOG}}));
    EXPECT_EQ(ControlCount(), 2) << "only the shown bar's controls exist";

    EXPECT_EQ(Show(902, RecordingBarProc<2>, 0), 1);
    EXPECT_TRUE(TakeLog().empty()) << "the first bar again: nothing rebuilt";

    EXPECT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    // Bar 901 was already open, so its controls are built again but it hears the reshow message
    // instead of a second WM_INITDIALOG. A procedure can therefore keep its one-time setup in
    // WM_INITDIALOG.
    EXPECT_EQ(TakeLog(), (Log{{2, kFrmBarMsgHide}, {1, kFrmBarMsgReshow}}));
    EXPECT_EQ(ControlCount(), 5);
    ASSERT_NE(FrmFindFeatureBar(902), nullptr) << "the bar that gave way is still listed";
    // hFirstBar is the bar on show and pOlder leads to the one shown before it. Showing 901 again
    // moves its record to the front and leaves 902 behind it.
    EXPECT_EQ(m_bars.hFirstBar->wBarId, 901);
    EXPECT_EQ(m_bars.hFirstBar->pOlder->wBarId, 902);
    EXPECT_EQ(FrmSwitchFeatureBar(903), 0) << "not open";
    EXPECT_EQ(FrmSwitchFeatureBar(901), 1) << "already shown";
}

TEST_F(FeatBarTest, WhileBarsStayHiddenTheAreaStaysHidden)
{
    // The bars stay hidden only while both bits, 0x02 and 0x08, are set. They are set before the
    // first Show, so this also covers an area that is being made.
    g_appSeams.dwInputState = 0x02 | 0x08;
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    EXPECT_FALSE(IsWindowVisible(Area()));
    ASSERT_EQ(Show(902, RecordingBarProc<2>, 0), 1);
    EXPECT_FALSE(IsWindowVisible(Area()));
    g_appSeams.dwInputState = 0x02;
    // The input state is a plain variable, so the visibility is brought up to date by this call
    // after the bit is cleared.
    FrmUpdateBarAreaVisibility();
    EXPECT_TRUE(IsWindowVisible(Area())) << "one bit alone does not hide the bars";
}

TEST_F(FeatBarTest, HidingKeepsTheRecordAndRestoringBuildsItAgain)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    TakeLog();
    // Hiding destroys the controls but keeps the record at the front of the stack, so 901 is still
    // the current bar although the area holds no controls.
    FrmHideFeatureBar();
    EXPECT_EQ(TakeLog(), (Log{{1, kFrmBarMsgHide}}));
    EXPECT_EQ(ControlCount(), 0);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 901);
    FrmRestoreFeatureBar();
    // The restored bar is told to reshow, not to initialise, just as when a bar comes back after a
    // switch.
    EXPECT_EQ(TakeLog(), (Log{{1, kFrmBarMsgReshow}}));
    EXPECT_EQ(ControlCount(), 5);
    EXPECT_TRUE(IsWindowVisible(Area()));
}

TEST_F(FeatBarTest, ClosingTheWindowTellsTheShownBarThenEveryBarAfterTheControlsAreGone)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    ASSERT_EQ(Show(902, RecordingBarProc<2>, 0), 1);
    ASSERT_EQ(Show(903, RecordingBarProc<3>, 0), 1);
    TakeLog();
    // The frame frees the record it shows when it goes: it shows a copy of the test's, which
    // still names the test's bars.
    auto* pHeld = new DOCWNDINFO(m_info);
    // The frame and the current-window pointer must both name the copy: the frame frees the record
    // it holds, and m_info belongs to the fixture.
    FrmSetDocWndInfo(m_hFrame, pHeld);
    FrmSetCurDocWndInfo(pHeld);
    DestroyWindow(m_hFrame);
    // Only the bar on show hears WM_DESTROY. After that each record on the stack is freed from the
    // newest to the oldest, 903, 902, 901, and its procedure hears the free message, shown or not.
    EXPECT_EQ(TakeLog(), (Log{{3, WM_DESTROY}, {3, kFrmBarMsgFree}, {2, kFrmBarMsgFree}, {1, kFrmBarMsgFree}}));
    // The window layer takes the controls down with the area; by 0x902 the bar has let them go.
    EXPECT_EQ(BarChildCounts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m_bars.hFirstBar, nullptr) << "every record freed";
}

TEST_F(FeatBarTest, ClosingABar)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    ASSERT_EQ(Show(902, RecordingBarProc<2>, 0), 1);
    ASSERT_EQ(Show(903, RecordingBarProc<3>, 0), 1);
    TakeLog();
    // The shown one hears its close; the one opened just before it comes back.
    EXPECT_EQ(FrmCloseFeatureBar(903), 1);
    // A closed bar hears WM_DESTROY and not the hide message, which is kept for bars that stay
    // listed.
    EXPECT_EQ(TakeLog(), (Log{{3, WM_DESTROY}, {2, kFrmBarMsgReshow}}));
    EXPECT_EQ(FrmCurrentFeatureBarId(), 902);
    // A listed bar that is not shown goes silently.
    EXPECT_EQ(FrmCloseFeatureBar(901), 1);
    // Bar 901 was at the far end of the stack. Taking its record out sends no message and leaves
    // the two controls of 902 in place.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(FrmFindFeatureBar(901), nullptr);
    EXPECT_EQ(ControlCount(), 2);
    // A bar that is not listed: nothing.
    EXPECT_EQ(FrmCloseFeatureBar(777), 0);
    // The last one leaves the area empty and hidden.
    EXPECT_EQ(FrmCloseFeatureBar(902), 1);
    EXPECT_EQ(TakeLog(), (Log{{2, WM_DESTROY}}));
    EXPECT_EQ(ControlCount(), 0);
    // The area window outlives its last bar: it is hidden and its shown word is cleared, but it is
    // not destroyed.
    EXPECT_FALSE(IsWindowVisible(Area()));
    EXPECT_EQ(GetWindowWord(Area(), kFrmAreaWordShown), 0);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 0);
}

TEST_F(FeatBarTest, WithoutACurrentWindowClosingDoesNothing)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    TakeLog();
    // Taking away the current window hides the stack from the functions but does not change it.
    // Bar 901 is found again as soon as the pointer is put back, without a message to its
    // procedure.
    FrmSetCurDocWndInfo(nullptr);
    EXPECT_EQ(FrmCloseFeatureBar(901), 0);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 0);
    FrmSetCurDocWndInfo(&m_info);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 901);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(FeatBarTest, DataSlotsAndLookups)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    const HWND hCtl = GetDlgItem(Area(), 10);
    ASSERT_NE(hCtl, nullptr);
    struct ROW {
        int nSlot;
        DWORD dwValue;
        // Slots 1 and 2 have a field each, and the other numbers tried, 3, 7 and 0, all land in
        // the third field. Each value is read back before the next row overwrites it.
        int iField;
    } rows[] = {{1, 11, 0}, {2, 22, 1}, {3, 33, 2}, {7, 77, 2}, {0, 5, 2}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nSlot);
        FrmSetFeatureBarData(hCtl, 901, r.nSlot, r.dwValue);
        EXPECT_EQ(m_bars.hFirstBar->adwData[r.iField], r.dwValue);
        EXPECT_EQ(FrmGetFeatureBarData(hCtl, 901, r.nSlot), LONG(r.dwValue));
    }
    // -1 is the answer when no bar record can be reached, whether the bar, the control or the
    // number is what is lacking.
    EXPECT_EQ(FrmGetFeatureBarData(hCtl, 902, 1), -1) << "a bar that is not open";
    EXPECT_EQ(FrmGetFeatureBarData(nullptr, 901, 1), -1) << "no control";
    EXPECT_EQ(FrmGetFeatureBarData(hCtl, 0, 1), -1) << "no bar";

    // The editing bars are looked for in their own order, not the stack's.
    EXPECT_EQ(FrmFindEditingBar(hCtl), nullptr);
    ASSERT_EQ(Show(271, RecordingBarProc<2>, 902), 1);
    ASSERT_EQ(Show(270, RecordingBarProc<3>, 903), 1);
    // hCtl belonged to bar 901 and was destroyed when another bar took the area, so the lookup
    // needs a control that exists now. Any child of the area will do, as the area leads to the
    // stack.
    const FEATUREBAR* pEditing = FrmFindEditingBar(GetWindow(Area(), GW_CHILD));
    ASSERT_NE(pEditing, nullptr);
    EXPECT_EQ(pEditing->wBarId, 270);
    FrmCloseFeatureBar(270);
    FrmCloseFeatureBar(271);
    FrmCloseFeatureBar(901);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 0);
}

TEST_F(FeatBarTest, AMissingOrDamagedTemplateBuildsNothingAndReportsError5)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    TakeLog();
    for (WORD wTemplate : {WORD(999), kDamagedTemplate, kOverclaimingTemplate}) {
        SCOPED_TRACE(wTemplate);
        // The last fatal error is cleared for each template, so the 5 read below cannot be left
        // over from the row before.
        AppErrorClearFatal();
        EXPECT_EQ(Show(950, RecordingBarProc<2>, wTemplate), 0);
        EXPECT_EQ(AppErrorLastFatal(), 5);
        EXPECT_EQ(FrmFindFeatureBar(950), nullptr) << "no record pushed";
        EXPECT_EQ(FrmCurrentFeatureBarId(), 901);
        // Bar 901 has its five controls again after each failure, and so every row starts from the
        // same state.
        EXPECT_EQ(ControlCount(), 5) << "the bar that gave way is back";
    }
}

TEST_F(FeatBarTest, ControlsArePlacedInTheBarFontsUnits)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    // The row layout moves controls sideways and centres them; the template's size stays.
    const TEXTMETRICA& tm = FrmBarDraw().tm;
    const HWND hEdit = GetDlgItem(Area(), 11);
    RECT rc{};
    GetWindowRect(hEdit, &rc);
    // Widths are in quarters of the average character width plus one, heights in eighths of the
    // font's height. With a width of 7 and a height of 16, 60 units give 60 * 8 / 4 = 120 pixels
    // and 12 units give 12 * 16 / 8 = 24.
    EXPECT_EQ(rc.right - rc.left, 60 * (tm.tmAveCharWidth + 1) / 4);
    EXPECT_EQ(rc.bottom - rc.top, 12 * tm.tmHeight / 8);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(hEdit, WM_GETFONT, 0, 0)), FrmBarDraw().hFont);
    // The maker's combo gets a client edge in place of its border.
    const HWND hCombo = GetDlgItem(Area(), 12);
    ASSERT_NE(hCombo, nullptr);
    EXPECT_NE(GetWindowLongA(hCombo, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // The plain border has to go when the client edge is added, or the combo would have both.
    EXPECT_EQ(GetWindowLongA(hCombo, GWL_STYLE) & WS_BORDER, 0);
    EXPECT_EQ(GetWindowLongA(hEdit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0) << "no other control's extended style is used";
}

TEST_F(FeatBarTest, AControlOfAClassNobodyRegisteredIsLeftOut)
{
    // With the combo's class gone, control 12 cannot be created. The bar still opens with the
    // other four, so one missing control does not fail the whole bar.
    ResetControlClass();
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    EXPECT_EQ(GetDlgItem(Area(), 12), nullptr);
    EXPECT_EQ(ControlCount(), 4);
}

TEST_F(FeatBarTest, TheRowSpreadsTheControlsUpToTheLargestGap)
{
    ASSERT_EQ(Show(902, RecordingBarProc<1>, 0), 1);
    const HWND hOne = GetDlgItem(Area(), 20);
    const HWND hTwo = GetDlgItem(Area(), 21);
    // GetWindowRect answers in screen coordinates; mapping both corners into the area makes the
    // results comparable with the gaps.
    auto place = [this](HWND h) {
        RECT rc{};
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, Area(), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    const int cx = place(hOne).right - place(hOne).left;
    const int cyArea = GetWindowWord(Area(), kFrmAreaWordHeight);
    struct ROW {
        // Two controls make three gaps: before the first, between them and after the second. In
        // the second row the free width is 9, so each gap is 9 / 3 = 3. In the third the controls
        // are wider than the area, and the gap stops at 0 instead of going negative.
        const char* name;
        int cxArea;
        int nGap;
    } rows[] = {
        {"room to spare: the largest gap", 600, FrmBarSpacing(false).cxMaxGap},
        {"little room: the free width shared", 2 * cx + 9, 3},
        {"too narrow: no gap, the row overflows", cx, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The area is resized and then laid out by a direct call, so the result checked comes from
        // FrmLayoutBarControls for the width in this row.
        MoveWindow(Area(), 0, 0, r.cxArea, cyArea, FALSE);
        FrmLayoutBarControls(Area());
        EXPECT_EQ(place(hOne).left, r.nGap);
        EXPECT_EQ(place(hTwo).left, r.nGap + cx + r.nGap);
        const int cy = place(hOne).bottom - place(hOne).top;
        // The height left over is halved: in an area 28 high, a control of 20 starts at 4.
        EXPECT_EQ(place(hOne).top, (cyArea - cy) / 2) << "centred";
    }
    // A control taller than the area sits at its top.
    MoveWindow(hOne, 0, 0, cx, cyArea + 10, FALSE);
    FrmLayoutBarControls(Area());
    // Centring would give (cyArea - (cyArea + 10)) / 2 = -5 and cut off the control's top, so the
    // position is held at 0.
    EXPECT_EQ(place(hOne).top, 0);
}

TEST_F(FeatBarTest, InLargeFontModeButtonsTakeTheMenuFontsHeightAndSix)
{
    ASSERT_EQ(Show(902, RecordingBarProc<1>, 0), 1);
    // The large layout needs the menu font, which may not exist on the machine; without it there
    // is nothing to measure.
    if (FrmBarDraw().hLargeFont == nullptr)
        GTEST_SKIP() << "no menu font here";
    // The mode is a window word of the area, so it is set on this one area and takes effect at the
    // next layout.
    SetWindowWord(Area(), kFrmAreaWordLarge, 1);
    FrmLayoutBarControls(Area());
    RECT rc{};
    GetWindowRect(GetDlgItem(Area(), 20), &rc);
    EXPECT_EQ(rc.bottom - rc.top, FrmBarDraw().cyLarge + 6);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(Area(), 20), WM_GETFONT, 0, 0)), FrmBarDraw().hLargeFont);
}

TEST_F(FeatBarTest, UnnamedItemsAreMatchedByTitleWhenADialogIsLaidOutAgain)
{
    // A dialog made from 904 by the dialog manager: three statics with id -1, one without text.
    const HWND hDlg = CreateDialogParamA(m_hRes, MAKEINTRESOURCEA(904), m_hFrame, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    ASSERT_NE(hDlg, nullptr);
    // The three statics share the id -1, so GetDlgItem cannot tell them apart; they are taken in
    // child order, which is the order of the template.
    HWND ahCtl[3] = {};
    ahCtl[0] = GetWindow(hDlg, GW_CHILD);
    ahCtl[1] = GetWindow(ahCtl[0], GW_HWNDNEXT);
    ahCtl[2] = GetWindow(ahCtl[1], GW_HWNDNEXT);
    // The search starts at the current child and wraps to the first.
    EXPECT_EQ(FrmFindUnnamedControl(hDlg, ahCtl[1], "Left"), ahCtl[0]);
    // The search begins at the first static, whose title is "Left", passes over it and stops at
    // the second, which has no text.
    EXPECT_EQ(FrmFindUnnamedControl(hDlg, ahCtl[0], ""), ahCtl[1]) << "an empty title matches a control without text";
    // A title that no control has ends the search with null after one round, even though the
    // search wraps.
    EXPECT_EQ(FrmFindUnnamedControl(hDlg, ahCtl[0], "Middle"), nullptr);
    // The controls are squeezed into one pixel at the origin, so the places and widths checked
    // below can only come from the new layout.
    for (HWND h : ahCtl)
        MoveWindow(h, 0, 0, 1, 1, FALSE);
    ASSERT_TRUE(FrmRelayoutFeatureBar(hDlg, m_hRes, 904));
    const TEXTMETRICA& tm = FrmBarDraw().tm;
    // The left edges in template units. With an average width of 7 the second one is 40 * 8 / 4 =
    // 80 pixels, and the common width of 30 units is 60.
    const int xs[3] = {4, 40, 80};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RECT rc{};
        GetWindowRect(ahCtl[i], &rc);
        MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(rc.left, xs[i] * (tm.tmAveCharWidth + 1) / 4);
        EXPECT_EQ(rc.right - rc.left, 30 * (tm.tmAveCharWidth + 1) / 4);
    }
    DestroyWindow(hDlg);
}

TEST_F(FeatBarTest, TheAreaPaintsTheButtonFaceWithTwoLinesAtTheBottom)
{
    ASSERT_EQ(Show(902, RecordingBarProc<1>, 0), 1);
    RECT rc{};
    GetClientRect(Area(), &rc);
    HDC hdc = GetDC(Area());
    // The answer 1 tells Windows that the background has been erased, which matters here because
    // the class has no brush to do it with.
    EXPECT_EQ(SendMessageA(Area(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0), 1);
    EXPECT_EQ(GetPixel(hdc, 0, 0), GetSysColor(COLOR_BTNFACE));
    // The line in the window-frame colour is one row above the last, and the shadow line is the
    // last row itself.
    EXPECT_EQ(GetPixel(hdc, 1, rc.bottom - 2), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(GetPixel(hdc, 1, rc.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
    ReleaseDC(Area(), hdc);
}

TEST_F(FeatBarTest, EditsListsButtonsAndScrollBarsTakeTheButtonFace)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    const HWND hEdit = GetDlgItem(Area(), 11);
    HDC hdc = GetDC(Area());
    LRESULT hbrFirst = 0;
    for (UINT uMsg : {UINT(WM_CTLCOLOREDIT), UINT(WM_CTLCOLORLISTBOX), UINT(WM_CTLCOLORBTN), UINT(WM_CTLCOLORSCROLLBAR),
                      UINT(WM_CTLCOLORMSGBOX)}) {
        SCOPED_TRACE(uMsg);
        // The background colour is set to an unlikely value before each message, so the button
        // face read afterwards was set by that message and not by the one before.
        SetBkColor(hdc, RGB(1, 2, 3));
        const LRESULT hbr = SendMessageA(Area(), uMsg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hEdit));
        EXPECT_NE(hbr, 0);
        EXPECT_EQ(GetBkColor(hdc), GetSysColor(COLOR_BTNFACE));
        if (hbrFirst == 0)
            hbrFirst = hbr;
        // The five messages share one brush. Windows does not free a brush returned from these
        // messages, so returning the same one each time creates nothing that would have to be
        // released.
        EXPECT_EQ(hbr, hbrFirst) << "one button-face brush";
    }
    ReleaseDC(Area(), hdc);
}

TEST_F(FeatBarTest, ADisabledStaticIsQuietlyEnabledAndDrawnDarkGrey)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    // 901's first control is its title; the test gives the bar a second static.
    const HWND hTitle = GetWindow(Area(), GW_CHILD);
    const HWND hOther = CreateWindowExA(0, "static", "x", WS_CHILD | WS_DISABLED, 0, 0, 10, 10, Area(), nullptr,
                                        nullptr, nullptr);
    // Both statics are now disabled, so they differ only in that this one is the area's first
    // control, its title.
    EnableWindow(hTitle, FALSE);
    HDC hdc = GetDC(Area());
    SendMessageA(Area(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hTitle));
    EXPECT_EQ(GetTextColor(hdc), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_FALSE(IsWindowEnabled(hTitle)) << "the title stays disabled";
    SendMessageA(Area(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hOther));
    // The static is enabled while its colour is being asked for. Windows draws a disabled static
    // in its own grey, so the dark grey set here would otherwise not be used.
    EXPECT_TRUE(IsWindowEnabled(hOther));
    // GetNearestColor allows for a display that cannot show 0x606060 exactly, where the context
    // reports the closest colour it has.
    EXPECT_EQ(GetTextColor(hdc), GetNearestColor(hdc, 0x606060));
    EXPECT_EQ(GetBkMode(hdc), TRANSPARENT);
    ReleaseDC(Area(), hdc);
}

TEST_F(FeatBarTest, CommandsReachTheProcedureAndTheFocusReturnsToTheDocument)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    TakeLog();
    const HWND hGo = GetDlgItem(Area(), 10);
    const HWND hEdit = GetDlgItem(Area(), 11);
    struct ROW {
        const char* name;
        INT_PTR nAnswer;
        HWND hExpected;
    } rows[] = {
        {"a button gives the focus back", 0, m_hPane},
        {"2537 keeps it where it is", kFrmBarKeepFocus, hEdit},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The focus starts in the edit control for each row, because the first row leaves it in
        // the pane.
        SetFocus(hEdit);
        BarAnswer() = r.nAnswer;
        BarCommands().clear();
        SendMessageA(Area(), WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), reinterpret_cast<LPARAM>(hGo));
        ASSERT_FALSE(BarCommands().empty());
        EXPECT_EQ(BarCommands()[0], MAKEWPARAM(10, BN_CLICKED));
        EXPECT_EQ(GetFocus(), r.hExpected);
    }
    // Help on the bar: the close button takes the focus and help opens at the bar's context.
    WhlpTestClear();
    BarCommands().clear();
    SendMessageA(Area(), WM_COMMAND, 8, 0);
    ASSERT_EQ(WhlpTestCalls().size(), 1u);
    // The help context is 0x20000 plus the bar's number, so bar 901 opens 131072 + 901 = 131973.
    EXPECT_EQ(WhlpTestCalls()[0].dwData, 0x20000u + 901);
    EXPECT_EQ(GetFocus(), GetDlgItem(Area(), 200));
    // The procedure may hear other commands here, so the test does not ask for an empty list, only
    // that command 8 is not in it.
    for (WPARAM w : BarCommands())
        EXPECT_NE(LOWORD(w), 8) << "the help command is the area's own";
}

// Counts the WM_SIZE messages it gets and answers with the count. Calling it with another message,
// such as 0, reads the count without changing it.
LRESULT CALLBACK CountingSizeHandler(HWND, UINT uMsg, WPARAM, LPARAM)
{
    static int s_c = 0;
    if (uMsg == WM_SIZE)
        ++s_c;
    return s_c;
}

TEST_F(FeatBarTest, TheAreasOwnNotificationsStayWithIt)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    const HWND hCombo = GetDlgItem(Area(), 12);
    const HWND hEdit = GetDlgItem(Area(), 11);
    BarCommands().clear();
    // A combo box's focus notifications switch the command filter and reach no procedure.
    SendMessageA(Area(), WM_COMMAND, MAKEWPARAM(12, CBN_SETFOCUS), reinterpret_cast<LPARAM>(hCombo));
    // The filter is on only while the combo has the focus: CBN_SETFOCUS fills the field and
    // CBN_KILLFOCUS empties it again.
    EXPECT_NE(m_bars.dwFilter, nullptr);
    SendMessageA(Area(), WM_COMMAND, MAKEWPARAM(12, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(hCombo));
    EXPECT_EQ(m_bars.dwFilter, nullptr);
    // The close button's picture request is the area's.
    SendMessageA(Area(), WM_COMMAND, MAKEWPARAM(200, 1), reinterpret_cast<LPARAM>(GetDlgItem(Area(), 200)));
    // Nothing has reached the procedure up to this point, neither the two focus notifications nor
    // the close button's request.
    EXPECT_TRUE(BarCommands().empty());
    // A list chosen from right after it closed up gives the keyboard back to the text.
    SetFocus(hEdit);
    SendMessageA(Area(), WM_COMMAND, MAKEWPARAM(12, CBN_CLOSEUP), reinterpret_cast<LPARAM>(hCombo));
    // The close-up alone does not move the focus; it only prepares for the selection change that
    // may follow.
    EXPECT_EQ(GetFocus(), hEdit);
    SendMessageA(Area(), WM_COMMAND, MAKEWPARAM(12, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    EXPECT_EQ(GetFocus(), m_hPane);
    // The first selection change used up the close-up. The focus is put back in the edit control
    // to show that a second change, as when stepping through the list with the keys, leaves it
    // there.
    SetFocus(hEdit);
    SendMessageA(Area(), WM_COMMAND, MAKEWPARAM(12, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    EXPECT_EQ(GetFocus(), hEdit) << "a change without the close-up before it";
    const auto cCombo = std::count_if(BarCommands().begin(), BarCommands().end(), [](WPARAM w) { return LOWORD(w) == 12; });
    // The three are the close-up and the two selection changes, so the procedure hears a change
    // whether or not it moves the focus.
    EXPECT_EQ(cCombo, 3) << "the combo's other notifications reach the bar, its focus ones do not";
}

TEST_F(FeatBarTest, ASizeHandlerTakesTheAreasSizeInPlaceOfTheRow)
{
    ASSERT_EQ(Show(902, RecordingBarProc<1>, 0), 1);
    const HWND hOne = GetDlgItem(Area(), 20);
    // The control is put where the row would not put it, so a left edge of 1 afterwards means that
    // no layout took place.
    MoveWindow(hOne, 1, 1, 10, 10, FALSE);
    FrmBarArea(Area())->pfnSizeHandler = CountingSizeHandler;
    // The counter is static and keeps its value between calls, so the test compares with the count
    // before the message instead of with a fixed number.
    const LRESULT nBefore = CountingSizeHandler(nullptr, 0, 0, 0);
    SendMessageA(Area(), WM_SIZE, 0, MAKELPARAM(400, 30));
    EXPECT_EQ(CountingSizeHandler(nullptr, 0, 0, 0), nBefore + 1);
    RECT rc{};
    GetWindowRect(hOne, &rc);
    MapWindowPoints(nullptr, Area(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 1) << "the row was not laid out";
    // Clearing the handler gives the size message back to the row layout, which moves the control
    // away from 1. It also leaves no handler set on the area when the test ends.
    FrmBarArea(Area())->pfnSizeHandler = nullptr;
    SendMessageA(Area(), WM_SIZE, 0, MAKELPARAM(400, 30));
    GetWindowRect(hOne, &rc);
    MapWindowPoints(nullptr, Area(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_NE(rc.left, 1);
}

}  // namespace
