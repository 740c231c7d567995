// bmpfile.cpp: device-independent bitmap files (BMP) read and written here: 1, 4, 8, 16, 24 and
// 32 bits a pixel, rows bottom-up or top-down, the core, info and later headers, colour masks.
// Every offset and count of the file is checked against its size before it is used.
#include "platform/maker/wcvt/internal.h"
#include "platform/maker/wcvt/wcvt.h"

#include <algorithm>
#include <bit>

namespace {

constexpr size_t kBmpFileHeader = 14;
constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitfields = 3;
constexpr DWORD kBiAlphaBitfields = 6;

void Put16(std::vector<BYTE>& out, DWORD v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

void Put32(std::vector<BYTE>& out, DWORD v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One channel of a pixel through its mask, scaled to 0..255; a mask of 0 gives 0.
BYTE MaskedChannel(DWORD px, DWORD mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const DWORD v = (px & mask) >> shift;
    const DWORD max = mask >> shift;
    return BYTE(v * 255 / max);
}

}  // namespace

int WcvtReadBmp(const BYTE* p, size_t cb, WCVTPICTURE* pPicture)
{
    if (cb < kBmpFileHeader + 12 || p[0] != 'B' || p[1] != 'M')
        return kWcvtErrDamaged;
    const DWORD dwOffBits = WcvtLe32(p + 10);
    const DWORD cbHeader = WcvtLe32(p + 14);
    if (cbHeader < 12 || cbHeader > cb - kBmpFileHeader)
        return kWcvtErrDamaged;
    const BYTE* h = p + kBmpFileHeader;
    int64_t cx = 0;
    int64_t cy = 0;
    DWORD nBits = 0;
    DWORD dwCompression = kBiRgb;
    DWORD cUsed = 0;
    size_t cbEntry = 4;
    DWORD masks[4] = {0, 0, 0, 0};
    int nDpi = 0;
    bool fTopDown = false;
    if (cbHeader == 12) {   // the core header: 16-bit sides, three-byte palette entries
        cx = WcvtLe16(h + 4);
        cy = WcvtLe16(h + 6);
        nBits = WcvtLe16(h + 10);
        cbEntry = 3;
    } else {
        if (cbHeader < 40)
            return kWcvtErrDamaged;
        cx = int32_t(WcvtLe32(h + 4));
        cy = int32_t(WcvtLe32(h + 8));
        nBits = WcvtLe16(h + 14);
        dwCompression = WcvtLe32(h + 16);
        nDpi = int(int32_t(WcvtLe32(h + 24)) * 254LL / 10000);
        cUsed = WcvtLe32(h + 32);
        if (cy < 0) {
            fTopDown = true;
            cy = -cy;
        }
    }
    if (!WcvtPictureSizeOk(cx, cy))
        return kWcvtErrDamaged;
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 16 && nBits != 24 && nBits != 32)
        return kWcvtErrDamaged;

    // The colour masks of 16- and 32-bit pixels: in the header from its 52-byte form on, else
    // after a 40-byte header when the compression names them, else the plain layouts.
    size_t cbBeforePalette = kBmpFileHeader + cbHeader;
    if (dwCompression == kBiBitfields || dwCompression == kBiAlphaBitfields) {
        if (nBits != 16 && nBits != 32)
            return kWcvtErrDamaged;
        const size_t cMasks = dwCompression == kBiAlphaBitfields ? 4 : 3;
        const BYTE* pMasks = h + 40;
        if (cbHeader == 40) {
            if (cb - cbBeforePalette < cMasks * 4)
                return kWcvtErrDamaged;
            cbBeforePalette += cMasks * 4;
        } else if (cbHeader < 40 + cMasks * 4) {
            return kWcvtErrDamaged;
        }
        for (size_t i = 0; i < cMasks; ++i)
            masks[i] = WcvtLe32(pMasks + 4 * i);
    } else if (dwCompression == kBiRgb) {
        if (nBits == 16) {
            masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        } else if (nBits == 32) {
            masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
            // Later headers may name an alpha mask; 32-bit pixels are opaque without one.
            if (cbHeader >= 56)
                masks[3] = WcvtLe32(h + 52);
        }
    } else {
        return kWcvtErrCannotConvert;   // run-length and embedded compressions are not read here
    }

    // The palette: its entries up to the pixel data, at most 2^bits of them.
    std::vector<DWORD> palette;
    if (nBits <= 8) {
        const DWORD cMax = DWORD(1) << nBits;
        DWORD cEntries = cUsed == 0 ? cMax : cUsed;
        if (cEntries > cMax)
            return kWcvtErrDamaged;
        if (cb - cbBeforePalette < size_t(cEntries) * cbEntry)
            return kWcvtErrDamaged;
        const BYTE* e = p + cbBeforePalette;
        for (DWORD i = 0; i < cEntries; ++i, e += cbEntry)
            palette.push_back(0xFF000000 | DWORD(e[2]) << 16 | DWORD(e[1]) << 8 | e[0]);
        cbBeforePalette += size_t(cEntries) * cbEntry;
    }

    // The rows: each padded to four bytes, all of them inside the file.
    const size_t cbRow = (size_t(cx) * nBits + 31) / 32 * 4;
    const size_t cbOff = dwOffBits != 0 ? dwOffBits : cbBeforePalette;
    if (cbOff < cbBeforePalette || cbOff > cb || (cb - cbOff) / cbRow < size_t(cy))
        return kWcvtErrDamaged;

    WcvtPictureAlloc(pPicture, int(cx), int(cy), 0xFF000000);
    pPicture->nBitCount = int(nBits);
    pPicture->cColors = int(palette.size());
    pPicture->nDpi = nDpi > 0 ? nDpi : 0;
    for (int64_t y = 0; y < cy; ++y) {
        const BYTE* row = p + cbOff + size_t(y) * cbRow;
        DWORD* out = pPicture->pixels.data() + size_t(fTopDown ? y : cy - 1 - y) * size_t(cx);
        for (int64_t x = 0; x < cx; ++x) {
            DWORD px = 0;
            switch (nBits) {
            case 1: case 4: case 8: {
                const size_t bit = size_t(x) * nBits;
                const DWORD index = (row[bit / 8] >> (8 - nBits - bit % 8)) & ((1u << nBits) - 1);
                px = index < palette.size() ? palette[index] : 0xFF000000;
                break;
            }
            case 16:
            case 32: {
                const DWORD v = nBits == 16 ? WcvtLe16(row + x * 2) : WcvtLe32(row + x * 4);
                const BYTE alpha = masks[3] != 0 ? MaskedChannel(v, masks[3]) : 255;
                px = DWORD(alpha) << 24 | DWORD(MaskedChannel(v, masks[0])) << 16 |
                     DWORD(MaskedChannel(v, masks[1])) << 8 | MaskedChannel(v, masks[2]);
                break;
            }
            default:   // 24
                px = 0xFF000000 | DWORD(row[x * 3 + 2]) << 16 | DWORD(row[x * 3 + 1]) << 8 | row[x * 3];
                break;
            }
            out[x] = px;
        }
    }
    return 0;
}

int WcvtWriteBmp(const WCVTPICTURE& picture, const WCVTWRITEOPTIONS& options, std::vector<BYTE>* pOut)
{
    int nBits = options.nBmpBits;
    if (nBits == 0)   // the source's own depth: a palette of up to 256 colours, else 24 or 32 bits
        nBits = picture.cColors > 0 && picture.nBitCount <= 8 ? picture.nBitCount : picture.nBitCount == 32 ? 32 : 24;
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 24 && nBits != 32)
        nBits = 24;
    const size_t cx = size_t(picture.cx);
    const size_t cy = size_t(picture.cy);

