// selectat.h: the frame's selection start from a point and the auto-scroll of a mouse drag.
#pragma once

#include "frame/selmodes.h"
#include "platform/win/wintypes.h"

// Starts a selection from the mouse: ends any selection first (FrmEndSelection), then sends a
// token: with fTable, TableSelectOn with the mode; else SelectOn with the mode alone, or with
// the mode and the point's two position cells when a point is given (the selection is anchored
// at the insertion point; the cells give the direction of the first extension); then tells the
// current document window's docking list that a selection started. The suppression of the
// command-interface refresh is the same afterwards as before. Answers the command's result.
int FrmSelectAt(int nMode, DWORD dwPacked, BOOL fTable);

// Keeps a mouse drag scrolling: nothing in a special frame or one with split panes. An axis (a
// guideline drag counts only the one across its guideline: horizontal for kinds with bits 0xE7,
// else vertical) asks when the pointer offset (document units from the visible area's top-left)
// lies before a view not at the document's start, or past the visible part of a view not at its
// end; then every counted axis scrolls toward the pointer, at most 200 units (none when the
// pointer is inside on that axis), and WM_MOUSEMOVE with the same key flags and point is posted
// unless a modal state is active, an OLE drop runs over the window or a mouse message is
// already queued. Answers whether it scrolled.
BOOL FrmDragAutoScroll(HWND hWnd, UINT uKeys, DWORD dwPacked, LONG lOffsetX, LONG lOffsetY);
