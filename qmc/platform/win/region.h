// region.h: REGION, a set of pixels held as disjoint rectangles in y-x bands. It is the one
// region arithmetic of the platform: GDI's HRGN objects and clip regions, and the window
// system's update and visible regions, are all built on it.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

enum class RGNOP { And, Or, Xor, Diff, Copy };

struct REGION {
    // Disjoint rectangles sorted by top, then left. Rectangles of one band share top and
    // bottom; two bands never touch with the same run of x intervals (they are merged).
    std::vector<RECT> rects;

    bool IsEmpty() const { return rects.empty(); }
    // The smallest rectangle holding every pixel; empty (all zero) for an empty region.
    RECT Bounds() const;
    bool Contains(POINT pt) const;
    // True when any pixel of the rectangle lies in the region.
    bool Intersects(const RECT& rc) const;
    void Offset(int dx, int dy);
    bool operator==(const REGION& other) const;
};

REGION RgnFromRect(const RECT& rc);
// The region of several rectangles, which may overlap.
REGION RgnFromRects(const std::vector<RECT>& rcs);
REGION RgnCombine(const REGION& a, const REGION& b, RGNOP op);
// The number of pixels in the region (for tests and sanity checks).
long long RgnArea(const REGION& r);
