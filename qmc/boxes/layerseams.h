// layerseams.h: stand-in for the drawing-layer state of the current box.
#pragma once

#include "platform/win/wintypes.h"

// The drawing-layer state of the current box.
struct BOXLAYERSTATE {
    WORD awState[2];           // the state's two words
    BOOL fHasLayer;            // the box has a drawing layer
    BOOL fLayerObjectHit;      // the layer's object test succeeds
};
// What the stand-in answers; tests set it.
extern BOXLAYERSTATE g_boxLayerSeams;

// SEAM: the drawing-layer state of the current box (g_boxLayerSeams); the box engine will read
// it from the box's drawing layer.
[[nodiscard]] const BOXLAYERSTATE& BoxDrawLayerState();
