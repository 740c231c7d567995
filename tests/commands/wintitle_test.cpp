// wintitle_test.cpp: the mode texts of a document window's title suffix, as strings and on a
// window of the headless window system.
#include "commands/wintitle.h"

#include "support/dlgsupport.h"

#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TitleSuffix, AddAndRemoveKeepOnePairOfBrackets)
{
    struct ROW {
        const char* name;
        std::string before;
        bool fAdd;
        std::string text;
        std::string after;
        int iAnswer;
    } rows[] = {
        {"add to an empty suffix", "", true, "Header A", " (Header A)", 1},
        {"add a second text", " (Footnote)", true, "Header A", " (Footnote - Header A)", 1},
        {"add a text already there", " (Header A)", true, "Header A", " (Header A)", 0},
        {"add after an open bracket", " (Footnote", true, "Header A", " (Footnote - Header A)", 1},
        {"remove the last text", " (Footnote - Header A)", false, "Header A", " (Footnote)", 1},
        {"remove the first text", " (Footnote - Header A)", false, "Footnote", " (Header A)", 1},
        {"remove a middle text", " (A1 - B2 - C3)", false, "B2", " (A1 - C3)", 1},
        {"remove the only text", " (Footnote)", false, "Footnote", "", 1},
        {"remove a text not there", " (Footnote)", false, "Header A", " (Footnote)", 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::string s = row.before;
        EXPECT_EQ(row.fAdd ? EdtTitleSuffixAdd(s, row.text) : EdtTitleSuffixRemove(s, row.text), row.iAnswer);
        EXPECT_EQ(s, row.after);
    }
}

class WindowTitle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DlgTestUseResources("")) << "the mode texts";
        m_info.frameWnd = CreateWindowExA(0, "STATIC", "Report.qmd", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_info.frameWnd, nullptr);
        m_info.titleLength = 10;
        m_pSaved = FrmCurDocWndInfo();
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(m_pSaved);
        DestroyWindow(m_info.frameWnd);
        WresReset();
    }
    std::string Title() const { return EdtWindowTitle(&m_info); }
    static std::string Text(UINT n) { return WresLoadText(kWresModuleLanguage, n); }
    DOCWNDINFO m_info{};
    DOCWNDINFO* m_pSaved = nullptr;
};

TEST_F(WindowTitle, OpeningHeaderATwiceNamesItOnce)
{
    const std::string header = Text(kEdtTitleHeaderA);
    ASSERT_FALSE(header.empty());
    EXPECT_EQ(CmdSetTitleSuffix(kEdtTitleHeaderA, TRUE), 1);
    EXPECT_EQ(CmdSetTitleSuffix(kEdtTitleHeaderA, TRUE), 0);
    EXPECT_EQ(Title(), "Report.qmd (" + header + ")");
}

TEST_F(WindowTitle, RemovingAModeRestoresTheOtherAndTheLastTakesTheBrackets)
{
    const std::string note = Text(kEdtTitleFootnote);
    const std::string header = Text(kEdtTitleHeaderA);
    ASSERT_EQ(CmdSetTitleSuffix(kEdtTitleFootnote, TRUE), 1);
    ASSERT_EQ(CmdSetTitleSuffix(kEdtTitleHeaderA, TRUE), 1);
    EXPECT_EQ(Title(), "Report.qmd (" + note + " - " + header + ")");
    EdtTitleUpdateMode(kEdtTitleHeaderA, FALSE);
    EXPECT_EQ(Title(), "Report.qmd (" + note + " - " + header + ")") << "not applied";
    EdtTitleUpdateMode(kEdtTitleHeaderA, TRUE);
    EXPECT_EQ(Title(), "Report.qmd (" + note + ")");
    EdtTitleUpdateMode(kEdtTitleFootnote, TRUE);
    EXPECT_EQ(Title(), "Report.qmd");
    // The document's part is never touched, even when it holds the mode text.
    SetWindowTextA(m_info.frameWnd, ("(" + note + ")xxxxxx").c_str());
    m_info.titleLength = DWORD(note.size() + 8);
    EdtTitleUpdateMode(kEdtTitleFootnote, TRUE);
    EXPECT_EQ(Title(), "(" + note + ")xxxxxx");
}

}  // namespace
