// coderecord.h: the formatter's record of the box code at the cursor, made from the box of the
// model (its working attributes laid out where the formatter stands), and its release, which
// keeps where the formatter placed the box in the box's laid-out rectangle.
#pragma once

#include "platform/win/wintypes.h"

struct BOXPLACEENTRY;
struct BOXRECORD;
struct DSPBOX;

// The record of the box code after the cursor, or null when the code gives no box: the box is
// taken up from the code when the list does not hold it yet (BoxGetRefAtCursor with a
// reference); the record gets the box's anchor kind, position flags (low byte vertical, high
// byte horizontal), wrap, content kind, packet, number and its rectangle as the box's layout
// gives it at the formatter's line (a paragraph box at the line's top plus its vertical offset,
// across by its horizontal flags). A record a test hands in (g_boxSeams.pCodeBox) is answered
// instead. Throws CQuillmarkException 1 when memory runs out.
[[nodiscard]] BOXRECORD* BoxGetRefAtCursor();
// Frees a record BoxGetRefAtCursor made; the box's laid-out rectangle (x, y, width, height)
// takes the record's. A handed-in record is left alone. Null does nothing.
void BoxRecordFree(BOXRECORD* pBox);

// What the box behind a record (its model's working attributes; nothing for a record made by
// hand) adds to the placement entry the formatter fills (FmtFillBoxPlacement): its position
// family's offsets, a caption with text as contents that wrap, the overlap and anchor-top bits.
void BoxFillPlacementAttrs(const BOXRECORD& box, BOXPLACEENTRY* pEntry);
// What it adds to the box's page record (FmtFillBoxPageRecord): in front in the upper layer, the
// stacking order when set, not printed when the box is set not to print.
void BoxFillPageRecordAttrs(const BOXRECORD& box, DSPBOX* pRecord);
