// gipattern.cpp: the interface's own 8 x 8 fill patterns and dash styles, the filling of a polygon
// with a pattern and the dash lengths of a line.
#include "platform/maker/vgx/internal.h"

#include "platform/maker/vgx/gibitmap.h"

#include "platform/win/wingdi.h"
#include "platform/win/wingdix.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Rows top first, bit 7 the leftmost pixel; a set bit is painted in the foreground colour.
constexpr BYTE kPatterns[kGiQmg2Patterns][8] = {
    {},                                                       // 0 solid: no pattern
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},         // 1 sparse dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},         // 2 dots, an eighth
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},         // 3 a quarter
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},         // 4 half: a checkerboard
    {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD},         // 5 three quarters
    {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF},         // 6 seven eighths
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},         // 7 horizontal lines
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},         // 8 vertical lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},         // 9 diagonals rising to the right
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},         // 10 diagonals falling to the right
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},         // 11 a grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},         // 12 a diagonal grid
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},         // 13 bricks
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},         // 14 wide horizontal lines
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},         // 15 wide vertical lines
};

// On and off lengths in document units (1/1200 inch), ending with 0; style 0 is solid. The same
// rows as the dialogs' previews show.
constexpr WORD kDashes[16][9] = {
    {},                                          // 0 solid
    {218, 73},                                   // 1 long dashes
    {145, 73},                                   // 2 dashes
    {73, 73},                                    // 3 short dashes
    {64, 16},                                    // 4 close dashes
    {18, 18},                                    // 5 dots
    {18, 55},                                    // 6 sparse dots
    {18, 55, 18, 55, 18, 127},                   // 7 groups of three dots
    {164, 55, 18, 55},                           // 8 dash dot
    {145, 36, 18, 36, 18, 36},                   // 9 dash dot dot
    {91, 55, 91, 55, 18, 55},                    // 10 dash dash dot
    {91, 36, 91, 36, 18, 36, 18, 36},            // 11 dash dash dot dot
    {182, 73, 73, 73},                           // 12 long and short dashes
    {182, 36, 55, 36, 55, 36},                   // 13 long dash, two short
    {255, 73, 255, 73, 73, 73},                  // 14 two long dashes, a short one
    {273, 36, 273, 36, 55, 36, 55, 36},          // 15 two long dashes, two short
};

// A monochrome brush of the pattern, inverted when fInvert: its 0 pixels are painted in the DC's
// text colour, its 1 pixels in the background colour.
HBRUSH PatternBrush(const BYTE* pPattern, bool fInvert)
{
    BYTE abRows[16] = {};   // rows padded to 16 bits
    for (int y = 0; y < 8; ++y)
        abRows[2 * y] = BYTE(fInvert ? ~pPattern[y] : pPattern[y]);
    HBITMAP hbm = CreateBitmap(8, 8, 1, 1, abRows);
    if (hbm == nullptr)
        return nullptr;
    HBRUSH hbr = CreatePatternBrush(hbm);
    DeleteObject(hbm);
    return hbr;
}

// One pass of the polygon with brush hbr in text colour crText and background crBk under the
// raster operation nRop.
void PaintPass(HDC hdc, const std::vector<POINT>& pts, HBRUSH hbr, COLORREF crText, COLORREF crBk, int nRop)
{
    const COLORREF crOldText = SetTextColor(hdc, crText);
    const COLORREF crOldBk = SetBkColor(hdc, crBk);
    const int nOldRop = SetROP2(hdc, nRop);
    const HGDIOBJ hOldBrush = SelectObject(hdc, hbr);
    const HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, pts.data(), static_cast<int>(pts.size()));
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    SetROP2(hdc, nOldRop);
    SetBkColor(hdc, crOldBk);
    SetTextColor(hdc, crOldText);
}

// Paints in crColour only the pixels where brush hbr has 0, leaving the others: those pixels are
// first cleared to black (AND with the brush in black and white), then the colour is merged in
// (OR with the brush in the colour and black).
void PaintZeros(HDC hdc, const std::vector<POINT>& pts, HBRUSH hbr, COLORREF crColour)
{
    PaintPass(hdc, pts, hbr, RGB(0, 0, 0), RGB(255, 255, 255), R2_MASKPEN);
    PaintPass(hdc, pts, hbr, crColour, RGB(0, 0, 0), R2_MERGEPEN);
}

}  // namespace

const BYTE* GiQmg2Pattern(BYTE bIndex)
{
    return bIndex == 0 || bIndex >= kGiQmg2Patterns ? nullptr : kPatterns[bIndex];
}

