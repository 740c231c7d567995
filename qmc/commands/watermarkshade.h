// watermarkshade.h: the shade of a watermark's text and of its images.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// ChangeWatermarkTextShade (Amount): TextShade with the same parameters, over the selection or,
// without one, from the top of the current text so that it shades the whole watermark text.
int ChangeWatermarkTextShade(CQMToken* pToken);
// ChangeWatermarkGraphicShade (Amount, a percentage): the brightness 1 - Amount/100 (16.16) for
// the image of the box being edited, else for every image box of the current text. Nothing
// without a parameter. Answers 0.
int ChangeWatermarkGraphicShade(CQMToken* pToken);
// envWatermarkGraphicShade (0x41EF): one enumeration cell, 100 - 100 x the brightness of the first
// image box of the current text (rounded), or 255 when there is none, when that is out of range,
// or when an engine failure interrupted the visit before a brightness was read.
TOKENPARAM* EdtWatermarkShadeQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
