// gibitmap.h: the graphics interface's bitmap helpers: row sizes, expanding compressed pixels
// and reducing a bitmap to fewer pixels.
#pragma once

#include "platform/maker/vgx/giinput.h"

// Bytes of one row of cx pixels at the given bits per pixel (1, 4, 8, 24 or 32), rounded up to
// whole 32-bit words; 0 for another depth, a negative width or a row past 2^31 bytes.
[[nodiscard]] DWORD giBitmapQueryByteWidth(LONG cx, BYTE bBitsPerPixel);
// Bytes of cy rows; 0 when the size is 0, out of range or past 2^31 bytes.
[[nodiscard]] DWORD giBitmapQueryByteSize(LONG cx, LONG cy, BYTE bBitsPerPixel);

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
