// cellselectband_test.cpp: a repaint of a strip of the window across a table whose cells are
// selected, as the expose left by a tip or a menu asks for it, draws the strip as a repaint of
// the whole window draws it: the selected cells inverted with their text, the others as paper
// with theirs. A strip that misses one of a row's lines has the row erase the selected cells and
// their lines drawn again after it: the highlight must come over those lines, not under them.
#include "e2etest.h"

#include "display/driver/services.h"
#include "display/lines/dsppage.h"
#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "tables/tblnav.h"

#include <cctype>
#include <string>
#include <vector>

namespace cellselectband {

// The strip repainted, from the row's top: its top and bottom, document units.
struct STRIPCASE {
    const char* name;
    LONG top, bottom;
};
void PrintTo(const STRIPCASE& c, std::ostream* os)
{
    *os << c.name;
}

// "Table:", then a table of three cells in one row, the first two holding two lines each and the
// third one, the first two selected by a drag from the first into the second, laid out.
class CellSelectStrip : public EndToEnd, public testing::WithParamInterface<STRIPCASE> {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(Typed("Table:|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
        ASSERT_EQ(Typed("gamma|gamma"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed("delta|delta"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed("kappa"), 0);
        FormatDocument();
        const auto row = E2ERecord<DSPROW>(kDspListRows, 0);
        m_yRow = DspPageTop(*PageRecord(0)) + row.topNormal;
        m_cyRow = row.heightNormal;
        ASSERT_EQ(PointAt(150, m_yRow + 150), 0);
        ASSERT_EQ(Command("SelectOn", {1}), 0);
        ASSERT_EQ(PointAt(4200, m_yRow + 150), 0);
        ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0);
        const BYTE hMark = EngMarkHere();
        FormatDocument();
        EngMarkReturn(hMark);
    }
    // The ink of each cell's part inside the strip, off the cells' side lines.
    std::vector<long> CellInk(LONG top, LONG bottom)
    {
        std::vector<long> v;
        for (LONG x : {LONG(150), LONG(3550), LONG(6950)})
            v.push_back(m_pic->Ink(m_xLeft + x, top, m_xLeft + x + 3200, bottom));
        return v;
    }
    void CheckStrip(const STRIPCASE& c, WORD wView);
    LONG m_yRow = 0;
    LONG m_cyRow = 0;
    LONG m_xLeft = 0;
};

TEST_P(CellSelectStrip, DrawsTheSelectedCellsAsTheWholeWindowDoes)
{
    const STRIPCASE& c = GetParam();
    for (WORD wView : {WORD(kVwViewDraft), WORD(kVwViewPage)}) {
        SCOPED_TRACE(wView == kVwViewPage ? "page view" : "draft view");
        CheckStrip(c, wView);
    }
}

void CellSelectStrip::CheckStrip(const STRIPCASE& c, WORD wView)
{
    m_pic->Draw(wView);
    // In page view the page stands at its origin in the picture, its body below its top margin.
    const auto row = E2ERecord<DSPROW>(kDspListRows, 0);
    const LONG yRow = wView == kVwViewPage ? m_pic->PageOrigin().y + row.topPage : m_yRow;
    const LONG xLeft = wView == kVwViewPage ? m_pic->PageOrigin().x : 0;
    const LONG cyRow = wView == kVwViewPage ? row.heightPage : m_cyRow;
    const LONG top = yRow + c.top, bottom = yRow + (c.bottom < 0 ? cyRow + c.bottom : c.bottom);
    ASSERT_LT(top, bottom);
    m_xLeft = xLeft;
    const std::vector<long> whole = CellInk(top, bottom);
    const long nArea = (3200 / kUnitsPerPixel) * ((bottom - top) / kUnitsPerPixel);
    EXPECT_GT(whole[0], nArea / 2) << "the first cell is inverted";
    EXPECT_GT(whole[1], nArea / 2) << "the second cell is inverted";
    EXPECT_LT(whole[2], nArea / 4) << "the third cell is not";
    const LONG band[2] = {top, bottom};
    m_pic->Draw(wView, false, 100, band);
    EXPECT_EQ(CellInk(top, bottom), whole) << "over white paper";
    // Over the window's picture the strip leaves the rest of the row as it was too.
    m_pic->Draw(wView);
    const std::vector<long> wholeRow = CellInk(yRow + 20, yRow + cyRow - 20);
    m_pic->Draw(wView, false, 100, band, true);
    EXPECT_EQ(CellInk(yRow + 20, yRow + cyRow - 20), wholeRow) << "over the window's picture";
}

// The cells' first lines stand 100 below the row's top, their second 321 below; the row is 542
// deep. The strips keep off the row's bottom border, which a strip ending on it leaves out.
const STRIPCASE kStrips[] = {
    {"the row whole", 0, -1},
    {"below the text's top", 200, -1},
    {"the text's lower half", 230, 300},
    {"from above the table into the text", -100, 200},
    {"the row's top margin", 10, 90},
    {"the second line", 330, 530},
    {"the second line's lower half", 450, 520},
};
INSTANTIATE_TEST_SUITE_P(Strips, CellSelectStrip, testing::ValuesIn(kStrips),
                         [](const testing::TestParamInfo<STRIPCASE>& i) {
                             std::string s;
                             for (const char* p = i.param.name; *p != 0; ++p)
                                 s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return s;
                         });

// Lines whose ink drops below their bottom, as a screen font's may, have the page drawn a second
// time over them (the overlap pass), without erasing: the selected cells stay inverted with their
// text, the third cell as it was.
TEST_F(CellSelectStrip, TheOverlapPassKeepsTheSelectedCellsInvertedWithTheirText)
{
    for (WORD wView : {WORD(kVwViewDraft), WORD(kVwViewPage)}) {
        SCOPED_TRACE(wView == kVwViewPage ? "page view" : "draft view");
        DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
        auto SetUnderhang = [&](WORD wUnder) {
            for (DWORD i = 0; i < pLines->cRecords; ++i)
                if (auto* p = static_cast<DSPLINE*>(DAMlock(pLines, i)); p != nullptr && (p->kindFlags & kDlTableLine) != 0)
                    p->underhang = wUnder;
        };
        SetUnderhang(0);
        m_pic->Draw(wView);
        const auto row = E2ERecord<DSPROW>(kDspListRows, 0);
        m_xLeft = wView == kVwViewPage ? m_pic->PageOrigin().x : 0;
        const LONG yRow = wView == kVwViewPage ? m_pic->PageOrigin().y + row.topPage : m_yRow;
        const LONG cyRow = wView == kVwViewPage ? row.heightPage : m_cyRow;
        const std::vector<long> plain = CellInk(yRow + 20, yRow + cyRow - 20);
        const long nArea = (3200 / kUnitsPerPixel) * ((cyRow - 40) / kUnitsPerPixel);
        ASSERT_GT(plain[0], nArea / 2) << "the first cell is inverted";
        ASSERT_LT(plain[0], nArea) << "with its text";
        SetUnderhang(30);
        m_pic->Draw(wView);
        EXPECT_EQ(CellInk(yRow + 20, yRow + cyRow - 20), plain);
        SetUnderhang(0);
    }
}

}  // namespace cellselectband