const WORD* GiQmg2Dashes(BYTE bStyle)
{
    const WORD* p = kDashes[bStyle % 16];
    return p[0] == 0 ? nullptr : p;
}

std::vector<LONG> GiDashPattern(const GIATTRSET& set, double dScale)
{
    std::vector<LONG> v;
    if (set.cDashes > 0) {
        const int n = std::min<int>(set.cDashes, int(std::size(set.alDashes)));
        for (int i = 0; i < n; ++i)
            v.push_back(std::max<LONG>(1, LONG(std::lround(double(set.alDashes[i]) * dScale))));
    } else if (const WORD* p = GiQmg2Dashes(set.bDashStyle)) {
        for (; *p != 0; ++p)
            v.push_back(std::max<LONG>(1, LONG(std::lround(double(*p) * dScale))));
    }
    // An odd count repeats once more, so that on and off keep their places.
    if (v.size() % 2 != 0) {
        const std::vector<LONG> once = v;
        v.insert(v.end(), once.begin(), once.end());
    }
    return v;
}

void GiFillPatterned(HDC hdc, const std::vector<POINT>& pts, const GIATTRSET& set, const BYTE* pPattern)
{
    const bool fFore = set.bTransparency != kGiClear;
    const bool fBack = set.bBackTransparency != kGiClear;
    if (!fFore && !fBack)
        return;
    // The foreground brush has 0 where the pattern is set, the background brush where it is not.
    HBRUSH hFore = PatternBrush(pPattern, /*fInvert=*/true);
    if (hFore == nullptr)
        return;
    if (fFore && fBack) {
        PaintPass(hdc, pts, hFore, set.crColor, set.crBack, R2_COPYPEN);
    } else if (fFore) {
        PaintZeros(hdc, pts, hFore, set.crColor);
    } else if (HBRUSH hBack = PatternBrush(pPattern, /*fInvert=*/false)) {
        PaintZeros(hdc, pts, hBack, set.crBack);
        DeleteObject(hBack);
    }
    DeleteObject(hFore);
}

namespace {

bool RecordBit(const GIATTRSET& set, LONG x, LONG y)
{
    const LONG cbRow = LONG(giBitmapQueryByteWidth(set.cxPattern, 1));
    const BYTE b = (*set.pPatternBits)[size_t(y * cbRow + x / 8)];
    return (b & (0x80 >> (x % 8))) != 0;
}

}  // namespace

void GiFillPatternRecord(HDC hdc, const std::vector<POINT>& pts, const GIATTRSET& set)
{
    if (set.pPatternBits == nullptr || set.cxPattern <= 0 || set.cyPattern <= 0 || pts.size() < 3)
        return;
    const LONG cx = set.cxPattern, cy = set.cyPattern;
    if (8 % cx == 0 && 8 % cy == 0) {
        // Sides that divide 8 tile the interface's 8 x 8 pattern exactly: one brush does it.
        BYTE ab[8] = {};
        for (LONG y = 0; y < 8; ++y)
            for (LONG x = 0; x < 8; ++x)
                if (RecordBit(set, x % cx, y % cy))
                    ab[y] = BYTE(ab[y] | (0x80 >> x));
        GiFillPatterned(hdc, pts, set, ab);
        return;
    }
    // Any other size: the shape is the clip, and each row's runs of set and clear pixels are
    // painted over the shape's bounds, from the device's pixel origin.
    const bool fFore = set.bTransparency != kGiClear;
    const bool fBack = set.bBackTransparency != kGiClear;
    if (!fFore && !fBack)
        return;
    const RECT rc = GiPointsBounds(pts);
    const int nSaved = GiClipToPolygon(hdc, pts);
    HBRUSH hFore = fFore ? CreateSolidBrush(set.crColor) : nullptr;
    HBRUSH hBack = fBack ? CreateSolidBrush(set.crBack) : nullptr;
    const auto mod = [](LONG v, LONG n) { return ((v % n) + n) % n; };
    for (LONG y = rc.top; y <= rc.bottom; ++y) {
        const LONG py = mod(y, cy);
        LONG x = rc.left;
        while (x <= rc.right) {
            const bool fSet = RecordBit(set, mod(x, cx), py);
            LONG xEnd = x + 1;
            while (xEnd <= rc.right && RecordBit(set, mod(xEnd, cx), py) == fSet)
                ++xEnd;
            if (HBRUSH h = fSet ? hFore : hBack) {
                const RECT run{x, y, xEnd, y + 1};
                FillRect(hdc, &run, h);
            }
            x = xEnd;
        }
    }
    if (hFore != nullptr)
        DeleteObject(hFore);
    if (hBack != nullptr)
        DeleteObject(hBack);
    RestoreDC(hdc, nSaved);
}
