// lineseams.h: the document window's services that graphic-line editing, object clicks and
// picked files use, until the document window's work lands: the document
// position under a point, the handle geometry, the pane's caret notice and
// the view's focus, drop and mouse state.
#pragma once

#include "docwnd/cursors.h"
#include "platform/win/wintypes.h"

// Bit of the third mouse-state byte: the last pick arrived by a drop onto the document.
inline constexpr BYTE kVwMouseDropped = 0x01;

// The document position under a point.
struct VWDOCPOS {
    DWORD dwCode;              // the text offset of the code or character there
    DWORD dwBlock;             // the offset of the block that holds it
};


// What the stand-ins answer and keep; tests set and read it.
struct VWLINESEAMS {
    BOOL fDocPos = TRUE;       // a document position lies under every point
    VWDOCPOS docPos;           // the position VwDocPosAtPoint answers
    BOOL fDragForbidsCaret;    // a drag or selection state holds the caret back
    BYTE abMouseState[4];      // the view's mouse state flags
    LONG alDropPoint[3];       // the drop code's record: page, horizontal, vertical position
    RECT rcDrop;               // the drop rectangle in view units
};
extern VWLINESEAMS g_vwLineSeams;

// The document position under a point in view coordinates; FALSE when there is none.
[[nodiscard]] BOOL VwDocPosAtPoint(POINT pt, VWDOCPOS* pPos);
// Tells the window's pane object that the caret is shown again.
void VwNotifyPaneCaret();
