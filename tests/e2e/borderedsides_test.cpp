// borderedsides_test.cpp: a paragraph border's left and right sides push its text in. Each line
// of a bordered paragraph starts inside the frame's left line by the border's inside spacing and
// its text ends before the right line's inside spacing; the frame stays between the margins; the
// paragraph wraps earlier than the same text unbordered; and the paragraph after the border (its
// end code) takes the margins' full width again. A border put on text already laid out narrows
// its lines at once.
#include "e2etest.h"

#include "commands/celltest.h"
#include "display/lines/dsplinedefs.h"

#include <map>
#include <string>
#include <vector>

namespace {

constexpr LONG kMargin = 1200;

constexpr const char* kLong =
    "The bordered paragraph goes on and on so that it wraps across the page more than once, "
    "and every line of it stands inside the one border that its code put in force at its "
    "start, with the frame closing below the last of its lines and nowhere in between.";

struct BorderedSidesCase {
    const char* name;
    LONG lAutoSpacing;   // BorderSetSpacing's state, -1 not sent
    LONG lInside;        // the inside spacing sent to the left and right sides, -1 not sent
    LONG lInsideTopBottom;   // and to the top and bottom
    LONG lExpected;      // the inside spacing left and right that the text keeps from the lines
    bool fShorter;       // the spacing is wide enough that the first line surely holds fewer words
};

const BorderedSidesCase kSidesCases[] = {
    {"NoSpacing", -1, -1, 0, 0, false},
    {"AutomaticSpacing", 1, -1, 0, 33, false},
    {"WideSpacing", 0, 600, 0, 600, true},
    {"WideAllRound", 0, 600, 600, 600, true},
};

void PrintTo(const BorderedSidesCase& c, std::ostream* os)
{
    *os << c.name;
}

// Puts borders in and reads back what the page shows of them.
class BorderedText : public EndToEnd {
protected:
    // The paragraph border of line style 2 with no fill (the paper inside it shows where the
    // text's ink ends), with the case's spacing, put in where the cursor stands.
    static void PutBorder(const BorderedSidesCase& c)
    {
        ASSERT_EQ(Command("TextBorderCreate", {3, 127, 1}), 0);
        if (c.lAutoSpacing >= 0) {
            ASSERT_EQ(Command("BorderSetSpacing", {c.lAutoSpacing}), 0);
        }
        if (c.lInside >= 0) {
            CQMToken t(TestCommandNumber("BorderInsideSpacing"));
            FillTokenCells(t, {{'m', c.lInside}, {'m', c.lInside}, {'m', c.lInsideTopBottom}, {'m', c.lInsideTopBottom}});
            ASSERT_EQ(t.Send(), 0);
        }
        ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    }
    // The paragraph border of thick lines (style 5) over the light fill, put in where the cursor
    // stands.
    static void PutThickBorder()
    {
        ASSERT_EQ(Command("TextBorderCreate", {5, 0, 1}), 0);
        ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    }
    // The document laid out to its end and its page drawn, the picture kept under that name.
    void LayOutAndDraw(const std::string& strPicture)
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        m_pic->Save(strPicture);
    }
    // The border's end code (neither a border nor a fill), as No Border puts it in.
    static void EndBorder()
    {
        ASSERT_EQ(Command("TextBorderCreate", {127, 127, 1}), 0);
        ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    }
    // The text the last drawing wrote on each row, by the row's baseline, with its first pen x.
    struct ROW {
        LONG x = 0;
        std::string text;
    };
    static std::map<LONG, ROW> Rows()
    {
        std::map<LONG, ROW> rows;
        for (const E2ERUN& r : E2EPagePicture::Runs()) {
            auto [it, fNew] = rows.try_emplace(r.y, ROW{r.x, {}});
            it->second.text += r.text;
        }
        return rows;
    }
    // The rows of the band of a line clear of its top and bottom sides (the middle half).
    static LONG BandTop(const DSPLINE& l) { return l.topPage + l.heightPage / 4; }
    static LONG BandBottom(const DSPLINE& l) { return l.topPage + l.heightPage * 3 / 4; }
    // Going right from xFrom across a side line's ink (page units; y the page's place in the
    // picture), the first paper column after it: the line's inner edge. -1 without ink.
    LONG InnerEdge(LONG xPage, LONG yPage, const DSPLINE& l, LONG xFrom, LONG dx)
    {
        bool fInk = false;
        for (LONG xp = xFrom; xp > 0 && xp < 20000; xp += dx) {
            const bool f = m_pic->Ink(xPage + xp, yPage + BandTop(l), xPage + xp + kUnitsPerPixel,
                                      yPage + BandBottom(l)) != 0;
            if (f)
                fInk = true;
            else if (fInk)
                return xp;
        }
        return -1;
    }
};

