// stylelistseams.h: the border and fill style lists as the border and fill sheet shows them,
// until the graphics style lists are built.
#pragma once

#include "graphics/stylelists.h"
#include "platform/win/wintypes.h"

// SEAM: fills list box nItem of the dialog (a combo box without fListBox) with the built-in
// entries of the border, fill or line row that have a name in the language resource library,
// each with the entry's style id as item data (the line row: 127 none, then the built-in line
// styles 0 to 11), selects min(nSelection, count - 1) and answers the selection (-1 for another
// row or an empty list). The full routine also takes the box row, adds the document's and its
// templates' named styles, keeps the list position as item data (the id looked up with
// GfxGetStyleId), limits a restricted box to the first five entries, and writes through the
// custom list's own messages.
int GfxFillStyleListControl(HWND hDlg, int nItem, WORD wRow, int nSelection, BOOL fListBox);
