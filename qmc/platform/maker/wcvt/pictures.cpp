// pictures.cpp: the picture conversions: the limits every reader keeps, the reader and writer
// chosen by format, the colour quantiser the GIF and palette bitmap writers share, and the
// conversion between two open files.
#include "platform/maker/wcvt/pictures.h"

#include "platform/maker/wcvt/internal.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wio/wio.h"

#include <gif_lib.h>

#include <algorithm>
#include <unordered_map>

bool WcvtPictureSizeOk(int64_t cx, int64_t cy)
{
    return cx >= 1 && cy >= 1 && cx <= kWcvtMaxPictureSide && cy <= kWcvtMaxPictureSide &&
           uint64_t(cx) * uint64_t(cy) <= kWcvtMaxPicturePixels;
}

void WcvtPictureAlloc(WCVTPICTURE* pPicture, int cx, int cy, DWORD crFill)
{
    pPicture->cx = cx;
    pPicture->cy = cy;
    pPicture->pixels.assign(size_t(cx) * size_t(cy), crFill);
}

int WcvtReadPicture(const BYTE* pData, size_t cb, WCVTPICTURE* pPicture)
{
    *pPicture = WCVTPICTURE{};
    if (pData == nullptr || cb == 0 || cb > kWcvtMaxPictureBytes)
        return kWcvtErrDamaged;
    int nError = kWcvtErrDamaged;
    switch (WcvtDetectBufferFormat(pData, UINT(std::min<size_t>(cb, kWcvtDetectBytes)), nullptr)) {
    case kWcvtBmp: nError = WcvtReadBmp(pData, cb, pPicture); break;
    case kWcvtGif: nError = WcvtReadGif(pData, cb, pPicture); break;
    case kWcvtJpeg: nError = WcvtReadJpeg(pData, cb, pPicture); break;
    case kWcvtPng: nError = WcvtReadPng(pData, cb, pPicture); break;
    default: nError = kWcvtErrCannotConvert; break;
    }
    if (nError != 0)
        *pPicture = WCVTPICTURE{};
    return nError;
}

int WcvtWritePicture(const WCVTPICTURE& picture, int nFormat, const WCVTWRITEOPTIONS& options, std::vector<BYTE>* pOut)
{
    pOut->clear();
    if (nFormat != kWcvtBmp && nFormat != kWcvtGif && nFormat != kWcvtJpeg)
        return kWcvtErrCannotConvert;
    if (!WcvtPictureSizeOk(picture.cx, picture.cy) || picture.pixels.size() != size_t(picture.cx) * size_t(picture.cy))
        return kWcvtErrDamaged;
    if (nFormat == kWcvtBmp)
        return WcvtWriteBmp(picture, options, pOut);
    if (nFormat == kWcvtGif)
        return WcvtWriteGif(picture, options, pOut);
    return WcvtWriteJpeg(picture, options, pOut);
}

