// Tests of the screen's own display fonts: the reveal-codes measures and character sets, the
// ruler's font made once and its failure, the interface font and the menu objects.
#include "format/fonts/screenfonts.h"

#include "bars/menulibrary.h"
#include "codes/revealpane.h"
#include "core/errreport.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "frame/ruler/rulerres.h"
#include "platform/afx/gdiobj.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

namespace {

// Checks the display objects that the program makes for itself: the reveal-codes font and bitmap,
// the ruler font, the interface font and the menu pens and brushes. They live in globals, so a
// test makes them through the set-up call, inspects the handles, and leaves the freeing to
// TearDown. Two switches make the font or the menu library fail on demand, and errors land in the
// fixture's own report.
class ScreenFontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngSeamCallsClear();
        g_pAppErrorReport = &m_report;
    }
    void TearDown() override
    {
        // Frees the objects whatever a test made, and turns the failure switches off so that the
        // next test starts with working libraries.
        DspDeleteRulerObjects();
        DspDeleteRevealObjects(TRUE);
        g_fOftDisplayFontFails = false;
        g_fBarMenuLibraryFails = false;
        FrmRulerFreeResources();
        // The report is a member of the fixture, so the global pointer must be cleared before the
        // fixture is destroyed.
        g_pAppErrorReport = nullptr;
        EngSeamCallsClear();
    }
    static int SeamCount(const char* pszName)
    {
        int n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == pszName ? 1 : 0;
        return n;
    }
    ERRORREPORT m_report{};
};

TEST_F(ScreenFontsTest, RevealMeasuresAreAnOddLineAndAnEvenRow)
{
    // The line is the largest odd number below the text height: 16 gives 15, and 15 gives 13. The
    // row is the line plus 5, so 20 and 18. The inset is half the line, rounded down, except for
    // the tiny height of 3, where it is 2 and not 0.
    const struct {
        int nText, nLine, nRow, nInset;
    } rows[] = {
        {16, 15, 20, 7},
        {15, 13, 18, 6},
        {20, 19, 24, 9},
        {3, 1, 6, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nText);
        int nLine = 0, nRow = 0, nInset = 0;
        DspRevealMeasures(r.nText, &nLine, &nRow, &nInset);
        EXPECT_EQ(nLine, r.nLine);
        EXPECT_EQ(nRow, r.nRow);
        EXPECT_EQ(nInset, r.nInset);
    }
}

TEST_F(ScreenFontsTest, RevealCharacterSetFollowsTheCountry)
{
    // Countries 1 to 4 have character sets of their own; 0 and the values beyond 4 get set 0.
    const BYTE kSets[] = {0, 128, 129, 136, 134, 0, 0};
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(DspRevealCharSet(c), kSets[c]);
    }
}

