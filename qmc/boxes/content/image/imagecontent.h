// imagecontent.h: the content-type record of an image box (content type 3): the reference to the
// image packet (type 64) that holds the picture or names its outside file, the picture's native
// size, and the rendering options the image commands set; its stored forms, commands, check and
// queries, the fitting of the picture into a rectangle and the size from pixels.
#pragma once

#include "boxes/families/boxstream.h"
#include "platform/win/wintypes.h"

struct CGIBASE;
class CQMToken;
struct QMFNAME;
struct TOKENPARAM;

// The prefix packet type of an image packet.
inline constexpr BYTE kImagePacketType = 64;

// Sub-mask groups of the record, in the order the override form writes them.
enum : WORD {
    kImageGroupReference = 0x8000,
    kImageGroupNativeSize = 0x4000,
    kImageGroupFlags = 0x2000,
    kImageGroupScaling = 0x1000,
    kImageGroupOffset = 0x0800,
    kImageGroupRotation = 0x0400,
    kImageGroupThreshold = 0x0200,
    kImageGroupBrightness = 0x0100,
    kImageGroupContrast = 0x0080,
    kImageGroupHalftone = 0x0040,
    kImageGroupDither = 0x0020,
};
// Flag byte: bits 0-1 the fill (0 normal, 1 transparent, 2 white), then the on/off options.
enum : BYTE {
    kImageFillBits = 0x03,
    kImageInverted = 0x04,
    kImageMonochrome = 0x08,
    kImageShowBackground = 0x10,
    kImageFlipY = 0x40,
    kImageFlipX = 0x80,
};
inline constexpr BYTE kImageHasPacket = 0x01;   // reference change mask and presence bit
inline constexpr LONG kImageFixedOne = 0x10000;
inline constexpr LONG kImageHalftoneDefault = -0x10000;   // -1.0: the printer's own screens
// The full section's field bytes (after its u16 length).
inline constexpr WORD kImageFullBytes = 56;

struct IMAGECONTENT {
    WORD wSubMask = 0;
    BYTE bRefChange = 0;           // kImageHasPacket: the box set the reference itself
    BYTE bRefPresence = 0;         // kImageHasPacket: wImageId names an image packet
    WORD wImageId = 0;
    WORD wNativeWidth = 0;         // 1/1200 inch; 0 until measured
    WORD wNativeHeight = 0;
    BYTE bFlagChange = 0;          // which flag bits the box set
    BYTE bFlags = kImageShowBackground;
    LONG lScaleX = kImageFixedOne; // 16.16
    LONG lScaleY = kImageFixedOne;
    LONG lOffsetX = 0;
    LONG lOffsetY = 0;
    LONG lRotation = 0;            // 16.16 degrees
    BYTE bThreshold = 127;
    LONG lBrightness = 0;          // 16.16
    LONG lContrast = 0;
    BYTE bDitherChange = 0;
    BYTE bDither = 0;              // low nibble method, high nibble source
    LONG alHalftone[5] = {kImageHalftoneDefault, kImageHalftoneDefault, kImageHalftoneDefault,
                          kImageHalftoneDefault, kImageHalftoneDefault};   // lines per inch, four angles
};

