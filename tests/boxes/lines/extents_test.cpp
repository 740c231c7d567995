// extents_test.cpp: how far a border reaches on each side with its lines, spacings and shadow,
// the rounded corner's inset and the plain-black tests.
#include "engine/enginetest.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/lines/extents.h"
#include "support/linestylepackets.h"

#include <optional>

namespace {

// Checks the arithmetic behind a border's reach and its plain-black answers. The corner inset is a
// pure call tested from a table. The other tests share a fixture that stores line styles 1 and 2
// as packets, fills one border record and hangs it on an edit record. They alter the border
// record, call the engine and read the answers back, so a later step in a test starts from what
// the earlier ones left.
TEST(BoxCornerInset, FollowsTheFixedPointRule)
{
    struct ROW {
        WORD radius, width;
        LONG want;
    };
    // (r x 19195 + 32768) / 65536 + (w x 46341 + 32768) / 65536 - w, quotients truncated.
    const ROW rows[] = {
        {0, 50, 0},        // square corners
        {100, 0, 29},      // 1919500 + 32768 = 1952268 -> 29
        {100, 10, 29 + 7 - 10},
        {1200, 40, 351 + 28 - 40},
        {1, 1, 0 + 1 - 1},
    };
    // The row with radius 0 pins a rule the formula lacks: it would give 0 + 35 - 50 = -15, yet a
    // square corner has no inset.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.radius);
        BORDERDATA d{};
        d.wCornerRadius = row.radius;
        EXPECT_EQ(BoxCornerInset(&d, row.width), row.want);
    }
    EXPECT_EQ(BoxCornerInset(nullptr, 10), 0);
}

class BorderExtents : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The packets live strictly inside the base fixture's set-up and tear-down. That is why
        // they sit in an optional: a plain member would be constructed ahead of SetUp.
        m_packets.emplace();
        m_packets->Put(1, LineStylePackets::OneLine(10));
        m_packets->Put(2, LineStylePackets::OneLine(30));
        // The edit only points at m_data, so a test's changes to m_data reach the next call
        // without setting this again.
        m_edit.pData = &m_data;
        // Each side reaches 5 + 10 + 7 = 22 from these values; the separator keeps style 0 from
        // the zeroed record.
        for (UINT s = 0; s < 4; ++s) {
            m_data.awLines[s] = 1;
            m_data.awInside[s] = 5;
            m_data.awOutside[s] = 7;
        }
        m_data.bLineMask = kBdLineLeft | kBdLineRight | kBdLineTop | kBdLineBottom;
    }
    void TearDown() override
    {
        m_edit.pData = nullptr;
        m_packets.reset();
        EngineTest::TearDown();
    }
    std::optional<LineStylePackets> m_packets;
    BORDERDATA m_data{};
    BORDEREDIT m_edit{};
};

