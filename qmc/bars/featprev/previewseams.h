// previewseams.h: stand-in for ending the real-time feature preview from the property bar.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: ends the feature preview (the preview object will roll the previewed change back
// through the undo list); the stand-in clears the preview object's showing state and records the
// call. Answers whether the preview could end: TRUE, also when none was shown.
BOOL BarEndFeaturePreview();
