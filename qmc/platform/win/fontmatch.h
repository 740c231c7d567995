// fontmatch.h: fonts for GDI: a LOGFONT matched to an installed face through fontconfig
// (with the metric-compatible Liberation faces standing in for the common Windows faces),
// realised at a pixel size with FreeType, and its metrics in whole pixels as GDI reports them.
#pragma once

#include "platform/win/wingdi.h"

#include <cairo.h>

#include <string>
#include <unordered_map>

typedef struct FT_FaceRec_* FT_Face;

// A face matched for a LOGFONT and sized for one device height. Owned by the font cache;
// valid while the caller holds the GDI lock.
struct REALFONT {
    std::string strFile;           // the font file fontconfig chose
    int nIndex = 0;                // face index within the file
    std::string strFamily;         // the family of that face
    std::string strReportedFace;   // what GetTextFace answers
    FT_Face ftMetrics = nullptr;   // for measuring (sized to ppem)
    cairo_font_face_t* cface = nullptr;  // for drawing
    int ppem = 0;                  // pixels per em
    double sx = 1.0;               // horizontal stretch from lfWidth
    double dEscapement = 0;        // radians, counter-clockwise
    bool bAntialias = true;
    // Metrics in device pixels.
    int ascent = 0, descent = 0, intLeading = 0, extLeading = 0;
    int aveWidth = 0, maxWidth = 0;
    int ulPos = 0, ulThick = 1;    // underline: pixels below the baseline, thickness
    int stPos = 0, stThick = 1;    // strike-out: pixels above the baseline, thickness
    LONG weight = FW_NORMAL;
    bool bItalic = false, bUnderline = false, bStrikeOut = false;
    bool bFixedPitch = false;
    BYTE family = FF_DONTCARE;
    BYTE charSet = ANSI_CHARSET;
    std::unordered_map<uint32_t, int> advances;  // code point -> advance in pixels
};

// The face and size for lf at a device height in pixels (negative: em height; positive: cell
// height; 0: the default size) and a device width (0: natural). Null when no font at all can
// be loaded. Call with the GDI lock held.
REALFONT* FontRealize(const LOGFONTW& lf, int nDevHeight, int nDevWidth);
// The advance of a character in whole pixels (unhinted advance at the size, rounded).
int FontAdvance(REALFONT& f, uint32_t ch);
// The glyph index of a character (0 for the missing-glyph box).
unsigned FontGlyphIndex(REALFONT& f, uint32_t ch);
// The ink box of a character: left bearing and right edge of the ink, in 26.6 pixels.
bool FontInkExtent(REALFONT& f, uint32_t ch, long* pLeft26, long* pRight26);
// Fills TEXTMETRICW for the font.
void FontTextMetrics(const REALFONT& f, TEXTMETRICW* ptm);
// The family fontconfig would use for a face name, after our substitutions (for tests and
// diagnostics).
std::string FontMatchFamily(const char* pszFace, LONG lWeight, bool bItalic);
