// hyphenprompt_test.cpp: the hyphenation prompt and the rules of its hyphen field.
#include "commands/hyphenprompt.h"

#include "core/appseams.h"
#include "core/settingreaders.h"
#include "dialogs/21/formatdlgseams.h"
#include "dialogs/21/runseams.h"
#include "support/seamcalls.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "hyphenation" with breaks after "hy", "hyphen" and "hyphena" (2, 6, 7), the last two joined
// as a pair, and a spelling change at 8 that writes "tt" for the "t" before it.
HYPHENPROMPT HpWord()
{
    // The chosen break is left at its default, which the tests read as index 0, the break after
    // "hy"; a test that needs another one sets iChosen itself.
    HYPHENPROMPT p;
    for (char c : std::string("hyphenation"))
        p.word.push_back(WCHAR16(c));
    p.breaks.resize(4);
    p.breaks[0].wPos = 2;
    p.breaks[1].wPos = 6;
    p.breaks[1].fJoinedNext = TRUE;
    p.breaks[2].wPos = 7;
    p.breaks[3].wPos = 8;
    // One unit removed before position 8 and two inserted turn "hyphenat" into "hyphenatt", nine
    // characters, so the hyphen stands at field index 9 and the caret at 10.
    p.breaks[3].cRemoved = 1;
    p.breaks[3].inserted = {u't', u't'};
    return p;
}

// Narrows the field's text to char, which loses nothing because the word and its insertion are
// plain ASCII. The caret is handed out only to a caller that asks for it.
std::string HpShown(const HYPHENPROMPT& p, UINT* puCaret = nullptr)
{
    UINT uCaret = 0;
    std::string s;
    for (WCHAR16 c : EdtHyphenFieldText(p, &uCaret))
        s += char(c);
    if (puCaret != nullptr)
        *puCaret = uCaret;
    return s;
}

TEST(HyphenField, TheTextPutsTheHyphenAtTheChosenBreak)
{
    HYPHENPROMPT p = HpWord();
    UINT uCaret = 0;
    EXPECT_EQ(HpShown(p, &uCaret), "hy-phenation");
    EXPECT_EQ(uCaret, 3u) << "just after the hyphen";
    p.iChosen = 3;
    EXPECT_EQ(HpShown(p, &uCaret), "hyphenatt-ion") << "the spelling change replaces the t";
    EXPECT_EQ(uCaret, 10u);
}

TEST(HyphenField, ArrowsStepThroughTheStopsAndAPairMovesAsOne)
{
    HYPHENPROMPT p = HpWord();
    // The rows are one walk over the same prompt: each starts at the break the row before it left.
    // iChosen is an index into breaks, not a position, so a step right from the pair goes from 1
    // to 3 and passes over index 2.
    struct ROW {
        WPARAM wKey;
        int nAnswer;
        size_t iChosen;
    } rows[] = {
        {VK_LEFT, kHyphenFieldIgnore, 0},    // at the first stop nothing moves
        {VK_RIGHT, kHyphenFieldMoved, 1},    // the pair 6/7
        {VK_RIGHT, kHyphenFieldMoved, 3},    // past the pair's second break
        {VK_RIGHT, kHyphenFieldIgnore, 3},   // the last stop
        {VK_LEFT, kHyphenFieldMoved, 1},     // back onto the pair's first break
        {VK_LEFT, kHyphenFieldMoved, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wKey == VK_LEFT ? "left" : "right");
        EXPECT_EQ(EdtHyphenFieldMessage(&p, WM_KEYDOWN, row.wKey, 0), row.nAnswer);
        EXPECT_EQ(p.iChosen, row.iChosen);
    }
}

