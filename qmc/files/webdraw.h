// webdraw.h: the two control fonts web controls are measured (CHTMLElement::GetSize) and drawn
// with.
#pragma once

#include "platform/win/wintypes.h"

// The cached control font: 1 the proportional face at 12 points, 2 the fixed face at 10 points,
// made on first use (the platform's stock fonts when they cannot be made); null for any other
// number.
[[nodiscard]] HFONT WebGetControlFont(int n);
// Deletes the control fonts that were made. Answers 1.
int WebFreeDrawingObjects();
