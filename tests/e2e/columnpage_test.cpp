// columnpage_test.cpp: two newspaper columns laid out from a column definition and a column
// break, drawn on their page: the two columns' text stands side by side.
#include "e2etest.h"

#include "format/breaks/pagetest.h"

#include "display/lines/dspcolumns.h"
#include "display/lines/dspline.h"
#include "commands/typing.h"

namespace {

// Two columns of 3600 with a gutter of 600, absolute widths.
BYTES ColumnPageDefinition()
{
    const BYTES d{0, 0, 0, 1, 0, 2, 1, 0x10, 0x0E, 1, 0x58, 0x02, 1, 0x10, 0x0E};
    return W(0x02D2, 0, d);
}

class ColumnPage : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        m_pic = std::make_unique<E2EPagePicture>();
    }
    void TearDown() override
    {
        m_pic.reset();
        PageTest::TearDown();
    }
    std::unique_ptr<E2EPagePicture> m_pic;
};

// The column definition at the text's top and a column break: the first column's line ends at
// its column's right edge, the second column's line starts at its column's text, both at the
// set's top, so that neither line's box (which its drawing erases) reaches over the other's text.
TEST_F(ColumnPage, EachColumnsLineKeepsToItsColumn)
{
    Make({ColumnPageDefinition(), Ch("left words"), B(kCodeHardColumn), Ch("right words")}, 0);
    FormatToEnd(/*bComplete=*/true);
    ASSERT_GE(List(kDspListColumns)->cRecords, 2u);
    const auto col1 = E2ERecord<DSPCOLUMN>(kDspListColumns, 0);
    const auto col2 = E2ERecord<DSPCOLUMN>(kDspListColumns, 1);
    ASSERT_EQ(col1.number, 1);
    ASSERT_EQ(col2.number, 2);
    const auto left = E2ERecord<DSPLINE>(kDspListLines, 0);
    const auto right = E2ERecord<DSPLINE>(kDspListLines, 1);
    ASSERT_EQ(left.topNormal, right.topNormal) << "the two columns' first lines side by side";
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(LONG(left.left) + left.width, LONG(col1.left) + col1.width - col1.offRight);
    EXPECT_EQ(right.left, col2.left + col2.offLeft);
    EXPECT_EQ(LONG(right.left) + right.width, LONG(Page()->pageWidth));
    EXPECT_LE(LONG(left.left) + left.width, LONG(right.left)) << "the boxes do not overlap";
}

}  // namespace
