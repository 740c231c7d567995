// internal.h: what the font library's files share: the faces it measures, the matcher over
// fontconfig, and the encodings of an actual font's 256 codes.
#pragma once

#include "platform/maker/oft/oft.h"
#include "platform/win/fontmatch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// --- oftface.cpp

// One face the library measures: a font file, an embedded stream or a registered test face.
struct OFTFACE {
    std::string strFamily;
    std::string strStyle;
    std::string strFile;          // empty for streams and test faces
    int nIndex = 0;
    FT_Face ft = nullptr;         // null for test faces
    bool bOwnFt = false;          // a stream face: FreeType face and bytes are ours
    std::vector<BYTE> bytes;
    std::unique_ptr<OFTTESTFACE> test;
    FONTDESIGNMETRICS dm;
    bool bItalic = false;
    bool bFixed = false;
    BYTE bCharSet = 0;

    OFTFACE() = default;
    OFTFACE(const OFTFACE&) = delete;
    OFTFACE& operator=(const OFTFACE&) = delete;
    ~OFTFACE();
    bool HasChar(uint32_t u) const;
    // The advance in design units; the default glyph's for a character the face lacks.
    double Advance(uint32_t u) const;
    double DefaultAdvance() const;
};

// A face and whether it answers the name that was asked (the name itself, its alias, or a
// family that fontconfig's rules bind strongly to it) rather than a default.
struct OFTMATCH {
    std::shared_ptr<OFTFACE> face;
    bool bNamed = false;
};
// Matches a face name (UTF-8; empty asks for the default face) with an OpenType weight, slant
// and fontconfig width; pCover, when given, asks for a face with those characters.
OFTMATCH OftMatchFace(const std::string& strName, int nWeight, bool bItalic, int nWidth,
                      const std::vector<uint32_t>* pCover);
// The faces in fontconfig's fallback order for a family and style.
std::vector<std::shared_ptr<OFTFACE>> OftFallbackFaces(const std::string& strName, int nWeight, bool bItalic);
// A face from bytes; null when FreeType refuses them.
std::shared_ptr<OFTFACE> OftStreamFace(std::vector<BYTE> bytes);
// The registered test face of that name, or null.
std::shared_ptr<OFTFACE> OftFindTestFace(const std::string& strName);
bool OftEqualNoCase(const std::string& a, const std::string& b);

// --- oftmaps.cpp

// The Unicode character code c of a font shows (0: none), by its encoding: set -1 is the base
// encoding, otherwise code c shows character c of that set.
uint32_t OftCodeUnicode(int nSet, int nCode);
// The program's characters of a set as Unicode (those that have a place).
std::vector<uint32_t> OftSetCharacters(int nSet);

// The library's view of an actual font's private fields, for its own files.
struct OFTFONTOPS {
    static CActualFont& Fields(CActualFont* p) { return *p; }
    static std::shared_ptr<OFTFACE>& Face(CActualFont& f) { return f.m_face; }
    static std::string& Request(CActualFont& f) { return f.m_strRequest; }
    static double& SizeQmu(CActualFont& f) { return f.m_dSizeQmu; }
    static int& Weight(CActualFont& f) { return f.m_nWeight; }
    static bool& Italic(CActualFont& f) { return f.m_bItalic; }
    static int& Width(CActualFont& f) { return f.m_nWidth; }
    static int& Set(CActualFont& f) { return f.m_nSet; }
    static int& Orient(CActualFont& f) { return f.m_nOrient; }
    static int& Angle(CActualFont& f) { return f.m_nAngle; }
    static bool& Display(CActualFont& f) { return f.m_bDisplay; }
    static CActualFont* Intern(COFTDocument& d, std::unique_ptr<CActualFont> p) { return d.Intern(std::move(p)); }
    // The face for a request on a document: its embedded faces first, then OftMatchFace.
    static OFTMATCH Match(COFTDocument& d, const std::string& strName, int nWeight, bool bItalic, int nWidth);
    // A copy of a font's request, for a variant to change.
    static std::unique_ptr<CActualFont> Clone(const CActualFont& f);
    // The font's device resolution (the screen's for a display font).
    static int DpiX(const CActualFont& f);
    static int DpiY(const CActualFont& f);
    // Device pixels per em, horizontally and vertically.
    static double PpemX(const CActualFont& f);
    static double PpemY(const CActualFont& f);
    // The width of one code in device units.
    static int CodeWidth(const CActualFont& f, int nCode);
};

// The screen's resolution (LOGPIXELSX and LOGPIXELSY of the display).
int OftScreenDpiX();
int OftScreenDpiY();
