// wndhelpers_test.cpp: the separator label's painting and text, the display fonts of the codes
// views, the screen's font record, the scanner test, the three-state switch, the icon's metafile
// picture and the dispatch of the tracked window's messages.
#include "frame/wndhelpers.h"

#include "core/appseams.h"
#include "core/errreport.h"
#include "core/folders.h"
#include "core/startfiles.h"
#include "platform/maker/oft/oft.h"
#include "platform/userdirs.h"
#include "platform/win/dcwindow.h"
#include "platform/win/heap.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"
#include "platform/win/wingdix.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Counts the WM_PAINT messages that reach the replaced procedure. SetUp zeroes it after the label
// procedure is installed, so zero after a repaint means the label did its own painting.
int s_cLabelPrevPaints = 0;
// What the replaced procedure answers for WM_QUERYUISTATE (0x0002: keyboard cues hidden).
LRESULT s_lLabelUiState = 0;

// While set, the replaced procedure keeps the state that WM_UPDATEUISTATE sets or clears, as a
// window's own default handling does.
bool s_fLabelKeepsUiState = false;

// Answers the keyboard-cue query from s_lLabelUiState, so a test sets the cue state by writing
// that variable. Everything else, paints included, ends in the default handling.
LRESULT CALLBACK LabelPrevProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_QUERYUISTATE)
        return s_lLabelUiState;
    if (uMsg == WM_UPDATEUISTATE && s_fLabelKeepsUiState) {
        // The low word is the action (1 sets, 2 clears) and the high word holds the flags. State
        // 0x0003 with action 2 and flags 0x0002 leaves 0x0001.
        if (LOWORD(wParam) == 1)
            s_lLabelUiState |= HIWORD(wParam);
        else if (LOWORD(wParam) == 2)
            s_lLabelUiState &= ~LRESULT(HIWORD(wParam));
        return 0;
    }
    if (uMsg == WM_PAINT)
        ++s_cLabelPrevPaints;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Each test gets a fresh 200 by 20 popup whose procedure has been swapped for the label's. The
// pixel helpers read the window itself, so they see only what has been painted by then.
class SeparatorLabel : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = LabelPrevProc;
        wc.lpszClassName = "QmSeparatorLabelTest";
        // The result is not checked: nothing unregisters the class, so later tests in the same
        // process register a name that is already there.
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 20, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        // The replaced procedure's address goes into the user data before the label procedure is
        // installed, so it is in place for the first message the label handles.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&LabelPrevProc));
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrmSeparatorLabelProc));
        s_cLabelPrevPaints = 0;
    }
    void TearDown() override { DestroyWindow(m_hWnd); }
    COLORREF Pixel(int x, int y)
    {
        HDC hdc = GetDC(m_hWnd);
        const COLORREF cr = GetPixel(hdc, x, y) & 0x00FFFFFF;
        ReleaseDC(m_hWnd, hdc);
        return cr;
    }
    // The first column from the left whose pixel in row y has the colour, -1 when none.
    int FirstColumn(int y, COLORREF cr)
    {
        // 200 is the width of the window made in SetUp, so the scan covers a whole row.
        for (int x = 0; x < 200; ++x)
            if (Pixel(x, y) == cr)
                return x;
        return -1;
    }
    // The row of the etched line's shadow half.
    int ShadowRow()
    {
        // Column 199 is the window's last. It is sampled because the line runs to the right edge,
        // where the tests' short texts do not reach.
        for (int y = 0; y < 20; ++y)
            if (Pixel(199, y) == (GetSysColor(COLOR_BTNSHADOW) & 0x00FFFFFF))
                return y;
        return -1;
    }
    // UpdateWindow sends the paint at once instead of leaving it to the message queue, so pixels
    // read after this call are the new ones.
    void Repaint()
    {
        InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow(m_hWnd);
    }
    HWND m_hWnd = nullptr;
};

