// stylelists.h: the built-in entries of the graphics style lists (border, fill and line rows):
// each entry's style id by list position and its name in the language resource library, and the
// translation from a style id to its position and from a position to its name.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// The rows of the graphics style lists.
enum : WORD {
    kGfxRowBoxStyles = 0,
    kGfxRowBorderStyles = 1,
    kGfxRowFillStyles = 2,
    kGfxRowLineStyles = 3,
};
// The style id of the none entry (position 0 of the border, fill and line rows).
inline constexpr LONG kGfxStyleNone = 127;

// A row's built-in entries: the style id of each position (-1: an entry known only by its
// predefined record, which is made in the document first) and the resource string of position
// 0's name (position p is string uFirstName + p).
struct GFXSTYLEROW {
    const SHORT* pIds;
    size_t cEntries;
    UINT uFirstName;
};
// The built-in entries of the border, fill or line row; null for the box row and any other.
[[nodiscard]] const GFXSTYLEROW* GfxBuiltinStyleRow(WORD wRow);
// The position of the first built-in entry of the row whose style id is lId; 0 when none has it
// (the answer of a match at position 0 too) and for a row without built-in entries here.
[[nodiscard]] int GfxFindStyleIndex(WORD wRow, LONG lId);
// Copies the name of entry nPosition of row nRow into pszBuffer (cbBuffer bytes, UTF-8, cut at a
// whole character); an entry that has no name gives an empty name. The border, fill and line rows
// name their built-in entries from the language resource library. SEAM: the box row (0, and -1
// for the box styles as they were reset) answers from the box style list of graphics/pickseams.h;
// the full lists add the box row's built-in names and the document's and its templates' named
// styles after the built-in entries.
void GfxGetStyleName(int nRow, int nPosition, LPSTR pszBuffer, int cbBuffer);

// The palette cell that shows entry nIndex (0 to 31) of a line or fill list in the 32-cell picture
// palette of 4 rows by 8 columns, whose cells run down the columns: (nIndex mod 4) x 8 +
// nIndex div 4; -1 for any other index.
[[nodiscard]] int GfxPaletteGridTranspose(int nIndex);
