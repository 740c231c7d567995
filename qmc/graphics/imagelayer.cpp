// imagelayer.cpp: stand-in of the image layer (see imagelayer.h): QMG2 and raster pictures kept
// in image packets or named by them.
#include "graphics/imagelayer.h"

#include "boxes/content/image/imagecontent.h"
#include "boxes/qmg2/qmg2read.h"
#include "boxes/qmg2/qmg2render.h"
#include "engine/engstate.h"
#include "engine/textpackets.h"
#include "files/namepacket.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wcvt/pictures.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The conversion service's number of the program's vector format; the raster formats keep
// theirs (BMP, GIF, JPEG, PNG: read by the conversion service's picture readers).
constexpr WORD kFormatQmg2 = 551;
constexpr LONG kRasterDefaultDpi = 96;

// KindOf settles this from the bytes, and the kind then chooses the reader, the way of measuring
// and the way of drawing.
enum class KIND { None, Qmg2, Raster };

bool IsRasterFormat(int nFormat)
{
    return nFormat == kWcvtBmp || nFormat == kWcvtGif || nFormat == kWcvtJpeg || nFormat == kWcvtPng;
}

// Read anew on each call, so packets are looked up in the area the engine holds at that moment.
PFXAREA* LayerArea()
{
    return g_eng.pfx.pArea;
}

// The picture's file: the copy kept under key 1 of an internal packet, else the named file.
WFILE* OpenPicture(WORD wId)
{
    // Returns an open file that the caller must close, or null. Id 0 and packets of another type
    // are turned away before their contents are looked at.
    if (wId == 0 || getPrefixType(LayerArea(), wId) != kImagePacketType)
        return nullptr;
    // The kept copy comes first, so an internal picture does not depend on the file it was loaded
    // from.
    const WORD wChild = PfxChildByKey(LayerArea(), wId, 1);
    if (wChild != 0)
        return openPrefixAsSubfile(LayerArea(), wChild, 0, -1);
    QMFNAME* pName = FilLoadNamePacket(LayerArea(), wId, kFilNameModeRecord, EngHeap());
    if (pName == nullptr)
        return nullptr;
    WFILE* pFile = wopen(pName, kWioRead);
    // The name record came from the engine heap and is needed only for the opening, so it is freed
    // whether or not wopen succeeded.
    HeapFree(EngHeap(), 0, pName);
    return pFile;
}

// What the picture is, from its first bytes; *pnFormat (when asked) the format's number.
KIND KindOf(WFILE* pFile, int* pnFormat = nullptr)
{
    BYTE ab[16] = {};
    const LONG cb = wseek(pFile, 0, 0) == 0 ? wread(pFile, ab, sizeof ab) : -1;
    // Catches a failed seek or read (-1) as well as a file too short to tell.
    if (cb < 8)
        return KIND::None;
    const int nFormat = WcvtDetectBufferFormat(ab, UINT(cb), nullptr);
    if (IsRasterFormat(nFormat)) {
        if (pnFormat != nullptr)
            *pnFormat = nFormat;
        return KIND::Raster;
    }
    // Tried only after the raster formats. When this fails too, *pnFormat keeps the caller's
    // value.
    QMG2STREAM stream;
    if (BoxQmg2OpenFile(pFile, &stream) == 0) {
        if (pnFormat != nullptr)
            *pnFormat = kFormatQmg2;
        return KIND::Qmg2;
    }
    return KIND::None;
}

bool ReadAll(WFILE* pFile, std::vector<BYTE>* pBytes)
{
    const LONG cb = wfsize(pFile);
    // KindOf has already moved the file position, so reading must go back to the start. Empty
    // files and those above the picture limit are refused before memory is taken for them.
    if (cb <= 0 || size_t(cb) > kWcvtMaxPictureBytes || wseek(pFile, 0, 0) != 0)
        return false;
    pBytes->resize(size_t(cb));
    return wread(pFile, pBytes->data(), DWORD(cb)) == cb;
}

bool ReadRaster(WFILE* pFile, WCVTPICTURE* pPicture)
{
    std::vector<BYTE> bytes;
    return ReadAll(pFile, &bytes) && WcvtReadPicture(bytes.data(), bytes.size(), pPicture) == 0;
}

// The QMG2 start record: units per inch and the image rectangle.
bool Qmg2Frame(WFILE* pFile, WORD* pwUnitsX, WORD* pwUnitsY, RECT* prcImage)
{
    QMG2STREAM stream;
    if (BoxQmg2OpenFile(pFile, &stream) != 0)
        return false;
    QMG2HEADER h;
    for (;;) {
        // Walks the records until the start record turns up; anything but a record before that
        // means there is no frame to measure.
        if (BoxQmg2ReadRecordHeader(&stream, &h) != kQmg2HdrRecord)
            return false;
        if (h.bType == kQmg2Start)
            break;
        if (BoxQmg2SkipRecord(&stream, h) != 0)
            return false;
    }
    std::vector<BYTE> body;
    if (BoxQmg2ReadBody(&stream, h, &body) != 0)
        return false;
    // The fields must be read in stored order: both units, then the precision byte, which decides
    // how the rectangles after it are read. A second cursor with that precision therefore takes
    // over at the bytes left.
    QMG2CURSOR c(body);
    *pwUnitsX = c.U16();
    *pwUnitsY = c.U16();
    const BYTE bPrecision = c.U8() == 1 ? 1 : 0;
    QMG2CURSOR cr(c.Here(), c.Left(), bPrecision);
    (void)cr.Rect();   // the viewport
    *prcImage = cr.Rect();
    // The units must not be 0, because GfxImageLoadInfo divides by them.
    return c.Ok() && cr.Ok() && *pwUnitsX != 0 && *pwUnitsY != 0;
}