class BorderedSides : public BorderedText, public ::testing::WithParamInterface<BorderedSidesCase> {};

TEST_P(BorderedSides, EachLineStandsInsideTheFrameAndTheNextParagraphAtTheMargins)
{
    const BorderedSidesCase& c = GetParam();
    SideMargins(kMargin);
    PutBorder(c);
    ASSERT_EQ(Typed(kLong), 0);
    ASSERT_EQ(Typed("|"), 0);
    EndBorder();
    ASSERT_EQ(Typed(kLong), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    m_pic->Save(std::string("borderedsides-") + c.name);
    if (HasFatalFailure())
        return;

    const DSPPAGE page = *PageRecord(0);
    std::vector<DSPLINE> bordered, after;
    for (DWORD i = 0; i < page.lineCount; ++i) {
        const auto l = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        (l.lineObject != kDspNoObject ? bordered : after).push_back(l);
    }
    ASSERT_GE(bordered.size(), 2u) << "the bordered paragraph wraps";
    ASSERT_GE(after.size(), 2u);
    const auto b = E2ERecord<DSPLINEOBJ>(kDspListLineObjs, bordered[0].lineObject);
    const LONG lRight = LONG(page.pageWidth) - kMargin;
    EXPECT_EQ(LONG(b.left), kMargin) << "the frame stands at the left margin";
    EXPECT_EQ(LONG(b.right), lRight) << "and at the right one";

    const POINT o = m_pic->PageOrigin();
    const std::map<LONG, ROW> rows = Rows();
    // Each row goes with the line its baseline stands in (the first, where a line's room below
    // reaches into the next).
    std::vector<ROW> rowsBordered, rowsAfter;
    for (const auto& [y, row] : rows) {
        const LONG yPage = y - o.y;
        for (DWORD i = 0; i < page.lineCount; ++i) {
            const auto l = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
            if (yPage > l.topPage && yPage <= LONG(l.topPage) + l.heightPage) {
                (l.lineObject != kDspNoObject ? rowsBordered : rowsAfter).push_back(row);
                break;
            }
        }
    }
    ASSERT_EQ(rowsBordered.size(), bordered.size()) << E2EPagePicture::Text();
    ASSERT_EQ(rowsAfter.size(), after.size()) << E2EPagePicture::Text();

    constexpr LONG kSlack = 2 * kUnitsPerPixel;
    for (size_t i = 0; i < bordered.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "bordered line " << i << ": " << rowsBordered[i].text);
        const DSPLINE& l = bordered[i];
        // The frame's left and right lines, found in the picture from outside the frame.
        const LONG xInnerLeft = InnerEdge(o.x, o.y, l, LONG(b.left) - kSlack, kUnitsPerPixel);
        const LONG xInnerRight = InnerEdge(o.x, o.y, l, LONG(b.right) + kSlack, -kUnitsPerPixel) + kUnitsPerPixel;
        ASSERT_GT(xInnerLeft, LONG(b.left) - kSlack) << "the left side is drawn";
        ASSERT_GT(xInnerRight, 0) << "the right side is drawn";
        ASSERT_LT(xInnerRight, LONG(b.right) + kSlack);
        // The line's text starts the inside spacing in from the left line.
        EXPECT_NEAR(rowsBordered[i].x - o.x, xInnerLeft + c.lExpected, kSlack);
        // Between the lines, paper for the inside spacing on each side; the text's ink inside.
        if (c.lExpected > kSlack) {
            EXPECT_EQ(m_pic->Ink(o.x + xInnerLeft, o.y + BandTop(l), o.x + xInnerLeft + c.lExpected - kSlack,
                                 o.y + BandBottom(l)),
                      0)
                << "paper inside the left line";
            EXPECT_EQ(m_pic->Ink(o.x + xInnerRight - c.lExpected + kSlack, o.y + BandTop(l), o.x + xInnerRight,
                                 o.y + BandBottom(l)),
                      0)
                << "paper inside the right line";
        }
        // The line's own right limit keeps the spacing from the right line.
        EXPECT_LE(LONG(l.innerRight), xInnerRight - c.lExpected + kSlack);
        EXPECT_GE(LONG(l.innerRight), xInnerRight - c.lExpected - kSlack);
    }
    // The same text unbordered fills the margins' width again: its lines start at the margin and
    // hold at least as many words; a wide spacing surely costs the first line a word.
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line after " << i << ": " << rowsAfter[i].text);
        EXPECT_NEAR(rowsAfter[i].x - o.x, kMargin, 1);
        EXPECT_EQ(LONG(after[i].innerLeft), kMargin);
        EXPECT_EQ(LONG(after[i].innerRight), lRight);
    }
    // The lines after the border stand below its frame, one under the other, none lifted into it.
    const DSPLINE& last = bordered.back();
    EXPECT_GE(LONG(after[0].topPage), LONG(last.topPage) + last.heightPage) << "below the frame";
    for (size_t i = 1; i < after.size(); ++i)
        EXPECT_EQ(LONG(after[i].topPage), LONG(after[i - 1].topPage) + after[i - 1].heightPage) << "line after " << i;
    const std::string& strBordered = rowsBordered[0].text;
    const std::string& strPlain = rowsAfter[0].text;
    EXPECT_EQ(strPlain.compare(0, strBordered.size(), strBordered), 0)
        << "the bordered first line is the start of the plain one";
    if (c.fShorter) {
        EXPECT_LT(strBordered.size(), strPlain.size()) << "the bordered paragraph wraps earlier";
    }
    EXPECT_GE(bordered.size(), after.size());
}

