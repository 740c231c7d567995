// gdijoin_test.cpp: joins of wide geometric pens: a bevel fills the triangle between the two
// segments' outer corners, a mitre carries the outer edges on to their meeting point unless
// that is longer than the DC's miter limit allows, a round join is a disc; polygons join at
// every corner, their first included.
#include "platform/win/wingdi.h"
#include "platform/win/winerror.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 80;
constexpr int kWidth = 10;  // half width 5: a segment through pixel row 30 covers rows 25..34

struct PROBE {
    int x, y;
    bool bPainted;
};

// Both figures turn at pixel (30, 30), whose centre is (30.5, 30.5). The outer corner square
// of the turn is 5 by 5 pixels there; for a right turn its bevel edge runs along x - y = 5
// (pixel centres), for a left turn along x + y = 56.
//   right turn: (34, 26) is the far corner (mitre only); (33, 27) lies past the bevel edge but
//   within the round join's disc; (31, 27) lies inside the bevel triangle; (36, 24) lies
//   beyond the mitre's point.
//   left turn: the mirror images (26, 26), (27, 27) and (29, 27).
const std::vector<POINT> kRightTurn = {{10, 30}, {30, 30}, {30, 50}};
const std::vector<POINT> kLeftTurn = {{50, 30}, {30, 30}, {30, 50}};
// Almost straight back: the mitre is 40 widths long and its point lies 200 pixels to the right
// of (50, 30), so (56, 30) is inside it; a bevel stops within a pixel of the vertex.
const std::vector<POINT> kSpike = {{10, 30}, {50, 30}, {10, 32}};

struct JOINROW {
    const char* name;
    const std::vector<POINT>* pts;
    DWORD join;
    FLOAT limit;
    std::vector<PROBE> probes;
};

std::string Picture(DibDc& dib, int x0, int y0, int x1, int y1)
{
    std::string s;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            s += (dib.At(x, y) & 0xFFFFFF) == 0 ? '#' : '.';
        s += '\n';
    }
    return s;
}

HPEN WidePen(DWORD join)
{
    LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | join, kWidth, &lb, 0, nullptr);
}

TEST(PenJoins, WidePolylineJoinsAtRightAnglesAndSpikes)
{
    const std::vector<JOINROW> rows = {
        {"mitre, turning right", &kRightTurn, PS_JOIN_MITER, 10.0f,
         {{20, 30, true}, {30, 40, true}, {34, 26, true}, {33, 27, true}, {31, 27, true}, {36, 24, false}}},
        {"bevel, turning right", &kRightTurn, PS_JOIN_BEVEL, 10.0f,
         {{34, 26, false}, {33, 27, false}, {31, 27, true}, {36, 24, false}}},
        {"round, turning right", &kRightTurn, PS_JOIN_ROUND, 10.0f,
         {{34, 26, false}, {33, 27, true}, {31, 27, true}}},
        {"mitre, turning left", &kLeftTurn, PS_JOIN_MITER, 10.0f,
         {{40, 30, true}, {30, 40, true}, {26, 26, true}, {27, 27, true}, {29, 27, true}, {24, 24, false}}},
        {"bevel, turning left", &kLeftTurn, PS_JOIN_BEVEL, 10.0f,
         {{26, 26, false}, {27, 27, false}, {29, 27, true}}},
        // A right angle's mitre is sqrt(2) = 1.414 widths long.
        {"mitre within a limit of 1.5", &kRightTurn, PS_JOIN_MITER, 1.5f, {{34, 26, true}, {31, 27, true}}},
        {"mitre over a limit of 1.2 falls back to bevel", &kRightTurn, PS_JOIN_MITER, 1.2f,
         {{34, 26, false}, {33, 27, false}, {31, 27, true}}},
        {"a spike's mitre over the default limit is bevelled", &kSpike, PS_JOIN_MITER, 10.0f,
         {{20, 30, true}, {56, 30, false}}},
        {"a spike's mitre within a limit of 50 is drawn", &kSpike, PS_JOIN_MITER, 50.0f,
         {{20, 30, true}, {56, 30, true}, {56, 40, false}}},
    };
    for (const JOINROW& row : rows) {
        SCOPED_TRACE(row.name);
        DibDc dib(kSize, kSize);
        dib.Fill(0xFFFFFF);
        ASSERT_TRUE(SetMiterLimit(dib.hdc, row.limit, nullptr));
        HPEN hPen = WidePen(row.join);
        ASSERT_NE(hPen, nullptr);
        HGDIOBJ hOld = SelectObject(dib.hdc, hPen);
        ASSERT_TRUE(Polyline(dib.hdc, row.pts->data(), static_cast<int>(row.pts->size())));
        SelectObject(dib.hdc, hOld);
        DeleteObject(hPen);
        for (const PROBE& p : row.probes)
            EXPECT_EQ((dib.At(p.x, p.y) & 0xFFFFFF) == 0, p.bPainted)
                << "pixel (" << p.x << ", " << p.y << ")\n" << Picture(dib, 20, 20, 60, 40);
    }
}

