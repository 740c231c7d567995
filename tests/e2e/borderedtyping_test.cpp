// borderedtyping_test.cpp: a paragraph border put in through the text border commands, then text
// typed: the text goes inside the border, its lines carry the border and its first and last
// marks, and the page shows a frame at the paragraph's edges with the text readable inside and
// nothing below it.
#include "e2etest.h"

#include "commands/celltest.h"
#include "core/settingreaders.h"

#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dsppage.h"
#include "reference/borderdraw.h"

#include <string>
#include <vector>

namespace {

struct BorderedTypingCase {
    const char* name;
    const char* pszBefore;   // typed before the border code ('|' a hard return)
    const char* pszInside;   // typed after it
    DWORD cLinesBefore;      // the lines the text before takes
    DWORD cLinesInside;      // the lines the bordered paragraph takes
};

// A paragraph that the page's width wraps into three lines.
constexpr const char* kLongParagraph =
    "The bordered paragraph goes on and on so that it wraps across the page more than once, "
    "and every line of it stands inside the one border that its code put in force at its "
    "start, with the frame closing below the last of its lines and nowhere in between them, "
    "however many lines the page's width makes of it.";

class BorderedTyping : public EndToEnd, public ::testing::WithParamInterface<BorderedTypingCase> {
protected:
    // A paragraph border of line style 2 with the predefined light fill, its code written, and
    // the text after it typed, as the Format menu's border and the keyboard would.
    static void BorderThenType(const BorderedTypingCase& c)
    {
        ASSERT_EQ(Typed(c.pszBefore), 0);
        ASSERT_EQ(Command("TextBorderCreate", {3, 0, 1}), 0);
        ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
        ASSERT_EQ(Typed(c.pszInside), 0);
        FormatDocument();
    }
};

// The line records: the text before has no border; the bordered paragraph's lines name one
// border record, the first carries the first-line mark only, the last the last-line mark only
// (a one-line paragraph both); and no line is laid out past them.
TEST_P(BorderedTyping, TheLinesCarryTheBorderAndItsMarks)
{
    const BorderedTypingCase& c = GetParam();
    BorderThenType(c);
    if (HasFatalFailure())
        return;
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_EQ(page.lineCount, c.cLinesBefore + c.cLinesInside) << "the text inside adds no line below it";
    for (DWORD i = 0; i < c.cLinesBefore; ++i) {
        SCOPED_TRACE(testing::Message() << "line before " << i);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        EXPECT_EQ(line.lineObject, kDspNoObject);
        EXPECT_EQ(line.extraFlags & (kDxBorderFirst | kDxBorderLast), 0);
    }
    const DWORD iFirst = page.firstLine + c.cLinesBefore;
    const DWORD iBorder = E2ERecord<DSPLINE>(kDspListLines, iFirst).lineObject;
    EXPECT_NE(iBorder, kDspNoObject) << "the bordered paragraph's first line names a border";
    for (DWORD i = 0; i < c.cLinesInside; ++i) {
        SCOPED_TRACE(testing::Message() << "line inside " << i);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, iFirst + i);
        EXPECT_EQ(line.lineObject, iBorder) << "one border for the paragraph";
        EXPECT_EQ((line.extraFlags & kDxBorderFirst) != 0, i == 0);
        EXPECT_EQ((line.extraFlags & kDxBorderLast) != 0, i + 1 == c.cLinesInside);
    }
}

// The picture of a one-line bordered paragraph: one frame with all four sides from the bordered paragraph's first line's top to
// its last line's bottom; the frame's lines on the page at those edges, the fill between them
// light, the typed text drawn, and paper below the frame where the band used to be.
using BorderedFrame = BorderedTyping;

