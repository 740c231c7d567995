// codeseams.cpp: stand-ins of what the printed output takes of bookmarks and comments.
#include "print/codeseams.h"

#include "engine/seamlog.h"

PRNCODESEAMS g_prnCodeSeams{};

// SEAM: see codeseams.h.
BOOL PrnPrintComments()
{
    return g_prnCodeSeams.fPrintComments;
}

// SEAM: see codeseams.h.
void PrnAddBookmark(const WCHAR16* pwzName, BOOL fStart)
{
    EngSeamRecord("PrnAddBookmark", fStart);
    std::string s = fStart ? "start " : "end ";
    for (const WCHAR16* p = pwzName; p != nullptr && *p != 0; ++p)
        s += *p < 0x80 ? char(*p) : '?';
    g_prnCodeSeams.marks.push_back(s);
}
