// subdocexit.h: the table layer's side of leaving a sub-document: the cell being edited inside it
// is committed while the sub-document is still current.
#pragma once

#include "platform/win/wintypes.h"

// SubstructureExit inside a table, before the sub-document is left: the cell whose text was
// edited (a table in a note, a header or a box's text) is committed to the calculation now, while
// its document is current (the record is the sub-document's own and would go with it).
// 0: the sub-document may be left (a commit never refuses the leave).
[[nodiscard]] int TblSubstructureExitCheck();
// The formatter's leave of a box's text or a table's text (kinds 10 and 11), the sub-document
// still current: its edited cell is committed as by TblSubstructureExitCheck. 0.
[[nodiscard]] int TblSubDocExit(WORD wKind);
