// pictures.h: the picture conversions of the conversion service: BMP, GIF, JPEG and PNG read
// into one in-memory picture, and the picture written as BMP, GIF or JPEG. Every reader takes
// bytes from outside and checks each size before it reads or allocates.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <vector>

// Little-endian fields of the files and records the service reads.
inline WORD WcvtLe16(const BYTE* p) { return WORD(p[0] | p[1] << 8); }
inline DWORD WcvtLe32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

// The largest picture the service reads or writes: sides of at most 16,384 pixels and at most
// 16 million pixels in all (64 MB as 32-bit pixels).
inline constexpr int kWcvtMaxPictureSide = 16384;
inline constexpr size_t kWcvtMaxPicturePixels = size_t(1) << 24;
// The largest source file a picture conversion reads.
inline constexpr size_t kWcvtMaxPictureBytes = size_t(256) << 20;

// One picture: pixels top row first, each 0xAARRGGBB (alpha 255 opaque, 0 transparent).
struct WCVTPICTURE {
    int cx = 0;
    int cy = 0;
    std::vector<DWORD> pixels;
    int nBitCount = 24;   // the depth the source stored it in: 1, 4, 8, 16, 24 or 32
    int cColors = 0;      // the source's palette entries; 0 for a true-colour source
    int nDpi = 0;         // the source's resolution, 0 when it names none
};

// How a picture is written.
struct WCVTWRITEOPTIONS {
    int nQuality = 100;        // JPEG: 1 to 100
    int nDpi = 0;              // JPEG density and BMP resolution; 0 names none
    bool fInterlaced = false;  // GIF: rows in the four interlace passes
    bool fTransparent = false; // GIF: pixels of crTransparent are transparent
    DWORD crTransparent = 0;   // 0x00RRGGBB
    int nBmpBits = 24;         // BMP: 1, 4, 8, 24 or 32; 0 keeps the source's depth
};

// Reads the bytes of a BMP (555), GIF (565), JPEG (573) or PNG (590) file; which of them is
// told by the bytes themselves. 0, kWcvtErrDamaged for bytes that do not hold together or a
// picture past the limits above, kWcvtErrCannotConvert for a format or a variant (compressed
// bitmaps, CMYK JPEG) not read here.
[[nodiscard]] int WcvtReadPicture(const BYTE* pData, size_t cb, WCVTPICTURE* pPicture);
// Writes the picture as nFormat (555, 565 or 573) into *pOut. 0, kWcvtErrCannotConvert for
// another format, kWcvtErrDamaged for an empty or oversized picture, kWcvtErrWrite when the
// library refuses.
// Converts the picture in pFrom (from its position to its end; nFrom 555, 565, 573, 590, or 1020
// for any of them: the bytes tell which) into pTo as nTo (555, 565 or 573), with the write
// options of WcvtWriteOptionsFor (nTo, pInfo). The program's own vector format (551) cannot be
// drawn here and answers kWcvtErrCannotConvert. 0, or WcvtReadPicture's and WcvtWritePicture's
// errors, kWcvtErrRead, kWcvtErrWrite.
struct WFILE;
[[nodiscard]] int WcvtConvertPicture(WFILE* pFrom, int nFrom, WFILE* pTo, int nTo, const void* pInfo);
// Whether WcvtConvertPicture takes the pair.
[[nodiscard]] bool WcvtIsPicturePair(int nFrom, int nTo);
[[nodiscard]] int WcvtWritePicture(const WCVTPICTURE& picture, int nFormat, const WCVTWRITEOPTIONS& options,
                                   std::vector<BYTE>* pOut);

// At most cMax (2 to 256) colours for the picture's opaque pixels: every colour when there are no
// more than cMax, else a median cut of them (giflib's quantiser). *pPalette receives the colours
// (0x00RRGGBB), *pIndex one entry per pixel. With fKeepSlot, at most cMax - 1 colours are made
// from the pixels that are not transparent (alpha 128 and above), and the transparent ones get
// the index one past the last colour.
void WcvtQuantizePicture(const WCVTPICTURE& picture, int cMax, bool fKeepSlot, std::vector<DWORD>* pPalette,
                         std::vector<BYTE>* pIndex);
