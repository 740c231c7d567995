// borderctx_test.cpp: the border drawing context over line style packets: how many
// styles are loaded and freed for shared and distinct side styles, the bits the frame drawer gets
// and the inset of a rectangle.
#include "codes/borderctx.h"

#include "boxes/draw/areabuild.h"
#include "boxes/lines/linestyle.h"
#include "engine/linestyles.h"
#include "support/linestylepackets.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A border record with the four style numbers (left, bottom, right, top) and an attribute block.
std::vector<BYTE> BorderRecord(WORD wLeft, WORD wBottom, WORD wRight, WORD wTop)
{
    std::vector<BYTE> v(16, 0);
    const WORD aw[4] = {wLeft, wBottom, wRight, wTop};
    for (int i = 0; i < 4; ++i) {
        v[kBorderStylesAt + 2 * i] = BYTE(aw[i]);
        v[kBorderStylesAt + 2 * i + 1] = BYTE(aw[i] >> 8);
    }
    v[kBorderAttrsAt] = 0x5A;
    return v;
}

std::vector<LONG> Values(const char* pszName)
{
    std::vector<LONG> v;
    for (const SEAMCALL& c : EngSeamCalls())
        if (std::string(c.pszName) == pszName)
            v.push_back(c.lValue);
    return v;
}

// The width a style's packet gives: style n is one line 10 n wide.
LONG WidthOf(const LINESTYLEREC* p)
{
    return p == nullptr ? -1 : LONG(p->wTotal);
}

class BorderCtxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (WORD i = 1; i < 8; ++i)
            m_packets.Put(i, LineStylePackets::OneLine(WORD(10 * i)));
        EngSeamCallsClear();
        m_cLoadedBefore = BoxLineStylesLoaded();
    }
    LineStylePackets m_packets;
    long m_cLoadedBefore = 0;
};

TEST_F(BorderCtxTest, EachDistinctStyleIsLoadedAndFreedOnce)
{
    struct ROW {
        const char* name;
        WORD awStyles[4];            // left, bottom, right, top
        long cLoads;                 // distinct styles loaded
    };
    const ROW rows[] = {
        {"four sides share one style", {3, 3, 3, 3}, 1},
        {"four distinct styles", {1, 2, 3, 4}, 4},
        // Sides that share a number share one load, which is freed once.
        {"left and right alike", {2, 5, 2, 6}, 3},
        {"top and bottom alike", {1, 4, 3, 4}, 3},
        {"a side of style 0 has no style", {0, 2, 3, 4}, 3},
        {"no side has a style", {0, 0, 0, 0}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<BYTE> border = BorderRecord(row.awStyles[0], row.awStyles[1], row.awStyles[2], row.awStyles[3]);
        BORDERBOXREC box{{10, 20, 30, 40}, 7, border.data(), UINT(border.size())};
        BORDERCTX ctx{};
        BoxInitBorderContext(&ctx, &box, nullptr);
        EXPECT_EQ(BoxLineStylesLoaded() - m_cLoadedBefore, row.cLoads);
        // Each slot holds its side's style (style n is 10 n wide), none for number 0.
        const LINESTYLEREC* slots[4] = {ctx.pLeftStyle, ctx.pBottomStyle, ctx.pRightStyle, ctx.pTopStyle};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(WidthOf(slots[i]), row.awStyles[i] == 0 ? -1 : 10 * row.awStyles[i]) << "side " << i;
        EXPECT_EQ(ctx.awSideWidths[3], 40);
        EXPECT_EQ(ctx.wCorner, 7);
        EXPECT_EQ(ctx.pBorderAttrs, border.data() + kBorderAttrsAt);
        EXPECT_EQ(ctx.pFillAttrs, nullptr);
        BoxFreeBorderContext(&ctx);
        EXPECT_EQ(BoxLineStylesLoaded(), m_cLoadedBefore) << "every load freed once";
        EXPECT_EQ(ctx.pLeftStyle, nullptr);
    }
}

TEST_F(BorderCtxTest, SharedSidesAreFreedThroughTheLastSideHoldingThem)
{
    // Slots set by hand: bottom shares top's style, right shares left's. Only three frees may come.
    BORDERCTX ctx{};
    ctx.pLeftStyle = BoxLoadLineStyle(1);
    ctx.pRightStyle = ctx.pLeftStyle;
    ctx.pTopStyle = BoxLoadLineStyle(2);
    ctx.pBottomStyle = ctx.pTopStyle;
    ctx.pExtraStyle = BoxLoadLineStyle(3);
    ASSERT_EQ(BoxLineStylesLoaded() - m_cLoadedBefore, 3);
    BoxFreeBorderContext(&ctx);
    EXPECT_EQ(BoxLineStylesLoaded(), m_cLoadedBefore) << "top, left and the extra style";
}

TEST_F(BorderCtxTest, BoxWithoutBorderLoadsNothingAndFillIsNoted)
{
    BORDERBOXREC box{{1, 2, 3, 4}, 0, nullptr, 0};
    std::vector<BYTE> fill(24, 0);
    fill[kBorderFillKindAt] = 9;
    const BORDERFILLREC fillRec{fill.data(), UINT(fill.size())};
    BORDERCTX ctx{};
    BoxInitBorderContext(&ctx, &box, &fillRec);
    EXPECT_EQ(BoxLineStylesLoaded(), m_cLoadedBefore);
    EXPECT_EQ(ctx.awSideWidths[0], 0) << "widths come only with a border record";
    EXPECT_EQ(ctx.pFillAttrs, fill.data() + kBorderFillAttrsAt);
    EXPECT_EQ(ctx.bFillKind, 9);

    // A fill record too short for its attribute block gives none.
    BORDERCTX ctx2{};
    const BORDERFILLREC shortFill{fill.data(), kBorderFillAttrsAt};
    BoxInitBorderContext(&ctx2, &box, &shortFill);
    EXPECT_EQ(ctx2.pFillAttrs, nullptr);
}

TEST_F(BorderCtxTest, DrawBracketsTheFrameAndAdjustsTheSideBits)
{
    const std::vector<BYTE> border = BorderRecord(2, 2, 2, 2);
    BORDERBOXREC box{{10, 20, 30, 40}, 0, border.data(), UINT(border.size())};
    POINT tl{0, 0};
    POINT br{100, 100};
    BoxDrawBorder(BYTE(kBorderAllSides), &box, nullptr, &tl, &br);
    std::vector<std::string> calls;
    for (const SEAMCALL& c : EngSeamCalls())
        calls.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
    EXPECT_EQ(calls, (std::vector<std::string>{"BoxDrawBorderFrame " + std::to_string(0xFF & ~0x40),
                                               "BoxDrawBorderFrame.styles 4"}));
    EXPECT_EQ(BoxLineStylesLoaded(), m_cLoadedBefore) << "the shared style is freed after the frame";
    EngSeamCallsClear();
    BoxDrawBorder(kBorderSideLeft, &box, nullptr, &tl, &br);
    EXPECT_EQ(Values("BoxDrawBorderFrame"), (std::vector<LONG>{kBorderSideLeft | kBorderDrawAsBox}));
}

TEST(BorderInset, MovesEachSideInTheFirstSetAndNotInTheSecond)
{
    struct ROW {
        const char* name;
        BYTE bSides;
        BYTE bDone;
        RECT expected;   // left, top, right, bottom after the inset
    };
    const ROW rows[] = {
        {"all sides", kBorderAllSides, 0, {110, 230, 480, 360}},
        {"left and bottom", kBorderSideLeft | kBorderSideBottom, 0, {110, 200, 500, 360}},
        {"right and top", kBorderSideRight | kBorderSideTop, 0, {100, 230, 480, 400}},
        {"all but the handled left", kBorderAllSides, kBorderSideLeft, {100, 230, 480, 360}},
        {"the same bits in both sets", kBorderSideLeft | kBorderSideTop, kBorderSideLeft | kBorderSideTop,
         {100, 200, 500, 400}},
    };
    const BORDERBOXREC box{{10, 20, 30, 40}, 0, nullptr, 0};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        POINT tl{100, 200};
        POINT br{500, 400};
        BoxInsetBorder(row.bSides, row.bDone, &tl, &br, &box);
        EXPECT_EQ(tl.x, row.expected.left);
        EXPECT_EQ(tl.y, row.expected.top);
        EXPECT_EQ(br.x, row.expected.right);
        EXPECT_EQ(br.y, row.expected.bottom);
    }
    POINT tl{100, 200};
    POINT br{500, 400};
    BoxInsetBorder(kBorderAllSides, 0, &tl, &br, nullptr);
    EXPECT_EQ(tl.x, 100);
    EXPECT_EQ(br.y, 400);
}

}  // namespace

