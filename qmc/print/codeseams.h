// codeseams.h: what the line drawer hands the printed output when it prints codes that only the
// output uses (hypertext links, bookmarks), and the print setting of comments, until the print
// layer keeps them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// What the stand-ins keep and answer; tests read and set it.
struct PRNCODESEAMS {
    BOOL fPrintComments;               // the view's print-comments setting
    struct LINK {
        std::string strFile;           // the target file name as 8-bit text; empty without one
        std::u16string strText;        // the link text
        BOOL fColoured;
        BOOL fAttribute;
        BYTE r, g, b;
    };
    std::vector<LINK> links;           // every link handed over, in order
    std::vector<std::string> marks;    // "start NAME" or "end NAME" per bookmark edge handed over
};
extern PRNCODESEAMS g_prnCodeSeams;

// SEAM: whether comments are printed; answers g_prnCodeSeams. The print settings will say.
[[nodiscard]] BOOL PrnPrintComments();
// SEAM: a hypertext link of the printed page at the current output position: the target file
// (null without one), the link text, whether the link has its own colour (r, g, b) and whether
// it carries the link attribute. The stand-in records the call and keeps the link; the print
// layer will write it into the printed output.
void PrnAddHyperlink(const char* pszFile, const WCHAR16* pwzText, BOOL fColoured, BOOL fAttribute, BYTE r, BYTE g,
                     BYTE b);
// SEAM: a bookmark's start (fStart) or end at the current output position. The stand-in records
// the call and keeps the edge; the print layer will write it into the printed output.
void PrnAddBookmark(const WCHAR16* pwzName, BOOL fStart);
