// gfxfonts.h: fonts for text inside graphics, as the text-drawing object asks for them: faces
// registered by descriptor, a font of a face at a size, its attribute variant, its record of
// measures, character widths and the fonts to fall back on for a character the font lacks. All
// of it over one font document of the font library; measures are document units (1/1200 inch).
#pragma once

#include "platform/maker/oft/oft.h"

struct FONTENTRY;

#include <array>
#include <memory>
#include <vector>

// A font's record as the graphics text reads it: the four height measures and the code page the
// font's characters are mapped to (0: none).
struct ENGFONTRECORD {
    WORD wAscent = 0;
    WORD wDescent = 0;
    WORD wHeight = 0;            // ascent plus descent
    WORD wInternalLeading = 0;
    WORD wCodePage = 0;
    WORD wSize = 0;              // the em size
};

// One font of the context: its face, size, attribute bits and the library's font.
struct ENGGFXFONT {
    WORD wFace = 0;
    WORD wSize = 0;
    WORD wAttrs = 0;
    CActualFont* pFont = nullptr;
    ENGFONTRECORD rec;
    // Widths of the 256 codes of each character set asked so far (null: not asked yet).
    std::vector<std::unique_ptr<std::array<int, 256>>> widths;
};

// The context through which graphics text looks fonts up: the font document, the registered
// face descriptors (a face id is an index) and the fonts made (a handle is an index).
struct ENGFONTCTX {
    COFTDocument* pDoc = nullptr;
    std::vector<OFTFontDescriptor> faces;
    std::vector<std::unique_ptr<ENGGFXFONT>> fonts;
    ENGFONTCTX() = default;
    ENGFONTCTX(const ENGFONTCTX&) = delete;
    ENGFONTCTX& operator=(const ENGFONTCTX&) = delete;
    ~ENGFONTCTX();
};
inline constexpr WORD kEngNoFont = 0xFFFF;
// The font attributes a variant is asked for (bits 7 to 15 of the attribute word: outline,
// italic, shadow, redline, double underline, bold, strikeout, underline, small capitals).
inline constexpr WORD kEngFontAttrMask = 0xFF80;

// Registers a face descriptor (an equal one already registered is reused); its id, or
// kEngNoFont when memory runs out.
WORD EngFontRegisterFace(ENGFONTCTX* pCtx, const OFTFontDescriptor& desc);
// The font of face wFace at wSize document units: 0 and its handle, or 1 when the face is not
// registered, the size is 0 or the library has no face of that family.
int EngFontSelectFace(ENGFONTCTX* pCtx, WORD wFace, WORD wSize, WORD* pwHandle);
// The variant of a font with the attribute bits (kEngFontAttrMask) asked of the library; the font
// itself when the bits ask for none. 0 and its handle, 1 for an unknown handle.
int EngFontSelectVariant(ENGFONTCTX* pCtx, WORD wHandle, WORD wAttrs, WORD* pwHandle);
// The record of a font; null for an unknown handle.
[[nodiscard]] const ENGFONTRECORD* EngFontLock(ENGFONTCTX* pCtx, WORD wHandle);
// The width of a program character (high byte its set, low byte its code): 0 and the width when
// the font's face has it, 1 when it lacks it.
int EngFontCharWidth(ENGFONTCTX* pCtx, WORD wHandle, WCHAR16 ch, LONG* plWidth);
// The next font after wHandle's own face, in the library's fallback order, that has the
// character, at the same size: 0 and its handle, 1 when there is none.
int EngFontNextFallback(ENGFONTCTX* pCtx, WORD wHandle, WCHAR16 ch, WORD* pwHandle);
// Makes the widths of one character set of a font resident (they are otherwise loaded at the
// set's first character): 0, or 1 for an unknown handle.
int EngFontLoadWidths(ENGFONTCTX* pCtx, WORD wHandle, BYTE bSet);
// Records the code page a font's characters are mapped to: 0, or 1 for an unknown handle.
int EngFontSetCodePage(ENGFONTCTX* pCtx, WORD wHandle, WORD wCodePage);
// The face descriptor of an entry of the document's font list at wSize document units: the
// entry's face and style names, its header values. 0, or 1 when the entry has no face name.
int EngFontDescFromEntry(const FONTENTRY& entry, WORD wSize, OFTFontDescriptor* pDesc);
// The library's font of a handle; null for an unknown one.
[[nodiscard]] CActualFont* EngFontActual(ENGFONTCTX* pCtx, WORD wHandle);
