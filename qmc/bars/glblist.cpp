// glblist.cpp: the graphic list box's list objects: the base's face bitmaps and the colour
// list's palettes, current colour and cell lookups.
#include "bars/glblist.h"

#include "engine/seamlog.h"
#include "platform/win/win32.h"

namespace {

inline constexpr WORD kGlbMruColumns42 = 7;
inline constexpr WORD kGlbMruColumns256 = 16;
inline constexpr LONG kGlbCell42 = 16;
inline constexpr LONG kGlbCell256 = 10;
inline constexpr COLORREF kGlbRgbMask = 0x00FFFFFF;

// The standard palette, in cell order.
constexpr COLORREF kGlbStandard42[kGlbColors42] = {
    0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xC0E0FF, 0x90B0E0, 0x5070B0, 0x500000, 0x800000,
    0xFF0000, 0xFFB0B0, 0xFF90C8, 0xFF40A0, 0xC00060, 0x505A00, 0x808000, 0xFF8000, 0xFFD0A0,
    0xFFFFB0, 0xFFFF70, 0xFFFF00, 0x005000, 0x008000, 0x00FF00, 0xB0FFB0, 0x90FFFF, 0x00FFFF,
    0x00CCFF, 0x000050, 0x000080, 0x0000FF, 0xB0B0FF, 0x70B8FF, 0x0080FF, 0x0060FF, 0x500050,
    0x800080, 0xFF00FF, 0xFFB0FF, 0xD0A0FF, 0xC080FF, 0x8000FF,
};
COLORREF s_aPalette256[kGlbColors256] = {};

}  // namespace

const COLORREF* GlbPalette(int nMode)
{
    return nMode == kGlbPalette256 ? s_aPalette256 : kGlbStandard42;
}

// SEAM: see glblist.h.
GLBCOLORMRU& GlbColorMru()
{
    static GLBCOLORMRU s_mru{};
    return s_mru;
}

CGLBList::~CGLBList()
{
    for (HBITMAP hBitmap : {m_hFace, m_hFaceMask, m_hFaceImage}) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
    }
}

CGLBColorList::CGLBColorList(int nPaletteMode, int nExtraSection)
    : m_nCellSize(nPaletteMode == kGlbPalette256 ? kGlbCell256 : kGlbCell42),
      m_nPaletteMode(nPaletteMode == kGlbPalette256 ? kGlbPalette256 : kGlbPalette42),
      m_pPalette(GlbPalette(nPaletteMode)),
      m_nExtraSection(nExtraSection != 0 ? 1 : 0)
{
}

void CGLBColorList::Create()
{
    // The shape of the grid follows the palette.
    if (m_nPaletteMode == kGlbPalette256) {
        m_wMruColumns = kGlbMruColumns256;
        m_wPaletteCount = kGlbColors256;
        m_nCellSize = kGlbCell256;
    } else {
        m_wMruColumns = kGlbMruColumns42;
        m_wPaletteCount = kGlbColors42;
        m_nCellSize = kGlbCell42;
    }
    m_pPalette = GlbPalette(m_nPaletteMode);
    m_rgbCurrent = kGlbNoColorYet;
    // SEAM: the grid's cell size, sections, palette strip and the shared drawing context come
    // with the graphic list box's window; the stand-in records the set-up.
    EngSeamRecord("CGLBColorList::Create", m_nPaletteMode);
}

// SEAM: the grid's pictures and tip texts are refilled with the graphic list box's window; the
// stand-in records the call and redraws the face.
void CGLBColorList::Rebuild()
{
    EngSeamRecord("CGLBColorList::Rebuild");
    UpdateFace();
}

// SEAM: a cell under the pointer or picked is reported to the owner with the graphic list box's
// window; the stand-in records the cell and the code.
void CGLBColorList::OnItem(HWND /*hWnd*/, int nIndex, int nCode)
{
    EngSeamRecord("CGLBColorList::OnItem", MAKELONG(nIndex, nCode));
}

void CGLBColorList::SetColor(const COLORREF* pColor)
{
    if (pColor == nullptr)
        return;
    const COLORREF rgb = *pColor & kGlbRgbMask;
    if (rgb == m_rgbCurrent)
        return;
    m_rgbCurrent = rgb;
    UpdateFace();
}

COLORREF CGLBColorList::GetColor(int nIndex, COLORREF* pOut)
{
    COLORREF rgb = 0;
    if (nIndex == -1) {
        rgb = m_rgbCurrent;
    } else if (nIndex >= 0 && nIndex < m_wMruColumns) {
        const GLBCOLORMRU& mru = GlbColorMru();
        rgb = nIndex < mru.cStored ? mru.aColors[nIndex] : 0;
    } else if (nIndex >= m_wMruColumns && nIndex - m_wMruColumns < m_wPaletteCount) {
        rgb = m_pPalette[nIndex - m_wMruColumns];
    }
    rgb = (rgb & kGlbRgbMask) | kGlbColorTag;
    if (pOut != nullptr)
        *pOut = rgb;
    return rgb;
}

int CGLBColorList::FindColor(const COLORREF* pColor)
{
    if (pColor == nullptr)
        return -1;
    const COLORREF rgb = *pColor & kGlbRgbMask;
    const GLBCOLORMRU& mru = GlbColorMru();
    for (int i = 0; i < m_wMruColumns && i < mru.cStored; ++i) {
        if ((mru.aColors[i] & kGlbRgbMask) == rgb)
            return i;
    }
    for (int i = 0; i < m_wPaletteCount; ++i) {
        if ((m_pPalette[i] & kGlbRgbMask) == rgb)
            return m_wMruColumns + i;
    }
    return -1;
}

int CGLBColorList::FindCurrent()
{
    return FindColor(&m_rgbCurrent);
}

// SEAM: the face picture is drawn and handed to the grid with the graphic list box's window;
// the stand-in records the colour, makes it the hover colour as the face's redraw does, and
// leaves the grid's selection alone.
void CGLBColorList::UpdateFace()
{
    EngSeamRecord("CGLBColorList::UpdateFace", LONG(m_rgbCurrent));
    m_rgbHover = m_rgbCurrent;
}
