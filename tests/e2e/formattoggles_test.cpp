// formattoggles_test.cpp: the on/off format codes a user switches where he types. Block Protect
// turned on opens a protected block at the insertion point and checks its item; turned on again
// there, it closes the block (the item's check goes off); over a selection it puts the pair
// around the selection. Undo takes each step back and Redo each forward, the check with them;
// the character switches of the same commands turn off again as well.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "core/exec.h"
#include "core/itemstate.h"
#include "engine/tokenparam.h"
#include "format/pageseams.h"

#include <string>
#include <vector>

namespace formattoggles_e2e {

constexpr WORD kProtectBegin = 0x26D4;
constexpr WORD kProtectEnd = 0x27D4;

bool ProtectChecked()
{
    return (TokQueryCommandState(kCmdBlockProtectToggle) & kTokStateOn) != 0;
}

// The visible text, a letter each, the codes of the table as their marks, other codes and the
// spaces left out.
struct CODEMARK {
    WORD wCode;
    char cMark;
};
std::string Marked(const std::vector<BYTE>& text, std::initializer_list<CODEMARK> marks)
{
    std::string s;
    for (size_t i = 0; i < text.size();) {
        const BYTE b = text[i];
        if (b >= 0xD0 && b <= 0xEF && i + 3 < text.size()) {
            const WORD w = WORD(b | (text[i + 1] << 8));
            for (const CODEMARK& m : marks)
                if (m.wCode == w)
                    s += m.cMark;
            i += std::max<size_t>(size_t(text[i + 2] | (text[i + 3] << 8)), 1);
            continue;
        }
        if (b > 0x20 && b < 0x7F)
            s += char(b);
        ++i;
    }
    return s;
}

// One command a user gives, then the block codes in the text ('[' the begin, ']' the end) and
// the item's check.
struct PROTECTSTEP {
    const char* pszCommand;
    const char* pszText;
    bool fChecked;
};

class FormatToggles : public EndToEnd {
protected:
    static std::string ProtectMarked()
    {
        return Marked(Visible(g_eng.hDocCurrent), {{kProtectBegin, '['}, {kProtectEnd, ']'}});
    }
    static void ExpectProtectSteps(std::initializer_list<PROTECTSTEP> steps)
    {
        for (const PROTECTSTEP& step : steps) {
            SCOPED_TRACE(std::string(step.pszCommand) + " to " + step.pszText);
            ASSERT_EQ(Command(step.pszCommand), 0);
            EXPECT_EQ(ProtectMarked(), step.pszText);
            EXPECT_EQ(ProtectChecked(), step.fChecked);
        }
    }
};

// Typed text, Block Protect twice: the first opens the block at the insertion point, the second
// closes it there; the check follows. Each Undo takes one step back, each Redo one forward.
TEST_F(FormatToggles, BlockProtectTurnsOffAgainAndUndoTakesEachStepBack)
{
    ASSERT_EQ(Typed("Some text"), 0);
    ASSERT_FALSE(ProtectChecked());
    ExpectProtectSteps({
        {"BlockProtectToggle", "Sometext[", true},
        {"BlockProtectToggle", "Sometext[]", false},
        {"Undo", "Sometext[", true},
        {"Undo", "Sometext", false},
        {"Redo", "Sometext[", true},
        {"Redo", "Sometext[]", false},
        {"Undo", "Sometext[", true},
        {"Redo", "Sometext[]", false},
    });
}

// The block closed and text typed on: the text after the end is not protected.
TEST_F(FormatToggles, TextTypedAfterTheBlockIsClosedStandsOutsideIt)
{
    ASSERT_EQ(Typed("ab"), 0);
    ASSERT_EQ(Command("BlockProtectToggle"), 0);
    ASSERT_EQ(Typed("cd"), 0);
    EXPECT_TRUE(ProtectChecked()) << "inside the block";
    ASSERT_EQ(Command("BlockProtectToggle"), 0);
    ASSERT_EQ(Typed("ef"), 0);
    EXPECT_EQ(ProtectMarked(), "ab[cd]ef");
    EXPECT_FALSE(ProtectChecked());
}

// Over a selection Block Protect puts the pair around it and ends the selection; inside the block
// it closes the block at the insertion point, and the end the block had goes. Undo takes each
// step back.
TEST_F(FormatToggles, BlockProtectOverASelectionAndOffInsideTheBlock)
{
    ASSERT_EQ(Typed("Keep these together"), 0);
    ASSERT_EQ(Command("SelectWordPrevious"), 0);
    ASSERT_NE(g_eng.doc.wSelection, 0);
    ASSERT_EQ(Command("BlockProtectToggle"), 0);
    EXPECT_EQ(ProtectMarked(), "Keepthese[together]");
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection was ended";
    EXPECT_TRUE(ProtectChecked()) << "the insertion point stands at the block's start";
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Command("PosCharNext"), 0);
    ASSERT_TRUE(ProtectChecked()) << "inside the block";
    ExpectProtectSteps({
        {"BlockProtectToggle", "Keepthese[tog]ether", false},
        {"Undo", "Keepthese[together]", true},
        {"Undo", "Keepthesetogether", false},
    });
}

