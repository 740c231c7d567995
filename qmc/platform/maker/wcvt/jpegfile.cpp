// jpegfile.cpp: JPEG files through libjpeg (read in RGB, written at a quality with a density)
// and PNG files read through libpng's simplified interface. libjpeg reports a fault by calling
// its error routine, which jumps back here; nothing with a destructor is made between the jump's
// target and the library's calls.
#include "platform/maker/wcvt/internal.h"
#include "platform/maker/wcvt/wcvt.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace {

struct JPEGERROR {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr pInfo)
{
    std::longjmp(reinterpret_cast<JPEGERROR*>(pInfo->err)->jump, 1);
}

// Warnings about damaged data are the reader's business, not the terminal's.
void JpegQuiet(j_common_ptr /*pInfo*/) {}

// Where libjpeg writes a compressed picture: a block it allocates and the caller frees.
struct JPEGTARGET {
    unsigned char* p = nullptr;
    unsigned long cb = 0;
};

}  // namespace

int WcvtReadJpeg(const BYTE* pData, size_t cb, WCVTPICTURE* pPicture)
{
    jpeg_decompress_struct info{};
    JPEGERROR error{};
    std::vector<BYTE> row;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegErrorExit;
    error.mgr.output_message = JpegQuiet;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return kWcvtErrDamaged;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, pData, static_cast<unsigned long>(cb));
    (void)jpeg_read_header(&info, TRUE);
    if (!WcvtPictureSizeOk(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return kWcvtErrDamaged;
    }
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return kWcvtErrCannotConvert;
    }
    info.out_color_space = JCS_RGB;
    (void)jpeg_start_decompress(&info);
    if (info.output_components != 3 || !WcvtPictureSizeOk(info.output_width, info.output_height)) {
        jpeg_destroy_decompress(&info);
        return kWcvtErrDamaged;
    }
    const int cx = int(info.output_width);
    WcvtPictureAlloc(pPicture, cx, int(info.output_height), 0xFF000000);
    row.resize(size_t(cx) * 3);
    while (info.output_scanline < info.output_height) {
        const size_t y = info.output_scanline;
        JSAMPROW pRow = row.data();
        if (jpeg_read_scanlines(&info, &pRow, 1) != 1)
            break;
        DWORD* out = pPicture->pixels.data() + y * size_t(cx);
        for (int x = 0; x < cx; ++x)
            out[x] = 0xFF000000 | DWORD(row[x * 3]) << 16 | DWORD(row[x * 3 + 1]) << 8 | row[x * 3 + 2];
    }
    pPicture->nBitCount = 24;
    pPicture->cColors = 0;
    if (info.density_unit == 1)
        pPicture->nDpi = info.X_density;
    else if (info.density_unit == 2)
        pPicture->nDpi = info.X_density * 254 / 100;
    (void)jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return 0;
}

int WcvtWriteJpeg(const WCVTPICTURE& picture, const WCVTWRITEOPTIONS& options, std::vector<BYTE>* pOut)
{
    jpeg_compress_struct info{};
    JPEGERROR error{};
    // On the heap, so that what libjpeg writes into it is there after a jump back.
    const auto pTarget = std::make_unique<JPEGTARGET>();
    std::vector<BYTE> row(size_t(picture.cx) * 3);
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegErrorExit;
    error.mgr.output_message = JpegQuiet;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        std::free(pTarget->p);
        pOut->clear();
        return kWcvtErrWrite;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &pTarget->p, &pTarget->cb);
    info.image_width = JDIMENSION(picture.cx);
    info.image_height = JDIMENSION(picture.cy);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(options.nQuality, 1, 100), TRUE);
    if (options.nDpi > 0) {
        info.write_JFIF_header = TRUE;
        info.density_unit = 1;
        info.X_density = info.Y_density = UINT16(std::min(options.nDpi, 65535));
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const DWORD* in = picture.pixels.data() + size_t(info.next_scanline) * size_t(picture.cx);
        // JPEG has no transparency: a pixel shows as it would over white paper.
        for (int x = 0; x < picture.cx; ++x) {
            const DWORD px = in[x];
            const DWORD a = px >> 24;
            for (int c = 0; c < 3; ++c) {
                const DWORD v = (px >> (16 - 8 * c)) & 0xFF;
                row[size_t(x) * 3 + size_t(c)] = BYTE((v * a + 255 * (255 - a)) / 255);
            }
        }
        JSAMPROW pRow = row.data();
        (void)jpeg_write_scanlines(&info, &pRow, 1);
    }
    jpeg_finish_compress(&info);
    pOut->assign(pTarget->p, pTarget->p + pTarget->cb);
    jpeg_destroy_compress(&info);
    std::free(pTarget->p);
    return 0;
}

int WcvtReadPng(const BYTE* pData, size_t cb, WCVTPICTURE* pPicture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, pData, cb) == 0)
        return kWcvtErrDamaged;
    if (!WcvtPictureSizeOk(image.width, image.height)) {
        png_image_free(&image);
        return kWcvtErrDamaged;
    }
    const bool fPalette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    const bool fAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    pPicture->nBitCount = fPalette ? 8 : fAlpha ? 32 : 24;
    pPicture->cColors = fPalette ? int(image.colormap_entries) : 0;
    // Four bytes a pixel in the order blue, green, red, alpha: 0xAARRGGBB as a little-endian word.
    image.format = PNG_FORMAT_BGRA;
    WcvtPictureAlloc(pPicture, int(image.width), int(image.height), 0);
    if (png_image_finish_read(&image, nullptr, pPicture->pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return kWcvtErrDamaged;
    }
    png_image_free(&image);
    return 0;
}
