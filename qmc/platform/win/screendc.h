// screendc.h: the screen's device context (GetDC(nullptr), GetWindowDC(nullptr) and
// CreateDCA("DISPLAY")). It draws where the user sees it: into the image of the topmost visible
// top-level window under each pixel, in screen coordinates; where no window lies nothing is
// kept. Not for callers outside platform/win.
#pragma once

#include "platform/win/region.h"
#include "platform/win/wintypes.h"

#include <utility>
#include <vector>

struct DCOBJ;
struct SCREENVIEW;
typedef struct _cairo_surface cairo_surface_t;

// A new screen DC. It sees the top-level windows as they lie now (their order, rectangles and
// images), as a window DC keeps the visible region it was made with: get a new one after
// windows moved. Takes the window manager's lock, then the GDI lock.
HDC ScreenCreateDC();
// Under the GDI lock, from GdiSurfBegin: makes the DC's screen image when it has none and copies
// the windows' pixels into it. False when there is no memory for the image.
bool ScreenSurfBegin(DCOBJ& dc);
// Under the GDI lock, from GdiSurfEnd: copies the pixels inside rcChanged (screen coordinates)
// back into the images of the windows they belong to.
void ScreenSurfEnd(SCREENVIEW& view, cairo_surface_t* pScreen, const RECT& rcChanged);
// True for a live screen DC.
bool ScreenIsDC(HDC hdc);
// The parts of the windows' images a screen DC changed (window coordinates), taken from it once.
std::vector<std::pair<HWND, RECT>> ScreenTakeTouched(HDC hdc);
// Tells the surface listeners about those parts. Call with no lock held.
void ScreenTellTouched(const std::vector<std::pair<HWND, RECT>>& touched);