// ---- Family operations ----
// The defaults; a watermark's image is drawn at brightness 0.75.
void ImageContentReset(IMAGECONTENT* pRec, BOOL fWatermark);
// The defaults of the rendering options; the sub-mask keeps 0xC000, the reference and the native
// size stay.
void ImageContentResetRender(IMAGECONTENT* pRec);
// Everything from the flag change mask on; the target keeps its sub-mask bits 0xC000 and takes
// the source's others.
void ImageContentCopyRender(IMAGECONTENT* pDst, const IMAGECONTENT& src);
// The override form: u16 length, u16 sub-mask, the groups from 0x8000 down; a u16 0 when no
// group is set. Group 0x8000 with an id writes the native size too (sub-mask 0x4000).
void ImageContentWriteOverride(const IMAGECONTENT& rec, BOXWRITER& w);
// Reads the override form over the record: flag and dither bytes and the reference presence
// merge by their change masks. Throws CQuillmarkException 3 for a form past its bytes.
void ImageContentReadOverride(IMAGECONTENT* pRec, BOXREADER& r, BOXIDLIST& ids);
// The full form: u16 56 and the fields; the id to the child list when present.
void ImageContentWriteFull(const IMAGECONTENT& rec, BOXWRITER& w);
// Clears the sub-mask and both reference bytes, then reads the fields; a section shorter than
// its fields throws CQuillmarkException 3.
void ImageContentReadFull(IMAGECONTENT* pRec, BOXREADER& r, BOXIDLIST& ids);
// Takes the groups the source's sub-mask names.
void ImageContentOverlay(IMAGECONTENT* pDst, const IMAGECONTENT& src);
// Raises or releases the use of the image packet: every present id (fHeldOnly FALSE), or only the
// reference the box holds (sub-mask 0x8000 and both reference bytes). Answers the counts changed.
int ImageContentAdjustCount(const IMAGECONTENT& rec, BOOL fRaise, BOOL fHeldOnly);
// Releases a held id, then holds wId (both reference bytes, sub-mask 0x8000).
void ImageContentSetPacket(IMAGECONTENT* pRec, WORD wId);
[[nodiscard]] inline bool ImageContentHasPacket(const IMAGECONTENT& rec)
{
    return (rec.bRefPresence & kImageHasPacket) != 0 && rec.wImageId != 0;
}

// ---- Commands, check and queries ----
// The image commands 0x0145 to 0x0154 on the record; fOpenedFromCode is box flag 0x0001 of the
// box being edited. 0, or the image layer's error of a retrieve or save.
int ImageContentApply(IMAGECONTENT* pRec, CQMToken* pToken, BOOL fOpenedFromCode);
// 0 accepts; BoxImageHalfToneOptions needs HalfTone 0 with one parameter or 1 with six.
[[nodiscard]] int ImageContentValidate(const IMAGECONTENT& rec, const CQMToken& tok);
// The image queries (0x40BD, 0x40BE, 0x40C1 to 0x40D5, 0x419D to 0x41A0): a new cell array, or
// null with count 0.
TOKENPARAM* ImageContentQuery(const IMAGECONTENT& rec, WORD wNumber, int* pnCount);

// BoxImageRetrieve: Action 0 leaves the file outside, 1 makes it internal, 2 reuses the first
// image packet of the document that records the same file. Answers 0 or the image layer's error.
int BoxImageRetrieve(IMAGECONTENT* pRec, LONG lAction, const QMFNAME* pName, WORD wFormat, BOOL fOpenedFromCode);
// BoxImageSave: the picture of the record's packet to the file in the format.
int BoxImageSave(const IMAGECONTENT& rec, const QMFNAME* pName, WORD wFormat);

// ---- Measures ----
// The native size, measured by the image layer first when either is 0; FALSE when unknown.
BOOL ImageContentNativeSize(IMAGECONTENT* pRec, WORD* pcx, WORD* pcy);
// Fits the picture into the area (x, y, width, height) keeping its aspect ratio, centred on the
// other axis; *plHeight takes the result's height.
void ImageFitRect(IMAGECONTENT* pRec, const RECT& rcArea, RECT* prcOut, LONG* plHeight);
// The size in 1/1200 inch of a picture of the pixel rectangle at the resolutions (dots per inch):
// 0, or 1 for an empty or oversized rectangle, a resolution of 0 or a size of 0.
int ImageSizeFromPixels(const RECT& rcPixels, LONG lResX, LONG lResY, LONG* plWidth, LONG* plHeight);
// The colour-enhancement decision before a picture is drawn: the device's mode is answered; a
// mode other than 0 and 4 with error diffusion as the dither method (the default method taking
// the screen's colour class) sets mode 3.
int ImageColorEnhance(CGIBASE* pGi, BYTE bDither);
