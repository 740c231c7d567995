// tablefillseams.h: the box engine's fill attribute family as a table's fill, until the table
// border and fill edits land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: hands fill style wFill (0: none, the fill edit of kind 0 holds the fill) to the fill
// attribute family as the table's fill (kind 0), for the table format block's fill part. The
// stand-in records the id; the box engine will keep it in the table's fill record and the
// format block writer will store it.
void BoxSetTableFill(WORD wFill);