TEST_F(SeparatorLabel, AnEmptyTextStillDrawsItsLineFiveColumnsIn)
{
    Repaint();
    const int y = ShadowRow();
    ASSERT_GE(y, 0) << "the line reaches the right edge";
    EXPECT_EQ(FirstColumn(y, GetSysColor(COLOR_BTNSHADOW) & 0x00FFFFFF), 5);
    EXPECT_EQ(FirstColumn(y + 1, GetSysColor(COLOR_BTNHIGHLIGHT) & 0x00FFFFFF), 5) << "highlight one row below";
    EXPECT_EQ(Pixel(2, y), GetSysColor(COLOR_BTNFACE) & 0x00FFFFFF) << "the face before it";
    EXPECT_EQ(s_cLabelPrevPaints, 0) << "the label paints itself";
}

// The mnemonic's underline shows while the keyboard cues do and is left out while they are
// hidden: the text-coloured pixels of the label lose the underline's run.
TEST_F(SeparatorLabel, TheAccessKeyUnderlineFollowsTheKeyboardCues)
{
    SendMessageA(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("&Margins"));
    const COLORREF crText = GetSysColor(COLOR_WINDOWTEXT) & 0x00FFFFFF;
    // Repaints under the current cue state, then finds the longest horizontal run of text-coloured
    // pixels in the first 60 columns. The run starts again at zero in each row, so pixels of
    // different rows never join.
    const auto longestTextRun = [&] {
        Repaint();
        int nLongest = 0;
        for (int y = 0; y < 20; ++y) {
            int nRun = 0;
            for (int x = 0; x < 60; ++x) {
                // Text, text, other, text gives runs of 1, 2, 0, 1, and so a longest of 2.
                nRun = Pixel(x, y) == crText ? nRun + 1 : 0;
                nLongest = std::max(nLongest, nRun);
            }
        }
        return nLongest;
    };
    s_lLabelUiState = 0;
    const int nShown = longestTextRun();
    s_lLabelUiState = 0x0002;
    const int nHidden = longestTextRun();
    s_lLabelUiState = 0;
    // The two runs are compared with each other and not with a fixed length, which would depend on
    // the font.
    EXPECT_GT(nShown, nHidden) << "the underline under the M is the longest run of text pixels";
    EXPECT_GT(nHidden, 0) << "the text itself still shows";
}

// The label draws by its own keyboard-cue state, so a change of the cues reaches the procedure
// that keeps that state (here the replaced one) before the label is drawn again.
TEST_F(SeparatorLabel, AChangeOfTheKeyboardCuesIsKeptAndRedrawn)
{
    s_lLabelUiState = 0;
    s_fLabelKeepsUiState = true;
    SendMessageA(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("&Margins"));
    // Paints what setting the text left pending. Otherwise the first step would find an update
    // region that the cue change did not cause.
    UpdateWindow(m_hWnd);
    struct STEP {
        const char* name;
        WORD wAction;
        WORD wFlags;
        LRESULT lStateAfter;
        bool fRedrawn;
    };
    // The steps build on one another: the state goes from 0 to 0x0002, then 0x0003, then 0x0001.
    // Only a change of the 0x0002 bit calls for a redraw, so reordering the rows means working out
    // lStateAfter again.
    const STEP kSteps[] = {
        {"cues hidden", 1, 0x0002, 0x0002, true},
        {"focus rectangles only: the underline does not change", 1, 0x0001, 0x0003, false},
        {"cues shown again", 2, 0x0002, 0x0001, true},
    };
    for (const STEP& step : kSteps) {
        SCOPED_TRACE(step.name);
        // The 1 is the label's own answer, since the replaced procedure returns 0 for this
        // message.
        EXPECT_EQ(SendMessageA(m_hWnd, WM_UPDATEUISTATE, MAKEWPARAM(step.wAction, step.wFlags), 0), 1);
        EXPECT_EQ(s_lLabelUiState, step.lStateAfter) << "the replaced procedure keeps the new state";
        EXPECT_EQ(GetUpdateRect(m_hWnd, nullptr, FALSE) != FALSE, step.fRedrawn);
        // Empties the update region so that the next step sees only its own invalidation.
        UpdateWindow(m_hWnd);
    }
    // Both variables are shared by the tests of this file, so they go back to their starting
    // values.
    s_fLabelKeepsUiState = false;
    s_lLabelUiState = 0;
}

