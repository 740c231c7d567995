// seams.h: stand-ins for graphics editing's state whose own work is not built yet.
#pragma once

#include "graphics/editmode.h"
#include "graphics/selrec.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct GFXSEAMS {
    BOOL fScannerLoaded;       // the scanner interface is loaded
    BOOL fScanRuns;
    BOOL fEquationEdited;      // an equation is being edited
};
extern GFXSEAMS g_gfxSeams;

struct BOXRECORD;

// SEAM: the shape editor's handle under a point in the view's pixels; answers g_gfxSel.shape.hit.
// The editor will test its nodes, rotation and sizing handles.
[[nodiscard]] GFXSHAPEHIT GfxShapeHandleAt(const BOXRECORD& box, POINT ptPixels);

[[nodiscard]] BOOL GfxScannerReady();
[[nodiscard]] BOOL GfxEquationEdited();

// The shape editing state of the current box: the redraw bits the box is drawn again with, its
// state word (kGfxBoxShapeEdited while its shape is edited in place), the count of edits made
// and the editing state (non-zero while an edit in place runs and takes the shapes library's
// notifications).
inline constexpr BYTE kGfxShapeRedrawFinished = 0x50;
inline constexpr WORD kGfxBoxShapeEdited = 0x80;
struct GFXSHAPEEDITSTATE {
    BYTE bRedraw;
    WORD wBoxState;
    WORD cEdits;
    BYTE bEditing;
};
// SEAM: the graphics editor's record of the shape edited in place; the stand-in keeps one record
// for tests to fill, until the graphics editing lands.
[[nodiscard]] GFXSHAPEEDITSTATE& BoxShapeEditState();
