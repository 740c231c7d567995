// listentry_test.cpp: the commands a chosen list entry sends, and the widths and gutters of
// evenly spaced columns.
#include "palfixture.h"

#include "bars/propbar/listentry.h"
#include "cmdnumbers.h"
#include "engine/engstate.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"

#include <gtest/gtest.h>

namespace {

// A current document whose page body spans lRoom units and whose cursor has n text columns
// (0: columns off), restored afterwards.
class ListEntryTest : public ::testing::Test {
protected:
    // Whole copies of the format globals are taken before the first change, so a test may alter
    // any field of them and TearDown still brings them back.
    void SetUp() override
    {
        m_hWasDoc = g_eng.hDocCurrent;
        m_fmt = g_fmt;
        m_pg = g_fmtPg;
        // The current document is a member of the fixture, so the old handle has to return before
        // the fixture is destroyed.
        g_eng.hDocCurrent = &m_doc;
        // Outside a table, justification goes to the text; the table test sets this state itself
        // after SetUp.
        g_eng.doc.bTableState = 0;
        g_barZoomMode = 0;
        SetRoom(7800);
        SetColumns(0);
    }
    void TearDown() override
    {
        g_eng.hDocCurrent = m_hWasDoc;
        g_fmt = m_fmt;
        g_fmtPg = m_pg;
        g_barZoomMode = 0;
    }
    // Units are 1200 to the inch. The body starts at 1200, so a room of 7800 ends it at 9000; the
    // right edge is stored as a WORD, which limits the room to 64335.
    static void SetRoom(LONG lRoom)
    {
        g_fmt.pageBodyLeft = 1200;
        g_fmt.pageBodyRight = WORD(1200 + lRoom);
    }
    // The cursor's column number and the count are set together: with 0 both are 0, which means
    // columns are off; otherwise the cursor stands in the first of n.
    static void SetColumns(int n)
    {
        g_fmt.iColumn = n > 0 ? 1 : 0;
        g_fmtPg.colCount = BYTE(n);
        g_fmtPg.colType = 0;
        g_fmtPg.columnSpacing = 0;
    }
    DOCSTATE m_doc{};
    DOCSTATE* m_hWasDoc = nullptr;
    FMTSTATE m_fmt{};
    FMTPAGESTATE m_pg{};
};

TEST(BarFitColumns, TheGutterHalvesUntilTheColumnsFitOrItIsBelow76)
{
    // The gutter starts at 600 and is halved while the columns do not fit. Twelve columns have 11
    // gutters: at 75 they take 825, which leaves 375 of 1200, or 31 a column. In a room of 600
    // even that is too much, and the width becomes the whole room.
    struct Row {
        int n;
        LONG lRoom;
        LONG lWidth, lGutter;
    } const rows[] = {
        {3, 7800, 2200, 600},    // 6.5 inches: (7800 - 1200) / 3
        {2, 1200, 300, 600},
        {12, 600, 600, 75},      // 300, 150, 75, then 75 is below 76: the width falls back
        {12, 1200, 31, 75},      // (1200 - 11 * 75) / 12
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.n << " columns over " << r.lRoom);
        const BARCOLUMNFIT fit = BarFitColumns(r.n, r.lRoom);
        EXPECT_EQ(fit.lWidth, r.lWidth);
        EXPECT_EQ(fit.lGutter, r.lGutter);
    }
    // A gutter of 600 that leaves exactly one unit a column is kept.
    const BARCOLUMNFIT edge = BarFitColumns(4, 3 * 600 + 4);
    // Three gutters take 1800 of the 1804 units, leaving 4 for four columns. A width of 1 is thus
    // enough to stop the halving.
    EXPECT_EQ(edge.lGutter, 600);
    EXPECT_EQ(edge.lWidth, 1);
}

