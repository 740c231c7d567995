// records_test.cpp: the field order of the drawing request and the redraw request, on which
// callers' aggregate initialisers rely, and the drawing context's record caches.
#include "display/driver/drawctx.h"
#include "display/driver/redrawflags.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace {

// True when each offset is greater than the one before it; equal offsets fail too. N comes from
// the braced list, and the check can run at compile time.
template <size_t N>
constexpr bool Ascending(const size_t (&offsets)[N])
{
    for (size_t i = 1; i < N; ++i) {
        if (offsets[i] <= offsets[i - 1])
            return false;
    }
    return true;
}

// offsetof is guaranteed only for standard-layout types, so this has to hold for the order checks
// below to mean anything.
static_assert(std::is_standard_layout_v<DRAWREQ> && std::is_standard_layout_v<DSPREDRAW>);
// Aggregate initialisers fill members by position. Two swapped members of compatible types would
// still compile and silently exchange their values, so the order is pinned here.
static_assert(Ascending({offsetof(DRAWREQ, document), offsetof(DRAWREQ, mode), offsetof(DRAWREQ, left),
                         offsetof(DRAWREQ, top), offsetof(DRAWREQ, width), offsetof(DRAWREQ, height),
                         offsetof(DRAWREQ, firstPage), offsetof(DRAWREQ, lastPage), offsetof(DRAWREQ, devRect),
                         offsetof(DRAWREQ, areaTop), offsetof(DRAWREQ, subDoc), offsetof(DRAWREQ, areaBorder),
                         offsetof(DRAWREQ, devParam), offsetof(DRAWREQ, firstLine), offsetof(DRAWREQ, lastLine),
                         offsetof(DRAWREQ, firstState), offsetof(DRAWREQ, areaColumn),
                         offsetof(DRAWREQ, areaColSet), offsetof(DRAWREQ, areaWord), offsetof(DRAWREQ, areaKind)}));
static_assert(Ascending({offsetof(DSPREDRAW, flags), offsetof(DSPREDRAW, firstLine), offsetof(DSPREDRAW, lastLine),
                         offsetof(DSPREDRAW, firstState), offsetof(DSPREDRAW, stopPage),
                         offsetof(DSPREDRAW, carryList)}));
// devParam carries a page record.
static_assert(sizeof(DRAWREQ::devParam) == sizeof(void*) && sizeof(DRAWCTX::devParam) == sizeof(void*));

TEST(DrawCtx, TenRecordCachesIndexedZeroToNine)
{
    const UINT kSlots[] = {kSlotTable, kSlotRow, kSlotCell, kSlotColSet, kSlotColumn,
                           kSlotBorderRef, kSlotLineNumDef, kSlotRowPos, kSlotColPos, kSlotLineObj};
    // Ties the array's length to kDrawSlots, while the loop ties each slot constant to its place.
    // Renumbering one constant would make two users share or miss a cache.
    EXPECT_EQ(std::extent_v<decltype(DRAWCTX::slots)>, size_t(kDrawSlots));
    for (UINT i = 0; i < std::size(kSlots); ++i)
        EXPECT_EQ(kSlots[i], i);
}

}  // namespace
