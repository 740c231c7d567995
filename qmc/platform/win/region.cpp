// region.cpp: region arithmetic. Every combination works the same way: the y edges of both
// operands cut the plane into bands; within a band the x edges cut it into cells, and each
// cell is in the result when the operation's truth table says so for its membership in the
// two operands. Adjacent cells and bands with the same intervals are merged afterwards, so
// the result is canonical and two equal regions compare equal rectangle by rectangle.
#include "platform/win/region.h"

#include <algorithm>

namespace {

bool InRects(const std::vector<RECT>& rs, LONG x, LONG y)
{
    for (const RECT& r : rs)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

bool Apply(RGNOP op, bool a, bool b)
{
    switch (op) {
    case RGNOP::And: return a && b;
    case RGNOP::Or: return a || b;
    case RGNOP::Xor: return a != b;
    case RGNOP::Diff: return a && !b;
    case RGNOP::Copy: return a;
    }
    return false;
}

std::vector<LONG> Edges(const std::vector<RECT>& a, const std::vector<RECT>& b, bool bY)
{
    std::vector<LONG> e;
    for (const auto* rs : {&a, &b})
        for (const RECT& r : *rs) {
            e.push_back(bY ? r.top : r.left);
            e.push_back(bY ? r.bottom : r.right);
        }
    std::sort(e.begin(), e.end());
    e.erase(std::unique(e.begin(), e.end()), e.end());
    return e;
}

// Cuts the combination into bands, each a list of x intervals, then merges equal neighbours.
REGION Build(const std::vector<RECT>& a, const std::vector<RECT>& b, RGNOP op)
{
    const std::vector<LONG> ys = Edges(a, b, true);
    const std::vector<LONG> xs = Edges(a, b, false);
    struct BAND { LONG top, bottom; std::vector<std::pair<LONG, LONG>> runs; };
    std::vector<BAND> bands;
    for (size_t iy = 0; iy + 1 < ys.size(); ++iy) {
        BAND band{ys[iy], ys[iy + 1], {}};
        for (size_t ix = 0; ix + 1 < xs.size(); ++ix) {
            // A cell lies wholly inside or outside each rectangle, so its corner decides.
            if (!Apply(op, InRects(a, xs[ix], ys[iy]), InRects(b, xs[ix], ys[iy])))
                continue;
            if (!band.runs.empty() && band.runs.back().second == xs[ix])
                band.runs.back().second = xs[ix + 1];
            else
                band.runs.emplace_back(xs[ix], xs[ix + 1]);
        }
        if (band.runs.empty())
            continue;
        if (!bands.empty() && bands.back().bottom == band.top && bands.back().runs == band.runs) {
            bands.back().bottom = band.bottom;
            continue;
        }
        bands.push_back(std::move(band));
    }
    REGION r;
    for (const BAND& band : bands)
        for (const auto& [l, rt] : band.runs)
            r.rects.push_back(RECT{l, band.top, rt, band.bottom});
    return r;
}

std::vector<RECT> NonEmpty(const std::vector<RECT>& rcs)
{
    std::vector<RECT> out;
    for (const RECT& r : rcs)
        if (r.right > r.left && r.bottom > r.top)
            out.push_back(r);
    return out;
}

}  // namespace

RECT REGION::Bounds() const
{
    if (rects.empty())
        return RECT{0, 0, 0, 0};
    RECT b = rects.front();
    for (const RECT& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool REGION::Contains(POINT pt) const
{
    return InRects(rects, pt.x, pt.y);
}

bool REGION::Intersects(const RECT& rc) const
{
    for (const RECT& r : rects)
        if (std::max(r.left, rc.left) < std::min(r.right, rc.right)
            && std::max(r.top, rc.top) < std::min(r.bottom, rc.bottom))
            return true;
    return false;
}

void REGION::Offset(int dx, int dy)
{
    for (RECT& r : rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool REGION::operator==(const REGION& other) const
{
    if (rects.size() != other.rects.size())
        return false;
    for (size_t i = 0; i < rects.size(); ++i) {
        const RECT& p = rects[i];
        const RECT& q = other.rects[i];
        if (p.left != q.left || p.top != q.top || p.right != q.right || p.bottom != q.bottom)
            return false;
    }
    return true;
}

REGION RgnFromRect(const RECT& rc)
{
    return RgnFromRects({rc});
}

REGION RgnFromRects(const std::vector<RECT>& rcs)
{
    return Build(NonEmpty(rcs), {}, RGNOP::Copy);
}

REGION RgnCombine(const REGION& a, const REGION& b, RGNOP op)
{
    return Build(a.rects, b.rects, op);
}

long long RgnArea(const REGION& r)
{
    long long n = 0;
    for (const RECT& rc : r.rects)
        n += static_cast<long long>(rc.right - rc.left) * (rc.bottom - rc.top);
    return n;
}
