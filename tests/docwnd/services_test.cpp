// The document window's position services and shared routines: origin moves, code clearing,
// call tables, the statistics pump, device colours, the grey brush, combo boxes, qualified
// paths, the backup timer and the preview window class.
#include "core/app.h"
#include "core/settingreaders.h"
#include "core/unitsetting.h"
#include "dialogs/24/seams.h"
#include "docwnd/docservices.h"
#include "display/viewpos.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "display/vwmodule.h"
#include "docwnd/winroutines.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "tables/cellseams.h"
#include "platform/win/commctrl.h"
#include "platform/win/win32.h"
#include "display/dspstate.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Fixture for the view-based tests. It puts a private screen view in the global g_dsp.pView, which
// the view routines work on without being passed a view, and puts the previous one back
// afterwards. Tests may change the view and the g_vw drawing fields freely, because TearDown frees
// the view and clears those fields.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the creation is asserted, since TearDown still runs after a fatal failure
        // here and would otherwise put back a null pointer.
        m_pSavedView = g_dsp.pView;
        m_pView = VwCreateScreenView(1200, 1200);   // one document unit a pixel
        ASSERT_NE(m_pView, nullptr);
        g_dsp.pView = m_pView;
    }
    void TearDown() override
    {
        // The global is put back before the view is freed, so it never points at freed memory.
        g_dsp.pView = m_pSavedView;
        DlgFreePreviewContext(m_pView);
        // The drawing fields outlive the fixture, and pDrawView may still name the view just freed
        // if a test stopped early.
        g_vw.pDrawView = nullptr;
        g_vw.hPalette = nullptr;
        g_vw.fForeignDC = FALSE;
    }
    VIEWSTATE* m_pView = nullptr;
    VIEWSTATE* m_pSavedView = nullptr;
};