// A border put on a paragraph already laid out narrows its lines at once: the text moves in from
// the margin by the border's room and the first line gives up words.
TEST_P(BorderedSides, ABorderOnLaidOutTextNarrowsItsLines)
{
    const BorderedSidesCase& c = GetParam();
    SideMargins(kMargin);
    ASSERT_EQ(Typed(kLong), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const std::map<LONG, ROW> plain = Rows();
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(Command("PosDocTop"), 0);
    PutBorder(c);
    if (HasFatalFailure())
        return;
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const std::map<LONG, ROW> framed = Rows();
    ASSERT_FALSE(framed.empty());
    const POINT o = m_pic->PageOrigin();
    const LONG xPlain = plain.begin()->second.x - o.x;
    const LONG xFramed = framed.begin()->second.x - o.x;
    EXPECT_NEAR(xPlain, kMargin, 1);
    EXPECT_GT(xFramed, kMargin + c.lExpected) << "the text moved in past the line and its spacing";
    const DSPPAGE page = *PageRecord(0);
    const auto first = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    ASSERT_NE(first.lineObject, kDspNoObject);
    EXPECT_LT(LONG(first.innerRight), LONG(page.pageWidth) - kMargin - c.lExpected);
    const std::string& strFramed = framed.begin()->second.text;
    const std::string& strPlain = plain.begin()->second.text;
    EXPECT_EQ(strPlain.compare(0, strFramed.size(), strFramed), 0);
    if (c.fShorter) {
        EXPECT_LT(strFramed.size(), strPlain.size());
    }
}

// A border put on laid-out text, in a document with no margins (the new text as the engine makes
// it, or margins set to 0) as with margins: every line of the paragraph, the first too, starts at
// one place inside the frame, the line's own left limit, the border's room in from the edge.
struct LaidOutMarginsCase {
    const char* name;
    LONG lMargins;   // the left and right margins set by their commands, -1 never set
};
void PrintTo(const LaidOutMarginsCase& c, std::ostream* os)
{
    *os << c.name;
}

class BorderedLaidOutText : public BorderedText, public ::testing::WithParamInterface<LaidOutMarginsCase> {};

TEST_P(BorderedLaidOutText, EveryLineOfTheBorderedParagraphStartsAtOnePlace)
{
    const LaidOutMarginsCase& c = GetParam();
    if (c.lMargins >= 0)
        SideMargins(c.lMargins);
    ASSERT_EQ(Typed(kLong), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(Command("PosDocTop"), 0);
    PutThickBorder();
    if (HasFatalFailure())
        return;
    LayOutAndDraw(std::string("borderedlaidouttext-") + c.name);

    const DSPPAGE page = *PageRecord(0);
    std::vector<DSPLINE> lines;
    for (DWORD i = 0; i < page.lineCount; ++i)
        lines.push_back(E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i));
    ASSERT_GE(lines.size(), 2u) << "the bordered paragraph wraps";
    const POINT o = m_pic->PageOrigin();
    const std::map<LONG, ROW> rows = Rows();
    ASSERT_EQ(rows.size(), lines.size()) << E2EPagePicture::Text();
    ASSERT_NE(lines[0].lineObject, kDspNoObject);
    const auto b = E2ERecord<DSPLINEOBJ>(kDspListLineObjs, lines[0].lineObject);
    EXPECT_EQ(LONG(b.left), std::max<LONG>(c.lMargins, 0)) << "the frame stands at the text area's edge";
    EXPECT_GT(LONG(lines[0].innerLeft), LONG(b.left)) << "the text stands inside it";
    size_t i = 0;
    for (const auto& [y, row] : rows) {
        SCOPED_TRACE(testing::Message() << "line " << i << ": " << row.text);
        const DSPLINE& l = lines[i++];
        EXPECT_EQ(l.lineObject, lines[0].lineObject);
        EXPECT_EQ(LONG(l.innerLeft), LONG(lines[0].innerLeft)) << "one left limit for every line";
        EXPECT_NEAR(row.x - o.x, LONG(lines[0].innerLeft), 1) << "the text starts at the line's limit";
    }
}

INSTANTIATE_TEST_SUITE_P(Margins, BorderedLaidOutText,
                         ::testing::Values(LaidOutMarginsCase{"NeverSet", -1}, LaidOutMarginsCase{"SetToZero", 0},
                                           LaidOutMarginsCase{"SetToAnInch", kMargin}),
                         [](const ::testing::TestParamInfo<LaidOutMarginsCase>& i) { return std::string(i.param.name); });

// Two paragraphs in one border (the border given before typing, or put on text laid out
// already): each paragraph's lines all name the paragraph's own border record, which stands at
// the margins, and every line shows its part of the frame: the sides at the record's edges and
// the fill across its band, also the lines in the middle of a paragraph and those of the
// paragraph after the code's.
struct FramedParagraphsCase {
    const char* name;
    bool fBorderFirst;   // the border put in before the text is typed, else on the laid-out text
};
void PrintTo(const FramedParagraphsCase& c, std::ostream* os)
{
    *os << c.name;
}

class FramedParagraphs : public BorderedText, public ::testing::WithParamInterface<FramedParagraphsCase> {};

TEST_P(FramedParagraphs, EveryLineOfEachParagraphShowsItsFrame)
{
    const FramedParagraphsCase& c = GetParam();
    SideMargins(kMargin);
    if (c.fBorderFirst)
        PutThickBorder();
    ASSERT_EQ(Typed((std::string(kLong) + "|" + kLong).c_str()), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    if (!c.fBorderFirst) {
        ASSERT_EQ(Command("PosDocTop"), 0);
        PutThickBorder();
    }
    if (HasFatalFailure())
        return;
    LayOutAndDraw(std::string("framedparagraphs-") + c.name);

    const DSPPAGE page = *PageRecord(0);
    const LONG lRight = LONG(page.pageWidth) - kMargin;
    std::vector<std::vector<DSPLINE>> paragraphs(1);
    for (DWORD i = 0; i < page.lineCount; ++i) {
        const auto l = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        paragraphs.back().push_back(l);
        if ((l.extraFlags & kDxBorderLast) != 0)
            paragraphs.emplace_back();
    }
    paragraphs.pop_back();
    ASSERT_EQ(paragraphs.size(), 2u);
    const POINT o = m_pic->PageOrigin();
    constexpr LONG kSlack = 3 * kUnitsPerPixel;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        ASSERT_GE(paragraphs[p].size(), 2u) << "each paragraph wraps";
        const DWORD iRecord = paragraphs[p].front().lineObject;
        ASSERT_NE(iRecord, kDspNoObject);
        const auto b = E2ERecord<DSPLINEOBJ>(kDspListLineObjs, iRecord);
        EXPECT_EQ(LONG(b.left), kMargin) << "paragraph " << p;
        EXPECT_EQ(LONG(b.right), lRight) << "paragraph " << p;
        for (size_t i = 0; i < paragraphs[p].size(); ++i) {
            SCOPED_TRACE(testing::Message() << "paragraph " << p << " line " << i);
            const DSPLINE& l = paragraphs[p][i];
            EXPECT_EQ(l.lineObject, iRecord) << "one record for the paragraph";
            const LONG yRow = o.y + l.topPage + l.heightPage / 2;
            const auto dark = [&](LONG x) {
                const uint32_t u = m_pic->ColourAt(x, yRow);
                return ((u >> 16) & 0xFF) < 0x80 && ((u >> 8) & 0xFF) < 0x80 && (u & 0xFF) < 0x80;
            };
            EXPECT_TRUE(dark(o.x + kMargin + kUnitsPerPixel)) << "the left side";
            EXPECT_TRUE(dark(o.x + lRight - 2 * kUnitsPerPixel)) << "the right side";
            long nPaper = 0;
            for (LONG x = o.x + kMargin + kSlack; x < o.x + lRight - kSlack; x += kUnitsPerPixel)
                nPaper += m_pic->ColourAt(x, yRow) == E2EPagePicture::kPaper ? 1 : 0;
            EXPECT_EQ(nPaper, 0) << "the fill across the line inside the frame";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Order, FramedParagraphs,
                         ::testing::Values(FramedParagraphsCase{"BorderFirst", true},
                                           FramedParagraphsCase{"BorderOnLaidOutText", false}),
                         [](const ::testing::TestParamInfo<FramedParagraphsCase>& i) { return std::string(i.param.name); });

std::string BorderedSidesName(const ::testing::TestParamInfo<BorderedSidesCase>& i)
{
    return i.param.name;
}

INSTANTIATE_TEST_SUITE_P(Spacing, BorderedSides, ::testing::ValuesIn(kSidesCases), BorderedSidesName);

}  // namespace
