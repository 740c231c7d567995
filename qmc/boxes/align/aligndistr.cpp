// aligndistr.cpp: the geometry of aligning and distributing box groups.
#include "boxes/align/aligndistr.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Works out how far each box group must move, without touching a box: every function here only
// computes, and the results leave as dx and dy in the groups. Selected entries are first gathered
// into groups with joint bounds; those bounds then serve either alignment against a reference area
// or distribution over a span. Both write offsets and leave the bounds as they were, so the caller
// adds one offset to each member and the group keeps its inner arrangement. Distribution treats
// the two axes separately through one shared routine.
constexpr LONG kLongMax = std::numeric_limits<LONG>::max();
constexpr LONG kLongMin = std::numeric_limits<LONG>::min();

// One axis of a group: its start and its extent.
struct AXIS {
    LONG pos;
    LONG size;
};

AXIS Horizontal(const BOXALIGNGROUP& g)
{
    return {g.bounds.x, g.bounds.w};
}
AXIS Vertical(const BOXALIGNGROUP& g)
{
    return {g.bounds.y, g.bounds.h};
}

// Distributes along one axis; answers the new starts in the order of the groups given.
// wMode: the axis's four bits shifted down (0x01 start edges, 0x02 centres, 0x04 end edges,
// 0x08 equal gaps).
std::vector<LONG> DistributeAxis(const std::vector<AXIS>& axes, WORD wMode, LONG lStart, LONG lEnd)
{
    const LONG n = LONG(axes.size());
    std::vector<LONG> out(axes.size());
    for (size_t i = 0; i < axes.size(); ++i)
        out[i] = axes[i].pos;
    // Returning the present starts yields a zero offset on this axis, and n of at least 2 keeps
    // the divisions by n - 1 valid.
    if (n < 2 || wMode == 0)
        return out;
    const auto key = [&](const AXIS& a) {
        if ((wMode & 0x02) != 0)
            return a.pos + a.size / 2;
        if ((wMode & 0x04) != 0)
            return a.pos + a.size;
        return a.pos;
    };
    // Ascending by key; of equal keys the one later in the list first.
    std::vector<size_t> order(axes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const LONG ka = key(axes[a]);
        const LONG kb = key(axes[b]);
        return ka != kb ? ka < kb : a > b;
    });
    const LONG lSpan = lEnd - lStart;
    const auto size = [&](LONG i) { return axes[order[size_t(i)]].size; };
    LONG s = 0;
    if ((wMode & 0x08) != 0) {
        LONG lSum = 0;
        for (LONG i = 0; i < n; ++i)
            lSum += size(i);
        // Sizes 100, 200 and 300 over 0 to 1000 leave gaps of (1000 - 600) / 2 = 200, so starts 0,
        // 300, 700. Sizes summing to more than the span give a negative gap, and the items
        // overlap.
        s = (lSpan - lSum) / (n - 1);
    } else if ((wMode & 0x02) != 0) {
        // The outer centres lie half an item inside the span: for the same sizes (1000 - 150 - 50)
        // / 2 = 400, centres 50, 450, 850.
        s = (lSpan - size(n - 1) / 2 - size(0) / 2) / (n - 1);
    } else if ((wMode & 0x01) != 0) {
        // The tightest item sets the step, because start i lies i steps in and its size must still
        // fit. Sizes 100, 200, 300 over 1000 give 800 and 350, so starts 0, 350, 700.
        s = kLongMax;
        for (LONG i = 1; i < n; ++i)
            s = std::min(s, (lSpan - size(i)) / i);
    } else {
        s = kLongMax;
        for (LONG i = 0; i < n - 1; ++i)
            s = std::min(s, (lSpan - size(i)) / (n - 1 - i));
    }
    LONG c = lStart;
    for (LONG i = 0; i < n; ++i) {
        const LONG w = size(i);
        LONG x = c;
        // For centres and end edges, c tracks that point instead of the start. The first item
        // stays at the span's start and moves c to its own centre or end; later ones step back
        // from c.
        if ((wMode & 0x08) == 0 && (wMode & 0x01) == 0) {
            const LONG lShift = (wMode & 0x02) != 0 ? w / 2 : w;
            if (i == 0)
                c += lShift;
            else
                x = c - lShift;
        }
        if ((wMode & 0x08) != 0)
            c += w;
        // Written through the sort order, so the answer matches the caller's list.
        out[order[size_t(i)]] = x;
        c += s;
    }
    return out;
}

} // namespace

BOXAREA BoxAlignBounds(const std::vector<BOXSELITEM>& members)
{
    // Without this the untouched extremes below would overflow in r - l.
    if (members.empty())
        return BOXAREA{};
    LONG l = kLongMax, t = kLongMax, r = kLongMin, b = kLongMin;
    for (const BOXSELITEM& m : members) {
        l = std::min(l, m.area.x);
        t = std::min(t, m.area.y);
        r = std::max(r, m.area.x + m.area.w);
        b = std::max(b, m.area.y + m.area.h);
    }
    return BOXAREA{l, t, r - l, b - t};
}

