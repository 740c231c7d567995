// expopts.cpp: the export options, their place in the information block, the graphic option
// record, and the write options a picture conversion takes from both.
#include "platform/maker/wcvt/expopts.h"

#include "platform/maker/wcvt/internal.h"
#include "platform/maker/wcvt/pictures.h"
#include "platform/maker/wcvt/wcvt.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kInfoKinds = 2;
constexpr size_t kInfoJpeg = 4;
constexpr size_t kInfoGif = 20;
constexpr WORD kKindJpeg = 1;
constexpr WORD kKindGif = 2;

// Stores the value lowest byte first whatever the machine's byte order. Writing single bytes also
// lets a field start at an odd offset, as the GIF colour does at 20 + 13 = 33.
void Set32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}

void Set16(BYTE* p, WORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}

// The graphic option record last taken; its default asks for nothing.
struct GRAPHICOPTIONS {
    DWORD dwFlags = 0;
    int nQuality = 100;
    int nValue = 0;
};

// One record for the whole process, made on first use and shared by the setter, the reset and
// every conversion's write options.
GRAPHICOPTIONS& GraphicOptions()
{
    static GRAPHICOPTIONS s_options;
    return s_options;
}

// Looks at the size word alone, so a caller must really supply all 397 bytes. Null fails here
// without being read.
bool InfoOk(const void* pInfo)
{
    return pInfo != nullptr && WcvtLe16(static_cast<const BYTE*>(pInfo)) == kCvtInfoSize;
}

// The answer doubles as the bit kept in the block's kinds word; 0 means neither kind.
WORD KindOf(const Omfd_CVT::ExportOptions* pOptions)
{
    if (dynamic_cast<const Omfd_CVT::JPGExportOptions*>(pOptions) != nullptr)
        return kKindJpeg;
    if (dynamic_cast<const Omfd_CVT::GIFExportOptions*>(pOptions) != nullptr)
        return kKindGif;
    return 0;
}

}  // namespace

namespace Omfd_CVT {

bool ExportOptions::isValid() const
{
    return m_nWidth >= 0 && m_nHeight >= 0 && m_nWidth <= 16384 && m_nHeight <= 16384 && m_nDpi >= 1 &&
           m_nDpi <= 65535;
}

bool JPGExportOptions::isValid() const
{
    return ExportOptions::isValid() && m_nCompression >= 0 && m_nCompression <= 100;
}

bool GIFExportOptions::isValid() const
{
    // The colour must fit 24 bits even when the options are not transparent.
    return ExportOptions::isValid() && m_crTransparent <= 0xFFFFFF;
}

}  // namespace Omfd_CVT

void WcvtInitInfo(CVTINFO* pInfo)
{
    std::memset(pInfo->ab, 0, sizeof pInfo->ab);
    Set16(pInfo->ab, kCvtInfoSize);
}

BOOL WcvtAddExportOptions(CVTINFO* pInfo, const Omfd_CVT::ExportOptions* pOptions)
{
    // The virtual isValid runs the kind's own checks too, and before any write, so refused options
    // leave the block as it was.
    if (!InfoOk(pInfo) || pOptions == nullptr || !pOptions->isValid())
        return FALSE;
    const WORD wKind = KindOf(pOptions);
    BYTE* p = pInfo->ab;
    if (wKind == kKindJpeg) {
        const auto* pJpeg = static_cast<const Omfd_CVT::JPGExportOptions*>(pOptions);
        Set32(p + kInfoJpeg, DWORD(pJpeg->width()));
        Set32(p + kInfoJpeg + 4, DWORD(pJpeg->height()));
        Set32(p + kInfoJpeg + 8, DWORD(pJpeg->dpi()));
        Set32(p + kInfoJpeg + 12, DWORD(pJpeg->compression()));
    } else if (wKind == kKindGif) {
        const auto* pGif = static_cast<const Omfd_CVT::GIFExportOptions*>(pOptions);
        Set32(p + kInfoGif, DWORD(pGif->width()));
        Set32(p + kInfoGif + 4, DWORD(pGif->height()));
        Set32(p + kInfoGif + 8, DWORD(pGif->dpi()));
        p[kInfoGif + 12] = BYTE((pGif->interlaced() ? 1 : 0) | (pGif->transparent() ? 2 : 0));
        Set32(p + kInfoGif + 13, pGif->transparencyColor());
    } else {
        return FALSE;
    }
    // Joins the kind to those already there: a JPEG (1) and a GIF (2) give 3. Adding a kind again
    // overwrites its fields.
    Set16(p + kInfoKinds, WORD(WcvtLe16(p + kInfoKinds) | wKind));
    return TRUE;
}

