// editmode.h: the graphic edit mode, which follows the state of what is edited: the line chosen
// for editing in the document window, and the current box with the user outside its caption and
// text.
#pragma once

#include "graphics/lineeditrec.h"
#include "platform/win/wintypes.h"

// What AppGraphicEditMode answers.
inline constexpr int kGfxEditNone = 0;
inline constexpr int kGfxEditLine = 1;   // a graphics line is being edited
inline constexpr int kGfxEditBox = 2;    // a box is being edited, the user outside its texts

// The graphic edit mode: kGfxEditLine while a line is chosen for editing in the window (a line
// wins over a box), else kGfxEditBox while a box is current and the
// user does not stand in one of its texts (its caption or text sub-document), else
// kGfxEditNone. Nothing keeps the mode apart: it follows the line and box state.
[[nodiscard]] int AppGraphicEditMode();
