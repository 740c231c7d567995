// oft.h: the font library: font documents bound to a device, the actual fonts they open from
// descriptors (faces matched through fontconfig, measured from their files with FreeType), their
// metrics, widths and character maps, their variants, display fonts and embedded faces.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wingdi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CActualFont;
class COFTDocument;
struct OFTFACE;

// The descriptor bytes of a font packet as the library reads them (the rest it carries along).
constexpr int kOftDescBytes = 22;
enum : int {
    kOftDescFamily = 10,       // 16-bit family code
    kOftDescAttributes = 12,   // 0x01 italic, 0x02 outline, 0x04 shadow, 0x08 small caps
    kOftDescWeight = 13,       // weight code (0 unknown, 1 to 254)
    kOftDescWidth = 14,        // width code (0 unknown, 16 to 224)
    kOftDescSource = 15,
    kOftDescCharSet = 16,      // the program's character set 0 to 14 the font is asked for
    kOftDescType = 17,         // face type (139 TrueType)
};
constexpr BYTE kOftDescAttrItalic = 0x01;
constexpr BYTE kOftTypeTrueType = 139;
// Size units of a descriptor: points, or document units (1/1200 inch).
constexpr int kOftSizeUnitsPoints = 1;
constexpr int kOftSizeUnitsQMU = 2;
constexpr int kOftSizeUnitsQMU3 = 3;
constexpr int kOftFaceChars = 128;     // a descriptor's face name, style included
constexpr int kOftDbcsSlots = 188 + 177 + 86;   // the Shift-JIS widths after the 256 codes
constexpr int kOftMaxWidths = 256 + kOftDbcsSlots;
constexpr DWORD kOftMapNone = 0xFFFFFFFFu;     // one code of a map: no character
constexpr DWORD kOftMapList = 0xFFFFFFFEu;     // a list of entries follows (never made here)

// What a caller asks for.
struct OFTFontDescriptor {
    WCHAR16 szFace[kOftFaceChars + 1];  // face name, then a space and the style name when given
    float fSize;                        // in nSizeUnits; 0 asks for 12 points
    int nSizeUnits;
    BYTE desc[kOftDescBytes];
    BYTE bValue;
    int nAngle;                         // tenths of a degree
    int nExtra;
};

// A font's measures in device units of the font document's device, unless said.
struct OFTMETRICS {
    int nSize;               // em size in document units (1/1200 inch)
    int nAscent, nDescent;   // the Windows cell above and below the baseline
    int nInternalLeading;
    int nExternalLeading;
    int nCapHeight;
    int nAvgWidth, nMaxWidth;
    int nUnitsPerEm;         // design units, unconverted
    int nEmPixels;           // em size in device units
};

// The library's description block of a font. The face name sits at offset 0, the style name at
// 32 and the face type at 66, where the dialogs read them.
struct QMFM {
    char szFace[32];
    char szStyle[32];
    WORD wWeightClass;       // 100 to 900
    BYTE bFaceType;          // 139 TrueType
    BYTE bFlags;             // kQmfm* below
    BYTE bFlags2;            // 0x01: every double-byte character has the one width nDbcsWidth
    BYTE bCharSet;           // 0 Western, 2 symbol, 128 Shift-JIS, 129 Hangul, 134 GB2312, 136 Big5
    BYTE bPitchCode;         // 1 fixed, 2 variable
    BYTE bFamily;            // FF_ROMAN, FF_SWISS, FF_MODERN
    BYTE bDefaultChar;       // the code shown for a character the font lacks
    BYTE bReserved[3];
    int nHeight;             // ascent plus descent, device units
    int nExternalLeading;
    int nFixedWidth;         // every character of a fixed-pitch font
    int nDbcsWidth;          // a double-byte character; 0 for single-byte fonts
    int nSpaceWidth;
};
static_assert(offsetof(QMFM, szStyle) == 32 && offsetof(QMFM, bFaceType) == 66, "dialogs read these offsets");
constexpr BYTE kQmfmProportional = 0x01;
constexpr BYTE kQmfmFixedPitch = 0x02;
constexpr BYTE kQmfmItalic = 0x04;
constexpr BYTE kQmfmBold = 0x08;

