// seams_s72.h: the page display's selection highlighters that the selection calls, until the
// display's selection highlighting is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: inverts the difference between the old and the new highlighted range of a text
// selection with a fixed anchor (x and line-list entry of each place). The stand-in inverts the
// text between the old and the new end (DspInvertTextRange), which is that difference however
// the ends lie about the anchor; the display's routine adds the held-update and table-highlight
// rules and the block columns.
void DspInvertSelectionChange(LONG xAnchor, DWORD iAnchorLine, LONG xOld, DWORD iOldLine, LONG xNew, DWORD iNewLine);
// SEAM: inverts the cells of a table selection from the first (row, column) to the last, the
// anchor's cell given, in the selection mode's way. Records the mode.
void DspHighlightTableSelection(int nFirstRow, int nFirstColumn, int nLastRow, int nLastColumn, int nAnchorRow,
                                int nAnchorColumn, int nMode);
// SEAM: inverts the tabular columns between the two ends' column limits. Records the call.
void DspHighlightTabularColumns(LONG xFirst, LONG xLast);
