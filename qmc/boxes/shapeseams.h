// shapeseams.h: the shape object the box engine keeps for shape boxes, as the display asks it
// about shape text, until the box engine lands.
#pragma once

#include "platform/win/wintypes.h"

// The four operations of the shape library's object that the display's shape answers use.
class IBoxShapeObject {
public:
    virtual ~IBoxShapeObject() = default;
    // Non-zero while the shape is in its text state.
    [[nodiscard]] virtual int StateQuery() = 0;
    // The two 16-bit offsets of the shape's text while it is edited.
    [[nodiscard]] virtual WORD EditOffsetX() = 0;
    [[nodiscard]] virtual WORD EditOffsetY() = 0;
    // The flag byte for nWhich (1: the text flags; bit 0x10 the text stays upright).
    [[nodiscard]] virtual BYTE FlagByte(int nWhich) = 0;
    // Ends the edit in place of the shape (its text and handles go back to the box).
    virtual void FinishEdit() {}
};

// What the stand-ins answer; tests set them.
struct BOXSHAPESEAMS {
    IBoxShapeObject* pShape = nullptr;    // the box engine's shape object; null none
    IBoxShapeObject* pEdited = nullptr;   // the shape being edited; null none
};
extern BOXSHAPESEAMS g_boxShapeSeams;

// SEAM: the shape object of the current shape box, or null; answers g_boxShapeSeams.pShape.
[[nodiscard]] IBoxShapeObject* BoxShapeObject();
// SEAM: the shape object being edited, or null; answers g_boxShapeSeams.pEdited.
[[nodiscard]] IBoxShapeObject* BoxEditedShape();

// SEAM: redraws the box whose shape was edited through the window's display object; records the
// call until the box engine lands.
void BoxRedrawEditedBox();
