// dropcapdraw_test.cpp: a drop cap put on a typed paragraph with the program's drop-cap commands is
// drawn on the page, as the page's pixels show it: its first letter large, down over the three
// lines the quick style gives it, and the text of those lines right of it; the line below the cap
// starts at the margin again. Undo takes the cap away and the paragraph is plain again.
#include "e2etest.h"

#include "bars/propbar/dropcap.h"
#include "display/lines/dsptextstate.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace dropcapdraw_e2e {

// Five lines of words between the margins; its first letter is the only 'Q' in it.
constexpr const char* kParagraph =
    "Quite a long paragraph of plain words runs on here, line after line, so that the drop cap "
    "at its start has lines enough to stand beside: the first three of them wrap to its right, "
    "and the fourth and later lines go back to the left margin, where the text of a paragraph "
    "without a drop cap would start as well, as every reader expects to see it on the page. One "
    "more sentence of words is there to make sure that the paragraph is long enough for five lines.";

constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
// A glyph's ink starts a pixel or two from its pen.
constexpr LONG kInkSlack = 3 * u;

// What a picture of the page shows of the paragraph's first four lines, read through ink(left,
// top, right, bottom) over document units, the page at (x, y); columns from the page's left.
struct CAPSHOWN {
    LONG lMargin = -1;     // the fourth line's first inked column: the margin
    LONG lFirstEnd = -1;   // the first blank column right of the first letter, over lines 1 and 2
    LONG lTextStart = -1;  // the first inked column right of it there: where their text starts
    LONG lTallest = 0;     // the longest run of inked rows of the first letter's columns
};

// The first column from lFrom on that ink(column, rows) finds ink in (fInk) or none in (!fInk);
// a column inked in every row (a guide) counts as blank. -1 for none before lTo.
template <class INK>
LONG FirstColumn(INK ink, LONG x, LONG top, LONG bottom, LONG lFrom, LONG lTo, bool fInk)
{
    const long cRows = (bottom - top) / u;
    for (LONG lx = lFrom; lx < lTo; lx += u) {
        const long n = ink(x + lx, top, x + lx + u, bottom);
        if ((n != 0 && n < cRows) == fInk)
            return lx;
    }
    return -1;
}

// Over the first two lines' rows, the first letter's columns end at the first blank column after
// the margin (for body text, at the end of the first words). A cap's letter
// is a closed outline that inks every row it stands over, where lines of body text leave blank
// rows between them.
template <class INK>
CAPSHOWN Shown(INK ink, LONG x, LONG y, const std::vector<DSPLINE>& lines, LONG lPageWidth)
{
    CAPSHOWN s;
    const DSPLINE& fourth = lines[3];
    s.lMargin = FirstColumn(ink, x, y + fourth.topPage + u, y + fourth.topPage + fourth.heightPage - u, 2 * u,
                            lPageWidth - 2 * u, true);
    const LONG top = y + lines[0].topPage + u, bottom = y + lines[2].topPage - u;
    const LONG lFirst = FirstColumn(ink, x, top, bottom, s.lMargin - kInkSlack, lPageWidth - 2 * u, true);
    s.lFirstEnd = FirstColumn(ink, x, top, bottom, lFirst + u, lPageWidth - 2 * u, false);
    s.lTextStart = FirstColumn(ink, x, top, bottom, s.lFirstEnd, lPageWidth - 2 * u, true);
    LONG lRun = 0;
    for (LONG ly = lines[0].topPage; ly < fourth.topPage + fourth.heightPage; ly += u) {
        lRun = ink(x + s.lMargin - kInkSlack, y + ly, x + s.lFirstEnd, y + ly + u) > 0 ? lRun + u : 0;
        s.lTallest = std::max(s.lTallest, lRun);
    }
    return s;
}

std::string Describe(const CAPSHOWN& s)
{
    std::ostringstream os;
    os << "margin " << s.lMargin << ", first letter to " << s.lFirstEnd << ", text from " << s.lTextStart
       << ", tallest run " << s.lTallest;
    return os.str();
}

