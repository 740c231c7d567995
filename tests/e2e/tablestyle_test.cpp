// tablestyle_test.cpp: alternating fills and table styles as the user's commands give them to a
// new table: the table fill, the second fill and the alternation set by their commands, then a
// style applied; the cells' fills read back from their codes.
#include "e2etest.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/fillstyle.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/markers.h"
#include "format/markgoto.h"
#include "format/fmtstate.h"
#include "tables/altfill.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblnav.h"
#include "tables/tblstyles.h"
#include "tables/tblstylechoice.h"
#include "tables/ui/tbllists.h"
#include "tables/ui/xcmds.h"
#include "display/screen/viewcmds.h"
#include "engine/pfxcontext.h"
#include "reference/namedsearch.h"
#include "display/dspstate.h"

namespace {

class TableStyleE2E : public EndToEnd {
protected:
    void TearDown() override
    {
        TblTableFillsClear();
        g_tblStyleChoice = TBLSTYLECHOICE{};
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
        EndToEnd::TearDown();
    }
    // To the end of the text, past the tables made before, the first table's marker given up.
    void ToTextEnd()
    {
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
        m_hTable = 0;
        ASSERT_EQ(Command("PosDocBottom"), 0);
    }
    void CreateTable(LONG nColumns, LONG nRows)
    {
        ASSERT_EQ(Typed("Table:|"), 0);
        ASSERT_EQ(Command("TableCreate", {nColumns, nRows}), 0);
        ASSERT_TRUE(TblInTable());
        m_hTable = EngMarkHere();
    }
    // The cell's fill id, -1 when it is explicitly none; the insertion point comes back.
    int FillOf(WORD wRow, WORD wColumn)
    {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        int n = -2;
        TBLCELL c;
        if (TblGotoCell(wRow, wColumn) == 0 && TblInTable() && TblReadCellRecord(&c))
            n = (c.lineFlags & 0x10) != 0 ? -1 : int(c.ids[4]);
        EngMarkReturn(hHere);
        return n;
    }
    static int Fill(int n) { return int(BoxResolveFillStyle(SHORT(-n), nullptr, FALSE)); }
    BYTE m_hTable = 0;
};

TEST_F(TableStyleE2E, TheCommandsAlternateTheTablesTwoFillsOverItsCells)
{
    CreateTable(3, 4);
    EXPECT_NE(Command("TableSecondFillColors", {0, 1, 2, 3, 100}), 0) << "no second fill yet: refused";
    ASSERT_EQ(Command("TableFill", {1}), 0);
    ASSERT_EQ(Command("TableSecondFill", {2}), 0);
    ASSERT_EQ(Command("TableAlternateFillSet", {2, 2, 1}), 0);   // rows, two then one
    EXPECT_EQ(g_tblLayout.bSettings & kTblAltKindMask, kTblAltRows);
    // Applying no style runs the pass that gives the cells their fills.
    ASSERT_EQ(Command("TableApplyStyle", {127}), 0);
    const int want[4] = {1, 1, 2, 1};
    for (WORD r = 0; r < 4; ++r)
        for (WORD c = 0; c < 3; ++c)
            EXPECT_EQ(FillOf(r, c), Fill(want[r])) << r << "," << c;
}

TEST_F(TableStyleE2E, AStyleAppliedByNumberGivesItsAlternatingFill)
{
    CreateTable(4, 2);
    ASSERT_EQ(Command("TableApplyStyle", {21}), 0);   // fill 0 alternating by columns
    for (WORD r = 0; r < 2; ++r)
        for (WORD c = 0; c < 4; ++c)
            EXPECT_EQ(FillOf(r, c), c % 2 == 0 ? Fill(0) : -1) << r << "," << c;
}

// The style chosen for new tables (the create-table dialog's choice) is applied to the table
// that the dialog and the bar's size picker make; no style, or no choice, leaves it plain.
TEST_F(TableStyleE2E, TheStyleChosenForNewTablesIsGivenToTheNewTable)
{
    const struct ROW {
        const char* name;
        std::u16string strChoice;
        bool fStyled;   // style 21: fill 0 alternating by columns
    } rows[] = {
        {"predefined style 21", TblBuiltinStyleName(21), true},
        {"no style", TblBuiltinStyleName(127), false},
        {"no choice", u"", false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(ToTextEnd());
        ASSERT_EQ(Typed("Table:|"), 0);
        TblStyleChoiceSetName(r.strChoice);
        TblCreateTableOfSize(2, 4, nullptr, nullptr);
        ASSERT_TRUE(TblInTable());
        m_hTable = EngMarkHere();
        for (WORD row = 0; row < 2; ++row)
            for (WORD c = 0; c < 4; ++c)
                EXPECT_EQ(FillOf(row, c), !r.fStyled ? 0 : c % 2 == 0 ? Fill(0) : -1) << row << "," << c;
    }
}

// A style made from the table: its header row becomes the style's row entry.
TEST_F(TableStyleE2E, ANewStyleNamedInATableIsCapturedFromIt)
{
    CreateTable(4, 4);
    ASSERT_EQ(Command("TableHeader", {1}), 0);   // row 0
    CQMToken create(TestCommandNumber("TableStyleCreate"));
    ASSERT_NE(create.SetParamCount(1), 0u);
    ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Headed")), 0);
    ASSERT_EQ(create.Send(), 0);
    ASSERT_EQ(Command("TableStyleEnd", {1}), 0);
    const std::u16string name = u"Headed";
    const WORD w = RefFindNamedPacket(PfxBoundArea(), SHORT(2 * name.size()), reinterpret_cast<LPCWSTR16>(name.c_str()),
                                      kTblStylePacketType);
    ASSERT_NE(w, 0);
    TBLSTYLEEDIT e{};
    TblStyleLoad(&e, w);
    ASSERT_NE(e.pStyle, nullptr);
    EXPECT_EQ(e.pStyle->rowCount, 1) << "the header row";
    EXPECT_EQ(e.pStyle->firstRow, 0);
    delete e.pStyle;
}

// The body's columns (all but the first and the last) share an attribute set on the columns
// themselves: the style made from the table gives its body that attribute; where the body's
// columns differ, the style's body takes none from them.
TEST_F(TableStyleE2E, AStyleMadeFromATableTakesItsBodyColumnsAttribute)
{
    constexpr WORD kBold = 0x1000;   // attribute 12
    const struct ROW {
        const char* name;
        std::vector<WORD> boldColumns;
        bool fBodyBold;
    } rows[] = {
        {"both body columns bold", {1, 2}, true},
        {"one body column bold", {1}, false},
    };
    int iStyle = 0;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(ToTextEnd());
        CreateTable(4, 3);
        for (WORD c : r.boldColumns) {
            ASSERT_EQ(TblGotoCell(0, c), 0);
            ASSERT_EQ(Command("TableColumnAttributeOn", {12}), 0);
            ASSERT_EQ(Command("TabKey"), 0);   // another kind of command writes the column
        }
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        const std::u16string name = iStyle++ == 0 ? u"Bold body" : u"Mixed body";
        CQMToken create(TestCommandNumber("TableStyleCreate"));
        ASSERT_NE(create.SetParamCount(1), 0u);
        ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str())), 0);
        ASSERT_EQ(create.Send(), 0);
        ASSERT_EQ(Command("TableStyleEnd", {1}), 0);
        const WORD w = RefFindNamedPacket(PfxBoundArea(), SHORT(2 * name.size()),
                                          reinterpret_cast<LPCWSTR16>(name.c_str()), kTblStylePacketType);
        ASSERT_NE(w, 0);
        TBLSTYLEEDIT e{};
        TblStyleLoad(&e, w);
        ASSERT_NE(e.pStyle, nullptr);
        EXPECT_EQ((e.pStyle->bodyAttrs.attr & kBold) != 0, r.fBodyBold);
        EXPECT_EQ((e.pStyle->flagsB & kTblStyleBBodyAttrs) != 0, r.fBodyBold);
        delete e.pStyle;
    }
}