TEST_P(BorderedFrame, TheFrameStandsAtTheParagraphsEdges)
{
    const BorderedTypingCase& c = GetParam();
    BorderThenType(c);
    if (HasFatalFailure())
        return;
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_EQ(page.lineCount, c.cLinesBefore + c.cLinesInside);
    const auto first = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + c.cLinesBefore);
    const auto last = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + c.cLinesBefore + c.cLinesInside - 1);
    const LONG lTop = first.topPage;
    const LONG lBottom = LONG(last.topPage) + last.heightPage;

    RefBorderFrameCalls().clear();
    m_pic->Draw(kVwViewPage);
    m_pic->Save(std::string("borderedtyping-") + c.name);
    const std::vector<REFBORDERFRAMECALL> frames = RefBorderFrameCalls();
    ASSERT_EQ(frames.size(), 1u) << "one frame for the one bordered paragraph";
    constexpr UINT kAllSides = kRefSideLeft | kRefSideRight | kRefSideTop | kRefSideBottom;
    EXPECT_EQ(frames[0].sides & (kAllSides | kRefSideOpen), kAllSides);
    // The frame comes in the view's whole pixels.
    EXPECT_NEAR(frames[0].topLeft.y, lTop, kUnitsPerPixel) << "the frame's top at the first line's";
    EXPECT_NEAR(frames[0].bottomRight.y, lBottom - 1, kUnitsPerPixel) << "the frame's bottom at the last line's";

    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    // A stretch across the page clear of the text's first words and of the page's own edges.
    const LONG xFrom = x + page.pageWidth / 3;
    const LONG xTo = x + page.pageWidth * 9 / 10;
    const long nWide = (xTo - xFrom) / kUnitsPerPixel;
    const auto rowInk = [&](LONG yRow) { return m_pic->Ink(xFrom, yRow, xTo, yRow + kUnitsPerPixel); };
    // The border's line style is dashed, 64 units on and 16 off: four fifths of a side is ink.
    EXPECT_GE(rowInk(y + lTop), nWide * 7 / 10) << "the top side along the first line's top";
    EXPECT_GE(rowInk(y + lBottom - kUnitsPerPixel), nWide * 7 / 10) << "the bottom side along the last line's bottom";
    // The fill inside is light: the text on it can be read.
    const uint32_t fill = m_pic->ColourAt(x + page.pageWidth * 8 / 10, y + lBottom - last.heightPage / 2);
    for (int shift : {0, 8, 16})
        EXPECT_GE((fill >> shift) & 0xFF, 0xA0u) << "the fill's channel at bit " << shift << " of " << std::hex << fill;
    EXPECT_NE(E2EPagePicture::Text().find(std::string(c.pszInside).substr(0, 12)), std::string::npos)
        << "the typed text is drawn: " << E2EPagePicture::Text();
    // Below the frame, down to the page's bottom margin's neighbourhood, only paper.
    EXPECT_EQ(m_pic->Ink(xFrom, y + lBottom + 2 * kUnitsPerPixel, xTo, y + lBottom + 1200), 0)
        << "nothing drawn below the bordered paragraph";
}

constexpr BorderedTypingCase kAtTheTop{"AtTheTop", "", "Bordered", 0, 1};
constexpr BorderedTypingCase kAfterAParagraph{"AfterAParagraph", "Plain|", "Bordered", 1, 1};
constexpr BorderedTypingCase kWrapped{"Wrapped", "", kLongParagraph, 0, 3};

std::string BorderedTypingName(const ::testing::TestParamInfo<BorderedTypingCase>& i)
{
    return i.param.name;
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, BorderedTyping, ::testing::Values(kAtTheTop, kAfterAParagraph, kWrapped),
                         BorderedTypingName);
INSTANTIATE_TEST_SUITE_P(Paragraphs, BorderedFrame, ::testing::Values(kAtTheTop, kAfterAParagraph),
                         BorderedTypingName);


// Text typed into a bordered paragraph in more than one go (more words at its end, a hard return
// and the next paragraph) is laid out as the same text typed at once: the same lines, heights,
// border marks and frames. The text's last line, closed where the text ends, keeps the room the
// border's sides take (it lost it when typing went on at its end).
struct BorderedRetypingCase {
    const char* name;
    std::vector<const char*> pieces;   // typed one after another, the document formatted between
};
void PrintTo(const BorderedRetypingCase& c, std::ostream* os)
{
    *os << c.name;
}

class BorderedRetyping : public EndToEnd, public ::testing::WithParamInterface<BorderedRetypingCase> {
protected:
    struct LAYOUT {
        std::vector<DSPLINE> lines;
        std::vector<REFBORDERFRAMECALL> frames;
    };
    // A paragraph border put in at the top, the pieces typed after it, the document formatted
    // after each; the page's lines and the frames its picture asks for.
    LAYOUT TypeInPieces(const std::vector<const char*>& pieces)
    {
        LAYOUT out;
        EXPECT_EQ(Command("TextBorderCreate", {3, 0, 1}), 0);
        EXPECT_EQ(Command("TextBorderEnd", {1}), 0);
        // The page is drawn after each piece, as the screen shows it between two bursts of typing.
        for (const char* psz : pieces) {
            EXPECT_EQ(Typed(psz), 0);
            FormatDocument();
            m_pic->Draw(kVwViewPage);
        }
        const DSPPAGE* pPage = PageRecord(0);
        if (pPage == nullptr) {
            ADD_FAILURE() << "no page";
            return out;
        }
        const DSPPAGE page = *pPage;
        for (DWORD i = 0; i < page.lineCount; ++i)
            out.lines.push_back(E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i));
        RefBorderFrameCalls().clear();
        m_pic->Draw(kVwViewPage);
        out.frames = RefBorderFrameCalls();
        return out;
    }
    // Back to a new empty document.
    void Renew()
    {
        EndToEnd::TearDown();
        EndToEnd::SetUp();
    }
};

