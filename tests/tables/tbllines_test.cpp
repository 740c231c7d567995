// tbllines_test.cpp: the cell line, fill and colour commands staged and written into the cells of a
// selection through the pending kind's writer, read back from the cells' codes; the table's default
// line, its colour and its border in the definition code.
#include "tablelinestest.h"

#include "../support/seamcalls.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "format/breaks/tablerows.h"
#include "format/handlers/codeattrs.h"
#include "platform/maker/wds/wds.h"
#include "tables/altfill.h"
#include "support/linestylepackets.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tbllines.h"
#include "boxes/styles/fillstyle.h"
#include "tables/fmtcmds.h"
#include "tables/tblstruct.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using LINEPARAM = std::variant<LONG, std::u16string>;

// A cell's sides as the table layer keeps them: top, left, bottom, right line ids, the fill id,
// and the line flags.
struct SIDES {
    WORD top, left, bottom, right, fill;
    BYTE flags;
    bool operator==(const SIDES&) const = default;
};
std::ostream& operator<<(std::ostream& os, const SIDES& s)
{
    return os << "{" << s.top << "," << s.left << "," << s.bottom << "," << s.right << " fill " << s.fill << " flags 0x"
              << std::hex << int(s.flags) << std::dec << "}";
}

class TableLines : public TableLinesTest {
protected:
    void SetUp() override
    {
        TableLinesTest::SetUp();
        EngSeamCallsClear();
    }
    // "ab", a hard return, a table of 2 x 2 plain cells "a" to "d", then "z"; the insertion point
    // in cell (0, 0).
    void Table()
    {
        Begin({Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("a"), B(0xC6), Ch("b"), B(0xC5), Ch("c"), B(0xC6), Ch("d"),
               B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    // Every cell of the table gets line id w on all four sides.
    static void Frame(WORD w)
    {
        for (WORD r = 0; r < 2; ++r)
            for (WORD c = 0; c < 2; ++c) {
                ASSERT_EQ(TblGotoCell(r, c), 0);
                TBLCELL cell{};
                cell.ids = {w, w, w, w, 0, 0};
                ASSERT_EQ(TblWriteCellItems(cell, kTblItemsContent, 0, 0, kTblContentNone, nullptr), 0);
            }
    }
    // Selects cells (0, 0) to (1, 1), the insertion point in (1, 1).
    static void SelectAll()
    {
        ASSERT_EQ(TblGotoCell(1, 1), 0);
        g_fmt.iAnchorRow = g_fmt.iAnchorColumn = 0;
        g_eng.doc.wSelection = 0x0100;
    }
    static FMTCODEATTRS Items(int iRow, int iColumn)
    {
        EXPECT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
        FMTCODEATTRS a{};
        EXPECT_TRUE(FmtReadCodeAttrs(&a));
        return a;
    }
    static SIDES Sides(int iRow, int iColumn)
    {
        const FMTCODEATTRS a = Items(iRow, iColumn);
        std::array<WORD, 6> ids{};
        for (size_t i = 0; i < a.ids.size() && i < ids.size(); ++i)
            ids[i] = a.ids[i];
        const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x8B);
        return {ids[0], ids[1], ids[2], ids[3], ids[4], BYTE(p != nullptr ? p->bytes[1] : 0)};
    }
    static std::vector<BYTE> Item(int iRow, int iColumn, BYTE bTag)
    {
        const FMTCODEATTRS a = Items(iRow, iColumn);
        const FMTCODEITEM* p = FmtFindCodeAttr(a, bTag);
        return p != nullptr ? std::vector<BYTE>(p->bytes.begin() + 1, p->bytes.end() - 1) : std::vector<BYTE>{};
    }
    // Sends a command of the pending kind: its handler only stages.
    static int Send(int (*pfn)(CQMToken*), std::initializer_list<LINEPARAM> params)
    {
        CQMToken tok(0);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (const LINEPARAM& p : params) {
            if (std::holds_alternative<LONG>(p))
                (void)tok.SetParamInteger(i, std::get<LONG>(p));
            else
                (void)tok.SetParamString(i, reinterpret_cast<LPCWSTR16>(std::get<std::u16string>(p).c_str()));
            ++i;
        }
        return pfn(&tok);
    }
    static WORD Line(SHORT nNumber) { return WORD(PfxGetTypeBPacket(SHORT(-nNumber), nullptr, FALSE)); }
};

}  // namespace

TEST_F(TableLines, InsideLinesGoBetweenTheSelectedCellsOnly)
{
    Table();
    const WORD wFrame = Line(1), wInside = Line(3);
    ASSERT_NE(wFrame, 0);
    ASSERT_NE(wInside, 0);
    Frame(wFrame);
    SelectAll();
    ASSERT_EQ(Send(TableCellLine, {2, 3}), 0);
    EXPECT_EQ(Sides(0, 0), (SIDES{wFrame, wFrame, wFrame, wFrame, 0, 0})) << "nothing written before the writer runs";
    ASSERT_EQ(TblGotoCell(1, 1), 0);   // the writer runs where the selection ends
    TblCloseEditGroup(0x600);
    const struct ROW {
        int iRow, iColumn;
        SIDES want;
    } rows[] = {
        {0, 0, {wFrame, wFrame, 0, 0, 0, 0}},
        {0, 1, {wFrame, wInside, 0, wFrame, 0, 0}},
        {1, 0, {wInside, wFrame, wFrame, 0, 0, 0}},
        {1, 1, {wInside, wInside, wFrame, wFrame, 0, 0}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(testing::Message() << "cell " << r.iRow << "," << r.iColumn);
        EXPECT_EQ(Sides(r.iRow, r.iColumn), r.want);
    }
    EXPECT_EQ(g_tblLineStage.change, 0) << "the stage is cleared";
    // The formatter, passing the cell forward, lays it out with the written sides.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    CELLBORDERS b = g_fmtTbl.cell;
    FmtCellBlockForDisplay(&b);
    EXPECT_EQ(b.styleTop, wInside);
    EXPECT_EQ(b.styleLeft, wFrame);
    EXPECT_EQ(b.styleBottom, wFrame);
    EXPECT_EQ(b.styleRight, 0);
    EXPECT_EQ(b.sides & kCbsAllSides, kCbsTop | kCbsLeft | kCbsBottom);
}

TEST_F(TableLines, OutsideLinesFollowTheTableOrAreExplicitlyNone)
{
    const struct ROW {
        const char* name;
        LONG lPosition;
        LONG lStyle;
        SIDES want00, want11;
    } rows[] = {
        // 126: the sides follow the table's default line (no id, no explicit-none flag).
        {"outside, 126", 5, 126, {0, 0, 9, 9, 0, 0}, {9, 9, 0, 0, 0, 0}},
        // 127: no line, marked so that the table's default does not show.
        {"outside, no line", 5, 127, {0, 0, 9, 9, 0, 0x05}, {9, 9, 0, 0, 0, 0x0A}},
        {"left of every cell, 126", 6, 126, {9, 0, 9, 9, 0, 0}, {9, 0, 9, 9, 0, 0}},
        {"top of the selection's first row only", 1, 127, {0, 9, 9, 9, 0, 0x04}, {9, 9, 9, 9, 0, 0}},
        {"a position past 9 sets nothing", 10, 126, {9, 9, 9, 9, 0, 0}, {9, 9, 9, 9, 0, 0}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Table();
        Frame(9);
        SelectAll();
        ASSERT_EQ(Send(TableCellLine, {r.lPosition, r.lStyle}), 0);
        TblCloseEditGroup(0x600);
        EXPECT_EQ(Sides(0, 0), r.want00);
        EXPECT_EQ(Sides(1, 1), r.want11);
        g_eng.doc.wSelection = 0;
    }
}

TEST_F(TableLines, FillColoursNeedAFillAndTheLineColourCanFollowTheTableAgain)
{
    Table();
    // Cell (0, 0) alone gets a fill style and a line colour.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(Send(TableCellFillStyle, {3}), 0);
    ASSERT_EQ(Send(TableCellLineColor, {u"", 10, 20, 30, 40}), 0);
    TblCloseEditGroup(0x600);
    const WORD wFill = Sides(0, 0).fill;
    EXPECT_NE(wFill, 0);
    EXPECT_EQ(Item(0, 0, 0x87), (std::vector<BYTE>{10, 20, 30, 40}));

    SelectAll();
    ASSERT_EQ(Send(TableCellFillColors, {u"", 1, 2, 3, 50, u"", 4, 5, 6, 60}), 0);
    ASSERT_EQ(Send(TableCellUseLineColor, {}), 0);
    TblCloseEditGroup(0x600);
    EXPECT_EQ(Item(0, 0, 0x86), (std::vector<BYTE>{1, 2, 3, 50, 4, 5, 6, 60}));
    for (const auto& [iRow, iColumn] : {std::pair{0, 1}, {1, 0}, {1, 1}})
        EXPECT_TRUE(Item(iRow, iColumn, 0x86).empty()) << "no fill style: colours ignored " << iRow << "," << iColumn;
    EXPECT_TRUE(Item(0, 0, 0x87).empty()) << "the line colour follows the table again";

    // A red alone starts the foreground from black at 100; the background stays the cell's.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    g_eng.doc.wSelection = 0;
    ASSERT_EQ(Send(TableCellFillColors, {u"", 200}), 0);
    EXPECT_EQ(g_tblLineStage.fillFore, (std::array<BYTE, 4>{200, 0, 0, 100}));
    EXPECT_EQ(g_tblLineStage.change, kTblStageFillFore);
    TblCloseEditGroup(0x600);
    EXPECT_EQ(Item(0, 0, 0x86), (std::vector<BYTE>{200, 0, 0, 100, 4, 5, 6, 60}));
}

TEST_F(TableLines, DiagonalsAndAFillOfNoneSetTheLineFlags)
{
    const struct ROW {
        LONG lDiagonal;
        BYTE bWant;
    } rows[] = {{0, 0x10}, {1, 0x50}, {2, 0x90}, {3, 0xD0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.lDiagonal);
        Table();
        ASSERT_EQ(Send(TableCellDiagonalLine, {r.lDiagonal}), 0);
        ASSERT_EQ(Send(TableCellFillStyle, {127}), 0);   // no fill: explicit none
        TblCloseEditGroup(0x600);
        EXPECT_EQ(Sides(0, 0).flags, r.bWant);
        EXPECT_EQ(Sides(0, 1).flags, 0) << "only the current cell";
        // The next case's table starts from a fresh fixture: the written cells' rows were laid
        // out anew, into this fixture's display lists.
        TearDown();
        SetUp();
    }
}

TEST_F(TableLines, TheDefaultLineAndItsColourGoIntoTheDefinition)
{
    Table();
    const WORD wBefore = g_fmtTbl.packetIds[2];
    ASSERT_EQ(Send(TableDefaultLine, {126}), 0);
    EXPECT_EQ(g_fmtTbl.packetIds[2], wBefore) << "126 changes nothing";
    EXPECT_EQ(g_tblLayout.bChange, 0);
    g_tblLayout.bSettings = 0xFF;
    ASSERT_EQ(Send(TableDefaultLine, {4}), 0);
    const WORD wLine = g_fmtTbl.packetIds[2];
    EXPECT_NE(wLine, 0);
    EXPECT_EQ(wLine, Line(4));
    EXPECT_EQ(g_tblLayout.bChange, kTblChangedDefaultLine);
    EXPECT_EQ(g_tblLayout.bSettings, 0xFF & ~kTblFollowDefaultLine);
    g_tblLayout.bSettings = 0;
    ASSERT_EQ(Send(TableDefaultLineColor, {u"", 10, 20, 30, 40}), 0);
    EXPECT_EQ(g_fmtTbl.tableBytes, (std::array<BYTE, 4>{10, 20, 30, 40}));
    EXPECT_EQ(g_fmtTbl.tableFlags & kTblOptionOwnLineColor, kTblOptionOwnLineColor);
    TblCloseEditGroup(0x100);

    // The definition code holds the line in slot 3 and the colour in its settings.
    BYTES t = Text();
    VARCODEVIEW v{};
    ASSERT_TRUE(EngVarCodeParse(t.data() + 3, t.size() - 3, &v));
    ASSERT_GE(v.nIds, 3u);
    EXPECT_EQ(WORD(v.pIds[4] | v.pIds[5] << 8), wLine);
    EXPECT_EQ(v.pData[0] & kTblOptionOwnLineColor, kTblOptionOwnLineColor);
    EXPECT_EQ(BYTES(v.pData + 4, v.pData + 8), (BYTES{10, 20, 30, 40}));

    ASSERT_EQ(Send(TableUseDefaultLinesColor, {}), 0);
    EXPECT_EQ(g_fmtTbl.tableFlags & kTblOptionOwnLineColor, 0);
}

TEST_F(TableLines, TheBorderIsWrittenAtOnceAndTheFillIsTheTables)
{
    Table();
    g_tblLayout.bSettings = kTblFollowBorder | kTblFollowFill;
    ASSERT_EQ(Send(TableBorder, {3}), 0);
    const WORD wBorder = g_fmtTbl.packetIds[1];
    EXPECT_NE(wBorder, 0);
    EXPECT_EQ(getPrefixType(PfxBoundArea(), wBorder), 'D');
    const BYTES t = Text();
    VARCODEVIEW v{};
    ASSERT_TRUE(EngVarCodeParse(t.data() + 3, t.size() - 3, &v));
    ASSERT_GE(v.nIds, 2u);
    EXPECT_EQ(WORD(v.pIds[2] | v.pIds[3] << 8), wBorder);
    EXPECT_EQ(g_tblLayout.bChange, kTblChangedBorder);
    EXPECT_EQ(g_tblLayout.bSettings, kTblFollowFill);

    ASSERT_EQ(Send(TableFill, {2}), 0);
    // The fill is the table's, as its definition's format block stores it.
    WORD wFill = 0;
    BYTE abColours[8]{};
    bool fOwn = false;
    ASSERT_TRUE(TblFillForBlock(false, &wFill, abColours, &fOwn));
    EXPECT_NE(wFill, 0);
    EXPECT_EQ(getPrefixType(PfxBoundArea(), wFill), 'C');
    EXPECT_EQ(g_tblLayout.bChange, kTblChangedBorder | kTblChangedFill);
    EXPECT_EQ(g_tblLayout.bSettings, 0);
}

// The property bar's table fill buttons read the colour the selected cells share: one colour
// set in every cell counts, a cell that differs or has none set does not; the whole-table test
// needs a cell selection from the first to the last row and column.
TEST_F(TableLines, TheSelectedCellsShareAFillColourOnlyWhenEveryCellHasIt)
{
    Table();
    BYTE ab[4] = {};
    WORD wFill = 0;
    BYTE abFore[4] = {}, abBack[4] = {};
    EXPECT_FALSE(TblSelectedCellsFillColor(false, ab)) << "a cell without colours";
    EXPECT_FALSE(TblCurrentCellFill(&wFill, abFore, abBack)) << "a cell without a fill style";
    EXPECT_FALSE(TblWholeTableSelected()) << "no cell selection";
    // A fill style without colours of the cell's own shows the style's colours.
    ASSERT_EQ(Send(TableCellFillStyle, {3}), 0);
    TblCloseEditGroup(0x600);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_TRUE(TblCurrentCellFill(&wFill, abFore, abBack));
    BYTE abStyleFore[4] = {}, abStyleBack[4] = {};
    ASSERT_TRUE(BoxFillStyleColours(wFill, abStyleFore, abStyleBack));
    EXPECT_TRUE(std::equal(abFore, abFore + 4, abStyleFore));
    EXPECT_TRUE(std::equal(abBack, abBack + 4, abStyleBack));
    EXPECT_NE(abFore[3], kTblShadeUnset);
    EXPECT_FALSE(TblSelectedCellsFillColor(false, ab)) << "the cell itself sets no colour";

    SelectAll();
    ASSERT_EQ(Send(TableCellFillStyle, {3}), 0);
    ASSERT_EQ(Send(TableCellFillColors, {u"", 1, 2, 3, 50, u"", 4, 5, 6, 60}), 0);
    TblCloseEditGroup(0x600);
    // Cell (1, 1) alone gets another foreground.
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    g_eng.doc.wSelection = 0;
    ASSERT_EQ(Send(TableCellFillColors, {u"", 9}), 0);
    TblCloseEditGroup(0x600);

    using COLOUR = std::array<BYTE, 4>;
    struct ROW {
        const char* name;
        std::function<void()> select;
        bool fWhole;
        std::optional<COLOUR> fore, back;
    } rows[] = {
        {"the whole table: the foregrounds differ", [] { SelectAll(); }, true, std::nullopt, COLOUR{4, 5, 6, 60}},
        {"the first row: both shared",
         [] {
             ASSERT_EQ(TblGotoCell(0, 1), 0);
             g_fmt.iAnchorRow = g_fmt.iAnchorColumn = 0;
             g_eng.doc.wSelection = 0x0100;
         },
         false, COLOUR{1, 2, 3, 50}, COLOUR{4, 5, 6, 60}},
        {"cell (1, 1) alone, no selection",
         [] {
             ASSERT_EQ(TblGotoCell(1, 1), 0);
             g_eng.doc.wSelection = 0;
         },
         false, COLOUR{9, 0, 0, 100}, COLOUR{4, 5, 6, 60}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        row.select();
        const DWORD dwHere = EngTextCursorOffset();
        EXPECT_EQ(TblWholeTableSelected(), row.fWhole);
        COLOUR fore{}, back{};
        EXPECT_EQ(TblSelectedCellsFillColor(false, fore.data()), row.fore.has_value());
        EXPECT_EQ(TblSelectedCellsFillColor(true, back.data()), row.back.has_value());
        if (row.fore.has_value()) {
            EXPECT_EQ(fore, *row.fore);
        }
        if (row.back.has_value()) {
            EXPECT_EQ(back, *row.back);
        }
        EXPECT_EQ(EngTextCursorOffset(), dwHere) << "the insertion point comes back";
    }
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    g_eng.doc.wSelection = 0;
    ASSERT_TRUE(TblCurrentCellFill(&wFill, abFore, abBack));
    EXPECT_EQ(wFill, Sides(1, 1).fill);
    EXPECT_EQ(COLOUR(std::to_array(abFore)), (COLOUR{9, 0, 0, 100}));
    EXPECT_EQ(COLOUR(std::to_array(abBack)), (COLOUR{4, 5, 6, 60}));
}