std::vector<BOXALIGNGROUP> BoxAlignBuildGroups(const std::vector<BOXSELITEM>& entries)
{
    std::vector<BOXALIGNGROUP> groups;
    for (const BOXSELITEM& e : entries) {
        if ((e.bFlags & kBoxSelSelected) == 0)
            continue;
        BOXALIGNGROUP* pJoin = nullptr;
        if ((e.bFlags & kBoxSelGrouped) != 0) {
            // The grouped flag is checked too, so an ungrouped box with an equal number is not
            // joined.
            for (BOXALIGNGROUP& g : groups)
                if ((g.members.front().bFlags & kBoxSelGrouped) != 0 && g.members.front().wGroup == e.wGroup) {
                    pJoin = &g;
                    break;
                }
        }
        if (pJoin != nullptr) {
            // The latest entry becomes the front member, whose column the command uses for the
            // whole group.
            pJoin->members.insert(pJoin->members.begin(), e);
        } else {
            groups.emplace_back();
            groups.back().members.push_back(e);
        }
    }
    for (BOXALIGNGROUP& g : groups)
        g.bounds = BoxAlignBounds(g.members);
    return groups;
}

BOXREFAREA BoxAlignSelectionArea(const std::vector<BOXALIGNGROUP>& groups)
{
    std::vector<BOXSELITEM> all;
    for (const BOXALIGNGROUP& g : groups)
        all.push_back(BOXSELITEM{nullptr, 0, 0, g.bounds});
    const BOXAREA a = BoxAlignBounds(all);
    return BOXREFAREA{a.x, a.x + a.w, a.y, a.y + a.h};
}

BOXREFAREA BoxAlignReference(WORD wFlags, const BOXREFAREA& margins, const std::vector<BOXALIGNGROUP>& groups)
{
    // The centre is an area of no width or height, so left, right and centre alignment all measure
    // from one point: margins 1200 and 9000 give 5100.
    if ((wFlags & kAlignRefMarginCentre) != 0) {
        const LONG cx = (margins.left + margins.right) >> 1;
        const LONG cy = (margins.top + margins.bottom) >> 1;
        return BOXREFAREA{cx, cx, cy, cy};
    }
    if ((wFlags & kAlignRefMargins) != 0)
        return margins;
    return BoxAlignSelectionArea(groups);
}

// Left wins over right and right over centre, likewise top, bottom and centre; an axis without a
// flag gets offset 0.
void BoxAlignGroup(BOXALIGNGROUP* pGroup, WORD wFlags, const BOXREFAREA& ref)
{
    const BOXAREA& b = pGroup->bounds;
    LONG x = b.x;
    if ((wFlags & kAlignLeft) != 0)
        x = ref.left;
    else if ((wFlags & kAlignRight) != 0)
        x = ref.right - b.w;
    else if ((wFlags & kAlignHCentre) != 0)
        x = (ref.left + ref.right - b.w) >> 1;
    LONG y = b.y;
    if ((wFlags & kAlignTop) != 0)
        y = ref.top;
    else if ((wFlags & kAlignBottom) != 0)
        y = ref.bottom - b.h;
    else if ((wFlags & kAlignVCentre) != 0)
        y = (ref.top + ref.bottom - b.h) >> 1;
    pGroup->dx = x - b.x;
    pGroup->dy = y - b.y;
}

void BoxDistributeGroups(std::vector<BOXALIGNGROUP>* pGroups, WORD wFlags, const BOXREFAREA& span)
{
    std::vector<BOXALIGNGROUP*> part;
    for (BOXALIGNGROUP& g : *pGroups) {
        // Cleared for groups that take no part as well, so they stay where they are.
        g.dx = g.dy = 0;
        if (g.bTakesPart)
            part.push_back(&g);
    }
    if (part.size() < 2)
        return;
    std::vector<AXIS> h, v;
    for (BOXALIGNGROUP* p : part) {
        h.push_back(Horizontal(*p));
        v.push_back(Vertical(*p));
    }
    // The low four bits rule the horizontal axis and the next four the vertical: 0x21 spaces start
    // edges across and centres down.
    const std::vector<LONG> xs = DistributeAxis(h, WORD(wFlags & 0x0F), span.left, span.right);
    const std::vector<LONG> ys = DistributeAxis(v, WORD((wFlags >> 4) & 0x0F), span.top, span.bottom);
    for (size_t i = 0; i < part.size(); ++i) {
        part[i]->dx = xs[i] - part[i]->bounds.x;
        part[i]->dy = ys[i] - part[i]->bounds.y;
    }
}
