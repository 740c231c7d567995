// swatch.h: the swatch buttons of the property bar (line styles, fills, colours, arrows): the
// button's record and its paint.
#pragma once

#include "platform/win/wintypes.h"

// Bits of BARSWATCH::wState.
enum : WORD {
    kSwatchRaised = 0x01,        // raised with soft edges
    kSwatchFocus = 0x02,         // a focus rectangle inside the edge
    kSwatchPressed = 0x08,       // pressed: a sunken outer edge, before any other look
};
inline constexpr WORD kSwatchKindFirst = 1;
inline constexpr WORD kSwatchKindLast = 35;

// A swatch button's record, kept as the button window's user data (GWLP_USERDATA) by the bar
// that made the button.
struct BARSWATCH {
    WORD wState;                 // kSwatch* bits
    WORD wKind;                  // what the face shows: kSwatchKindFirst to kSwatchKindLast
    DWORD dwValue;               // the kind's value: a colour, a line style, a fill, an arrow
};

// Paints the swatch button into a memory bitmap of its client size and copies that to the
// window: the button face colour, the edge by the state word (pressed: sunken outer; else
// raised: raised with soft edges), a focus rectangle inside it when asked, and, when the window
// is enabled and its kind is 1 to 35, the kind's content inside the edge. A window without a
// record, or of no size, gets nothing. Answers 1 when it painted.
int BarSwatchPaint(HWND hWnd);

// SEAM: draws the content of a swatch kind (1 to 35) into the rectangle: the property bar's
// line styles, fills, colours and arrows. The stand-in records the kind and fills the
// rectangle with the value as a colour for the colour kinds' sake.
void BarDrawSwatchKind(HDC hdc, const RECT& rc, const BARSWATCH& swatch);
