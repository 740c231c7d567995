// seams.h: what the display's graphics text asks of the font library until the line content
// drawing adds it.
#pragma once

#include "platform/win/wintypes.h"

class COFTDocument;
class CActualFont;

// The handle the stand-in answers; tests set it.
extern HFONT g_hOftFontHandleSeam;
// SEAM: the GDI font of an actual font at its size on its document's device; answers
// g_hOftFontHandleSeam (null: none). The font library will make and keep one per actual font.
[[nodiscard]] HFONT oftdocGetFontHandle(COFTDocument* pDoc, CActualFont* pFont);
