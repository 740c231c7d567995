// coderecord.h: the formatter's record of the box code at the cursor, made from the box of the
// model (its working attributes laid out where the formatter stands), and its release, which
// keeps where the formatter placed the box in the box's laid-out rectangle.
#pragma once

#include "platform/win/wintypes.h"

struct BOXRECORD;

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

// The code word a box's page entry carries (DSPBOX::kind) by its anchor kind: 0x00DF for a
// character box (drawn with its line, passed over by the page's box drawing), 0x01DF for a page
// box, 0x02DF for a paragraph box.
[[nodiscard]] WORD BoxPageKindWord(BYTE bAnchor);