// Style 41 leans the first column back (-45 degrees) without joining its corners to a skewed
// row: every row of the table keeps the height of its one line of text, the first too (tied to
// the column, it would be as high as the column is wide: about three inches here).
TEST_F(TableStyleE2E, AStyleThatLeansAColumnLeavesTheRowsTheirTextsHeight)
{
    CreateTable(3, 3);
    for (int i = 0; i < 9; ++i) {
        if (i > 0) {
            ASSERT_EQ(Command("TabKey"), 0);
        }
        ASSERT_EQ(Typed(("t" + std::to_string(i)).c_str()), 0);
    }
    ASSERT_EQ(Command("TableApplyStyle", {41}), 0);
    ASSERT_EQ(SHORT(g_tblLayout.skewAngles[1]), -45) << "the column leans";
    FormatDocument();
    const auto row = [](DWORD i) { return E2ERecord<DSPROW>(kDspListRows, i); };
    const WORD wText = row(2).heightPage;
    ASSERT_GT(wText, 0);
    for (DWORD i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(row(i).page, 0);
        EXPECT_NEAR(row(i).heightPage, wText, 2 * kUnitsPerPixel);
    }
}

// A table's fill, second fill and alternation set by their commands are the table's own: the
// document laid out again from its top (nothing of them kept but the table's codes) gives them
// back, and a table made after it starts with the same fills and alternation, the document's
// first table having none to take over.
TEST_F(TableStyleE2E, TheTablesFillsStayInItsCodesAndANewTableAfterItTakesThemOver)
{
    CreateTable(3, 4);
    TBLFILLVALUE f;
    EXPECT_FALSE(TblFirstFill(&f)) << "the first table takes over nothing";
    ASSERT_EQ(Command("TableFill", {1}), 0);
    ASSERT_EQ(Command("TableSecondFill", {2}), 0);
    ASSERT_EQ(Command("TableAlternateFillSet", {2, 2, 1}), 0);   // rows, two then one

    // Laid out again from the top (as a change of the window's width lays it out), the fills
    // known nowhere but in the codes.
    TblForgetTableFills();
    DspReformatAfterResize(g_dsp.pView);
    FormatDocument();
    EngMarkGoto(m_hTable);
    ASSERT_TRUE(TblInTable());
    ASSERT_TRUE(TblFirstFill(&f));
    EXPECT_EQ(int(f.id), Fill(1));
    ASSERT_TRUE(TblSecondFill(&f));
    EXPECT_EQ(int(f.id), Fill(2));
    EXPECT_EQ(g_tblLayout.bSettings & kTblAltKindMask, kTblAltRows);

    // A second table below the first.
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_FALSE(TblInTable());
    ASSERT_EQ(Typed("|Next:|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_TRUE(TblInTable());
    const WORD wFirst = [&] {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        const WORD w = TblCurrentTableNumber();
        EngMarkReturn(hHere);
        return w;
    }();
    EXPECT_NE(TblCurrentTableNumber(), wFirst) << "a table of its own";
    ASSERT_TRUE(TblFirstFill(&f));
    EXPECT_EQ(int(f.id), Fill(1));
    ASSERT_TRUE(TblSecondFill(&f));
    EXPECT_EQ(int(f.id), Fill(2));
    EXPECT_EQ(g_tblLayout.bSettings & kTblAltKindMask, kTblAltRows);
    EXPECT_EQ(g_tblLayout.altBands, (std::array<WORD, 2>{2, 1}));
}

// A style made from a table takes what the table's border carries beyond its border style: the
// sides the table's own border edit gave a line (the border-sides line set), the border's own
// colour and its shadow. A table with its border style alone gives none of them.
TEST_F(TableStyleE2E, AStyleMadeFromATableKeepsItsBordersOwnSidesColourAndShadow)
{
    const struct ROW {
        const char* name;
        std::u16string strStyle;
        bool fEdited;   // the border edit: a single left line, a shadow, the border's own colour
    } rows[] = {
        {"the border style alone", u"Plain frame", false},
        {"edited in the table", u"Own frame", true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(ToTextEnd());
        CreateTable(3, 3);
        ASSERT_EQ(Command("TableBorder", {6}), 0);   // the thick line on all four sides
        WORD wLeftLine = 0;
        if (r.fEdited) {
            ASSERT_EQ(Command("TableBorderEditBegin"), 0);
            ASSERT_EQ(Command("BorderLeftLine", {1}), 0);
            CQMToken shadow(TestCommandNumber("BorderDropShadow"));
            ASSERT_NE(shadow.SetParamCount(2), 0u);
            ASSERT_NE(shadow.SetParamInteger(0, kBdShadowLowerRight), 0);
            ASSERT_NE(shadow.SetParamMeasure(1, 60), 0);
            ASSERT_EQ(shadow.Send(), 0);
            ASSERT_EQ(Command("BorderUseBorderColor", {1}), 0);
            CQMToken colour(TestCommandNumber("BorderColor"));
            ASSERT_NE(colour.SetParamCount(5), 0u);
            ASSERT_NE(colour.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"")), 0);
            for (UINT i = 1; i <= 4; ++i)
                ASSERT_NE(colour.SetParamInteger(i, LONG(i == 4 ? 100 : 10 * i)), 0);
            ASSERT_EQ(colour.Send(), 0);
            ASSERT_EQ(Command("TableBorderEditEnd", {1}), 0);
            ASSERT_EQ(g_tblLayout.borderLineIds.size(), 1u) << "the left line the table's border gives";
            wLeftLine = g_tblLayout.borderLineIds[0];
            ASSERT_NE(wLeftLine, 0);
        }
        CQMToken create(TestCommandNumber("TableStyleCreate"));
        ASSERT_NE(create.SetParamCount(1), 0u);
        ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(r.strStyle.c_str())), 0);
        ASSERT_EQ(create.Send(), 0);
        ASSERT_EQ(Command("TableStyleEnd", {1}), 0);
        const WORD w = RefFindNamedPacket(PfxBoundArea(), SHORT(2 * r.strStyle.size()),
                                          reinterpret_cast<LPCWSTR16>(r.strStyle.c_str()), kTblStylePacketType);
        ASSERT_NE(w, 0);
        TBLSTYLEEDIT e{};
        TblStyleLoad(&e, w);
        ASSERT_NE(e.pStyle, nullptr);
        const TBLSTYLE s = *e.pStyle;
        delete e.pStyle;
        EXPECT_NE(s.flagsA & kTblStyleABorder, 0);
        EXPECT_NE(s.borderId, 0);
        EXPECT_EQ((s.flagsA & kTblStyleABorderSides) != 0, r.fEdited);
        EXPECT_EQ((s.flagsA & kTblStyleAShadow) != 0, r.fEdited);
        if (!r.fEdited)
            continue;
        EXPECT_EQ(s.borderSides.mask, kTblSideLeft) << "only the side the table's border gives";
        EXPECT_EQ(s.borderSides.ids[0], wLeftLine);
        ASSERT_NE(s.flagsB & kTblStyleBBorderColor, 0);
        EXPECT_EQ(s.borderColor.mask, 15);
        EXPECT_EQ(s.borderColor.rgbs, (std::array<BYTE, 4>{10, 20, 30, 100}));
        EXPECT_EQ(s.shadowLocation, kBdShadowLowerRight);
        EXPECT_EQ(s.shadowSize, 60);
    }
}

}  // namespace
