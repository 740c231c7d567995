// giinput.h: the graphics interface's input operations by number, the records they take, and
// the hook table through which a device hands them to its owner: while a hook is installed for
// an operation (and the device is not calling itself, kGiFlagSelfCall) the operation calls the
// hook with the device's handle and its own arguments instead of doing its work.
#pragma once

#include "platform/maker/vgx/gimatrix.h"
#include "platform/win/wintypes.h"

struct CGIBASE;

// The library's handle of a device; giQueryClassPtr turns it back into the device.
struct GIDEVICEHANDLE;
using GIHANDLE = GIDEVICEHANDLE*;

// Results of the library's operations: 0 success.
inline constexpr int kGiOk = 0;
inline constexpr int kGiErrArgument = 1;            // a value out of range, a null record
inline constexpr int kGiErrNoMemory = 0x2010002;    // an allocation failed
inline constexpr int kGiErrBadData = 0x2010005;     // compressed pixels that do not decode

// Bits of the device's flag word (FlagsQuery, FlagsSet).
inline constexpr DWORD kGiFlagTextPath = 0x200000;   // an owner's text path is open
inline constexpr DWORD kGiFlagSelfCall = 0x800000;   // the owner calls the operation: no hook

// A point of 32-bit floats.
struct GIFPOINT {
    float x;
    float y;
};

// Pixel compression of a GIBITMAP.
inline constexpr BYTE kGiCompressNone = 0;
inline constexpr BYTE kGiCompressPackBits = 1;   // runs: n < 128 copies n + 1 bytes, n > 128 repeats the next 257 - n

// A bitmap as the bitmap and texture operations take it. Rows are top first, each
// giBitmapQueryByteWidth(cx, bits per pixel) bytes; the mask (1 bit a pixel, same rows) may be
// null. Compressed pixels are cbBits bytes that expand to the rows.
struct GIBITMAP {
    LONG cx = 0;                   // pixels
    LONG cy = 0;
    BYTE bBitsPerPixel = 0;        // 1, 4, 8, 24 or 32
    BYTE bCompression = kGiCompressNone;
    const BYTE* pBits = nullptr;
    DWORD cbBits = 0;              // bytes at pBits when compressed
    const BYTE* pPalette = nullptr;// entries of 3 bytes (red, green, blue) for 8 bits a pixel
    WORD cPalette = 0;
    const BYTE* pMask = nullptr;
};

// A colour gradient (kind 0: none, the rest of the record is not read).
struct GIGRADIENT {
    BYTE bKind = 0;                // 1 linear, 2 radial, 3 rectangular, 4 conical
    float fAngle = 0;              // degrees, linear gradients
    WORD wCentreX = 0;             // centre in hundredths of the filled shape, radial kinds
    WORD wCentreY = 0;
    BYTE bFlags = 0;               // kGiGradientRect: rcBounds holds the gradient's own bounds
    WORD cStops = 0;
    const WORD* pColours = nullptr;   // cStops colours of four 16-bit values (red, green, blue, transparency)
    const WORD* pPositions = nullptr; // cStops - 1 positions in thousandths between the stops
    RECT rcBounds{};
    WORD wSteps = 0;               // colour steps between the stops (0: smooth)
};
inline constexpr BYTE kGiGradientRect = 0x80;
inline constexpr BYTE kGiGradientOneStep = 0x40;   // the caller asked for no steps

// A fill pattern: cy rows of 1 bit a pixel, the first pixel the top bit, each row padded to
// 32-bit words as a bitmap's (giBitmapQueryByteWidth(cx, 1) bytes).
struct GIPATTERN {
    LONG cx = 0;
    LONG cy = 0;
    BYTE bOriginX = 0;             // where the pattern starts within a cell
    BYTE bOriginY = 0;
    const BYTE* pBits = nullptr;
};

