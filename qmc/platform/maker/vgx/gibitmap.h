// gibitmap.h: the graphics interface's bitmap helpers: row sizes, expanding compressed pixels
// and reducing a bitmap to fewer pixels.
#pragma once

#include "platform/maker/vgx/giinput.h"

// Bytes of one row of cx pixels at the given bits per pixel (1, 4, 8, 24 or 32), rounded up to
// whole 32-bit words; 0 for another depth, a negative width or a row past 2^31 bytes.
[[nodiscard]] DWORD giBitmapQueryByteWidth(LONG cx, BYTE bBitsPerPixel);
// Bytes of cy rows; 0 when the size is 0, out of range or past 2^31 bytes.
[[nodiscard]] DWORD giBitmapQueryByteSize(LONG cx, LONG cy, BYTE bBitsPerPixel);

// Bits per pixel of a picture's depth code (1 to 4: palettes of 2, 4, 16 and 256 colours; 6: 24
// bits; 7: 32 bits); 0 for a code without a row form here (2, 5 and the rest).
[[nodiscard]] BYTE giBitmapDepthBits(BYTE bDepthCode);

// Expands the compressed pixels of pBitmap (kGiCompressPackBits) into its cy rows. *ppBits gets
// a block giBitmapFree frees, *pcbBits its size. kGiErrArgument for a bitmap that is not
// compressed or has no size; kGiErrBadData when the data ends before the rows are full or would
// fill more; kGiErrNoMemory. Nothing is given on failure.
[[nodiscard]] int giBitmapDecompress(const GIBITMAP* pBitmap, BYTE** ppBits, DWORD* pcbBits);

// The bitmap of cx x cy pixels reduced (or enlarged) to cxNew x cyNew, each new pixel taking the
// pixel under its centre. *ppBits gets a block giBitmapFree frees. kGiErrArgument for a size
// below 1 or an unknown depth, kGiErrNoMemory.
[[nodiscard]] int giBitmapScale(const BYTE* pBits, LONG cx, LONG cy, BYTE bBitsPerPixel, LONG cxNew, LONG cyNew,
                                BYTE** ppBits);

void giBitmapFree(BYTE* pBits);

// The picture renderer's bitmap operations; each answers kGiOk and a block giBitmapFree frees in
// *ppOut, kGiErrArgument for sizes, depths or offsets out of range, kGiErrNoMemory.
// A 24- or 32-bit bitmap (cbBits bytes of rows cx pixels wide, blue, green, red) reduced to 1 bit
// a pixel: 1 (white) where the luminance (r 77 + g 152 + b 28) >> 8 is above the threshold.
[[nodiscard]] int giBitmapThreshold(const BYTE* pBits, DWORD cbBits, BYTE bBitsPerPixel, BYTE bThreshold, LONG cx,
                                    BYTE** ppOut);
// The cxNew x cyNew pixels from (x, y) on, which must lie inside the bitmap.
[[nodiscard]] int giBitmapCrop(const BYTE* pBits, LONG cx, LONG cy, BYTE bBitsPerPixel, LONG x, LONG y, LONG cxNew,
                               LONG cyNew, BYTE** ppOut);
// A bitmap of a palette depth (1, 2, 4 or 8 bits) resampled to cxNew x cyNew pixels of 8 bits
// (palette indices), each new pixel taking the pixel under its centre; deeper pixels have no
// palette index and are refused (the caller keeps the bitmap as it was).
[[nodiscard]] int giBitmapResample(const BYTE* pBits, LONG cx, LONG cy, BYTE bBitsPerPixel, LONG cxNew, LONG cyNew,
                                   BYTE** ppOut);
// The same for a bitmap with a transparent palette index, which stays transparent.
[[nodiscard]] int giBitmapResampleWithTransparency(const BYTE* pBits, LONG cx, LONG cy, BYTE bBitsPerPixel, LONG cxNew,
                                                   LONG cyNew, BYTE bTransparentIndex, BYTE** ppOut);
// The angle (degrees 0 to 360, counter-clockwise on the page with y down) of the point (x, y) on
// the ellipse round (cx, cy) with radii rx, ry: the point is first taken to the unit circle. A
// zero radius counts as 1; the centre itself is at 0.
[[nodiscard]] double giPointsToAngle(LONG cx, LONG cy, LONG x, LONG y, LONG rx, LONG ry);