// A block left open at the end of one document is that document's: in a new document Block
// Protect reads off where the user types, and its first use opens a block there. Before, the
// block's state stayed in force, the item read checked and the first toggle wrote a stray end.
TEST_F(FormatToggles, ANewDocumentHasNoBlockOpenFromTheDocumentBefore)
{
    ASSERT_EQ(Typed("ab"), 0);
    ASSERT_EQ(Command("BlockProtectToggle"), 0);
    ASSERT_EQ(Typed("cd"), 0);
    FormatDocument();
    ASSERT_TRUE(ProtectChecked()) << "the block stands open at the end of the first document";
    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed("Some text"), 0);
    EXPECT_FALSE(ProtectChecked());
    ExpectProtectSteps({
        {"BlockProtectToggle", "Sometext[", true},
        {"BlockProtectToggle", "Sometext[]", false},
    });
}

// The on/off settings the format-code commands put in where the user types: each turned on and
// then off again reads back off where the insertion point stands, and each Undo takes one step
// back and each Redo one forward, the setting's state with them. A character switch turns off by
// an off code after the on code; a page switch by taking its on code out again. A full format
// after each step keeps the codes where they stand and the setting as it read.
struct SwitchRow {
    const char* pszCommand;
    const char* pszQuery;   // the query that reads the setting in force
    WORD wCode;
    int cOffCodes;          // the setting's codes in the text once it is turned off again
};

void PrintTo(const SwitchRow& row, std::ostream* os)
{
    *os << row.pszCommand;
}

class FormatSwitches : public FormatToggles, public ::testing::WithParamInterface<SwitchRow> {
protected:
    static long CodesOf(WORD wCode)
    {
        const std::string strMarked = Marked(Visible(g_eng.hDocCurrent), {{wCode, '#'}});
        return long(std::count(strMarked.begin(), strMarked.end(), '#'));
    }
};

TEST_P(FormatSwitches, TurnedOnAndOffAgainWithUndoBackThroughBoth)
{
    const SwitchRow& row = GetParam();
    ASSERT_EQ(Typed("ab"), 0);
    const LONG lBefore = TestEnvSetting(row.pszQuery);
    ASSERT_EQ(lBefore, 0) << "off to begin with";
    struct STEP {
        const char* pszCommand;
        LONG lParam;     // -1: none
        LONG lSetting;
        int cCodes;      // the setting's codes in the text
    } steps[] = {
        {row.pszCommand, 1, 1, 1},
        {row.pszCommand, 0, 0, row.cOffCodes},
        {"Undo", -1, 1, 1},
        {"Redo", -1, 0, row.cOffCodes},
        {"Undo", -1, 1, 1},
        {"Undo", -1, 0, 0},
        {"Redo", -1, 1, 1},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(std::string(step.pszCommand) + (step.lParam < 0 ? "" : " " + std::to_string(step.lParam)));
        if (step.lParam < 0)
            ASSERT_EQ(Command(step.pszCommand), 0);
        else
            ASSERT_EQ(Command(step.pszCommand, {step.lParam}), 0);
        EXPECT_EQ(TestEnvSetting(row.pszQuery), step.lSetting) << "straight after the step";
        EXPECT_EQ(CodesOf(row.wCode), step.cCodes) << "straight after the step";
        FormatDocument();
        EXPECT_EQ(TestEnvSetting(row.pszQuery), step.lSetting) << "after a full format";
        EXPECT_EQ(CodesOf(row.wCode), step.cCodes) << "after a full format";
        // A view switch lays the whole text out again from its top.
        ASSERT_EQ(Command("ViewDraft"), 0);
        ASSERT_EQ(Command("ViewPage"), 0);
        FormatDocument();
        EXPECT_EQ(TestEnvSetting(row.pszQuery), step.lSetting) << "laid out again from the top";
        EXPECT_EQ(CodesOf(row.wCode), step.cCodes) << "laid out again from the top";
    }
}

