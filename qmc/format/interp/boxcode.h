// boxcode.h: the box anchor codes (group 0xDF, subgroups 0 page, 1 paragraph, 2 character): the
// box is placed on the line or page and the code's subgroup kept in step with its anchor.
#pragma once

#include "platform/win/wintypes.h"

// The box code after the cursor. The element tree of an SGML document (SGML not suppressed) is
// told of it first, and told that it went when the box is deferred or the page ends. Outside the reformat range (unless a full reformat is forced)
// only a character box follows the line's width (its left at lineWidth, its extra width what
// lineWidth reaches beyond its previous right edge). Inside it: nothing (0) when the box
// engine's lists or the box cannot be had; while the tracking word is set, a box that carries a
// hypertext link raises the first hypertext counter (settings.bHyperCount1); the anchor kind is
// set from the subgroup; a box that
// is not a page box in a table cell whose wrap does not fit a cell becomes a table character box
// (its cached image let go, its placement words reset); the box is placed (FmtPlaceBox). A box
// with no room is deferred (5) when the line has no text; else the page ends here (FmtBalancePage
// with force 1 and one pass: 5 when it re-laid the page) and, outside a table, the box is
// deferred. A stale shape is made again, its new graphic packet written into the code, and the
// step repeats (5). Then the code's subgroup is rewritten from the anchor kind (a table
// character box writes 2), a change asking for a whole redraw. On both paths, while styles are
// tracked, a box with a style makes it current in the style tree; both set fmtMode 0x04.
int FmtApplyBoxCode(int replay, BYTE* pData, BYTE bSubgroup);
