// ctlpaintseams.h: the dialog framework's painting of picture buttons and of greyed static
// texts, as the feature bars call them, until the dialog framework's own drawing is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: draws picture hbm centred on button hButton, crTransparent left out. The dialog
// framework will also draw the button's pushed and focused states; today the picture is drawn
// plainly into the button's window.
void DlgPaintBitmapButton(HWND hButton, HBITMAP hbm, COLORREF crTransparent);
// SEAM: draws the text of the disabled static hStatic greyed (embossed in the framework's
// drawing); today in COLOR_GRAYTEXT over the button face.
void DlgDrawDisabledStatic(HWND hStatic);
