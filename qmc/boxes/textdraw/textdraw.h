// textdraw.h: the text-drawing object through which text inside graphics is drawn: the current
// face, attributes and sizes turned into a font of the graphics font layer, character widths,
// fallback fonts per character, a stack of saved font states, and runs of characters handed with
// the graphics interface's transform to its user's output routines.
#pragma once

#include "format/fonts/gfxfonts.h"
#include "platform/maker/vgx/gimatrix.h"
#include "platform/win/wintypes.h"

struct CGIBASE;
struct DAMLIST;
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
// The no-map bit of TEXTDRAW::wMapFlags: fonts are not mapped to the object's code page.
inline constexpr WORD kTdNoMap = 0x8000;
// Fallback fonts tried for one character.
inline constexpr int kTdMaxFallbacks = 16;

// The user's part: the transform routine (the run's font and the interface's matrix) and the
// text-output routine (x, y in picture units rounded, the run of cch characters, the matrix and
// the characters' widths); each answers 0 or a failure. The begin and end of a text run bracket
// a user's drawing of text (TextDrawRunBegin, TextDrawRunEnd); null where the output has nothing
// to set up or release, as for users without a display.
struct TEXTDRAWOUTPUT {
    int (*pfnTransform)(TEXTDRAW* pTd, WORD wHandle, const CTFMMATRIX& matrix);
    int (*pfnText)(TEXTDRAW* pTd, WORD wHandle, LONG x, LONG y, const WCHAR16* pRun, int cch, const CTFMMATRIX& matrix,
                   const LONG* pWidths);
    void* pUser;
    void (*pfnRunBegin)(TEXTDRAW* pTd) = nullptr;
    void (*pfnRunEnd)(TEXTDRAW* pTd) = nullptr;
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
    // The user's descriptor list (TextDrawSetFontFromBlock) and the document's font list of
    // FONTENTRY records (TextDrawSetFontByIndex); null where the user has none.
    const OFTFontDescriptor* pDescriptors = nullptr;
    WORD cDescriptors = 0;
    DAMLIST* pFontList = nullptr;
    // The font-list entry made current last and the face it registered (kEngNoFont: none).
    WORD wFontIndex = kEngNoFont;
    WORD wFontIndexFace = kEngNoFont;
    // Code pages: set by the user when fonts are to be mapped to the object's code page;
    // kTdNoMap set by TextDrawSetNoMap holds the mapping off; 0 is no code page.
    bool fMapCodePages = false;
    WORD wMapFlags = 0;
    WORD wCodePage = 0;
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
// Makes entry iIndex of the user's descriptor list current (registered with the font layer,
// an equal descriptor's id reused) and selects: 0, or 1 when there is no such entry, it cannot
// be registered or the font cannot be selected. The sizes stay as they are.
int TextDrawSetFontFromBlock(TEXTDRAW* pTd, WORD iIndex);
// Makes entry iIndex of the document's font list current (an index past the list's end means
// 0): its descriptor registered, both sizes taken from its first size entry (12 points when it
// has none), then selected. Nothing changes (0) when that entry is current already; 1 when the
// list or the entry cannot be had or the font cannot be selected.
int TextDrawSetFontByIndex(TEXTDRAW* pTd, WORD iIndex);
[[nodiscard]] WORD TextDrawGetHandle(const TEXTDRAW* pTd);
// The current font's record: 0, or 1 without one.
int TextDrawGetMetrics(const TEXTDRAW* pTd, ENGFONTRECORD* pRecord);
// A copy of the current font's record, locked afresh: 0, or 1 when it cannot be locked.
int TextDrawGetFontRecord(TEXTDRAW* pTd, ENGFONTRECORD* pRecord);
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
// TextDrawString at a fixed x: the same drawing and answer, the end position not given back.
int TextDrawStringAt(TEXTDRAW* pTd, LONG lX, LONG lY, const WCHAR16* pString, int nAlign);
// Sets (fNoMap true) or clears the no-map bit.
void TextDrawSetNoMap(TEXTDRAW* pTd, bool fNoMap);
// Stores the code page fonts are mapped to; while mapping is on (fMapCodePages, no kTdNoMap)
// and the current font's code page differs, the font is mapped to it (DspFontMapCodePage).
// 0, or 1 when the mapping failed (an unknown code page: the font stays as it was).
int TextDrawSetCodePage(TEXTDRAW* pTd, WORD wCodePage);
// The begin and end of a text run: the output's brackets, nothing where it has none.
void TextDrawRunBegin(TEXTDRAW* pTd);
void TextDrawRunEnd(TEXTDRAW* pTd);
// Releases the saved frames and the fonts.
void TextDrawFree(TEXTDRAW* pTd);

// The output of drawings on the screen: each run drawn by the display's graphics text hook
// (DspGfxTextHooks) in the run's font on the object's graphics interface, the characters
// mapped to Unicode. 1 for a run the hook refuses or a character that maps to none. Its run
// brackets are the display's text-run begin and end.
extern const TEXTDRAWOUTPUT kTextDrawDisplayOutput;

// Tests: while set, the frame of the next push cannot be had.
extern bool g_fTextDrawFrameFails;
