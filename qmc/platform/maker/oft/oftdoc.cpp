// oftdoc.cpp: font documents: binding to a device, opening actual fonts from descriptors
// (equal requests share one font), their metrics and widths in device units, descriptors back
// from fonts, and the conversion between device and document units.
#include "platform/maker/oft/internal.h"

#include "platform/maker/qstr/convert.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Sizes and widths pass through this figure: a point is 1200 / 72 units, and a size times the
// device's dots per inch divided by 1200 gives pixels per em.
constexpr double kQmuPerInch = 1200.0;
constexpr double kDefaultSizeQmu = 200.0;     // 12 points
constexpr double kMaxSizeQmu = 1200.0 * 20;   // 20 inches of em: larger sizes are damage

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
int RoundInt(double v) { return static_cast<int>(std::lround(v)); }

// A descriptor's face name in UTF-8, at most kOftFaceChars characters.
std::string OftDescName(const OFTFontDescriptor& desc)
{
    // A name may fill all 128 places without a terminator in reach, so the scan is bounded and the
    // copy gets a terminator of its own.
    WCHAR16 wz[kOftFaceChars + 1];
    size_t n = 0;
    while (n < kOftFaceChars && desc.szFace[n] != 0) {
        wz[n] = desc.szFace[n];
        ++n;
    }
    wz[n] = 0;
    // Three bytes for each 16-bit unit hold the longest UTF-8 result; the string is then cut to
    // the count the conversion returns.
    std::string s(kOftFaceChars * 3 + 1, '\0');
    s.resize(Q6wzToazN(s.data(), wz, static_cast<UINT>(s.size() - 1)));
    return s;
}

// Splits style words off the end of a face name ("Times New Roman Bold Italic").
void OftSplitStyle(std::string& strName, int& nWeight, bool& bItalic)
{
    // A weight of 0 means the word says nothing about weight: "Regular" is stripped but does not
    // undo a bold weight the caller already had.
    static const struct { const char* psz; int nWeight; bool bItalic; } kStyles[] = {
        {"Regular", 0, false}, {"Normal", 0, false}, {"Book", 0, false},
        {"Bold", 700, false},  {"Italic", 0, true},  {"Oblique", 0, true}};
    // Each pass strips one trailing word and the first unknown word ends the loop. "Times New
    // Roman Bold Italic" loses "Italic", then "Bold", and stops at "Roman" with weight 700 and
    // italic set. A name of one word is kept, even if that word is a style.
    for (bool bFound = true; bFound;) {
        bFound = false;
        const size_t sp = strName.rfind(' ');
        if (sp == std::string::npos)
            return;
        const std::string strWord = strName.substr(sp + 1);
        for (const auto& st : kStyles) {
            if (!OftEqualNoCase(strWord, st.psz))
                continue;
            if (st.nWeight != 0)
                nWeight = st.nWeight;
            bItalic = bItalic || st.bItalic;
            strName.resize(sp);
            bFound = true;
            break;
        }
    }
}

// Only the points code converts, 12 points giving 12 * 1200 / 72 = 200; any other unit code is
// read as document units.
double OftSizeQmu(float fSize, int nUnits)
{
    double d = fSize;
    if (nUnits == kOftSizeUnitsPoints)
        d = d * kQmuPerInch / 72.0;
    // Written as a negated comparison so that NaN fails it too, along with zero and negative
    // sizes.
    if (!(d > 0) || !std::isfinite(d))
        return kDefaultSizeQmu;
    return std::min(d, kMaxSizeQmu);
}

}  // namespace

// The font must have a face. Open makes no font without one, but a default-constructed font has
// none until it is filled in.
const std::string& CActualFont::Family() const
{
    return m_face->strFamily;
}

// The code is compared whole, not bit by bit, so two attributes combined, such as 0x03, give 0.
int OftSizeAttributeRatio(BYTE bCode)
{
    switch (bCode) {
    case kAfcFine: return 60;
    case kAfcSmall: return 80;
    case kAfcLarge: return 120;
    case kAfcVeryLarge: return 150;
    case kAfcExtraLarge: return 200;
    case kAfcSuperscript:
    case kAfcSubscript: return 60;
    case kAfcSmallCaps: return 80;
    default: return 0;
    }
}