TEST_F(SeparatorLabel, TheLineFollowsTheTextAndTheTextIsSetWithOneRepaint)
{
    SendMessageA(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Margins"));
    char sz[16] = {};
    GetWindowTextA(m_hWnd, sz, sizeof sz);
    EXPECT_STREQ(sz, "Margins") << "the replaced procedure set the text";
    RECT rcUpdate{};
    // Must be asked before UpdateWindow, which empties the update region.
    EXPECT_TRUE(GetUpdateRect(m_hWnd, &rcUpdate, FALSE)) << "invalidated once redrawing is back";
    UpdateWindow(m_hWnd);
    const int y = ShadowRow();
    ASSERT_GE(y, 0);
    HDC hdc = GetDC(m_hWnd);
    SIZE size{};
    GetTextExtentPoint32A(hdc, "Margins", 7, &size);
    ReleaseDC(m_hWnd, hdc);
    // Half the measured width is a loose lower bound: a text 48 pixels wide requires the line to
    // start beyond column 29, where an empty label starts it at 5.
    EXPECT_GT(FirstColumn(y, GetSysColor(COLOR_BTNSHADOW) & 0x00FFFFFF), 5 + size.cx / 2) << "after the text";
    const COLORREF crText = GetSysColor(COLOR_WINDOWTEXT) & 0x00FFFFFF;
    long cText = 0;
    for (int x = 0; x < 60; ++x)
        for (int yy = 0; yy < 20; ++yy)
            cText += Pixel(x, yy) == crText ? 1 : 0;
    EXPECT_GT(cText, 0) << "the text in the window-text colour";
    EXPECT_EQ(SendMessageA(m_hWnd, WM_ERASEBKGND, 0, 0), 0);
}

// Works on the global font table: slot 0 is the base font, which the fixture makes and deletes
// itself, and the other slots are filled on first use. iLast is the index last selected.
class DisplayFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        LOGFONTA lf{};
        lf.lfHeight = -12;
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
        g_frmDisplayFonts.ahFonts[0] = CreateFontIndirectA(&lf);
        // -1 matches no index, so the first selection of a test is not taken for a repeat.
        g_frmDisplayFonts.iLast = -1;
        m_hdc = CreateCompatibleDC(nullptr);
        m_hOld = GetCurrentObject(m_hdc, OBJ_FONT);
    }
    void TearDown() override
    {
        // A font must not be deleted while a device context has it selected, so the original font
        // goes back first. The base font is deleted last and its slot cleared, leaving no stale
        // handle in the table.
        SelectObject(m_hdc, m_hOld);
        DeleteDC(m_hdc);
        g_fOftDisplayFontFails = false;
        FrmFreeDisplayFonts();
        DeleteObject(g_frmDisplayFonts.ahFonts[0]);
        g_frmDisplayFonts.ahFonts[0] = nullptr;
    }
    HGDIOBJ Current() { return GetCurrentObject(m_hdc, OBJ_FONT); }
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

