// codeseams.cpp: stand-ins of what the printed output takes of links, bookmarks and comments.
#include "print/codeseams.h"

#include "engine/seamlog.h"

PRNCODESEAMS g_prnCodeSeams{};

// SEAM: see codeseams.h.
BOOL PrnPrintComments()
{
    return g_prnCodeSeams.fPrintComments;
}

// SEAM: see codeseams.h.
void PrnAddHyperlink(const char* pszFile, const WCHAR16* pwzText, BOOL fColoured, BOOL fAttribute, BYTE r, BYTE g, BYTE b)
{
    EngSeamRecord("PrnAddHyperlink", fColoured);
    PRNCODESEAMS::LINK l{pszFile != nullptr ? pszFile : "", {}, fColoured, fAttribute, r, g, b};
    for (const WCHAR16* p = pwzText; p != nullptr && *p != 0; ++p)
        l.strText += char16_t(*p);
    g_prnCodeSeams.links.push_back(l);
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
