// statusbox.h: the base of the application bar's status boxes, as the application core's box
// builds on it, until the frame work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: a status box's state: the value it shows, its display state and whether it changed. The
// frame work adds its window, its text and its drawing.
class CStatusBox {
public:
    virtual ~CStatusBox() = default;
    virtual int Draw() { return 0; }
    virtual int Measure() { return 0; }
    // Derives the display state from the value shown; answers 1 when it did.
    virtual int UpdateState() { return 0; }
    LONG m_lValue = 0;         // the value the box shows
    int m_nState = 0;          // its display state
    BOOL m_bChanged = FALSE;   // the value changed since the box was drawn
};