// The fallback of 96 keeps the resolution positive for the pixel sizes worked out from it.
int OftScreenDpiX()
{
    const int n = GetDeviceCaps(nullptr, LOGPIXELSX);
    return n > 0 ? n : 96;
}

int OftScreenDpiY()
{
    const int n = GetDeviceCaps(nullptr, LOGPIXELSY);
    return n > 0 ? n : 96;
}

// The handle lives exactly as long as the font, so it must be out of every device context before
// the font's last use is given back.
CActualFont::~CActualFont()
{
    if (m_hGdi != nullptr)
        DeleteObject(m_hGdi);
}

// pDoc serves only to reach GetWindowsFontMetrics, which measures by the font's own document or
// the screen. A failed creation leaves the handle null, so the next call tries again.
HFONT oftdocGetFontHandle(COFTDocument* pDoc, CActualFont* pFont)
{
    if (pFont == nullptr || pFont->m_face == nullptr)
        return nullptr;
    if (pDoc == nullptr)
        pDoc = pFont->m_pDoc;
    if (pDoc == nullptr)
        return nullptr;
    if (pFont->m_hGdi == nullptr) {
        LOGFONTA lf{};
        if (pDoc->GetWindowsFontMetrics(pFont, &lf, nullptr) == FALSE)
            return nullptr;
        // The face the font library matched, so that the glyphs are the ones it measured.
        if (!pFont->m_face->strFamily.empty()) {
            std::strncpy(lf.lfFaceName, pFont->m_face->strFamily.c_str(), LF_FACESIZE - 1);
            lf.lfFaceName[LF_FACESIZE - 1] = 0;
        }
        pFont->m_hGdi = CreateFontIndirectA(&lf);
    }
    return pFont->m_hGdi;
}

// The use count and the GDI handle are left out on purpose: Intern sets the count, and a shared
// handle would be deleted twice. A new field that tells fonts apart has to be copied here and
// compared in Intern.
std::unique_ptr<CActualFont> OFTFONTOPS::Clone(const CActualFont& f)
{
    auto p = std::make_unique<CActualFont>();
    p->m_pDoc = f.m_pDoc;
    p->m_face = f.m_face;
    p->m_strRequest = f.m_strRequest;
    p->m_dSizeQmu = f.m_dSizeQmu;
    p->m_nWeight = f.m_nWeight;
    p->m_bItalic = f.m_bItalic;
    p->m_nWidth = f.m_nWidth;
    p->m_nSet = f.m_nSet;
    p->m_nOrient = f.m_nOrient;
    p->m_nAngle = f.m_nAngle;
    p->m_bDisplay = f.m_bDisplay;
    p->m_nZoom = f.m_nZoom;
    return p;
}

int OFTFONTOPS::DpiX(const CActualFont& f)
{
    return f.m_bDisplay ? OftScreenDpiX() : f.m_pDoc->ResolutionX();
}

int OFTFONTOPS::DpiY(const CActualFont& f)
{
    return f.m_bDisplay ? OftScreenDpiY() : f.m_pDoc->ResolutionY();
}

// A display font has a whole number of pixels to the em at its zoom, as the GDI text output
// draws it.
double OFTFONTOPS::PpemX(const CActualFont& f)
{
    // The fraction is kept here and rounding is left to each measure. A 200-unit em at 600 dots
    // per inch is 100 pixels.
    if (!f.m_bDisplay)
        return f.m_dSizeQmu * DpiX(f) / kQmuPerInch;
    // With 200 units on a 96-dpi screen, zoom 100 gives 16 pixels and zoom 150 gives 24. The floor
    // of 1 keeps tiny sizes from vanishing.
    return std::max(1, RoundInt(f.m_dSizeQmu * DpiX(f) * f.m_nZoom / (kQmuPerInch * 100)));
}

