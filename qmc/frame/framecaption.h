// framecaption.h: the caption and border a document frame draws for itself in the non-client
// area the window layer reserves for it.
#pragma once

#include "platform/win/wintypes.h"

// The caption boxes' hit areas, as the window layer tests presses: squares as high as the
// caption at its two ends (system menu left; close, then maximise or restore, then minimise
// right).
struct FRMCAPTIONLAYOUT {
    RECT rcBorder;             // the whole window (window coordinates)
    RECT rcCaption;            // the caption bar
    RECT rcSysMenu;            // the system-menu box, empty without WS_SYSMENU
    RECT rcClose;
    RECT rcMax;                // empty without WS_MAXIMIZEBOX
    RECT rcMin;                // empty without WS_MINIMIZEBOX
    RECT rcTitle;              // where the title goes
};
// The layout of hFrame's caption in window coordinates; FALSE when the frame draws none (no
// caption, maximised, or no window). A minimised frame is all caption, one edge in from its
// window (WndMinimizedCaptionRect), with the same boxes.
BOOL FrmCaptionLayout(HWND hFrame, FRMCAPTIONLAYOUT* pOut);
// Draws the frame's border and caption on the window DC hdc: the active or inactive caption
// colours, the system-menu box with the frame class's icon, the title and the boxes the style asks
// for (minimised, the minimise box shows the restore). Nothing for a maximised frame (its boxes are on the menu bar).
void FrmDrawFrameCaption(HWND hFrame, HDC hdc, BOOL fActive);
