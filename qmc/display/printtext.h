// printtext.h: what the page display gives the print view for text and pictures: the text font
// record of the text path with its size scaling, and the notice drawn in place of a picture the
// printer cannot print.
#pragma once

#include "platform/win/wintypes.h"

class CActualFont;
struct CGIBASE;
struct GFXRECORDREADER;

// A font of the text path: the actual font, its two size values (document units) and its size
// flags (0x01 double, 0x02 one and a half, 0x04 large, 0x08 small, any other of 0x7F smaller).
struct DSPTEXTFONT {
    CActualFont* font;      // null: the text has no actual font
    WORD wFirstSize;
    WORD wSecondSize;
    BYTE bSizeFlags;
};
inline constexpr BYTE kDspSizeDouble = 0x01;
inline constexpr BYTE kDspSizeOneAndHalf = 0x02;
inline constexpr BYTE kDspSizeLarge = 0x04;
inline constexpr BYTE kDspSizeSmall = 0x08;
inline constexpr BYTE kDspSizeFlags = 0x7F;

// The record's first (second) size value scaled by its size flags: unchanged without any of the
// flags 0x7F, doubled with 0x01, times one and a half with 0x02, else 120 percent with 0x04,
// 80 percent with 0x08, 60 percent with any other of the flags; cut to 16 bits.
[[nodiscard]] WORD DspScaleFirstSize(const DSPTEXTFONT& rec);
[[nodiscard]] WORD DspScaleSecondSize(const DSPTEXTFONT& rec);

// What the notice stand-in saw; tests read it.
struct DSPNOTICESEAMS {
    int nDrawn = 0;
    UINT uFirst = 0, uSecond = 0;   // the string numbers of the last notice
};
extern DSPNOTICESEAMS g_dspNoticeSeams;
// SEAM: draws strings uFirst and uSecond as two lines of text in the picture's place, scaled so
// that the longer fits the picture's viewport and centred in it. The stand-in records the call;
// the page display will draw the lines through the graphics device.
void DspDrawPictureNotice(CGIBASE* pDevice, GFXRECORDREADER* pReader, UINT uFirst, UINT uSecond);
