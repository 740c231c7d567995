// lineeditrec.h: the line-editing state of the document window (g_lineEdit): a plain record,
// which the window's clicks and hit tests read and keep and the line commands and the graphic
// edit mode read.
#pragma once

#include "platform/win/wintypes.h"

struct GFXLINEREC;

// Bits of LINEEDITSTATE::bChange.
enum : BYTE {
    kLineRedraw = 0x01,        // redraw the line
    kLineMoved = 0x02,         // the line was moved
    kLineSized = 0x04,         // the line was moved or sized by a handle
    kLineHandles = 0x80,       // the handles must be drawn again
};
// Hit zones over the edited line: 0 to 3 the corner handles, 4 and 5 left and right, 6 and 7
// top and bottom, kLineZoneOutside, kLineZoneOn.
enum : BYTE {
    kLineZoneOutside = 8,
    kLineZoneOn = 9,
};

// The line-editing state of the document window; the line is chosen for editing while pLine is
// set. Process-wide, main thread only. The line commands and the window's clicks keep it
// (core/lineedit.*).
struct LINEEDITSTATE {
    GFXLINEREC* pLine;         // the box-list record of the line being edited, or null
    WORD wLineNum;             // its envGraphicsLineNum
    DWORD dwCodePos;           // the text offset of the line's code
    DWORD dwBlockPos;          // the offset of the block that holds it
    SHORT sLeft;               // the line's rectangle during a drag, view units
    SHORT sTop;
    SHORT sRight;
    SHORT sBottom;
    BYTE bZone;                // the zone of the last mouse position
    BYTE bChange;              // kLine* bits
    HWND hOwner;               // the document client window in which editing runs
};
extern LINEEDITSTATE g_lineEdit;