TEST_F(ListEntryTest, ThreeColumnsSendOneDefinitionOfWidthsAndGuttersAsTheUsers)
{
    CTokenRecorder rec({kCmdColumnsDefinition, kCmdColumnsOff});
    BarApplyColumns(3);
    // An ASSERT, because the lines below read the first token and there must be one.
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdColumnsDefinition});
    const SENTTOKEN& t = CTokenRecorder::Sent()[0];
    EXPECT_EQ(t.dwOrigin, DWORD(kTokOriginUser));
    const std::vector<DWORD> types = {'I', 'J', 'X', 'I', 'X', 'I', 'X', 'I', 'X', 'I', 'X', 'I'};
    EXPECT_EQ(t.types, types);
    // After two leading cells come pairs of a size and a flag, 0 for a column and 1 for a gutter.
    // Three columns and two gutters make five pairs, twelve cells in all, and the sizes fill the
    // room: 3 * 2200 + 2 * 600 = 7800.
    const std::vector<LONG> values = {0, 0, 2200, 0, 600, 1, 2200, 0, 600, 1, 2200, 0};
    EXPECT_EQ(t.values, values);
}

TEST_F(ListEntryTest, FewerThanTwoColumnsOrNoDocument)
{
    CTokenRecorder rec({kCmdColumnsDefinition, kCmdColumnsOff});
    BarApplyColumns(1);
    EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdColumnsOff});
    // Without this the token of the first call would still be there and hide whether the second
    // one sent anything.
    CTokenRecorder::Sent().clear();
    g_eng.hDocCurrent = nullptr;
    BarApplyColumns(3);
    EXPECT_TRUE(CTokenRecorder::Sent().empty()) << "nothing without an open document";
}