TEST_F(ServicesTest, TheOriginMovesTurnedByThePageAngle)
{
    struct ROW {
        const char* name;
        LONG lAngle;
        LONG lWantX, lWantY;
    };
    // A quarter turn maps (x, y) to (-y, x), so the move (3, 5) becomes (-5, 3). Applying it again
    // gives (-3, -5) and then (5, -3).
    const ROW rows[] = {
        {"0 degrees", 0, 3, 5},
        {"90 degrees", kVwAngle90, -5, 3},
        {"180 degrees", kVwAngle180, -3, -5},
        {"270 degrees", kVwAngle270, 5, -3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_pView->draw.pageAngle = row.lAngle;
        // The shift adds to the origin already there, so each row starts again from (100, 200).
        m_pView->draw.pageX = 100;
        m_pView->draw.pageY = 200;
        VwShiftOriginRotated(3, 5);
        EXPECT_EQ(m_pView->draw.pageX, 100 + row.lWantX);
        EXPECT_EQ(m_pView->draw.pageY, 200 + row.lWantY);
    }
    // At 13 units a pixel the origin stays on whole pixels.
    m_pView->scaleH.wDen = 13;
    // The loop leaves the angle at 270 degrees, where a move along x would show up in pageY
    // instead.
    m_pView->draw.pageAngle = 0;
    m_pView->draw.pageX = 0;
    VwShiftOriginRotated(30, 0);
    // A move of 30 units lies between two pixels (26) and three (39), and the origin lands on 2 *
    // 13 = 26.
    EXPECT_EQ(m_pView->draw.pageX, 26);
    // Only the global is cleared. TearDown frees the view through m_pView, so nothing leaks.
    g_dsp.pView = nullptr;
    VwShiftOriginRotated(30, 0);   // without a current view nothing happens
}

TEST_F(ServicesTest, CodesStartingWith8CAreClearedUpToTheLength)
{
    // 0x8C, 'a', 0x8C, 0x8C and a guard byte past the buffer.
    BYTE ab[5] = {0x8C, 'a', 0x8C, 0x8C, 0xEE};
    // The second argument is the buffer size and the third the length to walk. Two codes are
    // cleared, at 0 and 2, yet the result is 1, so it reports a completed walk and not a count.
    EXPECT_EQ(VwClearCodes8C(ab, 4, 3), 1);
    EXPECT_EQ(ab[0], 0);
    EXPECT_EQ(ab[1], 'a');
    EXPECT_EQ(ab[2], 0);
    EXPECT_EQ(ab[3], 0x8C) << "beyond the length";

    // A variable-length code whose size reads 0 stops the walk instead of looping.
    BYTE abZero[8] = {0x8C, 0xD4, 0x01, 0x00, 0x00, 0x00, 0x00, 0x8C};
    // The result 0 means the walk broke off. What it had already cleared stays cleared, so byte 0
    // is 0 while the 0x8C at the end, past the bad code, is untouched.
    EXPECT_EQ(VwClearCodes8C(abZero, sizeof(abZero), 8), 0);
    EXPECT_EQ(abZero[0], 0);
    EXPECT_EQ(abZero[7], 0x8C);

    // A code that runs past the buffer is not walked into.
    BYTE abLong[8] = {0xD4, 0x01, 0x40, 0x00, 0x00, 0x00, 0x8C, 0x8C};
    // The size given is 6 although the array holds 8, so the last two bytes stand for memory
    // outside the buffer. A walk that strayed there would turn byte 6 into 0.
    EXPECT_EQ(VwClearCodes8C(abLong, 6, 6), 0);
    EXPECT_EQ(abLong[6], 0x8C);
    // A variable-length lead byte too near the end to hold its size.
    BYTE abCut[3] = {'a', 0xD4, 0x01};
    EXPECT_EQ(VwClearCodes8C(abCut, 3, 3), 0);
}

// Table entry for the call test. The sum depends on both arguments, so a result of 5 from 2 and 3
// shows that both were passed through.
int AddPair(LONG a, LONG b)
{
    return static_cast<int>(a + b);
}

TEST_F(ServicesTest, CallsThroughATableStopAtItsCount)
{
    const VWENTRY entries[] = {{AddPair}, {nullptr}, {AddPair}};
    // The count is 2 although the array holds three entries. The third is callable, so index 2
    // would give 5 if the count were not respected; 0 shows that the count decides and not the
    // array.
    const VWENTRYTABLE table{2, entries};
    EXPECT_EQ(VwCallEntry(&table, 0, 2, 3), 5);
    EXPECT_EQ(VwCallEntry(&table, 1, 2, 3), 0) << "an empty entry";
    EXPECT_EQ(VwCallEntry(&table, 2, 2, 3), 0) << "at the count";
    EXPECT_EQ(VwCallEntry(&table, 7, 2, 3), 0);
    EXPECT_EQ(VwCallEntry(nullptr, 0, 2, 3), 0);
    EXPECT_EQ(VwQueryOrDefault(0x7FFE, 42), 42) << "a query that answers nothing gives the default";

    // The expected size is 3 * 13 * 2 = 78. The negative value gives the exact mirror image, so
    // the sign does not affect the rounding here.
    m_pView->scaleH = VWSCALE{1, 13, 2};
    EXPECT_EQ(VwScaleSigned(m_pView, 3), 78);
    EXPECT_EQ(VwScaleSigned(m_pView, -3), -78);
}

// A pop-up window of a class registered for the test.
HWND TestPopup(const char* pszClass, WNDPROC pfnProc, int cx, int cy)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = pfnProc;
    wc.lpszClassName = pszClass;
    RegisterClassA(&wc);
    return CreateWindowExA(0, pszClass, "", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(ServicesTest, DeviceColoursKeepBlackWhiteAndForeignDrawing)
{
    // A new memory DC has a one-pixel monochrome bitmap selected, which is why a dark colour such
    // as (10, 20, 30) has black as its nearest colour until a colour bitmap is selected.
    const HDC hdc = CreateCompatibleDC(nullptr);
    m_pView->hdc = hdc;
    g_vw.pDrawView = m_pView;
    // The value 1 is not a real palette. It only makes the handle non-null, which stands for a
    // palette being in use.
    g_vw.hPalette = reinterpret_cast<HPALETTE>(static_cast<UINT_PTR>(1));
    EXPECT_EQ(VwDeviceColour(0, 0, 0), 0u) << "black whatever the palette";
    EXPECT_EQ(VwDeviceColour(255, 255, 255), RGB(255, 255, 255));
    // A monochrome memory DC shows the colour as black: palette-relative with a palette in use,
    // the nearest colour without one.
    EXPECT_EQ(VwDeviceColour(10, 20, 30), RGB(10, 20, 30) | kVwPaletteRelative);
    g_vw.hPalette = nullptr;
    EXPECT_EQ(VwDeviceColour(10, 20, 30), GetNearestColor(hdc, RGB(10, 20, 30)));
    EXPECT_EQ(VwDeviceColour(10, 20, 30), 0u);
    // With a 32-bit bitmap selected the DC can show (10, 20, 30) exactly, so the same palette
    // handle no longer leads to a palette-relative colour.
    const HBITMAP hbm = CreateBitmap(4, 4, 1, 32, nullptr);
    const HGDIOBJ hOld = SelectObject(hdc, hbm);
    g_vw.hPalette = reinterpret_cast<HPALETTE>(static_cast<UINT_PTR>(1));
    EXPECT_EQ(VwDeviceColour(10, 20, 30), RGB(10, 20, 30)) << "shown as it is: stays absolute";
    // The bitmap has to leave the DC before it is deleted. This also makes the DC monochrome again
    // for the next check.
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    // Palette and monochrome DC are now as they were when the palette-relative colour came back,
    // so the flag alone accounts for the absolute colour.
    g_vw.fForeignDC = TRUE;
    EXPECT_EQ(VwDeviceColour(10, 20, 30), RGB(10, 20, 30));
    g_vw.pDrawView = nullptr;
    DeleteDC(hdc);
}

TEST_F(ServicesTest, PatternsFillTheTurnedRectangleAndNothingWhenEmpty)
{
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HBITMAP hbm = CreateBitmap(40, 40, 1, 32, nullptr);
    const HGDIOBJ hOld = SelectObject(hdc, hbm);
    m_pView->hdc = hdc;
    g_vw.pDrawView = m_pView;
    m_pView->draw.pageX = 20;   // one document unit a pixel; the origin in the middle
    m_pView->draw.pageY = 20;
    struct ROW {
        const char* name;
        LONG lAngle;
        RECT rcWant;
    };
    // The rectangle has its corner at (2, 3) and is 4 wide and 5 high, around the origin (20, 20).
    // A quarter turn takes corners (2, 3) and (6, 8) to (-3, 2) and (-8, 6), which sorted and
    // moved by 20 give 12, 22, 17, 26. Width and height change places.
    const ROW rows[] = {
        {"upright", 0, {22, 23, 26, 28}},
        {"a quarter turn", kVwAngle90, {12, 22, 17, 26}},
        {"a half turn", kVwAngle180, {14, 12, 18, 17}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_pView->draw.pageAngle = row.lAngle;
        const RECT rc = VwRotateRect(2, 3, 4, 5);
        EXPECT_EQ(rc.left, row.rcWant.left);
        EXPECT_EQ(rc.top, row.rcWant.top);
        EXPECT_EQ(rc.right, row.rcWant.right);
        EXPECT_EQ(rc.bottom, row.rcWant.bottom);
        // Wiped white for each row, or the black of the previous turn could be mistaken for this
        // one's.
        PatBlt(hdc, 0, 0, 40, 40, WHITENESS);
        VwPatBltRect(2, 3, 4, 5, BLACKNESS);
        // The two opposite inner corners must be black and the pixels just beyond the left and
        // right edges white, so right and bottom are exclusive as in any RECT.
        EXPECT_EQ(GetPixel(hdc, row.rcWant.left, row.rcWant.top), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(hdc, row.rcWant.right - 1, row.rcWant.bottom - 1), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(hdc, row.rcWant.right, row.rcWant.top), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(hdc, row.rcWant.left - 1, row.rcWant.top), RGB(255, 255, 255));
    }
    PatBlt(hdc, 0, 0, 40, 40, WHITENESS);
    VwPatBltRect(2, 3, 0, 5, BLACKNESS);
    EXPECT_EQ(GetPixel(hdc, 12, 22), RGB(255, 255, 255)) << "an empty rectangle draws nothing";
    g_vw.pDrawView = nullptr;
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

TEST(WinRoutines, TheGreyBrushIsMadeOnceAndAlternates)
{
    // The routine hands out one shared brush: a second call returns the same handle, and callers
    // must not delete it themselves. VwFreePatternBrush releases it.
    const HBRUSH hbr = VwPatternBrush();
    ASSERT_NE(hbr, nullptr);
    EXPECT_EQ(VwPatternBrush(), hbr);
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HBITMAP hbm = CreateCompatibleBitmap(hdc, 8, 8);
    const HGDIOBJ hOld = SelectObject(hdc, hbm);
    SelectObject(hdc, hbr);
    ASSERT_TRUE(PatBlt(hdc, 0, 0, 8, 8, PATCOPY));
    // Neighbours across and down differ while the diagonal matches, which is a one-pixel
    // checkerboard.
    EXPECT_NE(GetPixel(hdc, 0, 0), GetPixel(hdc, 1, 0));
    EXPECT_NE(GetPixel(hdc, 0, 0), GetPixel(hdc, 0, 1));
    EXPECT_EQ(GetPixel(hdc, 0, 0), GetPixel(hdc, 1, 1));
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    // The brush is still selected when the drawing is done, so the DC is deleted first; a brush
    // should not be deleted while a DC holds it.
    VwFreePatternBrush();
    EXPECT_NE(VwPatternBrush(), nullptr) << "made again after the exit's delete";
    VwFreePatternBrush();
}

TEST(WinRoutines, CombosFillFromStringsAndSelectByData)
{
    const HWND hCombo = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 100, 100,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hCombo, nullptr);
    // An item from before, so that the count of 1 after the fill shows that the list is emptied
    // first.
    SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
    VwFillComboFromStrings(hCombo, 2728, 2728);
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 1) << "first = last adds one item";
    EXPECT_EQ(SendMessageA(hCombo, CB_GETITEMDATA, 0, 0), 2728);
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 0);

    // Both ends of the range are included, so 2728 to 2733 gives six items. Each carries its
    // string number as item data, in order, so 2731 is found at index 3.
    VwFillComboFromStrings(hCombo, 2728, 2733);
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 6);
    EXPECT_EQ(SendMessageA(hCombo, CB_GETITEMDATA, 5, 0), 2733);
    VwComboSelectByData(hCombo, 2731);
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 3);
    VwComboSelectByData(hCombo, 9999);
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 3) << "no item carries it: unchanged";
    DestroyWindow(hCombo);
}