// The settings are the formatter's running state, one for all documents: a document made after
// one that turned the setting on starts with it off, as its own text has no code that sets it.
TEST_P(FormatSwitches, ANewDocumentStartsWithTheSettingOff)
{
    const SwitchRow& row = GetParam();
    ASSERT_EQ(Typed("ab"), 0);
    ASSERT_EQ(Command(row.pszCommand, {1}), 0);
    FormatDocument();
    ASSERT_EQ(TestEnvSetting(row.pszQuery), 1);
    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed("cd"), 0);
    EXPECT_EQ(TestEnvSetting(row.pszQuery), 0) << "straight after typing";
    FormatDocument();
    EXPECT_EQ(TestEnvSetting(row.pszQuery), 0) << "after a full format";
}

INSTANTIATE_TEST_SUITE_P(
    Switches, FormatSwitches,
    ::testing::Values(SwitchRow{"UnderlineSpaces", "envUnderlineSpaces", 0x02D4, 2},
                      SwitchRow{"UnderlineTabs", "envUnderlineTabs", 0x03D4, 2},
                      SwitchRow{"Kerning", "envKerning", 0x16D4, 2},
                      SwitchRow{"CenterPages", "envCenterPages", 0x05D1, 0},
                      SwitchRow{"WidowOrphan", "envWidowOrphan", 0x06D1, 0},
                      SwitchRow{"FootnoteRestartEachPage", "envFootnoteRestartsPage", 0x0BD1, 0},
                      SwitchRow{"FootnoteContinuedMessage", "envFootnoteContinued", 0x0CD1, 0}),
    [](const ::testing::TestParamInfo<SwitchRow>& i) { return std::string(i.param.pszCommand); });

// The centring of the current page is a one-page setting, no state code: its on code, taken out
// kept for undo when it is turned off, must not turn it on again.
INSTANTIATE_TEST_SUITE_P(
    KeptCentring, FormatSwitches,
    ::testing::Values(SwitchRow{"CenterCurrentPage", "envCenterCurrentPage", 0x04D1, 0}),
    [](const ::testing::TestParamInfo<SwitchRow>& i) { return std::string(i.param.pszCommand); });

// A conditional end of page keeping five lines together, put in after a run of lines: where the
// five still fit on the page they stay on it; where they would cross its end, the page ends before
// them and they all start the next page. The document's line height is automatic; a page holds
// 48 of its lines.
struct KeepRow {
    int cBefore;        // lines typed before the code
    DWORD cFirstPage;   // the lines of the first page
};

void PrintTo(const KeepRow& row, std::ostream* os)
{
    *os << row.cBefore << " lines before";
}

class ConditionalEnd : public FormatToggles, public ::testing::WithParamInterface<KeepRow> {};

