// headeredit_test.cpp: a header or footer edited again after its pages were laid out: every page
// that shows it takes the text's new height, and the body moves clear of it. Before, the page
// the text was edited from kept the height the text had before, so that a header grown by two
// lines was drawn over the body's first lines until the page was laid out from scratch; and a
// header shortened by two lines kept its old room on every page (its old line records past its
// new end were counted, and the second hard return deleted still ended a line).
#include "e2etest.h"

#include "commands/substructures.h"
#include "display/lines/dspareas.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "format/pageareas.h"

#include <algorithm>
#include <string>

namespace {

constexpr WORD kHeaderEditCmdHeaderA = 0x00CF;
constexpr WORD kHeaderEditCmdFooterA = 0x00D1;
constexpr WORD kHeaderEditCmdHardPage = 0x0056;
constexpr LONG kHeaderEditWordBand = 1100;   // the band of a line's first word, from the left

struct HeaderEditCase {
    const char* name;
    WORD wCommand;        // the family's command that makes and edits the text
    UINT iArea;           // the page area it fills
    bool bTop;            // a header, else a footer
    const char* first;    // the text as first typed
    UINT cDeleted;        // characters deleted from its end when it is edited again
    const char* added;    // then typed at its end
    LONG cLinesBefore;    // its lines as first typed
    LONG cLinesAfter;     // and after the edit (all of one font: the area grows by whole lines)
};

class HeaderEdit : public EndToEnd, public ::testing::WithParamInterface<HeaderEditCase> {
protected:
    static bool PageArea(DWORD iPage, UINT iArea, DSPAREAREC* pArea)
    {
        const DSPPAGE* pPage = PageRecord(iPage);
        if (pPage == nullptr || (pPage->areaIds[iArea] & kDpAreaNoneBit) != 0)
            return false;
        *pArea = E2ERecord<DSPAREAREC>(kDspListAreas, pPage->areaIds[iArea]);
        return true;
    }
};

// The text made, two pages of body laid out and drawn, then the text edited from the first page
// and left: on both pages the area is as tall as the text now is, the body starts below a header
// (or ends above a footer) by the gap, its first line stands at the body's top and is drawn there.
TEST_P(HeaderEdit, EveryPageTakesTheEditedHeight)
{
    const HeaderEditCase& c = GetParam();
    ASSERT_EQ(TestSendCommandNumber(c.wCommand, {kEdtSubCreate}), 0);
    ASSERT_EQ(Typed(c.first), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("Body one."), 0);
    ASSERT_EQ(TestSendCommandNumber(kHeaderEditCmdHardPage), 0);
    ASSERT_EQ(Typed("Body two."), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    DSPAREAREC before{};
    ASSERT_TRUE(PageArea(0, c.iArea, &before));

    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(TestSendCommandNumber(c.wCommand, {kEdtSubEdit}), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    for (UINT i = 0; i < c.cDeleted; ++i)
        ASSERT_EQ(Command("DeleteCharPrevious"), 0);
    ASSERT_EQ(Typed(c.added), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    FormatDocument();

    const LONG lText = before.height / c.cLinesBefore * c.cLinesAfter;
    ASSERT_GT(lText, 0);
    EXPECT_EQ(FmtAreaTextHeight(before.subDoc), lText) << "the text as deep as its lines now are";
    ASSERT_GE(g_eng.doc.aLists[kDspListPages].cRecords, 2u);
    for (DWORD iPage = 0; iPage < 2; ++iPage) {
        SCOPED_TRACE("page " + std::to_string(iPage));
        DSPAREAREC area{};
        ASSERT_TRUE(PageArea(iPage, c.iArea, &area));
        EXPECT_EQ(area.subDoc, before.subDoc);
        EXPECT_EQ(LONG(area.height), lText) << "the area as tall as the edited text";
        const DSPPAGE* pPage = PageRecord(iPage);
        ASSERT_NE(pPage, nullptr);
        if (c.bTop) {
            EXPECT_EQ(area.top, before.top) << "the header stays at the top margin";
            EXPECT_EQ(LONG(pPage->bodyOffset), LONG(pPage->topAreaHeight) + lText + kFmtAreaGapDefault);
        } else {
            EXPECT_EQ(LONG(area.top) + area.height, LONG(before.top) + before.height) << "the footer ends at the bottom margin";
            EXPECT_EQ(LONG(pPage->bodyBottom), LONG(area.top) - kFmtAreaGapDefault);
        }
        ASSERT_GE(pPage->lineCount, 1u);
        const auto first = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
        EXPECT_EQ(LONG(first.topPage), LONG(pPage->bodyOffset)) << "the body's first line at the body's top";
        EXPECT_LE(LONG(first.topPage) + first.heightPage, LONG(pPage->bodyBottom));
    }

    // Drawn: the body's first line in its band on the first page, below the area's last line
    // for a header (before, the body's first line was drawn where the grown header's lines stand).
    const DSPPAGE* pPage = PageRecord(0);
    const DSPPAGE* pSecond = PageRecord(1);
    ASSERT_NE(pSecond, nullptr);
    const auto first = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const LONG lFirstTop = pPage->absTopPage;
    const LONG lSecondTop = pSecond->absTopPage;
    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    // The drawing ends on the second page: the first stands above it by their distance.
    const LONG y = v.draw.pageY + v.draw.pageTop - (lSecondTop - lFirstTop);
    const E2ERUN* pBody = nullptr;
    LONG lAreaRunsBottom = 0;
    for (const E2ERUN& r : E2EPagePicture::Runs()) {
        if (r.text == "Body one.")
            pBody = &r;
        else if (r.text != "Body two." && r.y < y + pPage->bodyOffset)
            lAreaRunsBottom = std::max<LONG>(lAreaRunsBottom, r.y);
    }
    ASSERT_NE(pBody, nullptr) << E2EPagePicture::Text();
    EXPECT_GT(pBody->y, y + LONG(first.topPage)) << "the body's first line drawn in its band";
    EXPECT_LE(pBody->y, y + LONG(first.topPage) + first.heightPage);
    if (c.bTop) {
        DSPAREAREC area{};
        ASSERT_TRUE(PageArea(0, c.iArea, &area));
        EXPECT_GT(lAreaRunsBottom, y + LONG(area.top)) << "the header's text drawn";
        EXPECT_LE(lAreaRunsBottom, y + LONG(area.top) + area.height) << "inside its area, above the body";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HeaderEdit,
    ::testing::Values(
        HeaderEditCase{"HeaderGrows", kHeaderEditCmdHeaderA, kDpAreaHeaderA, true, "Short", 0, "|Second line|Third line", 1, 3},
        HeaderEditCase{"FooterGrows", kHeaderEditCmdFooterA, kDpAreaFooterA, false, "Short", 0, "|Second line|Third line", 1, 3},
        // "|Two|Three" deleted: the header keeps its first line only.
        HeaderEditCase{"HeaderShrinks", kHeaderEditCmdHeaderA, kDpAreaHeaderA, true, "One|Two|Three", 10, "", 3, 1},
        HeaderEditCase{"FooterShrinks", kHeaderEditCmdFooterA, kDpAreaFooterA, false, "One|Two|Three", 10, "", 3, 1},
        // "Three" deleted and a longer line typed in its place: as deep as before.
        HeaderEditCase{"HeaderLineReplaced", kHeaderEditCmdHeaderA, kDpAreaHeaderA, true, "One|Two|Three", 5, "Another third", 3, 3}),
    [](const ::testing::TestParamInfo<HeaderEditCase>& i) { return std::string(i.param.name); });

}  // namespace
