// pastewrap_test.cpp: a clip of several paragraphs pasted into a laid-out text is laid out at once:
// the line it joins wraps at the right margin, the pasted paragraphs follow on lines of their own,
// and the lines are those a layout of the whole document from its top gives.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/screen/viewcmds.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "display/dspstate.h"

#include <ostream>
#include <string>
#include <vector>

namespace pastewrap_e2e {

constexpr LONG kMargin = 1200;
constexpr LONG kInkSlack = 2 * E2EPagePicture::kUnitsPerPixel;   // a glyph's overhang, a pixel's rounding
constexpr const char* kText =
    "First paragraph of the text that is long enough to wrap over several lines on the page so "
    "that it wraps.|Second one.";

class PasteWrap : public EndToEnd {
protected:
    // Where each line of the first page starts in the text.
    static std::vector<DWORD> LineStarts()
    {
        std::vector<DWORD> v;
        const DSPPAGE* pPage = PageRecord(0);
        if (pPage == nullptr)
            return v;
        const DSPPAGE page = *pPage;
        for (DWORD i = 0; i < page.lineCount; ++i)
            v.push_back(E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i).textStart);
        return v;
    }
    // The first page's line starts after a layout of the whole document from its top (as a
    // resized view lays it out), the insertion point kept.
    static std::vector<DWORD> LineStartsFromTheTop()
    {
        const BYTE hHere = EngMarkSave();
        DspReformatAfterResize(g_dsp.pView);
        FormatDocument();
        EngMarkReturn(hHere);
        return LineStarts();
    }
    // Every line of the first page drawn in page view has ink, and its ink stands between the
    // side margins.
    void ExpectLinesShownInsideTheMargins()
    {
        m_pic->Draw(kVwViewPage);
        const DSPPAGE page = *PageRecord(0);
        const POINT o = m_pic->PageOrigin();
        for (DWORD i = 0; i < page.lineCount; ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
            LONG lLeft = 0, lRight = 0;
            ASSERT_TRUE(m_pic->LineInkSpan(line, o.x, o.y, page.pageWidth, true, &lLeft, &lRight))
                << "the line is shown";
            EXPECT_GE(lLeft, kMargin - kInkSlack);
            EXPECT_LE(lRight, LONG(page.pageWidth) - kMargin + kInkSlack);
        }
    }
};

struct PasteWrapCase {
    const char* name;
    std::vector<const char*> moves;   // from where the typing left the insertion point
    int cCharsRight;                  // then this many characters on
    LONG lLastMargins;                // side margins given to the last paragraph first (0: none)
};

void PrintTo(const PasteWrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class PasteWrapAt : public PasteWrap, public ::testing::WithParamInterface<PasteWrapCase> {};

// The whole document copied and pasted at its end, at the end of its first line, in the middle of
// its last paragraph, and at the end of a last paragraph that has wider margins (the clip's own
// margin codes, met in the middle of the line, end it there): the lines the paste leaves are those
// of a layout from the top, every one shown between the margins, and the pasted text's lines on
// the first page.
TEST_P(PasteWrapAt, AWholeDocumentPastedIntoItsTextIsLaidOutAtOnce)
{
    const PasteWrapCase& c = GetParam();
    SideMargins(kMargin);
    ASSERT_EQ(Typed(kText), 0);
    FormatDocument();
    const std::vector<DWORD> typed = LineStarts();
    ASSERT_EQ(typed.size(), 3u) << "the first paragraph wraps once";
    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_EQ(Command("Copy"), 0);
    ASSERT_EQ(Command("SelectOff"), 0);
    if (c.lLastMargins != 0) {
        ASSERT_EQ(Command("PosDocBottom"), 0);
        SideMargins(c.lLastMargins);
    }
    for (const char* pszMove : c.moves)
        ASSERT_EQ(Command(pszMove), 0) << pszMove;
    for (int i = 0; i < c.cCharsRight; ++i)
        ASSERT_EQ(Command("PosCharNext"), 0);
    ASSERT_EQ(Command("Paste"), 0);
    const std::vector<DWORD> pasted = LineStarts();
    EXPECT_EQ(pasted, LineStartsFromTheTop());
    // The text twice stands on the first page: each paragraph wraps as it did, the ones the paste
    // joins to the text around it taking a line fewer or more at most.
    EXPECT_GE(pasted.size(), 2 * typed.size() - 1);
    EXPECT_LE(pasted.size(), 2 * typed.size() + 1);
    ASSERT_FALSE(pasted.empty());
    EXPECT_LT(pasted.back(), EngTextLength()) << "the text's last line is on the first page";
    ExpectLinesShownInsideTheMargins();
    FormatDocument();
    EXPECT_EQ(LineStarts(), pasted) << "laid out on to the end, the lines stay";
}

INSTANTIATE_TEST_SUITE_P(Places, PasteWrapAt,
                         ::testing::Values(PasteWrapCase{"AtTheTextsEnd", {"PosDocBottom"}, 0, 0},
                                           PasteWrapCase{"AtTheFirstLinesEnd", {"PosDocTop", "PosLineEnd"}, 0, 0},
                                           PasteWrapCase{"InTheLastParagraph", {"PosDocBottom", "PosLineBeg"}, 6, 0},
                                           PasteWrapCase{"AfterOtherMargins", {"PosDocBottom"}, 0, 2 * kMargin}),
                         [](const ::testing::TestParamInfo<PasteWrapCase>& i) { return std::string(i.param.name); });

}  // namespace pastewrap_e2e