TEST_P(BorderedRetyping, LaysOutAsTypedAtOnce)
{
    const BorderedRetypingCase& c = GetParam();
    const LAYOUT pieces = TypeInPieces(c.pieces);
    std::string strAll;
    for (const char* psz : c.pieces)
        strAll += psz;
    Renew();
    if (HasFatalFailure())
        return;
    const LAYOUT once = TypeInPieces({strAll.c_str()});

    ASSERT_FALSE(once.lines.empty());
    ASSERT_EQ(pieces.lines.size(), once.lines.size());
    for (size_t i = 0; i < once.lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const DSPLINE& a = pieces.lines[i];
        const DSPLINE& b = once.lines[i];
        EXPECT_EQ(a.topPage, b.topPage);
        EXPECT_EQ(a.heightPage, b.heightPage);
        EXPECT_EQ(a.baselinePrint, b.baselinePrint);
        EXPECT_EQ(a.extraFlags & (kDxBorderFirst | kDxBorderLast), b.extraFlags & (kDxBorderFirst | kDxBorderLast));
        EXPECT_NE(a.lineObject, kDspNoObject) << "every line is inside the border";
    }
    ASSERT_EQ(pieces.frames.size(), once.frames.size());
    for (size_t i = 0; i < once.frames.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        EXPECT_EQ(pieces.frames[i].topLeft.y, once.frames[i].topLeft.y);
        EXPECT_EQ(pieces.frames[i].bottomRight.y, once.frames[i].bottomRight.y);
        EXPECT_EQ(pieces.frames[i].sides, once.frames[i].sides);
    }
    // The first paragraph's line makes room for the top and the bottom side: it is taller than
    // the lines of the paragraphs after it, which the side above them closes at the top.
    if (once.lines.size() > 1) {
        EXPECT_GT(once.lines[0].heightPage, once.lines[1].heightPage);
    }
}

