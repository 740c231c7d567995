// qmg2render.h: the QMG2 renderer: draws a QMG2 record stream through a graphics interface
// device. A caller opens the file (BoxQmg2OpenFile), begins a renderer state, optionally places
// the picture, runs the prologue, feeds it one record at a time until the end record and ends
// the state. Definitions of the picture (pen styles, patterns, textures) live in a stack of
// attribute frames; colours are adapted for monochrome output and colour adjustment.
#pragma once

#include "boxes/qmg2/qmg2read.h"

#include <memory>
#include <vector>

struct CGIBASE;
struct QMG2RENDER;
struct TEXTDRAW;

// Renderer flags.
enum : WORD {
    kQmg2NoPenSize = 0x0001,      // pen size, line end and line join records are ignored
    kQmg2BitmapFrames = 0x0002,   // bitmaps are drawn as framed rectangles
    kQmg2TextFrames = 0x0004,     // text is drawn as framed rectangles
    kQmg2ViewNotInside = 0x0008,  // set: the image rectangle does not strictly enclose the viewport
    kQmg2Mono = 0x0010,           // colours become black or white against the threshold
    kQmg2UseViewport = 0x0020,    // the viewport, not the image rectangle, maps onto the target
    kQmg2Background = 0x0040,     // the prologue's class-3 attributes paint the background
    kQmg2FlipY = 0x0080,          // the file's y axis points up
    kQmg2FitX = 0x0100,           // with kQmg2Aspect: the vertical scale follows the horizontal
    kQmg2Invert = 0x0200,         // every colour inverted
    kQmg2MirrorX = 0x0400,
    kQmg2MirrorY = 0x0800,
    kQmg2Stop = 0x1000,           // no further record is drawn
    kQmg2PathCollect = 0x2000,    // object matrices are collected for a text path
    kQmg2Aspect = 0x4000,         // the aspect ratio is kept, weighted by the units per inch
};

// The record classes of the background (prologue) attributes.
inline constexpr BYTE kQmg2ClassBackground = 3;

// A colour as the records give it: four channels of 8 or 16 bits.
struct QMG2COLOR {
    WORD r = 0, g = 0, b = 0, t = 0;
    bool f16 = true;
    // The channels as 8-bit values (16-bit ones reduced by BoxQmg2Channel8).
    [[nodiscard]] BYTE R8() const;
    [[nodiscard]] BYTE G8() const;
    [[nodiscard]] BYTE B8() const;
    [[nodiscard]] BYTE T8() const;
};

struct QMG2PENSTYLE {
    WORD wId = 0;
    std::vector<LONG> segments;
};
struct QMG2BITMAP {
    LONG cx = 0, cy = 0;
    BYTE bDepth = 0;          // the picture's depth code
    BYTE bBitsPerPixel = 0;
    std::vector<BYTE> bits;   // decoded rows
};
struct QMG2PATTERN {
    WORD wId = 0;
    QMG2BITMAP bitmap;
};
struct QMG2TEXTURE {
    WORD wId = 0;
    DWORD dwValue = 0;        // the 24-bit value, passed on unread
    BYTE bKind = 0;
    LONG cx = 0, cy = 0;
    BYTE bDepth = 0, bCompression = 0;
    std::vector<BYTE> bits;   // the rows decoded (BoxQmg2DecodeBitmapData); empty when they did not decode
    BYTE bPaletteType = 0;    // 12, 13, or 0 for none
    std::vector<BYTE> palette;
};
struct QMG2GRADIENT {
    BYTE bFlags = 0x40;
    LONG lAngle = 0;          // 16.16 degrees
    LONG x = 0x7FFF, y = 0x7FFF;
    RECT rc{};
};
// One attribute scope: its definitions (newest first) and gradient parameters.
struct QMG2ATTRFRAME {
    std::vector<QMG2PENSTYLE> penStyles;
    std::vector<QMG2PATTERN> patterns;
    std::vector<QMG2TEXTURE> textures;
    QMG2GRADIENT gradient;
};

// The caller's handling of object capsules: which image of a capsule to draw (its 8-byte
// descriptors; -1 none) and the drawing of that object image record (body and sub-records).
struct QMG2CALLBACKS {
    int (*pfnChoose)(QMG2RENDER* pState, const BYTE* pDescriptors, int cDescriptors);
    int (*pfnDraw)(QMG2RENDER* pState, const QMG2HEADER& header, const BYTE* pDescriptor);
};
// The default pair: the first image of kind 2, variant 0, without flag 0x20; drawn as a nested
// record stream of the picture's precision.
extern const QMG2CALLBACKS kQmg2DefaultCallbacks;
int BoxQmg2ChooseObjectImage(QMG2RENDER* pState, const BYTE* pDescriptors, int cDescriptors);
int BoxQmg2DrawObjectImage(QMG2RENDER* pState, const QMG2HEADER& header, const BYTE* pDescriptor);

struct QMG2RENDER {
    const QMG2CALLBACKS* pCallbacks = nullptr;
    CGIBASE* pGi = nullptr;
    TEXTDRAW* pText = nullptr;
    QMG2STREAM stream;
    WORD wFlags = 0;
    BYTE bThreshold = 0;
    int nBrushMode = 0;       // 0 file, 1 no fills, 2 override colour, 3 outline the opaque, 4 outline only
    QMG2COLOR brushOverride;
    int nPenMode = 0;         // 0 file, 1 no outlines, 2 override colour
    QMG2COLOR penOverride;
    std::vector<QMG2ATTRFRAME> frames;   // [0] the base frame
    // The prologue's font settings (empty descriptor: none).
    std::vector<BYTE> fontDescriptor;
    WORD wCharWidth = 0, wCharHeight = 0;
    WORD wUnitsX = 1200, wUnitsY = 1200;
    RECT rcImage{};
    RECT rcClip{};            // device units; all zero: no clip
    bool fCentred = false;    // the picture's own centre has been moved to the origin
    // The matrix of a text path's shapes, kept while they are collected (null: none).
    std::unique_ptr<CTFMMATRIX> pPathMatrix, pTextMatrix;
    QMG2GRADIENT textGradient;   // the text fill's gradient parameters
};

