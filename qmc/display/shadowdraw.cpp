// shadowdraw.cpp: the shadow cursor's shapes, each made of a few XOR bars.
#include "display/shadowdraw.h"

#include "platform/win/wingdi.h"

#include <vector>

namespace {

struct BAR {
    int x, y, cx, cy;
};

// The bars of a shape whose stem is at x from y, cy high.
std::vector<BAR> ShapeBars(int x, int y, int cy, int nShape)
{
    const int cyThird = cy / 3 > 0 ? cy / 3 : 1;
    switch (nShape) {
    case 1:   // I-beam: the stem and a serif at each end
        return {{x, y + 1, 1, cy - 2}, {x - 2, y, 5, 1}, {x - 2, y + cy - 1, 5, 1}};
    case 2:   // broken caret: the stem with a gap in the middle
        return {{x, y, 2, cyThird}, {x, y + cy - cyThird, 2, cyThird}};
    case 3:   // arrows: the stem and a mark pointing in from each side
        return {{x, y, 1, cy}, {x - 3, y + cy / 2, 2, 1}, {x + 2, y + cy / 2, 2, 1}};
    case 4: {   // dotted caret
        std::vector<BAR> bars;
        for (int i = 0; i < cy; i += 2)
            bars.push_back({x, y + i, 1, 1});
        return bars;
    }
    case 5:   // bottom arrow: the stem and a foot
        return {{x, y, 1, cy - 1}, {x - 2, y + cy - 1, 5, 1}};
    default:   // caret
        return {{x, y, 2, cy}};
    }
}

}  // namespace

BYTE DspShadowCursorDraw(HDC hdc, int x, int y, int cy, int nShape, COLORREF crXor)
{
    if (hdc == nullptr || cy <= 0)
        return 0;
    if (nShape < 0 || nShape >= kDspShadowShapes)
        nShape = 0;
    const HBRUSH hBrush = CreateSolidBrush(crXor);
    if (hBrush == nullptr)
        return 0;
    const HGDIOBJ hOld = SelectObject(hdc, hBrush);
    for (const BAR& b : ShapeBars(x, y, cy, nShape))
        PatBlt(hdc, b.x, b.y, b.cx, b.cy, PATINVERT);
    SelectObject(hdc, hOld);
    DeleteObject(hBrush);
    return static_cast<BYTE>(0x01 | (nShape << 1));
}