TEST_F(DisplayFonts, ThirtyIsZeroAndTheSameIndexSelectsNothing)
{
    FrmSelectDisplayFont(m_hdc, 30);
    EXPECT_EQ(Current(), g_frmDisplayFonts.ahFonts[0]);
    EXPECT_EQ(g_frmDisplayFonts.iLast, 0);
    // Puts the original font back without the table knowing. If the next call did select
    // something, Current() would be the base font and the check would fail.
    SelectObject(m_hdc, m_hOld);
    FrmSelectDisplayFont(m_hdc, 0);
    EXPECT_EQ(Current(), m_hOld) << "0 after 30 selects nothing";

    FrmSelectDisplayFont(m_hdc, 16);
    ASSERT_NE(g_frmDisplayFonts.ahFonts[16], nullptr) << "made on first use";
    EXPECT_EQ(Current(), g_frmDisplayFonts.ahFonts[16]);
    HFONT hMade = g_frmDisplayFonts.ahFonts[16];
    // Going through index 3 changes iLast, so the second request for 16 is no repeat and has to
    // use the stored font.
    FrmSelectDisplayFont(m_hdc, 3);
    FrmSelectDisplayFont(m_hdc, 16);
    EXPECT_EQ(g_frmDisplayFonts.ahFonts[16], hMade) << "kept for the next use";

    FrmSelectDisplayFont(m_hdc, 31);
    EXPECT_EQ(Current(), g_frmDisplayFonts.ahFonts[0]) << "past 30: the base font";
}

TEST_F(DisplayFonts, AFontThatCannotBeMadeFallsBackToTheBase)
{
    g_fOftDisplayFontFails = true;
    FrmSelectDisplayFont(m_hdc, 5);
    EXPECT_EQ(Current(), g_frmDisplayFonts.ahFonts[0]);
    // The index recorded is that of the font really selected, 0 and not 5, and slot 5 stays empty.
    EXPECT_EQ(g_frmDisplayFonts.iLast, 0);
    EXPECT_EQ(g_frmDisplayFonts.ahFonts[5], nullptr);
}

TEST(ScreenFontRecord, TheDefaultWidthFollowsTheScreen)
{
    const int cxWas = GetSystemMetrics(SM_CXSCREEN);
    // The expected default is half the screen's width at 640 and 800, but a quarter at 1024.
    for (const auto& [cx, cxDefault] : {std::pair{800, 400}, std::pair{1024, 256}, std::pair{640, 320}}) {
        SCOPED_TRACE(cx);
        PlatSetSystemMetric(SM_CXSCREEN, cx);
        FRMSCREENFONTS rec{};
        ASSERT_EQ(FrmInitScreenFontRecord(&rec), &rec);
        EXPECT_EQ(rec.cxScreen, cx);
        EXPECT_EQ(rec.cxDefault, cxDefault);
        ASSERT_NE(rec.hMessageFont, nullptr);
        EXPECT_EQ(GetCurrentObject(rec.hdcScreen, OBJ_FONT), rec.hMessageFont);
        FrmFreeScreenFontRecord(&rec);
    }
    PlatSetSystemMetric(SM_CXSCREEN, cxWas);
}

// Operation 1 sets, 0 clears and 2 queries. The state lives on between calls, so the order of
// these lines matters.
TEST(ThreeStateSwitch, ClearSetAndQuery)
{
    EXPECT_EQ(FrmThreeStateSwitch(1), 1);
    EXPECT_EQ(FrmThreeStateSwitch(2), 1);
    EXPECT_EQ(FrmThreeStateSwitch(0), 1);
    EXPECT_EQ(FrmThreeStateSwitch(2), 0);
    EXPECT_EQ(FrmThreeStateSwitch(7), 1) << "any other operation";
    EXPECT_EQ(FrmThreeStateSwitch(2), 0) << "and it changes nothing";
}

TEST(Scanner, TheFlagIsSetOnlyWhenTheLibraryExistsAndNeverCleared)
{
    g_fAppScannerLibrary = FALSE;
    const std::string strLibrary = SysPathJoin(PlatUserDataDir(), kAppScannerLibrary);
    // Removes a file left by an earlier run; a file that is not there is no error.
    std::filesystem::remove(strLibrary);
    FrmDetectScanner();
    EXPECT_FALSE(g_fAppScannerLibrary) << "a fresh machine has none";
    std::filesystem::create_directories(PlatUserDataDir());
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // next detection.
    std::ofstream(strLibrary) << "x";
    FrmDetectScanner();
    EXPECT_TRUE(g_fAppScannerLibrary);
    std::filesystem::remove(strLibrary);
    FrmDetectScanner();
    EXPECT_TRUE(g_fAppScannerLibrary) << "never cleared here";
    g_fAppScannerLibrary = FALSE;
}

class IconPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        AppErrorClearFatal();
    }
    void TearDown() override
    {
        PlatHeapFailReset();
        AppErrorClearFatal();
        DestroyWindow(m_hWnd);
    }
    HWND m_hWnd = nullptr;
};

TEST_F(IconPicture, TheBlockHoldsTheModeTheExtentAndAMetafileThatDrawsTheIcon)
{
    HGLOBAL hPict = FrmIconMetafilePictureOf(m_hWnd, LoadIconA(nullptr, IDI_HAND));
    ASSERT_NE(hPict, nullptr);
    EXPECT_EQ(AppErrorLastFatal(), -1) << "no error recorded";
    auto* pPict = static_cast<METAFILEPICT*>(GlobalLock(hPict));
    ASSERT_NE(pPict, nullptr);
    // A fixed block's handle equals its address, so a difference shows that the block is movable.
    EXPECT_NE(static_cast<void*>(pPict), static_cast<void*>(hPict)) << "a movable block";
    EXPECT_EQ(pPict->mm, MM_ANISOTROPIC);
    HDC hdc = GetDC(m_hWnd);
    const int nDpiX = GetDeviceCaps(hdc, LOGPIXELSX);
    const int nDpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(m_hWnd, hdc);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    // An inch is 2540 units, and adding half the divisor rounds to nearest. A 32-pixel icon at 96
    // dpi gives (64 * 2540 + 48) / 96 = 1693.
    EXPECT_EQ(pPict->xExt, (2 * cxIcon * 2540 + nDpiX / 2) / nDpiX) << "twice the icon, in 0.01 mm";
    EXPECT_EQ(pPict->yExt, (2 * cyIcon * 2540 + nDpiY / 2) / nDpiY);
    // Played into a frame twice the icon's size, the icon's disc fills the frame.
    DibDc dib(2 * cxIcon + 8, 2 * cyIcon + 8);
    dib.Fill(0x00FFFFFF);
    // The mapping mode comes first because SetViewportExtEx has no effect in the fixed modes. The
    // viewport then scales the picture to the frame.
    SetMapMode(dib.hdc, MM_ANISOTROPIC);
    SetViewportExtEx(dib.hdc, 2 * cxIcon, 2 * cyIcon, nullptr);
    ASSERT_TRUE(PlayMetaFile(dib.hdc, pPict->hMF));
    const RECT rc = dib.PaintedBounds(0x00FFFFFF);
    EXPECT_LE(rc.left, 1);
    EXPECT_LE(rc.top, 1);
    EXPECT_GE(rc.right, 2 * cxIcon - 2) << "drawn at twice the size, not the icon's own";
    EXPECT_GE(rc.bottom, 2 * cyIcon - 2);
    // The bitmap is 8 pixels larger than the frame, so drawing past the frame would show. For a
    // 32-pixel icon the right edge must lie from 62 to 64.
    EXPECT_LT(rc.right, 2 * cxIcon + 1);
    EXPECT_EQ(dib.At(cxIcon / 3, cyIcon) & 0x00FFFFFFu, 0x00C81E1Eu) << "the icon's red disc";
    EXPECT_EQ(dib.At(cxIcon, cyIcon) & 0x00FFFFFFu, 0x00FFFFFFu) << "its white sign centred on the frame played on";
    // The block holds only the metafile's handle, so the metafile is deleted separately, while the
    // pointer is still locked.
    DeleteMetaFile(pPict->hMF);
    GlobalUnlock(hPict);
    GlobalFree(hPict);
}

