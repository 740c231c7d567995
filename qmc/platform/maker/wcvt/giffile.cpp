// giffile.cpp: GIF files through giflib: the first picture of a file read onto its logical
// screen (transparency kept as alpha), and a picture written in 256 colours or fewer, with an
// interlaced row order and a transparent colour when the options ask for them.
#include "platform/maker/wcvt/internal.h"
#include "platform/maker/wcvt/wcvt.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

struct GIFSOURCE {
    const BYTE* p;
    size_t cb;
    size_t pos;
};

int GifReadBytes(GifFileType* pGif, GifByteType* pBuffer, int cb)
{
    auto* pSource = static_cast<GIFSOURCE*>(pGif->UserData);
    const size_t n = std::min(size_t(cb > 0 ? cb : 0), pSource->cb - pSource->pos);
    std::memcpy(pBuffer, pSource->p + pSource->pos, n);
    pSource->pos += n;
    return int(n);
}

int GifWriteBytes(GifFileType* pGif, const GifByteType* pBuffer, int cb)
{
    auto* pOut = static_cast<std::vector<BYTE>*>(pGif->UserData);
    if (cb > 0)
        pOut->insert(pOut->end(), pBuffer, pBuffer + cb);
    return cb;
}

// The rows of an interlaced picture in the order the file holds them: every eighth row from 0,
// every eighth from 4, every fourth from 2, every second from 1.
std::vector<int> GifRowOrder(int cy, bool fInterlaced)
{
    std::vector<int> rows;
    rows.reserve(size_t(cy));
    if (!fInterlaced) {
        for (int y = 0; y < cy; ++y)
            rows.push_back(y);
        return rows;
    }
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < cy; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

DWORD GifColour(const ColorMapObject* pMap, int index)
{
    if (index < 0 || index >= pMap->ColorCount)
        return 0xFF000000;   // an index past the table draws black
    const GifColorType& c = pMap->Colors[index];
    return 0xFF000000 | DWORD(c.Red) << 16 | DWORD(c.Green) << 8 | c.Blue;
}

// Reads the records up to the first picture and draws it. 0 or kWcvtErrDamaged.
int GifReadFirstPicture(GifFileType* pGif, WCVTPICTURE* pPicture)
{
    int iTransparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(pGif, &type) != GIF_OK)
            return kWcvtErrDamaged;
        if (type == TERMINATE_RECORD_TYPE)
            return kWcvtErrDamaged;   // a file without a picture
        if (type == EXTENSION_RECORD_TYPE) {
            int nCode = 0;
            GifByteType* pExt = nullptr;
            if (DGifGetExtension(pGif, &nCode, &pExt) != GIF_OK)
                return kWcvtErrDamaged;
            if (nCode == GRAPHICS_EXT_FUNC_CODE && pExt != nullptr && pExt[0] >= 4) {
                GraphicsControlBlock gcb{};
                if (DGifExtensionToGCB(pExt[0], pExt + 1, &gcb) == GIF_OK)
                    iTransparent = gcb.TransparentColor;
            }
            while (pExt != nullptr)
                if (DGifGetExtensionNext(pGif, &pExt) != GIF_OK)
                    return kWcvtErrDamaged;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            return kWcvtErrDamaged;
        if (DGifGetImageDesc(pGif) != GIF_OK)
            return kWcvtErrDamaged;
        const GifImageDesc& desc = pGif->Image;
        const ColorMapObject* pMap = desc.ColorMap != nullptr ? desc.ColorMap : pGif->SColorMap;
        if (pMap == nullptr || pMap->Colors == nullptr || !WcvtPictureSizeOk(desc.Width, desc.Height))
            return kWcvtErrDamaged;
        // The picture sits on the logical screen when it fits there; else it stands alone.
        int cx = pGif->SWidth;
        int cy = pGif->SHeight;
        int left = desc.Left;
        int top = desc.Top;
        if (!WcvtPictureSizeOk(cx, cy) || left < 0 || top < 0 || int64_t(left) + desc.Width > cx ||
            int64_t(top) + desc.Height > cy) {
            cx = desc.Width, cy = desc.Height, left = 0, top = 0;
        }
        DWORD crFill = 0;   // transparent around a picture that has a transparent colour
        if (iTransparent < 0)
            crFill = pGif->SColorMap != nullptr ? GifColour(pGif->SColorMap, pGif->SBackGroundColor) : 0xFF000000;
        WcvtPictureAlloc(pPicture, cx, cy, crFill);
        std::vector<GifPixelType> line(size_t(desc.Width));
        for (const int y : GifRowOrder(desc.Height, desc.Interlace)) {
            if (DGifGetLine(pGif, line.data(), desc.Width) != GIF_OK)
                return kWcvtErrDamaged;
            DWORD* out = pPicture->pixels.data() + size_t(top + y) * size_t(cx) + size_t(left);
            for (int x = 0; x < desc.Width; ++x)
                out[x] = line[size_t(x)] == iTransparent ? 0 : GifColour(pMap, line[size_t(x)]);
        }
        pPicture->nBitCount = 8;
        pPicture->cColors = pMap->ColorCount;
        return 0;
    }
}

}  // namespace

