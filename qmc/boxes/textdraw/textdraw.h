// textdraw.h: the text-drawing object through which text inside graphics is drawn: the current
// face, attributes and sizes turned into a font of the graphics font layer, character widths,
// fallback fonts per character, a stack of saved font states, and runs of characters handed with
// the graphics interface's transform to its user's output routines.
#pragma once

#include "format/fonts/gfxfonts.h"
#include "platform/maker/vgx/gimatrix.h"
#include "platform/win/wintypes.h"

class CGIBASE;
struct TEXTDRAW;

// Attribute flags: the relative sizes (0x7F, scaled as the display scales size attributes) and
// the font attributes passed to the font layer (kEngFontAttrMask).
enum : WORD {
    kTdExtraLarge = 0x01, kTdVeryLarge = 0x02, kTdLarge = 0x04, kTdSmall = 0x08, kTdFine = 0x10,
    kTdSuperscript = 0x20, kTdSubscript = 0x40, kTdSizeMask = 0x7F,
};
// Results of the frame stack.
inline constexpr int kTdErrNoMemory = 0x02010002;
inline constexpr int kTdErrNoFrame = 0x0201000B;
// Fallback fonts tried for one character.
inline constexpr int kTdMaxFallbacks = 16;

// The user's part: the transform routine (the run's font and the interface's matrix) and the
// text-output routine (x, y in picture units rounded, the run of cch characters, the matrix and
// the characters' widths); each answers 0 or a failure.
struct TEXTDRAWOUTPUT {
    int (*pfnTransform)(TEXTDRAW* pTd, WORD wHandle, const CTFMMATRIX& matrix);
    int (*pfnText)(TEXTDRAW* pTd, WORD wHandle, LONG x, LONG y, const WCHAR16* pRun, int cch, const CTFMMATRIX& matrix,
                   const LONG* pWidths);
    void* pUser;
};

// A saved font state.
struct TEXTDRAWFRAME {
    WORD wFace, wAttrs, wSize, wSize2, wHandle;
    TEXTDRAWFRAME* pPrev;
};

struct TEXTDRAW {
    WORD wFace = kEngNoFont;
    WORD wAttrs = 0;
    WORD wSize = 0;
    WORD wSize2 = 0;
    WORD wHandle = kEngNoFont;
    TEXTDRAWFRAME* pFrames = nullptr;
    ENGFONTCTX fonts;
    const TEXTDRAWOUTPUT* pOutput = nullptr;
    const ENGFONTRECORD* pRecord = nullptr;
    WORD wNormalHeight = 0;
    CGIBASE* pGi = nullptr;
    TEXTDRAW() = default;
    TEXTDRAW(const TEXTDRAW&) = delete;
    TEXTDRAW& operator=(const TEXTDRAW&) = delete;
    ~TEXTDRAW();
};

// Binds the object to a font document, a graphics interface and its user's output.
void TextDrawInit(TEXTDRAW* pTd, COFTDocument* pDoc, CGIBASE* pGi, const TEXTDRAWOUTPUT* pOutput);
// Selects the font for the face, attributes and size: 0, or 1 (handle kEngNoFont) without a
// face, a font or its record.
int TextDrawSelectFont(TEXTDRAW* pTd);
// Makes a face descriptor current (registered with the font layer) and selects.
int TextDrawSetFace(TEXTDRAW* pTd, const OFTFontDescriptor& desc);
// Both sizes (document units); selects.
int TextDrawSetSize(TEXTDRAW* pTd, WORD wSize);
// 16.16 sizes rounded to the nearest unit, at most 0x7FFF: size b, second size a; selects.
int TextDrawSetSizes(TEXTDRAW* pTd, LONG a, LONG b);
// New attribute flags: stored and selected when they differ.
int TextDrawSetAttributes(TEXTDRAW* pTd, WORD wAttrs);
[[nodiscard]] WORD TextDrawGetHandle(const TEXTDRAW* pTd);
// The current font's record: 0, or 1 without one.
int TextDrawGetMetrics(const TEXTDRAW* pTd, ENGFONTRECORD* pRecord);
// Saves face, attributes, sizes and handle; kTdErrNoMemory when the frame cannot be had.
int TextDrawPush(TEXTDRAW* pTd);
// Brings the state saved last back; kTdErrNoFrame when none is saved.
int TextDrawPop(TEXTDRAW* pTd);
// A character's width in the current font, or in the first fallback font that has it: 0, or 1
// when no font has it.
int TextDrawCharWidth(TEXTDRAW* pTd, WCHAR16 ch, LONG* plWidth);
// The sum of the widths of a zero-ended string; 1 when a character has no font.
int TextDrawStringWidth(TEXTDRAW* pTd, const WCHAR16* pString, LONG* plWidth);
// Draws a zero-ended string at (*plX, lY) (16.16 picture units, baseline) aligned 0 left, 1
// right, 2 centre: each character in the current font or the first of at most kTdMaxFallbacks
// fallback fonts that has it, in runs of one font. *plX moves past the string. 0, or 1 when a
// character has no font (nothing from it on is drawn) or memory runs out.
int TextDrawString(TEXTDRAW* pTd, LONG* plX, LONG lY, const WCHAR16* pString, int nAlign);
// Releases the saved frames and the fonts.
void TextDrawFree(TEXTDRAW* pTd);

// The output of drawings on the screen: each run drawn by the display's graphics text hook
// (DspGfxTextHooks) in the run's font on the object's graphics interface, the characters
// mapped to Unicode. 1 for a run the hook refuses or a character that maps to none.
extern const TEXTDRAWOUTPUT kTextDrawDisplayOutput;

// Tests: while set, the frame of the next push cannot be had.
extern bool g_fTextDrawFrameFails;
