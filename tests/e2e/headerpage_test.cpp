// headerpage_test.cpp: headers and footers made through the program's header commands: their areas
// placed on every page their occurrence takes, the body moved clear of them, and the body's text
// drawn where the page now puts it.
#include "e2etest.h"

#include "display/lines/dspareas.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "format/pageareas.h"
#include "support/namedcommands.h"

#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

namespace {

constexpr WORD kHeaderPageCmdHeaderA = 0x00CF;
constexpr WORD kHeaderPageCmdFooterA = 0x00D1;
constexpr WORD kHeaderPageCmdHardPage = 0x0056;
constexpr LONG kHeaderPageCreate = 1;
constexpr LONG kHeaderPageFirstWordBand = 1100;

struct HeaderPageCase {
    const char* name;
    WORD wCommand;     // the header family's command that makes the text
    UINT iArea;        // the page area it fills (kDpArea*)
    bool bTop;         // a header: above the body; else a footer below it
};

class HeaderPageBase : public EndToEnd {
protected:
    // The area record of page i at iArea; false when the page has none there.
    static bool HeaderPageArea(DWORD iPage, UINT iArea, DSPAREAREC* pArea)
    {
        const DSPPAGE* pPage = PageRecord(iPage);
        if (pPage == nullptr || (pPage->areaIds[iArea] & kDpAreaNoneBit) != 0)
            return false;
        *pArea = E2ERecord<DSPAREAREC>(kDspListAreas, pPage->areaIds[iArea]);
        return true;
    }
};
class HeaderPage : public HeaderPageBase, public ::testing::WithParamInterface<HeaderPageCase> {};
class HeaderPageLong : public HeaderPageBase {
protected:
    // A header made with its command in the current document, its text long enough to wrap, then
    // body text; the document formatted.
    static void TypeWrappedHeader()
    {
        ASSERT_EQ(TestSendCommandNumber(kHeaderPageCmdHeaderA, {kHeaderPageCreate}), 0);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(Typed("Running words of a header that is long enough to wrap. "), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed("Body text here.|Second."), 0);
        FormatDocument();
    }
    // The same in the current document; the header's laid-out lines, top and height each (none
    // when a step failed or the page has no header).
    std::vector<std::pair<LONG, LONG>> WrappedHeaderLines()
    {
        std::vector<std::pair<LONG, LONG>> v;
        TypeWrappedHeader();
        DSPAREAREC area{};
        if (HasFatalFailure() || !HeaderPageArea(0, kDpAreaHeaderA, &area))
            return v;
        for (const DSPLINE& line : E2EParkedLines(area.subDoc))
            v.emplace_back(LONG(line.topPage), LONG(line.heightPage));
        return v;
    }
};

// A header or footer made with its command and its text typed, then two pages of body text: both
// pages carry the area, the body keeps clear of it by the gap, and the body's text is drawn
// where the page now puts it.
TEST_P(HeaderPage, AreaStandsOnEveryPageAndTheBodyKeepsClear)
{
    const HeaderPageCase& c = GetParam();
    ASSERT_EQ(TestSendCommandNumber(c.wCommand, {kHeaderPageCreate}), 0);
    ASSERT_EQ(Typed("Running words"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("Body text here.|Second."), 0);
    ASSERT_EQ(TestSendCommandNumber(kHeaderPageCmdHardPage), 0);
    ASSERT_EQ(Typed("Next page."), 0);
    FormatDocument();

    DSPAREAREC area{};
    ASSERT_TRUE(HeaderPageArea(0, c.iArea, &area)) << "the first page carries the area";
    EXPECT_NE(area.subDoc, 0) << "the area names its text";
    EXPECT_GT(area.height, 0);
    EXPECT_EQ(LONG(area.height), FmtAreaTextHeight(area.subDoc)) << "as tall as its laid-out text";
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    if (c.bTop) {
        EXPECT_EQ(area.top, pPage->topAreaHeight) << "the header stands at the top margin";
        EXPECT_EQ(LONG(pPage->bodyOffset), LONG(pPage->topAreaHeight) + area.height + kFmtAreaGapDefault);
    } else {
        EXPECT_EQ(LONG(area.top) + area.height, LONG(pPage->bottomAreaTop)) << "the footer ends at the bottom margin";
        EXPECT_EQ(LONG(pPage->bodyBottom), LONG(area.top) - kFmtAreaGapDefault);
    }
    // Every line of the first page stands inside the body the area leaves.
    ASSERT_GE(pPage->lineCount, 2u);
    for (DWORD i = 0; i < pPage->lineCount; ++i) {
        const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + i);
        EXPECT_GE(LONG(line.topPage), LONG(pPage->bodyOffset)) << "line " << i;
        EXPECT_LE(LONG(line.topPage) + line.heightPage, LONG(pPage->bodyBottom)) << "line " << i;
    }

    // Drawn in page view: the first word of the body's first line in the line's band, the area's
    // text in the area, and nothing in the gap below a header.
    const auto first = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const LONG lBodyTop = pPage->bodyOffset;
    const LONG lFirstTop = pPage->absTopPage;
    const DSPPAGE* pSecond = PageRecord(1);
    ASSERT_NE(pSecond, nullptr);
    const LONG lSecondTop = pSecond->absTopPage;
    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    // The drawing ends on the second page: the first stands above it by their distance.
    const LONG y = v.draw.pageY + v.draw.pageTop - (lSecondTop - lFirstTop);
    // The band of the line's first word, left of the guides page view draws around the areas.
    const LONG lRight = x + kHeaderPageFirstWordBand;
    EXPECT_GT(m_pic->Ink(x + kUnitsPerPixel, y + first.topPage, lRight, y + first.topPage + first.heightPage), 0)
        << "the body's first line drawn in its band";
    if (c.bTop) {
        EXPECT_EQ(m_pic->Ink(x + kUnitsPerPixel, y + lBodyTop - kFmtAreaGapDefault, lRight, y + lBodyTop), 0)
            << "nothing in the gap between the header and the body";
    }
    EXPECT_GT(m_pic->Ink(x + kUnitsPerPixel, y + area.top, lRight, y + area.top + area.height), 0)
        << "the area's text drawn in the area";

    DSPAREAREC next{};
    ASSERT_GE(g_eng.doc.aLists[kDspListPages].cRecords, 2u);
    ASSERT_TRUE(HeaderPageArea(1, c.iArea, &next)) << "the next page carries the same area";
    EXPECT_EQ(next.subDoc, area.subDoc);
    EXPECT_EQ(next.height, area.height);
}

// A separation set for the area in one document is that document's: the area made in a new
// document keeps the default gap to the body. Before, the distance the document before set stayed
// in force, and the new document's body stood as far from its header or footer.
TEST_P(HeaderPage, ANewDocumentKeepsTheDefaultGapWhateverTheDocumentBeforeSet)
{
    const HeaderPageCase& c = GetParam();
    constexpr LONG kInch = 1200;
    // The gap between the page's body and its area, as the first page lays it out.
    const auto gap = [&c]() -> LONG {
        DSPAREAREC area{};
        const DSPPAGE* pPage = PageRecord(0);
        if (pPage == nullptr || !HeaderPageArea(0, c.iArea, &area))
            return -1;
        return c.bTop ? LONG(pPage->bodyOffset) - LONG(pPage->topAreaHeight) - area.height
                      : LONG(area.top) - LONG(pPage->bodyBottom);
    };
    const auto area = [&c](bool fDistance) {
        ASSERT_EQ(TestSendCommandNumber(c.wCommand, {kHeaderPageCreate}), 0);
        ASSERT_EQ(Typed("Running words"), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        if (fDistance) {
            CQMToken distance(c.bTop ? kCmdHeaderSeparationDistance : kCmdFooterSeparationDistance);
            FillTokenCells(distance, {{'m', kInch}});
            ASSERT_EQ(distance.Send(), 0);
        }
        ASSERT_EQ(Typed("Body text here."), 0);
        FormatDocument();
    };
    area(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(gap(), kInch) << "the distance set holds in its document";
    ASSERT_NE(Create(), nullptr);
    area(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(gap(), LONG(kFmtAreaGapDefault));
}

INSTANTIATE_TEST_SUITE_P(Areas, HeaderPage,
                         ::testing::Values(HeaderPageCase{"HeaderA", kHeaderPageCmdHeaderA, kDpAreaHeaderA, true},
                                           HeaderPageCase{"FooterA", kHeaderPageCmdFooterA, kDpAreaFooterA, false}),
                         [](const ::testing::TestParamInfo<HeaderPageCase>& i) { return std::string(i.param.name); });

// A header whose text wraps: its lines stand one below the other from the area's top (a new
// header's first line once stood where the body's line stood, and its next line opened on top of
// it), the area is as tall as both, the body starts below it by the gap, and every header line is
// drawn in its own row.
TEST_F(HeaderPageLong, AWrappedHeaderStacksItsLinesAndTheBodyStartsBelow)
{
    TypeWrappedHeader();
    ASSERT_FALSE(HasFatalFailure());
    FormatDocument();

    DSPAREAREC area{};
    ASSERT_TRUE(HeaderPageArea(0, kDpAreaHeaderA, &area));
    const std::vector<DSPLINE> lines = E2EParkedLines(area.subDoc);
    ASSERT_GE(lines.size(), 2u) << "the header wraps";
    LONG lHeight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(LONG(lines[i].topPage), LONG(lines[i - 1].topPage) + lines[i - 1].heightPage) << "header line " << i;
        }
        lHeight += lines[i].heightPage;
    }
    EXPECT_EQ(LONG(area.height), lHeight) << "the area holds every line";
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(LONG(pPage->bodyOffset), LONG(pPage->topAreaHeight) + area.height + kFmtAreaGapDefault);

    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop + area.top;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LONG lTop = y + lines[i].topPage - lines[0].topPage;
        EXPECT_GT(m_pic->Ink(x + kUnitsPerPixel, lTop + kUnitsPerPixel, x + kHeaderPageFirstWordBand, lTop + lines[i].heightPage), 0)
            << "header line " << i << " drawn";
    }
    EXPECT_NE(m_pic->Text().find("Body text here."), std::string::npos) << m_pic->Text();
}

// A header made in a document after others (one with a header of its own, one with plain text) is
// laid out as in the first document: its lines are as high as the text's lines, one below the
// other. Its text starts in the font in force; the reset of the line heights a new text makes
// once left its first line with none (one unit high, drawn over by the next line), as soon as the
// font needed no selecting of its own there.
TEST_F(HeaderPageLong, AHeaderInALaterDocumentIsLaidOutAsInTheFirst)
{
    const std::vector<std::pair<LONG, LONG>> first = WrappedHeaderLines();
    ASSERT_GE(first.size(), 2u) << "the header wraps";
    EXPECT_EQ(first[0].second, first[1].second) << "both lines of the text's own height";
    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed("Plain|Title|After"), 0);
    FormatDocument();
    ASSERT_NE(Create(), nullptr);
    EXPECT_EQ(WrappedHeaderLines(), first);
}

}  // namespace