// A request for an automatic font change (a variant of a font).
struct QMFMAFC {
    BYTE b[25];   // 0 kind, 1 attribute code (kinds 8 and 16), 2 set, 3-5 the face values of kind
                  // 2 (descriptor attribute byte, weight code, width code), 21-24 orientation code
};
static_assert(sizeof(QMFMAFC) == 25);
enum : BYTE { kAfcSet = 1, kAfcFace = 2, kAfcOrient = 4, kAfcSizeAttr = 8, kAfcLookAttr = 16, kAfcScript = 32 };
// Bytes of a kind-2 request: the face of the same family with that posture, weight and width.
enum : int { kAfcFaceAttributes = 3, kAfcFaceWeight = 4, kAfcFaceWidth = 5 };
// Attribute codes of kind 8 and their size ratios in percent.
enum : BYTE {
    kAfcFine = 0x01, kAfcSmall = 0x02, kAfcLarge = 0x04, kAfcVeryLarge = 0x08, kAfcExtraLarge = 0x10,
    kAfcSmallCaps = 0x20, kAfcSuperscript = 0x40, kAfcSubscript = 0x80,
};
// Attribute codes of kind 16.
enum : BYTE {
    kAfcBold = 0x01, kAfcItalic = 0x02, kAfcUnderline = 0x04, kAfcDblUnderline = 0x08,
    kAfcRedline = 0x10, kAfcOutline = 0x20, kAfcShadow = 0x40, kAfcStrikeout = 0x80,
};
// The size ratio, in percent, of a kind-8 attribute code; 0 for a code that is none of them.
int OftSizeAttributeRatio(BYTE bCode);

// Maps a descriptor's weight code and width code onto the scales of the face matcher
// (OpenType weight 100 to 900; fontconfig width 50 to 200); 0 and the middle codes are normal.
int OftWeightFromCode(BYTE bCode);
BYTE OftCodeFromWeight(int nWeight);
int OftWidthFromCode(BYTE bCode);

// An actual font: a face at a size on one font document's device, with one encoding of its
// 256 codes. Made and owned by its font document; equal requests answer the same object.
class CActualFont {
public:
    CActualFont() = default;
    ~CActualFont();
    CActualFont(const CActualFont&) = delete;
    CActualFont& operator=(const CActualFont&) = delete;
    COFTDocument* Document() const { return m_pDoc; }
    const std::string& Family() const;
    bool IsDisplay() const { return m_bDisplay; }
    int OrientationCode() const { return m_nOrient; }
    double SizeQmu() const { return m_dSizeQmu; }
    int Weight() const { return m_nWeight; }   // the OpenType weight asked for (bold 700)
    // The zoom in percent a display font is made for (100 for every other font) and its
    // escapement angle in tenths of a degree.
    int Zoom() const { return m_nZoom; }
    int Angle() const { return m_nAngle; }

private:
    friend class COFTDocument;
    friend struct OFTFONTOPS;
    friend HFONT oftdocGetFontHandle(COFTDocument* pDoc, CActualFont* pFont);
    COFTDocument* m_pDoc = nullptr;
    std::shared_ptr<OFTFACE> m_face;
    std::string m_strRequest;   // the face name asked for, UTF-8
    double m_dSizeQmu = 200;    // em size, document units
    int m_nWeight = 400;        // OpenType weight asked for
    bool m_bItalic = false;
    int m_nWidth = 100;         // fontconfig width asked for
    int m_nSet = -1;            // -1: the base encoding; else codes show this set's characters
    int m_nOrient = 0;          // orientation code (kind 4)
    int m_nAngle = 0;
    bool m_bDisplay = false;    // a display font at the screen's resolution
    int m_nZoom = 100;          // a display font's zoom, percent: its pixels per em scale with it
    int m_nUses = 0;
    HFONT m_hGdi = nullptr;     // the GDI font drawing text in this font, made when first asked
};

// The GDI font of an actual font at its size on its document's device (pDoc null: the font's
// own document), made once and kept with the font, which deletes it; null for a font without a
// face or document, or when the GDI layer cannot make it. Text drawn on a device context takes
// the font's glyphs only with it selected.
[[nodiscard]] HFONT oftdocGetFontHandle(COFTDocument* pDoc, CActualFont* pFont);

// Reads an embedded face from a document. Operation 3 copies up to cb bytes of the packet from
// the running offset into p and answers how many (0 at the end, negative on failure); operation
// 4 resets the offset.
typedef int (*OFTSTREAMPROC)(int nOp, DWORD dwPacket, BYTE* p, int cb);
constexpr int kOftStreamRead = 3;
constexpr int kOftStreamReset = 4;

// The fonts of one device.
class COFTDocument {
public:
    COFTDocument(HDC hdc, const char* pszName);
    ~COFTDocument();
    COFTDocument(const COFTDocument&) = delete;
    COFTDocument& operator=(const COFTDocument&) = delete;

