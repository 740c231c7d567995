// linenumbers_test.cpp: line numbering set by its command, drawn beside the typed lines: in the
// colour the command gave, at the distance it gave left of the text, on the lines its first
// number and interval choose.
#include "e2etest.h"

#include "commands/celltest.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"

#include <string>
#include <vector>

namespace {

struct LineNumbersCase {
    const char* name;
    LONG lInterval;              // 0: no line-numbering command
    std::vector<bool> numbered;  // which of the three lines shows a number
};

constexpr LONG kLineNumbersDistance = 300;   // 1/1200 inch left of the text area
constexpr LONG kLineNumbersMargin = 1200;

// Pixels in a rectangle (document units) that are plainly red: the numbers' colour, which the
// typed text (black) and the paper (white) never have.
long RedInk(E2EPagePicture& pic, LONG left, LONG top, LONG right, LONG bottom)
{
    long n = 0;
    for (LONG y = top; y < bottom; y += E2EPagePicture::kUnitsPerPixel) {
        for (LONG x = left; x < right; x += E2EPagePicture::kUnitsPerPixel) {
            const uint32_t c = pic.ColourAt(x, y);
            const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
            n += r > 160 && g < 120 && b < 120 ? 1 : 0;
        }
    }
    return n;
}

class LineNumbers : public EndToEnd, public ::testing::WithParamInterface<LineNumbersCase> {};

TEST_P(LineNumbers, NumbersStandLeftOfTheLinesInTheirColour)
{
    const LineNumbersCase& c = GetParam();
    // A left margin of an inch leaves the numbers their room; the codes go in first and the
    // lines are typed after them.
    CQMToken margin(TestCommandNumber("MarginLeft"));
    FillTokenCells(margin, {{'m', kLineNumbersMargin}});
    ASSERT_EQ(margin.Send(), 0);
    if (c.lInterval != 0) {
        // On, counting blank lines, measured leftwards from the text; distance, first number
        // 1, the interval; then the appearance: the document's font, red at full shade.
        CQMToken tok(TestCommandNumber("LineNumbering"));
        FillTokenCells(tok, {{'i', 1}, {'i', 0}, {'i', 1}, {'i', 0}, {'i', 1}, {'m', kLineNumbersDistance},
                             {'u', 1}, {'e', c.lInterval}, {'i', 1}, {'-'}, {'-'}, {'e', 255}, {'e', 0}, {'e', 0},
                             {'e', 100}});
        ASSERT_EQ(tok.Send(), 0);
    }
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("One line.|Two lines.|Three lines."), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_GE(pPage->lineCount, 3u);
    const DWORD iFirst = pPage->firstLine;

    m_pic->Draw(kVwViewDraft);
    m_pic->Save(std::string("linenumbers-") + c.name);
    for (DWORD i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i + 1);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, iFirst + i);
        ASSERT_EQ(line.areaLeft, kLineNumbersMargin) << "the text area starts at the margin";
        EXPECT_EQ((line.extraFlags3 & kDx3ShowsNumber) != 0, bool(c.numbered[i])) << "the line record's number flag";
        const LONG lEdge = LONG(line.areaLeft) - kLineNumbersDistance;
        const LONG lTop = line.topNormal, lBottom = LONG(line.topNormal) + line.heightNormal;
        // The number ends at the distance left of the text area, and nothing of it to the right.
        const long nRed = RedInk(*m_pic, lEdge - 600, lTop, lEdge + kUnitsPerPixel, lBottom);
        if (c.numbered[i])
            EXPECT_GT(nRed, 0) << "a red number left of the line";
        else
            EXPECT_EQ(nRed, 0) << "no number beside the line";
        EXPECT_EQ(RedInk(*m_pic, lEdge + 3 * kUnitsPerPixel, lTop, LONG(line.areaLeft), lBottom), 0)
            << "nothing between the number and the text";
        EXPECT_EQ(RedInk(*m_pic, LONG(line.areaLeft), lTop, LONG(line.areaLeft) + 2400, lBottom), 0)
            << "the line's text keeps its own colour";
    }
}

