// gdiglyph_test.cpp: glyph bitmaps and cubic outlines from GetGlyphOutline: the size query
// answers the bytes written, rows are padded to 4 bytes, the ink of a bar-shaped glyph lies
// where its outline says, gray levels stay in range, and every cubic made from a quadratic
// traces the same curve.
#include "platform/win/wingdi.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

double Fx(FIXED f) { return f.value + f.fract / 65536.0; }

// A memory DC with a 40-pixel sans-serif font selected.
struct GlyphDc {
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT hf = CreateFontA(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ hOld = SelectObject(hdc, hf);
    ~GlyphDc()
    {
        SelectObject(hdc, hOld);
        DeleteObject(hf);
        DeleteDC(hdc);
    }
};

// One polygon record set parsed: contours of records, each a type and its points.
struct RECORD {
    WORD type;
    std::vector<POINTFX> pts;
};
struct CONTOUR {
    POINTFX start;
    std::vector<RECORD> records;
};

// Parses the polygon records, failing the test when a size does not add up.
std::vector<CONTOUR> ParseOutline(const std::vector<BYTE>& buf)
{
    std::vector<CONTOUR> contours;
    for (size_t at = 0; at < buf.size();) {
        TTPOLYGONHEADER hdr;
        if (buf.size() - at < sizeof(hdr)) {
            ADD_FAILURE() << "a header would run past the end at " << at;
            return contours;
        }
        std::memcpy(&hdr, buf.data() + at, sizeof(hdr));
        EXPECT_EQ(hdr.dwType, static_cast<DWORD>(TT_POLYGON_TYPE));
        if (hdr.cb < sizeof(hdr) || hdr.cb > buf.size() - at) {
            ADD_FAILURE() << "polygon at " << at << " claims " << hdr.cb << " bytes, " << buf.size() - at << " remain";
            return contours;
        }
        CONTOUR c{hdr.pfxStart, {}};
        size_t p = at + sizeof(hdr);
        while (p < at + hdr.cb) {
            WORD type, n;
            std::memcpy(&type, buf.data() + p, 2);
            std::memcpy(&n, buf.data() + p + 2, 2);
            if (p + 4 + n * sizeof(POINTFX) > at + hdr.cb) {
                ADD_FAILURE() << "record at " << p << " runs past its polygon";
                return contours;
            }
            RECORD r{type, std::vector<POINTFX>(n)};
            std::memcpy(r.pts.data(), buf.data() + p + 4, n * sizeof(POINTFX));
            c.records.push_back(r);
            p += 4 + n * sizeof(POINTFX);
        }
        EXPECT_EQ(p, at + hdr.cb) << "records fill their polygon exactly";
        contours.push_back(c);
        at += hdr.cb;
    }
    return contours;
}

std::vector<BYTE> Outline(HDC hdc, UINT ch, UINT format, GLYPHMETRICS* pgm)
{
    const DWORD cb = GetGlyphOutlineA(hdc, ch, format, pgm, 0, nullptr, &kIdentity);
    if (cb == GDI_ERROR || cb == 0) {
        ADD_FAILURE() << "no outline for " << ch;
        return {};
    }
    std::vector<BYTE> buf(cb);
    EXPECT_EQ(GetGlyphOutlineA(hdc, ch, format, pgm, cb, buf.data(), &kIdentity), cb);
    return buf;
}

// The bar of 'I' in the glyph's own pixels (y upwards from the baseline), from its native
// outline, which must be a single rectangle for the bitmap test to compare against it.
struct BAR {
    double l, r, b, t;
};
bool BarOfI(HDC hdc, BAR* pBar)
{
    GLYPHMETRICS gm{};
    const std::vector<CONTOUR> cs = ParseOutline(Outline(hdc, 'I', GGO_NATIVE, &gm));
    if (cs.size() != 1)
        return false;
    BAR bar{1e9, -1e9, 1e9, -1e9};
    auto take = [&bar](POINTFX p) {
        bar.l = std::min(bar.l, Fx(p.x));
        bar.r = std::max(bar.r, Fx(p.x));
        bar.b = std::min(bar.b, Fx(p.y));
        bar.t = std::max(bar.t, Fx(p.y));
    };
    take(cs[0].start);
    for (const RECORD& r : cs[0].records) {
        if (r.type != TT_PRIM_LINE)
            return false;
        for (const POINTFX& p : r.pts)
            take(p);
    }
    *pBar = bar;
    return bar.r > bar.l && bar.t > bar.b;
}

struct BITMAPROW {
    const char* name;
    UINT format;
    int bpp;          // 1, or 8 for a byte a pixel
    unsigned maxLevel;
};

TEST(GlyphBitmaps, SizeRowsInkAndLevelsOfEveryFormat)
{
    GlyphDc dc;
    BAR bar{};
    ASSERT_TRUE(BarOfI(dc.hdc, &bar)) << "the test font's 'I' is not a plain bar";
    const BITMAPROW rows[] = {{"one bit", GGO_BITMAP, 1, 1},
                              {"gray 2", GGO_GRAY2_BITMAP, 8, 4},
                              {"gray 4", GGO_GRAY4_BITMAP, 8, 16},
                              {"gray 8", GGO_GRAY8_BITMAP, 8, 64}};
    for (const BITMAPROW& row : rows) {
        SCOPED_TRACE(row.name);
        GLYPHMETRICS gm{};
        const DWORD cb = GetGlyphOutlineA(dc.hdc, 'I', row.format, &gm, 0, nullptr, &kIdentity);
        ASSERT_NE(cb, GDI_ERROR);
        const size_t stride = ((static_cast<size_t>(gm.gmBlackBoxX) * row.bpp + 31) / 32) * 4;
        ASSERT_EQ(cb, stride * gm.gmBlackBoxY) << "rows of " << gm.gmBlackBoxX << " pixels padded to 4 bytes";
        // The box holds the bar, the origin at its top left corner.
        EXPECT_LE(gm.gmptGlyphOrigin.x, bar.l);
        EXPECT_GE(gm.gmptGlyphOrigin.x + static_cast<double>(gm.gmBlackBoxX), bar.r);
        EXPECT_GE(gm.gmptGlyphOrigin.y, bar.t);
        EXPECT_LE(gm.gmptGlyphOrigin.y - static_cast<double>(gm.gmBlackBoxY), bar.b);

        // Exactly cb bytes are written: a guard after them stays.
        std::vector<BYTE> buf(cb + 8, 0xCD);
        GLYPHMETRICS gm2{};
        ASSERT_EQ(GetGlyphOutlineA(dc.hdc, 'I', row.format, &gm2, cb + 8, buf.data(), &kIdentity), cb);
        EXPECT_EQ(gm2.gmBlackBoxX, gm.gmBlackBoxX);
        for (size_t i = cb; i < buf.size(); ++i)
            EXPECT_EQ(buf[i], 0xCD) << "byte " << i << " past the bitmap";

        // Every pixel, padding included: a pixel whose centre is inside the bar is full ink
        // in the one-bit form; in the gray forms a pixel wholly inside is at the top level
        // and one wholly outside is zero. Nothing exceeds the top level.
        const int cxAll = static_cast<int>(stride * 8 / row.bpp);
        for (UINT y = 0; y < gm.gmBlackBoxY; ++y)
            for (int x = 0; x < cxAll; ++x) {
                const unsigned v = row.bpp == 1 ? (buf[y * stride + x / 8] >> (7 - x % 8)) & 1
                                                : buf[y * stride + static_cast<size_t>(x)];
                ASSERT_LE(v, row.maxLevel) << "pixel (" << x << ", " << y << ")";
                const double px = gm.gmptGlyphOrigin.x + x;    // pixel's left edge
                const double py = gm.gmptGlyphOrigin.y - y;    // pixel's top edge, y upwards
                const bool bInBox = x < static_cast<int>(gm.gmBlackBoxX);
                const bool bInside = bInBox && px >= bar.l && px + 1 <= bar.r && py - 1 >= bar.b && py <= bar.t;
                const bool bOutside = !bInBox || px + 1 <= bar.l || px >= bar.r || py - 1 >= bar.t || py <= bar.b;
                if (row.bpp == 1) {
                    const double cx = px + 0.5, cy = py - 0.5;
                    const double eps = 1.0 / 64;
                    if (std::abs(cx - bar.l) < eps || std::abs(cx - bar.r) < eps || std::abs(cy - bar.b) < eps
                        || std::abs(cy - bar.t) < eps)
                        continue;  // a centre on the edge may go either way
                    const bool bCentreIn = bInBox && cx > bar.l && cx < bar.r && cy > bar.b && cy < bar.t;
                    EXPECT_EQ(v, bCentreIn ? 1u : 0u) << "pixel (" << x << ", " << y << ")";
                    continue;
                }
                if (bInside) {
                    EXPECT_EQ(v, row.maxLevel) << "pixel (" << x << ", " << y << ")";
                }
                if (bOutside) {
                    EXPECT_EQ(v, 0u) << "pixel (" << x << ", " << y << ")";
                }
            }
    }
}

// The gray levels add up to the glyph's area: 64 to a full pixel at GGO_GRAY8_BITMAP. A matrix
// that stretches the glyph multiplies that area by its determinant.
TEST(GlyphBitmaps, GrayLevelsAddUpToTheAreaUnderTheMatrix)
{
    GlyphDc dc;
    BAR bar{};
    ASSERT_TRUE(BarOfI(dc.hdc, &bar));
    const double area = (bar.r - bar.l) * (bar.t - bar.b);
    struct {
        const char* name;
        MAT2 m;
        double scale;
    } rows[] = {{"identity", kIdentity, 1.0},
                {"twice as wide", MAT2{{0, 2}, {0, 0}, {0, 0}, {0, 1}}, 2.0},
                {"three times as tall", MAT2{{0, 1}, {0, 0}, {0, 0}, {0, 3}}, 3.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GLYPHMETRICS gm{};
        const DWORD cb = GetGlyphOutlineA(dc.hdc, 'I', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &row.m);
        ASSERT_NE(cb, GDI_ERROR);
        std::vector<BYTE> buf(cb);
        ASSERT_EQ(GetGlyphOutlineA(dc.hdc, 'I', GGO_GRAY8_BITMAP, &gm, cb, buf.data(), &row.m), cb);
        double sum = 0;
        for (BYTE v : buf)
            sum += v;
        EXPECT_NEAR(sum / 64, area * row.scale, area * row.scale * 0.02);
    }
}

TEST(GlyphBitmaps, RefusedRequests)
{
    GlyphDc dc;
    GLYPHMETRICS gm{};
    const DWORD cb = GetGlyphOutlineA(dc.hdc, 'I', GGO_BITMAP, &gm, 0, nullptr, &kIdentity);
    ASSERT_NE(cb, GDI_ERROR);
    ASSERT_GT(cb, 4u);
    std::vector<BYTE> buf(cb);
    struct {
        const char* name;
        UINT format;
        DWORD cjBuffer;
        DWORD err;
    } rows[] = {{"buffer one byte short", GGO_BITMAP, cb - 1, ERROR_INSUFFICIENT_BUFFER},
                {"unknown format", 7, cb, ERROR_INVALID_PARAMETER}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetLastError(0);
        EXPECT_EQ(GetGlyphOutlineA(dc.hdc, 'I', row.format, &gm, row.cjBuffer, buf.data(), &kIdentity), GDI_ERROR);
        EXPECT_EQ(GetLastError(), row.err);
    }
}

// A cubic made from the quadratic p0, q, p3 has controls p0 + 2/3 (q - p0) and p3 + 2/3 (q - p3):
// both controls lead back to the same q. The test font's outlines are all quadratic, so every
// cubic must pass this.
TEST(GlyphOutlines, BezierFormIsCubicAndTracesTheQuadratics)
{
    GlyphDc dc;
    struct {
        const char* name;
        UINT ch;
        bool bCurves;
    } rows[] = {{"'O' is all curves", 'O', true}, {"'S' mixes lines and curves", 'S', true}, {"'I' is all lines", 'I', false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GLYPHMETRICS gmNative{}, gmBezier{};
        const std::vector<CONTOUR> native = ParseOutline(Outline(dc.hdc, row.ch, GGO_NATIVE, &gmNative));
        const std::vector<CONTOUR> bezier = ParseOutline(Outline(dc.hdc, row.ch, GGO_BEZIER, &gmBezier));
        ASSERT_EQ(bezier.size(), native.size()) << "one polygon per contour";
        EXPECT_EQ(gmBezier.gmBlackBoxX, gmNative.gmBlackBoxX);
        int nCubics = 0;
        for (const CONTOUR& c : bezier) {
            POINTFX cur = c.start;
            for (const RECORD& r : c.records) {
                ASSERT_TRUE(r.type == TT_PRIM_LINE || r.type == TT_PRIM_CSPLINE) << "record type " << r.type;
                ASSERT_FALSE(r.pts.empty());
                if (r.type == TT_PRIM_LINE) {
                    cur = r.pts.back();
                    continue;
                }
                ASSERT_EQ(r.pts.size() % 3, 0u) << "three points a cubic";
                for (size_t i = 0; i < r.pts.size(); i += 3) {
                    const double qx1 = Fx(cur.x) + 1.5 * (Fx(r.pts[i].x) - Fx(cur.x));
                    const double qy1 = Fx(cur.y) + 1.5 * (Fx(r.pts[i].y) - Fx(cur.y));
                    const double qx2 = Fx(r.pts[i + 2].x) + 1.5 * (Fx(r.pts[i + 1].x) - Fx(r.pts[i + 2].x));
                    const double qy2 = Fx(r.pts[i + 2].y) + 1.5 * (Fx(r.pts[i + 1].y) - Fx(r.pts[i + 2].y));
                    EXPECT_NEAR(qx1, qx2, 1e-3);
                    EXPECT_NEAR(qy1, qy2, 1e-3);
                    cur = r.pts[i + 2];
                    ++nCubics;
                }
            }
            // Each polygon ends where it started.
            EXPECT_NEAR(Fx(cur.x), Fx(c.start.x), 1e-3);
            EXPECT_NEAR(Fx(cur.y), Fx(c.start.y), 1e-3);
        }
        EXPECT_EQ(nCubics > 0, row.bCurves);
    }
}

}  // namespace