double OFTFONTOPS::PpemY(const CActualFont& f)
{
    if (!f.m_bDisplay)
        return f.m_dSizeQmu * DpiY(f) / kQmuPerInch;
    return std::max(1, RoundInt(f.m_dSizeQmu * DpiY(f) * f.m_nZoom / (kQmuPerInch * 100)));
}

// Printer widths are the unhinted design advances scaled to the device and rounded; display
// widths are the whole-pixel advances the GDI text output uses.
int OFTFONTOPS::CodeWidth(const CActualFont& f, int nCode)
{
    const OFTFACE& face = *f.m_face;
    const uint32_t u = OftCodeUnicode(f.m_nSet, nCode);
    // Test faces have no FreeType face, so even their display fonts take the scaled arithmetic
    // below.
    if (f.m_bDisplay && face.ft != nullptr) {
        // A character the face lacks is measured as character 0, so the width is that of what
        // stands in for it.
        const uint32_t uShown = face.HasChar(u) ? u : 0;
        return FontUnhintedAdvance(face.ft, RoundInt(PpemX(f)), uShown, 1.0);
    }
    // An advance of 500 in a 1000-unit em at 100 pixels per em gives 50.
    return RoundInt(face.Advance(u) * PpemX(f) / face.dm.upem);
}

COFTDocument::COFTDocument(HDC hdc, const char* pszName)
    : m_strName(pszName != nullptr ? pszName : "")
{
    // Without a context the document stays at 1200 dots per inch, where a device unit equals a
    // document unit.
    if (hdc != nullptr)
        AssociateDevice(nullptr, hdc, 0);
}

COFTDocument::~COFTDocument() = default;

BOOL COFTDocument::AssociateDevice(const char* pszDevice, HDC hdc, int nFlag)
{
    m_strDevice = pszDevice != nullptr ? pszDevice : "";
    m_nFlag = nFlag;
    // The name and flag are already taken by now, so a call without a context still renames the
    // document and succeeds.
    if (hdc == nullptr)
        return TRUE;
    const int x = GetDeviceCaps(hdc, LOGPIXELSX);
    const int y = GetDeviceCaps(hdc, LOGPIXELSY);
    if (x > 0 && y > 0)
        AssociateResolution(x, y);
    return TRUE;
}

BOOL COFTDocument::ResetDeviceDC(HDC hdc, int nWhat, int nFlag)
{
    // Unlike AssociateDevice, a null context fails before anything is changed.
    if (hdc == nullptr)
        return FALSE;
    m_nResetKind = nWhat;
    m_nFlag = nFlag;
    const int x = GetDeviceCaps(hdc, LOGPIXELSX);
    const int y = GetDeviceCaps(hdc, LOGPIXELSY);
    if (x > 0 && y > 0)
        AssociateResolution(x, y);
    return TRUE;
}

// Fonts hold no resolution of their own, so printer fonts already open are measured at the new one
// from the next call. The floor of 1 keeps OFTConvert from dividing by zero.
void COFTDocument::AssociateResolution(int nDpiX, int nDpiY)
{
    m_nDpiX = std::max(1, nDpiX);
    m_nDpiY = std::max(1, nDpiY);
}

void COFTDocument::SetPrintQuality(int nMode, int nDpiX, int nDpiY)
{
    m_nQuality = nMode;
    m_nQualityX = nDpiX;
    m_nQualityY = nDpiY;
}

void COFTDocument::SetPercentReduction(int nPercent)
{
    m_nPercent = std::clamp(nPercent, 1, 199);
}

