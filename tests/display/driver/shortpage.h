// shortpage.h: the small page the highlight and sub-document area tests draw: page 0, 1,000
// high, with cLines lines 100 high and 1,000 wide from its top, and the text-state record.
#pragma once

#include "support/dsplistbuilder.h"

inline void DspBuildShortPage(DspListBuilder& b, DWORD cLines)
{
    b.Page(0, cLines);
    for (DWORD i = 0; i < cLines; ++i) {
        DSPLINE& l = *b.At<DSPLINE>(kDspListLines, b.Line(0, 0));
        l.topNormal = l.topPage = SHORT(100 * i);
        l.heightNormal = l.heightPage = 100;
        l.width = 1000;
    }
    b.At<DSPPAGE>(kDspListPages, 0)->pageHeightNormal = 1000;
    b.Add(kDspListLineAttrs, LINEATTRREC{});
}
