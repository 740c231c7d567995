// layerseams.cpp: stand-in for the drawing-layer state of the current box.
#include "boxes/layerseams.h"

BOXLAYERSTATE g_boxLayerSeams{};

const BOXLAYERSTATE& BoxDrawLayerState() { return g_boxLayerSeams; }
