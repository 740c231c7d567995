// wrapseams.h: the engine's wrap-area list that lines keep out of, as the formatter's drop caps
// add to it, until the display's wrap areas are built.
#pragma once

#include "display/driver/redrawflags.h"
#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct DSPWRAPSEAMS {
    int iAnswer = 1;           // DspAppendWrapEntries' answer
};
extern DSPWRAPSEAMS g_dspWrapSeams;

// SEAM: appends n wrap areas (n contour bands at pBands over the base rectangle, widened by the
// inset and clipped to the bounds) of kind bKind to the engine's wrap-area list: 1, or 0 when the
// list cannot grow. The stand-in records the kind and answers g_dspWrapSeams.iAnswer; the display
// will keep the list that the line limits read.
int DspAppendWrapEntries(WORD n, const WORD* pBands, const RECT16& rcBase, SHORT nInset, const RECT16& rcBounds,
                         BYTE bFlags, BYTE bKind, BYTE bParam, WORD wParam);
