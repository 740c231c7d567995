// flushrange.h: redrawing a range of lines that a walk over the text collected.
#pragma once

#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "engine/engstate.h"
#include "platform/win/wintypes.h"

// With lines pending (*pcLines non-zero): the range's last line becomes its first line plus the
// count less 1, the range is redrawn (a redraw request, then the display update) and the count
// cleared. Nothing without pending lines.
inline void DspFlushLineRange(DSPREDRAW* pRange, DWORD* pcLines)
{
    constexpr WORD kRedrawLines = 0x0001;   // the redraw request of changed lines
    if (*pcLines == 0)
        return;
    pRange->redrawLastLine = pRange->redrawFirstLine + *pcLines - 1;
    g_eng.redraw.flags |= kRedrawLines;
    DspUpdateDisplay();
    *pcLines = 0;
}
