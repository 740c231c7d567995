// tablepage_test.cpp: a table whose cells carry line styles, a fill and no-line sides in their
// codes, formatted from the top and drawn on its page through the screen's view operations into a
// page picture: the fill's pixels cover the cell and nothing beside it, and the cell's sides reach
// the box engine's line routine along the cell's edges with the styles the cell names.
#include "pagetest.h"

#include "boxes/drawseams.h"
#include "boxes/lines/linestyle.h"
#include "support/linestylepackets.h"
#include "display/driver/drawpages.h"
#include "display/driver/drawreq.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/screen/screenctx.h"
#include "display/viewopseams.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "engine/linestyles.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/sysinfo.h"
#include "support/pixels.h"
#include "support/packedvalue.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <optional>

namespace {

constexpr WORD kTpWidth0 = 3000;    // the table's column widths and cell margins
constexpr WORD kTpWidth1 = 2000;
constexpr WORD kTpGap = 100;
constexpr LONG kTpUnitsPerPixel = 10;
constexpr WORD kTpTop = 3, kTpLeft = 4, kTpRight = 5;   // the line styles the first cell names
constexpr BYTE kTpRed = 200, kTpGreen = 30, kTpBlue = 40;

BYTES TpColumn(WORD wWidth)
{
    return W(0x2CD4, 0,
             {0, BYTE(wWidth), BYTE(wWidth >> 8), BYTE(kTpGap), 0, BYTE(kTpGap), 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 0});
}
// A row start in its long form naming line styles top, left, bottom, right in its id list, with a
// fill colour (item 0x86, the second colour unset) and line flags (item 0x8B).
BYTES TpRowStart(std::vector<WORD> ids, BYTE bLineFlags)
{
    const BYTE abBreak[] = {0x20};
    const BYTES items{0x86, kTpRed, kTpGreen, kTpBlue, 100, 0, 0, 0, 0xFF, 0x86, 0x8B, bLineFlags, 0x8B};
    return FmtBreakGroupMake(kEngBreakGroup - 0xC5, abBreak, sizeof abBreak, items.data(), UINT(items.size()), true,
                             ids.data(), UINT(ids.size()));
}

// A line style of two lines, so that it has a drawn width.
LINESTYLEREC TpStyle(WORD wWidth)
{
    LINESTYLEREC r{};
    r.segments.resize(2);
    r.segments[0].wWidth = wWidth;
    r.segments[1].wWidth = wWidth;
    r.wTotal = WORD(2 * wWidth + r.segments[0].wSpacing);
    return r;
}

class TablePage : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        m_savedView = g_dsp.pView;
        m_packets.emplace();
        m_packets->Put(kTpTop, m_top);
        m_packets->Put(kTpLeft, m_left);
        m_packets->Put(kTpRight, m_right);
        BoxDrawnLines().clear();
        DspResetScreenSettings();
        DspScreenReset();
        PlatSysInfoReset();
        m_ops = VwViewOpsTemplate();
        DspFillScreenOps(&m_ops);
        m_view.ops = &m_ops;
        m_view.scaleH = {1, WORD(kTpUnitsPerPixel), 1};
        m_view.scaleV = {1, WORD(kTpUnitsPerPixel), 1};
        m_view.wZoom = 100;
        m_view.wViewMode = kVwViewDraft;
        m_view.lVisibleWidth = m_dc.cx * kTpUnitsPerPixel;
        m_view.lVisibleHeight = m_dc.cy * kTpUnitsPerPixel;
        m_view.pDevice = &m_device;
        m_dc.Fill(0xFFFFFF);
        DspScreenBind(&m_view, m_dc.hdc);
        g_dsp.pView = &m_view;
        g_dsp.pDspLists = reinterpret_cast<DSPLISTS*>(g_eng.doc.aLists);
    }
    void TearDown() override
    {
        g_dsp.pView = m_savedView;
        g_dsp.pDspLists = nullptr;
        DspScreenReset();
        DspResetScreenSettings();
        PlatSysInfoReset();
        g_vw.pDrawView = nullptr;
        m_packets.reset();
        BoxDrawnLines().clear();
        PageTest::TearDown();
    }
    template <class T>
    static T Rec(UINT iList, DWORD i)
    {
        DAMLIST* l = List(iList);
        const DWORD iHere = l->iCurrent;
        const T r = *static_cast<const T*>(EngListRecord(l, i));
        EngListSeek(l, iHere);
        return r;
    }
    // A pixel of the page picture, 0xRRGGBB.
    uint32_t Px(LONG x, LONG y) { return m_dc.At(int(x), int(y)) & 0xFFFFFF; }

    LINESTYLEREC m_top = TpStyle(20), m_left = TpStyle(30), m_right = TpStyle(40);
    std::optional<LineStylePackets> m_packets;
    VIEWSTATE* m_savedView = nullptr;
    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    CGIWINDISPLAY m_device;
    DibDc m_dc{1020, 800};
};

