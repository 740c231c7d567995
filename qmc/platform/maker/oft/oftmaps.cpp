// oftmaps.cpp: what an actual font's 256 codes show (its encoding and character map), and the
// fonts made from it: variants for attributes, sets, orientations and scripts, and the next
// face of the fallback chain for a character it lacks.
#include "platform/maker/oft/internal.h"

#include "platform/maker/qstr/charset.h"

#include <algorithm>

namespace {

// The typographic signs that the Western single-byte code page places at 0x80 to 0x9F.
constexpr uint16_t kHighSigns[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr int kFirstSet = 0;
constexpr int kLastSingleByteSet = 14;

// The program character a code of a font stands for, 0xFFFF for none.
WCHAR16 OftCodeCharacter(int nSet, int nCode)
{
    if (nSet >= 0)
        return OftCodeUnicode(nSet, nCode) != 0 ? static_cast<WCHAR16>((nSet << 8) | nCode) : 0xFFFF;
    const uint32_t u = OftCodeUnicode(nSet, nCode);
    return u != 0 ? OFcharUnicodeToQM6x(u) : 0xFFFF;
}

// How many of a set's characters the face has.
size_t OftCoverage(const OFTFACE& face, const std::vector<uint32_t>& chars)
{
    return static_cast<size_t>(std::count_if(chars.begin(), chars.end(), [&](uint32_t u) { return face.HasChar(u); }));
}

CActualFont* OftSameFont(COFTDocument& doc, CActualFont* pFont)
{
    return OFTFONTOPS::Intern(doc, OFTFONTOPS::Clone(*pFont));
}

// The set variant: the same face when it shows at least half of the set, else the face
// fontconfig finds for the set's characters when that one shows more.
CActualFont* OftSetVariant(COFTDocument& doc, CActualFont& f, int nSet)
{
    auto p = OFTFONTOPS::Clone(f);
    OFTFONTOPS::Set(*p) = nSet;
    const std::vector<uint32_t> chars = OftSetCharacters(nSet);
    const size_t nHave = OftCoverage(*OFTFONTOPS::Face(f), chars);
    if (nHave * 2 < chars.size()) {
        const OFTMATCH m = OftMatchFace(OFTFONTOPS::Request(f), OFTFONTOPS::Weight(f), OFTFONTOPS::Italic(f),
                                        OFTFONTOPS::Width(f), &chars);
        if (m.face != nullptr && OftCoverage(*m.face, chars) > nHave)
            OFTFONTOPS::Face(*p) = m.face;
    }
    return OFTFONTOPS::Intern(doc, std::move(p));
}

// A face that covers a double-byte script, asked by the script's first set; the font itself
// when no installed face has the script's characters.
CActualFont* OftScriptVariant(COFTDocument& doc, CActualFont* pFont, int nSet)
{
    std::vector<uint32_t> chars = OftSetCharacters(nSet);
    chars.erase(std::remove_if(chars.begin(), chars.end(), [](uint32_t u) { return u < 0x3040; }), chars.end());
    if (chars.size() > 16)
        chars.resize(16);
    CActualFont& f = *pFont;
    if (chars.empty() || OftCoverage(*OFTFONTOPS::Face(f), chars) == chars.size())
        return OftSameFont(doc, pFont);
    const OFTMATCH m = OftMatchFace(OFTFONTOPS::Request(f), OFTFONTOPS::Weight(f), OFTFONTOPS::Italic(f),
                                    OFTFONTOPS::Width(f), &chars);
    if (m.face == nullptr || OftCoverage(*m.face, chars) != chars.size())
        return OftSameFont(doc, pFont);
    auto p = OFTFONTOPS::Clone(f);
    OFTFONTOPS::Face(*p) = m.face;
    OFTFONTOPS::Request(*p) = m.face->strFamily;
    return OFTFONTOPS::Intern(doc, std::move(p));
}

// Bold and italic rematch the face (a face without the style keeps its own, drawn slanted or
// emboldened: still a distinct font); the other appearance attributes are drawn, not faces.
CActualFont* OftLookVariant(COFTDocument& doc, CActualFont* pFont, BYTE bCode)
{
    CActualFont& f = *pFont;
    auto p = OFTFONTOPS::Clone(f);
    if (bCode == kAfcBold) {
        if (OFTFONTOPS::Weight(f) >= 600 || OFTFONTOPS::Face(f)->dm.weightClass >= 600)
            return OftSameFont(doc, pFont);
        OFTFONTOPS::Weight(*p) = 700;
    } else if (bCode == kAfcItalic) {
        if (OFTFONTOPS::Italic(f) || OFTFONTOPS::Face(f)->bItalic)
            return OftSameFont(doc, pFont);
        OFTFONTOPS::Italic(*p) = true;
    } else {
        return OftSameFont(doc, pFont);
    }
    const OFTMATCH m = OFTFONTOPS::Match(doc, OFTFONTOPS::Request(*p), OFTFONTOPS::Weight(*p), OFTFONTOPS::Italic(*p),
                                         OFTFONTOPS::Width(*p));
    if (m.face != nullptr && OftEqualNoCase(m.face->strFamily, OFTFONTOPS::Face(f)->strFamily))
        OFTFONTOPS::Face(*p) = m.face;
    return OFTFONTOPS::Intern(doc, std::move(p));
}

// The face of the font's family with the posture, weight and width of a kind-2 request; the
// same font when they are the font's own, and the font's face kept when its family has no face
// closer to them.
CActualFont* OftFaceVariant(COFTDocument& doc, CActualFont* pFont, const QMFMAFC& req)
{
    CActualFont& f = *pFont;
    const bool bItalic = (req.b[kAfcFaceAttributes] & kOftDescAttrItalic) != 0;
    const int nWeight = OftWeightFromCode(req.b[kAfcFaceWeight]);
    const int nWidth = OftWidthFromCode(req.b[kAfcFaceWidth]);
    if (OFTFONTOPS::Italic(f) == bItalic && OFTFONTOPS::Weight(f) == nWeight && OFTFONTOPS::Width(f) == nWidth)
        return OftSameFont(doc, pFont);
    auto p = OFTFONTOPS::Clone(f);
    OFTFONTOPS::Italic(*p) = bItalic;
    OFTFONTOPS::Weight(*p) = nWeight;
    OFTFONTOPS::Width(*p) = nWidth;
    const OFTMATCH m = OFTFONTOPS::Match(doc, OFTFONTOPS::Request(*p), nWeight, bItalic, nWidth);
    if (m.face != nullptr && OftEqualNoCase(m.face->strFamily, OFTFONTOPS::Face(f)->strFamily))
        OFTFONTOPS::Face(*p) = m.face;
    return OFTFONTOPS::Intern(doc, std::move(p));
}

}  // namespace

uint32_t OftCodeUnicode(int nSet, int nCode)
{
    if (nCode < 0 || nCode > 0xFF)
        return 0;
    if (nSet < 0) {
        if (nCode >= 0x20 && nCode <= 0x7E)
            return static_cast<uint32_t>(nCode);
        if (nCode >= 0xA0)
            return static_cast<uint32_t>(nCode);
        if (nCode >= 0x80)
            return kHighSigns[nCode - 0x80];
        return 0;
    }
    if (nSet > kLastSingleByteSet)
        return 0;
    if (nSet == 0 && (nCode < 0x20 || nCode > 0x7E))
        return 0;
    const int u = OFcharQM6xToUnicode(static_cast<WCHAR16>((nSet << 8) | nCode));
    return u > 0 ? static_cast<uint32_t>(u) : 0;
}

std::vector<uint32_t> OftSetCharacters(int nSet)
{
    std::vector<uint32_t> chars;
    for (int i = 0; i < 256; ++i) {
        const int u = nSet == 0 ? (i >= 0x20 && i <= 0x7E ? i : -1) : OFcharQM6xToUnicode(static_cast<WCHAR16>((nSet << 8) | i));
        if (u > 0)
            chars.push_back(static_cast<uint32_t>(u));
    }
    return chars;
}

// Each code's entry holds the character's number in its set in byte 0 and the set in byte 1;
// a character of set 0 carries its code less 32. The handle hashes the entries, so faces that
// show the same characters at the same codes share it.
DWORD COFTDocument::GetFontMap(CActualFont* pFont, DWORD* pEntries)
{
    if (pFont == nullptr || pEntries == nullptr)
        return kOftMapNone;
    const OFTFACE& face = *OFTFONTOPS::Face(*pFont);
    const int nSet = OFTFONTOPS::Set(*pFont);
    DWORD h = 2166136261u;
    for (int c = 0; c < 256; ++c) {
        DWORD e = kOftMapNone;
        const WCHAR16 q = OftCodeCharacter(nSet, c);
        const int s = q >> 8;
        if (q != 0xFFFF && s >= kFirstSet && s <= kLastSingleByteSet && face.HasChar(OftCodeUnicode(nSet, c))) {
            const int i = q & 0xFF;
            e = static_cast<DWORD>((s == 0 ? i - 0x20 : i) | (s << 8));
        }
        pEntries[c] = e;
        for (int k = 0; k < 4; ++k)
            h = (h ^ ((e >> (8 * k)) & 0xFF)) * 16777619u;
    }
    if ((h >> 16) == 0xFFFF)
        h ^= 0x00010000u;
    return h;
}

CActualFont* COFTDocument::GetAFCFont(CActualFont* pFont, const QMFMAFC& req)
{
    if (pFont == nullptr)
        return nullptr;
    switch (req.b[0]) {
    case kAfcLookAttr:
        return OftLookVariant(*this, pFont, req.b[1]);
    case kAfcSizeAttr: {
        const int nRatio = OftSizeAttributeRatio(req.b[1]);
        if (nRatio == 0)
            return OftSameFont(*this, pFont);
        auto p = OFTFONTOPS::Clone(*pFont);
        OFTFONTOPS::SizeQmu(*p) = OFTFONTOPS::SizeQmu(*pFont) * nRatio / 100.0;
        return Intern(std::move(p));
    }
    case kAfcSet:
        if (req.b[2] > kLastSingleByteSet)
            return OftSameFont(*this, pFont);
        return OftSetVariant(*this, *pFont, req.b[2]);
    case kAfcOrient: {
        auto p = OFTFONTOPS::Clone(*pFont);
        OFTFONTOPS::Orient(*p) = static_cast<int>(req.b[21] | (req.b[22] << 8) | (req.b[23] << 16) | (req.b[24] << 24));
        return Intern(std::move(p));
    }
    case kAfcScript:
        return OftScriptVariant(*this, pFont, req.b[2]);
    case kAfcFace:
        return OftFaceVariant(*this, pFont, req);
    default:
        return nullptr;
    }
}

BOOL COFTDocument::HasCharacter(CActualFont* pFont, WCHAR16 ch)
{
    const int u = OFcharQM6xToUnicode(ch);
    return pFont != nullptr && u > 0 && OFTFONTOPS::Face(*pFont)->HasChar(static_cast<uint32_t>(u));
}

CActualFont* COFTDocument::GetSubstituteFont(CActualFont* pFont, WCHAR16 ch)
{
    if (pFont == nullptr)
        return nullptr;
    const int u = OFcharQM6xToUnicode(ch);
    if (u <= 0)
        return nullptr;
    CActualFont& f = *pFont;
    const std::shared_ptr<OFTFACE>& own = OFTFONTOPS::Face(f);
    const std::vector<std::shared_ptr<OFTFACE>> chain =
        OftFallbackFaces(OFTFONTOPS::Request(f), OFTFONTOPS::Weight(f), OFTFONTOPS::Italic(f));
    // The chain goes on after the font's own face; faces of its own family have its coverage.
    auto it = std::find(chain.begin(), chain.end(), own);
    it = it == chain.end() ? chain.begin() : it + 1;
    for (; it != chain.end(); ++it) {
        if (OftEqualNoCase((*it)->strFamily, own->strFamily) || !(*it)->HasChar(static_cast<uint32_t>(u)))
            continue;
        auto p = OFTFONTOPS::Clone(f);
        OFTFONTOPS::Face(*p) = *it;
        OFTFONTOPS::Request(*p) = (*it)->strFamily;
        OFTFONTOPS::Set(*p) = -1;
        return Intern(std::move(p));
    }
    return nullptr;
}