    // Binds the document to a device: its resolution from LOGPIXELSX and LOGPIXELSY of hdc
    // (a device that answers none keeps the document's resolution). The flag is kept.
    BOOL AssociateDevice(const char* pszDevice, HDC hdc, int nFlag);
    // Binds the document to another context of its device (after the printer's resolution
    // changed): the resolution is read again from hdc as AssociateDevice does, the name kept;
    // nWhat and nFlag are the library's reset kind and the association flag, kept. FALSE for a
    // null context.
    BOOL ResetDeviceDC(HDC hdc, int nWhat, int nFlag);
    [[nodiscard]] int ResetKind() const { return m_nResetKind; }
    // Sets the device resolution directly, for a device whose context gives none.
    void AssociateResolution(int nDpiX, int nDpiY);
    int ResolutionX() const { return m_nDpiX; }
    int ResolutionY() const { return m_nDpiY; }
    const std::string& DeviceName() const { return m_strDevice; }
    void SetPrintQuality(int nMode, int nDpiX, int nDpiY);
    int PrintQuality() const { return m_nQuality; }
    int PrintQualityX() const { return m_nQualityX; }
    int PrintQualityY() const { return m_nQualityY; }
    void SetPercentReduction(int nPercent);
    int PercentReduction() const { return m_nPercent; }
    void SetOrientation(int nOrientation) { m_nOrientation = nOrientation; }
    // 1 for the second orientation.
    int Orientation() const { return m_nOrientation; }

    // The font the descriptor names, or null when neither the alias table, fontconfig's rules
    // nor this document's embedded faces give a face of that family.
    CActualFont* GetActualFont(const OFTFontDescriptor& desc, int nFlags);
    // fontconfig's best match for the descriptor; null only when no face is installed.
    CActualFont* GetBestFitFont(const OFTFontDescriptor& desc);
    // The default font: an empty face name asks for the face that answers "Times New Roman";
    // a size of 0 is 12 points.
    CActualFont* GetDefaultFont(const char* pszFace, int nFlag, void* pReserved, int nWeight, int nValue,
                                float fSize, int nSizeUnits);
    // Our fonts are made with their encoding; nothing to reset.
    void SetQMCtoNormal(CActualFont* pFont);
    BOOL GetFontMetrics(CActualFont* pFont, OFTMETRICS* pMetrics, QMFM* pQmfm, int nFlags);
    // The widths of codes 0 to 255 in device units, then the double-byte widths of a Shift-JIS
    // font; answers how many it wrote (at most nMax), 0 for a null font.
    int GetFontWidths(CActualFont* pFont, int* pWidths, int nMax = kOftMaxWidths);
    // The widths of the font's 256 codes in document units (1/1200 inch): the face's design
    // advances at the font's size, as a document at that resolution measures them, whatever
    // device the font is made for (a display font's own widths are whole pixels, whose rounding
    // adds up along a line). Answers the count.
    int GetFontWidthsInUnits(CActualFont* pFont, int* pWidths, int nMax);
    // The 256 map entries and the map's handle: a hash of the encoding and the face's coverage,
    // whose high word is never all ones.
    DWORD GetFontMap(CActualFont* pFont, DWORD* pEntries);
    // The variant a request asks for: the font itself (one more use) when there is no distinct
    // font; null on failure.
    CActualFont* GetAFCFont(CActualFont* pFont, const QMFMAFC& req);
    // The next face in fontconfig's fallback order after the font's own family that has the
    // character, at the font's size and style; null at the end of the chain.
    CActualFont* GetSubstituteFont(CActualFont* pFont, WCHAR16 ch);
    // Whether the font's face has a glyph for a program character.
    BOOL HasCharacter(CActualFont* pFont, WCHAR16 ch);
    // The screen counterpart at the screen's resolution, with whole-pixel advances.
    CActualFont* GetDisplayFont(CActualFont* pFont);
    // The display font pFont drawn at a zoom (percent; 0 counts as 100) and an escapement angle
    // (tenths of a degree, taken modulo 3600): pFont itself, with no use added, when it already
    // has both; else the zoomed font with one more use (equal requests share one font). A font
    // that is not a display font is zoomed as its display font. Null for a null font.
    CActualFont* GetZoomedFont(CActualFont* pFont, int nZoom, int nAngle);
    // Gives back the use a zoomed font was had with (GetZoomedFont, GetDisplayFont).
    void DeleteZoomedFont(CActualFont* pFont);
    BOOL GetFontDescriptor(CActualFont* pFont, OFTFontDescriptor* pDesc);
    BOOL GetWindowsFontMetrics(CActualFont* pFont, LOGFONTA* plf, TEXTMETRICA* ptm);
    // Drops one use of the font; the last use frees it.
    void DeleteActualFont(CActualFont* pFont);
    void DeleteAllDocumentFonts();
    int FontCount() const { return static_cast<int>(m_fonts.size()); }
    int EmbeddedFaceCount() const { return static_cast<int>(m_embedded.size()); }
    // Registers a face from bytes for this document only; false when FreeType refuses them.
    bool AddEmbeddedFace(std::vector<BYTE> bytes);

private:
    friend struct OFTFONTOPS;
    CActualFont* Intern(std::unique_ptr<CActualFont> p);
    CActualFont* Open(const OFTFontDescriptor& desc, bool bBestFit);

