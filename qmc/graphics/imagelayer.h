// imagelayer.h: the image layer as the box engine uses it: loading a picture file into a new
// image packet (type 64), measuring its native size, saving it and drawing it into a box.
#pragma once

#include "platform/win/wintypes.h"

struct CGIBASE;
struct IMAGECONTENT;
struct QMFNAME;

// A picture in a format the layer cannot take.
inline constexpr int kGfxImageErrConvert = 33311;
// A picture that cannot be read (a missing file or packet, damaged data).
inline constexpr int kGfxImageErrRead = 33322;
// The formats of GfxImageSave: 0 the picture's own format.
inline constexpr WORD kGfxImageFormatOwn = 0;

// SEAM: the image layer of the graphics editing subsystem, standing in with what the box engine
// relies on; the graphics editing layer's image support replaces it, with its own formats and
// conversions. It takes QMG2 pictures (drawn by the box engine's renderer) and the raster
// pictures the conversion service reads (BMP, GIF, JPEG, PNG); any other format answers
// kGfxImageErrConvert.
// GfxImageLoadFile: a new image packet (one use) recording the file's name, holding a copy of
// the file when fInternal (the child under key 1), else only naming it. wFormat 0 lets the bytes
// tell the format. 0 and the id, or an error.
int GfxImageLoadFile(const QMFNAME* pName, BOOL fInternal, WORD wFormat, WORD* pwId);
// GfxImageLoadInfo: the picture's native size in 1/1200 inch (a QMG2 picture's image rectangle
// in its units per inch; a raster picture's pixels at its resolution, 96 dots per inch when it
// names none). 0, or an error with both 0.
int GfxImageLoadInfo(WORD wId, WORD* pcx, WORD* pcy);
// GfxImageSave: the picture's bytes into the file, in its own format (kGfxImageFormatOwn or the
// format the picture is in); kGfxImageErrConvert for another format.
int GfxImageSave(WORD wId, const QMFNAME* pName, WORD wFormat);
// GfxImageDraw: draws the picture into rcTarget (the current transform's units) on the device with
// the record's rendering options (fill, inversion, monochrome, flips, scales, offsets, rotation,
// threshold, brightness, contrast). 0, or an error.
int GfxImageDraw(const IMAGECONTENT& rec, CGIBASE* pGi, const RECT& rcTarget);