int DrawQmg2(const IMAGECONTENT& rec, WFILE* pFile, CGIBASE* pGi, const RECT& rcTarget)
{
    QMG2STREAM stream;
    int r = BoxQmg2OpenFile(pFile, &stream);
    if (r != 0)
        return r;
    // The aspect flag is set for every picture; the others follow the record's own flag bits one
    // by one.
    WORD wFlags = kQmg2Aspect;
    if ((rec.bFlags & kImageInverted) != 0)
        wFlags |= kQmg2Invert;
    if ((rec.bFlags & kImageMonochrome) != 0)
        wFlags |= kQmg2Mono;
    if ((rec.bFlags & kImageShowBackground) != 0)
        wFlags |= kQmg2Background;
    if ((rec.bFlags & kImageFlipX) != 0)
        wFlags |= kQmg2MirrorX;
    if ((rec.bFlags & kImageFlipY) != 0)
        wFlags |= kQmg2MirrorY;
    QMG2RENDER state;
    DWORD cPrologue = 0;
    RECT rcImage{};
    r = BoxQmg2Begin(&state, nullptr, nullptr, pGi, stream, wFlags, &rcTarget, nullptr, &cPrologue, nullptr, nullptr,
                     &rcImage);
    // The stand-in draws the picture's own fills whatever the box's fill mode.
    const int nBrush = 0;
    // Placement needs a state that began well, so it is skipped after an error. The result so far
    // is handed on to BoxQmg2DrawAll either way.
    if (r == 0)
        r = BoxQmg2SetPlacement(&state, rcTarget, rec.lScaleX, rec.lScaleY, rec.lRotation, rec.lOffsetX, rec.lOffsetY,
                                rec.lBrightness, rec.lContrast, rec.bThreshold, nBrush, QMG2COLOR{}, 0, QMG2COLOR{});
    return BoxQmg2DrawAll(&state, r, cPrologue, rcImage);
}

int DrawRaster(WFILE* pFile, CGIBASE* pGi, const RECT& rc)
{
    WCVTPICTURE picture;
    if (!ReadRaster(pFile, &picture))
        return kGfxImageErrRead;
    // 0xAARRGGBB pixels laid out little-endian are the device's 32-bit rows (B, G, R, A).
    const auto* pBits = reinterpret_cast<const BYTE*>(picture.pixels.data());
    GIBITMAPOBJ* pBitmap = nullptr;
    const int r = pGi->BitmapCreate(rc.left, rc.top, rc.right, rc.bottom, picture.cx, picture.cy, 32, 0, pBits,
                                    nullptr, &pBitmap);
    // The device wants this bitmap in chunks: the same pixels go out through the chunk call, and
    // its result is final, with no BitmapPut after it.
    if (r == kGiErrChunks)
        return pGi->BitmapCreateChunk(rc.left, rc.top, rc.right, rc.bottom, picture.cx, picture.cy, 256, 32, 0,
                                      pBits, nullptr);
    if (r != 0)
        return r;
    const int rPut = pGi->BitmapPut(pBitmap);
    // The bitmap is deleted even when putting it failed, and the put's result is what the caller
    // gets.
    pGi->BitmapDelete(pBitmap);
    return rPut;
}

}  // namespace

// SEAM: see imagelayer.h.
int GfxImageLoadFile(const QMFNAME* pName, BOOL fInternal, WORD wFormat, WORD* pwId)
{
    *pwId = 0;
    WFILE* pFile = wopen(pName, kWioRead);
    if (pFile == nullptr)
        return kGfxImageErrRead;
    int nFormat = 0;
    const KIND kind = KindOf(pFile, &nFormat);
    // A raster picture is read through once: bytes that only begin like a picture are refused
    // here rather than kept in the document as a picture nothing can draw.
    WCVTPICTURE picture;
    // Short-circuits for the other kinds, which count as readable here without a full read.
    const bool fReadable = kind != KIND::Raster || ReadRaster(pFile, &picture);
    (void)wclose(pFile);
    const bool fTaken = kind != KIND::None && (wFormat == 0 || wFormat == nFormat);
    // The format is judged before readability: an intact or damaged BMP asked for as PNG answers
    // kGfxImageErrConvert, while a damaged BMP with wFormat 0 answers kGfxImageErrRead.
    if (!fTaken)
        return kGfxImageErrConvert;
    if (!fReadable)
        return kGfxImageErrRead;
    const DWORD dwId = FilStoreNamePacket(LayerArea(), kImagePacketType, 0, fInternal ? 1 : 0, pName, kFilNameModeRecord);
    // *pwId was cleared at the start and is set only after this test, so the caller sees 0 on
    // every error.
    if (dwId == 0)
        return kGfxImageErrRead;
    *pwId = WORD(dwId);
    return 0;
}

