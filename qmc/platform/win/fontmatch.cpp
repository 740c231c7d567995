// fontmatch.cpp: matching a LOGFONT to an installed face through fontconfig, realising it at
// a pixel size with FreeType, and its metrics as GDI reports them (cell from the face's
// Windows ascent and descent, whole-pixel advances).
#include "platform/win/fontmatch.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Turns a LOGFONTW into a sized font and answers measurements from it. FontRealize looks in its
// cache, then resolves the face name through the alias table, asks fontconfig for a file, loads
// that file once and derives the pixel metrics; the other functions measure with the result. The
// FreeType library, the loaded faces and the realised fonts live in function statics without a
// lock of their own, so callers must hold the GDI lock. Fonts of different sizes share one
// measuring face, which is why its pixel size is set again before a glyph is loaded for measuring.
FT_Library FtLib()
{
    static FT_Library s_lib = [] {
        FT_Library lib = nullptr;
        FT_Init_FreeType(&lib);
        return lib;
    }();
    return s_lib;
}

// Compares byte by byte after the lengths agree. The casts to unsigned char are needed because
// tolower is undefined for negative values, which UTF-8 bytes above 0x7F would be where char is
// signed.
bool EqualNoCase(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Faces documents and dialogs name, and the installed face that keeps their metrics: the
// Liberation faces share the widths of the Windows core faces glyph for glyph.
struct ALIAS {
    const char* pszFace;
    const char* pszFamily;
};
const ALIAS kAliases[] = {
    {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
    {"Tms Rmn", "Liberation Serif"},         {"MS Serif", "Liberation Serif"},
    {"Arial", "Liberation Sans"},            {"Helvetica", "Liberation Sans"},
    {"Helv", "Liberation Sans"},             {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},     {"MS Shell Dlg 2", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"}, {"System", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},           {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},          {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
};

// Matches whole names only, so "Arial Narrow" does not take the entry for "Arial". Null means no
// alias, and the matching functions then pass the requested name itself to fontconfig.
const char* AliasFor(const std::string& strFace)
{
    for (const ALIAS& a : kAliases)
        if (EqualNoCase(strFace, a.pszFace))
            return a.pszFamily;
    return nullptr;
}

// An empty face name picks by pitch and family.
const char* FamilyForPitch(BYTE bPitchAndFamily)
{
    // Fixed pitch is tested before the family, so a request that is both fixed pitch and FF_ROMAN
    // gets the monospaced face. Whatever neither test catches ends as sans serif.
    if ((bPitchAndFamily & 0x03) == FIXED_PITCH || (bPitchAndFamily & 0xF0) == FF_MODERN)
        return "Liberation Mono";
    if ((bPitchAndFamily & 0xF0) == FF_ROMAN)
        return "Liberation Serif";
    return "Liberation Sans";
}

// The outcome of one fontconfig lookup. bOk is set only when a file name was obtained, so the
// other fields mean nothing to a caller until it is checked.
struct MATCH {
    std::string strFile;
    int nIndex = 0;
    std::string strFamily;
    bool bOk = false;
};

// Asks fontconfig for the closest scalable face. A closest match need not be the family asked for,
// so strFamily reports what was really found and may differ from the argument.
MATCH FcMatchFace(const std::string& strFamily, LONG lWeight, bool bItalic, bool bMono)
{
    MATCH m;
    static bool s_bInit = FcInit() != FcFalse;
    if (!s_bInit)
        return m;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(strFamily.c_str()));
    // Fontconfig has its own weight scale, hence the conversion. Zero and negative weights count
    // as FW_NORMAL, and larger ones are capped at 1000, the top of the OpenType range.
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(lWeight <= 0 ? FW_NORMAL : std::min<LONG>(lWeight, 1000)));
    FcPatternAddInteger(pat, FC_SLANT, bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    if (bMono)
        FcPatternAddInteger(pat, FC_SPACING, FC_MONO);
    // FcFontMatch expects a pattern that has been through both substitutions: the first applies
    // the configured rules, the second fills in the properties still unset. Both must come before
    // the match.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (found == nullptr)
        return m;
    FcChar8* pszFile = nullptr;
    FcChar8* pszFam = nullptr;
    int nIndex = 0;
    // The strings returned here belong to the found pattern, so they are copied into m before
    // FcPatternDestroy releases them.
    if (FcPatternGetString(found, FC_FILE, 0, &pszFile) == FcResultMatch) {
        m.strFile = reinterpret_cast<const char*>(pszFile);
        m.bOk = true;
    }
    if (FcPatternGetInteger(found, FC_INDEX, 0, &nIndex) == FcResultMatch)
        m.nIndex = nIndex;
    if (FcPatternGetString(found, FC_FAMILY, 0, &pszFam) == FcResultMatch)
        m.strFamily = reinterpret_cast<const char*>(pszFam);
    FcPatternDestroy(found);
    return m;
}

// One loaded font file: a FreeType face for measuring and a cairo face (over its own
// FreeType face) for drawing, so that neither changes the other's size under it.
struct LOADEDFACE {
    FT_Face ftMetrics = nullptr;
    FT_Face ftDraw = nullptr;
    cairo_font_face_t* cface = nullptr;
};

// Keeps one entry per file and face index for the whole run. The map owns the entries through
// unique_ptr, so a returned pointer stays valid as the map grows. A failed load is not remembered
// and is tried again at the next request.
LOADEDFACE* LoadFace(const std::string& strFile, int nIndex)
{
    static std::map<std::pair<std::string, int>, std::unique_ptr<LOADEDFACE>> s_faces;
    auto key = std::make_pair(strFile, nIndex);
    if (auto it = s_faces.find(key); it != s_faces.end())
        return it->second.get();
    auto p = std::make_unique<LOADEDFACE>();
    if (FT_New_Face(FtLib(), strFile.c_str(), nIndex, &p->ftMetrics) != 0)
        return nullptr;
    if (FT_New_Face(FtLib(), strFile.c_str(), nIndex, &p->ftDraw) != 0) {
        // LOADEDFACE has no destructor that frees its faces, so the first one must be released by
        // hand when the second cannot be opened.
        FT_Done_Face(p->ftMetrics);
        return nullptr;
    }
    // Glyph outlines as the font draws them, without hinting, so that what is drawn matches
    // the unhinted advances that measuring uses.
    p->cface = cairo_ft_font_face_create_for_ft_face(p->ftDraw, FT_LOAD_NO_HINTING);
    LOADEDFACE* pRaw = p.get();
    s_faces.emplace(key, std::move(p));
    return pRaw;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Scales the design metrics to f.ppem and fills in the style fields from lf. It reads ftMetrics,
// ppem and strFamily, so FontRealize must set those first. The stretch sx touches widths only,
// never heights or line positions.
void ComputeMetrics(REALFONT& f, const LOGFONTW& lf, int nDevWidth)
{
    FT_Face face = f.ftMetrics;
    const FONTDESIGNMETRICS dm = FontDesignMetrics(face);
    const double upem = dm.upem;
    const double scale = f.ppem / upem;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    f.ascent = Round(dm.winAscent * scale);
    f.descent = Round(dm.winDescent * scale);
    // The part of the cell that exceeds the em. With 2048 units per em, a Windows ascent of 1900,
    // a descent of 500 and ppem 16, ascent is 15, descent 4 and the internal leading 3.
    f.intLeading = f.ascent + f.descent - f.ppem;
    f.extLeading = std::max(0, Round(dm.lineGap * scale));
    const double avg = dm.avgWidth;
    const int natAve = std::max(1, Round(avg * scale));
    // A requested width is the average character width wanted, so the stretch is its ratio to the
    // natural average. With a natural average of 8 and a request of 12, sx is 1.5 and aveWidth
    // comes back as 12. Zero leaves sx at 1.
    if (nDevWidth > 0)
        f.sx = static_cast<double>(nDevWidth) / natAve;
    f.aveWidth = Round(natAve * f.sx);
    f.maxWidth = std::max(1, Round((face->bbox.xMax - face->bbox.xMin) * scale * f.sx));
    f.ulThick = std::max(1, Round((post != nullptr ? post->underlineThickness : face->underline_thickness) * scale));
    // Fonts give the underline position as negative below the baseline, while ulPos counts pixels
    // downwards, hence the sign change. The minimum of 1 keeps the line off the baseline at small
    // sizes.
    f.ulPos = std::max(1, Round(-(post != nullptr ? post->underlinePosition : face->underline_position) * scale));
    // FreeType marks a face without an OS/2 table by version 0xFFFF, so a non-null pointer alone
    // is not enough. Without the table, the strike-out takes the underline's thickness and sits at
    // a third of the ascent.
    if (os2 != nullptr && os2->version != 0xFFFF) {
        f.stThick = std::max(1, Round(os2->yStrikeoutSize * scale));
        f.stPos = std::max(1, Round(os2->yStrikeoutPosition * scale));
    } else {
        f.stThick = f.ulThick;
        f.stPos = std::max(1, f.ascent / 3);
    }
    f.bFixedPitch = FT_IS_FIXED_WIDTH(face);
    f.weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    f.bItalic = lf.lfItalic != 0;
    f.bUnderline = lf.lfUnderline != 0;
    f.bStrikeOut = lf.lfStrikeOut != 0;
    f.charSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
    // The family is read from the matched name, with fixed pitch counting as modern whatever the
    // name. The test for "Sans" keeps a name holding both "Sans" and "Serif" from being taken for
    // roman.
    if (f.strFamily.find("Mono") != std::string::npos || f.bFixedPitch)
        f.family = FF_MODERN;
    else if (f.strFamily.find("Serif") != std::string::npos && f.strFamily.find("Sans") == std::string::npos)
        f.family = FF_ROMAN;
    else
        f.family = FF_SWISS;
}

// Identifies a realised font in the cache of FontRealize. The tie comparison gives the strict
// ordering std::map needs; a field added here must also go into both ties, or fonts differing only
// in it would share an entry.
struct REALKEY {
    std::u16string face;
    LONG weight;
    bool italic, underline, strike;
    BYTE pitch;
    int height, width;
    LONG escapement;
    BYTE quality;
    bool operator<(const REALKEY& o) const
    {
        return std::tie(face, weight, italic, underline, strike, pitch, height, width, escapement, quality)
               < std::tie(o.face, o.weight, o.italic, o.underline, o.strike, o.pitch, o.height, o.width, o.escapement,
                          o.quality);
    }
};

// Converts the face name to UTF-8 for fontconfig, stopping at the terminator or after LF_FACESIZE
// units, so a name that fills the array needs no terminator. For example, U+00E9 becomes the bytes
// C3 A9.
std::string FaceUtf8(const LOGFONTW& lf)
{
    std::string s;
    for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; ++i) {
        const char16_t c = lf.lfFaceName[i];
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

}  // namespace

FT_Library FontFreeTypeLibrary()
{
    return FtLib();
}

const char* FontAliasFamily(const std::string& strFace)
{
    return AliasFor(strFace);
}

// The returned face belongs to the cache and is the same one the realised fonts measure with.
// Callers must not free it, and any pixel size they set holds only until the next measuring call.
FT_Face FontLoadMeasuringFace(const std::string& strFile, int nIndex)
{
    LOADEDFACE* p = LoadFace(strFile, nIndex);
    return p != nullptr ? p->ftMetrics : nullptr;
}

// Prefers the OS/2 Windows extents and falls back to the face's own ascender and descender. For
// the line gap, a header extent of 2200 with a gap of 100 and a Windows extent of 2250 leaves 50,
// because the larger cell already uses the other 50.
FONTDESIGNMETRICS FontDesignMetrics(FT_Face face)
{
    FONTDESIGNMETRICS dm;
    dm.upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const bool bOs2 = os2 != nullptr && os2->version != 0xFFFF;
    dm.winAscent = face->ascender;
    dm.winDescent = -face->descender;
    if (bOs2 && (os2->usWinAscent + os2->usWinDescent) > 0) {
        dm.winAscent = os2->usWinAscent;
        dm.winDescent = os2->usWinDescent;
    }
    // The line gap less whatever of it the Windows extent already takes beyond the header's.
    if (hhea != nullptr)
        dm.lineGap = std::max(0.0, hhea->Line_Gap - ((dm.winAscent + dm.winDescent) - (hhea->Ascender - hhea->Descender)));
    // Without a usable average in the OS/2 table, half an em stands in, so the width is never
    // zero.
    dm.avgWidth = bOs2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : dm.upem / 2;
    dm.weightClass = bOs2 && os2->usWeightClass > 0 ? os2->usWeightClass : ((face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400);
    // Cap height from the OS/2 table when it gives one, else from the top of 'H'.
    if (bOs2 && os2->version >= 2 && os2->sCapHeight > 0) {
        dm.capHeight = os2->sCapHeight;
    } else if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 'H'), FT_LOAD_NO_SCALE) == 0) {
        // The glyph was loaded with FT_LOAD_NO_SCALE, so the box is in design units and its top
        // can be used directly beside the table values.
        FT_BBox box{};
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        dm.capHeight = static_cast<double>(box.yMax);
    }
    return dm;
}

int FontUnhintedAdvance(FT_Face face, int ppem, uint32_t ch, double sx)
{
    // The face is shared by fonts of different sizes, so whatever size the last caller left must
    // be replaced before loading.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem));
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return 0;
    // The advance is in 26.6 fixed point, hence the division by 64. Rounding comes after the
    // stretch: an advance of 608 is 9.5 pixels and gives 10, and with sx 1.5 it is 14.25 and gives
    // 14.
    return static_cast<int>(std::lround(face->glyph->advance.x / 64.0 * sx));
}

std::string FontMatchFamily(const char* pszFace, LONG lWeight, bool bItalic)
{
    const std::string strFace = pszFace != nullptr ? pszFace : "";
    const char* pszAlias = strFace.empty() ? FamilyForPitch(0) : AliasFor(strFace);
    return FcMatchFace(pszAlias != nullptr ? pszAlias : strFace, lWeight, bItalic, false).strFamily;
}

// Order matters on a cache miss: match, load, fix ppem, then ComputeMetrics, which depends on
// ppem. The returned pointer is owned by the cache and dies when the cache is cleared, so it must
// not be kept across another call to this function.
REALFONT* FontRealize(const LOGFONTW& lf, int nDevHeight, int nDevWidth)
{
    static std::map<REALKEY, std::unique_ptr<REALFONT>> s_cache;
    // The name ends at the first zero or at LF_FACESIZE, so leftover characters after the
    // terminator cannot split the cache. The width goes in without its sign, matching the way
    // ComputeMetrics is given it below.
    REALKEY key{std::u16string(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0')),
                lf.lfWeight,
                lf.lfItalic != 0,
                lf.lfUnderline != 0,
                lf.lfStrikeOut != 0,
                lf.lfPitchAndFamily,
                nDevHeight,
                std::abs(nDevWidth),
                lf.lfEscapement,
                lf.lfQuality};
    if (auto it = s_cache.find(key); it != s_cache.end())
        return it->second.get();
    if (s_cache.size() > 512)
        s_cache.clear();  // sizes come and go with zooming; nothing outlives one GDI call

    const std::string strFace = FaceUtf8(lf);
    const char* pszAlias = strFace.empty() ? FamilyForPitch(lf.lfPitchAndFamily) : AliasFor(strFace);
    const bool bMono = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    MATCH m = FcMatchFace(pszAlias != nullptr ? pszAlias : strFace, lf.lfWeight, lf.lfItalic != 0, bMono);
    // Fontconfig gave no file for the wanted face, so one more attempt is made with a known
    // family, and without the monospace wish.
    if (!m.bOk)
        m = FcMatchFace("Liberation Sans", lf.lfWeight, lf.lfItalic != 0, false);
    if (!m.bOk)
        return nullptr;
    LOADEDFACE* pFace = LoadFace(m.strFile, m.nIndex);
    if (pFace == nullptr)
        return nullptr;

    auto f = std::make_unique<REALFONT>();
    f->strFile = m.strFile;
    f->nIndex = m.nIndex;
    f->strFamily = m.strFamily;
    // A name we stand a metric-compatible face in for keeps its own name.
    f->strReportedFace = pszAlias != nullptr && !strFace.empty() ? strFace : m.strFamily;
    f->ftMetrics = pFace->ftMetrics;
    f->cface = pFace->cface;
    FT_Face face = pFace->ftMetrics;
    const double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // This is the same choice of cell that FontDesignMetrics makes, so that ascent plus descent
    // come out close to a positive nDevHeight. With 2048 units per em and a cell of 2400, a height
    // of 20 gives ppem 17.
    double cell = face->ascender - face->descender;
    if (os2 != nullptr && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0)
        cell = os2->usWinAscent + os2->usWinDescent;
    // Negative heights are the em; positive ones the cell (ascent plus descent); zero a
    // default cell of 16 pixels at 96 dots per inch.
    if (nDevHeight < 0)
        f->ppem = -nDevHeight;
    else if (nDevHeight > 0)
        f->ppem = Round(nDevHeight * upem / cell);
    else
        f->ppem = Round(16 * upem / cell);
    f->ppem = std::clamp(f->ppem, 1, 4000);
    // lfEscapement is in tenths of a degree, so 900 becomes a quarter turn, pi / 2.
    f->dEscapement = lf.lfEscapement * 3.14159265358979323846 / 1800.0;
    f->bAntialias = lf.lfQuality != NONANTIALIASED_QUALITY;
    ComputeMetrics(*f, lf, std::abs(nDevWidth));
    REALFONT* pRaw = f.get();
    s_cache.emplace(std::move(key), std::move(f));
    return pRaw;
}

unsigned FontGlyphIndex(REALFONT& f, uint32_t ch)
{
    return FT_Get_Char_Index(f.ftMetrics, ch);
}

// The size and stretch of a realised font do not change, so an advance is measured once per
// character and remembered. The 0 of a glyph that failed to load is remembered too.
int FontAdvance(REALFONT& f, uint32_t ch)
{
    if (auto it = f.advances.find(ch); it != f.advances.end())
        return it->second;
    const int adv = FontUnhintedAdvance(f.ftMetrics, f.ppem, ch, f.sx);
    f.advances.emplace(ch, adv);
    return adv;
}

// Measures at the font's own size and applies the stretch to both edges. On failure it returns
// false and leaves the two outputs untouched, so the caller must check the result before reading
// them.
bool FontInkExtent(REALFONT& f, uint32_t ch, long* pLeft26, long* pRight26)
{
    FT_Set_Pixel_Sizes(f.ftMetrics, 0, static_cast<FT_UInt>(f.ppem));
    if (FT_Load_Glyph(f.ftMetrics, FT_Get_Char_Index(f.ftMetrics, ch), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return false;
    const FT_Glyph_Metrics& gm = f.ftMetrics->glyph->metrics;
    *pLeft26 = static_cast<long>(std::lround(gm.horiBearingX * f.sx));
    *pRight26 = static_cast<long>(std::lround((gm.horiBearingX + gm.width) * f.sx));
    return true;
}

void FontTextMetrics(const REALFONT& f, TEXTMETRICW* ptm)
{
    *ptm = TEXTMETRICW{};
    ptm->tmHeight = f.ascent + f.descent;
    ptm->tmAscent = f.ascent;
    ptm->tmDescent = f.descent;
    ptm->tmInternalLeading = f.intLeading;
    ptm->tmExternalLeading = f.extLeading;
    ptm->tmAveCharWidth = f.aveWidth;
    ptm->tmMaxCharWidth = f.maxWidth;
    ptm->tmWeight = f.weight;
    ptm->tmOverhang = 0;
    // The aspect values, and the character range below, are constants reported for every font.
    // They do not say which characters the face really has.
    ptm->tmDigitizedAspectX = 96;
    ptm->tmDigitizedAspectY = 96;
    ptm->tmFirstChar = 0x20;
    ptm->tmLastChar = 0xFFFC;
    ptm->tmDefaultChar = 0x1F;
    ptm->tmBreakChar = 0x20;
    ptm->tmItalic = f.bItalic ? 1 : 0;
    ptm->tmUnderlined = f.bUnderline ? 1 : 0;
    ptm->tmStruckOut = f.bStrikeOut ? 1 : 0;
    // The "fixed pitch" bit is set for variable-pitch fonts, as GDI has always had it.
    ptm->tmPitchAndFamily = static_cast<BYTE>(f.family | TMPF_TRUETYPE | TMPF_VECTOR | (f.bFixedPitch ? 0 : TMPF_FIXED_PITCH));
    ptm->tmCharSet = f.charSet;
}
