// varseams.cpp: stand-in for the frame state the application variables read.
#include "frame/varseams.h"

WORD g_wFrmFeatureBarId = 0;

// SEAM: see varseams.h.
WORD FrmCurrentFeatureBarId() { return g_wFrmFeatureBarId; }
