// dragtip.h: the drag tip, the small pop-up that follows the pointer during a drag with one or two
// measurements or a line of text, and the values it shows for a marker or guideline drag.
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

// The two values: 0xF0F0 in both shows the free text; 0xFFFF as the second shows one value.
inline constexpr WORD kDragTipText = 0xF0F0;
inline constexpr WORD kDragTipNoValue = 0xFFFF;
// The free-text buffer (59 bytes and the terminator).
inline constexpr size_t kDragTipTextMax = 60;
// A caption's buffer before the tip copies it.
inline constexpr size_t kDragTipCaptionMax = 80;
// The threshold ruler markers and guidelines pass: the tip stays for moves up to this.
inline constexpr int kDragTipThreshold = 10;

// The tip record, owned by the tip window (window long 0).
struct DRAGTIPINFO {
    HFONT hFont;        // font of the text; deleted with the tip
    int x, y;           // screen position as last placed
    HWND hOwner;        // the tip stays inside this window's rectangle
    WORD wThreshold;    // pixels within which the tip is not moved
    char* pszPrefix;    // drawn in front of everything, or null
    char* pszLabel;     // written between the two values, or null
};

// Destroys any tip, then creates the tip owned by hOwner, visible at once with both values 0;
// prefix and label are copied (either may be null). Answers the tip window.
HWND FrmCreateDragTip(HWND hOwner, int nThreshold, LPCSTR pszPrefix, LPCSTR pszLabel);
// Ends a caption that stands before a value in the tip (a marker's or a guideline's name) with
// ": ", so the value does not run into it; an empty caption, or one with no room left in its
// cch-byte buffer, stays as it is.
void FrmDragTipCaption(char* pszCaption, size_t cch);
// Destroys the tip when one exists; the handle is cleared in every case.
void FrmDestroyDragTip();
// The tip window, null when there is none.
[[nodiscard]] HWND FrmDragTipHandle();
// Whether a tip exists and is visible.
[[nodiscard]] BOOL FrmDragTipShown();
// Stores the two values; a visible tip is invalidated when they change.
void FrmSetDragTipValues(WORD wFirst, WORD wSecond);
// Shows free text (at most 59 bytes, cut at a character boundary).
void FrmSetDragTipText(LPCSTR pszText);
// The text the tip shows now, written to pszOut (cchOut bytes with the terminator).
void FrmDragTipText(char* pszOut, size_t cchOut);
// The size the text needs (null hdc: the tip's own; null text: the tip's text). 0 without a tip.
BOOL FrmMeasureDragTip(HDC hdc, LPCSTR pszText, SIZE* pSize);
// Works out the tip's place and size at the screen point (null: by the pointer); 1 when it had to
// change (and with fMove it moved), 0 when it may stay.
BOOL FrmPlaceDragTip(BOOL fMove, const POINT* pPoint);
// Places and shows a hidden tip without activating it.
void FrmShowDragTip(const POINT* pPoint);
// The stored top and bottom of the guide line an indent or tab drag from the document window draws.
void FrmGuideLineExtent(HWND hClient, HDC hdc, LONG lTarget);
// Computes the two values of the marker drag under way and shows them in the tip.
void FrmUpdateGuidelineReadout();