// Row 0: cell "cd" with lines on its top, left and right, its bottom set to no line, and a fill;
// cell "ef" plain. Row 1: cells "gh" and "ij" plain.
TEST_F(TablePage, ACellsFillAndSidesReachThePage)
{
    constexpr uint32_t kFill = (uint32_t(kTpRed) << 16) | (kTpGreen << 8) | kTpBlue;
    Make({Ch("ab"), B(0xCC), W(0x2AD4, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), TpColumn(kTpWidth0), TpColumn(kTpWidth1),
          W(0x2BD4, 3), TpRowStart({kTpTop, kTpLeft, 0, kTpRight}, kCbsBottom), Ch("cd"), B(0xC6), Ch("ef"), B(0xC5),
          Ch("gh"), B(0xC6), Ch("ij"), B(0xBF), Ch("kl")},
         0);
    FormatToEnd(/*bComplete=*/true);
    ASSERT_GE(List(kDspListCells)->iCurrent, 2u);
    const auto cell = Rec<DSPCELL>(kDspListCells, 0);
    const auto next = Rec<DSPCELL>(kDspListCells, 1);
    const auto row = Rec<DSPROW>(kDspListRows, 0);
    ASSERT_NE(ValueOf(cell.borders), nullptr) << "the first cell has its attribute block";
    EXPECT_EQ(ValueOf(next.borders), nullptr) << "a plain cell has none";

    DRAWREQ req{};
    req.mode = kDrawWholeArea;
    req.top = 0;
    req.height = m_view.lVisibleHeight;
    req.width = m_view.lVisibleWidth;
    req.lastPage = kDrawAllPages;
    ASSERT_EQ(DspDrawPages(&req), 1);
    GdiFlush();

    // The cell's rectangle on the page picture: its columns' edges, its row's band.
    const LONG left = LONG(cell.left) / kTpUnitsPerPixel;
    const LONG right = (LONG(cell.left) + cell.width) / kTpUnitsPerPixel;
    const LONG top = LONG(row.topNormal) / kTpUnitsPerPixel;
    const LONG bottom = (LONG(row.topNormal) + row.heightNormal) / kTpUnitsPerPixel;
    ASSERT_GT(right - left, 20);
    ASSERT_GT(bottom - top, 20);
    ASSERT_LT(bottom + 20, LONG(m_dc.cy));
    // Inside (away from the edges) the fill covers the cell but for its text.
    const RECT inside{left + 2, top + 2, right - 2, bottom - 2};
    long cFilled = 0;
    for (LONG y = inside.top; y < inside.bottom; ++y)
        for (LONG x = inside.left; x < inside.right; ++x)
            cFilled += Px(x, y) == kFill ? 1 : 0;
    const long cInside = (inside.right - inside.left) * (inside.bottom - inside.top);
    EXPECT_GT(cFilled * 10, cInside * 9) << cFilled << " of " << cInside << " pixels filled";
    // Its bottom right corner, beside the right side's lines (centred on the edge, they cover
    // half the style's width of the cell).
    const LONG lRightLines = LONG(m_right.wTotal) / 2 / kTpUnitsPerPixel + 1;
    EXPECT_EQ(Px(right - lRightLines - 2, bottom - 3), kFill) << "the cell's bottom right corner";
    EXPECT_NE(Px(right - lRightLines + 1, bottom - 3), kFill) << "the right side's outer line inked over the fill";
    // Nothing beside it takes the fill: not the next cell, not the row below, not above the table.
    long cOutside = 0;
    for (LONG y = 0; y < LONG(m_dc.cy); ++y)
        for (LONG x = 0; x < LONG(m_dc.cx); ++x) {
            const bool bIn = x >= left - 1 && x <= right && y >= top - 1 && y <= bottom;
            cOutside += !bIn && Px(x, y) == kFill ? 1 : 0;
        }
    EXPECT_EQ(cOutside, 0);

    // The sides it names go to the line routine along its edges, the cell drawn piece by piece
    // over its lines: its left and right sides together run from the row's top to its bottom, its
    // top lies on the row's top; its bottom, set to no line, is not drawn, and with no default
    // line in the table no other cell draws a side.
    const LONG xLeft = cell.left, xRight = LONG(cell.left) + cell.width;
    const LONG yTop = row.topNormal, yBottom = LONG(row.topNormal) + row.heightNormal;
    const std::vector<BOXLINECALL>& lines = BoxDrawnLines();
    ASSERT_FALSE(lines.empty());
    struct SPAN {
        LONG lo = 0x7FFFFFFF, hi = -1;
    };
    SPAN leftSpan, rightSpan;
    bool bTop = false;
    for (const BOXLINECALL& line : lines) {
        const bool bVertical = line.x1 == line.x2;
        // The styles are told apart by their widths (the loaded records are copies).
        if (line.styleTotal == m_left.wTotal || line.styleTotal == m_right.wTotal) {
            SPAN& s = line.styleTotal == m_left.wTotal ? leftSpan : rightSpan;
            EXPECT_TRUE(bVertical);
            EXPECT_EQ(line.x1, line.styleTotal == m_left.wTotal ? xLeft : xRight);
            s.lo = std::min(s.lo, line.y1);
            s.hi = std::max(s.hi, line.y2);
            continue;
        }
        ASSERT_EQ(line.styleTotal, m_top.wTotal) << "a line in a style the cell does not name";
        EXPECT_EQ(std::make_pair(line.x1, line.x2), std::make_pair(xLeft, xRight));
        EXPECT_NE(line.y1, yBottom) << "the bottom has no line";
        bTop = bTop || line.y1 == yTop;
    }
    EXPECT_TRUE(bTop) << "the top side on the row's top";
    EXPECT_EQ(std::make_pair(leftSpan.lo, leftSpan.hi), std::make_pair(yTop, yBottom));
    EXPECT_EQ(std::make_pair(rightSpan.lo, rightSpan.hi), std::make_pair(yTop, yBottom));
}

}  // namespace
