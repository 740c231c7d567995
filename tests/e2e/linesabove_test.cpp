// linesabove_test.cpp: a line typed above a table moves the table down. The line records after
// it are one line off from the lines they were laid out for; laying those lines out again must
// not replay them from the records they now meet (the table's rows stayed at their old places,
// over the text above them). The layout after the edit is the one the same text gets when typed
// in order.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

struct LinesAboveCase {
    const char* name;
    const char* above;   // typed at the text's top after the table was made
};

class LinesAbove : public EndToEnd, public ::testing::WithParamInterface<LinesAboveCase> {
protected:
    using LINE = std::tuple<DWORD, SHORT, SHORT, WORD>;   // page, top, height, kind
    static std::vector<LINE> Lines()
    {
        // The lines the first page holds (the text fits on it).
        std::vector<LINE> v;
        const DSPPAGE page = E2ERecord<DSPPAGE>(kDspListPages, 0);
        for (DWORD i = page.firstLine; i < page.firstLine + page.lineCount; ++i) {
            const DSPLINE r = E2ERecord<DSPLINE>(kDspListLines, i);
            v.emplace_back(r.page, r.topPage, r.heightPage, r.kindFlags);
        }
        return v;
    }
    // "Table:", a hard return and a table of three cells with "cell" in its first.
    static void TableBelow()
    {
        ASSERT_EQ(Typed("Table:|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
        ASSERT_EQ(Typed("cell"), 0);
        FormatDocument();
    }
};

TEST_P(LinesAbove, TheTableMovesDownAsIfTypedInOrder)
{
    const LinesAboveCase& c = GetParam();
    ASSERT_EQ(Typed(c.above), 0);
    TableBelow();
    const std::vector<LINE> inOrder = Lines();
    ASSERT_GE(inOrder.size(), 6u);

    TearDown();
    SetUp();
    TableBelow();
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Typed(c.above), 0);
    FormatDocument();
    const std::vector<LINE> edited = Lines();
    ASSERT_EQ(edited.size(), inOrder.size());
    for (size_t i = 0; i < inOrder.size(); ++i)
        EXPECT_EQ(edited[i], inOrder[i]) << "line " << i + 1 << " (page, top, height, kind)";
    m_pic->Draw(kVwViewPage);
    EXPECT_NE(E2EPagePicture::Text().find("Table:"), std::string::npos) << E2EPagePicture::Text();
}

const LinesAboveCase kLinesAboveCases[] = {
    {"ALineOfText", "Top|"},
    {"ALineAndAnEmptyOne", "One||"},
    {"TwoLines", "One|Two|"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LinesAbove, ::testing::ValuesIn(kLinesAboveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
