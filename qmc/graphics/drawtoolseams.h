// drawtoolseams.h: the drawing tool's state and the box style chooser as the drawing objects of
// the box engine use them, until graphics editing builds its drawing tool and chooser.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CShape;

// What the stand-ins answer; tests set it.
struct GFXTOOLSEAMS {
    CShape* pPending = nullptr;         // the shape the tool has just drawn (owned here until taken)
    RECT rcTool{0, 0, 1140, 1140};      // the tool's rectangle
    WORD wToolType = 0xFFFF;            // the tool's shape type plus 85; 0xFFFF none
    BOOL fAuxiliary = FALSE;            // the editing code's switch for the shape's auxiliary property
    BOOL fStyleChosen = FALSE;          // the box style chooser answers a style
    std::u16string strStyle;            // the style it answers
};
extern GFXTOOLSEAMS g_gfxToolSeams;

// SEAM: the shape the drawing tool has just drawn, taken over by the caller (who then owns it)
// and cleared in the tool; null when there is none. The drawing tool fills it.
[[nodiscard]] CShape* GfxPendingShape();
// SEAM: the drawing tool's current shape type plus 85, 0xFFFF when no type is set.
[[nodiscard]] WORD GfxToolShapeType();
// SEAM: the rectangle the drawing tool drew in.
[[nodiscard]] RECT GfxToolRect();
// SEAM: the editing code's switch that turns on a tool-made shape's auxiliary property.
[[nodiscard]] BOOL GfxToolAuxiliarySwitch();
// SEAM: lets the user choose a box style for a text box; FALSE when none is chosen. The full
// chooser shows the box styles of the document and its templates.
[[nodiscard]] BOOL GfxChooseBoxStyle(std::u16string* pStyle);
