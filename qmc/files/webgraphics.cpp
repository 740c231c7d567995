// webgraphics.cpp: the graphics of published pages. What the created-file records call before
// the published graphics are built: the least their callers need.
#include "files/webgraphics.h"

#include "engine/seamlog.h"
#include "files/createdfiles.h"
#include "files/webprogress.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wio/wio.h"

namespace {

// Bytes of a bitmap file's headers up to its bit count (file header 14, then the info header's
// size, width, height and planes).
constexpr DWORD kWebDibBitCountOffset = 28;

}  // namespace

// SEAM: the full routine converts any picture to a bitmap first and reads its colour table
// (WutlReadDib). The least form reads a bitmap file's bit count from its header: more than 8
// bits per pixel give JPEG, 8 or fewer GIF; another format, or a file that cannot be read,
// gives 0.
int WebChooseBitmapFormat(LPCSTR pszName, int nFormat)
{
    EngSeamRecord("WebChooseBitmapFormat", nFormat);
    if (nFormat != kWebFormatDib)
        return 0;
    WFILE* pFile = WioFileOpen(pszName, kWioRead);
    if (pFile == nullptr)
        return 0;
    BYTE ab[kWebDibBitCountOffset + 2] = {};
    const LONG cb = wread(pFile, ab, sizeof ab);
    (void)wclose(pFile);
    if (cb != LONG(sizeof ab) || ab[0] != 'B' || ab[1] != 'M')
        return 0;
    const WORD wBits = WORD(ab[kWebDibBitCountOffset] | (ab[kWebDibBitCountOffset + 1] << 8));
    return wBits > 8 ? kWebFormatJpeg : kWebFormatGif;
}

// SEAM: the full routine also sets the conversion options and reports a conversion error
// through the error report. The least form converts the source into the destination's format.
int CreatedBackgroundFile::Create()
{
    if (!NeedsCreating())
        return 0;
    CWebProgress& progress = WebProgress();
    progress.ShowName(source);
    const int nTarget = fileKind == kWebFileJpeg ? kWebFormatJpeg : kWebFormatGif;
    const int nError = WcvtConvertFile(source, sourceFormat, destination, nTarget, 0, nullptr);
    EngSeamRecord("CreatedBackgroundFile::Create", nError);
    if (nError != 0)
        return 0;
    progress.HideName();
    created = TRUE;
    return 1;
}

// SEAM: writes the icon's GIF resource (7327 to 7329) to the destination. The least form
// records the call and writes nothing (result 0).
int CreatedIconFile::Create()
{
    EngSeamRecord("CreatedIconFile::Create", kind);
    return 0;
}

// SEAM: converts the box's image file or its graphic data to GIF or JPEG. The least form
// records the call and writes nothing (result 0).
int CreatedBoxFile::Create()
{
    EngSeamRecord("CreatedBoxFile::Create", fileKind);
    return 0;
}