void WcvtQuantizePicture(const WCVTPICTURE& picture, int cMax, bool fKeepSlot, std::vector<DWORD>* pPalette,
                         std::vector<BYTE>* pIndex)
{
    cMax = std::clamp(cMax, 2, 256);
    const int cColours = fKeepSlot ? cMax - 1 : cMax;
    const size_t cPixels = picture.pixels.size();
    pPalette->clear();
    pIndex->assign(cPixels, 0);
    auto isHole = [&](DWORD px) { return fKeepSlot && (px >> 24) < 128; };

    // Few colours: each keeps its own entry, in the order the pixels first show them.
    std::unordered_map<DWORD, BYTE> seen;
    bool fFew = true;
    for (size_t i = 0; i < cPixels && fFew; ++i) {
        const DWORD px = picture.pixels[i];
        if (isHole(px))
            continue;
        const DWORD rgb = px & 0xFFFFFF;
        if (seen.count(rgb) == 0) {
            if (int(seen.size()) == cColours)
                fFew = false;
            else
                seen.emplace(rgb, BYTE(seen.size()));
        }
    }
    if (fFew) {
        pPalette->resize(seen.size());
        for (const auto& [rgb, index] : seen)
            (*pPalette)[index] = rgb;
    } else {
        // More colours than entries: giflib's median cut over the picture (its colours at five
        // bits a channel), which never answers more entries than asked for.
        std::vector<GifByteType> red(cPixels), green(cPixels), blue(cPixels);
        for (size_t i = 0; i < cPixels; ++i) {
            const DWORD px = picture.pixels[i];
            red[i] = GifByteType(px >> 16);
            green[i] = GifByteType(px >> 8);
            blue[i] = GifByteType(px);
        }
        GifColorType map[256] = {};
        int cMap = cColours;
        if (GifQuantizeBuffer(unsigned(picture.cx), unsigned(picture.cy), &cMap, red.data(), green.data(), blue.data(),
                              pIndex->data(), map) != GIF_OK || cMap < 1 || cMap > cColours) {
            // The quantiser cannot fail on a picture inside the limits; should it, every pixel is
            // drawn in one grey rather than a colour past the palette.
            cMap = 1;
            map[0] = GifColorType{128, 128, 128};
            std::fill(pIndex->begin(), pIndex->end(), BYTE(0));
        }
        for (int i = 0; i < cMap; ++i)
            pPalette->push_back(DWORD(map[i].Red) << 16 | DWORD(map[i].Green) << 8 | map[i].Blue);
        for (BYTE& b : *pIndex)
            if (b >= cMap)
                b = 0;
    }
    const BYTE bHole = BYTE(pPalette->size());
    for (size_t i = 0; i < cPixels; ++i) {
        const DWORD px = picture.pixels[i];
        if (isHole(px))
            (*pIndex)[i] = bHole;
        else if (fFew)
            (*pIndex)[i] = seen[px & 0xFFFFFF];
    }
}

bool WcvtIsPicturePair(int nFrom, int nTo)
{
    const bool fSource = nFrom == kWcvtBmp || nFrom == kWcvtGif || nFrom == kWcvtJpeg || nFrom == kWcvtPng ||
                         nFrom == kWcvtAnyPicture || nFrom == kWcvtNativeGraphic;
    return fSource && (nTo == kWcvtBmp || nTo == kWcvtGif || nTo == kWcvtJpeg);
}

int WcvtConvertPicture(WFILE* pFrom, int nFrom, WFILE* pTo, int nTo, const void* pInfo)
{
    if (!WcvtIsPicturePair(nFrom, nTo) || pFrom == nullptr || pTo == nullptr)
        return kWcvtErrCannotConvert;
    // The program's own vector pictures need the graphics engine to draw them.
    if (nFrom == kWcvtNativeGraphic)
        return kWcvtErrCannotConvert;
    // The source from its position on, read in pieces up to the size limit.
    std::vector<BYTE> source;
    BYTE ab[65536];
    for (;;) {
        const LONG cb = wread(pFrom, ab, sizeof ab);
        if (cb < 0)
            return kWcvtErrRead;
        if (cb == 0)
            break;
        if (source.size() + size_t(cb) > kWcvtMaxPictureBytes)
            return kWcvtErrDamaged;
        source.insert(source.end(), ab, ab + cb);
    }
    WCVTPICTURE picture;
    int nError = WcvtReadPicture(source.data(), source.size(), &picture);
    if (nError != 0)
        return nError;
    source = std::vector<BYTE>{};
    WCVTWRITEOPTIONS options;
    WcvtWriteOptionsFor(nTo, pInfo, &options);
    std::vector<BYTE> target;
    nError = WcvtWritePicture(picture, nTo, options, &target);
    if (nError != 0)
        return nError;
    if (wwrite(pTo, target.data(), DWORD(target.size())) != LONG(target.size()))
        return kWcvtErrWrite;
    return 0;
}
