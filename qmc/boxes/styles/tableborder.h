// tableborder.h: a table's outer border as the formatter keeps it in the table record and the page
// display draws it: the border style packet ('D') of the table's border read into border settings.
#pragma once

#include "platform/win/wintypes.h"

struct BORDERSETTINGS;
struct BORDEREDIT;

// The border settings of border style packet wStyle: each outer side's width (the style's extent
// of that side: line, spacings and shadow; 0 for a side without a line), a border definition
// (placement kind 0: no side is adjusted; the border's colour with kBorderDefOwnColour when it
// uses its own), and the line styles of the sides whose line the style draws (left, top, bottom,
// right), each loaded with its packet number; a side without a line has no style and number 0.
// Null for 0, for a packet that yields no border style, and when memory runs out (nothing is left
// allocated then). The block is the caller's: free it with BoxFreeTableBorder.
[[nodiscard]] BORDERSETTINGS* BoxLoadTableBorder(WORD wStyle);
// Applies the border part of the current table's format block (TBLLAYOUT::borderPart, when it
// was read for that table) to an edit loaded with the table's border style, and measures the
// edit again: the family commands' changes a table border edit saved. Nothing without a part.
void BoxApplyTableBorderPart(BORDEREDIT* pEdit);
// Frees settings BoxLoadTableBorder gave, with their line styles; null is allowed.
void BoxFreeTableBorder(BORDERSETTINGS* pSettings);
// Settings BoxLoadTableBorder gave and BoxFreeTableBorder has not freed yet.
[[nodiscard]] int BoxTableBorderRecords();
