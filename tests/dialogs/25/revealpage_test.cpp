// revealpage_test.cpp: the Reveal Codes page of the display settings in a sheet, headless: its
// controls filled from the settings, each control marking its change, the colours following the
// system-colours box, the font dialog's choice, the sample painted in the chosen colours, and
// Apply sending one PrefRevealCodes with the changed cells only.
#include "dialogs/25/revealpage.h"
#include "dialogs/25/displaysheet.h"

#include "support/dlgsupport.h"

#include "bars/controls/glb.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "platform/maker/oft/fontdlgseams.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/maker/wres/wres.h"
#include "print/printcmds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The cells of each PrefRevealCodes sent: -1 for a cell left unset; the face apart.
struct SENT {
    std::vector<LONG> cells;
    std::string strFace;
};
std::vector<SENT> g_rpSent;
int RpRecord(CQMToken* pToken)
{
    SENT s;
    for (UINT i = 0; i < kRvcPrefCells; ++i)
        s.cells.push_back(pToken->HasParam(i) ? pToken->ParamValue(i) : -1);
    if (pToken->HasParam(0))
        (void)CmdTextParam(*pToken, 0, &s.strFace);
    g_rpSent.push_back(s);
    return 0;
}

class RevealCodesPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string strDialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(DlgTestUseResources(strDialogs));
        m_saved = g_appRevealSettings;
        APPREVEALSETTINGS& s = g_appRevealSettings;
        std::snprintf(s.szFontFace, sizeof s.szFontFace, "%s", "Liberation Sans");
        s.wFontSize = 15;
        s.fSpacesAsDiamonds = 1;
        s.fWrapAtWindow = 0;
        s.fCodesInDetail = 1;
        s.fCodesInGoTo = 0;
        s.fSystemColors = 0;
        s.dwTextColor = RGB(10, 20, 30);
        s.dwBackgroundColor = RGB(200, 220, 240);
        g_rpSent.clear();
        g_oftFontDlgSeams = OFTFONTDLGSEAMS{};
        // The pickers are graphic list boxes, whose class the program registers at start-up.
        GlbRegisterClass(nullptr);
        m_sheet.AddPage(&m_page);
        ASSERT_TRUE(m_sheet.Create());
        m_hPage = m_page.m_hWnd;
        ASSERT_NE(m_hPage, nullptr);
    }
    void TearDown() override
    {
        if (m_sheet.m_hWnd != nullptr)
            m_sheet.DestroyWindow();
        g_appRevealSettings = m_saved;
        g_oftFontDlgSeams = OFTFONTDLGSEAMS{};
        GlbResetShared();
        WresReset();
    }
    bool Checked(int nId) const { return IsDlgButtonChecked(m_hPage, nId) == BST_CHECKED; }
    bool Enabled(int nId) const { return IsWindowEnabled(GetDlgItem(m_hPage, nId)) != FALSE; }
    // A click on a check box: its state flips and the page hears of it.
    void Click(int nId)
    {
        CheckDlgButton(m_hPage, nId, Checked(nId) ? BST_UNCHECKED : BST_CHECKED);
        SendMessageA(m_hPage, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), LPARAM(GetDlgItem(m_hPage, nId)));
    }
    bool ApplyEnabled() const { return IsWindowEnabled(GetDlgItem(m_sheet.m_hWnd, ID_APPLY_NOW)) != FALSE; }

    APPREVEALSETTINGS m_saved{};
    CTokTestHandler m_pref{kCmdPrefRevealCodes, RpRecord};
    CRevealCodesPage m_page;
    CPropertySheet m_sheet{"Settings"};
    HWND m_hPage = nullptr;
};

TEST_F(RevealCodesPageTest, TheControlsShowTheSettingsAndTheColoursFollowTheSystemBox)
{
    EXPECT_TRUE(Checked(kRvcPageDiamondsBox));
    EXPECT_FALSE(Checked(kRvcPageWrapBox));
    EXPECT_TRUE(Checked(kRvcPageDetailBox));
    EXPECT_FALSE(Checked(kRvcPageGoToBox));
    EXPECT_FALSE(Checked(kRvcPageSystemBox));
    for (int nId = kRvcPageTextLabel; nId <= kRvcPageBackPicker; ++nId)
        EXPECT_TRUE(Enabled(nId)) << nId;
    EXPECT_EQ(m_page.Page().crText, RGB(10, 20, 30));
    EXPECT_EQ(m_page.Page().dwChanged, 0u);
    EXPECT_FALSE(ApplyEnabled());

    Click(kRvcPageSystemBox);
    for (int nId = kRvcPageTextLabel; nId <= kRvcPageBackPicker; ++nId)
        EXPECT_FALSE(Enabled(nId)) << "system colours: the pickers wait";
    EXPECT_EQ(m_page.Page().dwChanged, DWORD(kRvcPageSystemColours));
    EXPECT_TRUE(ApplyEnabled());
    Click(kRvcPageSystemBox);
    EXPECT_TRUE(Enabled(kRvcPageTextPicker));
}