// Fonts enter the document's list only here. On a match the new object is dropped and the existing
// one gains a use, so every pointer returned needs its own DeleteActualFont. The list holds
// pointers, so growing it does not move the fonts.
CActualFont* COFTDocument::Intern(std::unique_ptr<CActualFont> p)
{
    for (const auto& q : m_fonts) {
        // Faces compare by identity and sizes exactly: 12 points and 200 document units both come
        // to 200 and share a font.
        if (q->m_face == p->m_face && q->m_strRequest == p->m_strRequest && q->m_dSizeQmu == p->m_dSizeQmu
            && q->m_nWeight == p->m_nWeight && q->m_bItalic == p->m_bItalic && q->m_nWidth == p->m_nWidth
            && q->m_nSet == p->m_nSet && q->m_nOrient == p->m_nOrient && q->m_nAngle == p->m_nAngle
            && q->m_bDisplay == p->m_bDisplay && q->m_nZoom == p->m_nZoom) {
            ++q->m_nUses;
            return q.get();
        }
    }
    p->m_nUses = 1;
    m_fonts.push_back(std::move(p));
    return m_fonts.back().get();
}

OFTMATCH OFTFONTOPS::Match(COFTDocument& d, const std::string& strName, int nWeight, bool bItalic, int nWidth)
{
    // The document's own embedded faces answer their family first, the closest style winning.
    std::shared_ptr<OFTFACE> best;
    int nBest = 0;
    for (const auto& face : d.m_embedded) {
        if (!OftEqualNoCase(face->strFamily, strName))
            continue;
        // The wrong posture costs 1000, more than weights from 100 to 900 can differ. For a bold
        // italic request an upright 700 face scores 1000 and an italic 400 face scores 300 and
        // wins. On a tie the face registered first stays.
        const int nScore = (face->bItalic == bItalic ? 0 : 1000) + std::abs(face->dm.weightClass - nWeight);
        if (best == nullptr || nScore < nBest) {
            best = face;
            nBest = nScore;
        }
    }
    if (best != nullptr)
        return OFTMATCH{best, true};
    return OftMatchFace(strName, nWeight, bItalic, nWidth, nullptr);
}

CActualFont* COFTDocument::Open(const OFTFontDescriptor& desc, bool bBestFit)
{
    std::string strName = OftDescName(desc);
    // Codes outside their ranges come from damaged packets: they count as normal.
    int nWeight = OftWeightFromCode(desc.desc[kOftDescWeight]);
    bool bItalic = (desc.desc[kOftDescAttributes] & kOftDescAttrItalic) != 0;
    // Runs after the descriptor's codes are read, so a "Bold" in the name overrides the weight
    // code, while italic from either source holds.
    OftSplitStyle(strName, nWeight, bItalic);
    const int nWidth = OftWidthFromCode(desc.desc[kOftDescWidth]);
    const OFTMATCH m = OFTFONTOPS::Match(*this, strName, nWeight, bItalic, nWidth);
    // A strict open refuses a face that is only a default; a best-fit open takes it.
    if (m.face == nullptr || (!bBestFit && !m.bNamed))
        return nullptr;
    auto p = std::make_unique<CActualFont>();
    p->m_pDoc = this;
    p->m_face = m.face;
    // The name is stored without its style words, so "Arial Bold" and "Arial" with a weight code
    // for 700 can share one font.
    p->m_strRequest = strName;
    p->m_dSizeQmu = OftSizeQmu(desc.fSize, desc.nSizeUnits);
    p->m_nWeight = nWeight;
    p->m_bItalic = bItalic;
    p->m_nWidth = nWidth;
    p->m_nAngle = desc.nAngle;
    return Intern(std::move(p));
}

CActualFont* COFTDocument::GetActualFont(const OFTFontDescriptor& desc, int /*nFlags*/)
{
    return Open(desc, /*bBestFit=*/false);
}

CActualFont* COFTDocument::GetBestFitFont(const OFTFontDescriptor& desc)
{
    return Open(desc, /*bBestFit=*/true);
}

CActualFont* COFTDocument::GetDefaultFont(const char* pszFace, int /*nFlag*/, void* /*pReserved*/, int nWeight,
                                          int /*nValue*/, float fSize, int nSizeUnits)
{
    OFTFontDescriptor desc{};
    Q6azTowzN(desc.szFace, pszFace != nullptr ? pszFace : "", kOftFaceChars);
    // A weight of 0 or less leaves code 0, which opens as normal weight.
    desc.desc[kOftDescWeight] = nWeight > 0 ? OftCodeFromWeight(nWeight) : 0;
    desc.fSize = fSize;
    desc.nSizeUnits = nSizeUnits;
    return Open(desc, /*bBestFit=*/true);
}