// A polygon's outline is closed: its first corner is a join like the others, not two caps.
TEST(PenJoins, PolygonJoinsAtEveryCorner)
{
    const POINT square[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
    // Corner pixels just inside the mitre's point at each corner; the first is (10, 10).
    const POINT corners[] = {{6, 6}, {44, 6}, {44, 44}, {6, 44}};
    struct {
        const char* name;
        DWORD join;
        bool bCornerPainted;
    } rows[] = {{"mitre", PS_JOIN_MITER, true}, {"bevel", PS_JOIN_BEVEL, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DibDc dib(kSize, kSize);
        dib.Fill(0xFFFFFF);
        HPEN hPen = WidePen(row.join);
        HGDIOBJ hOldPen = SelectObject(dib.hdc, hPen);
        HGDIOBJ hOldBrush = SelectObject(dib.hdc, GetStockObject(NULL_BRUSH));
        ASSERT_TRUE(Polygon(dib.hdc, square, 4));
        SelectObject(dib.hdc, hOldBrush);
        SelectObject(dib.hdc, hOldPen);
        DeleteObject(hPen);
        for (const POINT& c : corners)
            EXPECT_EQ((dib.At(c.x, c.y) & 0xFFFFFF) == 0, row.bCornerPainted)
                << "corner near (" << c.x << ", " << c.y << ")\n" << Picture(dib, 0, 0, kSize, kSize);
        EXPECT_EQ(dib.At(25, 25) & 0xFFFFFF, 0xFFFFFFu) << "the null brush leaves the inside alone";
    }
}

TEST(PenJoins, MiterLimitIsKeptPerDcAndRefusedBelowOne)
{
    DibDc dib(4, 4);
    FLOAT f = 0;
    ASSERT_TRUE(GetMiterLimit(dib.hdc, &f));
    EXPECT_EQ(f, 10.0f);
    FLOAT old = 0;
    ASSERT_TRUE(SetMiterLimit(dib.hdc, 3.5f, &old));
    EXPECT_EQ(old, 10.0f);
    ASSERT_TRUE(GetMiterLimit(dib.hdc, &f));
    EXPECT_EQ(f, 3.5f);
    // SaveDC keeps the limit with the rest of the state.
    const int nSaved = SaveDC(dib.hdc);
    ASSERT_TRUE(SetMiterLimit(dib.hdc, 2.0f, nullptr));
    ASSERT_TRUE(RestoreDC(dib.hdc, nSaved));
    ASSERT_TRUE(GetMiterLimit(dib.hdc, &f));
    EXPECT_EQ(f, 3.5f);

    struct {
        const char* name;
        HDC hdc;
        FLOAT limit;
        DWORD err;
    } bad[] = {{"below one", dib.hdc, 0.5f, ERROR_INVALID_PARAMETER},
               {"not a number", dib.hdc, std::numeric_limits<FLOAT>::quiet_NaN(), ERROR_INVALID_PARAMETER},
               {"no DC", nullptr, 4.0f, ERROR_INVALID_HANDLE}};
    for (const auto& row : bad) {
        SCOPED_TRACE(row.name);
        SetLastError(0);
        EXPECT_FALSE(SetMiterLimit(row.hdc, row.limit, nullptr));
        EXPECT_EQ(GetLastError(), row.err);
    }
    ASSERT_TRUE(GetMiterLimit(dib.hdc, &f));
    EXPECT_EQ(f, 3.5f) << "a refused limit changes nothing";
}

}  // namespace