// The text's last line, typed on after the border's first layout, keeps the room for both sides:
// its frame reaches below it by the bottom side, and its text stands below the top side.
TEST_F(BorderedRetyping, TypingOnAtTheEndKeepsTheSidesRoom)
{
    ASSERT_EQ(Command("TextBorderCreate", {3, 0, 1}), 0);
    ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    ASSERT_EQ(Typed("Bordered"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const DSPLINE before = E2ERecord<DSPLINE>(kDspListLines, PageRecord(0)->firstLine);
    ASSERT_EQ(Typed(" and more"), 0);
    FormatDocument();
    const DSPLINE after = E2ERecord<DSPLINE>(kDspListLines, PageRecord(0)->firstLine);
    EXPECT_EQ(after.heightPage, before.heightPage);
    EXPECT_EQ(after.baselinePrint, before.baselinePrint);
    EXPECT_EQ(after.extraFlags & (kDxBorderFirst | kDxBorderLast), kDxBorderFirst | kDxBorderLast);
    RefBorderFrameCalls().clear();
    m_pic->Draw(kVwViewPage);
    const std::vector<REFBORDERFRAMECALL> frames = RefBorderFrameCalls();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(frames[0].bottomRight.y, LONG(after.topPage) + after.heightPage - 1, kUnitsPerPixel);
    EXPECT_NE(E2EPagePicture::Text().find("Bordered and more"), std::string::npos) << E2EPagePicture::Text();
}

// With margins, each bordered paragraph's border record spans the paragraph from margin to
// margin (its edges were 0 and the column set's unset right limit, 0).
TEST_F(BorderedRetyping, TheBorderRecordsSpanTheParagraphFromMarginToMargin)
{
    constexpr LONG kMargin = 1200;
    for (const char* psz : {"MarginLeft", "MarginRight"}) {
        CQMToken margin(TestCommandNumber(psz));
        FillTokenCells(margin, {{'m', kMargin}});
        ASSERT_EQ(margin.Send(), 0);
    }
    const LAYOUT l = TypeInPieces({"Framed", " and more|Next"});
    ASSERT_EQ(l.lines.size(), 2u);
    const DSPPAGE page = *PageRecord(0);
    for (const DSPLINE& line : l.lines) {
        SCOPED_TRACE(testing::Message() << "line at " << line.topPage);
        ASSERT_NE(line.lineObject, kDspNoObject);
        const auto b = E2ERecord<DSPLINEOBJ>(kDspListLineObjs, line.lineObject);
        EXPECT_EQ(LONG(b.left), kMargin);
        EXPECT_EQ(LONG(b.right), LONG(page.pageWidth) - kMargin);
    }
}

// With margins, the screen draws the paragraph's frame at its border record's edges: paper in
// the margins beside the paragraph's lines, and the left and right sides inked down the
// paragraph at the margins.
TEST_F(BorderedRetyping, TheScreenFrameStandsBetweenTheMargins)
{
    constexpr LONG kMargin = 1200;
    for (const char* psz : {"MarginLeft", "MarginRight"}) {
        CQMToken margin(TestCommandNumber(psz));
        FillTokenCells(margin, {{'m', kMargin}});
        ASSERT_EQ(margin.Send(), 0);
    }
    // Without guidelines: the margins' own guide lines would stand where the sides belong.
    struct GUIDES {
        DWORD saved = g_appDisplaySettings.dwGuidelineFlags;
        ~GUIDES() { g_appDisplaySettings.dwGuidelineFlags = saved; }
    } guides;
    g_appDisplaySettings.dwGuidelineFlags = 0;
    const LAYOUT l = TypeInPieces({"Framed"});
    ASSERT_EQ(l.lines.size(), 1u);
    const DSPPAGE page = *PageRecord(0);
    const DSPLINE& line = l.lines[0];
    const auto b = E2ERecord<DSPLINEOBJ>(kDspListLineObjs, line.lineObject);
    ASSERT_EQ(LONG(b.left), kMargin);
    ASSERT_EQ(LONG(b.right), LONG(page.pageWidth) - kMargin);

    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    // The rows inside the frame, clear of its top and bottom sides.
    const LONG yFrom = y + line.topPage + 4 * kUnitsPerPixel;
    const LONG yTo = y + line.topPage + line.heightPage - 4 * kUnitsPerPixel;
    ASSERT_GT(yTo, yFrom);
    constexpr LONG kSlack = 3 * kUnitsPerPixel;
    EXPECT_EQ(m_pic->Ink(x + kSlack, yFrom, x + kMargin - kSlack, yTo), 0) << "paper in the left margin";
    EXPECT_EQ(m_pic->Ink(x + page.pageWidth - kMargin + kSlack, yFrom, x + page.pageWidth - kSlack, yTo), 0)
        << "paper in the right margin";
    // Each side: a row on a dash has a dark pixel (the frame's line, not the light fill) within
    // a few pixels of its edge.
    const auto darkIn = [&](LONG left, LONG yRow) {
        for (LONG xp = left; xp < left + 2 * kSlack; xp += kUnitsPerPixel) {
            const uint32_t u = m_pic->ColourAt(xp, yRow);
            if (((u >> 16) & 0xFF) < 0x80 && ((u >> 8) & 0xFF) < 0x80 && (u & 0xFF) < 0x80)
                return true;
        }
        return false;
    };
    for (const LONG lEdge : {LONG(b.left), LONG(b.right)}) {
        SCOPED_TRACE(testing::Message() << "side at " << lEdge);
        long nRows = 0, nInked = 0;
        for (LONG yRow = yFrom; yRow < yTo; yRow += kUnitsPerPixel, ++nRows)
            nInked += darkIn(x + lEdge - kSlack, yRow) ? 1 : 0;
        // The style is dashed (64 units on, 16 off): the dashes take four fifths of the rows.
        EXPECT_GE(nInked, nRows * 7 / 10) << "the side runs down the paragraph at its edge";
        EXPECT_LT(nInked, nRows) << "dashed, not solid";
    }
}

const BorderedRetypingCase kRetypingCases[] = {
    {"MoreWords", {"Bordered", " and more words"}},
    {"HardReturn", {"Bordered", "|Second"}},
    {"ReturnThenWords", {"Bordered", "|", "Second"}},
    {"ThirdParagraph", {"One|Two", "|Three"}},
    {"IntoTheSecond", {"One|Two", " and more"}},
};

std::string BorderedRetypingName(const ::testing::TestParamInfo<BorderedRetypingCase>& i)
{
    return i.param.name;
}

INSTANTIATE_TEST_SUITE_P(Pieces, BorderedRetyping, ::testing::ValuesIn(kRetypingCases), BorderedRetypingName);

}  // namespace
