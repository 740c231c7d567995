// suggestname.h: the file name a window suggests for itself, and the name of a path to show.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kFilStrUntitled = 2825;            // the untitled document's name
inline constexpr UINT kFilStrUntitledShort = 4509;       // its short form (uses 2 and 3)

// The current window's suggested file name for use nUse (0 and 1 a save, 2 a check of the name,
// 3 a name for a copy sent elsewhere) into pszOut (cbOut bytes): the display name of the
// window's path (its document-management name for such a document) when it has one that passes
// the use's check (uses 2 and 3: FilCheckFileName, without a report; use 3 never a
// document-management name); else "Template" ("Tem" for uses 2 and 3) and the window's number
// with ".qmt" for a template window; else text 2825 (4509 for uses 2 and 3) and the number, with
// ".qmd" when the default extension is in use and nUse is not 0. Without a window the number is
// 0. Answers the length; 0, with an empty text, when it does not fit.
int FilSuggestFileName(LPSTR pszOut, UINT cbOut, int nUse);
// The name of a path to show into pszOut (cbOut bytes, cut to fit): a document-management name
// whole, else its file-name part.
void FilDisplayName(LPCSTR pszPath, LPSTR pszOut, UINT cbOut);