    std::string m_strName;
    std::string m_strDevice;
    int m_nDpiX = 1200, m_nDpiY = 1200;
    int m_nQuality = 0, m_nQualityX = 0, m_nQualityY = 0;
    int m_nPercent = 100;
    int m_nOrientation = 0;
    int m_nFlag = 0;
    int m_nResetKind = 0;
    std::vector<std::unique_ptr<CActualFont>> m_fonts;
    std::vector<std::shared_ptr<OFTFACE>> m_embedded;
};

// Converts between device units of a font document and document units.
class OFTConvert {
public:
    void Initialize(COFTDocument* pDoc, CActualFont* pFont);
    int ToHorzQMUs(int nDevice) const;
    int ToVertQMUs(int nDevice) const;
    // Document units to pixels of the screen.
    int ToHorzPels(int nQmu) const;
    int ToVertPels(int nQmu) const;
    // 2 for a device whose ascent includes the external leading; never for our faces.
    int DeviceType() const { return 1; }

private:
    int m_nDpiX = 1200, m_nDpiY = 1200;
};

// Loads the faces a document carries (type-57 packets) into a font document.
class COFTLoadEmbeddedFonts {
public:
    COFTLoadEmbeddedFonts(HWND hwnd, OFTSTREAMPROC pfn, void* pState);
    void SetProc(OFTSTREAMPROC pfn, DWORD dwPacket);
    // Reads the packet's face through the stream and registers it with the font document;
    // FALSE when the stream fails or FreeType refuses the bytes.
    BOOL LoadFont(COFTDocument* pDoc);

private:
    OFTSTREAMPROC m_pfn;
    DWORD m_dwPacket = 0;
};

// Writes faces into a document through a stream callback, in the form COFTLoadEmbeddedFonts
// reads back: a face's file whole, appended in pieces (operation 1, kOftStreamAppend) and
// written as one packet (operation 2, kOftStreamWrite).
constexpr int kOftStreamAppend = 1;
constexpr int kOftStreamWrite = 2;
class COFTEmbedFonts {
public:
    COFTEmbedFonts(HWND hwnd, OFTSTREAMPROC pfn, COFTDocument* pDoc);
    // Embeds the face the metrics describe (its face and style names, weight class and italic
    // flag, as GetFontMetrics gives them), as the font document matches it: the face's bytes go
    // through the stream, then the packet is written. A face this object embedded already is not
    // written again (TRUE). FALSE when the names answer no face of that family, the face has no
    // bytes to give (a registered test face, the second face of a collection), its file cannot
    // be read or is too large, or the stream refuses a piece or the packet.
    BOOL EmbedFont(const QMFM& metrics);
    int EmbeddedCount() const { return static_cast<int>(m_done.size()); }

private:
    OFTSTREAMPROC m_pfn;
    COFTDocument* m_pDoc;
    std::vector<std::shared_ptr<OFTFACE>> m_done;   // the faces written, each once
};

// A GDI font for a display request: the face asked for (pszFace when given, else the
// request's), or whatever face fontconfig answers for it; fills *ptm at the screen's resolution.
HFONT oftCreateDisplayFont(const LOGFONTA* pReq, int nCharSet, int nFlags, int nKind, TEXTMETRICA* ptm,
                           const char* pszFace);
// Tests: while set, oftCreateDisplayFont answers null as when no face could be had.
extern bool g_fOftDisplayFontFails;

// A face registered in memory with fixed metrics, for tests that need exact arithmetic. Faces
// with this name are answered before fontconfig is asked.
struct OFTTESTFACE {
    std::string strName;
    int nUnitsPerEm = 1000;
    int nAscent = 800, nDescent = 200, nLeading = 0;
    int nAdvance = 500;                   // every character without its own entry
    std::vector<std::pair<WCHAR16, int>> advances;   // program character, advance
    std::vector<int> sets;                // the program's sets 0 to 14 it covers whole
    bool bFixedPitch = false;
    bool bShiftJis = false;               // character set 128 with double-byte widths
    bool bSymbol = false;                 // character set 2: a symbol font
    bool bUniformDbcs = false;            // second flags bit 0: one width for every double-byte character
    int nDbcsAdvance = 1000;
    int nWeightClass = 400;               // the face's own weight, 100 to 900
};
void OftRegisterTestFace(const OFTTESTFACE& face);
void OftClearTestFaces();