TEST_F(RevealCodesPageTest, ApplySendsOnlyTheChangedCells)
{
    Click(kRvcPageWrapBox);
    Click(kRvcPageDetailBox);
    SendMessageA(m_hPage, WM_COMMAND, MAKEWPARAM(kRvcPageTextPicker, BN_CLICKED), 0);
    m_sheet.PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(g_rpSent.size(), 1u);
    const std::vector<LONG>& c = g_rpSent[0].cells;
    EXPECT_EQ(c[0], -1) << "the font did not change";
    EXPECT_EQ(c[4], -1) << "the diamonds box was left";
    EXPECT_EQ(c[5], 1) << "wrap turned on";
    EXPECT_EQ(c[6], 0) << "detail turned off";
    // The text colour: red in cell 8, green in cell 10, blue in cell 9.
    EXPECT_EQ(c[8], 10);
    EXPECT_EQ(c[10], 20);
    EXPECT_EQ(c[9], 30);
    EXPECT_EQ(c[11], -1) << "the background was not changed";
    EXPECT_EQ(c[15], -1);
    EXPECT_EQ(m_page.Page().dwChanged, 0u) << "applied changes are forgotten";

    // With system colours on no colour cell goes out.
    g_rpSent.clear();
    SendMessageA(m_hPage, WM_COMMAND, MAKEWPARAM(kRvcPageBackPicker, BN_CLICKED), 0);
    Click(kRvcPageSystemBox);
    m_sheet.PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(g_rpSent.size(), 1u);
    EXPECT_EQ(g_rpSent[0].cells[11], -1);
    EXPECT_EQ(g_rpSent[0].cells[15], 1);
}

// The pickers are colour lists: each shows its colour (the system's with system colours on), and
// a colour picked from one's palette becomes the page's colour, which Apply sends.
TEST_F(RevealCodesPageTest, AColourPickedInAPickerIsTheColourApplySends)
{
    const HWND hText = GetDlgItem(m_hPage, kRvcPageTextPicker);
    const HWND hBack = GetDlgItem(m_hPage, kRvcPageBackPicker);
    ASSERT_NE(hText, nullptr);
    ASSERT_NE(hBack, nullptr);
    const auto Shown = [](HWND h) { return COLORREF(SendMessageA(h, kGlbMsgCurrent, 0, 0) & 0x00FFFFFF); };
    EXPECT_TRUE(IsWindowVisible(hText));
    EXPECT_EQ(Shown(hText), RGB(10, 20, 30));
    EXPECT_EQ(Shown(hBack), RGB(200, 220, 240));
    Click(kRvcPageSystemBox);
    EXPECT_EQ(Shown(hText), GetSysColor(COLOR_BTNTEXT) & 0x00FFFFFF);
    Click(kRvcPageSystemBox);
    EXPECT_EQ(Shown(hText), RGB(10, 20, 30)) << "the page's own colour again";
    m_page.SetModified(FALSE);
    const DWORD dwBefore = m_page.Page().dwChanged;

    // The background picker's palette, its red cell (the recently-used row's 7 cells first).
    auto* pList = reinterpret_cast<CGLBList*>(GetPropA(hBack, kGlbListProp));
    ASSERT_NE(pList, nullptr);
    SendMessageA(pList->m_hGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    const HWND hPopup = QmidPaletteDropped(pList->m_hGrid);
    ASSERT_NE(hPopup, nullptr) << "the picker dropped its palette";
    RECT rc{};
    ASSERT_TRUE(QmidPaletteCellRect(hPopup, 7 + 30, &rc));
    SendMessageA(hPopup, WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 3, rc.top + 3));
    EXPECT_EQ(m_page.Page().crBack, RGB(255, 0, 0));
    EXPECT_EQ(m_page.Page().crText, RGB(10, 20, 30)) << "the other picker's colour stays";
    EXPECT_EQ(m_page.Page().dwChanged & ~dwBefore, DWORD(kRvcPageBackColour));
    EXPECT_TRUE(ApplyEnabled());
    m_sheet.PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(g_rpSent.size(), 1u);
    const std::vector<LONG>& c = g_rpSent[0].cells;
    // The background: red in cell 11, green in cell 13, blue in cell 12.
    EXPECT_EQ(c[11], 255);
    EXPECT_EQ(c[13], 0);
    EXPECT_EQ(c[12], 0);
    EXPECT_EQ(c[8], -1) << "the text colour was not changed";
}

