// fmtlists.cpp: the formatter's shared routines over the engine's blocks and the display lists.
#include "format/fonts/fmtlists.h"

#include "core/qmexception.h"
#include "display/lines/dsplists.h"
#include "docwnd/viewops.h"
#include "docwnd/viewstate.h"
#include "engine/engstate.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kExcludeListEnded = 1;   // the exception code of a line list that ends early
}  // namespace

void FmtFreeTempBlock()
{
    EngHeapFree(g_eng.pTempBlock);
    g_eng.pTempBlock = nullptr;
}

int DspSplitLinePair(const DSPLINEEXTENT& a, const DSPLINEEXTENT& b, DSPLINEEXTENT aOut[3])
{
    int n = 0;
    const auto Add = [&](LONG left, LONG right, LONG top, LONG bottom) {
        if (left < right && top < bottom)
            aOut[n++] = DSPLINEEXTENT{left, right, top, bottom};
    };
    // The first line down to where the second begins, the shared band across both, the second
    // from where the first ends.
    const LONG lShareTop = std::max(a.top, b.top);
    const LONG lShareBottom = std::min(a.bottom, b.bottom);
    Add(a.left, a.right, a.top, std::min(a.bottom, b.top));
    Add(std::min(a.left, b.left), std::max(a.right, b.right), lShareTop, lShareBottom);
    Add(b.left, b.right, std::max(b.top, a.bottom), b.bottom);
    return n;
}

void DspExcludeLineRange(DWORD iStart, DWORD cLines, DSPLISTS* pLists, LONG lXOffset)
{
    const VIEWSTATE* pView = g_eng.pView;
    if (pView == nullptr || pView->ops == nullptr || pLists == nullptr || cLines == 0)
        return;
    const bool fPageView = (pView->wViewMode & 3) == kVwViewPage;
    std::vector<DSPLINEEXTENT> lines;
    lines.reserve(cLines);
    for (DWORD i = 0; i < cLines; ++i) {
        DSPLINE line{};
        if (!DAMcopy(&pLists->list[kDspListLines], iStart + i, &line))
            throw CQuillmarkException(kExcludeListEnded);
        const LONG top = fPageView ? line.topPage : line.topNormal;
        const LONG height = fPageView ? line.heightPage : line.heightNormal;
        lines.push_back({line.left, LONG(line.left) + line.width, top, top + height});
    }
    const VIEWOPS& ops = *pView->ops;
    ops.BeginExcludeClip();
    const auto Exclude = [&](const DSPLINEEXTENT& r) {
        ops.ExcludeClipRect(r.left + lXOffset, r.top, r.right + lXOffset, r.bottom);
    };
    if (lines.size() == 1) {
        DSPLINEEXTENT one[3];
        if (DspSplitLinePair(lines[0], lines[0], one) > 0)
            Exclude(lines[0]);
    }
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        DSPLINEEXTENT parts[3];
        const int n = DspSplitLinePair(lines[i], lines[i + 1], parts);
        for (int k = 0; k < n; ++k)
            Exclude(parts[k]);
    }
    ops.ApplyClip();
}