TEST_F(BorderExtents, SidesTakeLinesSpacingsAndTheShadow)
{
    struct ROW {
        const char* name;
        BYTE location;
        WORD size, height;
        BYTE flags;
        WORD want[4];   // left, right, top, bottom
    };
    // The height of 40 in the upper right row must not show: without kBdOwnShadowHeight the top
    // grows by the size, 22 + 120 = 142. With the flag, the lower left row gives 22 + 60 = 82 at
    // the left and 22 + 90 = 112 at the bottom.
    const ROW rows[] = {
        {"no shadow", kBdShadowNone, 120, 120, 0, {22, 22, 22, 22}},
        {"upper right, no own vertical size: right and top by the size", kBdShadowUpperRight, 120, 40, 0,
         {22, 142, 142, 22}},
        {"upper left", kBdShadowUpperLeft, 60, 60, 0, {82, 22, 82, 22}},
        {"lower left with its own vertical size", kBdShadowLowerLeft, 60, 90, kBdOwnShadowHeight, {82, 22, 22, 112}},
        {"lower right", kBdShadowLowerRight, 30, 30, 0, {22, 52, 22, 52}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_data.bShadowLocation = row.location;
        m_data.wShadowSize = row.size;
        m_data.wShadowHeight = row.height;
        m_data.bFlags = row.flags;
        BoxBorderExtents(&m_edit);
        for (UINT s = 0; s < 4; ++s)
            EXPECT_EQ(m_edit.awExtents[s], row.want[s]) << "side " << s;
    }
}

TEST_F(BorderExtents, ASideWithoutItsBitOrStyleReachesNothingAndTheSeparatorItsSpacingTwice)
{
    m_data.bLineMask = kBdLineLeft | kBdLineTop | kBdLineSeparator;
    m_data.awLines[kBdTop] = 0;
    m_data.awLines[kBdRight] = 2;
    m_data.awLines[kBdSeparator] = 2;
    m_data.wSeparatorSpacing = 15;
    BoxBorderExtents(&m_edit);
    EXPECT_EQ(m_edit.awExtents[kBdLeft], 22);
    EXPECT_EQ(m_edit.awExtents[kBdRight], 0) << "a style but no mask bit";
    EXPECT_EQ(m_edit.awExtents[kBdTop], 0) << "a mask bit but no style";
    EXPECT_EQ(m_edit.awExtents[kBdSeparator], 15 + 30 + 15);
    // Unlike a side, the separator keeps its spacings without its bit: 15 + 15 = 30, although
    // style 2 is still set.
    m_data.bLineMask = 0;
    BoxBorderExtents(&m_edit);
    EXPECT_EQ(m_edit.awExtents[kBdSeparator], 30) << "the separator's line only with its bit";

    // The side form counts the spacings of every side and lets a callback clear them first.
    m_data.bFlags = kBdAutoSpacing;
    // The mask is still 0, so the right side's 5 + 30 + 7 = 42 shows that this form goes by the
    // style and not by the bit.
    BoxBorderSideExtents(&m_edit, nullptr, nullptr);
    EXPECT_EQ(m_edit.awExtents[kBdTop], 12) << "spacings without a line";
    EXPECT_EQ(m_edit.awExtents[kBdRight], 42);
    // The callback clears the spacings in the border record itself, as the zero in awInside shows,
    // so m_data does not get them back.
    BoxBorderSideExtents(&m_edit, BoxClearAutoSpacing, nullptr);
    EXPECT_EQ(m_edit.awExtents[kBdRight], 30) << "automatic spacing cleared";
    EXPECT_EQ(m_data.awInside[kBdLeft], 0);

    // An edit record with a null pData must give zero extents.
    BORDEREDIT empty{};
    BoxBorderExtents(&empty);
    EXPECT_EQ(empty.awExtents[kBdLeft], 0);
}

TEST_F(BorderExtents, PlainBlackBorders)
{
    LINESTYLEREC red = LineStylePackets::OneLine(10);
    red.segments[0].bRed = 255;
    m_packets->Put(3, red);
    EXPECT_EQ(BoxBorderIsPlainBlack(nullptr), 1);
    EXPECT_EQ(BoxBorderIsPlainBlack(&m_data), 1);
    m_data.awLines[kBdBottom] = 3;
    EXPECT_EQ(BoxBorderIsPlainBlack(&m_data), 0) << "a red bottom line";
    // With kBdUseColour the border's own colour decides in place of the styles: the bottom line
    // still names the red style 3, yet the border passes.
    m_data.bFlags = kBdUseColour;
    m_data.abColour[3] = 100;
    EXPECT_EQ(BoxBorderIsPlainBlack(&m_data), 1) << "its own colour, black at 100";
    m_data.abColour[3] = 60;
    EXPECT_EQ(BoxBorderIsPlainBlack(&m_data), 0);

    m_data.bFlags = 0;
    m_data.awLines[kBdBottom] = 1;
    m_data.bShadowLocation = kBdShadowLowerRight;
    m_data.abShadowColour[0] = 40;
    m_data.abShadowColour[3] = 100;
    EXPECT_EQ(BoxBorderIsPlainBlack(&m_data), 1);
    EXPECT_EQ(BoxBorderPassesBlackTest(&m_data), 0) << "the box test looks at the shadow";
    // The shadow goes back to black so that the red separator alone can fail the test. Its bit is
    // not in the mask, so naming the style is enough.
    m_data.abShadowColour[0] = 0;
    m_data.awLines[kBdSeparator] = 3;
    EXPECT_EQ(BoxBorderPassesBlackTest(&m_data), 0) << "and at the separator";
}

}  // namespace