    std::vector<DWORD> palette;
    std::vector<BYTE> index;
    if (nBits <= 8)
        WcvtQuantizePicture(picture, 1 << nBits, false, &palette, &index);
    const size_t cbRow = (cx * size_t(nBits) + 31) / 32 * 4;
    const size_t cbOff = kBmpFileHeader + 40 + palette.size() * 4;
    const size_t cbFile = cbOff + cbRow * cy;
    const LONG lPelsPerMeter = options.nDpi > 0 ? LONG(options.nDpi * 10000LL / 254) : 0;

    std::vector<BYTE>& out = *pOut;
    out.clear();
    out.reserve(cbFile);
    out.push_back('B');
    out.push_back('M');
    Put32(out, DWORD(cbFile));
    Put32(out, 0);
    Put32(out, DWORD(cbOff));
    Put32(out, 40);
    Put32(out, DWORD(cx));
    Put32(out, DWORD(cy));   // bottom-up rows
    Put16(out, 1);
    Put16(out, DWORD(nBits));
    Put32(out, kBiRgb);
    Put32(out, DWORD(cbRow * cy));
    Put32(out, DWORD(lPelsPerMeter));
    Put32(out, DWORD(lPelsPerMeter));
    Put32(out, DWORD(palette.size()));
    Put32(out, 0);
    for (const DWORD rgb : palette)
        Put32(out, rgb & 0xFFFFFF);   // blue, green, red, 0
    for (size_t y = cy; y-- > 0;) {
        const size_t iRowStart = out.size();
        out.resize(iRowStart + cbRow, 0);
        BYTE* row = out.data() + iRowStart;
        const DWORD* in = picture.pixels.data() + y * cx;
        for (size_t x = 0; x < cx; ++x) {
            const DWORD px = in[x];
            switch (nBits) {
            case 1: case 4: case 8: {
                const size_t bit = x * size_t(nBits);
                row[bit / 8] |= BYTE(index[y * cx + x] << (8 - nBits - bit % 8));
                break;
            }
            case 32:
                row[x * 4] = BYTE(px), row[x * 4 + 1] = BYTE(px >> 8), row[x * 4 + 2] = BYTE(px >> 16);
                row[x * 4 + 3] = BYTE(px >> 24);
                break;
            default:
                row[x * 3] = BYTE(px), row[x * 3 + 1] = BYTE(px >> 8), row[x * 3 + 2] = BYTE(px >> 16);
                break;
            }
        }
    }
    return 0;
}
