// seltabular.h: the column limits of a tabular selection.
#pragma once

#include "platform/win/wintypes.h"

// Sets the tabular selection's column limits (DOCSTATE::xTabularLeft and xTabularRight, 1/1200
// inch) and makes the selection kind tabular (0x40). The ends are the block's positions
// (EdtBlockPositions); on every row between them the column around the left end starts at the
// last tab stop at or before it (the line's left limit when there is none) and the column around
// the right end ends at the first tab stop after it (the line's right limit when there is none);
// the limits are the narrowest extent all rows share. With no row between the ends (no text, no
// selection, both ends at one place) the limits are the ends' own positions. The insertion point
// is where it was afterwards.
void EdtComputeTabularExtent();
