// seams.h: stand-ins for graphics editing's state whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct GFXSEAMS {
    int nEditMode;             // the graphic edit mode: 0 none, 1 and 2 its editing modes
    BOOL fScannerLoaded;       // the scanner interface is loaded
    BOOL fScanRuns;
    BOOL fEquationEdited;      // an equation is being edited
};
extern GFXSEAMS g_gfxSeams;

// The graphic edit mode; 0 when no graphic is being edited.
[[nodiscard]] int AppGraphicEditMode();
[[nodiscard]] BOOL GfxScannerReady();
[[nodiscard]] BOOL GfxEquationEdited();