// The pixel columns of a rectangle (document units) that hold a red pixel: the width of the
// numbers' ink.
long RedColumns(E2EPagePicture& pic, LONG left, LONG top, LONG right, LONG bottom)
{
    long n = 0;
    for (LONG x = left; x < right; x += E2EPagePicture::kUnitsPerPixel)
        n += RedInk(pic, x, top, x + E2EPagePicture::kUnitsPerPixel, bottom) != 0 ? 1 : 0;
    return n;
}

using LineNumbersFont = EndToEnd;

// The numbers' own font size: the number of the third line (every second line numbered, so
// nothing else stands beside the second and third lines) in a size of its own three times the
// text's is drawn about three times as wide as in the document's size.
TEST_F(LineNumbersFont, TheNumbersTakeTheSizeTheCommandGave)
{
    struct ROW {
        const char* name;
        TCELL size;     // the size cell: unset for the document's font, else a measure
    } rows[] = {
        {"the document's size", {'-'}},
        {"36 points", {'m', 600}},
    };
    std::vector<long> widths;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(Create(), nullptr);
        CQMToken margin(TestCommandNumber("MarginLeft"));
        FillTokenCells(margin, {{'m', 2400}});
        ASSERT_EQ(margin.Send(), 0);
        CQMToken tok(TestCommandNumber("LineNumbering"));
        FillTokenCells(tok, {{'i', 1}, {'i', 0}, {'i', 1}, {'i', 0}, {'i', 1}, {'m', kLineNumbersDistance}, {'u', 1},
                             {'e', 2}, {'i', 1}, {'-'}, row.size, {'e', 255}, {'e', 0}, {'e', 0}, {'e', 100}});
        ASSERT_EQ(tok.Send(), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed("Lines|Lines|Lines"), 0);
        FormatDocument();
        const DSPPAGE* pPage = PageRecord(0);
        ASSERT_NE(pPage, nullptr);
        ASSERT_GE(pPage->lineCount, 3u);
        const auto second = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + 1);
        const auto third = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + 2);
        ASSERT_NE(third.extraFlags3 & kDx3ShowsNumber, 0);

        m_pic->Draw(kVwViewDraft);
        widths.push_back(RedColumns(*m_pic, 0, second.topNormal, LONG(third.areaLeft),
                                    LONG(third.topNormal) + third.heightNormal));
        EXPECT_GT(widths.back(), 0) << "the third line's number is drawn";
    }
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths[1], 2 * widths[0]) << "the larger size draws a wider number";
}

using LineNumbersNewText = EndToEnd;

// A new document after one that numbers its lines starts without numbering.
TEST_F(LineNumbersNewText, ANewDocumentDoesNotTakeTheNumberingOfTheOneBefore)
{
    ASSERT_EQ(Typed("Numbered.|Numbered too."), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    CQMToken tok(TestCommandNumber("LineNumbering"));
    FillTokenCells(tok, {{'i', 1}, {'i', 0}, {'i', 1}, {'i', 0}, {'i', 1}, {'m', kLineNumbersDistance}, {'u', 1},
                         {'e', 1}});
    ASSERT_EQ(tok.Send(), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine).extraFlags3 & kDx3ShowsNumber, 0)
        << "the first document numbers its lines";

    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed("Plain.|Plain too."), 0);
    FormatDocument();
    pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_GE(pPage->lineCount, 2u);
    for (DWORD i = 0; i < pPage->lineCount; ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i + 1);
        EXPECT_EQ(E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + i).extraFlags3 & kDx3ShowsNumber, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbering, LineNumbers,
    ::testing::Values(LineNumbersCase{"Off", 0, {false, false, false}},
                      LineNumbersCase{"EveryLine", 1, {true, true, true}},
                      LineNumbersCase{"EverySecondLine", 2, {true, false, true}}),
    [](const ::testing::TestParamInfo<LineNumbersCase>& i) { return std::string(i.param.name); });

}  // namespace
