// newdocstate_test.cpp: the formatter's running state is one for all documents; a new document
// laid out after another starts from its own state whatever the other left in force: a margin
// code, a table whose layout stopped in a cell, an aligned run open on its last line. Its line
// lies between the page's edges (a new text has no margins) and the text after two tabs is drawn
// at the second stop, an inch from the line's start.
#include "e2etest.h"

#include "commands/autoformat.h"
#include "commands/celltest.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "docwnd/docchange.h"

#include <string>
#include <utility>
#include <vector>

namespace newdocstate {

struct LeftBehindCase {
    const char* name;
    void (*pfnBefore)();   // what the document before does, through the program's commands
};

int Command(const char* pszName, std::initializer_list<LONG> params = {})
{
    return TestSendCommand(pszName, params);
}

void MarginCode()
{
    CQMToken margin(TestCommandNumber("MarginLeft"));
    FillTokenCells(margin, {{'m', 1200}});
    ASSERT_EQ(margin.Send(), 0);
    ASSERT_EQ(TestTypeText("Indented text"), 0);
    (void)EngFormatToPage(0xFFFE);
}

void TableCell()
{
    ASSERT_EQ(Command("TableCreate", {2, 1}), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(TestTypeText("cell"), 0);
}

void CentreOpen()
{
    ASSERT_EQ(Command("Center"), 0);
    ASSERT_EQ(TestTypeText("Centred"), 0);
    (void)EngFormatToPage(0xFFFE);
}

void ParagraphBorder()
{
    ASSERT_EQ(Command("TextBorderCreate", {3, 0, 1}), 0);   // a paragraph border, line style 2
    ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    ASSERT_EQ(TestTypeText("Bordered"), 0);
    (void)EngFormatToPage(0xFFFE);
}

// A list typed as "1.", Tab and its item: the item's paragraph keeps the list's level style open
// at the text's end.
void TypedList()
{
    g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
    g_edtAuto = EDTAUTOSTATE{};
    g_edtAuto.nLastBulletKind = -1;
    ASSERT_EQ(TestTypeText("1."), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(TestTypeText("One"), 0);
    ASSERT_EQ(Command("EnterKey"), 0);
    ASSERT_EQ(TestTypeText("Two"), 0);
    (void)EngFormatToPage(0xFFFE);
    g_eng.bAutoFlags2 &= BYTE(~kEngAuto2QuickBullets);
    g_edtAuto = EDTAUTOSTATE{};
}

class NewDocState : public EndToEnd, public ::testing::WithParamInterface<LeftBehindCase> {};

TEST_P(NewDocState, ANewDocumentIsLaidOutFromItsOwnState)
{
    GetParam().pfnBefore();
    if (HasFatalFailure())
        return;
    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed("ab"), 0);
    ASSERT_EQ(Command("Tab"), 0);
    ASSERT_EQ(Command("Tab"), 0);
    ASSERT_EQ(Typed("cd|"), 0);
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    EXPECT_EQ(line.innerLeft, 0) << "no left margin";
    EXPECT_EQ(line.innerRight, page.pageWidth) << "no right margin";
    EXPECT_EQ(line.marginLeft, 0);
    EXPECT_EQ(line.lineObject, kDspNoObject) << "no border from the document before";

    m_pic->Draw(kVwViewPage);
    m_pic->Save(std::string("newdocstate-") + GetParam().name);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft + line.innerLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop + line.topPage;
    const std::vector<long> cols =
        m_pic->InkColumns(x, y + kUnitsPerPixel, x + 1800, y + line.heightPage - kUnitsPerPixel);
    std::vector<std::pair<LONG, LONG>> runs;   // [from, to) in units from the line's start
    for (size_t i = 0; i < cols.size(); ++i) {
        const LONG at = LONG(i) * kUnitsPerPixel;
        if (cols[i] == 0)
            continue;
        if (!runs.empty() && runs.back().second >= at - 3 * kUnitsPerPixel)
            runs.back().second = at + kUnitsPerPixel;
        else
            runs.push_back({at, at + kUnitsPerPixel});
    }
    ASSERT_EQ(runs.size(), 2u) << "two words with paper between";
    EXPECT_LT(runs[0].first, 60) << "\"ab\" from the line's start";
    EXPECT_NEAR(runs[1].first, 1200, 60) << "\"cd\" at the second stop";
}

// A table made in a new document after a list is laid out as in a document made first: the list's
// open level style stayed in force, and the new table's cells were laid out under it (its rows
// lost their lines).
TEST_F(EndToEnd, ATableAfterAListIsLaidOutAsInAFirstDocument)
{
    const auto tableLines = [] {
        EXPECT_EQ(TestTypeText("Table:|"), 0);
        EXPECT_EQ(Command("TableCreate", {3, 1}), 0);
        EXPECT_EQ(TestTypeText("cell"), 0);
        (void)EngFormatToPage(0xFFFE);
        std::vector<std::vector<LONG>> v;
        const auto page = E2ERecord<DSPPAGE>(kDspListPages, 0);
        for (DWORD i = page.firstLine; i < page.firstLine + page.lineCount; ++i) {
            const auto r = E2ERecord<DSPLINE>(kDspListLines, i);
            v.push_back({LONG(r.topPage), r.heightPage, LONG(r.kindFlags)});
        }
        return v;
    };
    const auto first = tableLines();
    ASSERT_GE(first.size(), 5u);
    ASSERT_NE(Create(), nullptr);
    TypedList();
    ASSERT_NE(Create(), nullptr);
    EXPECT_EQ(tableLines(), first);
}

// A new document made after one whose last line is a Heading 1 (its text 1.5 times the plain size)
// starts with a plain line: its first line is as high as in a document made first, and its text is
// drawn at the normal size and weight. Before, the new document's first line kept the heading's
// height above and below the baseline as the line's extremes so far.
TEST_F(EndToEnd, ANewDocumentAfterAHeadingStartsWithAPlainLine)
{
    const auto firstLine = [this] {
        ASSERT_EQ(Typed("Plain"), 0);
        FormatDocument();
        m_pic->Draw(kVwViewPage);
    };
    const auto lineHeight = [] {
        const auto page = E2ERecord<DSPPAGE>(kDspListPages, 0);
        return E2ERecord<DSPLINE>(kDspListLines, page.firstLine).heightPage;
    };
    ASSERT_NO_FATAL_FAILURE(firstLine());
    const LONG lPlainHeight = lineHeight();
    ASSERT_EQ(E2EPagePicture::Runs().size(), 1u);
    const E2ERUN plain = E2EPagePicture::Runs()[0];

    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed("Title"), 0);
    ASSERT_EQ(Command("StyleSystemOn", {68}), 0);   // Heading 1
    FormatDocument();
    ASSERT_GT(lineHeight(), lPlainHeight) << "the heading's line is higher";

    ASSERT_NE(Create(), nullptr);
    ASSERT_NO_FATAL_FAILURE(firstLine());
    EXPECT_EQ(lineHeight(), lPlainHeight) << "the new document's first line";
    ASSERT_EQ(E2EPagePicture::Runs().size(), 1u);
    const E2ERUN& run = E2EPagePicture::Runs()[0];
    EXPECT_EQ(run.text, "Plain");
    EXPECT_EQ(run.sizeQmu, plain.sizeQmu) << "the normal size";
    EXPECT_EQ(run.weight, plain.weight) << "not bold";
    EXPECT_EQ(run.y, plain.y) << "on the first line's baseline";
}

INSTANTIATE_TEST_SUITE_P(LeftBehind, NewDocState,
                         ::testing::Values(LeftBehindCase{"MarginCode", MarginCode},
                                           LeftBehindCase{"TableCell", TableCell},
                                           LeftBehindCase{"CentreOpen", CentreOpen},
                                           LeftBehindCase{"ParagraphBorder", ParagraphBorder}),
                         [](const ::testing::TestParamInfo<LeftBehindCase>& i) { return std::string(i.param.name); });

}  // namespace newdocstate
