// styleicon.h: the style marker a line carries in the margin.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

inline constexpr WORD kEngStyleIconCode = 0x06DD;   // the code word slot 63 draws as the marker

// Draws the style marker of the context's line (its markerState has kDmStyleMarker): the code
// icon kEngStyleIconCode at the line's left edge (slot 63, with the line's top and height), when
// the display shows margin icons and the view is not printing. Nothing otherwise.
void EngDrawStyleIcon(DRAWCTX* pCtx);