// SEAM: see imagelayer.h.
int GfxImageLoadInfo(WORD wId, WORD* pcx, WORD* pcy)
{
    *pcx = 0;
    *pcy = 0;
    WFILE* pFile = OpenPicture(wId);
    if (pFile == nullptr)
        return kGfxImageErrRead;
    // Stays as it is when KindOf finds no known kind; the other cases overwrite it.
    int r = kGfxImageErrConvert;
    LONG cx = 0;
    LONG cy = 0;
    switch (KindOf(pFile)) {
    case KIND::Qmg2: {
        WORD wUnitsX = 0;
        WORD wUnitsY = 0;
        RECT rc{};
        if (!Qmg2Frame(pFile, &wUnitsX, &wUnitsY, &rc)) {
            r = kGfxImageErrRead;
            break;
        }
        // The image rectangle in the picture's units at its units per inch, at most 0xFFFF.
        const LONGLONG w = std::abs(LONGLONG(rc.right) - rc.left) * 1200 / wUnitsX;
        // The 64-bit product cannot overflow, and the absolute value accepts a rectangle whose
        // edges run the other way: from 0 to -250 at 100 units per inch gives 250 * 1200 / 100 =
        // 3000.
        const LONGLONG h = std::abs(LONGLONG(rc.bottom) - rc.top) * 1200 / wUnitsY;
        cx = LONG(std::min<LONGLONG>(w, 0xFFFF));
        cy = LONG(std::min<LONGLONG>(h, 0xFFFF));
        // The division drops fractions, so a tiny picture can come out as 0: 1 unit at 2000 per
        // inch is 1200 / 2000. Such a size is refused.
        r = cx > 0 && cy > 0 ? 0 : kGfxImageErrRead;
        break;
    }
    case KIND::Raster: {
        WCVTPICTURE picture;
        if (!ReadRaster(pFile, &picture)) {
            r = kGfxImageErrRead;
            break;
        }
        // A resolution of 0 or less counts as none given, so 96 pixels then measure one inch.
        const LONG lDpi = picture.nDpi > 0 ? picture.nDpi : kRasterDefaultDpi;
        r = ImageSizeFromPixels(RECT{0, 0, picture.cx, picture.cy}, lDpi, lDpi, &cx, &cy) == 0 ? 0 : kGfxImageErrRead;
        break;
    }
    case KIND::None:
        break;
    }
    (void)wclose(pFile);
    if (r == 0) {
        *pcx = WORD(cx);
        *pcy = WORD(cy);
    }
    return r;
}

// SEAM: see imagelayer.h.
int GfxImageSave(WORD wId, const QMFNAME* pName, WORD wFormat)
{
    WFILE* pFile = OpenPicture(wId);
    if (pFile == nullptr)
        return kGfxImageErrRead;
    int nOwn = 0;
    const KIND kind = KindOf(pFile, &nOwn);
    std::vector<BYTE> bytes;
    // All bytes are in memory before the source is closed and the target opened, so truncating the
    // target cannot cut the picture short even if both are the same file.
    const bool fRead = kind != KIND::None && ReadAll(pFile, &bytes);
    (void)wclose(pFile);
    if (!fRead)
        return kGfxImageErrRead;
    if (wFormat != kGfxImageFormatOwn && wFormat != nOwn)
        return kGfxImageErrConvert;
    WFILE* pOut = wopen(pName, kWioWrite | kWioCreate | kWioTruncate);
    if (pOut == nullptr)
        return kWcvtErrWrite;
    const bool fWritten = wwrite(pOut, bytes.data(), DWORD(bytes.size())) == LONG(bytes.size());
    // wclose stands first so that the file is closed after a short write too; a failed close also
    // counts as a failed write.
    return wclose(pOut) == 0 && fWritten ? 0 : kWcvtErrWrite;
}

// SEAM: see imagelayer.h.
int GfxImageDraw(const IMAGECONTENT& rec, CGIBASE* pGi, const RECT& rcTarget)
{
    // No device or no picture in the box is nothing to draw, not an error.
    if (pGi == nullptr || !ImageContentHasPacket(rec))
        return 0;
    WFILE* pFile = OpenPicture(rec.wImageId);
    if (pFile == nullptr)
        return kGfxImageErrRead;
    int r = kGfxImageErrConvert;
    switch (KindOf(pFile)) {
    case KIND::Qmg2: r = DrawQmg2(rec, pFile, pGi, rcTarget); break;
    case KIND::Raster: r = DrawRaster(pFile, pGi, rcTarget); break;
    case KIND::None: break;
    }
    (void)wclose(pFile);
    return r;
}
