// viewturn.h: the turning rule of the view operations and the views that slots act on.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;
struct VIEWOPS;

inline constexpr LONG kVwAngle90 = 0x5A0000;    // 16.16 degrees
inline constexpr LONG kVwAngle180 = 0xB40000;
inline constexpr LONG kVwAngle270 = 0x10E0000;
inline constexpr LONG kVwAngle360 = 0x1680000;

// An offset (a, b) turned by a 16.16 angle: (a, b) at 0 or 360 degrees, (-b, a) at 90, (-a, -b)
// at 180, (b, -a) at 270; any other angle leaves it unchanged.
void VwTurnOffset(LONG lAngle, LONG a, LONG b, LONG* pa, LONG* pb);
// The inverse of VwTurnOffset.
void VwTurnBack(LONG lAngle, LONG a, LONG b, LONG* pa, LONG* pb);
// The view that operations without a view argument act on (that of the last BeginDraw), or null.
[[nodiscard]] VIEWSTATE* VwDrawingView();
// The operations table of the engine's current view, for the template defaults that forward;
// null when there is no current view or it has no table.
[[nodiscard]] const VIEWOPS* VwCurrentOps();
