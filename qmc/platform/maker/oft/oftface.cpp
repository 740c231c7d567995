// oftface.cpp: the faces the font library measures and how a request finds one: registered test
// faces first, then fontconfig over the GDI layer's alias table; the descriptor's weight and
// width codes on fontconfig's scales.
#include "platform/maker/oft/internal.h"

#include "platform/maker/qstr/charset.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>
#include <mutex>

namespace {

std::mutex s_faceMutex;
std::map<std::pair<std::string, int>, std::weak_ptr<OFTFACE>> s_fileFaces;
std::vector<std::shared_ptr<OFTFACE>> s_testFaces;

// Fills the face's names and measures from its FreeType face.
void OftReadFace(OFTFACE& f)
{
    f.strFamily = f.ft->family_name != nullptr ? f.ft->family_name : "";
    f.strStyle = f.ft->style_name != nullptr ? f.ft->style_name : "";
    f.dm = FontDesignMetrics(f.ft);
    f.bItalic = (f.ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    f.bFixed = FT_IS_FIXED_WIDTH(f.ft);
    // A face whose only map is the symbol map keys its glyphs by byte: a symbol font.
    bool bUnicode = false;
    bool bSymbolMap = false;
    for (int i = 0; i < f.ft->num_charmaps; ++i) {
        bUnicode = bUnicode || f.ft->charmaps[i]->encoding == FT_ENCODING_UNICODE;
        bSymbolMap = bSymbolMap || f.ft->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL;
    }
    f.bCharSet = bSymbolMap && !bUnicode ? SYMBOL_CHARSET : ANSI_CHARSET;
}

std::shared_ptr<OFTFACE> OftFileFace(const std::string& strFile, int nIndex)
{
    std::lock_guard lock(s_faceMutex);
    auto key = std::make_pair(strFile, nIndex);
    if (auto it = s_fileFaces.find(key); it != s_fileFaces.end())
        if (auto sp = it->second.lock())
            return sp;
    FT_Face ft = FontLoadMeasuringFace(strFile, nIndex);
    if (ft == nullptr)
        return nullptr;
    auto sp = std::make_shared<OFTFACE>();
    sp->strFile = strFile;
    sp->nIndex = nIndex;
    sp->ft = ft;
    OftReadFace(*sp);
    s_fileFaces[key] = sp;
    return sp;
}

std::shared_ptr<OFTFACE> OftFaceOfPattern(FcPattern* p)
{
    FcChar8* pszFile = nullptr;
    int nIndex = 0;
    if (FcPatternGetString(p, FC_FILE, 0, &pszFile) != FcResultMatch)
        return nullptr;
    FcPatternGetInteger(p, FC_INDEX, 0, &nIndex);
    return OftFileFace(reinterpret_cast<const char*>(pszFile), nIndex);
}

// The pattern for a request, with fontconfig's rules applied.
FcPattern* OftPattern(const std::string& strFamily, int nWeight, bool bItalic, int nWidth,
                      const std::vector<uint32_t>* pCover)
{
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(strFamily.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(std::clamp(nWeight, 1, 1000)));
    FcPatternAddInteger(pat, FC_SLANT, bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(pat, FC_WIDTH, nWidth);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    if (pCover != nullptr && !pCover->empty()) {
        FcCharSet* cs = FcCharSetCreate();
        for (uint32_t u : *pCover)
            FcCharSetAddChar(cs, u);
        FcPatternAddCharSet(pat, FC_CHARSET, cs);
        FcCharSetDestroy(cs);
    }
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    return pat;
}

// Whether the answer's family is one the request names: the name, or a family that the
// substituted pattern holds with a strong binding (the name itself and what fontconfig's
// rules bind to it as the same face), never one a default or generic rule only suggested.
bool OftFamilyIsNamed(FcPattern* pat, FcPattern* found, const std::string& strAsked)
{
    for (int i = 0;; ++i) {
        FcChar8* pszFound = nullptr;
        if (FcPatternGetString(found, FC_FAMILY, i, &pszFound) != FcResultMatch)
            return false;
        const std::string strFound = reinterpret_cast<const char*>(pszFound);
        if (OftEqualNoCase(strFound, strAsked))
            return true;
        for (int j = 0;; ++j) {
            FcValue v;
            FcValueBinding binding = FcValueBindingWeak;
            if (FcPatternGetWithBinding(pat, FC_FAMILY, j, &v, &binding) != FcResultMatch)
                break;
            if (v.type != FcTypeString || binding == FcValueBindingWeak)
                continue;
            if (OftEqualNoCase(strFound, reinterpret_cast<const char*>(v.u.s)))
                return true;
        }
    }
}

bool OftInitFontconfig()
{
    static const bool s_bInit = FcInit() != FcFalse;
    return s_bInit;
}

}  // namespace

OFTFACE::~OFTFACE()
{
    if (bOwnFt && ft != nullptr)
        FT_Done_Face(ft);
}

bool OFTFACE::HasChar(uint32_t u) const
{
    if (u == 0)
        return false;
    if (test == nullptr)
        return FT_Get_Char_Index(ft, u) != 0;
    const WCHAR16 q = OFcharUnicodeToQM6x(u);
    if (q == 0xFFFF)
        return false;
    return std::find(test->sets.begin(), test->sets.end(), q >> 8) != test->sets.end();
}

double OFTFACE::DefaultAdvance() const
{
    if (test != nullptr)
        return test->nAdvance;
    FT_Fixed adv = 0;
    FT_Get_Advance(ft, 0, FT_LOAD_NO_SCALE, &adv);
    return static_cast<double>(adv);
}

double OFTFACE::Advance(uint32_t u) const
{
    if (!HasChar(u))
        return DefaultAdvance();
    if (test != nullptr) {
        const WCHAR16 q = OFcharUnicodeToQM6x(u);
        for (const auto& [ch, adv] : test->advances)
            if (ch == q)
                return adv;
        return test->nAdvance;
    }
    FT_Fixed adv = 0;
    FT_Get_Advance(ft, FT_Get_Char_Index(ft, u), FT_LOAD_NO_SCALE, &adv);
    return static_cast<double>(adv);
}

bool OftEqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Weight codes: 0 is unknown (normal); 1 to 254 rise through the OpenType weights, the middle
// codes 96 to 143 being normal; 255, no code, counts as normal.
int OftWeightFromCode(BYTE bCode)
{
    struct BAND { BYTE bFrom; int nWeight; };
    static const BAND kBands[] = {{240, 900}, {208, 800}, {176, 700}, {160, 600}, {144, 500},
                                  {96, 400},  {64, 300},  {32, 200},  {1, 100}};
    if (bCode == 0 || bCode == 255)
        return 400;
    for (const BAND& b : kBands)
        if (bCode >= b.bFrom)
            return b.nWeight;
    return 400;
}

BYTE OftCodeFromWeight(int nWeight)
{
    struct BAND { int nUpTo; BYTE bCode; };
    static const BAND kBands[] = {{150, 16}, {250, 48}, {350, 80}, {450, 128}, {550, 144},
                                  {650, 160}, {750, 176}, {850, 208}};
    for (const BAND& b : kBands)
        if (nWeight <= b.nUpTo)
            return b.bCode;
    return 240;
}

// Width codes: 0 is unknown (normal); 16 ultra-condensed to 224 triple-wide, 80 to 128 normal;
// codes above 224 count as normal.
int OftWidthFromCode(BYTE bCode)
{
    struct BAND { BYTE bFrom; int nWidth; };
    static const BAND kBands[] = {{192, FC_WIDTH_ULTRAEXPANDED}, {176, FC_WIDTH_EXTRAEXPANDED},
                                  {160, FC_WIDTH_EXPANDED},      {144, FC_WIDTH_SEMIEXPANDED},
                                  {80, FC_WIDTH_NORMAL},         {64, FC_WIDTH_SEMICONDENSED},
                                  {48, FC_WIDTH_CONDENSED},      {32, FC_WIDTH_EXTRACONDENSED},
                                  {1, FC_WIDTH_ULTRACONDENSED}};
    if (bCode == 0 || bCode > 224)
        return FC_WIDTH_NORMAL;
    for (const BAND& b : kBands)
        if (bCode >= b.bFrom)
            return b.nWidth;
    return FC_WIDTH_NORMAL;
}

OFTMATCH OftMatchFace(const std::string& strName, int nWeight, bool bItalic, int nWidth,
                      const std::vector<uint32_t>* pCover)
{
    OFTMATCH m;
    if (auto test = OftFindTestFace(strName)) {
        m.face = test;
        m.bNamed = true;
        return m;
    }
    if (!OftInitFontconfig())
        return m;
    // The default face is the one that answers the most common document face.
    const std::string strAsked = strName.empty() ? std::string("Times New Roman") : strName;
    const char* pszAlias = FontAliasFamily(strAsked);
    const std::string strFamily = pszAlias != nullptr ? pszAlias : strAsked;
    FcPattern* pat = OftPattern(strFamily, nWeight, bItalic, nWidth, pCover);
    FcResult res = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &res);
    if (found != nullptr) {
        m.face = OftFaceOfPattern(found);
        m.bNamed = m.face != nullptr && OftFamilyIsNamed(pat, found, strFamily);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pat);
    return m;
}

std::vector<std::shared_ptr<OFTFACE>> OftFallbackFaces(const std::string& strName, int nWeight, bool bItalic)
{
    // The machine's fonts stay as they are while the program runs: a chain sorted once serves
    // every character asked of it after (the line drawer asks for each character a font lacks).
    static std::mutex s_chainMutex;
    static std::map<std::tuple<std::string, int, bool>, std::vector<std::shared_ptr<OFTFACE>>> s_chains;
    const auto key = std::make_tuple(strName, nWeight, bItalic);
    {
        std::lock_guard lock(s_chainMutex);
        if (auto it = s_chains.find(key); it != s_chains.end())
            return it->second;
    }
    std::vector<std::shared_ptr<OFTFACE>> faces;
    if (!OftInitFontconfig())
        return faces;
    const char* pszAlias = FontAliasFamily(strName);
    FcPattern* pat = OftPattern(pszAlias != nullptr ? pszAlias : strName, nWeight, bItalic, FC_WIDTH_NORMAL, nullptr);
    FcResult res = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &res);
    FcPatternDestroy(pat);
    if (set == nullptr)
        return faces;
    for (int i = 0; i < set->nfont; ++i)
        if (auto face = OftFaceOfPattern(set->fonts[i]))
            faces.push_back(std::move(face));
    FcFontSetDestroy(set);
    std::lock_guard lock(s_chainMutex);
    s_chains.emplace(key, faces);
    return faces;
}

