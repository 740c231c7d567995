// lineseams.h: the box layer's records and routines that graphic-line editing and object
// clicks use, until graphics editing and the box engine land: the line records, their handles,
// the box selection and its handles, the box-flag rules of a click and the graphics tools.
#pragma once

#include "graphics/boxselect.h"
#include "platform/win/wintypes.h"

#include <vector>

// The box-list record of a graphic line, as line editing reads it.
struct GFXLINEREC {
    WORD wNumber;              // envGraphicsLineNum of the line
    BOOL fVertical;            // a vertical rule; else horizontal
    RECT rc;                   // left, top, width, height in view units (right and bottom are
                               // the width and the height)
    DWORD dwCode;              // the text offset of the line's code
    DWORD dwBlock;             // the offset of the block that holds it
};

// What the stand-ins answer and keep; tests set and read it.
struct GFXLINESEAMS {
    std::vector<GFXLINEREC> lines;     // the document's lines
    int nBoxHandleHit;                 // what GfxBoxHandleHit answers: 9 or 10 on a handle
    BOOL fPassOverBoxes;               // the box-flag rules pass over every box
    WORD wBoxUnderPoint;               // another box under the same point, 0 none
};
extern GFXLINESEAMS g_gfxLineSeams;

// The record of the line of that number; null when there is none.
[[nodiscard]] GFXLINEREC* GfxFindLine(WORD wNumber);
// Draws the selection handles of the line.
void GfxDrawLineHandles(const GFXLINEREC* pLine);
// Draws the handles of the box being edited.
void GfxDrawBoxHandles();
// Selects the box of that number for editing.
void GfxSelectBoxByNumber(WORD wNumber);
// The number of the box being edited; 0 none.
[[nodiscard]] WORD EdtGetCurrentBoxNumber();
// Extends the box selection by the box of that number (Shift held).
void GfxExtendBoxSelection(WORD wNumber);
// Another box under the point than the one being edited; 0 none.
[[nodiscard]] WORD GfxOtherBoxAtPoint(POINT pt);
// Whether the box-flag rules let a click pass over the box with these flags.
[[nodiscard]] BOOL GfxPassOverBox(BYTE bFlags);
// The selection handle of the box selection under the point: 9 or 10 on one, else 0.
[[nodiscard]] int GfxBoxHandleHit(POINT pt);
// Refreshes the box dialog after box editing ended.
void GfxRefreshBoxDialog();
// SEAM: dismisses the document window's transient pop-up before the view changes; the full
// routine destroys the image tools' pop-up window when one shows, else sends 0x7FFE (end the
// tool) to the window owning a pending one. Nothing shows one until image editing is built; the
// stand-in records its call.
void GfxDismissToolPopup();
// The graphics tool window (a modeless dialog of template 534), null while it is closed; the
// graphics tools set it when they open it.
extern HWND g_hGfxToolWindow;
// SEAM: ends the tool window's drawing; records the call.
void GfxEndToolDrawing();
// SEAM: brings the graphics state up to date after the tools close; records the call.
void GfxUpdateToolState();
// Closes the graphics tool window when it is open: ends its drawing, brings the graphics state
// up to date, destroys the modeless tool dialog, forgets it and redraws the box handles.
void GfxCloseToolWindow();