TEST_P(ConditionalEnd, KeepsItsLinesTogetherOnOnePage)
{
    const KeepRow& row = GetParam();
    for (int i = 0; i < row.cBefore; ++i)
        ASSERT_EQ(Typed("x|"), 0);
    ASSERT_EQ(Command("ConditionalEndOfPage", {5}), 0);
    ASSERT_EQ(Typed("A|B|C|D|E|after"), 0);
    FormatDocument();
    ASSERT_GE(PageCount(), 2u);
    EXPECT_EQ(PageRecord(0)->lineCount, row.cFirstPage);
}

INSTANTIATE_TEST_SUITE_P(Lines, ConditionalEnd,
                         ::testing::Values(KeepRow{43, 48}, KeepRow{44, 44}, KeepRow{47, 47}),
                         [](const ::testing::TestParamInfo<KeepRow>& i) {
                             return std::to_string(i.param.cBefore) + "LinesBefore";
                         });

// A protected block near a page's end: lines typed, then five of them protected; where the page
// would cut the block it starts the next page whole, and Undo of the protect brings its lines
// back where they stood. A page holds 48 of the document's lines.
class ProtectedBlock : public FormatToggles {
protected:
    static constexpr DWORD kPageLines = 48;
    // The page each line of the document stands on, in the order of the text, a digit each, the
    // document formatted to its end first.
    static std::string LinePages()
    {
        FormatDocument();
        std::string s;
        const DWORD cPages = PageCount();
        if (cPages == 0)
            return s;
        const DSPPAGE* pLast = PageRecord(cPages - 1);
        for (DWORD i = 0; i < pLast->firstLine + pLast->lineCount; ++i)
            s += char('0' + E2ERecord<DSPLINE>(kDspListLines, i).page);
        return s;
    }
    // The pages of a document of cLines lines where the lines from iMoved on start the next page
    // (iMoved at kPageLines: nothing moved).
    static std::string PagesMovedFrom(DWORD cLines, DWORD iMoved)
    {
        std::string s;
        for (DWORD i = 0; i < cLines; ++i)
            s += char('0' + (i < iMoved ? 0 : 1 + (i - iMoved) / kPageLines));
        return s;
    }
    // The insertion point at the start of the document's line iLine.
    static void AtLine(DWORD iLine)
    {
        ASSERT_EQ(Command("PosDocTop"), 0);
        for (DWORD i = 0; i < iLine; ++i)
            ASSERT_EQ(Command("PosLineDown"), 0);
    }
    // A user's step: a setting's command with its parameter given at the top of the text, or
    // (lParam -1) a command without one where the insertion point stands (Undo, Redo); its answer.
    static int StepAtTop(const char* pszCommand, LONG lParam)
    {
        if (lParam < 0)
            return Command(pszCommand);
        const int r = Command("PosDocTop");
        return r != 0 ? r : Command(pszCommand, {lParam});
    }
    static std::string StepName(const char* pszCommand, LONG lParam)
    {
        return std::string(pszCommand) + (lParam < 0 ? "" : " " + std::to_string(lParam));
    }
    // The lines of the document TypeFiveAcrossThePageEnd types.
    static constexpr DWORD kFiveLines = 50;
    // 44 lines, then the five lines A to E (lines 44 to 48, across the first page's end after 47)
    // and a last one, laid out on their natural pages; the insertion point then at A's start.
    static void TypeFiveAcrossThePageEnd()
    {
        for (int i = 0; i < 44; ++i)
            ASSERT_EQ(Typed("x|"), 0);
        ASSERT_EQ(Typed("A|B|C|D|E|after"), 0);
        ASSERT_EQ(LinePages(), PagesMovedFrom(kFiveLines, kPageLines)) << "as typed";
        AtLine(44);
    }
};

