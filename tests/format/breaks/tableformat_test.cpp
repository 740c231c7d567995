// tableformat_test.cpp: a table formatted from the top opens in the formatter: its column
// definitions are decoded, its cells take their columns' edges, its cell and row breaks stay table
// breaks; stepping back over it line by line gives back the state of the forward pass, and a text
// formatted, stepped back to the top and formatted again gives the same records; a table inside a
// cell becomes text of that cell and the pass goes on to the text's end. The column
// definition code alone: where it is deleted, ignored or read, and what its width kinds and the
// web view make of a column.
#include "linetest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/viewpos.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/pagefill.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/breaks/rowhooks.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tblstate.h"
#include "format/breaks/linereset.h"
#include "format/breaks/pagestate.h"
#include "format/codestep.h"
#include "format/handlers/justify.h"
#include "format/interp/interp.h"
#include "format/state/linewalk.h"
#include "platform/maker/wds/wds.h"
#include "tables/tablemodel.h"
#include "support/packedvalue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr WORD kTfWidth0 = 3000;   // the fixture table's column widths and cell margins
constexpr WORD kTfWidth1 = 2000;
constexpr WORD kTfGap = 100;

// A 17-byte column definition: width flags, width, cell margins, justification byte 0x20.
BYTES ColumnDef(WORD wWidth, WORD wLeft, WORD wRight, BYTE bWidthFlags = 0)
{
    return {bWidthFlags, BYTE(wWidth), BYTE(wWidth >> 8), BYTE(wLeft), BYTE(wLeft >> 8), BYTE(wRight),
            BYTE(wRight >> 8), 0x34, 0x12, 0x78, 0x56, 0x20, 0x2C, 0x01, 0x03, 0x00, 0x07};
}
// A table definition without a column block or optional fields.
BYTES Definition()
{
    return W(0x2AD4, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}
BYTES Column(WORD wWidth)
{
    return W(0x2CD4, 0, ColumnDef(wWidth, kTfGap, kTfGap));
}
BYTES ColumnsEnd()
{
    return W(0x2BD4, 3);
}

// The table state the formatter keeps at a text position.
struct TABLESNAP {
    bool fIn;
    LONG lPos;
    int iRow, iColumn, cColumns;
    WORD wLeft, wRight;
    WORD wWidth0 = 0;     // the first column's width, while a table is open
    BYTE bJust = 0;       // the justification the line runs with
    bool operator==(const TABLESNAP&) const = default;
};
// Outside a table no row or cell is open: the row and column words are left out there.
TABLESNAP Snap()
{
    const FMTSTATE& f = g_fmt;
    const bool fIn = (g_eng.doc.bTableState & kEngTableIn) != 0;
    return {fIn,           f.lTablePos,   fIn ? f.iCellRow : -1, fIn ? f.iCellColumn : -1, f.cTableColumns,
            f.wLimitLeft, f.wLimitRight, fIn && f.cTableColumns > 0 ? g_fmtTbl.columnDefs[0].width : WORD(0),
            f.justifyKind};
}
void PrintTo(const TABLESNAP& s, std::ostream* os)
{
    *os << "{in " << s.fIn << " pos " << s.lPos << " row " << s.iRow << " column " << s.iColumn << " of "
        << s.cColumns << " limits " << s.wLeft << ".." << s.wRight << " width0 " << s.wWidth0 << " just "
        << int(s.bJust) << "}";
}

// The snapshot with the first column's width left out inside a column list being read, when the
// table resolves its widths at the list's end.
TABLESNAP Comparable(TABLESNAP s, bool bResolved)
{
    if (bResolved && s.fIn && s.iRow < 0)
        s.wWidth0 = 0;
    return s;
}
std::map<DWORD, TABLESNAP> Comparable(std::map<DWORD, TABLESNAP> m, bool bResolved)
{
    for (auto& [off, snap] : m)
        snap = Comparable(snap, bResolved);
    return m;
}

class TableFormat : public LineTest {
protected:
    // "ab", a hard return, a table of two columns and two rows with the cells "cd", "ef", "gh" and
    // "ij", then "kl" after the table.
    static std::initializer_list<BYTES> Pieces()
    {
        static const std::initializer_list<BYTES> parts = {
            Ch("ab"), B(0xCC), Definition(), Column(kTfWidth0), Column(kTfWidth1), ColumnsEnd(),
            B(0xC5), Ch("cd"), B(0xC6), Ch("ef"), B(0xC5), Ch("gh"), B(0xC6), Ch("ij"), B(0xBF), Ch("kl")};
        return parts;
    }
    WORD wBodyBottom = 12000;   // how deep the first page's body is
    // The formatter set up at the top of a text that lies whole in the reformat range.
    void Begin(std::initializer_list<BYTES> parts)
    {
        Make(parts, 0);
        EngPageSetup(Page(), nullptr, 0, 0);
        // The text starts at the top of the page body, as formatting from the top puts it
        // (FmtResetPageList); the first page holds wBodyBottom below that.
        g_fmt.vPos = Page()->bodyOffset;
        FmtResetPageDefaults(0, kFmtBreakPage);
        g_fmt.pageState = kFmtPsPageBegun;
        Page()->bodyBottom = WORD(Page()->bodyOffset + wBodyBottom);
        g_fmt.minHeight = 240;
        g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    }
    // One step of a formatting pass: what it stepped over and the state after it.
    struct STEP {
        WORD wCode;
        DWORD dwAfter;
        TABLESNAP snap;
    };
    // Formats to the end, step by step.
    static std::vector<STEP> ToEnd()
    {
        std::vector<STEP> v;
        for (int i = 0; i < 400 && !EngTextCursorAtEnd(); ++i) {
            const WORD w = EngCodePeek();
            FmtCodeAdvance();
            v.push_back({w, EngTextCursorOffset(), Snap()});
        }
        EXPECT_TRUE(EngTextCursorAtEnd()) << "the step budget ran out";
        return v;
    }
    // The state after the step over wCode.
    static TABLESNAP After(const std::vector<STEP>& steps, WORD wCode)
    {
        for (const STEP& s : steps) {
            if (s.wCode == wCode)
                return s.snap;
        }
        ADD_FAILURE() << "no step over " << wCode;
        return {};
    }
    // The state by the offset a step reached.
    static std::map<DWORD, TABLESNAP> ByOffset(const std::vector<STEP>& steps)
    {
        std::map<DWORD, TABLESNAP> m;
        for (const STEP& s : steps)
            m[s.dwAfter] = s.snap;
        return m;
    }
    // Every record of list iList before its current one, as bytes (the list's cursor kept).
    static std::vector<BYTES> Records(UINT iList)
    {
        std::vector<BYTES> v;
        DAMLIST* l = List(iList);
        if (l->pCurrent == nullptr)
            return v;
        const DWORD iHere = l->iCurrent;
        for (DWORD i = 0; i < iHere; ++i) {
            const BYTE* p = static_cast<const BYTE*>(EngListRecord(l, i));
            v.emplace_back(p, p + l->cbRecord);
        }
        EngListSeek(l, iHere);
        return v;
    }
    template <class T>
    static T Rec(UINT iList, DWORD i)
    {
        DAMLIST* l = List(iList);
        const DWORD iHere = l->iCurrent;
        const T r = *static_cast<const T*>(EngListRecord(l, i));
        EngListSeek(l, iHere);
        return r;
    }
    // bResolved: the table resolves its column widths at the end of its column list; before
    // it, the first column's width is the decoded one going forward and the resolved one going
    // back, so it is compared only where the list has been read.
    void ExpectStepBackGivesForwardState(size_t cStops, bool bResolved = false)
    {
        ExpectStepBackGives(ToEnd(), cStops, bResolved);
    }
    void ExpectStepBackGives(const std::vector<STEP>& steps, size_t cStops, bool bResolved = false);
    // check: run on the first pass's records.
    void ExpectFormattedAgainGivesSameRecords(std::initializer_list<BYTES> parts, bool bResolved = false,
                                              const std::function<void()>& check = {});
    // How often the code word w (lead byte low) stands in the text.
    size_t CountCodes(WORD w) const
    {
        const BYTES t = Text();
        size_t c = 0;
        for (size_t i = 0; i + 1 < t.size(); ++i)
            c += t[i] == BYTE(w) && t[i + 1] == BYTE(w >> 8) ? 1 : 0;
        return c;
    }
    // The table flags (0x70) of the break codes of the text, in their order.
    std::vector<BYTE> BreakTableFlags() const
    {
        std::vector<BYTE> v;
        const BYTES t = Text();
        for (size_t i = 0; i < t.size();) {
            VARCODEVIEW code{};
            const BYTE b = t[i];
            if (b == kEngBreakGroup && EngVarCodeParse(t.data() + i, t.size() - i, &code)) {
                v.push_back(EngBreakFlags(EngBreakIndex(WORD(b | (t[i + 1] << 8)))) & kEngBreakTable);
                i += code.cbTotal;
            } else if (b == 0xD4 && EngVarCodeParse(t.data() + i, t.size() - i, &code)) {
                i += code.cbTotal;
            } else {
                if (b >= 0xAE && b < kEngBreakGroup)
                    v.push_back(EngBreakFlags(EngBreakIndex(b)) & kEngBreakTable);
                ++i;
            }
        }
        return v;
    }
};

TEST_F(TableFormat, AFormattedTableOpensAndItsCellsTakeTheirColumnsEdges)
{
    const auto parts = Pieces();
    Begin(parts);
    const std::vector<STEP> fwd = ToEnd();
    // Outside the table the limits are those of the page.
    const TABLESNAP before = After(fwd, 'b');
    EXPECT_FALSE(before.fIn);
    EXPECT_EQ(before.lPos, kFmtTablePosUnset);
    const WORD l0 = before.wLeft;
    const struct {
        const char* name;
        WORD wCode;      // the code or character the state follows
        TABLESNAP want;
    } rows[] = {
        {"after the definition", 0x2AD4, {true, LONG(At(parts, 2)), -1, -1, 0, before.wLeft, before.wRight}},
        {"after the columns", 0x2BD4, {true, LONG(At(parts, 2)), -1, -1, 2, before.wLeft, before.wRight}},
        {"cell 0 of row 0", 'c', {true, LONG(At(parts, 2)), 0, 0, 2, WORD(l0 + kTfGap), WORD(l0 + kTfWidth0 - kTfGap)}},
        {"cell 1 of row 0", 'e',
         {true, LONG(At(parts, 2)), 0, 1, 2, WORD(l0 + kTfWidth0 + kTfGap), WORD(l0 + kTfWidth0 + kTfWidth1 - kTfGap)}},
        {"cell 0 of row 1", 'g', {true, LONG(At(parts, 2)), 1, 0, 2, WORD(l0 + kTfGap), WORD(l0 + kTfWidth0 - kTfGap)}},
        {"cell 1 of row 1", 'i',
         {true, LONG(At(parts, 2)), 1, 1, 2, WORD(l0 + kTfWidth0 + kTfGap), WORD(l0 + kTfWidth0 + kTfWidth1 - kTfGap)}},
        {"after the table", 'k', {false, kFmtTablePosUnset, -1, -1, 2, before.wLeft, before.wRight}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TABLESNAP got = After(fwd, r.wCode);
        got.wWidth0 = 0;     // the cells' edges show the widths
        EXPECT_EQ(got, r.want);
    }
    // One cell record per cell, at its column's edges.
    const struct {
        SHORT left;
        WORD width;
        BYTE column;
    } cells[] = {{SHORT(l0), kTfWidth0, 0}, {SHORT(l0 + kTfWidth0), kTfWidth1, 1}, {SHORT(l0), kTfWidth0, 0},
                 {SHORT(l0 + kTfWidth0), kTfWidth1, 1}};
    ASSERT_EQ(List(kDspListCells)->iCurrent, 4u);
    for (DWORD i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto c = Rec<DSPCELL>(kDspListCells, i);
        EXPECT_EQ(ValueOf(c.left), ValueOf(cells[i].left));
        EXPECT_EQ(c.width, cells[i].width);
        EXPECT_EQ(c.firstColumn, cells[i].column);
    }
    // The column definitions stay in the text and the breaks are still the table's: a hard
    // return, two row starts with a cell start each, the table end.
    const BYTE kCell = 0x10, kRow = 0x30, kEnd = 0x70;
    EXPECT_EQ(BreakTableFlags(), (std::vector<BYTE>{0, kRow, kCell, kRow, kCell, kEnd}));
    const TBLCOLUMN& c1 = g_fmtTbl.columnDefs[1];
    EXPECT_EQ(std::tie(c1.width, c1.storedWidth, c1.gapLeft, c1.gapRight), std::tie(kTfWidth1, kTfWidth1, kTfGap, kTfGap));
    EXPECT_EQ(std::tie(c1.attr, c1.attr2, c1.alignFlags, c1.alignOffset, c1.numType, c1.numExtra),
              std::make_tuple(WORD(0x1234), WORD(0x5678), BYTE(0x20), WORD(0x012C), WORD(0x0003), BYTE(7)));
}

TEST_F(TableFormat, TheCellsOfARowShareItsTop)
{
    // Cell "ef" of row 0 takes two lines (a soft return after "e"): the row is as deep as it.
    Begin({Ch("ab"), B(0xCC), Definition(), Column(kTfWidth0), Column(kTfWidth1), ColumnsEnd(), B(0xC5), Ch("cd"),
           B(0xC6), Ch("e"), B(0xCC), Ch("f"), B(0xC5), Ch("gh"), B(0xC6), Ch("ij"), B(0xBF), Ch("kl")});
    (void)ToEnd();
    ASSERT_EQ(List(kDspListRows)->iCurrent, 2u);
    ASSERT_EQ(List(kDspListCells)->iCurrent, 4u);
    const auto row0 = Rec<DSPROW>(kDspListRows, 0);
    const auto row1 = Rec<DSPROW>(kDspListRows, 1);
    for (DWORD i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto c = Rec<DSPCELL>(kDspListCells, i);
        const DSPROW& row = i < 2 ? row0 : row1;
        EXPECT_EQ(std::make_tuple(ValueOf(c.topNormal), ValueOf(c.topPage)),
                  std::make_tuple(ValueOf(row.topNormal), ValueOf(row.topPage)));
        EXPECT_EQ(c.height, 0xFFFF) << "a cell is as high as its row";
    }
    EXPECT_GT(row1.topPage, row0.topPage);
    const auto line = Rec<DSPLINE>(kDspListLines, 1);
    EXPECT_GE(row1.topPage - row0.topPage, 2 * line.heightPage) << "row 1 starts below the two lines of \"ef\"";
    EXPECT_EQ(row0.topPage + row0.heightPage, row1.topPage) << "a row's height reaches the next row's top";
}

// The cell start 0xC6 in its long form carrying cell items behind its break data (the terminator
// alone): 0x84 with a justification and an attribute word, 0x8C the cell's second word.
BYTES CellStartWithItems()
{
    const BYTE abBreak[] = {0x20};
    const BYTE abItems[] = {0x84, 0x03, 4, 0x11, 0x34, 0x12, 0, 0, 0x84, 0x8C, 0x78, 0x56, 0x8C};
    return FmtBreakGroupMake(kEngBreakGroup - 0xC6, abBreak, sizeof abBreak, abItems, sizeof abItems);
}

TEST_F(TableFormat, ACellTakesItsItemsAndTheNextCellStartsFromTheDefaults)
{
    // Row 0: "cd", then cell 1 "ef" started by a cell start with items; row 1: "gh", "ij".
    const auto parts = {Ch("ab"),
                        B(0xCC),
                        Definition(),
                        Column(kTfWidth0),
                        Column(kTfWidth1),
                        ColumnsEnd(),
                        B(0xC5),
                        Ch("cd"),
                        CellStartWithItems(),
                        Ch("ef"),
                        B(0xC5),
                        Ch("gh"),
                        B(0xC6),
                        Ch("ij"),
                        B(0xBF),
                        Ch("kl")};
    Begin(parts);
    const BYTE bDefault = g_fmt.justifyKind;   // a cell's default justification, the line's
    // The cell's justification and the one its lines run with.
    struct CELLSNAP {
        BYTE bJust, bShading;
        WORD wAttr, wWord2;
        BYTE bLineJust;
        bool operator==(const CELLSNAP&) const = default;
    };
    const auto cellSnap = [] {
        const FMTTABLESTATE& t = g_fmtTbl;
        return CELLSNAP{t.cellJust, t.shading, t.attrWord, t.cellWord2, g_fmt.justifyKind};
    };
    std::map<char, CELLSNAP> fwd;
    for (int i = 0; i < 400 && !EngTextCursorAtEnd(); ++i) {
        const WORD w = EngCodePeek();
        FmtCodeAdvance();
        if (w >= 'c' && w <= 'j')
            fwd[char(w)] = cellSnap();
    }
    EXPECT_EQ(g_fmt.justifyKind, bDefault) << "the table's end gives the text its justification back";
    const struct {
        char c;
        CELLSNAP want;
    } rows[] = {
        {'c', {bDefault, 0, 0, 0, bDefault}},
        {'e', {0x04, 0x11, 0x1234, 0x5678, 0x04}},   // the cell's justification steers its line
        {'g', {bDefault, 0, 0, 0, bDefault}},        // and ends with the cell
        {'i', {bDefault, 0, 0, 0, bDefault}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.c);
        const CELLSNAP& got = fwd[r.c];
        EXPECT_EQ(std::tie(got.bJust, got.bShading, got.wAttr, got.wWord2, got.bLineJust),
                  std::tie(r.want.bJust, r.want.bShading, r.want.wAttr, r.want.wWord2, r.want.bLineJust));
    }
    // Back line by line: at the start of each cell's line its settings are the forward pass's.
    int cChecked = 0;
    for (int i = 0; i < 100; ++i) {
        const WORD w = FmtRetreatLine();
        const WORD wNext = EngCodePeek();
        if (wNext >= 'c' && wNext <= 'j' && fwd.count(char(wNext)) != 0) {
            SCOPED_TRACE(char(wNext));
            const CELLSNAP got = cellSnap();
            const CELLSNAP& want = fwd[char(wNext)];
            ++cChecked;
            EXPECT_EQ(std::tie(got.bJust, got.bShading, got.wAttr, got.wWord2, got.bLineJust),
                      std::tie(want.bJust, want.bShading, want.wAttr, want.wWord2, want.bLineJust));
        }
        if (w == 0)
            break;
    }
    EXPECT_GE(cChecked, 4) << "at least each cell's line start";
}

// A centred text around a table: each cell starts centred, a cell's own justification (its items)
// or a justification code in it holds to the cell's end, and the text after the table is centred
// again; stepping back gives each line start its justification back.
TEST_F(TableFormat, ACellsJustificationHoldsToItsEndBothWays)
{
    const BYTES center = W(0x05D3, 0, {kFmtJustCenter, 0});
    const BYTES right = W(0x05D3, 0, {kFmtJustRight, 0});
    Begin({center, Ch("ab"), B(0xCC), Definition(), Column(kTfWidth0), Column(kTfWidth1), ColumnsEnd(), B(0xC5),
           Ch("cd"), CellStartWithItems(), Ch("ef"), B(0xC5), Ch("gh"), right, Ch("xy"), B(0xC6), Ch("ij"), B(0xBF),
           Ch("kl")});
    const std::vector<STEP> fwd = ToEnd();
    const struct {
        char c;
        BYTE bJust;
    } rows[] = {{'a', kFmtJustCenter}, {'c', kFmtJustCenter}, {'e', kFmtJustFullAll}, {'g', kFmtJustCenter},
                {'x', kFmtJustRight},  {'i', kFmtJustCenter}, {'k', kFmtJustCenter}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.c);
        EXPECT_EQ(After(fwd, WORD(r.c)).bJust, r.bJust);
    }
    ExpectStepBackGives(fwd, 6);
}

// A cell or row start in its long form with the cell's line and fill style ids in its id list
// (top, left, bottom, right, fill) and its fill colours (0x86: two groups of red, green, blue,
// shade; shade 0xFF unset) and line flags (0x8B) as items behind the break data.
BYTES CellStartWithLines(BYTE bCode, std::vector<WORD> ids, const std::array<BYTE, 8>& colours, BYTE bLineFlags)
{
    const BYTE abBreak[] = {0x20};
    BYTES items{0x86};
    items.insert(items.end(), colours.begin(), colours.end());
    items.insert(items.end(), {0x86, 0x8B, bLineFlags, 0x8B});
    return FmtBreakGroupMake(kEngBreakGroup - bCode, abBreak, sizeof abBreak, items.data(), UINT(items.size()),
                             !ids.empty(), ids.data(), UINT(ids.size()));
}

// What the page display draws a cell with, from its attribute block.
struct DRAWNBLOCK {
    bool fBlock;
    BYTE bSides;
    std::array<WORD, 4> styles;   // top, left, bottom, right
    std::array<BYTE, 4> fill;
    BYTE bDiagonals;
    bool operator==(const DRAWNBLOCK&) const = default;
};
void PrintTo(const DRAWNBLOCK& b, std::ostream* os)
{
    *os << "{block " << b.fBlock << " sides 0x" << std::hex << int(b.bSides) << std::dec << " styles " << b.styles[0]
        << "," << b.styles[1] << "," << b.styles[2] << "," << b.styles[3] << " fill " << int(b.fill[0]) << ","
        << int(b.fill[1]) << "," << int(b.fill[2]) << "," << int(b.fill[3]) << " diagonals 0x" << std::hex
        << int(b.bDiagonals) << "}";
}
DRAWNBLOCK Drawn(const DSPCELL& c)
{
    if (c.borders == nullptr)
        return {false, 0, {}, {}, 0};
    const CELLBORDERS b = *c.borders;
    return {true, b.sides, {b.styleTop, b.styleLeft, b.styleBottom, b.styleRight},
            {b.fillColor[0], b.fillColor[1], b.fillColor[2], b.fillColor[3]}, b.diagonals};
}

// The line styles, fills and diagonals a table's cells carry in their codes reach the attribute
// blocks the page display draws them from, and the same blocks come out when the table is laid
// out again from any line.
TEST_F(TableFormat, ACellsLinesFillAndDiagonalsReachItsAttributeBlock)
{
    constexpr BYTE kRowStart = 0xC5, kCellStart = 0xC6;
    const std::array<BYTE, 8> kFirstColour = {200, 30, 40, 100, 0, 0, 0, 0xFF};
    const std::array<BYTE, 8> kSecondColour = {0, 0, 0, 0xFF, 10, 20, 30, 50};
    // Row 0: the first cell with four sides (its bottom set to no line) and a fill and a falling
    // diagonal, then a plain cell. Row 1: a cell with only its second fill colour and a rising
    // diagonal; a cell with a top line, its right side set to no line and its fill refused.
    const auto parts = {Ch("ab"),
                        B(0xCC),
                        Definition(),
                        Column(kTfWidth0),
                        Column(kTfWidth1),
                        ColumnsEnd(),
                        CellStartWithLines(kRowStart, {7, 8, 0, 9, 5}, kFirstColour, kCbsBottom | kCbsFalling),
                        Ch("cd"),
                        B(kCellStart),
                        Ch("ef"),
                        CellStartWithLines(kRowStart, {}, kSecondColour, kCbsRising),
                        Ch("gh"),
                        CellStartWithLines(kCellStart, {3}, kFirstColour, 0x10 | kCbsRight),
                        Ch("ij"),
                        B(0xBF),
                        Ch("kl")};
    const DRAWNBLOCK want[] = {
        {true, kCbsAllSides | kCbsFill, {7, 8, 0, 9}, {200, 30, 40, 100}, kCbsFalling},
        {false, 0, {}, {}, 0},
        {true, kCbsFill, {0, 0, 0, 0}, {10, 20, 30, 50}, kCbsRising},
        {true, kCbsTop | kCbsRight, {3, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    Begin(parts);
    (void)ToEnd();
    const auto blocks = [&] {
        std::vector<DRAWNBLOCK> v;
        for (DWORD i = 0; i < List(kDspListCells)->iCurrent; ++i)
            v.push_back(Drawn(Rec<DSPCELL>(kDspListCells, i)));
        return v;
    };
    ASSERT_EQ(List(kDspListCells)->iCurrent, std::size(want));
    EXPECT_EQ(blocks(), std::vector<DRAWNBLOCK>(std::begin(want), std::end(want)));
    const auto table = Rec<DSPTABLE>(kDspListTables, 0);
    EXPECT_NE(table.tableOptions & kDtbOptAttrBlocks, 0) << "the table's cells carry blocks";
    // Back some lines and forward again: the cells made again have the same blocks.
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        bool fTop = false;
        for (int i = 0; i < k && !fTop; ++i)
            fTop = FmtRetreatLine() == 0;
        (void)ToEnd();
        EXPECT_EQ(blocks(), std::vector<DRAWNBLOCK>(std::begin(want), std::end(want)));
        if (fTop)
            break;
    }
}

// A cell that names a fill style without fill colours of its own is drawn in the style's
// foreground colour (the box engine's answer through the row hooks); its own colours go before
// the style's; a style that cannot be read, or a cell whose fill is set to none, gives no fill.
TEST_F(TableFormat, ACellsFillStyleGivesItsColourWhenTheCellHasNone)
{
    constexpr BYTE kRowStart = 0xC5, kCellStart = 0xC6;
    constexpr WORD kGreyFill = 5, kUnreadableFill = 6;
    const std::array<BYTE, 8> kNoColours = {0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    const std::array<BYTE, 8> kOwnColour = {200, 30, 40, 100, 0, 0, 0, 0xFF};
    const FMTROWHOOKS saved = g_fmtRowHooks;
    g_fmtRowHooks.pfnFillStyleColour = [](WORD wFill, BYTE* pColour) {
        if (wFill != kGreyFill)
            return false;
        const BYTE abGrey[4] = {0, 0, 0, 40};
        std::copy(abGrey, abGrey + 4, pColour);
        return true;
    };
    const auto parts = {Ch("ab"),
                        B(0xCC),
                        Definition(),
                        Column(kTfWidth0),
                        Column(kTfWidth1),
                        ColumnsEnd(),
                        CellStartWithLines(kRowStart, {0, 0, 0, 0, kGreyFill}, kNoColours, 0),
                        Ch("cd"),
                        CellStartWithLines(kCellStart, {0, 0, 0, 0, kGreyFill}, kOwnColour, 0),
                        Ch("ef"),
                        CellStartWithLines(kRowStart, {0, 0, 0, 0, kUnreadableFill}, kNoColours, 0),
                        Ch("gh"),
                        CellStartWithLines(kCellStart, {0, 0, 0, 0, kGreyFill}, kNoColours, 0x10),
                        Ch("ij"),
                        B(0xBF),
                        Ch("kl")};
    const DRAWNBLOCK want[] = {
        {true, kCbsFill, {0, 0, 0, 0}, {0, 0, 0, 40}, 0},
        {true, kCbsFill, {0, 0, 0, 0}, {200, 30, 40, 100}, 0},
        {true, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {true, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    Begin(parts);
    (void)ToEnd();
    g_fmtRowHooks = saved;
    ASSERT_EQ(List(kDspListCells)->iCurrent, std::size(want));
    for (DWORD i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Drawn(Rec<DSPCELL>(kDspListCells, i)), want[i]);
    }
}

TEST_F(TableFormat, SteppingBackOverTheTableGivesBackTheForwardState)
{
    const auto parts = Pieces();
    Begin(parts);
    ExpectStepBackGivesForwardState(6);
}

TEST_F(TableFormat, SteppingBackIntoAnEarlierTableGivesBackItsColumnsAndPosition)
{
    // Two tables with different columns: stepping back over the second one's definition must
    // bring back the first one's columns, column count and start.
    Begin({Ch("ab"), B(0xCC), Definition(), Column(kTfWidth0), Column(kTfWidth1), ColumnsEnd(), B(0xC5), Ch("cd"),
           B(0xC6), Ch("ef"), B(0xBF), Ch("gh"), B(0xCC), Definition(), Column(700), Column(800), Column(900),
           ColumnsEnd(), B(0xC5), Ch("ij"), B(0xC6), Ch("kl"), B(0xC6), Ch("mn"), B(0xBF), Ch("op")});
    ExpectStepBackGivesForwardState(9);
}

// From the end of a forward pass (its steps), steps back line by line to the top: at every line
// start the state is the one the forward pass had there; at least cStops line starts are met.
void TableFormat::ExpectStepBackGives(const std::vector<STEP>& steps, size_t cStops, bool bResolved)
{
    const std::map<DWORD, TABLESNAP> fwd = Comparable(ByOffset(steps), bResolved);
    // Back line by line to the top: at every line start the state is the one the forward pass
    // had there.
    std::vector<DWORD> stops;
    for (int i = 0; i < 100; ++i) {
        const WORD w = FmtRetreatLine();
        const DWORD off = EngTextCursorOffset();
        SCOPED_TRACE(off);
        if (off != 0) {
            stops.push_back(off);
            ASSERT_TRUE(fwd.count(off) != 0);
            EXPECT_EQ(Comparable(Snap(), bResolved), fwd.at(off));
        }
        if (w == 0)
            break;
    }
    EXPECT_GE(stops.size(), cStops) << "a line start after each hard return and table end, and each cell";
    EXPECT_FALSE((g_eng.doc.bTableState & kEngTableIn) != 0);
    EXPECT_EQ(g_fmt.cTableColumns, 0) << "before the definition no table is decoded";
}

// A cell end formatted for real saves the cell's state in its break data, in the order the
// stream is read back, and stepping back over it puts that state back after the next cell
// changed it: the column entry into the ended cell's column, the next cell's column keeping its
// own. A cell spanning two rows also saves its row span (0x1C); a row end also the row's spacing
// (0x0A) and state (0x0B); the table end also its row number (0x0D) and row total (0x21).
class TableCellEnd : public TableFormat {
protected:
    // Formats the fixture table to the nth break wCode, a cell end, with the ended cell's state
    // set (row span bRowSpan), checks the sub-code types of the break data written there, lets
    // the next cell change the state and steps back over the break.
    void RoundTrip(WORD wCode, int nth, BYTE bRowSpan, const std::vector<BYTE>& types)
    {
        Begin(Pieces());
        // The breaks before it may have become groups: the break is found by its code.
        for (int i = 0, seen = 0; i < 100 && !EngTextCursorAtEnd(); ++i) {
            if (EngCodePeek() == wCode && ++seen == nth)
                break;
            FmtCodeAdvance();
        }
        ASSERT_EQ(EngCodePeek(), wCode) << "before the break";
        const int iEnded = g_fmt.iCellColumn, iRow = g_fmt.iCellRow;
        const DWORD off = EngTextCursorOffset();
        // The ended cell's own settings: a forced justification on its column span, its row
        // span, and every item a cell or row sub-code saves.
        g_fmt.tblCellSpan = kFmtSpanFlag | 1;
        g_fmt.tblRowSpan = bRowSpan;
        const FMTTABLESTATE saved = SetCellState(UINT(iEnded));
        const bool fRowEnd = (EngBreakFlags(EngBreakIndex(wCode)) & kFmtBreakRow) != 0;
        g_fmt.rowSpaceAbove = 130;
        g_fmt.rowSpaceBelow = 60;
        FmtCodeAdvance();

        const BYTES t = Text();
        VARCODEVIEW v{};
        ASSERT_EQ(t[off], kEngBreakGroup) << "the break carries break data now";
        ASSERT_TRUE(EngVarCodeParse(t.data() + off, UINT(t.size() - off), &v));
        ASSERT_GE(v.cbData, 2u);
        const UINT n = WdsGetU16(v.pData);
        ASSERT_LE(2 + n, v.cbData);
        EXPECT_EQ(TypesOf(BYTES(v.pData + 2, v.pData + 2 + n)), types);
        EXPECT_EQ(EngBreakFlags(v.bSubgroup) & kEngBreakTable, EngBreakFlags(EngBreakIndex(wCode)) & kEngBreakTable)
            << "still the same table break";

        // The next cell has settings of its own.
        const int iNext = g_fmt.iCellColumn;
        ASSERT_NE(iNext, iEnded);
        FMTTABLESTATE& tbl = g_fmtTbl;
        tbl.cellAttrFlags = tbl.shading = tbl.cellFlagByte = tbl.cellWidthByte = tbl.headerByte = 0;
        tbl.attrWord = tbl.cellWord = tbl.cellWord2 = 0;
        tbl.formula.clear();
        tbl.numberFormat = {};
        tbl.cell = CELLBORDERS{{}, 0, {{0, 0, 0, 0xFF}, {0, 0, 0, 0xFF}, {0, 0, 0, 0xFF}}};
        tbl.columns[size_t(iEnded)] = {};
        // After the table no cell is current: the entry of column 0 stands for the next one's.
        const size_t iNextEntry = size_t(std::max(iNext, 0));
        const FMTTBLCOLUMN next{300, 400, 5, 6};
        tbl.columns[iNextEntry] = next;
        // The next cell spans other rows than the ended one (a joined cell after a plain one):
        // the step back takes the ended cell's span from the break, the plain span of 1 too,
        // which the break's data leaves out.
        g_fmt.tblCellSpan = 1;
        g_fmt.tblRowSpan = bRowSpan == 1 ? 3 : 1;
        if (fRowEnd) {
            // The next row's own state and spacing.
            tbl.rowState = 0;
            tbl.rowWord = 0;
            g_fmt.rowSpaceAbove = g_fmt.rowSpaceBelow = 1;
        }

        // Back over the break: the ended cell is current with its state.
        for (int i = 0; i < 20 && EngTextCursorOffset() > off; ++i)
            FmtRetreatLine();
        ASSERT_EQ(EngTextCursorOffset(), off);
        EXPECT_EQ(g_fmt.iCellColumn, iEnded);
        EXPECT_EQ(g_fmt.iCellRow, iRow);
        EXPECT_EQ(g_fmt.tblCellSpan, kFmtSpanFlag | 1);
        EXPECT_EQ(g_fmt.tblRowSpan, bRowSpan);
        ExpectCellStateBack(saved, UINT(iEnded));
        const FMTTBLCOLUMN& c = tbl.columns[iNextEntry];
        EXPECT_EQ(std::tie(c.left, c.width, c.firstCell, c.rowStart),
                  std::tie(next.left, next.width, next.firstCell, next.rowStart));
        if (fRowEnd) {
            EXPECT_EQ(g_fmt.rowSpaceAbove, 130);
            EXPECT_EQ(g_fmt.rowSpaceBelow, 60);
        }
    }
};

TEST_F(TableCellEnd, ACellEnd)
{
    RoundTrip(0xC6, 1, 1, {0x01, 0x03, 0x05, 0x07, 0x08, 0x09, 0x0E, 0x06, 0x14, 0x15, 0x1D, 0x20});
}

TEST_F(TableCellEnd, ACellSpanningTwoRowsAlsoSavesTheRowSpan)
{
    RoundTrip(0xC6, 1, 2, {0x01, 0x03, 0x05, 0x07, 0x08, 0x09, 0x0E, 0x06, 0x14, 0x15, 0x1C, 0x1D, 0x20});
}

TEST_F(TableCellEnd, ARowEndAlsoSavesTheRowsSpacingAndState)
{
    RoundTrip(0xC5, 2, 1, {0x01, 0x03, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0E, 0x06, 0x14, 0x15, 0x1D, 0x20});
}

TEST_F(TableCellEnd, ATableEndAlsoSavesTheRowNumberAndTotal)
{
    RoundTrip(0xBF, 1, 1, {0x01, 0x03, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0D, 0x21, 0x0E, 0x06, 0x14, 0x15, 0x1D, 0x20});
}

TEST_F(TableFormat, ATableFormattedAgainFromTheTopGivesTheSameRecords)
{
    ExpectFormattedAgainGivesSameRecords(Pieces());
}

// Row 0 is kept (its rows may not split) and its first cell, longer than a whole page, runs over a
// page end: the row keeps its placements (it goes to the second page with its table first, as a
// first row that does not fit the page's rest does). Stepping back over the row's cell and row
// ends and formatting forward again must give the same placements, the cells' entries in them and
// the rows after; row 1, kept too but staying in its first placement, is anchored as an ordinary
// row again at its end however its end is reached (its break stored anew, taken unchanged or
// replayed).
std::initializer_list<BYTES> KeptRowPieces()
{
    constexpr int kRowLines = 60;   // 240 units each: more than a page's body holds
    static const BYTES soft = B(0xCC);
    static const BYTES firstCell = [] {
        BYTES cell;
        for (int i = 1; i <= kRowLines; ++i) {
            if (i > 1)
                cell.push_back(0xCC);
            const BYTES line = Ch(("c" + std::to_string(i)).c_str());
            cell.insert(cell.end(), line.begin(), line.end());
        }
        return cell;
    }();
    static const std::initializer_list<BYTES> parts = {
        Ch("ab"), soft,     Definition(), Column(kTfWidth0), Column(kTfWidth1), ColumnsEnd(), B(0xC5), firstCell,
        B(0xC6),  Ch("ef"), B(0xC5),      Ch("gh"),          B(0xC6),           Ch("ij"),     B(0xBF),  Ch("kl")};
    return parts;
}

TEST_F(TableFormat, AKeptRowOverAPageEndFormattedAgainGivesTheSamePlacements)
{
    wBodyBottom = 1200;
    ExpectFormattedAgainGivesSameRecords(KeptRowPieces(), false, [] {
        ASSERT_GE(List(kDspListPages)->iCurrent, 1u) << "the table runs onto a second page";
        ASSERT_EQ(List(kDspListRowPos)->iCurrent, 2u) << "row 0 kept with a placement on each page, row 1's free again";
        EXPECT_EQ(Rec<DSPROW>(kDspListRows, 0).rowFlags & kDrwKept, kDrwKept);
        EXPECT_EQ(Rec<DSPKEPTCELL>(kDspListKeptRows, 0).placements, 2) << "cell 0 runs into both";
        const auto cell1 = Rec<DSPKEPTCELL>(kDspListKeptRows, 1);
        EXPECT_EQ(std::tie(cell1.firstPlacement, cell1.placements), std::make_tuple(DWORD{0}, WORD{1}))
            << "cell 1, one line, stands at the row's top in its first placement";
        EXPECT_EQ(Rec<DSPROW>(kDspListRows, 1).rowFlags & kDrwKept, 0) << "row 1 stays in its first placement";
    });
}

// A table of two rows that may not split, its cells a, b (row 0) and c, d (row 1) of so many
// one-line paragraphs, on a first page whose body is wBottom deep: the grid below has rows that
// stay on the page, rows moved whole to the next page, rows kept over one or two page ends, row
// ends that end a page, and a first cell deeper than the last.
struct KEPTLAYOUT {
    int a, b, c, d;
    WORD wBottom;
};

std::vector<KEPTLAYOUT> KeptLayouts()
{
    std::vector<KEPTLAYOUT> v;
    for (int a : {1, 4, 9})
        for (int b : {1, 3, 8})
            for (int c : {1, 5})
                for (int d : {1, 7})
                    for (WORD w : {900, 1200, 1450, 2100})
                        v.push_back({a, b, c, d, w});
    return v;
}

// The text of layout l: "ab", the table, then "kl"; each cell holds its paragraphs "x0", "x1",
// ... with hard returns between them.
BYTES KeptTableText(const KEPTLAYOUT& l)
{
    BYTES text = Txt({Ch("ab"), B(0xCC), Definition(), Column(kTfWidth0), Column(kTfWidth1), ColumnsEnd(), B(0xC5)});
    const auto cell = [&text](char cTag, int cLines, BYTE bEnd) {
        for (int i = 0; i < cLines; ++i) {
            if (i != 0)
                text.push_back(0xCC);
            const BYTES para = Ch(std::string{cTag, char('0' + i)}.c_str());
            text.insert(text.end(), para.begin(), para.end());
        }
        text.push_back(bEnd);
    };
    cell('a', l.a, 0xC6);
    cell('b', l.b, 0xC5);
    cell('c', l.c, 0xC6);
    cell('d', l.d, 0xBF);
    const BYTES tail = Ch("kl");
    text.insert(text.end(), tail.begin(), tail.end());
    return text;
}

class KeptRows : public TableFormat, public ::testing::WithParamInterface<KEPTLAYOUT> {};

TEST_P(KeptRows, FormattedAgainFromAnyLineTheyGiveTheSameRecords)
{
    wBodyBottom = GetParam().wBottom;
    ExpectFormattedAgainGivesSameRecords({KeptTableText(GetParam())});
}

// Row 1 does not fit below row 0, so row 0's end ends the first page; row 0's first cell is its
// deepest: the page reaches down to it, in both measures.
TEST_F(TableFormat, APageEndingAtARowReachesTheRowsBottom)
{
    wBodyBottom = 1450;
    Begin({KeptTableText({4, 1, 1, 1, 1450})});
    (void)ToEnd();
    ASSERT_GE(List(kDspListPages)->iCurrent, 1u) << "row 1 went to the next page";
    const auto page = Rec<DSPPAGE>(kDspListPages, 0);
    const auto row = Rec<DSPROW>(kDspListRows, 0);
    EXPECT_EQ(row.rowFlags & kDrwKept, 0) << "row 0 stayed on its page";
    // The deepest line of the page: cell a's last.
    LONG lBottom = 0, lBottom2 = 0;
    for (DWORD i = page.firstLine; i < page.firstLine + page.lineCount; ++i) {
        const auto line = Rec<DSPLINE>(kDspListLines, i);
        lBottom = std::max<LONG>(lBottom, LONG(line.topPage) + line.heightPage);
        lBottom2 = std::max<LONG>(lBottom2, LONG(line.topNormal) + line.heightNormal);
    }
    EXPECT_GE(LONG(page.extentHeight) + page.bodyOffset, lBottom);
    EXPECT_GE(LONG(page.pageHeightNormal), lBottom2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeptRows, ::testing::ValuesIn(KeptLayouts()),
                         [](const ::testing::TestParamInfo<KEPTLAYOUT>& i) {
                             const KEPTLAYOUT& l = i.param;
                             return "cells_" + std::to_string(l.a) + "_" + std::to_string(l.b) + "_" +
                                    std::to_string(l.c) + "_" + std::to_string(l.d) + "_bottom_" +
                                    std::to_string(l.wBottom);
                         });

// The column definition 0xD2/0x02 of two columns of type bType, 3600 units wide with a gutter of
// 600.
BYTES TwoColumns(BYTE bType)
{
    BYTES def{bType, 0, 0, 1, 0, 2};
    for (const WORD w : {3600, 600, 3600}) {
        def.push_back(1);   // an absolute measure
        def.push_back(BYTE(w));
        def.push_back(BYTE(w >> 8));
    }
    return W(0x02D2, 0, def);
}

// Text in two columns of each type (TwoColumns), its paragraphs "p0", "p1", ... one line each,
// one of them after a hard page break (none when iHardPage is -1), on a first page whose body is
// wBottom deep: the columns fill and the text runs on into the next column and the next page.
// The formatter's property holds for any text, tables or not.
struct COLUMNLAYOUT {
    BYTE bType;
    int cParas, iHardPage;
    WORD wBottom;
};

std::vector<COLUMNLAYOUT> ColumnLayouts()
{
    std::vector<COLUMNLAYOUT> v;
    for (BYTE b : {kFmtColNewspaper, kFmtColNewspaperBalanced, kFmtColParallel, kFmtColParallelBlockProtect})
        for (int n : {3, 9, 20})
            for (int iHard : {-1, 5})
                for (WORD w : {1200, 2100, 4000})
                    v.push_back({b, n, iHard, w});
    return v;
}

class ColumnsFormattedAgain : public TableFormat, public ::testing::WithParamInterface<COLUMNLAYOUT> {};

TEST_P(ColumnsFormattedAgain, FromAnyLineTheyGiveTheSameRecords)
{
    const COLUMNLAYOUT& l = GetParam();
    BYTES text = Txt({Ch("ab"), B(0xCC), TwoColumns(l.bType)});
    for (int i = 0; i < l.cParas; ++i) {
        if (i != 0)
            text.push_back(i == l.iHardPage ? 0xC7 : 0xCC);
        const BYTES para = Ch(("p" + std::to_string(i)).c_str());
        text.insert(text.end(), para.begin(), para.end());
    }
    wBodyBottom = l.wBottom;
    ExpectFormattedAgainGivesSameRecords({text});
}

INSTANTIATE_TEST_SUITE_P(Layouts, ColumnsFormattedAgain, ::testing::ValuesIn(ColumnLayouts()),
                         [](const ::testing::TestParamInfo<COLUMNLAYOUT>& i) {
                             const COLUMNLAYOUT& l = i.param;
                             return "type_" + std::to_string(l.bType) + "_paragraphs_" + std::to_string(l.cParas) +
                                    (l.iHardPage < 0 ? std::string() : "_hard_page") + "_bottom_" +
                                    std::to_string(l.wBottom);
                         });

// The kept-rows table (cells of a, 2, c and 1 lines) in two columns of each type: rows move on
// to the next column, parallel columns keep rows whole.
struct TABLEINCOLUMNS {
    BYTE bType;
    int a, c;
    WORD wBottom;
};

std::vector<TABLEINCOLUMNS> TableInColumnsLayouts()
{
    std::vector<TABLEINCOLUMNS> v;
    for (BYTE b : {kFmtColNewspaper, kFmtColNewspaperBalanced, kFmtColParallel, kFmtColParallelBlockProtect})
        for (int a : {1, 4, 9})
            for (int c : {1, 5})
                for (WORD w : {1200, 2100, 4000})
                    v.push_back({b, a, c, w});
    return v;
}

class TableInColumns : public TableFormat, public ::testing::WithParamInterface<TABLEINCOLUMNS> {};

TEST_P(TableInColumns, FormattedAgainFromAnyLineItGivesTheSameRecords)
{
    const TABLEINCOLUMNS& l = GetParam();
    BYTES text = Txt({Ch("xy"), B(0xCC), TwoColumns(l.bType)});
    const BYTES table = KeptTableText({l.a, 2, l.c, 1, l.wBottom});
    text.insert(text.end(), table.begin(), table.end());
    wBodyBottom = l.wBottom;
    ExpectFormattedAgainGivesSameRecords({text});
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableInColumns, ::testing::ValuesIn(TableInColumnsLayouts()),
                         [](const ::testing::TestParamInfo<TABLEINCOLUMNS>& i) {
                             const TABLEINCOLUMNS& l = i.param;
                             return "type_" + std::to_string(l.bType) + "_cells_" + std::to_string(l.a) + "_" +
                                    std::to_string(l.c) + "_bottom_" + std::to_string(l.wBottom);
                         });

// The kept-rows table (cells of a, 3, 2 and 1 lines) with its hard return number iReturn made a
// hard page break (inside row 0's cells, or between the rows' paragraphs), without columns (bType
// -1) or in two columns of a type: a kept row's cell runs on to the next page while its next
// cell goes back to the row's first page.
struct HARDPAGEINROW {
    int a, iReturn, iType;
    WORD wBottom;
};

std::vector<HARDPAGEINROW> HardPageLayouts()
{
    std::vector<HARDPAGEINROW> v;
    for (int a : {1, 4})
        for (int iReturn : {1, 2, 3})
            for (int iType : {-1, 0, 1, 2, 3})
                for (WORD w : {1200, 4000})
                    v.push_back({a, iReturn, iType, w});
    return v;
}

class HardPageInKeptRow : public TableFormat, public ::testing::WithParamInterface<HARDPAGEINROW> {};

TEST_P(HardPageInKeptRow, FormattedAgainFromAnyLineItGivesTheSameRecords)
{
    const HARDPAGEINROW& l = GetParam();
    BYTES text = l.iType < 0 ? BYTES{} : Txt({Ch("xy"), B(0xCC), TwoColumns(BYTE(l.iType))});
    BYTES table = KeptTableText({l.a, 3, 2, 1, l.wBottom});
    // The table's own hard returns come after "ab" and its return.
    int iSeen = 0;
    for (size_t i = 3; i < table.size(); ++i) {
        if (table[i] == 0xCC && ++iSeen == l.iReturn) {
            table[i] = 0xC7;
            break;
        }
    }
    ASSERT_EQ(iSeen, l.iReturn) << "the table has that many hard returns";
    text.insert(text.end(), table.begin(), table.end());
    wBodyBottom = l.wBottom;
    ExpectFormattedAgainGivesSameRecords({text});
}

INSTANTIATE_TEST_SUITE_P(Layouts, HardPageInKeptRow, ::testing::ValuesIn(HardPageLayouts()),
                         [](const ::testing::TestParamInfo<HARDPAGEINROW>& i) {
                             const HARDPAGEINROW& l = i.param;
                             return "cells_" + std::to_string(l.a) + "_return_" + std::to_string(l.iReturn) +
                                    (l.iType < 0 ? std::string("_no_columns") : "_type_" + std::to_string(l.iType)) +
                                    "_bottom_" + std::to_string(l.wBottom);
                         });

void TableFormat::ExpectFormattedAgainGivesSameRecords(std::initializer_list<BYTES> parts, bool bResolved,
                                                       const std::function<void()>& check)
{
    Begin(parts);
    (void)ToEnd();
    if (check) {
        check();
        if (::testing::Test::HasFatalFailure())
            return;
    }
    const BYTES text = Text();
    const UINT lists[] = {kDspListPages,   kDspListLines,  kDspListColumns,  kDspListColGaps,
                          kDspListColSets, kDspListTables, kDspListRows,     kDspListCells,
                          kDspListKeptRows, kDspListKeptRows2, kDspListRowPos};
    std::vector<std::vector<BYTES>> records;
    for (UINT l : lists)
        records.push_back(Records(l));
    // The first pass may lay a line out more than once within one step (a row that no longer
    // fits is moved on with its lines, a break is inserted), so the states every later pass is
    // compared with come from a pass from the top over the text as the first pass left it.
    for (int i = 0; i < 20000 && FmtRetreatLine() != 0; ++i) {
    }
    const std::map<DWORD, TABLESNAP> first = Comparable(ByOffset(ToEnd()), bResolved);
    // Back k lines (to the top at last) and forward again: the same state, text and records.
    for (int k = 1; k <= 30; ++k) {
        SCOPED_TRACE(k);
        bool fTop = false;
        for (int i = 0; i < k && !fTop; ++i)
            fTop = FmtRetreatLine() == 0;
        const DWORD dwFrom = EngTextCursorOffset();
        const std::map<DWORD, TABLESNAP> again = Comparable(ByOffset(ToEnd()), bResolved);
        for (const auto& [off, snap] : again)
            EXPECT_EQ(snap, first.at(off)) << "at " << off << " formatted again from " << dwFrom;
        EXPECT_EQ(Text(), text);
        for (size_t i = 0; i < std::size(lists); ++i) {
            SCOPED_TRACE(lists[i]);
            EXPECT_EQ(Records(lists[i]), records[i]);
        }
        if (fTop) {
            EXPECT_EQ(dwFrom, 0u);
            EXPECT_EQ(again, first);
            break;
        }
    }
}

// The fixture table with its columns 40 and 60 percent of the text width.
std::initializer_list<BYTES> PercentPieces()
{
    static const std::initializer_list<BYTES> parts = {
        Ch("ab"), B(0xCC), Definition(), W(0x2CD4, 0, ColumnDef(40, kTfGap, kTfGap, kTblWidthPercent)),
        W(0x2CD4, 0, ColumnDef(60, kTfGap, kTfGap, kTblWidthPercent)), ColumnsEnd(), B(0xC5), Ch("cd"), B(0xC6),
        Ch("ef"), B(0xC5), Ch("gh"), B(0xC6), Ch("ij"), B(0xBF), Ch("kl")};
    return parts;
}

TEST_F(TableFormat, PercentageColumnsTakeTheirShareOfTheTextWidth)
{
    const auto parts = PercentPieces();
    Begin(parts);
    const std::vector<STEP> fwd = ToEnd();
    const LONG lText = LONG(g_fmt.pageBodyRight) - LONG(g_fmt.pageBodyLeft);
    ASSERT_GT(lText, 1000) << "the page has a text width";
    const WORD w0 = WORD(lText * 40 / 100);
    const WORD w1 = WORD(lText - w0);
    const WORD l0 = After(fwd, 'b').wLeft;
    // The cells take the resolved widths: their edges and their records.
    const TABLESNAP c1 = After(fwd, 'e');
    EXPECT_EQ(std::tie(c1.wLeft, c1.wRight), std::make_tuple(WORD(l0 + w0 + kTfGap), WORD(l0 + w0 + w1 - kTfGap)));
    ASSERT_EQ(List(kDspListCells)->iCurrent, 4u);
    for (DWORD i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto c = Rec<DSPCELL>(kDspListCells, i);
        EXPECT_EQ(c.width, i % 2 == 0 ? w0 : w1);
        EXPECT_EQ(ValueOf(c.left), SHORT(i % 2 == 0 ? l0 : l0 + w0));
    }
    // The codes keep the percentages.
    EXPECT_EQ(g_fmtTbl.columnDefs[0].storedWidth, 40);
    EXPECT_EQ(g_fmtTbl.columnDefs[1].storedWidth, 60);
    EXPECT_EQ(CountCodes(0x2CD4), 2u);
}

TEST_F(TableFormat, SteppingBackOverAPercentageTableGivesBackItsResolvedWidths)
{
    Begin(PercentPieces());
    ExpectStepBackGivesForwardState(6, /*bResolved=*/true);
}

TEST_F(TableFormat, APercentageTableFormattedAgainGivesTheSameRecords)
{
    ExpectFormattedAgainGivesSameRecords(PercentPieces(), /*bResolved=*/true);
}

TEST_F(TableFormat, AColumnCodeOutsideATablesColumnListIsDeleted)
{
    const BYTES def = Definition();
    const BYTES col = Column(kTfWidth0);
    const BYTES end = ColumnsEnd();
    // One column code before any table, one inside the table's only row.
    Begin({Ch("ab"), B(0xCC), Column(500), Ch("cd"), B(0xCC), def, col, end, B(0xC5), Ch("x"), Column(700), Ch("y"),
           B(0xBF), Ch("ef")});
    const std::vector<STEP> steps = ToEnd();
    EXPECT_EQ(CountCodes(0x2CD4), 1u) << "only the table's own column code stays";
    EXPECT_EQ(After(steps, 'y').cColumns, 1);
    EXPECT_EQ(After(steps, 'y').iColumn, 0);
    EXPECT_EQ(g_fmtTbl.columnDefs[0].width, kTfWidth0);
}

TEST_F(TableFormat, AStrayColumnListEndIsDeletedAlone)
{
    // The end of a column list with no table open: before any table and after one. It closes a
    // region whose opening code is not there, so it goes alone and the text around it stays.
    Begin({Ch("ab"), ColumnsEnd(), Ch("cd"), B(0xCC), Definition(), Column(kTfWidth0), ColumnsEnd(), B(0xC5), Ch("x"),
           B(0xBF), ColumnsEnd(), Ch("ef")});
    const std::vector<STEP> steps = ToEnd();
    const BYTES t = Text();
    EXPECT_EQ(CountCodes(0x2BD4), 1u) << "only the table's own column list end stays";
    EXPECT_EQ(Txt({Ch("ab"), Ch("cd")}), BYTES(t.begin(), t.begin() + 4));
    EXPECT_EQ(Txt({Ch("ef")}), BYTES(t.end() - 2, t.end()));
    EXPECT_FALSE(After(steps, 'e').fIn);
}

// The letters of the text in their order, codes with their data left out.
std::string Letters(const BYTES& t)
{
    std::string v;
    for (size_t i = 0; i < t.size();) {
        VARCODEVIEW code{};
        if (t[i] >= kEngBreakGroup && EngVarCodeParse(t.data() + i, t.size() - i, &code) && code.cbTotal > 0) {
            i += code.cbTotal;
            continue;
        }
        if (t[i] >= 'a' && t[i] <= 'z')
            v.push_back(char(t[i]));
        ++i;
    }
    return v;
}

TEST_F(TableFormat, ATableInsideACellBecomesTextOfThatCell)
{
    // A second table's definition, columns, rows and cells inside the outer table's first cell,
    // as a paste or a damaged file leaves them: the inner table turns into text of that cell and
    // the outer table goes on around it; the pass reaches the end of the text. The second text's
    // inner cells hold more words than the outer cell's width takes: its lines wrap inside the walk.
    const BYTES words = Txt({Ch("uu"), B(kCodeSoftSpace), Ch("vvvvvvvvvvvv"), B(kCodeSoftSpace), Ch("wwwwwwwwwwww"),
                             B(kCodeSoftSpace), Ch("xxxxxxxxxxxx"), B(kCodeSoftSpace), Ch("yyyyyyyyyyyy")});
    const struct {
        const char* name;
        BYTES cell;     // the text of the inner table's first cell
    } cases[] = {{"short cells", Ch("mn")}, {"cells that wrap", words}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const BYTES inner = Txt({Definition(), Column(900), Column(800), ColumnsEnd(), B(0xC5), k.cell, B(0xC6),
                                 Ch("op"), B(0xC5), Ch("qr"), B(0xC6), k.cell, Ch("st"), B(0xBF)});
        Begin({Ch("ab"), B(0xCC), Definition(), Column(kTfWidth0), Column(kTfWidth1), ColumnsEnd(), B(0xC5), Ch("c"),
               inner, Ch("d"), B(0xC6), Ch("ef"), B(0xC5), Ch("gh"), B(0xC6), Ch("ij"), B(0xBF), Ch("kl")});
        const std::string cell = Letters(k.cell);
        const std::vector<STEP> steps = ToEnd();
        EXPECT_EQ(CountCodes(0x2AD4), 1u) << "only the outer table's definition stays";
        EXPECT_EQ(CountCodes(0x2CD4), 2u) << "only the outer table's columns stay";
        EXPECT_EQ(CountCodes(0x2BD4), 1u);
        EXPECT_EQ(CountCodes(0x18E0), 2u) << "the inner table's cell ends become cell codes";
        // The outer table keeps its two rows of two cells, its end and the text after it; the
        // inner table's second row starts with a hard return inside the first cell.
        const std::vector<BYTE> flags = BreakTableFlags();
        const BYTE kCell = 0x10, kRow = 0x30, kEnd = 0x70;
        const std::vector<BYTE> tableFlags = {kRow, kCell, kRow, kCell, kEnd};
        std::vector<BYTE> got;
        std::copy_if(flags.begin(), flags.end(), std::back_inserter(got), [](BYTE b) { return b != 0; });
        EXPECT_EQ(got, tableFlags);
        const BYTES text = Text();
        EXPECT_EQ(std::count(text.begin(), text.end(), BYTE(kCodeHardReturn)), 2) << "ab's and the inner row's";
        // Every letter is kept, in its order.
        EXPECT_EQ(Letters(text), "abc" + cell + "opqr" + cell + "stdefghijkl");
        // The inner table's text lies in the outer table's first cell; the outer table ends
        // before "kl".
        for (WORD w : {WORD('p'), WORD('q'), WORD('t'), WORD('d')}) {
            SCOPED_TRACE(char(w));
            const TABLESNAP s = After(steps, w);
            EXPECT_EQ(std::tie(s.fIn, s.iRow, s.iColumn, s.cColumns), std::make_tuple(true, 0, 0, 2));
        }
        EXPECT_EQ(After(steps, 'e').iColumn, 1);
        EXPECT_EQ(After(steps, 'g').iRow, 1);
        EXPECT_FALSE(After(steps, 'k').fIn);
    }
}

// ---- The column definition code on its own ----------------------------------------------------

class ColumnCode : public LineTest {
protected:
    // A text of one column definition (data of cbData bytes) after the cursor, in an open table
    // whose column list is being read.
    void MakeColumn(BYTES def)
    {
        Make({W(0x2CD4, 0, std::move(def)), Ch("x")}, 0);
        TblEnterTable(0);
        g_fmt.iCellRow = g_fmt.iCellColumn = -1;
        g_fmt.cTableColumns = 0;
    }
    static int Apply() { return TblApplyTableCode(0, nullptr, nullptr); }
};

TEST_F(ColumnCode, ItIsReadOnlyWhileATableReadsItsColumnList)
{
    const struct {
        const char* name;
        bool fTable;
        int iRow;
        int cColumns;
        UINT cbData;
        int want;
        int wantColumns;
    } rows[] = {
        {"in a table's column list", true, -1, 0, kTblColumnDefSize, ActMove, 1},
        {"no table open", false, -1, 0, kTblColumnDefSize, ActDeleteNested, 0},
        {"inside the table's rows", true, 0, 2, kTblColumnDefSize, ActDeleteNested, 2},
        {"a 65th column", true, -1, 64, kTblColumnDefSize, ActIgnore, 64},
        {"data shorter than a column", true, -1, 1, kTblColumnDefSize - 1, ActMove, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES def = ColumnDef(1500, 80, 90);
        def.resize(r.cbData);
        MakeColumn(def);
        if (!r.fTable)
            TblLeaveTable();
        g_fmt.iCellRow = r.iRow;
        g_fmt.cTableColumns = r.cColumns;
        EXPECT_EQ(Apply(), r.want);
        EXPECT_EQ(g_fmt.cTableColumns, r.wantColumns);
        if (r.want == ActMove && r.wantColumns > r.cColumns) {
            const TBLCOLUMN& c = g_fmtTbl.columnDefs[size_t(r.cColumns)];
            EXPECT_EQ(std::tie(c.width, c.gapLeft, c.gapRight), std::make_tuple(WORD(1500), WORD(80), WORD(90)));
        }
    }
}

TEST_F(ColumnCode, WidthKindsAndTheWebViewShapeTheColumn)
{
    const LONG lUnit = VwMulViewUnit(1);
    const struct {
        const char* name;
        BYTE bWidthFlags;
        bool fWeb;
        int iColumn;
        WORD wantWidth, wantLeft, wantRight;
    } rows[] = {
        {"absolute", 0x01, false, 0, 1500, 80, 90},
        {"relative: by the view unit", kTblWidthRelative, false, 0, WORD(1500 * lUnit), 80, 90},
        {"a percentage counts 0 until resolved", kTblWidthPercent, false, 0, 0, 80, 90},
        // Web measures: cell border 3, cell margin 5 (view units).
        {"web, first column", 0, true, 0, 1500, WORD((5 + 6) * lUnit + 50), WORD(11 * lUnit)},
        {"web, a later column", 0, true, 1, WORD(1500 - 6 * lUnit), WORD(5 * lUnit + 50), WORD(11 * lUnit)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        MakeColumn(ColumnDef(1500, 80, 90, r.bWidthFlags));
        g_fmt.cTableColumns = r.iColumn;
        g_fmt.bViewFlags = r.fWeb ? 0x01 : 0;
        g_fmtTbl.webWords = {2, 3, 0, 0, 5};
        EXPECT_EQ(Apply(), ActMove);
        const TBLCOLUMN& c = g_fmtTbl.columnDefs[size_t(r.iColumn)];
        EXPECT_EQ(std::tie(c.width, c.gapLeft, c.gapRight), std::tie(r.wantWidth, r.wantLeft, r.wantRight));
        EXPECT_EQ(c.storedWidth, 1500);
        EXPECT_EQ(c.widthFlags, r.bWidthFlags);
    }
    g_fmt.bViewFlags = 0;
}

// ---- Column widths resolved against the table's width ------------------------------------------

class ColumnWidths : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        FmtTableStateReset();
        g_fmt.pageBodyLeft = 1200;         // a 6.5-inch text width
        g_fmt.pageBodyRight = 9000;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_fmt.bViewFlags = 0;
        LineTest::TearDown();
    }
    // Decodes the columns (width flags, width) as the formatter reads their definitions.
    static void Columns(std::initializer_list<std::pair<BYTE, WORD>> columns)
    {
        g_fmt.cTableColumns = 0;
        for (const auto& [bFlags, wWidth] : columns) {
            const BYTES def = ColumnDef(wWidth, 100, 100, bFlags);
            TblDecodeColumnDef(def.data());
        }
    }
    static std::vector<WORD> Widths()
    {
        std::vector<WORD> v;
        for (int i = 0; i < g_fmt.cTableColumns; ++i)
            v.push_back(g_fmtTbl.columnDefs[size_t(i)].width);
        return v;
    }
};

constexpr BYTE kCwFixed = 0x01;
constexpr BYTE kCwPercent = kTblWidthPercent;

TEST_F(ColumnWidths, TheColumnsShareTheTablesWidth)
{
    const LONG lUnit = VwMulViewUnit(1);
    const struct {
        const char* name;
        bool fWeb;
        BYTE bWebKind;
        WORD wWebWidth;
        std::initializer_list<std::pair<BYTE, WORD>> columns;
        std::vector<WORD> want;
    } rows[] = {
        // Web widths: the automatic columns take equal parts of the web table's width.
        {"web, half the text width", true, 3, 50, {{0, 1000}, {0, 1000}, {0, 4000}}, {1300, 1300, 1300}},
        {"web, a width in view units", true, 2, 3000, {{0, 1000}, {0, 1000}},
         {WORD(1500 * lUnit), WORD(1500 * lUnit)}},
        {"web, no width kind: the text width", true, 0, 50, {{0, 1000}, {0, 1000}}, {3900, 3900}},
        {"web width ignored outside the web view", false, 3, 50, {{kCwPercent, 50}, {kCwPercent, 50}}, {3900, 3900}},
        // Outside the web view automatic columns keep their proportions.
        {"automatic columns fill the text width", false, 0, 0, {{0, 1000}, {0, 2000}, {0, 3000}}, {1300, 2600, 3900}},
        {"percentages and automatic columns", false, 0, 0, {{kCwPercent, 50}, {0, 1000}, {0, 3000}},
         {3900, 975, 2925}},
        {"percentages past 100 are scaled down", false, 0, 0, {{kCwPercent, 60}, {kCwPercent, 60}}, {3900, 3900}},
        {"fixed columns keep their widths", false, 0, 0, {{kCwFixed, 1800}, {kCwPercent, 50}, {0, 500}},
         {1800, 3900, 2100}},
        {"the last column takes what percentages leave", false, 0, 0, {{kCwPercent, 20}, {kCwPercent, 30}},
         {1560, 6240}},
        // Fixed columns leave 200 units: the automatic columns still get 101 each, the
        // percentage columns give up two thirds of the excess, the fixed column the rest.
        {"automatic columns keep the least width", false, 0, 0,
         {{kCwFixed, 7600}, {kCwPercent, 25}, {kCwPercent, 25}, {0, 1000}, {0, 1000}, {0, 1000}},
         {6265, 616, 616, 101, 101, 101}},
        {"automatic columns without widths share equally", false, 0, 0, {{kCwPercent, 50}, {0, 0}, {0, 0}},
         {3900, 1950, 1950}},
        {"a fixed percentage column is still a percentage", false, 0, 0, {{kCwPercent | kCwFixed, 25}, {0, 1000}},
         {1950, 5850}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.bViewFlags = r.fWeb ? 0x01 : 0;
        g_fmtTbl.webWords = {0, 0, r.wWebWidth, 0, 0};
        g_fmtTbl.webBytes = {r.bWebKind, 0};
        Columns(r.columns);
        TblResolveColumnWidths();
        EXPECT_EQ(Widths(), r.want);
        for (size_t i = 0; i < r.want.size(); ++i)
            EXPECT_EQ(g_fmtTbl.columnDefs[i].storedWidth, std::data(r.columns)[i].second) << "column " << i;
    }
}

TEST_F(ColumnWidths, SomeTablesKeepTheirWidths)
{
    const struct {
        const char* name;
        std::initializer_list<std::pair<BYTE, WORD>> columns;
    } rows[] = {
        {"every column fixed", {{kCwFixed, 1000}, {kTblWidthRelative, 2000}}},
        {"automatic columns that fill the text width", {{0, 3000}, {kCwFixed, 4800}}},
        {"fixed columns that fill the text width", {{kCwFixed, 5000}, {kCwFixed, 2800}, {kCwPercent, 50}, {0, 900}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Columns(r.columns);
        const std::vector<WORD> before = Widths();
        TblResolveColumnWidths();
        EXPECT_EQ(Widths(), before);
    }
    // No columns: nothing at all.
    g_fmt.cTableColumns = 0;
    TblResolveColumnWidths();
    EXPECT_EQ(g_fmt.cTableColumns, 0);
}

TEST_F(ColumnWidths, ResolvingAgainChangesNothing)
{
    Columns({{kCwFixed, 1800}, {kCwPercent, 30}, {0, 500}, {0, 1500}});
    TblResolveColumnWidths();
    const std::vector<WORD> once = Widths();
    EXPECT_EQ(once, (std::vector<WORD>{1800, 2340, 915, 2745}));
    TblResolveColumnWidths();
    EXPECT_EQ(Widths(), once);
}

TEST_F(ColumnCode, SteppingBackOverAColumnLowersTheCount)
{
    g_fmt.cTableColumns = 2;
    TblColumnDefBack();
    EXPECT_EQ(g_fmt.cTableColumns, 1);
    g_fmt.cTableColumns = 0;
    TblColumnDefBack();
    EXPECT_EQ(g_fmt.cTableColumns, 0) << "never below 0";
}

}  // namespace


namespace {

// The attribute word a cell gives its text, by precedence: the cell's own word (its item's flag
// 0x01, a word of 0 as well), else its column's (without outline, double underline and small
// caps in the web view), else the one its table style gave; nothing outside a cell.
TEST(CellTextAttrs, TheCellsOwnWordThenItsColumnsThenItsStyles)
{
    constexpr WORD kBold = 0x1000, kItalic = 0x0100, kOutline = 0x0080;
    struct ROW {
        const char* name;
        bool fInCell;
        BYTE bCellFlags;     // FMTTABLESTATE::cellAttrFlags
        WORD wCellWord;      // the cell's word: its item's or its style's
        WORD wColumn;        // the column's word
        bool fWeb;
        WORD want;
    } rows[] = {
        {"no word anywhere", true, 0, 0, 0, false, 0},
        {"the column's", true, 0, 0, kBold, false, kBold},
        {"the style's where the column gives none", true, 0, kItalic, 0, false, kItalic},
        {"the column's over the style's", true, 0, kItalic, kBold, false, kBold},
        {"the cell's own over the column's", true, 0x01, kItalic, kBold, false, kItalic},
        {"the cell's own 0 over the column's", true, 0x01, 0, kBold, false, 0},
        {"other cell flags leave the column's", true, 0x02, kItalic, kBold, false, kBold},
        {"the web view drops outline from the column's", true, 0, 0, kBold | kOutline, true, kBold},
        {"outside a cell nothing", false, 0x01, kItalic, kBold, false, 0},
    };
    const FMTTABLESTATE savedTbl = g_fmtTbl;
    const LONG lSavedPos = g_fmt.lTablePos;
    const int iSavedColumn = g_fmt.iCellColumn;
    const BYTE bSavedView = g_fmt.bViewFlags;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmtTbl = FMTTABLESTATE{};
        g_fmt.lTablePos = 10;
        g_fmt.iCellColumn = r.fInCell ? 2 : -1;
        g_fmt.bViewFlags = r.fWeb ? 0x01 : 0x00;
        g_fmtTbl.cellAttrFlags = r.bCellFlags;
        g_fmtTbl.attrWord = r.wCellWord;
        g_fmtTbl.columnDefs[2].attr = r.wColumn;
        g_fmtTbl.columnDefs[1].attr = kOutline;   // a neighbour's word is never taken
        EXPECT_EQ(FmtCellTextAttrs(), r.want);
    }
    g_fmtTbl = savedTbl;
    g_fmt.lTablePos = lSavedPos;
    g_fmt.iCellColumn = iSavedColumn;
    g_fmt.bViewFlags = bSavedView;
}

}  // namespace
