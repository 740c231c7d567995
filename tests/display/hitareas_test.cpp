// Tests of the page display's tests of what is drawn inside a line: a hyperlink under the point
// while hypertext is active, the object codes of the text, the cell limit, and the cursor
// coming back where it was.
#include "display/hitareas.h"

#include "commands/seams.h"
#include "display/lines/dspline.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/lineseek.h"
#include "engine/tokenparam.h"
#include "format/state/steptest.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The hit records built below name a link by its start code; the end code only closes it in the
// text.
constexpr WORD kLinkStart = 0x34D4;
constexpr WORD kLinkEnd = 0x36D4;
constexpr WORD kNote = 0x00D7;

// One hit as the tests compare it: three cells in a row, in the order the functions under test
// write them. The defaulted comparison lets whole vectors of hits be checked at once.
struct HIT {
    LONG code, position, count;
    bool operator==(const HIT&) const = default;
};

// Sets up a line from 0 to 200 down and 5000 across for the hit functions, with hypertext active.
// The view flags are a global, so they are saved and put back.
class LineHitTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        m_savedView = g_eng.doc.bViewFlags;
        g_eng.doc.bViewFlags = 0x01;   // hypertext active
        m_line.heightNormal = m_line.heightPage = 200;
        m_line.width = 5000;
        // Taken after the base set-up, so that Fresh can bring the formatter back to this state as
        // often as needed.
        m_fmtBase = g_fmt;
    }
    void TearDown() override
    {
        g_eng.doc.bViewFlags = m_savedView;
        StepTest::TearDown();
    }

    // The line position at the end of the pieces, measured by the walk a click takes.
    LONG WidthOf(std::initializer_list<BYTES> parts)
    {
        // This replaces the text and moves the formatter, so a test has to call Fresh again after
        // measuring and before it looks for hits.
        Fresh(parts, 0);
        (void)EngGotoLineX(1000000);
        return g_fmt.lineWidth;
    }
    // The text of the pieces with the cursor before piece i, the formatter at its fresh state.
    void Fresh(std::initializer_list<BYTES> parts, size_t i)
    {
        // A walk leaves its width in g_fmt; without the copy the next one would start from the
        // last one's position.
        g_fmt = m_fmtBase;
        Make(parts, At(parts, i));
    }

    using TEST_FN = UINT (*)(const DSPLINE&, DWORD, LONG, LONG, LONG, TOKENPARAM*, UINT*, UINT);
    std::vector<HIT> Hits(TEST_FN fn, LONG x, LONG y = 100, UINT cMax = kDspHitCellLimit)
    {
        // Three cells more than the limit, so a caller may pass a cMax above the limit and one
        // record too many would still land inside the array.
        TOKENPARAM cells[kDspHitCellLimit + 3] = {};
        UINT cCells = 0;
        const UINT cAdded = fn(m_line, 0, x, y, /*lineTop=*/0, cells, &cCells, cMax);
        // The count started at 0, so the number added and the final count must agree.
        EXPECT_EQ(cAdded, cCells);
        std::vector<HIT> hits;
        // Reads whole records only; one or two left-over cells are not taken for a hit.
        for (UINT i = 0; i + 3 <= cCells; i += 3)
            hits.push_back({cells[i].GetValue(), cells[i + 1].GetValue(), cells[i + 2].GetValue()});
        return hits;
    }

    DSPLINE m_line{};
    BYTE m_savedView = 0;
    FMTSTATE m_fmtBase{};
};