namespace {

// The box engine's drawing area loads its border's side styles by the context's rules: a style
// shared by sides once, a side without its mask bit or with style 0 none, the separator's own
// line as the extra style; all of them are freed with the area.
TEST_F(BorderCtxTest, TheBoxDrawingAreaLoadsItsSidesByTheContextsRules)
{
    BORDERDATA data{};
    data.awLines[kBdLeft] = 3;
    data.awLines[kBdRight] = 3;
    data.awLines[kBdTop] = 5;
    data.awLines[kBdBottom] = 6;       // its mask bit is clear: no line
    data.awLines[kBdSeparator] = 3;
    data.bLineMask = kBdLineLeft | kBdLineRight | kBdLineTop | kBdLineSeparator;
    struct ROW {
        const char* name;
        bool fSeparator;
        long cLoaded;
    };
    const ROW rows[] = {{"with the separator", true, 3}, {"without it", false, 2}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        {
            BOXAREABUILD built(&data, nullptr, row.fSeparator);
            EXPECT_EQ(BoxLineStylesLoaded() - m_cLoadedBefore, row.cLoaded);
            const BOXDRAWAREA& a = built.Area();
            EXPECT_EQ(WidthOf(a.apSides[kBdaSlotLeft]), 30);
            EXPECT_EQ(a.apSides[kBdaSlotRight], a.apSides[kBdaSlotLeft]) << "one style for both sides";
            EXPECT_EQ(WidthOf(a.apSides[kBdaSlotTop]), 50);
            EXPECT_EQ(a.apSides[kBdaSlotBottom], nullptr);
            EXPECT_EQ(WidthOf(a.apSides[kBdaSlotSeparator]), row.fSeparator ? 30 : -1);
            EXPECT_EQ(built.Inset(kBdLeft, false), 30);
        }
        EXPECT_EQ(BoxLineStylesLoaded(), m_cLoadedBefore) << "every style freed with the area";
    }
}

}  // namespace
