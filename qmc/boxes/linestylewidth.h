// linestylewidth.h: the drawn width of a loaded line style and the width of its last line.
#pragma once

#include "platform/win/wintypes.h"

// For a loaded line style (a LINESTYLEREC, as BoxLoadLineStyle gives it): 0 with *pwWidth and
// *pwOffset 0 when pStyle is null or the style has no more than one line; else its drawn width
// (the last line's offset from the outer edge plus its width) into *pwWidth, the last line's
// width into *pwOffset, and answers the drawn width. Widths are document units; a sum past
// 0xFFFF is held at 0xFFFF.
WORD BoxLineStyleWidth(const void* pStyle, WORD* pwWidth, WORD* pwOffset);
