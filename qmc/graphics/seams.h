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

struct BOXRECORD;

// Bits of GFXSELBOX::bEditorFlags, the box editor's flags.
inline constexpr BYTE kGfxEditMoving = 0x02;     // a box drag is running
inline constexpr BYTE kGfxEditRotation = 0x40;   // the edited shape is in rotation mode
inline constexpr int kGfxMaxSelected = 8;

// SEAM: the graphics editor's selected-box record and the box state the hit test stores; tests
// fill it. The editor will keep it as boxes are selected, moved and edited.
struct GFXSELBOX {
    BYTE bState;               // 1 while a box is selected for editing
    BYTE bEditorFlags;         // kGfxEdit* bits
    const BOXRECORD* pSelected;   // the selected box; null none
    const BOXRECORD* pEdited;     // the box whose frame is edited; null none
    BOOL fBoxTextEdited;       // the text of a box is being edited
    int cSelected;             // boxes selected together (more than 1: a group)
    const BOXRECORD* apSelected[kGfxMaxSelected];
    WORD wBoxState;            // the engine's box state that VwBoxHitState's caller stores
    LONG lSelectedNumber;      // the selected box's number + 1, as hit lists give it; 0 none
    const void* hSelectedDoc;  // the document of the selected box (a DOCSTATE handle)
    DWORD dwSelectedLine;      // the selected box's anchor line in the line list
};
extern GFXSELBOX g_gfxSel;

// The graphic edit mode; 0 when no graphic is being edited.
[[nodiscard]] int AppGraphicEditMode();
[[nodiscard]] BOOL GfxScannerReady();
[[nodiscard]] BOOL GfxEquationEdited();
