// wutldib.cpp: WutlReadDib, a bitmap file read through the conversion service's reader and
// written back as a packed bitmap at its own depth.
#include "platform/maker/wutl/wutldib.h"

#include "platform/maker/wcvt/pictures.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kFileHeader = 14;

}  // namespace

BITMAPINFOHEADER* WutlReadDib(LPCSTR pszPath)
{
    WFILE* pFile = pszPath != nullptr ? WioFileOpen(pszPath, kWioRead) : nullptr;
    if (pFile == nullptr)
        return nullptr;
    const LONG cbFile = wfsize(pFile);
    std::vector<BYTE> bytes;
    if (cbFile > 0 && size_t(cbFile) <= kWcvtMaxPictureBytes) {
        bytes.resize(size_t(cbFile));
        if (wread(pFile, bytes.data(), DWORD(cbFile)) != cbFile)
            bytes.clear();
    }
    wclose(pFile);
    if (bytes.empty() || WcvtDetectBufferFormat(bytes.data(), UINT(std::min<size_t>(bytes.size(), kWcvtDetectBytes)),
                                                pszPath) != kWcvtBmp)
        return nullptr;
    WCVTPICTURE picture;
    if (WcvtReadPicture(bytes.data(), bytes.size(), &picture) != 0)
        return nullptr;
    WCVTWRITEOPTIONS options;
    options.nBmpBits = 0;   // the file's own depth and palette
    options.nDpi = picture.nDpi;
    std::vector<BYTE> dib;
    if (WcvtWritePicture(picture, kWcvtBmp, options, &dib) != 0 || dib.size() < kFileHeader + 40)
        return nullptr;
    // The block is the written file less its 14-byte file header, the header read field by field.
    auto* pDib = static_cast<BITMAPINFOHEADER*>(std::malloc(dib.size() - kFileHeader));
    if (pDib == nullptr)
        return nullptr;
    std::memcpy(pDib, dib.data() + kFileHeader, dib.size() - kFileHeader);
    const BYTE* h = dib.data() + kFileHeader;
    pDib->biSize = WcvtLe32(h);
    pDib->biWidth = LONG(WcvtLe32(h + 4));
    pDib->biHeight = LONG(WcvtLe32(h + 8));
    pDib->biPlanes = WcvtLe16(h + 12);
    pDib->biBitCount = WcvtLe16(h + 14);
    pDib->biCompression = WcvtLe32(h + 16);
    pDib->biSizeImage = WcvtLe32(h + 20);
    pDib->biXPelsPerMeter = LONG(WcvtLe32(h + 24));
    pDib->biYPelsPerMeter = LONG(WcvtLe32(h + 28));
    pDib->biClrUsed = WcvtLe32(h + 32);
    pDib->biClrImportant = WcvtLe32(h + 36);
    return pDib;
}

void WutlFreeDib(BITMAPINFOHEADER* pDib)
{
    std::free(pDib);
}