TEST_F(LineHitTest, AHyperlinkIsHitOverItsTextOnly)
{
    // "ab", the link over "cde", then "fg".
    const LONG xStart = WidthOf({Ch("ab")});
    // Measured without the link codes, so the expected edges hold only if the codes take no width.
    const LONG xEnd = WidthOf({Ch("abcde")});
    // Leaves room inside the link for the points xStart + 1 and xEnd - 1 used below.
    ASSERT_LT(xStart + 2, xEnd);
    const std::initializer_list<BYTES> text = {Ch("ab"), W(kLinkStart), Ch("cde"), W(kLinkEnd), Ch("fg")};
    const struct {
        const char* name;
        LONG x, y;
        BYTE viewFlags;
        WORD lineWidth;
        BYTE hitFlags;
        std::vector<HIT> hits;
    } rows[] = {
        {"on the link's first character", xStart, 100, 0x01, 5000, 0, {{kLinkStart, 2, 3}}},
        {"on its last character", xEnd - 1, 100, 0x01, 5000, 0, {{kLinkStart, 2, 3}}},
        {"on the text before it", xStart - 1, 100, 0x01, 5000, 0, {}},
        {"on the text after it", xEnd, 100, 0x01, 5000, 0, {}},
        {"below the line", xStart + 1, 200, 0x01, 5000, 0, {}},
        {"past the line's width", xStart + 1, 100, 0x01, WORD(xStart), 0, {}},
        {"hypertext not active", xStart + 1, 100, 0x00, 5000, 0, {}},
        {"hypertext not active, asked for the context menu", xStart + 1, 100, 0x00, 5000, kVwHitForMenu,
         {{kLinkStart, 2, 3}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Puts the cursor at 0, the value checked after the hit test.
        Fresh(text, 0);
        g_eng.doc.bViewFlags = r.viewFlags;
        m_line.width = r.lineWidth;
        VIEWSTATE view{};
        view.bHitFlags = r.hitFlags;
        VIEWSTATE* pSaved = g_dsp.pView;
        g_dsp.pView = &view;
        EXPECT_EQ(Hits(DspLinksAt, r.x, r.y), r.hits);
        EXPECT_EQ(Cursor(), 0u) << "the cursor comes back";
        // Runs on the same text straight after DspLinksAt, which works because that call left the
        // cursor where it was.
        EXPECT_EQ(Hits(DspObjectsAt, r.x, r.y), std::vector<HIT>{}) << "a link is no object";
        // The view is local to this pass of the loop, so the global must stop pointing at it
        // before it goes.
        g_dsp.pView = pSaved;
    }
}

TEST_F(LineHitTest, ALinkOpenAtTheLinesStartIsToldByItsFirstCode)
{
    // The line starts inside the link ("c" after the start code); a line after the link's end
    // starts outside it.
    const std::initializer_list<BYTES> text = {Ch("ab"), W(kLinkStart), Ch("c"), Ch("de"), W(kLinkEnd), Ch("fg")};
    // Measured before Fresh, since measuring replaces the text.
    const LONG xInside = WidthOf({Ch("d")}) - 1;
    // Piece 3 is "de": the start code and "c" lie before the line, so the link has to be found
    // from text ahead of the line's start. Its position is then given as 0.
    Fresh(text, 3);
    m_line.textStart = At(text, 3);
    EXPECT_EQ(Hits(DspLinksAt, xInside), (std::vector<HIT>{{kLinkStart, 0, 1}}));
    EXPECT_EQ(Cursor(), At(text, 3));

    // Piece 5 is "fg", after the end code, so the link before the line is already closed and must
    // not be reported.
    Fresh(text, 5);
    m_line.textStart = At(text, 5);
    EXPECT_EQ(Hits(DspLinksAt, 1), std::vector<HIT>{});
}

TEST_F(LineHitTest, TheCellsStopAtTheLimit)
{
    const LONG x = WidthOf({Ch("ab")});
    const std::initializer_list<BYTES> text = {Ch("ab"), W(kLinkStart), Ch("cde"), W(kLinkEnd)};
    // A record takes three cells and is written whole or not at all: a limit of 3 gives one hit, a
    // limit of 2 gives none.
    const struct {
        const char* name;
        UINT cMax;
        size_t cHits;
    } rows[] = {
        {"room for one record", 3, 1},
        {"two cells short", 2, 0},
        {"a larger array is held to the limit", kDspHitCellLimit + 3, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Fresh(text, 0);
        EXPECT_EQ(Hits(DspLinksAt, x, 100, r.cMax).size(), r.cHits);
    }
    // A list already at the limit takes nothing more.
    Fresh(text, 0);
    TOKENPARAM cells[kDspHitCellLimit + 3] = {};
    // Two cells are free below the limit, one too few for a record. Were the larger cMax taken as
    // given, five would be free and the link would be added, so the 0 shows that the limit holds.
    UINT cCells = kDspHitCellLimit - 2;
    EXPECT_EQ(DspLinksAt(m_line, 0, x, 100, 0, cells, &cCells, kDspHitCellLimit + 3), 0u);
    EXPECT_EQ(cCells, kDspHitCellLimit - 2);
}

TEST_F(LineHitTest, OnlyTheObjectCodesOfTheTextAreObjects)
{
    // The function sees only the code, so no text is needed. The link start must be false here, or
    // a link would be listed as an object too.
    const struct {
        const char* name;
        WORD code;
        bool object;
    } rows[] = {
        {"a note", kNote, true},
        {"the second kind of note", 0x02D7, true},
        {"a header", 0x00D6, true},
        {"a watermark", 0x03D6, true},
        {"a substructure", 0x01D1, true},
        {"a box is hit by its placed rectangle", 0x00DF, false},
        {"a hyperlink start", kLinkStart, false},
        {"a margin icon", 0x04D3, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DspIsInlineObjectCode(r.code), r.object);
    }
}

TEST(PositionInCellRange, TheBlockOfColumnsAndRows)
{
    // Table 2, columns 1 to 2, cells 5 to 10 (rows of four cells: cells 5-6 and 9-10 are the block).
    const EDTCELLRANGE range{2, 1, 2, 5, 10};
    const struct {
        const char* name;
        WORD table, column;
        DWORD cell;
        BOOL in;
    } rows[] = {
        {"the first corner", 2, 1, 5, TRUE},
        {"the last corner", 2, 2, 10, TRUE},
        {"a column of the block in the row between", 2, 2, 6, TRUE},
        {"left of the block in its rows", 2, 0, 8, FALSE},
        {"right of the block in its rows", 2, 3, 7, FALSE},
        {"below the block", 2, 1, 13, FALSE},
        {"above the block", 2, 2, 2, FALSE},
        {"another table", 3, 1, 5, FALSE},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DspPositionInCellRange(range, r.table, r.column, r.cell), r.in);
    }
}

}  // namespace
