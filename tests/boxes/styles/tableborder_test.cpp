// tableborder_test.cpp: a table's outer border read from its border style packet into the border
// settings the table record keeps: the sides' lines and widths of the numbered styles, no settings
// for no style or a damaged packet, and every line style loaded freed again.
#include "engine/enginetest.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/styles/tableborder.h"
#include "boxes/support/formatblock.h"
#include "boxes/support/support.h"
#include "display/lines/dsptables.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "format/breaks/rowplace.h"
#include "platform/maker/wds/wds.h"
#include "support/linestylepackets.h"
#include "tables/altfill.h"
#include "tables/tablerecord.h"
#include "tables/tbllines.h"

#include <algorithm>
#include <optional>

namespace {

class TableBorders : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_packets.emplace();
        const DWORD dwLine = newPrefix(PfxBoundArea(), kPfxTypeLineStyle, kLineStyleFlags, 0);
        ASSERT_EQ(EngLineStyleMakeBuiltIn(dwLine, 0), 0);
        m_lLoaded = BoxLineStylesLoaded();
        m_cBorders = BoxTableBorderRecords();
    }
    void TearDown() override
    {
        EXPECT_EQ(BoxLineStylesLoaded(), m_lLoaded) << "every line style loaded was freed";
        EXPECT_EQ(BoxTableBorderRecords(), m_cBorders) << "every border freed";
        m_packets.reset();
        EngineTest::TearDown();
    }
    std::optional<LineStylePackets> m_packets;
    long m_lLoaded = 0;
    int m_cBorders = 0;
};

// The loaded line's total width on each side (left, top, bottom, right); -1 for no line.
using WIDTHS = std::array<int, 4>;

WIDTHS WidthsOf(const BORDERSETTINGS& s)
{
    WIDTHS w{};
    for (UINT i = 0; i < 4; ++i)
        w[i] = s.styles[i] != nullptr ? static_cast<const LINESTYLEREC*>(s.styles[i])->wTotal : -1;
    return w;
}

TEST_F(TableBorders, TheNumberedStylesGiveTheirSidesLinesAndWidths)
{
    struct ROW {
        SHORT style;
        WIDTHS lines;
    };
    const ROW rows[] = {
        {-6, {160, 160, 160, 160}},   // line style 5 on four sides
        {-5, {80, 80, 80, 80}},       // line style 4
        {-9, {-1, 80, 80, -1}},       // the top and bottom only
        {0, {-1, -1, -1, -1}},        // no lines, outside spacing 200 all round
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(testing::Message() << "border style " << -r.style);
        const WORD wStyle = BoxResolveBorderStyle(r.style);
        ASSERT_NE(wStyle, 0);
        BORDERSETTINGS* p = BoxLoadTableBorder(wStyle);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(WidthsOf(*p), r.lines);
        ASSERT_NE(p->definition, nullptr) << "a border definition: the table has an outer border";
        EXPECT_EQ(p->definition->placementKind, 0) << "no side adjusted";
        const BORDERDATA* d = BoxReadBorderStyle(wStyle);
        ASSERT_NE(d, nullptr);
        // Left, top, bottom, right as the border record's sides.
        const UINT sides[4] = {kBdLeft, kBdTop, kBdBottom, kBdRight};
        const WORD outer[4] = {p->outerLeft, p->outerTop, p->outerBottom, p->outerRight};
        for (UINT i = 0; i < 4; ++i) {
            EXPECT_EQ(p->sideNumbers[i], r.lines[i] < 0 ? 0 : d->awLines[sides[i]]) << "side " << i;
            // A side's room: its line and its spacings; a side without a line takes none.
            const int iRoom = r.lines[i] < 0 ? 0 : r.lines[i] + d->awInside[sides[i]] + d->awOutside[sides[i]];
            EXPECT_EQ(outer[i], iRoom) << "side " << i;
        }
        BoxFreeBorderData(const_cast<BORDERDATA*>(d));
        BoxFreeTableBorder(p);
    }
}

// A border that uses its own colour gives its definition that colour; one that does not leaves
// its lines their styles' colours.
TEST_F(TableBorders, ABorderOfItsOwnColourGivesItToItsDefinition)
{
    const WORD w = BoxResolveBorderStyle(-6);
    ASSERT_NE(w, 0);
    BORDERSETTINGS* p = BoxLoadTableBorder(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->definition->flags & kBorderDefOwnColour, 0);
    BoxFreeTableBorder(p);

    BORDERDATA* d = BoxReadBorderStyle(w);
    ASSERT_NE(d, nullptr);
    d->bFlags |= kBdUseColour;
    const BYTE red[4] = {200, 10, 20, 100};
    std::copy(red, red + 4, d->abColour);
    ASSERT_EQ(BoxWriteBorderStyle(w, d), 0);
    BoxFreeBorderData(d);
    p = BoxLoadTableBorder(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->definition->flags & kBorderDefOwnColour, kBorderDefOwnColour);
    EXPECT_TRUE(std::equal(red, red + 4, p->definition->colour));
    BoxFreeTableBorder(p);
}

