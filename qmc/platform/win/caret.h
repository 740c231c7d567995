// caret.h: the caret, the blinking mark that shows where typing goes. Each thread has at most
// one, in one of its windows; it is drawn by inverting its rectangle in the window, and
// blinks as the clock moves.
#pragma once

#include "platform/win/wintypes.h"

// hBitmap null gives a solid caret, (HBITMAP)1 a grey one, a bitmap that bitmap's shape. A
// width or height of 0 takes the window border's width or height. The new caret replaces the
// thread's old one and starts hidden (hide count 1) at (0, 0).
BOOL WINAPI CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL WINAPI DestroyCaret();
// Hiding counts: a caret hidden twice needs two ShowCaret calls before it shows. hWnd null
// means the caret wherever it is; otherwise the caret must be in hWnd.
BOOL WINAPI HideCaret(HWND hWnd);
BOOL WINAPI ShowCaret(HWND hWnd);
// Client coordinates of the caret's window; the caret moves whether shown or not.
BOOL WINAPI SetCaretPos(int X, int Y);
BOOL WINAPI GetCaretPos(LPPOINT lpPoint);

// The window system calls these around painting a window: a caret in it is taken off the
// screen before the paint and put back after, so the paint never draws over an inverted
// caret. Call them without the window manager's lock.
void CaretBeginPaint(HWND hWnd);
void CaretEndPaint(HWND hWnd);
// Blinks every caret whose time has come. The driven clock calls it as it moves; a presenter
// on the real clock calls it when idle.
void CaretTick();

// The calling thread's caret: its window and its rectangle in that window's client
// coordinates, shown or not. False without a caret. A presenter tells the desktop's input
// method this place, so that its composition window opens where typing goes.
bool CaretGetRect(HWND* phWnd, RECT* prc);

// --- Test control -----------------------------------------------------------------------------

// Whether the calling thread's caret is on the screen now (shown and in the "on" half of
// its blink).
bool PlatCaretIsOn();
// The calling thread's caret's hide count, or -1 without a caret.
int PlatCaretHideCount();
