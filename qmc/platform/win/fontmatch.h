// fontmatch.h: fonts for GDI: a LOGFONT matched to an installed face through fontconfig
// (with the metric-compatible Liberation faces standing in for the common Windows faces),
// realised at a pixel size with FreeType, and its metrics in whole pixels as GDI reports them.
#pragma once

#include "platform/win/wingdi.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;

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

// Shared with the font library (platform/maker/oft), which measures the same faces for the
// formatter: one FreeType library, one alias table, one set of metric rules.
FT_Library FontFreeTypeLibrary();
// The installed family that stands in for a face name (the metric-compatible Liberation faces
// for the common Windows faces), or null when the name has no alias.
const char* FontAliasFamily(const std::string& strFace);
// The measuring face of a font file, loaded once and kept for the run; null when FreeType
// cannot open it.
FT_Face FontLoadMeasuringFace(const std::string& strFile, int nIndex);
// A face's vertical metrics and average width in design units, by the rules GDI's text
// metrics follow: the cell from the OS/2 Windows ascent and descent, the line gap less any
// excess of that cell over the horizontal header's extent, the cap height from the OS/2 table
// or else from the top of 'H'.
struct FONTDESIGNMETRICS {
    double upem = 2048;
    double winAscent = 0, winDescent = 0;
    double lineGap = 0;         // external leading, 0 at least
    double capHeight = 0;
    double avgWidth = 0;
    int weightClass = 400;
};
FONTDESIGNMETRICS FontDesignMetrics(FT_Face face);
// The unhinted advance of a character at a pixel size, rounded to whole pixels, stretched by
// sx (0 when the glyph cannot be loaded).
int FontUnhintedAdvance(FT_Face face, int ppem, uint32_t ch, double sx);