void COFTDocument::SetQMCtoNormal(CActualFont* /*pFont*/)
{
}

BOOL COFTDocument::GetFontMetrics(CActualFont* pFont, OFTMETRICS* pMetrics, QMFM* pQmfm, int /*nFlags*/)
{
    if (pFont == nullptr)
        return FALSE;
    const CActualFont& f = *pFont;
    const OFTFACE& face = *f.m_face;
    // Widths scale by the horizontal resolution and heights by the vertical one, since a device's
    // two may differ.
    const double sx = OFTFONTOPS::PpemX(f) / face.dm.upem;
    const double sy = OFTFONTOPS::PpemY(f) / face.dm.upem;
    OFTMETRICS m{};
    m.nSize = RoundInt(f.m_dSizeQmu);
    m.nAscent = RoundInt(face.dm.winAscent * sy);
    m.nDescent = RoundInt(face.dm.winDescent * sy);
    m.nEmPixels = RoundInt(OFTFONTOPS::PpemY(f));
    // Taken from the rounded values, so that ascent plus descent equals em plus internal leading
    // exactly; it is negative when the cell is smaller than the em.
    m.nInternalLeading = m.nAscent + m.nDescent - m.nEmPixels;
    m.nExternalLeading = RoundInt(face.dm.lineGap * sy);
    m.nCapHeight = RoundInt(face.dm.capHeight * sy);
    m.nAvgWidth = std::max(1, RoundInt(face.dm.avgWidth * sx));
    m.nMaxWidth = m.nAvgWidth;
    // Test faces have no bounding box and keep the average width as their maximum.
    if (face.ft != nullptr)
        m.nMaxWidth = std::max(1, RoundInt((face.ft->bbox.xMax - face.ft->bbox.xMin) * sx));
    m.nUnitsPerEm = RoundInt(face.dm.upem);
    if (pMetrics != nullptr)
        *pMetrics = m;
    if (pQmfm == nullptr)
        return TRUE;
    QMFM q{};
    // A name we stand a face in for keeps its own name, as the GDI layer reports it.
    const std::string& strShown = FontAliasFamily(f.m_strRequest) != nullptr ? f.m_strRequest : face.strFamily;
    // The block starts zeroed and the last byte is not written, so a name longer than 31 bytes is
    // cut but still terminated.
    std::strncpy(q.szFace, strShown.c_str(), sizeof(q.szFace) - 1);
    std::strncpy(q.szStyle, face.strStyle.c_str(), sizeof(q.szStyle) - 1);
    // A request of 600 or more lifts a lighter face to 700: a 400 face asked for as bold reports
    // 700, while a 900 face keeps 900.
    q.wWeightClass = static_cast<WORD>(std::max(face.dm.weightClass, f.m_nWeight >= 600 ? 700 : 0));
    q.bFaceType = kOftTypeTrueType;
    q.bFlags = face.bFixed ? kQmfmFixedPitch : kQmfmProportional;
    if (face.bItalic || f.m_bItalic)
        q.bFlags |= kQmfmItalic;
    if (q.wWeightClass >= 600)
        q.bFlags |= kQmfmBold;
    q.bFlags2 = face.test != nullptr && face.test->bUniformDbcs ? 0x01 : 0x00;
    q.bCharSet = face.bCharSet;
    q.bPitchCode = face.bFixed ? 1 : 2;
    // Fixed pitch decides first, then the family name; a name with neither "Serif" nor "Sans"
    // counts as Swiss.
    if (face.bFixed)
        q.bFamily = FF_MODERN;
    else if (face.strFamily.find("Serif") != std::string::npos && face.strFamily.find("Sans") == std::string::npos)
        q.bFamily = FF_ROMAN;
    else
        q.bFamily = FF_SWISS;
    q.bDefaultChar = 0x1F;
    q.nHeight = m.nAscent + m.nDescent;
    q.nExternalLeading = m.nExternalLeading;
    q.nSpaceWidth = OFTFONTOPS::CodeWidth(f, ' ');
    // For a variable-pitch font this field holds the average width.
    q.nFixedWidth = face.bFixed ? q.nSpaceWidth : m.nAvgWidth;
    if (face.test != nullptr && face.test->bShiftJis)
        q.nDbcsWidth = RoundInt(face.test->nDbcsAdvance * sx);
    *pQmfm = q;
    return TRUE;
}