TEST(HyphenField, EditingIsIgnoredAndOtherKeysPass)
{
    HYPHENPROMPT p = HpWord();
    p.iChosen = 1;
    EXPECT_EQ(EdtHyphenFieldMessage(&p, WM_KEYDOWN, VK_BACK, 0), kHyphenFieldIgnore);
    EXPECT_EQ(EdtHyphenFieldMessage(&p, WM_KEYDOWN, VK_DELETE, 0), kHyphenFieldIgnore);
    EXPECT_EQ(EdtHyphenFieldMessage(&p, WM_CHAR, 'x', 0), kHyphenFieldIgnore);
    // The double click is at field index 2, where the nearest stop is break 0, so treating it as a
    // single click would change iChosen from 1 to 0.
    EXPECT_EQ(EdtHyphenFieldMessage(&p, WM_LBUTTONDBLCLK, 0, 2), kHyphenFieldIgnore);
    EXPECT_EQ(EdtHyphenFieldMessage(&p, WM_KEYDOWN, VK_HOME, 0), kHyphenFieldPass);
    EXPECT_EQ(EdtHyphenFieldMessage(&p, WM_SETFOCUS, 0, 0), kHyphenFieldPass);
    EXPECT_EQ(p.iChosen, 1u) << "none of them moved the hyphen";
}

TEST(HyphenField, AClickMovesToTheNearestStop)
{
    HYPHENPROMPT p = HpWord();
    p.iChosen = 1;   // "hyphen-ation": the hyphen at field index 6
    struct ROW {
        const char* name;
        UINT uClick;
        size_t iChosen;
    } rows[] = {
        {"on the first letter", 0, 0},
        {"between 2 and 6, nearer 2", 3, 0},
        {"a tie at 4 keeps the earlier stop", 4, 0},
        {"on the hyphen itself", 6, 1},
        {"after the hyphen, word position 7: a tie between 6 and 8", 8, 1},
        {"word position 8: the spelling change", 9, 3},
        {"far right", 12, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Click indexes count the characters shown, hyphen included, so each row needs the hyphen
        // back at index 6 first. An index beyond it is one more than the word position: 9 means
        // position 8, the stop of break 3.
        p.iChosen = 1;
        EXPECT_EQ(EdtHyphenFieldMessage(&p, WM_LBUTTONDOWN, 0, row.uClick), kHyphenFieldMoved);
        EXPECT_EQ(p.iChosen, row.iChosen);
    }
}

class HyphenPrompt : public testing::Test {
protected:
    void SetUp() override
    {
        // The seams, the prompt counter and the call log are globals; without a fresh start the
        // expected counts and the empty log would depend on the tests run before.
        g_appSeams.dwInputState = 0;
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_dlgFormatSeams = DLGFORMATSEAMS{};
        g_edtHyphen = EDTHYPHENSTATE{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_appSeams.dwInputState = 0;
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_dlgFormatSeams = DLGFORMATSEAMS{};
    }
};

TEST_F(HyphenPrompt, NotAllowedAnswersMinusOneAtOnce)
{
    HYPHENPROMPT p = HpWord();
    // The quiet state is refused before a dialog is opened or a prompt counted, although this
    // prompt has breaks to offer.
    g_appSeams.dwInputState = kAppInputQuiet;
    EXPECT_EQ(EdtPromptHyphenation(&p), -1);
    EXPECT_TRUE(EngSeamCalls().empty()) << "no dialog";
    EXPECT_EQ(g_edtHyphen.cPrompts, 0u);

    g_appSeams.dwInputState = 0;
    HYPHENPROMPT none;
    EXPECT_EQ(EdtPromptHyphenation(&none), -1) << "no break to choose";
}

TEST_F(HyphenPrompt, TheDialogChoosesAndThePromptCounts)
{
    HYPHENPROMPT p = HpWord();
    g_dlgRunSeams.nResult = 0;
    g_dlgFormatSeams.iHyphenChoice = 2;   // the pair's second break
    g_dlgFormatSeams.bHyphenResult = 131;
    EXPECT_EQ(EdtPromptHyphenation(&p), 0);
    EXPECT_EQ(EngSeamLastValue("CHyphenDlg"), 97);
    EXPECT_EQ(p.iChosen, 1u) << "a pair answers its first break";
    EXPECT_EQ(p.bResult, 131);
    EXPECT_EQ(g_edtHyphen.cPrompts, 1u);

    // A cancelled prompt is counted as well, so the count goes from 1 to 2.
    g_dlgRunSeams.nResult = -1;
    g_dlgFormatSeams.iHyphenChoice = -1;
    EXPECT_EQ(EdtPromptHyphenation(&p), -1) << "cancelled";
    EXPECT_EQ(g_edtHyphen.cPrompts, 2u);
}

}  // namespace
