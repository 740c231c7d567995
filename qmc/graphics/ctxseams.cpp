// ctxseams.cpp: stand-ins for the graphics editing state the editing-context classification reads.
#include "graphics/ctxseams.h"

GFXCTXSEAMS g_gfxCtxSeams{};

BOOL GfxBoxEditing() { return g_gfxCtxSeams.fBoxEditing; }
