// internal.h: what the graphics interface's files share inside vgx/.
#pragma once

#include "platform/maker/vgx/gidevice.h"

#include <initializer_list>
#include <string>
#include <vector>

// gidraw.cpp
// A call with its numbers as the call log writes it: Name(1, 2.5).
std::string GiCall(const char* pszName, std::initializer_list<double> args);

// The hook of an input operation, when one is installed, takes the call: the operation answers
// the hook's result and does none of its own work.
#define QM_GI_HOOK(Name, ...)                                                 \
    if (const auto pfnHook = InHook<kGiIn##Name>(); pfnHook != nullptr)       \
        return pfnHook(Handle() __VA_OPT__(, ) __VA_ARGS__)

// gibitmap.cpp
// The bitmap record of cx x cy pixels over pBits, palette depths taking the picture palette of
// attrs (kept in *pPalette); kGiErrArgument for no pixels or a size or depth without rows.
int GbMake(const GIATTRS& attrs, LONG cx, LONG cy, BYTE bpp, const BYTE* pBits, GIBITMAP* pBmp,
           std::vector<BYTE>* pPalette);
// The colour (0x00RRGGBB) of palette index i of a bitmap of a palette depth: its palette's entry
// (three bytes, red, green, blue) where it has one, else a grey ramp over the depth's indices.
[[nodiscard]] DWORD GbPaletteColour(const GIBITMAP& bmp, DWORD i);
// Pixel x of a row: a palette index below 24 bits, else 0x00RRGGBB.
[[nodiscard]] DWORD GbPixel(const BYTE* pRow, LONG x, BYTE bpp);

// gitexture.cpp
// Saves the DC's state and narrows its clip to the device polygon pts; RestoreDC with the answer
// brings the clip back.
[[nodiscard]] int GiClipToPolygon(HDC hdc, const std::vector<POINT>& pts);
// Fills the device polygon pts on hdc with the texture: tiled from the device's pixel origin, or
// stretched over the polygon's bounds (fFit), each device pixel taking the texture pixel under
// its centre; pixels the mask leaves out are not painted.
void GiFillTexture(HDC hdc, const std::vector<POINT>& pts, const GITEXTURE& tex);

// gidraw.cpp
// The pen style bits (PS_ENDCAP_*, PS_JOIN_*) of the set's line ends (LineSetEnds: the start's
// end serves both) and join (LineSetJoin).
[[nodiscard]] DWORD GiPenEnds(const GIATTRSET& set);
[[nodiscard]] DWORD GiPenJoin(const GIATTRSET& set);

// gipattern.cpp
// Fills the device polygon pts on hdc with the 8 x 8 pattern pPattern: its set pixels in the
// set's foreground colour, the others in its background colour; a clear colour leaves its pixels
// as they are.
void GiFillPatterned(HDC hdc, const std::vector<POINT>& pts, const GIATTRSET& set, const BYTE* pPattern);
// Fills the device polygon pts on hdc with the set's pattern record (PatternSet) as
// GiFillPatterned fills with an 8 x 8 pattern, tiled from the device's pixel origin.
void GiFillPatternRecord(HDC hdc, const std::vector<POINT>& pts, const GIATTRSET& set);

// gigradient.cpp
// Fills the device polygon pts on hdc with the gradient the set keeps, spread over the device
// rectangle rcBox (the shape's bounds, or the gradient's own): bands of one colour each, clipped
// to the polygon. Nothing when every colour of the gradient is clear.
void GiFillGradient(HDC hdc, const std::vector<POINT>& pts, const GIATTRSET& set, const RECT& rcBox);
// The colour at t (0 to 1) along the set's gradient, 8 bits a channel, and whether it is clear.
[[nodiscard]] COLORREF GiGradientColourAt(const GIATTRSET& set, double t, bool* pfClear);
// The on and off lengths, device pixels (each at least 1), of the set's line style under a
// transform of scale dScale (device pixels a unit); empty for a solid line.
[[nodiscard]] std::vector<LONG> GiDashPattern(const GIATTRSET& set, double dScale);
