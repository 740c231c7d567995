// revealdetail_test.cpp: the started program's reveal-codes pane with "Show Codes In Detail" on:
// a text box made from the menu shows its code with the box's anchor and its box style; a date
// format put in by its command names its fields.
#include "e2e/startedpane.h"

#include "core/settingreaders.h"
#include "core/token.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RevealDetail : public StartedPane {
protected:
    void SetUp() override
    {
        m_saved = g_appRevealSettings;
        StartedPane::SetUp();
    }
    void TearDown() override
    {
        StartedPane::TearDown();
        g_appRevealSettings = m_saved;
    }
    APPREVEALSETTINGS m_saved{};
};

// The name part and the "~" parts of a code's name text.
std::string RevealDetailPart(UINT uText, size_t k)
{
    std::vector<std::string> parts(1);
    for (const char ch : WresLoadText(kWresModuleLanguage, uText)) {
        if (ch == '~')
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return k < parts.size() ? parts[k] : "(missing part)";
}

TEST_F(RevealDetail, ATextBoxsCodeShowsItsAnchorAndItsStyle)
{
    constexpr UINT kBoxName = 6356;
    const std::string strStyle = RevealDetailPart(kBoxName, 11);   // the text box style
    ASSERT_TRUE(StartedAppType("Before"));
    Idle();
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdTextBoxCreate, 0);   // Insert > Text Box
    StartedAppPumpKeys();
    CQMToken leave(kCmdSubstructureExit);   // Close Box Text: back in the document
    EXPECT_EQ(leave.Send(), 0);
    StartedAppPumpKeys();
    Idle();
    // Without the detail the code's name alone.
    g_appRevealSettings.fCodesInDetail = 0;
    ShowCodes();
    EXPECT_TRUE(PaneShows(RevealDetailPart(kBoxName, 0)));
    EXPECT_FALSE(PaneShows(strStyle));
    // With it the anchor and the style.
    g_appRevealSettings.fCodesInDetail = 1;
    RvcRefreshPane();
    Idle();
    EXPECT_TRUE(PaneShows(strStyle));
    EXPECT_TRUE(PaneShows(RevealDetailPart(kBoxName, 2) + RevealDetailPart(kBoxName, 4))) << "anchored to its paragraph";
}

TEST_F(RevealDetail, ADateFormatCodeNamesTheFieldsOfItsFormat)
{
    constexpr UINT kDateFormatName = 5920;
    ASSERT_TRUE(StartedAppType("Today"));
    Idle();
    const std::u16string strFormat = u"\uFA02.\uFA01.\uFA00";
    std::vector<WCHAR16> w(strFormat.begin(), strFormat.end());
    w.push_back(0);
    CQMToken t(kCmdDateFormat);
    ASSERT_NE(t.SetParamCount(1), 0);
    ASSERT_NE(t.SetParamString(0, w.data()), 0);
    ASSERT_EQ(t.Send(), 0);
    StartedAppPumpKeys();
    Idle();
    const std::string strFields = "[" + RevealDetailPart(kDateFormatName, 3) + "].[" + RevealDetailPart(kDateFormatName, 2) +
                                  "].[" + RevealDetailPart(kDateFormatName, 1) + "]";
    g_appRevealSettings.fCodesInDetail = 0;
    ShowCodes();
    EXPECT_TRUE(PaneShows(RevealDetailPart(kDateFormatName, 0)));
    EXPECT_FALSE(PaneShows(strFields));
    g_appRevealSettings.fCodesInDetail = 1;
    RvcRefreshPane();
    Idle();
    EXPECT_TRUE(PaneShows(strFields)) << "day, month and year by name";
}

} // namespace
