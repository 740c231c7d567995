// gfxtext.h: what the graphics interface asks of the display when its drawings hold text: the
// size-attribute scaling of such text and the shape object's four answers.
#pragma once

#include "platform/win/wintypes.h"

class CActualFont;
struct CGIBASE;

// The graphics text object the box engine builds for the graphics interface.
struct GFXTEXTOBJ {
    CGIBASE* device;          // the graphics device drawn on
    CActualFont* font;        // the actual font of its display font slot; null none
    WORD sizeAttrs;           // kGfxSize* in the low seven bits
    WORD percent;             // the scale, 100 natural
    signed char outline;      // negative: never drawn through outlines
    LONG width;               // the text's width and height values, scaled by the size attributes
    LONG height;
};

// Size attributes (low seven bits of GFXTEXTOBJ::sizeAttrs).
enum : WORD {
    kGfxSizeDouble = 0x01,    // x 2
    kGfxSizeOneHalf = 0x02,   // x 3 / 2
    kGfxSizeLarge = 0x04,     // 120 %
    kGfxSizeSmall = 0x08,     // 80 %
    kGfxSizeFineMask = 0x70,  // 60 %
    kGfxSizeOwnOutline = 0x8000,  // a font without outlines leaves such a fill to the interface
};

// A value scaled by size attributes in integer arithmetic (the first of double, one and a half,
// large, small and fine that is set; none: the value itself).
[[nodiscard]] LONG DspScaleBySizeAttrValue(LONG lValue, WORD wAttrs);
// The object's width and height scaled by its size attributes.
[[nodiscard]] LONG DspScaleBySizeAttr(const GFXTEXTOBJ& obj);
[[nodiscard]] LONG DspScaleHeightBySizeAttr(const GFXTEXTOBJ& obj);

// The text capabilities the graphics interface is told (DspGfxTextCaps).
enum : int {
    kGfxCapsScalable = 0x02,  // characters scale to any size
    kGfxCapsTurn90 = 0x10,    // characters turn by quarter turns
    kGfxCapsTurnAny = 0x20,   // characters turn by any angle (always for an outline font)
    kGfxCapsOwnText = 0xEE,   // a font of type 5: the interface draws the text itself
};
// Font types as the font library's face type gives them.
inline constexpr int kGfxFontOutline = 4;
inline constexpr int kGfxFontOwnText = 5;
// The font type of an actual font: 4 for an outline (TrueType) face, 0 for anything else or
// without a font.
[[nodiscard]] int DspGfxFontType(CActualFont* pFont);
// 0 without a font; kGfxCapsOwnText for font type 5; else the device's TEXTCAPS as kGfxCaps*
// bits, with kGfxCapsScalable for an outline font and kGfxCapsTurnAny for font type 4.
[[nodiscard]] int DspGfxTextCaps(const GFXTEXTOBJ& obj);

// The font the select-font hook put into a DC last.
struct GFXFONTCACHE {
    HDC hdc;
    CActualFont* font;
    BOOL fOutlineFill;        // the outline-fill state of the string drawn last
};
extern GFXFONTCACHE g_dspGfxFont;
// Selects the GDI font of the object's actual font into its device's DC unless that pair is the
// cached one; records the pair and clears the outline-fill state. 0, or 1 without DC or font.
int DspGfxSelectFont(const GFXTEXTOBJ& obj);
// Forgets the cached pair.
void DspGfxForgetFont();
// Selects ANSI_VAR_FONT into the cached DC and forgets the pair.
void DspGfxReleaseFont();

// The brackets of a text run drawn on the screen through the graphics interface: the begin
// forgets the cached pair, so that the run's first string selects its font into whatever DC
// it draws on; the end selects ANSI_VAR_FONT back into the DC the run drew on, so that no font
// of the run stays selected there.
void DspTextRunBegin();
void DspTextRunEnd();

// How a string's text stands (the transform record the graphics interface hands over).
struct GFXTEXTXFORM {
    BYTE rotation;            // 0 upright, 1 turned by 90 degrees, 2 by 180, 3 by 270
};
inline constexpr int kGfxMaxChars = 254;   // longer strings are refused

