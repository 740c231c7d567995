// ncloop.h: what DefWindowProc does for a child window that draws its own caption and sizing
// frame (an MDI child): the presses on its frame and caption boxes, and the move and size loops
// that SC_MOVE and SC_SIZE run with the mouse or the keyboard. Top-level windows are moved and
// sized by the desktop.
#pragma once

#include "platform/win/wintypes.h"

// The edge or corner a size loop moves (the low bits of SC_SIZE).
#define WMSZ_LEFT 1
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8

// Whether hWnd is a child window with a caption or a sizing frame.
[[nodiscard]] bool WndIsFramedChild(HWND hWnd);
// The caption of a minimised framed child with a caption, in its window's coordinates: the whole
// window less one edge (SM_CXEDGE, SM_CYEDGE) all round; its boxes are squares of its height at
// its ends, as on a caption of a window that is not minimised. Empty for any other window.
[[nodiscard]] RECT WndMinimizedCaptionRect(DWORD dwStyle, int cxWindow, int cyWindow);
// WM_NCLBUTTONDOWN of a framed child (uHit the hit-test code, lParam the screen point): the caption
// moves (SC_MOVE), a border or corner sizes (SC_SIZE), the minimise, maximise and close boxes are
// tracked and send their command when released over themselves (on a minimised window the
// minimise box stands for the restore: SC_RESTORE, and the maximise box maximises), the
// system-menu box opens the system menu. Every command goes to the window as WM_SYSCOMMAND, so that its procedure sees it.
void WndNcLButtonDown(HWND hWnd, UINT uHit, LPARAM lParam);
// WM_NCLBUTTONDBLCLK: a double click on the caption maximises, or restores a maximised window.
void WndNcLButtonDblClk(HWND hWnd, UINT uHit);
// The move (bSize false) or size loop of SC_MOVE and SC_SIZE. uCode is the low four bits of the
// command: 0 the keyboard (from the system menu: the arrows move or size, Enter ends, Escape
// puts the window back), 2 (HTCAPTION) a move with the mouse from the press at lParam, 1 to 8
// (WMSZ_*) a size with the mouse from that edge or corner. The size stays within the window's
// WM_GETMINMAXINFO limits. Answers whether the window was left in a new place.
bool WndMoveSizeLoop(HWND hWnd, bool bSize, UINT uCode, LPARAM lParam);
