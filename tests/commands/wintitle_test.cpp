// wintitle_test.cpp: the mode texts of a document window's title suffix, as strings and on a
// window of the headless window system.
#include "commands/wintitle.h"

#include "support/dlgsupport.h"

#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The answer is 1 when the suffix changed and 0 when it was left as it was. Texts are joined with
// " - " inside one pair of brackets that opens after a space.
TEST(TitleSuffix, AddAndRemoveKeepOnePairOfBrackets)
{
    struct ROW {
        const char* name;
        std::string before;
        bool fAdd;
        std::string text;
        std::string after;
        // Removing B2 from " (A1 - B2 - C3)" must take one separator with it, and removing the
        // only text takes the space and brackets too, leaving an empty string.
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
        // Both functions edit the string in place, so each row works on a copy and the result is
        // compared with after.
        std::string s = row.before;
        EXPECT_EQ(row.fAdd ? EdtTitleSuffixAdd(s, row.text) : EdtTitleSuffixRemove(s, row.text), row.iAnswer);
        EXPECT_EQ(s, row.after);
    }
}

class WindowTitle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mode texts come from resources, so these must be in place before a test calls Text
        // or sets a suffix.
        ASSERT_TRUE(DlgTestUseResources("")) << "the mode texts";
        m_info.frameWnd = CreateWindowExA(0, "STATIC", "Report.qmd", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_info.frameWnd, nullptr);
        // "Report.qmd" is 10 characters long. This length divides the caption: what lies before it
        // is the document's name, what follows is the suffix that the mode texts go into.
        m_info.titleLength = 10;
        m_pSaved = FrmCurDocWndInfo();
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        // The earlier window info goes back first, so the current document does not point at a
        // window that is being destroyed or at a fixture that is about to go.
        FrmSetCurDocWndInfo(m_pSaved);
        DestroyWindow(m_info.frameWnd);
        WresReset();
    }
    std::string Title() const { return EdtWindowTitle(&m_info); }
    // Expected titles are built from the loaded texts, so most checks do not depend on the wording
    // in the resources.
    static std::string Text(UINT n) { return WresLoadText(kWresModuleLanguage, n); }
    DOCWNDINFO m_info{};
    DOCWNDINFO* m_pSaved = nullptr;
};

TEST_F(WindowTitle, OpeningHeaderATwiceNamesItOnce)
{
    const std::string header = Text(kEdtTitleHeaderA);
    ASSERT_FALSE(header.empty());
    EXPECT_EQ(CmdSetTitleSuffix(kEdtTitleHeaderA, TRUE), 1);
    // The second call finds the text already in the suffix, so it answers 0 and the title keeps a
    // single copy.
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
    // With FALSE as second argument the call leaves the title alone; the same call with TRUE takes
    // the text out.
    EdtTitleUpdateMode(kEdtTitleHeaderA, FALSE);
    EXPECT_EQ(Title(), "Report.qmd (" + note + " - " + header + ")") << "not applied";
    EdtTitleUpdateMode(kEdtTitleHeaderA, TRUE);
    EXPECT_EQ(Title(), "Report.qmd (" + note + ")");
    EdtTitleUpdateMode(kEdtTitleFootnote, TRUE);
    EXPECT_EQ(Title(), "Report.qmd");
    // The document's part is never touched, even when it holds the mode text.
    SetWindowTextA(m_info.frameWnd, ("(" + note + ")xxxxxx").c_str());
    // The brackets and the six x's add 8 to the note's length, so the whole caption counts as the
    // document's name and the suffix is empty. A search through the full caption would wrongly cut
    // the name.
    m_info.titleLength = DWORD(note.size() + 8);
    EdtTitleUpdateMode(kEdtTitleFootnote, TRUE);
    EXPECT_EQ(Title(), "(" + note + ")xxxxxx");
}

// The main-text mode text marks a title drawn for an unchanged document: it is the short word a
// caption carries, and it goes the first time the document holds unsaved changes, leaving the
// document's name and any substructure's text.
TEST_F(WindowTitle, TheUnmodifiedTextGoesOnceTheDocumentChanges)
{
    const std::string mark = Text(kEdtTitleMainText);
    EXPECT_EQ(mark, "unmodified");
    const std::string header = Text(kEdtTitleHeaderA);
    // g_eng is shared with other tests, so the modified byte is saved here and put back after the
    // loop.
    const BYTE bSaved = g_eng.doc.bModified;
    struct ROW { const char* name; BYTE bModified; bool fHeader; std::string after; int iAnswer; };
    // Either of the bits 0x01 and 0x02 counts as a change, and 0x04 alone does not. In the header
    // row the suffix goes from both texts to the header alone, so the brackets stay.
    const ROW rows[] = {
        {"unchanged: the text stays", 0x00, false, "Report.qmd (" + mark + ")", 0},
        {"changed: only the name is left", 0x01, false, "Report.qmd", 1},
        {"changed while saved only by the second bit", 0x02, false, "Report.qmd", 1},
        {"a change bit outside the two leaves it", 0x04, false, "Report.qmd (" + mark + ")", 0},
        {"a header's text stays", 0x01, true, "Report.qmd (" + header + ")", 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The caption is set back to the bare name for each row, because rows that keep their text
        // would otherwise pass it on and the add below would answer 0. titleLength still fits,
        // being 10 throughout.
        SetWindowTextA(m_info.frameWnd, "Report.qmd");
        ASSERT_EQ(CmdSetTitleSuffix(kEdtTitleMainText, TRUE), 1);
        if (row.fHeader) {
            ASSERT_EQ(CmdSetTitleSuffix(kEdtTitleHeaderA, TRUE), 1);
        }
        g_eng.doc.bModified = row.bModified;
        EXPECT_EQ(EdtDropUnchangedModeText(), row.iAnswer);
        EXPECT_EQ(Title(), row.after);
        // This holds for the unchanged rows as well: there the text is still shown, but the bits
        // again give no reason to drop it.
        EXPECT_EQ(EdtDropUnchangedModeText(), 0) << "once gone, nothing more";
    }
    g_eng.doc.bModified = bSaved;
}

}  // namespace
