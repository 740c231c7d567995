// codestep.cpp: single-code steps over the current text, the backward byte guarantee, and the
// reset of the running state at the top of the document.
#include "format/codestep.h"

#include "engine/internal.h"

namespace {

DWORD s_cResetTop = 0;

}  // namespace

int FmtEnsureBytesAhead(DWORD n)
{
    TEXTBUF& t = EngCurText();
    n &= 0xFFFF;
    while (EngTbBefore(t) < n) {
        if (EngTextRefillBack() != 0) {
            g_eng.bAtEnd = 1;
            return 1;
        }
    }
    g_eng.bAtEnd = 0;
    return 0;
}

// SEAM: the formatter's reset of its running line, column and page state for the top of the
// document. It only counts its calls until the formatter's running state exists; the full
// routine sets that state from the document's first page format.
void FmtResetTopState()
{
    ++s_cResetTop;
}

DWORD FmtResetTopStateCount()
{
    return s_cResetTop;
}
