// alignedlines_test.cpp: a typed paragraph given a justification, drawn in page view: a centred
// line's ink stands in the middle between the paragraph's limits, a right-aligned line's ink ends
// at the right limit, a full paragraph's wrapped lines reach the right limit and its last line
// does not; a left paragraph before it keeps its ink at the left limit.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

enum class INK { kLeft, kMiddle, kRight, kFullButLast };

struct AlignedCase {
    const char* name;
    LONG lKind;        // the Justification command's value, given with the cursor at psz's end
    bool bLeftFirst;   // a left-aligned paragraph typed first
    const char* psz;   // the paragraph the command is given in
    const char* pszAfter;   // typed after the command: a paragraph that takes the same kind
    INK ink;           // where each of its lines' ink must stand
    DWORD cMinLines;   // lines it must make at least
};

// A left-aligned paragraph typed first: its line stays at the left whatever follows.
constexpr const char* kFirstParagraph = "A left line.|";

// A sentence long enough to wrap a few times on a letter page.
constexpr const char* kLongText =
    "The quick brown fox jumps over the lazy dog while the farmer watches from the barn door and "
    "wonders whether the dog will ever wake up before the sun goes down behind the far hills, "
    "which it never does on a warm afternoon like this one.";

// Long words: a wrapped line leaves room for whole pixels of extra space between its words (the
// spread's remainder, less than a pixel a space, stays within the slack below).
constexpr const char* kLongWords =
    "Internationalization characteristically overcomplicates straightforward responsibilities "
    "notwithstanding extraordinarily incomprehensible counterproductive misunderstandings "
    "surrounding uncharacteristically disproportionate institutionalization and nothing more.";

// How far the ink may stand from where a user expects it: the side bearings of the first and
// last letters, a wrapped line's trailing space and the rounding of widths to whole pixels, in
// document units (1/1200 inch).
constexpr LONG kInkSlack = 120;
// Ink this far from a limit is plainly not at it.
constexpr LONG kAway = 10 * kInkSlack;

class AlignedLines : public EndToEnd, public ::testing::WithParamInterface<AlignedCase> {
protected:
    // The first and last pixel column with ink in the line's band across the page, in document
    // units from the page's left, the guides page view draws along the page's edges left out;
    // false when the band has no ink.
    bool LineInk(const DSPLINE& line, LONG x, LONG y, LONG lPageWidth, LONG* plLeft, LONG* plRight)
    {
        return m_pic->LineInkSpan(line, x, y, lPageWidth, /*fSkipGuides=*/false, plLeft, plRight);
    }
    // Expects the line's ink [lLeft, lRight) where ink puts it between the line's limits.
    static void ExpectInk(INK ink, const DSPLINE& line, LONG lLeft, LONG lRight, bool bLast, DWORD i)
    {
        const LONG lLimitLeft = line.innerLeft, lLimitRight = line.innerRight;
        ASSERT_LT(lLimitLeft, lLimitRight);
        EXPECT_GE(lLeft, lLimitLeft - kInkSlack) << "line " << i << " inside the left limit";
        EXPECT_LE(lRight, lLimitRight + kInkSlack) << "line " << i << " inside the right limit";
        switch (ink) {
        case INK::kLeft:
            EXPECT_NEAR(lLeft, lLimitLeft, kInkSlack) << "line " << i << " from the left limit";
            EXPECT_LT(lRight, lLimitRight - kAway) << "line " << i << " short of the right limit";
            break;
        case INK::kMiddle:
            EXPECT_NEAR((lLeft + lRight) / 2, (lLimitLeft + lLimitRight) / 2, kInkSlack)
                << "line " << i << "'s middle at the limits' middle";
            if (lRight - lLeft < (lLimitRight - lLimitLeft) / 2) {
                EXPECT_GT(lLeft, lLimitLeft + kAway) << "line " << i << " moved in from the left";
            }
            break;
        case INK::kRight:
            EXPECT_NEAR(lRight, lLimitRight, kInkSlack) << "line " << i << " ends at the right limit";
            EXPECT_GT(lLeft, lLimitLeft + kAway) << "line " << i << " moved in from the left";
            break;
        case INK::kFullButLast:
            EXPECT_NEAR(lLeft, lLimitLeft, kInkSlack) << "line " << i << " from the left limit";
            if (bLast)
                EXPECT_LT(lRight, lLimitRight - kAway) << "the paragraph's last line keeps its spacing";
            else
                EXPECT_NEAR(lRight, lLimitRight, kInkSlack) << "wrapped line " << i << " reaches the right limit";
            break;
        }
    }
};

// A left paragraph, then the paragraph the justification command is given in: the first line's
// ink at the left limit, each line of the second where its alignment puts it between the
// paragraph's limits (innerLeft, innerRight of the line record).
TEST_P(AlignedLines, TypedLinesStandWhereTheirAlignmentPutsThem)
{
    const AlignedCase& c = GetParam();
    // The document's view measures ten units a pixel across, as the picture does: a full line's
    // extra space is spread in whole pixels of the view it is laid out for.
    ASSERT_NE(g_dsp.pView, nullptr);
    g_dsp.pView->scaleH = {1, WORD(kUnitsPerPixel), 1};
    ASSERT_EQ(Typed((std::string(c.bLeftFirst ? kFirstParagraph : "") + c.psz).c_str()), 0);
    ASSERT_EQ(Command("Justification", {c.lKind}), 0);
    ASSERT_EQ(Typed(c.pszAfter), 0);
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    const DWORD cBefore = c.bLeftFirst ? 1 : 0;
    ASSERT_GE(page.lineCount, cBefore + c.cMinLines);

    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    m_pic->Save(std::string("alignedlines-") + c.name);

    for (DWORD i = 0; i < page.lineCount; ++i) {
        const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        LONG lLeft = 0, lRight = 0;
        ASSERT_TRUE(LineInk(line, x, y, page.pageWidth, &lLeft, &lRight)) << "line " << i << " is drawn";
        // A paragraph's last line: the next line starts a paragraph, or there is none.
        const bool bLast = i + 1 == page.lineCount ||
                           (E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i + 1).extraFlags & kDxParagraphStart) != 0;
        ExpectInk(i < cBefore ? INK::kLeft : c.ink, line, lLeft, lRight, bLast, i);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AlignedLines,
    ::testing::Values(AlignedCase{"Left", 0, true, "Another left line.", "", INK::kLeft, 1},
                      AlignedCase{"Center", 2, true, "A centred title.", "", INK::kMiddle, 1},
                      AlignedCase{"Right", 3, true, "A line at the right.", "|And one more.", INK::kRight, 2},
                      AlignedCase{"CenterThenReturn", 2, false, "A centred title", "|Second line", INK::kMiddle, 2},
                      AlignedCase{"CenterWrapped", 2, false, kLongText, "|Closing line.", INK::kMiddle, 3},
                      // Given from the last line of a wrapped paragraph after another: the lines
                      // the insertion point returns over are laid out again in their own places.
                      AlignedCase{"CenterWrappedAfterALeftLine", 2, true, kLongText, "", INK::kMiddle, 2},
                      AlignedCase{"Full", 1, false, kLongWords, "|Closing line.", INK::kFullButLast, 3}),
    [](const ::testing::TestParamInfo<AlignedCase>& i) { return std::string(i.param.name); });

}  // namespace