// Lines 44 to 48 (A to E) cross the first page's end after 47: protected, they start the second
// page; Undo puts D back on the first page; Redo moves the block again.
TEST_F(ProtectedBlock, StartsTheNextPageWholeAndUndoBringsItsLinesBack)
{
    constexpr DWORD kLines = kFiveLines;
    const std::string natural = PagesMovedFrom(kLines, kPageLines);
    TypeFiveAcrossThePageEnd();
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Command("SelectLineDown"), 0);
    ASSERT_EQ(Command("BlockProtectToggle"), 0);
    ASSERT_EQ(ProtectMarked(), std::string(44, 'x') + "[ABCDE]after");
    EXPECT_EQ(LinePages(), PagesMovedFrom(kLines, 44)) << "protected";
    ASSERT_EQ(Command("Undo"), 0);
    ASSERT_EQ(ProtectMarked(), std::string(44, 'x') + "ABCDEafter");
    EXPECT_EQ(LinePages(), natural) << "after Undo";
    ASSERT_EQ(Command("Redo"), 0);
    EXPECT_EQ(LinePages(), PagesMovedFrom(kLines, 44)) << "after Redo";
}

// A protected block that fits stays; lines typed into it until it passes the page's end take it
// to the next page, and the lines after it follow.
TEST_F(ProtectedBlock, GrowingPastThePageEndMovesIt)
{
    for (int i = 0; i < 44; ++i)
        ASSERT_EQ(Typed("x|"), 0);
    ASSERT_EQ(Typed("A|B|after"), 0);
    AtLine(44);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Command("SelectLineDown"), 0);
    ASSERT_EQ(Command("BlockProtectToggle"), 0);
    EXPECT_EQ(LinePages(), PagesMovedFrom(47, kPageLines)) << "two lines fit";
    // Lines typed at the start of the block's second line, inside the block: it reaches past the
    // page's end at its fifth line.
    for (DWORD cAdded = 1; cAdded <= 3; ++cAdded) {
        SCOPED_TRACE(std::to_string(cAdded) + " lines added");
        AtLine(45);
        ASSERT_EQ(Typed("y|"), 0);
        const DWORD cLines = 47 + cAdded;
        EXPECT_EQ(LinePages(), PagesMovedFrom(cLines, 2 + cAdded + 44 > kPageLines ? 44 : kPageLines));
    }
    EXPECT_EQ(ProtectMarked(), std::string(44, 'x') + "[Ayyy" + "B]after");
}

// A conditional end of page given at the start of a line of text already laid out: the five lines
// it keeps together (A to E, lines 44 to 48) would cross the first page's end after 47, so the
// page ends before them; Undo takes the code out and the lines come back; Redo moves them again.
class ConditionalEndLaidOut : public ProtectedBlock {};

TEST_F(ConditionalEndLaidOut, MovesTheLinesItKeepsAndUndoBringsThemBack)
{
    constexpr DWORD kLines = kFiveLines;
    const std::string natural = PagesMovedFrom(kLines, kPageLines);
    TypeFiveAcrossThePageEnd();
    ASSERT_EQ(Command("ConditionalEndOfPage", {5}), 0);
    EXPECT_EQ(LinePages(), PagesMovedFrom(kLines, 44)) << "kept together";
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(LinePages(), natural) << "after Undo";
    ASSERT_EQ(Command("Redo"), 0);
    EXPECT_EQ(LinePages(), PagesMovedFrom(kLines, 44)) << "after Redo";
}

// A two-line paragraph at the first page's end (lines 47 and 48 of 50): its first line would
// stand alone at the page's foot and its last alone at the next page's top. With widow and orphan
// protection on, given before the text is typed or later at the top of the laid-out text, the
// page ends before the paragraph; Undo of the later code, or turning the protection off again,
// gives the line back to the first page, and Redo moves it again.
class WidowOrphanLines : public ProtectedBlock {
protected:
    static constexpr DWORD kLines = 50;
    static void TypeText()
    {
        for (int i = 0; i < 47; ++i)
            ASSERT_EQ(Typed("x|"), 0);
        std::string para;
        for (int i = 0; i < 24; ++i)
            para += "words ";
        ASSERT_EQ(Typed((para + "|after").c_str()), 0);
    }
};

TEST_F(WidowOrphanLines, GivenBeforeTheTextTheParagraphStartsTheNextPage)
{
    ASSERT_EQ(Command("WidowOrphan", {1}), 0);
    TypeText();
    EXPECT_EQ(LinePages(), PagesMovedFrom(kLines, 47));
}

