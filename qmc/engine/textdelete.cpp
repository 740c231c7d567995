// textdelete.cpp: EngDeleteBytes, the deletion after the cursor that the formatter's code
// handlers and the engine share.
#include "engine/textdelete.h"

#include "engine/internal.h"
#include "engine/markers.h"

#include <algorithm>

void EngDeleteBytes(DWORD n)
{
    n &= 0xFFFF;
    TEXTBUF& t = EngCurText();
    DWORD cbLeft = n;
    while (cbLeft > 0) {
        if (EngTbAfter(t) == 0 && EngTextRefill() != 0)
            break;
        const DWORD cb = std::min(cbLeft, EngTbAfter(t));
        t.pGapEnd += cb;
        cbLeft -= cb;
    }
    EngMarksAdjustDelete(n - cbLeft);
}