// The last colour and shape the page's colour button and shape picker were given.
LPARAM g_lPageColor = -1;
LPARAM g_lPageShape = -1;

// Window procedure shared by the two custom controls of the test page. It notes the value of
// either message whichever control receives it, and keeps it in globals because a window procedure
// has no access to the fixture.
LRESULT CALLBACK PageControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == 0x4CF)
        g_lPageColor = lParam;
    if (uMsg == 0x1401)
        g_lPageShape = lParam;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Fixture that builds a bare page carrying the control numbers VwFillDocumentPage looks up,
// without loading a dialog. The fill reads application-wide settings and also writes to them, so
// SetUp saves these and TearDown puts them back.
class DocumentPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The class stays registered after the first test. Registering it again then fails, which
        // does no harm, so the result is not checked.
        WNDCLASSA wc{};
        wc.lpfnWndProc = PageControlProc;
        wc.lpszClassName = "QM_TEST_PAGECTL";
        RegisterClassA(&wc);
        m_hPage = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
        for (int nId : {131, 133, 134, 135, 136, 138, 139, 140, 148, 149, 333, 334, 335, 336})
            Child("BUTTON", BS_AUTOCHECKBOX, nId);
        for (int nId : {330, 331, 332})
            Child("BUTTON", BS_AUTORADIOBUTTON, nId);
        for (int nId : {144, 146, 157})
            Child("COMBOBOX", CBS_DROPDOWNLIST, nId);
        Child("QM_TEST_PAGECTL", 0, 338);
        Child("QM_TEST_PAGECTL", 0, 340);
        m_saved = g_appDisplaySettings;
        m_nSavedUnits = g_nAppUnitOfMeasure;
        m_bSavedView = g_eng.doc.bViewFlags;
        // Reset to -1 so that a value from an earlier test cannot pass for one sent in this test.
        g_lPageColor = g_lPageShape = -1;
    }
    void TearDown() override
    {
        // Destroying the page destroys its child controls too.
        DestroyWindow(m_hPage);
        g_appDisplaySettings = m_saved;
        g_nAppUnitOfMeasure = m_nSavedUnits;
        g_eng.doc.bViewFlags = m_bSavedView;
    }
    // Adds one control to the page; for a child window the menu argument carries the control
    // number. A failed assertion leaves only this helper, but it still keeps the test body from
    // running.
    void Child(LPCSTR pszClass, DWORD dwStyle, int nId)
    {
        ASSERT_NE(CreateWindowExA(0, pszClass, "", WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 10, 10, m_hPage,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr),
                  nullptr);
    }
    // Gives the item data of the selected entry and not its index. With nothing selected both
    // messages answer CB_ERR, so the result is -1 and matches no string number.
    LRESULT Selected(int nId)
    {
        const HWND h = GetDlgItem(m_hPage, nId);
        return SendMessageA(h, CB_GETITEMDATA, static_cast<WPARAM>(SendMessageA(h, CB_GETCURSEL, 0, 0)), 0);
    }
    HWND m_hPage = nullptr;
    APPDISPLAYSETTINGS m_saved{};
    int m_nSavedUnits = 0;
    BYTE m_bSavedView = 0;
};