// The escapement of a rotation code, tenths of a degree (1: 900, 2: 1800, 3: 2700; else 0).
[[nodiscard]] int DspGfxEscapement(BYTE bRotation);
// The device advances of n characters at (x, y) with design advances pAdvances (document
// units): the transformed running sums taken apart, so that rounding does not add up.
void DspGfxDeviceAdvances(const CGIBASE& device, LONG x, LONG y, const LONG* pAdvances, int n, int* pOut);
// Draws cch characters of pText at (x, y) (document units, baseline) on the object's device.
// A text fill GDI cannot show (not plain, or the outline colour not the fill colour) of an
// outline font goes through the glyph outlines as Polyline and BSpline records of a region per
// character, filled (and outlined with an outline colour), the transform moved by each advance
// and scaled by the object's percentage; an object whose outline byte is negative never does.
// Otherwise
// on a "Display" DC made for the call for a device of kind 0 or '4', else on the device's DC;
// the text colour the device's text-fill colour, the background transparent, the characters at
// the device advances. The DC's font is used when it was made for the transformed size (at the
// device's resolution, scaled by the object's percentage); otherwise a font is made for the call
// from the actual font's metrics, sized by the size-attribute height and turned by the rotation
// code. Answers 0 when drawn, 1 for more than 254 characters, without a DC or font, or when no
// font can be made. Background mode, text colour and alignment are as before afterwards.
int DspGfxDrawText(const GFXTEXTOBJ& obj, LONG x, LONG y, const WCHAR* pText, int cch, const GFXTEXTXFORM& xf,
                   const LONG* pAdvances);

// The text hooks the box engine hands to the graphics interface, in its order: query text
// capabilities, draw a string, an empty entry, select the font.
struct DSPGFXTEXTHOOKS {
    int (*pfnTextCaps)(const GFXTEXTOBJ& obj);
    int (*pfnDrawText)(const GFXTEXTOBJ& obj, LONG x, LONG y, const WCHAR* pText, int cch, const GFXTEXTXFORM& xf,
                       const LONG* pAdvances);
    void* pReserved;
    int (*pfnSelectFont)(const GFXTEXTOBJ& obj);
};
// The process-wide table.
[[nodiscard]] const DSPGFXTEXTHOOKS& DspGfxTextHooks();

// The face of graphic placeholders for a language code of the interface ("EN"), or the default
// "Times New Roman Regular" for a language without a row (or none).
[[nodiscard]] const char* DspPlaceholderFace(LPCSTR pszLanguage);
// Draws texts uFirst and uSecond of the language resources where a graphic cannot be shown: both
// laid out in the placeholder face (interned in the string pool), scaled to the device's view
// port width over the wider text, the first centred with its vertical centre at the view port's
// middle, the second one line below it. The device's transform is as before afterwards; nothing
// is drawn without a view port or a face.
void DspGfxDrawPlaceholder(CGIBASE* pDevice, UINT uFirst, UINT uSecond);

// The shape object's answers; each returns 0 unless said otherwise.
inline constexpr BYTE kDspShapeTextKindActive = 72;   // 'H'
inline constexpr BYTE kDspShapeTextKindPlain = 32;
inline constexpr BYTE kDspShapeTextKindTurns = 0x40;  // added when the text does not stay upright
// 72 while the shape object's state query is non-zero; else 32, plus 0x40 when its flag byte 1
// lacks 0x10. 1 without a shape object.
int DspShapeTextKind(BYTE* pbKind);
// The pair (0, 60) and no pointer.
int DspShapeDefaultMetrics(LONG* plPair, void** ppOut);
// With a non-zero state: (2, 4, 3 for kind 4 else 0); else (3, 3 for flag 1 else 1, 0).
int DspShapeTextModes(int nFlag, int nKind, int* pA, int* pB, int* pC);
// While a shape is edited, its two edit offsets; 1 (nothing written) when none is.
int DspShapeGetOffsets(WORD* pwX, WORD* pwY);
