// scriptedhits.h: for the document window's tests that drive the mouse, a scripted answer to
// the position query (0x4105), each hit three cells (the code word and its two values), and the
// cells the current view converts a client point to.
#pragma once

#include "docwnd/mouse.h"
#include "engine/tokenparam.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using SCRIPTEDHIT = std::array<LONG, 3>;

// The hits as one parameter array of three cells a hit, with *pnCount its cell count; null and
// a count of 0 when there are none.
inline TOKENPARAM* DocTestScriptedHits(const std::vector<SCRIPTEDHIT>& hits, int* pnCount)
{
    *pnCount = int(hits.size() * 3);
    if (hits.empty())
        return nullptr;
    TOKENPARAM* p = EngParamArrayAlloc(hits.size() * 3);
    for (size_t i = 0; i < hits.size(); ++i)
        for (size_t c = 0; c < 3; ++c)
            (void)p[3 * i + c].SetInteger(hits[i][c], 0);
    return p;
}

// The position cells of a client point, as the current view converts them: "x y".
inline std::string DocTestPointCells(int x, int y)
{
    LONG cx = 0;
    LONG cy = 0;
    EXPECT_TRUE(VwPointCells(VwPackPoint(x, y), &cx, &cy));
    return std::to_string(cx) + " " + std::to_string(cy);
}
