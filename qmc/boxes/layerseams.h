// layerseams.h: the drawing-layer state of the current box, as the editing context reads it;
// the drawing objects answer it (boxes/drawobj/regen.cpp).
#pragma once

#include "platform/win/wintypes.h"

// The drawing-layer state of the current box.
struct BOXLAYERSTATE {
    WORD awState[2];           // the drawing object's kind (127 none); the shape's text state
    BOOL fHasLayer;            // the box is a drawing box
    BOOL fLayerObjectHit;      // the drawing box holds a live shape
};

// The state of the current box, answered afresh at each call (all 0 without a drawing box).
[[nodiscard]] const BOXLAYERSTATE& BoxDrawLayerState();