int WcvtReadGif(const BYTE* pData, size_t cb, WCVTPICTURE* pPicture)
{
    GIFSOURCE source{pData, cb, 0};
    int nGifError = 0;
    GifFileType* pGif = DGifOpen(&source, GifReadBytes, &nGifError);
    if (pGif == nullptr)
        return kWcvtErrDamaged;
    const int nError = GifReadFirstPicture(pGif, pPicture);
    DGifCloseFile(pGif, &nGifError);
    return nError;
}

int WcvtWriteGif(const WCVTPICTURE& picture, const WCVTWRITEOPTIONS& options, std::vector<BYTE>* pOut)
{
    // Pixels of the transparent colour join the pixels the source left transparent.
    WCVTPICTURE work;
    const WCVTPICTURE* pSource = &picture;
    if (options.fTransparent) {
        work = picture;
        for (DWORD& px : work.pixels)
            if ((px & 0xFFFFFF) == (options.crTransparent & 0xFFFFFF))
                px &= 0xFFFFFF;
        pSource = &work;
    }
    const bool fHoles = std::any_of(pSource->pixels.begin(), pSource->pixels.end(),
                                    [](DWORD px) { return (px >> 24) < 128; });
    std::vector<DWORD> palette;
    std::vector<BYTE> index;
    WcvtQuantizePicture(*pSource, 256, fHoles, &palette, &index);

    // The colour table holds a power of two entries, the transparent one after the colours.
    const int cUsed = int(palette.size()) + (fHoles ? 1 : 0);
    int cTable = 2;
    while (cTable < cUsed)
        cTable *= 2;
    ColorMapObject* pMap = GifMakeMapObject(cTable, nullptr);
    if (pMap == nullptr)
        return kWcvtErrWrite;
    for (size_t i = 0; i < palette.size(); ++i)
        pMap->Colors[i] = GifColorType{GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};

    pOut->clear();
    int nGifError = 0;
    GifFileType* pGif = EGifOpen(pOut, GifWriteBytes, &nGifError);
    if (pGif == nullptr) {
        GifFreeMapObject(pMap);
        return kWcvtErrWrite;
    }
    bool fOk = true;
    EGifSetGifVersion(pGif, fHoles);
    fOk = EGifPutScreenDesc(pGif, picture.cx, picture.cy, 8, 0, pMap) == GIF_OK;
    if (fOk && fHoles) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = int(palette.size());
        GifByteType ab[4];
        const size_t cb = EGifGCBToExtension(&gcb, ab);
        fOk = EGifPutExtension(pGif, GRAPHICS_EXT_FUNC_CODE, int(cb), ab) == GIF_OK;
    }
    if (fOk)
        fOk = EGifPutImageDesc(pGif, 0, 0, picture.cx, picture.cy, options.fInterlaced, nullptr) == GIF_OK;
    for (const int y : GifRowOrder(picture.cy, options.fInterlaced)) {
        if (!fOk)
            break;
        fOk = EGifPutLine(pGif, index.data() + size_t(y) * size_t(picture.cx), picture.cx) == GIF_OK;
    }
    if (EGifCloseFile(pGif, &nGifError) != GIF_OK)
        fOk = false;
    GifFreeMapObject(pMap);
    if (!fOk)
        pOut->clear();
    return fOk ? 0 : kWcvtErrWrite;
}
