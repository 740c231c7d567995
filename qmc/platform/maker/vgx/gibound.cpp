// gibound.cpp: the bounds collector's grid and the rectangles it answers.
#include "platform/maker/vgx/gibound.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// An exclusive end can equal the cell count itself, so the limit is the largest SHORT and the
// casts in QueryBounds cannot overflow.
constexpr LONG kGbMaxCells = 32767;   // rectangles are 16-bit

}  // namespace

CGIBOUND::CGIBOUND(LONG cx, LONG cy, LONG lResX_, LONG lResY_) : CGIBASE(kGiDisplayBound), cxCells(cx), cyCells(cy)
{
    lResX = lResX_;
    lResY = lResY_;
    lExtentX = cx;
    lExtentY = cy;
}

// Until this succeeds m_cells is empty, which MarkRect and QueryBounds take as not ready. A second
// successful call clears the marks.
BOOL CGIBOUND::Init()
{
    if (cxCells < 1 || cyCells < 1 || cxCells > kGbMaxCells || cyCells > kGbMaxCells)
        return FALSE;
    try {
        m_cells.assign(static_cast<size_t>(cxCells) * static_cast<size_t>(cyCells), 0);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    fSetUp = TRUE;
    return TRUE;
}

void CGIBOUND::MarkRect(LONG left, LONG top, LONG right, LONG bottom)
{
    if (m_cells.empty())
        return;
    left = std::max<LONG>(left, 0);
    top = std::max<LONG>(top, 0);
    right = std::min(right, cxCells);
    bottom = std::min(bottom, cyCells);
    for (LONG y = top; y < bottom; ++y) {
        // Without this test an empty or inverted span would become a huge unsigned length for
        // memset.
        if (left < right)
            std::memset(&m_cells[static_cast<size_t>(y) * cxCells + left], 1, static_cast<size_t>(right - left));
    }
}

BOOL CGIBOUND::QueryBounds(GIBOUNDRECT** ppRects, int* pcRects) const
{
    if (ppRects == nullptr || pcRects == nullptr || m_cells.empty())
        return FALSE;
    std::vector<GIBOUNDRECT> rects;
    // Indices are kept, not pointers, because rects may move its elements as it grows.
    std::vector<size_t> open;   // rectangles that ended on the row before, by index
    for (LONG y = 0; y < cyCells; ++y) {
        const BYTE* pRow = &m_cells[static_cast<size_t>(y) * cxCells];
        std::vector<size_t> nowOpen;
        for (LONG x = 0; x < cxCells;) {
            if (pRow[x] == 0) {
                ++x;
                continue;
            }
            LONG xEnd = x;
            while (xEnd < cxCells && pRow[xEnd] != 0)
                ++xEnd;
            // Runs 2 to 5 on rows 0 and 1 give one rectangle (2, 0, 5, 2); if row 1 ran from 2 to
            // 6 instead, it would start a second one, (2, 1, 6, 2).
            const auto it = std::find_if(open.begin(), open.end(), [&](size_t i) {
                return rects[i].left == x && rects[i].right == xEnd;
            });
            if (it != open.end()) {
                rects[*it].bottom = static_cast<SHORT>(y + 1);
                nowOpen.push_back(*it);
            } else {
                rects.push_back(GIBOUNDRECT{static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(xEnd),
                                            static_cast<SHORT>(y + 1)});
                nowOpen.push_back(rects.size() - 1);
            }
            x = xEnd;
        }
        // Rectangles not continued on this row drop out here, so a run below a gap starts a new
        // rectangle even with the same left and right.
        open.swap(nowOpen);
    }
    *ppRects = nullptr;
    *pcRects = 0;
    if (rects.empty())
        return TRUE;
    // The block comes from malloc because giWinMemFree releases it with free.
    auto* p = static_cast<GIBOUNDRECT*>(std::malloc(rects.size() * sizeof(GIBOUNDRECT)));
    if (p == nullptr)
        return FALSE;
    std::memcpy(p, rects.data(), rects.size() * sizeof(GIBOUNDRECT));
    *ppRects = p;
    *pcRects = static_cast<int>(rects.size());
    return TRUE;
}

void giWinMemFree(void* p)
{
    std::free(p);
}