TEST_F(IconPicture, EachFailureRecordsItsFatalErrorAndGivesNull)
{
    EXPECT_EQ(FrmIconMetafilePictureOf(m_hWnd, nullptr), nullptr);
    EXPECT_EQ(AppErrorLastFatal(), kFrmIconPictureNoIcon);
    AppErrorClearFatal();
    // The icon passed next is valid, so the failing allocation is the only cause left for the null
    // result.
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(FrmIconMetafilePictureOf(m_hWnd, LoadIconA(nullptr, IDI_HAND)), nullptr);
    EXPECT_EQ(AppErrorLastFatal(), kFrmIconPictureNoBlock);
    AppErrorClearFatal();
    // The program's own icon is not among this platform's resources.
    EXPECT_EQ(FrmIconMetafilePicture(m_hWnd), nullptr);
    EXPECT_EQ(AppErrorLastFatal(), kFrmIconPictureNoIcon);
}

int s_cTreeMessages = 0;
HWND s_hTreeTarget = nullptr;

// Records only the test's own message, so messages from creating or destroying windows do not
// disturb the count.
LRESULT CALLBACK TreeProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_USER + 17) {
        ++s_cTreeMessages;
        s_hTreeTarget = hWnd;
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The tree is hRoot with children hFirst and hSecond, and hDeep below hSecond; hOther and its
// child stand apart. The rows cover going down, sideways below the root, and up, which must not
// match.
TEST(DispatchIfInTree, OnlyTheTrackedWindowAndTheWindowsBelowItAreDispatched)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = TreeProc;
    wc.lpszClassName = "QmDispatchTreeTest";
    RegisterClassA(&wc);
    const auto make = [&](HWND hParent) {
        return CreateWindowExA(0, wc.lpszClassName, "", hParent != nullptr ? WS_CHILD : WS_POPUP, 0, 0, 50, 50,
                               hParent, nullptr, nullptr, nullptr);
    };
    HWND hRoot = make(nullptr);
    HWND hFirst = make(hRoot);
    HWND hSecond = make(hRoot);
    HWND hDeep = make(hSecond);
    HWND hOther = make(nullptr);
    HWND hOtherChild = make(hOther);
    struct ROW {
        const char* name;
        HWND hTracked;
        HWND hTarget;
        BOOL fDispatched;
    } rows[] = {
        {"the tracked window", hRoot, hRoot, TRUE},
        {"its first child", hRoot, hFirst, TRUE},
        {"a sibling of the first child", hRoot, hSecond, TRUE},
        {"a child of the sibling", hRoot, hDeep, TRUE},
        {"another top window", hRoot, hOther, FALSE},
        {"a child of another window", hRoot, hOtherChild, FALSE},
        {"the parent of the tracked window", hSecond, hRoot, FALSE},
        {"nothing tracked", nullptr, hRoot, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appSeams.hTrackedWnd = row.hTracked;
        s_cTreeMessages = 0;
        s_hTreeTarget = nullptr;
        // The message is built by hand and never posted, so only the function under test can
        // deliver it.
        MSG msg{row.hTarget, WM_USER + 17, 0, 0, 0, {}};
        EXPECT_EQ(FrmDispatchIfInTree(&msg), row.fDispatched);
        // The count shows a message delivered exactly once, or not at all when the function
        // returns FALSE.
        EXPECT_EQ(s_cTreeMessages, row.fDispatched ? 1 : 0);
        if (row.fDispatched) {
            EXPECT_EQ(s_hTreeTarget, row.hTarget);
        }
    }
    // Cleared before the windows go, so the global never names a destroyed window. Destroying the
    // two top windows destroys their children too.
    g_appSeams.hTrackedWnd = nullptr;
    DestroyWindow(hOther);
    DestroyWindow(hRoot);
}

}  // namespace