// The input operations: number, name, arguments after the handle. 17, 18 and 39 name no
// operation of the library here: their hooks are accepted and never called.
#define QM_GI_INPUTS(X)                                                                                       \
    X(1, MoveTo, (LONG x, LONG y))                                                                            \
    X(2, Points, (WORD wSel, const POINT* pPoints, LONG cPoints))                                             \
    X(3, LineTo, (LONG x, LONG y))                                                                            \
    X(4, Polyline, (UINT uFlags, const POINT* pPoints, int cPoints))                                          \
    X(5, Curve, (WORD wSel, const POINT* pPoints, LONG cPoints))                                              \
    X(6, BSpline, (UINT uFlags, const POINT* pPoints, int cPoints))                                           \
    X(7, LineRect, (LONG x1, LONG y1, LONG x2, LONG y2, int nOrient))                                         \
    X(8, RectSqr, (WORD wSel, LONG x1, LONG y1, LONG x2, LONG y2))                                            \
    X(9, RectRnd, (WORD wSel, LONG x1, LONG y1, LONG x2, LONG y2, LONG rx, LONG ry))                          \
    X(10, Arc, (WORD wSel, LONG x, LONG y, DWORD rx, DWORD ry, float fStart, float fSweep, float fTilt,       \
                WORD wClose))                                                                                 \
    X(11, TextPathEnd, ())                                                                                    \
    X(12, GroupBegin, (WORD wKind))                                                                           \
    X(13, GroupEnd, ())                                                                                       \
    X(14, BitmapDrawCompressed, (const RECT* prcDest, const GIBITMAP* pBitmap, LONG cRows, DWORD dwMode))     \
    X(15, BitmapDraw, (const RECT* prcDest, const GIBITMAP* pBitmap, LONG cRows, DWORD dwMode))               \
    X(16, BitmapPut, (const GIBITMAP* pBitmap))                                                               \
    X(19, AttrsSetCur, (BYTE bKind, BYTE bSet))                                                               \
    X(20, AttrsPush, ())                                                                                      \
    X(21, AttrsPop, ())                                                                                       \
    X(22, ClipPush, ())                                                                                       \
    X(23, ClipPop, ())                                                                                        \
    X(24, ExtentSetDevice, (BYTE bMode, const RECT* prc))                                                     \
    X(25, TfmPush, ())                                                                                        \
    X(26, TfmPop, ())                                                                                         \
    X(27, TfmTranslate, (BYTE bOrder, BYTE bFlags, double dx, double dy))                                     \
    X(28, TfmScale, (BYTE bOrder, BYTE bFlags, double sx, double sy))                                         \
    X(29, TfmRotate, (BYTE bOrder, BYTE bFlags, double dCos, double dSin))                                    \
    X(30, TfmSkew, (BYTE bOrder, BYTE bFlags, GIFPOINT ptX, GIFPOINT ptY))                                    \
    X(31, TfmSet, (BYTE bOrder, BYTE bFlags, const CTFMMATRIX* pMatrix))                                      \
    X(32, ViewPortSet, (BYTE bSel, BYTE bMode, const RECT* prc))                                              \
    X(33, ColorSet16Flag, (BYTE bFlag))                                                                       \
    X(34, ColorSetRgbt, (BYTE r, BYTE g, BYTE b, BYTE t, int fForeground, int nSlot, int nReserved))          \
    X(35, ColorSetTran, (BYTE bSet, BYTE bKind, WORD wTran))                                                  \
    X(36, ColorSetGradient, (BYTE bSet, const GIGRADIENT* pGradient))                                         \
    X(37, ColorSetPalette, (BYTE bSet, WORD cEntries, const BYTE* pEntries))                                  \
    X(38, ColorSetDIX, (BYTE cTables, BYTE bMode, const BYTE* pTables))                                       \
    X(40, MixSet, (BYTE bSet, BYTE bMix))                                                                     \
    X(41, FillMethodSet, (BYTE bSet, BYTE bMethod))                                                           \
    X(42, PatternSet, (BYTE bSet, const GIPATTERN* pPattern))                                                 \
    X(43, RefPointSet, (LONG x, LONG y))                                                                      \
    X(44, LineSetStyle, (const LONG* pDashes, int cDashes, int nSlot, BYTE bUnits, BYTE bPhase))              \
    X(45, LineSetEnds, (BYTE bSet, BYTE bStart, BYTE bEnd))                                                   \
    X(46, LineSetArrowScale, (double dScale))                                                                 \
    X(47, LineSetJoin, (BYTE bSet, BYTE bJoin))                                                               \
    X(48, PenSetSize, (BYTE bSet, WORD cx, WORD cy))                                                          \
    X(49, PenSetShape, (BYTE bSet, BYTE bKind, const POINT* pPoints, LONG cPoints))                           \
    X(50, PenSetAngle, (BYTE bSet, float fAngle))                                                             \
    X(51, PenSetHotSpot, (BYTE bSet, BYTE bSpot))                                                             \
    X(52, TextPathOpen, (const CTFMMATRIX* pMatrix))                                                          \
    X(53, TextPathClose, ())                                                                                  \
    X(54, TextureSetMasked, (BYTE bSet, BYTE bMode, BYTE bTile, BYTE bFlags, const GIBITMAP* pBitmap))        \
    X(55, HatchSet, (BYTE bSet, BYTE bKind, WORD wSpacing, WORD wAngle, WORD wWidth, const void* pReserved))  \
    X(56, TextureSet, (BYTE bSet, BYTE bMode, const GIBITMAP* pBitmap, DWORD dwTile))                         \
    X(57, TfmSetPage, (LONG x1, LONG y1, LONG x2, LONG y2, BYTE bOrient))

inline constexpr int kGiInputFirst = 1;
inline constexpr int kGiInputLast = 57;

enum : int {
#define QM_GI_ID(id, Name, Params) kGiIn##Name = id,
    QM_GI_INPUTS(QM_GI_ID)
#undef QM_GI_ID
};

// A hook as the table stores it; GiInEntry makes one from a hook of the operation's own type.
using GIINFUNC = void (*)();

// The type of the hook of input operation ID: the handle, then the operation's arguments.
template <int ID>
struct GIINSIG;
#define QM_GI_HOOKTYPE(...) int (*)(GIHANDLE __VA_OPT__(, ) __VA_ARGS__)
#define QM_GI_SIG(id, Name, Params)            \
    template <>                                \
    struct GIINSIG<id> {                       \
        using Fn = QM_GI_HOOKTYPE Params;      \
    };
QM_GI_INPUTS(QM_GI_SIG)
#undef QM_GI_SIG
#undef QM_GI_HOOKTYPE

// Operations 17 and 18 carry no arguments the library would hand on.
using GIINIGNORED = int (*)(GIHANDLE);

template <int ID>
GIINFUNC GiInEntry(typename GIINSIG<ID>::Fn pfn)
{
    return reinterpret_cast<GIINFUNC>(pfn);
}
inline GIINFUNC GiInEntryIgnored(GIINIGNORED pfn)
{
    return reinterpret_cast<GIINFUNC>(pfn);
}

// The device behind a handle; null for a handle no live device has.
[[nodiscard]] CGIBASE* giQueryClassPtr(GIHANDLE hDevice);