TEST_F(DocumentPageTest, ThePageShowsTheStoredSettings)
{
    // A reference, not a copy, so the checks after the fill see what it wrote back to the
    // settings.
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    d.fTableGridlines = 1;
    d.fGraphics = 0;
    d.fWindowsSystemColors = 1;
    d.fQuickSpots = 1;
    d.wHorizontalScrollBar = 2;
    d.fVerticalScrollBar = 0;
    // The value picks one of the radio buttons from 330 up: 2 checks 332, and 0 in the next test
    // checks 330.
    d.bShadowActiveIn = 2;
    // One bit for each box from 333 to 336, lowest first. 0x05 has bits 0 and 2 set, so 333 and
    // 335 are checked and 334 and 336 are not.
    d.bShadowSnap = 0x05;
    // Stored as the complement of the colour's 24 bits: FF, 00, F0 turn into 00, FF, 0F, so the
    // button must receive 0x0000FF0F.
    d.dwShadowColor = 0x00FF00F0;
    d.bShadowShape = 3;
    d.wStatusBarDisplay = 4;
    d.wBrowseByPage = 1;
    // The unit is an offset from string 2728, so 2 selects the item carrying 2730.
    g_nAppUnitOfMeasure = 2;
    // With bit 0x02 clear the document shows hidden text. The stored setting starts out as 0, the
    // opposite, so the 1 found later can only come from the fill, and box 135 has to follow it.
    g_eng.doc.bViewFlags = 0;
    d.fShowHiddenText = 0;
    VwFillDocumentPage(m_hPage);

    struct ROW {
        int nId;
        UINT uWant;
    };
    const ROW rows[] = {
        {131, BST_CHECKED}, {134, BST_UNCHECKED}, {133, BST_CHECKED}, {136, BST_CHECKED},
        {139, BST_CHECKED}, {138, BST_UNCHECKED}, {135, BST_CHECKED},
        {330, BST_UNCHECKED}, {332, BST_CHECKED},
        {333, BST_CHECKED}, {334, BST_UNCHECKED}, {335, BST_CHECKED}, {336, BST_UNCHECKED},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nId);
        EXPECT_EQ(IsDlgButtonChecked(m_hPage, row.nId), row.uWant);
    }
    EXPECT_EQ(d.fShowHiddenText, 1u) << "refreshed from the document: hidden text is shown";
    EXPECT_EQ(g_lPageColor, 0x0000FF0F) << "the stored complement turned back";
    EXPECT_EQ(g_lPageShape, 3);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_hPage, 333)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_hPage, 136))) << "QuickSpots is hidden";
    EXPECT_EQ(SendMessageA(GetDlgItem(m_hPage, 144), CB_GETCOUNT, 0, 0), 6);
    EXPECT_EQ(Selected(144), 2730);
    EXPECT_EQ(Selected(146), 2732);
    EXPECT_EQ(SendMessageA(GetDlgItem(m_hPage, 157), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Selected(157), 2735);
}