TEST_F(ListEntryTest, EntriesSendTheirCommandsOnlyWhenTheyChangeSomething)
{
    // Entries 5500 and 5502 ask for one and three columns. They are compared with the columns at
    // the cursor, and nothing is sent when the count is already right; a column break needs
    // columns to be on.
    struct Row {
        const char* name;
        WORD wValue, wHigh;
        int nColumns;
        std::vector<WORD> sent;
    } const rows[] = {
        {"one column off with one column", 5500, 0, 0, {}},
        {"one column off with three", 5500, 0, 3, {kCmdColumnsOff}},
        {"three columns with three", 5502, 0, 3, {}},
        {"three columns with two", 5502, 0, 2, {kCmdColumnsDefinition}},
        {"a column break in one column", 5506, 0, 0, {}},
        {"a column break in two", 5506, 0, 2, {kCmdHardColumnBreak}},
        {"bold", 3629, 0, 0, {kCmdBoldKey}},
        {"extra large, the last but one attribute", 3644, 0, 0, {kCmdFontExtraLargeToggle}},
        {"normal", 3628, 0, 0, {kCmdAttributeNormal}},
        {"right justification", 5382, 0, 0, {kCmdJustification, kCmdTableFormat}},
        {"a drop cap of 4 lines", 3612, 0, 0, {kCmdDropCapBegin, kCmdDropCapCharacterSize, kCmdDropCapEnd}},
        {"a number that stands for nothing", 9999, 0, 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetColumns(r.nColumns);
        // Lists the commands of all rows, so a row also shows that none of the others went out.
        // Nothing is cleared here: each row relies on a new recorder starting empty.
        CTokenRecorder rec({kCmdColumnsDefinition, kCmdColumnsOff, kCmdHardColumnBreak, kCmdBoldKey,
                            kCmdFontExtraLargeToggle, kCmdAttributeNormal, kCmdJustification, kCmdTableFormat,
                            kCmdDropCapBegin, kCmdDropCapCharacterSize, kCmdDropCapEnd});
        // The result is 1 even when nothing is sent, as for an entry that changes nothing or a
        // number that stands for nothing.
        EXPECT_EQ(BarApplyListItem(r.wValue, r.wHigh), 1);
        EXPECT_EQ(CTokenRecorder::Numbers(), r.sent);
        for (const SENTTOKEN& t : CTokenRecorder::Sent())
            EXPECT_EQ(t.dwOrigin, DWORD(kTokOriginUser)) << t.wNumber;
    }
}

TEST_F(ListEntryTest, ValuesReachTheCommandsParameters)
{
    // Spacing and drop cap values are fixed point with 16 fraction bits. The custom spacing
    // arrives with 8, so 0x0140 (320 / 256 = 1.25) is shifted up to 0x14000. Zoom percentages are
    // sent as plain whole numbers.
    struct Row {
        const char* name;
        WORD wValue, wHigh;
        WORD wCommand;
        DWORD dwType;
        LONG lValue;
        int nZoomMode;
    } const rows[] = {
        {"custom spacing 0x0140 is 1.25", 3, 0x0140, kCmdLineSpacing, 'J', 0x14000, 0},
        {"spacing 1.5", 3625, 0, kCmdLineSpacing, 'J', 0x18000, 0},
        {"spacing 2.0", 3626, 0, kCmdLineSpacing, 'J', 0x20000, 0},
        {"zoom 100", 5512, 0, kCmdDisplayZoom, 'U', 100, 0},
        {"custom zoom 120", 4, 120, kCmdDisplayZoom, 'U', 120, 0},
        {"centre justification", 5383, 0, kCmdJustification, 'I', 2, 0},
        {"drop cap of 9 lines", 3617, 0, kCmdDropCapCharacterSize, 'J', 9 << 16, 0},
        {"drop cap in the margin", 3620, 0, kCmdDropCapHorizontalAdjustment, 'J', 100 << 16, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTokenRecorder rec({r.wCommand, kCmdTableFormat, kCmdDropCapBegin, kCmdDropCapEnd});
        (void)BarApplyListItem(r.wValue, r.wHigh);
        const SENTTOKEN* pFound = nullptr;
        // Some entries send companions as well, such as the begin and end around a drop cap, so
        // the token is looked up by its number and not by its place.
        for (const SENTTOKEN& t : CTokenRecorder::Sent())
            if (t.wNumber == r.wCommand)
                pFound = &t;
        ASSERT_NE(pFound, nullptr);
        ASSERT_EQ(pFound->types.size(), 1u);
        EXPECT_EQ(pFound->types[0], r.dwType);
        EXPECT_EQ(pFound->values[0], r.lValue);
        EXPECT_EQ(g_barZoomMode, r.nZoomMode);
    }
}

TEST_F(ListEntryTest, WholePageZoomsAreRememberedAndAPerCentClearsThem)
{
    CTokenRecorder rec({kCmdZoomToMarginWidth, kCmdZoomToPageWidth, kCmdZoomToFullPage, kCmdDisplayZoom});
    // The mode is not reset between rows, so the order matters: the last row finds 3 left by the
    // full-page entry, and its 0 shows that a percentage clears it.
    const struct {
        WORD wValue;
        WORD wCommand;
        int nMode;
    } rows[] = {{5507, kCmdZoomToMarginWidth, 1}, {5508, kCmdZoomToPageWidth, 2}, {5509, kCmdZoomToFullPage, 3},
                {5511, kCmdDisplayZoom, 0}};
    for (const auto& r : rows) {
        CTokenRecorder::Sent().clear();
        (void)BarApplyListItem(r.wValue, 0);
        EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{r.wCommand});
        EXPECT_EQ(g_barZoomMode, r.nMode) << r.wValue;
    }
}

// With text selected, the table list's last entry opens the conversion's dialog (it went to the
// envelope's address entries, which have no such number, and nothing happened).
TEST_F(ListEntryTest, TheTableListsLastEntryOpensTheConversionDialog)
{
    // The selection is what makes this entry mean conversion, so it must be set before the entry
    // is applied.
    g_eng.doc.wSelection = 1;
    CTokenRecorder rec({kCmdTableConvertDlg});
    (void)BarApplyListItem(3604, 0);
    EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdTableConvertDlg});
    g_eng.doc.wSelection = 0;
}

TEST_F(ListEntryTest, InATableJustificationGoesToTheCells)
{
    g_eng.doc.bTableState = kEngTableIn;
    // The ordinary justification command is recorded too, although it is not expected: its absence
    // shows that the cell command replaces it and is not merely added.
    CTokenRecorder rec({kCmdJustification, kCmdTableCellJustification, kCmdTableFormat});
    (void)BarApplyListItem(4840, 0);
    EXPECT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdTableCellJustification, kCmdTableFormat}));
    EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{1});
}

}  // namespace
