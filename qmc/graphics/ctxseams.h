// ctxseams.h: stand-ins for the graphics editing state the editing-context classification reads.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct GFXCTXSEAMS {
    BOOL fBoxEditing;          // the box-editing flag
};
extern GFXCTXSEAMS g_gfxCtxSeams;

// SEAM: the box-editing flag (g_gfxCtxSeams); graphics editing will keep it.
[[nodiscard]] BOOL GfxBoxEditing();
