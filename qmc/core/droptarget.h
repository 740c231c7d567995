// droptarget.h: CDropTarget, the document window's drop target, and its drag state.
#pragma once

#include "platform/afx/oledrop.h"

class CDropTarget : public COleDropTarget {
public:
    // Every drag field starts at 0; the last drop positions and the scroll positions at -1,
    // meaning none yet.
    CDropTarget() = default;

    DWORD m_dwDragFlags = 0;      // what the current drag carries and may do
    DWORD m_dwEffect = 0;         // the effect last answered
    BOOL m_fDragging = FALSE;     // a drag is over the window
    BOOL m_fScrolling = FALSE;    // the window scrolls under the drag
    DWORD m_dwScrollTick = 0;     // when the last scroll step ran
    LONG m_alDropPos[4] = {-1, -1, -1, -1};   // the last drop positions (x, y, document x, y)
    LONG m_alScrollPos[2] = {-1, -1};         // the scroll position when the drag came in
};
