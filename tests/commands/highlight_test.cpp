// highlight_test.cpp: the highlight commands over a selection and at the insertion point, the
// highlighter mode of a document window, the colour setting and the value option that the code
// writer reads.
#include "commands/edittest.h"

#include "commands/highlight.h"
#include "commands/settingsave.h"
#include "core/dispatch.h"
#include "core/settingreaders.h"
#include "docwnd/cursors.h"
#include "support/seamcalls.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"

#include <vector>

namespace {

class Highlight : public EditTest {
protected:
    using EditTest::Text;
    using Selection::Text;
    void SetUp() override
    {
        EditTest::SetUp();
        m_saved = g_appHighlight;
        g_appHighlight = APPHIGHLIGHT{};   // yellow (255, 255, 0), shade 100
        m_flags = kDocWndFlagsAtCreation;
        m_info.flags = &m_flags;
        FrmSetCurDocWndInfo(&m_info);
        g_eng.doc.highlightOn = 0;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        g_appHighlight = m_saved;
        g_eng.doc.highlightOn = 0;
        EditTest::TearDown();
    }
    static int Run(int (*pfn)(CQMToken*), WORD wNumber)
    {
        CQMToken tok(wNumber);
        return pfn(&tok);
    }
    static BYTES On(BYTE r = 255, BYTE g = 255, BYTE b = 0, BYTE s = 100) { return F(0xFB, {r, g, b, s}); }
    static BYTES Off(BYTE r = 255, BYTE g = 255, BYTE b = 0, BYTE s = 100) { return F(0xFC, {r, g, b, s}); }
    // Whether the formatter finds the text before offset dwAt highlighted.
    bool HighlightedAt(DWORD dwAt)
    {
        MoveTo(dwAt);
        return g_eng.doc.highlightOn != 0;
    }
    static bool CursorIs(int nKind) { return VwSetMouseCursor(kVwCursorIsKind, ULONG_PTR(nKind)) != 0; }