TEST_F(RevealCodesPageTest, TheFontDialogsChoiceBecomesTheFaceAndTheHeight)
{
    // Cancelled: nothing changes.
    SendMessageA(m_hPage, WM_COMMAND, MAKEWPARAM(kRvcPageFontButton, BN_CLICKED), 0);
    EXPECT_EQ(m_page.Page().dwChanged, 0u);
    // 10 points is a height of 10 x 5 / 3, rounded up: 17.
    g_oftFontDlgSeams = OFTFONTDLGSEAMS{TRUE, "Liberation Mono", 10};
    SendMessageA(m_hPage, WM_COMMAND, MAKEWPARAM(kRvcPageFontButton, BN_CLICKED), 0);
    EXPECT_STREQ(m_page.Page().szFace, "Liberation Mono");
    EXPECT_EQ(m_page.Page().wFontSize, 17);
    m_sheet.PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(g_rpSent.size(), 1u);
    EXPECT_EQ(g_rpSent[0].strFace, "Liberation Mono");
    EXPECT_EQ(g_rpSent[0].cells[1], 17);
    EXPECT_EQ(g_rpSent[0].cells[5], -1);
}

TEST_F(RevealCodesPageTest, TheSamplePaintsInTheChosenColoursInsideItsMargin)
{
    HWND hSample = GetDlgItem(m_hPage, kRvcPageSample);
    ASSERT_NE(hSample, nullptr);
    RECT rc{};
    GetClientRect(hSample, &rc);
    ASSERT_GT(rc.right, 8);
    HDC hdc = GetDC(hSample);
    auto Pixel = [&](int x, int y) {
        InvalidateRect(hSample, nullptr, TRUE);
        UpdateWindow(hSample);
        return GetPixel(hdc, x, y);
    };
    EXPECT_EQ(Pixel(3, 3), RGB(200, 220, 240)) << "the background colour inside the margin";
    EXPECT_NE(Pixel(0, 0), RGB(200, 220, 240)) << "the 2-pixel margin is left";
    Click(kRvcPageSystemBox);
    EXPECT_EQ(Pixel(3, 3), GetSysColor(COLOR_BTNFACE)) << "system colours: the face colour";
    ReleaseDC(hSample, hdc);
}

// The dialog command of the pane's context menu opens the display settings sheet on the Reveal
// Codes page (its caption the sheet's); OK sends the page's changes, then PrefSave; Cancel sends
// nothing.
TEST_F(RevealCodesPageTest, ItsDialogCommandOpensTheSheetOnThePageAndOKSendsTheChangesAndSaves)
{
    static int s_cSaves = 0;
    s_cSaves = 0;
    CTokTestHandler save(kCmdPrefSave, [](CQMToken*) {
        ++s_cSaves;
        return 0;
    });
    const struct {
        const char* name;
        int nButton;
        size_t cSent;
        int cSaves;
    } rows[] = {
        {"OK", IDOK, 1, 1},
        {"Cancel", IDCANCEL, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_rpSent.clear();
        s_cSaves = 0;
        DlgTestScript script;
        bool fOnPage = false;
        script.Set({[&](HWND hSheet) {
            const HWND hPage = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            fOnPage = hPage != nullptr && GetDlgItem(hPage, kRvcPageWrapBox) != nullptr;
            if (hPage != nullptr) {
                CheckDlgButton(hPage, kRvcPageWrapBox, BST_CHECKED);
                SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(kRvcPageWrapBox, BN_CLICKED),
                             LPARAM(GetDlgItem(hPage, kRvcPageWrapBox)));
            }
            DlgTestScript::Press(hSheet, row.nButton);
        }});
        SetActiveWindow(script.Owner());
        CQMToken tok(kCmdPrefRevealCodesDlg);
        EXPECT_EQ(tok.Send(), 0);
        EXPECT_EQ(script.StepsRun(), 1u) << "the sheet opened";
        ASSERT_EQ(script.Captions().size(), 1u);
        EXPECT_FALSE(WresLoadText(kWresModuleLanguage, kDlgDisplaySheetCaption).empty());
        EXPECT_EQ(script.Captions()[0], WresLoadText(kWresModuleLanguage, kDlgDisplaySheetCaption));
        EXPECT_TRUE(fOnPage) << "the sheet shows the Reveal Codes page";
        EXPECT_EQ(script.Overruns(), 0);
        ASSERT_EQ(g_rpSent.size(), row.cSent);
        if (row.cSent != 0) {
            EXPECT_EQ(g_rpSent[0].cells[5], 1) << "wrap turned on";
        }
        EXPECT_EQ(s_cSaves, row.cSaves);
    }
}

}  // namespace