TEST_F(TableBorders, NoStyleAndADamagedPacketGiveNoSettings)
{
    EXPECT_EQ(BoxLoadTableBorder(0), nullptr) << "no border";
    const WORD wLine = WORD(EngLineStyleBuiltIn(0));
    ASSERT_NE(wLine, 0);
    EXPECT_EQ(BoxLoadTableBorder(wLine), nullptr) << "a line style is no border style";
    const WORD w = BoxResolveBorderStyle(-6);
    ASSERT_NE(w, 0);
    // The id count no longer matches the line mask: the packet reads as none.
    const LONG cb = getPrefixSize(PfxBoundArea(), w);
    std::vector<BYTE> bytes(static_cast<size_t>(cb));
    ASSERT_EQ(readPrefixData(PfxBoundArea(), w, 0, bytes.data(), cb), cb);
    WdsPutU16(bytes.data(), 200);
    ASSERT_EQ(writePrefixData(PfxBoundArea(), w, 0, bytes.data(), cb), cb);
    EXPECT_EQ(BoxLoadTableBorder(w), nullptr);
    BoxFreeTableBorder(nullptr);
}

// A definition's format block read into the table record: a border part naming one line (the
// left side's, touched and present) takes its line's id from the slots; a part that runs past the
// block, one whose lines the slots do not hold, and a block without the presence bit give no part.
TEST(TableFormatBlock, ABorderPartIsReadOnlyWhenItAndItsLinesAreWhole)
{
    // Presence 0x8000, then the part: size 4 after its size word, change mask 0x8000 (lines),
    // touched 0x01, present 0x01.
    const std::vector<BYTE> whole = {0x00, 0x80, 0x04, 0x00, 0x00, 0x80, 0x01, 0x01};
    const BYTE ids[2] = {0x2A, 0x00};
    struct ROW {
        const char* name;
        std::vector<BYTE> block;
        UINT nIds;
        size_t cbPart;
    };
    std::vector<BYTE> past = whole;
    past[2] = 0x10;   // a part longer than the block
    std::vector<BYTE> absent = whole;
    absent[1] = 0x00;
    const ROW rows[] = {
        {"whole", whole, 1, 6},
        {"past the block", past, 1, 0},
        {"its line not in the slots", whole, 0, 0},
        {"no presence bit", absent, 1, 0},
    };
    const TBLLAYOUT saved = g_tblLayout;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_tblLayout.borderPart = {1, 2, 3};
        TblReadFormatBlock(r.block.data(), UINT(r.block.size()), ids, r.nIds, 77);
        EXPECT_EQ(g_tblLayout.borderPart.size(), r.cbPart);
        EXPECT_EQ(g_tblLayout.borderLineIds, r.cbPart != 0 ? std::vector<WORD>{0x2A} : std::vector<WORD>{});
        EXPECT_EQ(g_tblLayout.borderPartAt, 77u) << "stamped with its table";
    }
    g_tblLayout = saved;
}

// The writer takes the border part from the table border edit whose commands changed it: the
// part, its touched and present sides' line ids in the slots and presence bit 0x8000; a table
// whose border follows its style (settings bit 0x08) writes no part and appends no border ids,
// though the edit changed it. Either way the second fill's slot follows.
TEST_F(TableBorders, ABorderFollowingTheStyleWritesNoPartAndNoIds)
{
    const TBLLAYOUT saved = g_tblLayout;
    BORDEREDIT* pEdit = BoxBeginBorderEditWithStyle(kBdEditTable, BoxResolveBorderStyle(-2));
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pEdit->pData, nullptr);
    pEdit->wChange = kBdChangeLines;
    pEdit->wTouchedLines = kBdLineLeft | kBdLineTop;
    pEdit->wPresentLines = kBdLineLeft;
    const WORD wLeft = pEdit->pData->awLines[kBdLeft];
    ASSERT_NE(wLeft, 0);
    struct ROW { const char* pszName; BYTE bSettings; bool fPart; };
    const ROW rows[] = {{"the table's own border", 0, true}, {"a border following the style", kTblFollowBorder, false}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_tblLayout = TBLLAYOUT{};
        g_tblLayout.bSettings = BYTE(r.bSettings | kTblFollowFill | kTblFollowSecondFill);
        std::vector<WORD> ids;
        const std::vector<BYTE> block = TblWriteFormatBlock(&ids);
        ASSERT_GE(block.size(), 2u);
        EXPECT_EQ((WdsGetU16(block.data()) & kTfbBorderPart) != 0, r.fPart);
        EXPECT_EQ(block.size() > 2, r.fPart) << "no part is written";
        const std::vector<WORD> wanted = r.fPart ? std::vector<WORD>{wLeft, 0} : std::vector<WORD>{0};
        EXPECT_EQ(ids, wanted)
            << "the touched and present side's line, then the second fill's slot";
    }
    BoxEndBorderEdit(kBdEditTable);
    g_tblLayout = saved;
}

}  // namespace