BOOL WcvtRemoveExportOptions(CVTINFO* pInfo, const Omfd_CVT::ExportOptions* pOptions)
{
    if (!InfoOk(pInfo) || pOptions == nullptr)
        return FALSE;
    // Only the type of the options counts; their values are not compared with those stored.
    const WORD wKind = KindOf(pOptions);
    BYTE* p = pInfo->ab;
    if (wKind == 0 || (WcvtLe16(p + kInfoKinds) & wKind) == 0)
        return FALSE;
    if (wKind == kKindJpeg)
        std::memset(p + kInfoJpeg, 0, 16);
    else
        std::memset(p + kInfoGif, 0, 17);
    // Drops this kind's bit and keeps the other: 3 without JPEG leaves 2.
    Set16(p + kInfoKinds, WORD(WcvtLe16(p + kInfoKinds) & ~wKind));
    return TRUE;
}

BOOL WshxCVTSetGraphicOptions(const BYTE* pRecord)
{
    if (pRecord == nullptr || WcvtLe16(pRecord) != kGraphicOptionsSize)
        return FALSE;
    GRAPHICOPTIONS& options = GraphicOptions();
    options.dwFlags = WcvtLe32(pRecord + 2);
    // A quality byte outside 1 to 100 becomes 100, so a record with 0 there asks for the best
    // quality.
    options.nQuality = pRecord[26] >= 1 && pRecord[26] <= 100 ? pRecord[26] : 100;
    options.nValue = pRecord[29];
    return TRUE;
}

void WcvtResetGraphicOptions()
{
    GraphicOptions() = GRAPHICOPTIONS{};
}

// Builds in layers: defaults, then the graphic options, then the block's fields for the target
// format, which win.
void WcvtWriteOptionsFor(int nTo, const void* pInfo, WCVTWRITEOPTIONS* pOptions)
{
    *pOptions = WCVTWRITEOPTIONS{};
    const GRAPHICOPTIONS& graphic = GraphicOptions();
    pOptions->nQuality = graphic.nQuality;
    pOptions->fInterlaced = (graphic.dwFlags & kGraphicInterlace) != 0;
    pOptions->nBmpBits = 24;
    if ((graphic.dwFlags & kGraphicKeepDepth) != 0)
        pOptions->nBmpBits = 0;
    // A listed value beats keeping the depth: flags 0x1200 with value 8 give 8, but with value 5
    // the 0 set above stays.
    if ((graphic.dwFlags & kGraphicValue) != 0 &&
        (graphic.nValue == 1 || graphic.nValue == 4 || graphic.nValue == 8 || graphic.nValue == 24 || graphic.nValue == 32))
        pOptions->nBmpBits = graphic.nValue;
    if (!InfoOk(pInfo))
        return;
    const BYTE* p = static_cast<const BYTE*>(pInfo);
    const WORD wKinds = WcvtLe16(p + kInfoKinds);
    if (nTo == kWcvtJpeg && (wKinds & kKindJpeg) != 0) {
        // A resolution that masks to 0 makes WcvtWriteJpeg set no density.
        pOptions->nDpi = int(WcvtLe32(p + kInfoJpeg + 8) & 0xFFFF);
        // Capped while still unsigned, so a huge stored value counts as 100. Compression 25 gives
        // quality 75, and 100 gives 1, not 0.
        pOptions->nQuality = std::max(1, 100 - int(std::min<DWORD>(WcvtLe32(p + kInfoJpeg + 12), 100)));
    } else if (nTo == kWcvtGif && (wKinds & kKindGif) != 0) {
        pOptions->nDpi = int(WcvtLe32(p + kInfoGif + 8) & 0xFFFF);
        // Replaces the graphic interlace flag both ways: a clear bit turns interlacing off.
        pOptions->fInterlaced = (p[kInfoGif + 12] & 1) != 0;
        pOptions->fTransparent = (p[kInfoGif + 12] & 2) != 0;
        pOptions->crTransparent = WcvtLe32(p + kInfoGif + 13) & 0xFFFFFF;
    }
}