TEST_F(DocumentPageTest, TextOnlyShadowDisablesTheSnapsAndHiddenTextFollowsTheDocument)
{
    // With 0 the snap boxes 333 to 336 have no effect to offer and are disabled; the previous test
    // uses 2 and finds 333 enabled.
    g_appDisplaySettings.bShadowActiveIn = 0;
    g_eng.doc.bViewFlags = 0x02;
    g_nAppUnitOfMeasure = kAppUnitUnknown;   // no item carries it: the first stays selected
    VwFillDocumentPage(m_hPage);
    EXPECT_EQ(IsDlgButtonChecked(m_hPage, 330), static_cast<UINT>(BST_CHECKED));
    for (int nId = 333; nId <= 336; ++nId) {
        SCOPED_TRACE(nId);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_hPage, nId)));
    }
    EXPECT_EQ(g_appDisplaySettings.fShowHiddenText, 0u);
    EXPECT_EQ(IsDlgButtonChecked(m_hPage, 135), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(Selected(144), 2728);
}

TEST(WinRoutines, BareNamesAreQualifiedWhenTheJoinedPathFits)
{
    const APPFILESETTINGS saved = g_appFileSettings;
    std::strcpy(g_appFileSettings.szDocuments, "/home/u/docs");
    // This folder ends in a separator and the document folder does not, so the rows show that one
    // is added only where it is needed.
    std::strcpy(g_appFileSettings.szTemplateFolder, "/home/u/tpl/");
    char szCwd[MAX_PATH] = {};
    ASSERT_NE(GetCurrentDirectoryA(sizeof(szCwd), szCwd), 0u);
    struct ROW {
        const char* name;
        const char* pszIn;
        int nFolder;
        size_t cbBuffer;
        std::string want;
    };
    // The joined "/home/u/docs/a.wpd" has 18 characters and needs 19 bytes with its terminator. A
    // size of 18 therefore leaves the bare name whole, neither cut nor half joined, and 19 is the
    // smallest that works.
    const ROW rows[] = {
        {"empty", "", 0, 260, ""},
        {"document management", "::ODMA\\1", 0, 260, "::ODMA\\1"},
        {"with a separator", "sub/a.wpd", 0, 260, "sub/a.wpd"},
        {"a web address", "http://x", 0, 260, "http://x"},
        {"behind the document folder", "a.wpd", 0, 260, "/home/u/docs/a.wpd"},
        {"behind the template folder", "a.wpt", 1, 260, "/home/u/tpl/a.wpt"},
        {"too long for the buffer", "a.wpd", 0, 18, "a.wpd"},
        {"just fits", "a.wpd", 0, 19, "/home/u/docs/a.wpd"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The real buffer is larger than any size passed in, so the small sizes in the table test
        // the limit without risking the stack.
        char sz[300] = {};
        std::strcpy(sz, row.pszIn);
        CmdQualifyPath(sz, row.cbBuffer, row.nFolder);
        EXPECT_EQ(std::string(sz), row.want);
    }
    char szWeb[300] = "see http://host";
    CmdQualifyPath(szWeb, sizeof(szWeb), 0);
    EXPECT_STREQ(szWeb, "see http://host");
    // Nothing to compare: the call only has to return.
    CmdQualifyPath(nullptr, 260, 0);

    g_appFileSettings.szDocuments[0] = '\0';
    char sz[300] = "b.wpd";
    CmdQualifyPath(sz, sizeof(sz), 0);
    // The separator is expected only if the current directory does not end in one, so that the
    // root gives "/b.wpd" and not "//b.wpd".
    EXPECT_EQ(std::string(sz), std::string(szCwd) + (szCwd[std::strlen(szCwd) - 1] == '/' ? "" : "/") + "b.wpd")
        << "an empty folder setting takes the current directory";
    g_appFileSettings = saved;
}

TEST(WinRoutines, ThePreviewClassAndTheLibraryFree)
{
    ASSERT_TRUE(VwRegisterPreviewClass());
    EXPECT_TRUE(VwRegisterPreviewClass()) << "registering again is fine";
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, kVwPreviewClass, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_SAVEBITS | CS_HREDRAW));
    EXPECT_EQ(wc.hbrBackground, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HWND h = CreateWindowExA(0, kVwPreviewClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // The window was never handed to the routine, which has to find it by itself.
    EXPECT_EQ(VwPreviewWindow(), h);
    DestroyWindow(h);
    // Small handles and the resource module are never freed.
    VwFreeLibrary(reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(32)));
    // These calls pass simply by returning, as there is no result to check.
    VwFreeLibrary(nullptr);
}

}  // namespace

