// expopts.h: the maker's export-options library beside the conversion service: the JPEG and
// GIF export options, their place in a conversion's information block (CVTINFO), and the
// graphic option record that the following picture conversions honour.
#pragma once

#include "platform/win/wintypes.h"

namespace Omfd_CVT {

// The options of one export: the picture's size in pixels and its resolution. Width and height
// are the size a drawing is rendered at; a picture made of pixels keeps its own (the page's
// image tag gives the size it is shown at).
class ExportOptions {
public:
    virtual ~ExportOptions() = default;
    // Whether the options can be given to a conversion: sides not negative and at most 16,384,
    // a resolution of 1 to 65,535 dots an inch, and the kind's own checks.
    [[nodiscard]] virtual bool isValid() const;
    [[nodiscard]] int width() const { return m_nWidth; }
    [[nodiscard]] int height() const { return m_nHeight; }
    [[nodiscard]] int dpi() const { return m_nDpi; }

protected:
    ExportOptions(int nWidth, int nHeight, int nDpi) : m_nWidth(nWidth), m_nHeight(nHeight), m_nDpi(nDpi) {}

private:
    int m_nWidth;
    int m_nHeight;
    int m_nDpi;
};

// A JPEG export: its compression, 0 (the best quality) to 100; the quality written is 100 less
// it, and at least 1.
class JPGExportOptions : public ExportOptions {
public:
    JPGExportOptions(int nWidth, int nHeight, int nDpi, int nCompression)
        : ExportOptions(nWidth, nHeight, nDpi), m_nCompression(nCompression) {}
    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] int compression() const { return m_nCompression; }

private:
    int m_nCompression;
};

// A GIF export: rows interlaced or not, and a transparent colour (0x00RRGGBB) when transparent.
class GIFExportOptions : public ExportOptions {
public:
    GIFExportOptions(int nWidth, int nHeight, int nDpi, bool fInterlaced, bool fTransparent, DWORD crTransparent)
        : ExportOptions(nWidth, nHeight, nDpi), m_fInterlaced(fInterlaced), m_fTransparent(fTransparent),
          m_crTransparent(crTransparent) {}
    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] bool interlaced() const { return m_fInterlaced; }
    [[nodiscard]] bool transparent() const { return m_fTransparent; }
    [[nodiscard]] DWORD transparencyColor() const { return m_crTransparent; }

private:
    bool m_fInterlaced;
    bool m_fTransparent;
    DWORD m_crTransparent;
};

}  // namespace Omfd_CVT

// A conversion's information block: 397 bytes, its first 16-bit word 397, handed to
// WcvtConvertWFP and WcvtConvertFile as their last argument. The export options sit in it field
// by field, little-endian: byte 2 a word of which options are there (1 JPEG, 2 GIF); the JPEG
// options at byte 4 (width, height, resolution, compression, 32 bits each); the GIF options at
// byte 20 (width, height, resolution, 32 bits each; a byte of 1 interlaced and 2 transparent;
// the colour, 32 bits). Every other byte is 0.
inline constexpr WORD kCvtInfoSize = 397;
struct CVTINFO {
    BYTE ab[kCvtInfoSize];
};
// Clears the block and sets its first word.
void WcvtInitInfo(CVTINFO* pInfo);
// Writes the options into the block (a JPEG's or a GIF's place). FALSE for a block whose first
// word is not 397, null options, or options that are not valid.
BOOL WcvtAddExportOptions(CVTINFO* pInfo, const Omfd_CVT::ExportOptions* pOptions);
// Clears the place of the options' kind in the block. FALSE for a block whose first word is not
// 397, null options, or options of that kind not in the block.
BOOL WcvtRemoveExportOptions(CVTINFO* pInfo, const Omfd_CVT::ExportOptions* pOptions);

// The graphic option record: 33 bytes, its first 16-bit word 33; the 32-bit flags at byte 2,
// byte 26 the JPEG quality (1 to 100), byte 29 the value that flag 0x1000 says is there.
inline constexpr WORD kGraphicOptionsSize = 33;
enum : DWORD {
    kGraphicKeepDepth = 0x0200,     // a bitmap target keeps the source's depth and palette
    kGraphicValue = 0x1000,         // byte 29: the bits a pixel of a bitmap target (1, 4, 8, 24, 32)
    kGraphicInterlace = 0x2000,     // a GIF target's rows are interlaced
};
// Takes the record for the picture conversions that follow, until the next call (WcvtReset
// forgets it). FALSE, and nothing changes, for null or a first word other than 33.
BOOL WshxCVTSetGraphicOptions(const BYTE* pRecord);
// Forgets the graphic option record taken (WcvtReset calls it).
void WcvtResetGraphicOptions();