    APPHIGHLIGHT m_saved{};
    DOCWNDFLAGS m_flags{};
    DOCWNDINFO m_info{};
};

TEST_F(Highlight, TwiceWithoutASelectionLeavesOneOnCodeAndTheModeOff)
{
    Text({Ch("abc")}, 1);
    EXPECT_EQ(Run(HighlightToggle, 0x8532), 0);
    ExpectText({Ch("a"), On(), Ch("bc")});
    EXPECT_EQ(m_flags.highlighterMode, 1);
    EXPECT_TRUE(CursorIs(21)) << "the highlighter's pointer";

    EXPECT_EQ(Run(HighlightToggle, 0x8532), 0);
    ExpectText({Ch("a"), On(), Ch("bc")});
    EXPECT_EQ(m_flags.highlighterMode, 0);
    EXPECT_TRUE(CursorIs(1));
}

TEST_F(Highlight, WithTheModeOffAHighlightedInsertionPointLosesItsOnCode)
{
    Text({Ch("a"), On(), Ch("bc")}, 8);
    ASSERT_TRUE(HighlightedAt(8));
    EXPECT_EQ(Run(HighlightToggle, 0x8532), 0);
    ExpectText({Ch("abc")});
    EXPECT_EQ(m_flags.highlighterMode, 0) << "deleting switches nothing on";

    Text({Ch("a"), On(), Ch("bc")}, 9);
    EXPECT_EQ(Run(HighlightRemove, 0x8534), 0);
    ExpectText({Ch("abc")});
}

TEST_F(Highlight, ASelectionIsHighlightedOnceAndTheToggleTakesItAway)
{
    Text({Ch("abcd")}, 0);
    Select(1, 3);
    EXPECT_EQ(Run(HighlightToggle, 0x8532), 0);
    ExpectText({Ch("a"), On(), Ch("bc"), Off(), Ch("d")});
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection ends";
    ASSERT_TRUE(HighlightedAt(8));
    ASSERT_FALSE(HighlightedAt(Text().size() - 1));

    // Both ends now lie in highlighting of the highlighter's colour: the toggle removes it.
    Select(8, 9);
    EXPECT_EQ(Run(HighlightToggle, 0x8532), 0);
    ExpectText({Ch("a"), On(), Ch("b"), Off(), Ch("c"), On(), Off(), Ch("d")});
}

// A selection made over highlighted words from outside their codes (the start before the on
// code, the end after the off code, as a word selection from the keyboard makes it): the text
// at both ends is highlighted, so the toggle takes the highlighting away again, as the bold and
// underline toggles do (the start read as plain, and the toggle highlighted the words again).
TEST_F(Highlight, ASelectionOverHighlightedWordsFromOutsideTheirCodesLosesIt)
{
    Text({Ch("a"), On(), Ch("bc"), Off(), Ch("d")}, 0);
    const DWORD dwAfterOff = DWORD(Text().size() - 1);
    Select(1, dwAfterOff);
    EXPECT_EQ(Run(HighlightToggle, 0x8532), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection ends";
    const BYTES text = Text();
    int nLetters = 0;
    for (DWORD dw = 1; dw <= text.size(); ++dw) {
        if (text[dw - 1] == 'b' || text[dw - 1] == 'c') {
            ++nLetters;
            EXPECT_FALSE(HighlightedAt(dw)) << "after offset " << dw - 1;
        }
    }
    EXPECT_EQ(nLetters, 2);
}

TEST_F(Highlight, RemoveOverASelectionClosesAndReopensTheHighlightingAroundIt)
{
    // The off code carries the colour with red + 1, so the code writer never finds it equal to
    // the highlighting in force: it closes that at the selection's start and opens it again at
    // its end, and writes nothing of its own value.
    Text({Ch("a"), On(), Ch("bcd"), Off(), Ch("e")}, 0);
    Select(8, 9);
    EXPECT_EQ(Run(HighlightRemove, 0x8534), 0);
    ExpectText({Ch("a"), On(), Ch("b"), Off(), Ch("c"), On(), Ch("d"), Off(), Ch("e")});
    EXPECT_EQ(g_eng.doc.wSelection, 0);
}

TEST_F(Highlight, WithoutADocumentWindowTheToggleFailsAndPrintingCounts)
{
    Text({Ch("ab")}, 1);
    FrmSetCurDocWndInfo(nullptr);
    EXPECT_EQ(Run(HighlightToggle, 0x8532), -96);
    ExpectText({Ch("ab")});
    EXPECT_EQ(Run(HighlightPrint, 0x8533), -96);
    EXPECT_EQ(EdtHighlightIsPrinted(), 1) << "no window prints highlighting";
}

TEST_F(Highlight, PrintFlipsTheWindowsByte)
{
    Text({Ch("ab")}, 1);
    EXPECT_EQ(EdtHighlightIsPrinted(), 1) << "printed from the window's creation";
    EXPECT_EQ(Run(HighlightPrint, 0x8533), 0);
    EXPECT_EQ(m_flags.printHighlight, 0);
    EXPECT_EQ(EdtHighlightIsPrinted(), 0);
    g_eng.doc.bDocMode |= kEngDocModeWeb;
    EXPECT_EQ(EdtHighlightIsPrinted(), 1) << "a web document always prints it";
    g_eng.doc.bDocMode &= BYTE(~kEngDocModeWeb);
    EXPECT_EQ(Run(HighlightPrint, 0x8533), 0);
    EXPECT_EQ(m_flags.printHighlight, 1);
}

TEST_F(Highlight, ColorStoresTheFourBytesAndSavesThem)
{
    CQMToken tok(0x8535);
    ASSERT_TRUE(tok.SetParamCount(4));
    for (UINT i = 0; i < 4; ++i)
        (void)tok.SetParamInteger(i, LONG(10 + i));
    EXPECT_EQ(HighlightColor(&tok), 0);
    EXPECT_EQ(g_appHighlight.abColor[0], 10);
    EXPECT_EQ(g_appHighlight.abColor[1], 11);
    EXPECT_EQ(g_appHighlight.abColor[2], 12);
    EXPECT_EQ(g_appHighlight.bShade, 13);
    EXPECT_EQ(g_cmdSettingFlags.fHighlight, 0u) << "written, so the flag is down";
    g_appHighlight = APPHIGHLIGHT{};
    ASSERT_TRUE(AppReadHighlight());
    EXPECT_EQ(g_appHighlight.abColor[2], 12) << "read back from the registry";
    EXPECT_EQ(g_appHighlight.bShade, 13);

    (void)tok.SetParamInteger(1, 256);
    EXPECT_EQ(HighlightColor(&tok), -95);
    EXPECT_EQ(g_appHighlight.abColor[1], 11) << "a bad value changes nothing";
}

TEST_F(Highlight, TheValueOptionIsTheHighlightingInForce)
{
    Text({Ch("a"), On(1, 2, 3, 4), Ch("b")}, 0);
    EXPECT_FALSE(EdtHighlightValueOption());
    EXPECT_EQ(EdtHighlightCurrentValue(), 0u);
    MoveTo(7);
    EXPECT_TRUE(EdtHighlightValueOption());
    EXPECT_EQ(EdtHighlightCurrentValue(), 0x04030201u);
}

TEST_F(Highlight, AMouseSelectionIsHighlightedWhileTheHighlighterIsOn)
{
    int nToggles = 0;
    static int* s_pCount;
    s_pCount = &nToggles;
    CTokTestHandler hook(0x8532, [](CQMToken*) { ++*s_pCount; return 0; });
    Text({Ch("abc")}, 0);
    EdtHighlightAfterMouseSelect();
    EXPECT_EQ(nToggles, 0) << "the highlighter is off";
    m_flags.highlighterMode = 1;
    EdtHighlightAfterMouseSelect();
    EXPECT_EQ(nToggles, 0) << "nothing selected";
    Select(0, 2);
    EdtHighlightAfterMouseSelect();
    EXPECT_EQ(nToggles, 1);
}

TEST_F(Highlight, ASelectionInsideAnotherColourInterruptsIt)
{
    Text({Ch("a"), On(1, 2, 3, 4), Ch("bcd"), Off(1, 2, 3, 4), Ch("e")}, 0);
    Select(8, 9);
    EXPECT_EQ(Run(HighlightToggle, 0x8532), 0);
    // Closed before the selection and opened again after it, so "c" alone is yellow.
    ExpectText({Ch("a"), On(1, 2, 3, 4), Ch("b"), Off(1, 2, 3, 4), On(), Ch("c"), Off(), On(1, 2, 3, 4), Ch("d"),
                Off(1, 2, 3, 4), Ch("e")});
}

}  // namespace
