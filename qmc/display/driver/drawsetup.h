// drawsetup.h: the page drawer's set-up services: the input test that lets a range pass stop,
// the visibility of a line rectangle, and the unit conversions of line set-up.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct VIEWSTATE;

// The registered message with which typed characters reach the document window.
inline constexpr char kDspCharMessageName[] = "QM_CHAR";

// 1 when input waits, peeked and never removed: a WM_KEYDOWN or the registered "QM_CHAR"
// message, or, when the engine state flags have 0x40 and 0x400, a WM_MOUSEMOVE whose point lies
// outside the remembered mouse rectangle. 0 while ENGSTATE::inputTestHold is non-zero. When no
// input waits and the caret blinks, toggles it (DspToggleCaret) once the blink time has passed
// since the last toggle.
[[nodiscard]] int DspInputPending();

// Nonzero when the page-relative rectangle is to be drawn, compared as unsigned 16-bit values:
// y below clipBottom, y + height above clipTop, x left of clipRight, x + width right of
// clipLeft; in pass 2 it must also meet a collected rectangle (DRAWCTX::rects), and with mode
// kDrawCollectedOnly in pass 2 only that is tested.
[[nodiscard]] int DspLineVisible(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height);

// Pixels of a vertical distance: (d + u / 2) / u in unsigned 16-bit arithmetic, u the view's
// document units per pixel (scaleV.wDen, 0 counting as 1); the remainder into *pwRemainder
// when it is given.
[[nodiscard]] WORD DspDocToPixelsYDiv(const VIEWSTATE* pView, WORD d, WORD* pwRemainder = nullptr);
// A vertical distance snapped to whole pixels: DspDocToPixelsYDiv and back to document units.
[[nodiscard]] WORD DspSnapToPixelY(const VIEWSTATE* pView, WORD d);
// A horizontal distance snapped to whole pixels: ((d + h) / n) * m with the view's ratio words
// n and m (wScaleDiv, wScaleMul) and h half of n with the sign of d, so that halves go away
// from zero.
[[nodiscard]] SHORT DspSnapToPixelX(const VIEWSTATE* pView, SHORT d);