int COFTDocument::GetFontWidths(CActualFont* pFont, int* pWidths, int nMax)
{
    if (pFont == nullptr || pWidths == nullptr)
        return 0;
    const CActualFont& f = *pFont;
    int n = 0;
    for (; n < 256 && n < nMax; ++n)
        pWidths[n] = OFTFONTOPS::CodeWidth(f, n);
    const OFTFACE& face = *f.m_face;
    if (face.test == nullptr || !face.test->bShiftJis)
        return n;
    // All 451 double-byte slots get this one width, for 707 entries in full. They follow code 255,
    // so a buffer of 256 or fewer gets none.
    const int nDbcs = RoundInt(face.test->nDbcsAdvance * OFTFONTOPS::PpemX(f) / face.dm.upem);
    for (int i = 0; i < kOftDbcsSlots && n < nMax; ++i)
        pWidths[n++] = nDbcs;
    return n;
}

int COFTDocument::GetFontWidthsInUnits(CActualFont* pFont, int* pWidths, int nMax)
{
    if (pFont == nullptr || pWidths == nullptr || pFont->m_face == nullptr)
        return 0;
    const CActualFont& f = *pFont;
    const OFTFACE& face = *f.m_face;
    int n = 0;
    // Neither resolution nor zoom enters: an advance of 500 in a 1000-unit em at size 200 is 100
    // units.
    for (; n < 256 && n < nMax; ++n)
        pWidths[n] = RoundInt(face.Advance(OftCodeUnicode(f.m_nSet, n)) * f.m_dSizeQmu / face.dm.upem);
    return n;
}

BOOL COFTDocument::GetFontDescriptor(CActualFont* pFont, OFTFontDescriptor* pDesc)
{
    if (pFont == nullptr || pDesc == nullptr)
        return FALSE;
    // Name, weight and posture come from the reported metrics rather than the request; the width
    // and character set codes stay 0.
    QMFM q{};
    GetFontMetrics(pFont, nullptr, &q, 0);
    OFTFontDescriptor d{};
    Q6azTowzN(d.szFace, q.szFace, kOftFaceChars);
    d.fSize = static_cast<float>(pFont->m_dSizeQmu);
    d.nSizeUnits = kOftSizeUnitsQMU;
    d.desc[kOftDescAttributes] = (q.bFlags & kQmfmItalic) != 0 ? kOftDescAttrItalic : 0;
    d.desc[kOftDescWeight] = OftCodeFromWeight(q.wWeightClass);
    d.desc[kOftDescType] = kOftTypeTrueType;
    d.nAngle = pFont->m_nAngle;
    *pDesc = d;
    return TRUE;
}