std::shared_ptr<OFTFACE> OftStreamFace(std::vector<BYTE> bytes)
{
    if (bytes.empty())
        return nullptr;
    auto sp = std::make_shared<OFTFACE>();
    sp->bytes = std::move(bytes);
    FT_Face ft = nullptr;
    if (FT_New_Memory_Face(FontFreeTypeLibrary(), sp->bytes.data(), static_cast<FT_Long>(sp->bytes.size()), 0, &ft) != 0)
        return nullptr;
    sp->ft = ft;
    sp->bOwnFt = true;
    // A face without outlines or without a Unicode map cannot show the program's characters.
    if (!FT_IS_SCALABLE(ft) || ft->charmap == nullptr || ft->family_name == nullptr)
        return nullptr;
    OftReadFace(*sp);
    return sp;
}

std::shared_ptr<OFTFACE> OftFindTestFace(const std::string& strName)
{
    std::lock_guard lock(s_faceMutex);
    for (const auto& sp : s_testFaces)
        if (OftEqualNoCase(sp->strFamily, strName))
            return sp;
    return nullptr;
}

void OftRegisterTestFace(const OFTTESTFACE& face)
{
    auto sp = std::make_shared<OFTFACE>();
    sp->test = std::make_unique<OFTTESTFACE>(face);
    sp->strFamily = face.strName;
    sp->strStyle = "Regular";
    sp->dm.upem = face.nUnitsPerEm;
    sp->dm.winAscent = face.nAscent;
    sp->dm.winDescent = face.nDescent;
    sp->dm.lineGap = face.nLeading;
    sp->dm.capHeight = face.nAscent;
    sp->dm.avgWidth = face.nAdvance;
    sp->dm.weightClass = face.nWeightClass;
    sp->bFixed = face.bFixedPitch;
    sp->bCharSet = face.bShiftJis ? SHIFTJIS_CHARSET : face.bSymbol ? SYMBOL_CHARSET : ANSI_CHARSET;
    std::lock_guard lock(s_faceMutex);
    s_testFaces.push_back(std::move(sp));
}

void OftClearTestFaces()
{
    std::lock_guard lock(s_faceMutex);
    s_testFaces.clear();
}
