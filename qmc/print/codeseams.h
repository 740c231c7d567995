// codeseams.h: what the line drawer hands the printed output when it prints bookmarks, and the
// print setting of comments, until the print layer keeps them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// What the stand-ins keep and answer; tests read and set it.
struct PRNCODESEAMS {
    BOOL fPrintComments;               // the view's print-comments setting
    std::vector<std::string> marks;    // "start NAME" or "end NAME" per bookmark edge handed over
};
extern PRNCODESEAMS g_prnCodeSeams;

// SEAM: whether comments are printed; answers g_prnCodeSeams. The print settings will say.
[[nodiscard]] BOOL PrnPrintComments();
// SEAM: a bookmark's start (fStart) or end at the current output position. The stand-in records
// the call and keeps the edge; the print layer will write it into the printed output.
void PrnAddBookmark(const WCHAR16* pwzName, BOOL fStart);
