// fuzz_pictures.cpp: picture files as the conversion service reads them (BMP, GIF, JPEG, PNG,
// told by their bytes); a picture that reads must write as BMP, GIF and JPEG, and each written
// file must read again at the same size.
#include "fuzztargets.h"

#include "platform/maker/wcvt/pictures.h"
#include "platform/maker/wcvt/wcvt.h"

int FuzzPicture(const uint8_t* pData, size_t cb)
{
    FuzzEnvironment();
    WCVTPICTURE picture;
    if (WcvtReadPicture(pData, cb, &picture) != 0) {
        FuzzCheck(picture.pixels.empty(), "a refused picture leaves no pixels");
        FuzzTrace("picture", "refused");
        return 0;
    }
    FuzzCheck(picture.pixels.size() == size_t(picture.cx) * size_t(picture.cy), "a picture has all its pixels");
    // Large pictures are read to the end, but only small ones go through the three writers.
    if (picture.pixels.size() > 256 * 256) {
        FuzzTrace("picture", "read");
        return 0;
    }
    for (const int nFormat : {kWcvtBmp, kWcvtGif, kWcvtJpeg}) {
        WCVTWRITEOPTIONS options;
        options.fInterlaced = true;
        options.fTransparent = true;
        options.crTransparent = picture.pixels[0] & 0xFFFFFF;
        options.nBmpBits = 0;
        std::vector<BYTE> out;
        FuzzCheck(WcvtWritePicture(picture, nFormat, options, &out) == 0, "a picture that reads writes");
        WCVTPICTURE again;
        FuzzCheck(WcvtReadPicture(out.data(), out.size(), &again) == 0, "a written picture reads");
        FuzzCheck(again.cx == picture.cx && again.cy == picture.cy, "a written picture keeps its size");
    }
    FuzzTrace("picture", "read and written");
    return 0;
}