namespace {

// The hook below captures nothing, so the window it answers with has to be kept at file level.
HWND g_hTipDocWnd = nullptr;

TEST(TableCellTip, TheTipStaysWhileThePointerStaysInItsCell)
{
    // The tip is a tool tip over the document window: its one tool is that window, with the
    // cell's address as its text.
    const HWND hDocWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hDocWnd, nullptr);
    g_hTipDocWnd = hDocWnd;
    const auto pfnDocWnd = g_engHooks.pfnCurDocWnd;
    g_engHooks.pfnCurDocWnd = [] { return g_hTipDocWnd; };
    // Reads the tip's text back. The tool is identified by its owner window and, because of
    // TTF_IDISHWND, by a window handle as its id. Both must match what the tip was registered
    // with, or the text stays empty.
    const auto tipText = [hDocWnd](HWND h) {
        char sz[80] = {};
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = hDocWnd;
        ti.uId = reinterpret_cast<UINT_PTR>(hDocWnd);
        ti.lpszText = sz;
        EXPECT_EQ(SendMessageA(h, TTM_GETTOOLCOUNT, 0, 0), 1);
        SendMessageA(h, TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
        return std::string(sz);
    };
    // Table 1, row 2, column 3 from 0: cell D3.
    g_tblCellSeams = TBLCELLSEAMS{TRUE, {1, 2, 3, 0}};
    // Starts as neither 0 nor 1, so a later 0 or 1 must have been written by the call.
    int nKept = -1;
    EXPECT_EQ(VwTableCellTip(nullptr, POINT{5, 5}, &nKept, TRUE), nullptr) << "reset";

    const HWND hTip = VwTableCellTip(nullptr, POINT{5, 5}, &nKept, FALSE);
    ASSERT_NE(hTip, nullptr);
    EXPECT_EQ(nKept, 1);
    // Row and column count from 0: column 3 is the fourth letter, D, and row 2 is shown as 3.
    EXPECT_EQ(tipText(hTip), "D3");

    // The same cell keeps its tip window.
    EXPECT_EQ(VwTableCellTip(hTip, POINT{6, 5}, &nKept, FALSE), hTip);
    EXPECT_EQ(nKept, 1);
    EXPECT_TRUE(IsWindow(hTip));

    // Another cell: the old tip goes and a new one comes with that cell's address.
    g_tblCellSeams.pos.lColumn = 27;
    const HWND hNext = VwTableCellTip(hTip, POINT{60, 5}, &nKept, FALSE);
    ASSERT_NE(hNext, nullptr);
    // The call destroys the tip it was given when it makes a new one, so a caller must go on with
    // the returned handle.
    EXPECT_FALSE(IsWindow(hTip));
    EXPECT_EQ(tipText(hNext), "AB3");

    // A position of kind 30 makes no tip; outside a table the tip is left as it is.
    g_tblCellSeams.pos = TBLCELLPOS{1, 2, 5, 30};
    // The tip passed in comes back alive with nKept at 0, so it still belongs to the caller, and
    // the test destroys it itself further down.
    EXPECT_EQ(VwTableCellTip(hNext, POINT{90, 5}, &nKept, FALSE), hNext);
    EXPECT_EQ(nKept, 0);
    g_tblCellSeams.fInTable = FALSE;
    EXPECT_EQ(VwTableCellTip(hNext, POINT{90, 90}, &nKept, FALSE), hNext);
    EXPECT_EQ(nKept, 0);
    DestroyWindow(hNext);

    // After a reset the same cell makes a tip again.
    g_tblCellSeams = TBLCELLSEAMS{TRUE, {1, 0, 0, 0}};
    (void)VwTableCellTip(nullptr, POINT{}, &nKept, TRUE);
    const HWND hFirst = VwTableCellTip(nullptr, POINT{5, 5}, &nKept, FALSE);
    ASSERT_NE(hFirst, nullptr);
    EXPECT_EQ(tipText(hFirst), "A1");
    (void)VwTableCellTip(nullptr, POINT{}, &nKept, TRUE);
    // The cell is the same as for hFirst, so without the reset in between the tip would have been
    // kept. The reset forgets the remembered cell but does not destroy the window.
    const HWND hAgain = VwTableCellTip(hFirst, POINT{5, 5}, &nKept, FALSE);
    ASSERT_NE(hAgain, nullptr);
    EXPECT_FALSE(IsWindow(hFirst)) << "the tip is made anew after the reset";
    EXPECT_EQ(nKept, 1);
    DestroyWindow(hAgain);
    (void)VwTableCellTip(nullptr, POINT{}, &nKept, TRUE);
    g_tblCellSeams = TBLCELLSEAMS{};
    // The hook is put back before the window goes, so that it cannot answer with a destroyed
    // window.
    g_engHooks.pfnCurDocWnd = pfnDocWnd;
    DestroyWindow(hDocWnd);
    g_hTipDocWnd = nullptr;
}

}  // namespace