// Results of the renderer's set-up steps.
inline constexpr int kQmg2Failed = 1;

// Sets up the state over the file (standing at its first record): reads the start record, the
// precision and rectangles and the base transform that maps the image
// rectangle (the viewport under kQmg2UseViewport) onto the target, centre on centre (none: the
// picture drawn where it stands, 1:1). 0, or 1 when there is no start record or a scale fails.
int BoxQmg2Begin(QMG2RENDER* pState, const QMG2CALLBACKS* pCallbacks, TEXTDRAW* pText, CGIBASE* pGi,
                 const QMG2STREAM& stream, WORD wFlags, const RECT* prcTarget, const RECT* prcClip,
                 DWORD* pcPrologue, WORD* pwUnitsX, WORD* pwUnitsY, RECT* prcImage);
// Places the picture inside its target: offsets (fractions of the image, 16.16), mirroring,
// rotation (16.16 degrees) and scales (16.16) about the target's centre; resets the attributes;
// applies brightness, contrast and inversion. 0, or 1 for a scale of 0 or below.
int BoxQmg2SetPlacement(QMG2RENDER* pState, const RECT& rcTarget, LONG lScaleX, LONG lScaleY, LONG lRotation,
                        LONG lOffsetX, LONG lOffsetY, LONG lBrightness, LONG lContrast, BYTE bThreshold,
                        int nBrushMode, const QMG2COLOR& brushOverride, int nPenMode, const QMG2COLOR& penOverride);
// Runs over the start record's sub-records: font settings are kept; under kQmg2Background with
// brush mode 0 the class-3 attributes paint the image rectangle. 0, or 1 when a header fails.
int BoxQmg2Prologue(QMG2RENDER* pState, DWORD cPrologue, const RECT& rcImage);
// The next record's header: kQmg2HdrRecord, kQmg2HdrEnd, kQmg2HdrReadFail or kQmg2HdrFormat.
int BoxQmg2ReadHeader(QMG2RENDER* pState, QMG2HEADER* pHeader);
// A sub-record's header within its record: true for a record or the stream's end; a failed or
// damaged header sets kQmg2Stop, so no further record is drawn, and answers false.
[[nodiscard]] bool BoxQmg2ReadSubHeader(QMG2RENDER* pState, QMG2HEADER* pHeader);
// Draws one record with its sub-records; 0 or a failure code (the caller goes on).
int BoxQmg2DrawRecord(QMG2RENDER* pState, const QMG2HEADER& header);
// Releases everything the state holds and clears the fill bitmaps of slots 0 and 1.
void BoxQmg2End(QMG2RENDER* pState);
// The drawing after the placement: the prologue, then every record until the end record or the
// stop flag, then the end of the state (BoxQmg2End). r is the set-up's answer so far: when it is
// not 0 nothing is drawn and the state is ended. Answers r, or the prologue's failure.
int BoxQmg2DrawAll(QMG2RENDER* pState, int r, DWORD cPrologue, const RECT& rcImage);

// Draws a whole picture file into the target on the device (open, begin, place at 1:1 with the
// given flags, prologue, every record, end): 0, or the reader's or set-up's error
// (kQmg2ErrNotPicture, kQmg2ErrSeek, kQmg2Failed).
int BoxQmg2DrawFile(WFILE* pFile, CGIBASE* pGi, TEXTDRAW* pText, WORD wFlags, const RECT* prcTarget);

// 256-entry transfer tables from a 16.16 value (clamped to -1.0 .. 1.0).
void BoxQmg2BrightnessTable(LONG lValue, BYTE* pTable);
void BoxQmg2ContrastTable(LONG lValue, BYTE* pTable);
// A 16-bit channel as an 8-bit one: the high byte, plus 1 when bit 7 of the low byte is set and
// the high byte is not already 255.
[[nodiscard]] BYTE BoxQmg2Channel8(WORD w);
// Decodes a bitmap-data body (width, height, depth code, compression, pixels): false for a size,
// depth or compression the picture cannot have, pixels short of their size or that fail to
// decode, and a decoded size past kQmg2MaxBitmapBytes (checked before allocating).
inline constexpr DWORD kQmg2MaxBitmapBytes = 64u << 20;
bool BoxQmg2DecodeBitmapData(const std::vector<BYTE>& body, QMG2BITMAP* pBitmap);

// Services of the record handlers (qmg2render.cpp, used by the bitmap and text handlers).
// The object transform of a drawable record: pushed and set (1 when it was), or kept as the path
// matrix while a text path is collected.
int BoxQmg2ObjectTransformBegin(QMG2RENDER* pState, const QMG2OBJECT& object);
void BoxQmg2ObjectTransformEnd(QMG2RENDER* pState, int nPushed);
// Sets a colour on a slot (foreground or background), reduced under kQmg2Mono.
int BoxQmg2SetColor(QMG2RENDER* pState, const QMG2COLOR& colour, int fForeground, int nSlot);
// Sets the picture palette from a palette record body (12: 8-bit colours, 13: 16-bit ones).
void BoxQmg2SetPaletteFromBody(QMG2RENDER* pState, BYTE bType, const std::vector<BYTE>& body);