TEST_F(WidowOrphanLines, GivenInLaidOutTextTheParagraphMovesAndUndoBringsItBack)
{
    TypeText();
    const std::string natural = PagesMovedFrom(kLines, kPageLines);
    const std::string moved = PagesMovedFrom(kLines, 47);
    ASSERT_EQ(LinePages(), natural) << "before the code";
    struct STEP {
        const char* pszCommand;
        LONG lParam;   // -1: none
        const std::string& pages;
    };
    const STEP steps[] = {
        {"WidowOrphan", 1, moved}, {"Undo", -1, natural}, {"Redo", -1, moved}, {"WidowOrphan", 0, natural},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(StepName(step.pszCommand, step.lParam));
        ASSERT_EQ(StepAtTop(step.pszCommand, step.lParam), 0);
        EXPECT_EQ(LinePages(), step.pages);
    }
}

// Page centring given at the top of text already laid out over two pages (ten lines, a hard page,
// ten lines): the first page's lines move down to the middle of its body at once; Undo takes them
// back to its top and Redo down again. Centring every page moves the second page's lines as well;
// centring the current page leaves the second page's lines at its top.
struct CentringRow {
    const char* pszCommand;
    bool fSecondPage;   // the second page is centred too
};

void PrintTo(const CentringRow& row, std::ostream* os)
{
    *os << row.pszCommand;
}

class PageCentringLaidOut : public ProtectedBlock, public ::testing::WithParamInterface<CentringRow> {
protected:
    static constexpr WORD kCentringHardPage = 0x0056;   // the hard page break
    // How far down each of the first two pages shows its lines (0: at the body's top), the
    // document formatted to its end first; -1 for a page not laid out.
    static std::vector<LONG> PageOffsets()
    {
        FormatDocument();
        std::vector<LONG> v;
        for (DWORD i = 0; i < 2; ++i)
            v.push_back(i < PageCount() ? FmtCenterOffset(*PageRecord(i)) : -1);
        return v;
    }
    // The offset page iPage shows centred: half of the room its lines leave free in its body.
    static LONG CentredOffset(DWORD iPage)
    {
        const DSPPAGE* pPage = PageRecord(iPage);
        const LONG lRoom = LONG(pPage->bodyBottom) - LONG(pPage->bodyOffset);
        return (lRoom - FmtPageTextDepth(*pPage)) / 2;
    }
};

TEST_P(PageCentringLaidOut, MovesTheFirstPagesLinesDownAndUndoTakesThemBack)
{
    const CentringRow& row = GetParam();
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(Typed("x|"), 0);
    ASSERT_EQ(TestSendCommandNumber(kCentringHardPage), 0);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(Typed(i < 9 ? "y|" : "y"), 0);
    const std::vector<LONG> atTop{0, 0};
    ASSERT_EQ(PageOffsets(), atTop) << "as typed";
    const LONG lCentred0 = CentredOffset(0);
    const LONG lCentred1 = CentredOffset(1);
    ASSERT_GT(lCentred0, 0) << "ten lines leave the first page room";
    const std::vector<LONG> centred{lCentred0, row.fSecondPage ? lCentred1 : 0};
    struct STEP {
        const char* pszCommand;
        LONG lParam;   // -1: none
        const std::vector<LONG>& offsets;
    };
    const STEP steps[] = {
        {row.pszCommand, 1, centred}, {"Undo", -1, atTop}, {"Redo", -1, centred}, {"Undo", -1, atTop},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(StepName(step.pszCommand, step.lParam));
        ASSERT_EQ(StepAtTop(step.pszCommand, step.lParam), 0);
        EXPECT_EQ(FmtCenterOffset(*PageRecord(0)), step.offsets[0]) << "straight after the step";
        EXPECT_EQ(PageOffsets(), step.offsets);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, PageCentringLaidOut,
                         ::testing::Values(CentringRow{"CenterPages", true}, CentringRow{"CenterCurrentPage", false}),
                         [](const ::testing::TestParamInfo<CentringRow>& i) { return std::string(i.param.pszCommand); });

}  // namespace formattoggles_e2e