BOOL COFTDocument::GetWindowsFontMetrics(CActualFont* pFont, LOGFONTA* plf, TEXTMETRICA* ptm)
{
    OFTMETRICS m{};
    QMFM q{};
    // A null font fails here, before pFont is read below.
    if (!GetFontMetrics(pFont, &m, &q, 0))
        return FALSE;
    const bool bItalic = (q.bFlags & kQmfmItalic) != 0;
    // Rounds to the nearest hundred: 649 gives 600 and 650 gives 700.
    const LONG lWeight = (q.wWeightClass + 50) / 100 * 100;
    const BYTE bPitch = static_cast<BYTE>((q.bPitchCode == 1 ? FIXED_PITCH : VARIABLE_PITCH) | q.bFamily);
    if (plf != nullptr) {
        *plf = LOGFONTA{};
        // A negative height asks GDI for the em height; a positive one would mean the whole cell,
        // internal leading included.
        plf->lfHeight = -m.nEmPixels;
        plf->lfWeight = lWeight;
        plf->lfItalic = bItalic ? 1 : 0;
        plf->lfCharSet = q.bCharSet;
        plf->lfPitchAndFamily = bPitch;
        // GDI's default graphics mode expects escapement and orientation to be equal.
        plf->lfEscapement = pFont->m_nAngle;
        plf->lfOrientation = pFont->m_nAngle;
        std::strncpy(plf->lfFaceName, q.szFace, LF_FACESIZE - 1);
    }
    if (ptm != nullptr) {
        *ptm = TEXTMETRICA{};
        ptm->tmHeight = m.nAscent + m.nDescent;
        ptm->tmAscent = m.nAscent;
        ptm->tmDescent = m.nDescent;
        ptm->tmInternalLeading = m.nInternalLeading;
        ptm->tmExternalLeading = m.nExternalLeading;
        ptm->tmAveCharWidth = m.nAvgWidth;
        ptm->tmMaxCharWidth = m.nMaxWidth;
        ptm->tmWeight = lWeight;
        ptm->tmDigitizedAspectX = OFTFONTOPS::DpiX(*pFont);
        ptm->tmDigitizedAspectY = OFTFONTOPS::DpiY(*pFont);
        ptm->tmFirstChar = 0x20;
        ptm->tmLastChar = 0xFF;
        ptm->tmDefaultChar = q.bDefaultChar;
        ptm->tmBreakChar = 0x20;
        ptm->tmItalic = bItalic ? 1 : 0;
        // GDI's "fixed pitch" bit is set for variable-pitch fonts.
        ptm->tmPitchAndFamily = static_cast<BYTE>(q.bFamily | TMPF_TRUETYPE | TMPF_VECTOR | (q.bPitchCode == 1 ? 0 : TMPF_FIXED_PITCH));
        ptm->tmCharSet = q.bCharSet;
    }
    return TRUE;
}

void COFTDocument::DeleteActualFont(CActualFont* pFont)
{
    // The search goes by address without reading pFont, so null or another document's font is
    // ignored.
    auto it = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& p) { return p.get() == pFont; });
    if (it == m_fonts.end())
        return;
    // Erasing the entry destroys the font and its GDI handle, and the pointer is dead from then
    // on.
    if (--(*it)->m_nUses <= 0)
        m_fonts.erase(it);
}

// Use counts are disregarded, so every font pointer still held becomes invalid; embedded faces
// stay registered.
void COFTDocument::DeleteAllDocumentFonts()
{
    m_fonts.clear();
}

// The font wins over the document, so a display font converts at the screen's resolution. With
// both null the earlier values stay.
void OFTConvert::Initialize(COFTDocument* pDoc, CActualFont* pFont)
{
    if (pFont != nullptr) {
        m_nDpiX = OFTFONTOPS::DpiX(*pFont);
        m_nDpiY = OFTFONTOPS::DpiY(*pFont);
        return;
    }
    if (pDoc != nullptr) {
        m_nDpiX = pDoc->ResolutionX();
        m_nDpiY = pDoc->ResolutionY();
    }
}

int OFTConvert::ToHorzQMUs(int nDevice) const
{
    // At 600 dots per inch, 300 device units are 600 document units.
    return RoundInt(nDevice * kQmuPerInch / m_nDpiX);
}

int OFTConvert::ToVertQMUs(int nDevice) const
{
    return RoundInt(nDevice * kQmuPerInch / m_nDpiY);
}

int OFTConvert::ToHorzPels(int nQmu) const
{
    // Reads the screen's resolution at each call, whatever Initialize stored: 200 units at 96 dots
    // per inch are 16 pixels.
    return RoundInt(nQmu * OftScreenDpiX() / kQmuPerInch);
}

int OFTConvert::ToVertPels(int nQmu) const
{
    return RoundInt(nQmu * OftScreenDpiY() / kQmuPerInch);
}
