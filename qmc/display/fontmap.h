// fontmap.h: fonts of text in graphics mapped to a code page: the program's character set that
// holds a code page's own letters, and the mapping of a font of the graphics font layer to it.
#pragma once

#include "format/fonts/gfxfonts.h"

// The character set that holds the letters of a Windows code page beyond ASCII (1250, 1252,
// 1254, 1257, 1258 the Latin letters with diacritics; 1251 Cyrillic; 1253 Greek; 1255 Hebrew;
// 1256 Arabic; 932, 949, 936, 950 the Japanese, Korean, simplified and traditional Chinese
// sets); -1 for a code page no set stands for.
[[nodiscard]] int DspCodePageCharSet(UINT uCodePage);

// Maps font wHandle of the context to a code page: the widths of the page's character set are
// made resident and the font's record takes the code page. 0, or 1 (the font as it was, its
// characters drawn as they stand) for an unknown handle or a code page no set stands for.
int DspFontMapCodePage(ENGFONTCTX* pCtx, WORD wHandle, WORD wCodePage);