TEST_F(ScreenFontsTest, RevealSetUpMeasuresTheFontAndPostsTheWindowItsSize)
{
    HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // The window's pane record: sized 300 by 120, its list to be measured again after the change.
    RCWSTATE rec{};
    // A size is posted to the window only if its record says that it has been sized. The list
    // length of 40 is a mark that the set-up has to clear.
    rec.fSized = TRUE;
    rec.width = 300;
    rec.height = 120;
    rec.cbList = 40;
    // The set-up finds the pane's record through the window's user data, so it must be attached
    // before the call.
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&rec));
    DspSetupRevealCodesFont(hWnd);
    ASSERT_NE(g_dspReveal.hFont, nullptr);
    ASSERT_NE(g_dspReveal.hBitmap, nullptr);
    int nLine = 0, nRow = 0, nInset = 0;
    // The expected values come from the height of the font actually made, so the test holds for
    // any font the machine supplies.
    DspRevealMeasures(g_dspReveal.tm.tmHeight, &nLine, &nRow, &nInset);
    EXPECT_EQ(g_dspReveal.rcLineHeight, nLine);
    EXPECT_EQ(g_dspReveal.rcRowHeight, nRow);
    BITMAP bm{};
    ASSERT_NE(GetObjectA(g_dspReveal.hBitmap, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmHeight, nRow + 1);
    EXPECT_EQ(bm.bmWidth, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rec.cbList, 0u) << "the list is laid out again in the new font";
    EXPECT_NE(rec.bChanges & kRcwRepaintWhole, 0);
    MSG msg{};
    // The message is posted and not sent, so it waits in the queue; the filter takes WM_SIZE for
    // this window alone.
    ASSERT_TRUE(PeekMessageA(&msg, hWnd, WM_SIZE, WM_SIZE, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(SIZE_RESTORED));
    // The width is in the low word and the height in the high word, as Windows itself packs them.
    EXPECT_EQ(msg.lParam, MAKELPARAM(300, 120));

    // A second set-up deletes the first objects; without a size record nothing is posted.
    const HBITMAP hFirst = g_dspReveal.hBitmap;
    rec.fSized = FALSE;
    DspSetupRevealCodesFont(hWnd);
    // Asking about a deleted bitmap fails with 0, which shows that the second set-up freed the
    // first one's object.
    EXPECT_EQ(GetObjectA(hFirst, sizeof bm, &bm), 0);
    EXPECT_FALSE(PeekMessageA(&msg, hWnd, WM_SIZE, WM_SIZE, PM_REMOVE));

    // Two users: the first release keeps the objects, the second frees them.
    DspDeleteRevealObjects(FALSE);
    // The font was set up twice, so it counts two users, and one release must not take it from the
    // other.
    EXPECT_NE(g_dspReveal.hFont, nullptr);
    DspDeleteRevealObjects(FALSE);
    EXPECT_EQ(g_dspReveal.hFont, nullptr);
    EXPECT_EQ(g_dspReveal.hdcMem, nullptr);
    // The record is a local variable, so the window lets go of it before it is destroyed.
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    DestroyWindow(hWnd);
}

TEST_F(ScreenFontsTest, ARulerFontFailureReportsAndLeavesNothingMade)
{
    // Makes the font creation fail. The caller sees 0, the report holds the class and code, and
    // neither a font nor the ruler's other resources may remain half made.
    g_fOftDisplayFontFails = true;
    EXPECT_EQ(DspSetupRulerFont(), 0);
    EXPECT_EQ(m_report.dwClass, DWORD(kErrClassStartup));
    EXPECT_EQ(m_report.dwCode, DWORD(kDspRulerFontError));
    EXPECT_EQ(g_dspRuler.hFont, nullptr);
    EXPECT_FALSE(g_frmRulerRes.fMade);
}

TEST_F(ScreenFontsTest, TheInterfaceFontIsTheMessageFont)
{
    CFont font;
    ASSERT_EQ(DspCreateInterfaceFont(font), 1);
    ASSERT_NE(font.GetSafeHandle(), nullptr);
    NONCLIENTMETRICSA ncm{};
    // Windows reads the structure's size from this field, so it has to be set before the call.
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    LOGFONTA lf{};
    ASSERT_NE(GetObjectA(font.GetSafeHandle(), sizeof lf, &lf), 0);
    // The face and height are compared with the user's current setting, not with fixed values.
    EXPECT_STREQ(lf.lfFaceName, ncm.lfMessageFont.lfFaceName);
    EXPECT_EQ(lf.lfHeight, ncm.lfMessageFont.lfHeight);
}

TEST_F(ScreenFontsTest, MenuObjectsAreMadeOnceUnlessTheMenuLibraryFails)
{
    g_fBarMenuLibraryFails = true;
    EXPECT_EQ(DspCreateMenuObjects(), 0);
    // The failure comes before any pen is made, so a later call can start afresh, as the next one
    // does.
    EXPECT_EQ(g_dspMenu.hTextPen, nullptr);
    g_fBarMenuLibraryFails = false;
    ASSERT_EQ(DspCreateMenuObjects(), 1);
    // A copy of the handles, to be compared after another call. Equal handles mean that the
    // objects were kept and not made a second time.
    const DSPMENUOBJECTS first = g_dspMenu;
    EXPECT_NE(first.hHighlightBrush, nullptr);
    LOGBRUSH lb{};
    ASSERT_NE(GetObjectA(first.hMenuBrush, sizeof lb, &lb), 0);
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_MENU));
    ASSERT_EQ(DspCreateMenuObjects(), 1);
    EXPECT_EQ(g_dspMenu.hTextPen, first.hTextPen);
    EXPECT_EQ(g_dspMenu.hHighlightBrush, first.hHighlightBrush);
}

}  // namespace