class DropCapDraw : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        SideMargins(1200);
    }
    // The paragraph's first four lines, formatted.
    static std::vector<DSPLINE> FirstLines()
    {
        FormatDocument();
        std::vector<DSPLINE> v;
        const DSPPAGE* pPage = PageRecord(0);
        if (pPage == nullptr)
            return v;
        for (DWORD i = 0; i < 4 && i < pPage->lineCount; ++i)
            v.push_back(E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + i));
        return v;
    }
    // The page drawn in page view: what it shows of the first four lines.
    CAPSHOWN OnScreen(const std::vector<DSPLINE>& lines)
    {
        m_pic->Draw(kVwViewPage);
        const POINT origin = m_pic->PageOrigin();
        const DSPPAGE* pPage = PageRecord(0);
        return Shown([this](LONG l, LONG t, LONG r, LONG b) { return m_pic->Ink(l, t, r, b); }, origin.x, origin.y,
                     lines, pPage != nullptr ? LONG(pPage->pageWidth) : 0);
    }
    // The letters of the text, codes left out.
    static size_t DropCapCodes()
    {
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        size_t n = 0;
        for (size_t i = 0; i + 1 < text.size(); ++i)
            n += text[i] == 0xD3 && text[i + 1] == 0x17 ? 1 : 0;
        return n;
    }
};

// The feature bar's drop-cap button (a cap three lines high at the margin) on a typed paragraph:
// the letter stands over the three lines, their text right of it, the fourth line at the margin.
TEST_F(DropCapDraw, TheFeatureBarsCapIsDrawnLargeOverThreeLinesWithTheirTextBesideIt)
{
    const GUIDESOFF noGuides;   // the page's own ink only: no margin guide beside the letters
    ASSERT_EQ(Typed(kParagraph), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    const std::vector<DSPLINE> plain = FirstLines();
    ASSERT_EQ(plain.size(), 4u);
    const LONG lPitch = plain[1].topPage - plain[0].topPage;
    ASSERT_GT(lPitch, 0);
    const CAPSHOWN before = OnScreen(plain);
    SCOPED_TRACE("plain: " + Describe(before));
    ASSERT_LT(before.lTallest, lPitch) << "body text leaves blank rows between its lines";
    ASSERT_LT(before.lFirstEnd - before.lMargin, 2 * lPitch) << "the first words of the body text";

    ASSERT_EQ(Command("DropCapControlBar"), 0);
    EXPECT_EQ(DropCapCodes(), 1u);
    const std::vector<DSPLINE> lines = FirstLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].topPage - lines[0].topPage, lPitch) << "the cap's own line keeps the text's height";
    const CAPSHOWN cap = OnScreen(lines);
    SCOPED_TRACE("with the cap: " + Describe(cap));
    EXPECT_NEAR(cap.lMargin, before.lMargin, kInkSlack) << "the fourth line stays at the margin";
    // The letter is drawn down over the three lines, wide: a run of inked rows taller than two
    // lines, more than twice what the body text gives, and wider than two lines are tall.
    EXPECT_GT(cap.lTallest, 2 * lPitch);
    EXPECT_GT(cap.lTallest, 2 * before.lTallest);
    EXPECT_GT(cap.lFirstEnd - cap.lMargin, 2 * lPitch);
    // The first two lines' text starts right of the letter, where the layout starts the three
    // lines beside the cap; the fourth line starts at the margin.
    EXPECT_NEAR(cap.lTextStart, LONG(lines[1].firstX), kInkSlack);
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i].firstX, lines[1].firstX);
        EXPECT_GT(lines[i].firstX, lines[3].firstX + lPitch);
    }

    // Undo takes the cap away: the code is gone and the paragraph is drawn plain again.
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(DropCapCodes(), 0u);
    const std::vector<DSPLINE> undone = FirstLines();
    ASSERT_EQ(undone.size(), 4u);
    const CAPSHOWN after = OnScreen(undone);
    SCOPED_TRACE("undone: " + Describe(after));
    EXPECT_LT(after.lTallest, lPitch);
    EXPECT_LT(after.lFirstEnd - after.lMargin, 2 * lPitch);
    EXPECT_NEAR(after.lTextStart, before.lTextStart, kInkSlack);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(undone[i].firstX, plain[i].firstX);
        EXPECT_EQ(undone[i].topPage, plain[i].topPage);
    }
}

}  // namespace dropcapdraw_e2e
