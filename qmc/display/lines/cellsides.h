// cellsides.h: the drawing record of one piece of a table cell, filled by the row-cell driver
// for the window layer's cell segment drawing.
#pragma once

#include "platform/win/wintypes.h"

// Bits of CELLSEGDRAW::state.
enum : BYTE {
    kCsdMoreFollows = 0x03,     // more of the cell follows (0x01 and 0x02)
    kCsdContinues = 0x10,       // the segment goes on over the following lines
    kCsdDrawing = 0x20,         // a drawing is under way
};

// What one piece of a cell is drawn with: its border block, the side bits of the cell (position
// flags: 0x01 left, 0x02 right, 0x04 top, 0x08 bottom on the table's edge) twice, the drawing's
// state and the line's flag byte. The four values are cleared after each drawing.
struct CELLSEGDRAW {
    const void* borders;        // the cell's border block, or null
    WORD values[4];
    BYTE sides;
    BYTE state;                 // kCsd* bits
    BYTE lineFlags;
    BYTE sides2;
};
