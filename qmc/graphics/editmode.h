// editmode.h: the graphic edit mode, which follows the state of what is edited: the line chosen
// for editing in the document window, and the current box with the user outside its caption and
// text.
#pragma once

#include "platform/win/wintypes.h"

struct GFXLINEREC;

// What AppGraphicEditMode answers.
inline constexpr int kGfxEditNone = 0;
inline constexpr int kGfxEditLine = 1;   // a graphics line is being edited
inline constexpr int kGfxEditBox = 2;    // a box is being edited, the user outside its texts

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

// The graphic edit mode: kGfxEditLine while a line is chosen for editing in the window (a line
// wins over a box), else kGfxEditBox while a box is current and the
// user does not stand in one of its texts (its caption or text sub-document), else
// kGfxEditNone. Nothing keeps the mode apart: it follows the line and box state.
[[nodiscard]] int AppGraphicEditMode();
