// webdraw.h: the two control fonts web controls are measured (CHTMLElement::GetSize) and drawn
// with, the pieces controls are drawn from (webcontrols.cpp), and their exit clean-up.
#pragma once

#include "platform/win/wintypes.h"

#include <memory>
#include <vector>

class CHTMLElement;

// The cached control font: 1 the proportional face at 12 points, 2 the fixed face at 10 points,
// made on first use (the platform's stock fonts when they cannot be made); null for any other
// number.
[[nodiscard]] HFONT WebGetControlFont(int n);
// Deletes the control fonts that were made (a stock font is never deleted).
void WebFreeControlFonts();

// The three system-colour pens (3D light, button highlight, button shadow), made once.
void WebCreateControlPens();
void WebFreeControlPens();
// Exit clean-up: the fonts and pens that were made and the applet host, then the web-browse
// library. Answers 1.
void FilFreeWebDrawingObjects();
int WebFreeDrawingObjects();

// The texts (attribute 168) of the text-run elements among the siblings joined with the
// separator, in a new block freed with WebFreeJoinedText; null when there is none.
[[nodiscard]] char* WebJoinTextChildren(const std::vector<std::unique_ptr<CHTMLElement>>& siblings,
                                        LPCSTR pszSeparator);
void WebFreeJoinedText(char* psz);
// A push button's face in the box: arrow 0 none, 1 up, 2 down, 3 left, 4 right; the text (may
// be null) centred on one line in font 1.
void WebDrawButtonFace(HDC hdc, RECT rc, int nArrow, BOOL fRaised, LPCSTR pszText);
// One cell of a strip bitmap of the language library centred in the box, light grey
// transparent; with fFill the cell's inside is first filled with the window colour.
void WebDrawBitmapControl(HDC hdc, const RECT& rc, WORD wBitmap, int cCells, int iCell, BOOL fFill);
// The radio button's cell (checked or clear) centred in the box over a window-colour disc.
void WebDrawRadioButton(HDC hdc, const RECT& rc, BOOL fChecked);
