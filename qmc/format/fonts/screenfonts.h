// screenfonts.h: the display fonts and drawing objects of the screen's own parts: the ruler's font,
// the reveal-codes window's font and one-row bitmap, the interface font and the pens and brushes
// of owner-drawn menus.
#pragma once

#include "platform/win/wingdi.h"

class CFont;

// The ruler's display font and what is measured from it.
struct DSPRULERFONT {
    HFONT hFont;               // "Small Fonts", made once; null until then
    TEXTMETRICA tm;
    int nTextHeight;           // ascent plus descent of the font, pixels
    int nRowHeight;            // the ruler's text row: max((h - 1) / 3 + the ruler measure, h)
};
extern DSPRULERFONT g_dspRuler;

// The reveal-codes drawing state, shared by every reveal-codes window.
struct DSPREVEALFONT {
    HDC hdcMem;                // memory DC with the stock variable font, white brush, black pen
    HFONT hFont;               // the reveal-codes display font
    HBITMAP hBitmap;           // full screen wide, one row + 1 high, selected into hdcMem
    HGDIOBJ hPrevBitmap;       // what it replaced
    TEXTMETRICA tm;
    int rcLineHeight;          // text height - 2, made odd
    int rcRowHeight;           // line height + 4, made even
    int rcCodeInset;           // row height x 3 / 8
    int cUsers;                // reveal-codes windows that use the objects
};
extern DSPREVEALFONT g_dspReveal;

// The pens and brushes of owner-drawn menus.
struct DSPMENUOBJECTS {
    HPEN hTextPen;             // menu-text colour
    HBRUSH hMenuBrush;         // menu colour
    HPEN hHighlightTextPen;    // highlighted-text colour
    HBRUSH hHighlightBrush;    // highlight colour
};
extern DSPMENUOBJECTS g_dspMenu;

// The error the ruler's font failure records: class 4 (start-up), code 4035.
inline constexpr int kDspRulerFontError = 4035;

// The reveal-codes measures from a text height (pixels): line height h - 2 made odd, row height
// line height + 4 made even, code inset row height x 3 / 8.
void DspRevealMeasures(int nTextHeight, int* pnLine, int* pnRow, int* pnInset);
// The reveal-codes font's character set by country id 0 to 5 (0, 128, 129, 136, 134, 0; other ids 0).
[[nodiscard]] BYTE DspRevealCharSet(int nCountry);

// Makes the ruler's display font once and measures from it: 1 when it exists; 0 when it cannot be
// made, which records error class 4, code 4035 and removes the ruler. Sets the zoom scale to 100
// percent when none is set yet.
[[nodiscard]] int DspSetupRulerFont();
// Deletes the ruler's font when it exists.
void DspDeleteRulerObjects();
// (Re)makes the reveal-codes drawing state for the window: a memory DC from the window's DC with
// the stock objects, the previous objects deleted; the display font from the "Font Face" (or the
// country's face outside country 0) and "Font Size" settings; the measures; a bitmap as wide as the
// screen and a row + 1 high. Refreshes the window's code descriptions and posts it WM_SIZE
// (SIZE_RESTORED) with its size record when it has one. Counts the window as a user.
void DspSetupRevealCodesFont(HWND hWnd);
// Deletes the reveal-codes font and bitmap when fForce is set or, after one user less, when no
// window uses them any more.
void DspDeleteRevealObjects(BOOL fForce);
// Attaches the system's message font to the font object: 1, or 0 when the system call or the
// font fails.
[[nodiscard]] int DspCreateInterfaceFont(CFont& font);
// Makes the menu pens and brushes once: 1 when they exist; 0 when one cannot be made or the menu
// library cannot be initialised.
[[nodiscard]] int DspCreateMenuObjects();
