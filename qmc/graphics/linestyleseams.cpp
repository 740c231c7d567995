// linestyleseams.cpp: stand-ins for the graphics style lists of the table bar.
#include "graphics/linestyleseams.h"

// SEAM: see linestyleseams.h.
int GfxGetStyleId(int /*nKind*/, int nItem) { return nItem; }
