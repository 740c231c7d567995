// changebars_test.cpp: redline text gives its line a change bar in the margin, on the side the
// document's redline method names (RedlineMethod: printer dependent and left margin on the left,
// right margin on the right, alternating by the page's side), drawn with the document's redline
// character; a line without redline text has none.
#include "e2etest.h"

#include "display/lines/dspline.h"

#include <string>

namespace {

struct ChangeBarCase {
    const char* name;
    LONG lMethod;        // RedlineMethod's parameter: 0 printer dependent, 1 left, 2 alternating, 3 right
    bool bRight;         // the bar of the first page's lines stands right of the text
};

constexpr LONG kChangeBarsAttrRedline = 10;   // the redline appearance attribute
constexpr LONG kChangeBarsMargin = 1200;
constexpr LONG kChangeBarsBand = 700;
constexpr LONG kChangeBarsAscent = 160;   // the letters' height above and below the baseline
constexpr LONG kChangeBarsDescent = 40;         // how far beyond the text area a bar is looked for

class ChangeBars : public EndToEnd, public ::testing::WithParamInterface<ChangeBarCase> {
protected:
    // The ink beside the line whose baseline is given, from the text area's edge outwards on
    // one side, over the height of its letters.
    long SideInk(const DSPLINE& line, LONG lBaseline, bool bRight)
    {
        const LONG lTop = lBaseline - kChangeBarsAscent, lBottom = lBaseline + kChangeBarsDescent;
        if (bRight)
            return m_pic->Ink(LONG(line.areaRight) + 40, lTop, LONG(line.areaRight) + kChangeBarsBand, lBottom);
        return m_pic->Ink(LONG(line.areaLeft) - kChangeBarsBand, lTop, LONG(line.areaLeft) - 40, lBottom);
    }
};

TEST_P(ChangeBars, TheBarStandsOnTheSideOfTheRedlineMethod)
{
    const ChangeBarCase& c = GetParam();
    // Margins of an inch leave the bars their room on the page.
    SideMargins(kChangeBarsMargin);
    ASSERT_EQ(Command("RedlineMethod", {c.lMethod}), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("AttributeAppearanceOn", {kChangeBarsAttrRedline}), 0);
    ASSERT_EQ(Typed("Revised words."), 0);
    ASSERT_EQ(Command("AttributeAppearanceOff", {kChangeBarsAttrRedline}), 0);
    ASSERT_EQ(Typed("|Plain words."), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_GE(pPage->lineCount, 2u);
    const auto revised = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const auto plain = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + 1);
    ASSERT_EQ(revised.areaLeft, kChangeBarsMargin) << "the text area starts at the margin";

    m_pic->Draw(kVwViewPage);
    const LONG lRevised = E2EBaselineOf("Revised"), lPlain = E2EBaselineOf("Plain");
    ASSERT_GT(lRevised, 0);
    ASSERT_GT(lPlain, lRevised);
    // What the margins hold besides a bar is alike beside both lines: the bar is the difference.
    EXPECT_GT(SideInk(revised, lRevised, c.bRight), SideInk(plain, lPlain, c.bRight)) << "a bar beside the revised line";
    EXPECT_EQ(SideInk(revised, lRevised, !c.bRight), SideInk(plain, lPlain, !c.bRight)) << "nothing on the other side";
}

INSTANTIATE_TEST_SUITE_P(Methods, ChangeBars,
                         ::testing::Values(ChangeBarCase{"PrinterDependent", 0, false},
                                           ChangeBarCase{"LeftMargin", 1, false},
                                           ChangeBarCase{"AlternatingFirstPage", 2, true},
                                           ChangeBarCase{"RightMargin", 3, true}),
                         [](const ::testing::TestParamInfo<ChangeBarCase>& info) { return std::string(info.param.name); });

// The bar is the document's redline character: a document whose character was never set (0, as
// documents written before it had one) draws the usual "|".
TEST_F(ChangeBars, TheBarIsTheDocumentsRedlineCharacter)
{
    ASSERT_EQ(Command("RedlineMethod", {1}), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("AttributeAppearanceOn", {kChangeBarsAttrRedline}), 0);
    ASSERT_EQ(Typed("Revised words."), 0);
    FormatDocument();
    struct ROW {
        const char* name;
        WORD wChar;
        const char* pszDrawn;
    } rows[] = {{"a star", '*', "*"}, {"never set", 0, "|"}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.doc.wRedlineChar = row.wChar;
        m_pic->Draw(kVwViewDraft);
        const E2ERUN* pBar = E2EFirstRunWith(row.pszDrawn, /*bWhole=*/true);
        const E2ERUN* pWords = E2EFirstRunWith("Revised");
        ASSERT_NE(pBar, nullptr) << E2ETextLog().text;
        ASSERT_NE(pWords, nullptr) << E2ETextLog().text;
        EXPECT_LT(pBar->x, pWords->x) << "the bar stands left of the line's words";
        EXPECT_EQ(pBar->y, pWords->y) << "on the line's baseline";
    }
}

// The bar takes the fonts of the redline text it marks: beside large revised words it is drawn
// as large as they are, not in the document's first font.
TEST_F(ChangeBars, TheBarIsAsLargeAsTheRevisedText)
{
    ASSERT_EQ(Command("RedlineMethod", {1}), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    CQMToken size(TestCommandNumber("FontSize"));
    ASSERT_NE(size.SetParamCount(1), 0);
    ASSERT_NE(size.SetParamMeasure(0, 28 * 1200 / 72), 0);
    ASSERT_EQ(size.Send(), 0);
    ASSERT_EQ(Command("AttributeAppearanceOn", {kChangeBarsAttrRedline}), 0);
    ASSERT_EQ(Typed("Revised words."), 0);
    FormatDocument();
    g_eng.doc.wRedlineChar = '*';
    m_pic->Draw(kVwViewDraft);
    const E2ERUN* pBar = E2EFirstRunWith("*", /*bWhole=*/true);
    const E2ERUN* pWords = E2EFirstRunWith("Revised");
    ASSERT_NE(pBar, nullptr) << E2ETextLog().text;
    ASSERT_NE(pWords, nullptr) << E2ETextLog().text;
    ASSERT_GT(pWords->sizeQmu, 28 * 1200 / 72 * 0.9) << "the words are large";
    EXPECT_DOUBLE_EQ(pBar->sizeQmu, pWords->sizeQmu);
}

}  // namespace
