// spooldevice.cpp: the spooling graphics device: its set-up over a graphics base, the 57 input
// hooks and the graphics records they write into the print client's job.
#include "print/spooldevice.h"

#include "print/jobclient.h"
#include "print/jobformat.h"
#include "print/jobput.h"
#include "print/prnobject.h"

#include "platform/maker/vgx/gibitmap.h"
#include "platform/maker/vgx/vgx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>

namespace {

// The device of a hook's handle; null for a handle of no spooling device.
struct SPOOLCALL {
    // Looks the device up afresh for each hook call. A handle giQueryClassPtr does not know, or a
    // base whose owner data is not a spooling device, leaves pDevice null and the hook answers
    // kGiErrArgument through Valid.
    explicit SPOOLCALL(GIHANDLE h)
    {
        pBase = giQueryClassPtr(h);
        pDevice = pBase != nullptr ? CPrintSpoolDevice::FromBase(pBase) : nullptr;
    }
    // Check this before JobOpen, InTextPath or Client, which follow the pointers without testing
    // them. It is also false for a device that has no print client, since there would be no job to
    // ask about.
    [[nodiscard]] bool Valid() const { return pDevice != nullptr && pDevice->Client() != nullptr; }
    [[nodiscard]] bool JobOpen() const { return pDevice->Client()->IsJobOpen() != FALSE; }
    // Drawing hooks choose their way by this flag: while SpoolTextPathOpen has it set, their
    // operations go to the base as parts of the path instead of into the job.
    [[nodiscard]] bool InTextPath() const { return (pBase->FlagsQuery() & kGiFlagTextPath) != 0; }
    [[nodiscard]] CPrintJobClient& Client() const { return *pDevice->Client(); }
    // Calls the base's own operation: the pass-through flag keeps the base from calling the hook
    // again.
    template <class F>
    int Self(F op) const
    {
        // Without this flag the base would route the operation to the hook that is just running,
        // and the two would call each other without end.
        pBase->FlagsSet(pBase->FlagsQuery() | kGiFlagSelfCall);
        const int nResult = op(*pBase);
        // The flags are read again instead of restored from a saved copy, so changes the operation
        // made to other flags survive. The pass-through flag is cleared outright, so calls of Self
        // must not be nested: the inner one would end the pass-through for the rest of the outer
        // one.
        pBase->FlagsSet(pBase->FlagsQuery() & ~kGiFlagSelfCall);
        return nResult;
    }
    // Both pointers are borrowed for the length of one hook call; the base owns the device through
    // its owner data.
    CGIBASE* pBase = nullptr;
    CPrintSpoolDevice* pDevice = nullptr;
};

// A drawing operation (identifiers 1 to 10): inside a text path the base collects it; outside,
// it is recorded while a job is open and answers 0 when none is. Nothing is drawn.
template <class OP, class F>
int PrnSpoolDraw(GIHANDLE h, WORD wType, OP op, F fill)
{
    // op is the same operation on the base and fill writes the record's fields; just one of them
    // is used for a call, or neither when no job is open. Contrast PrnSpoolState, which does both.
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    // This test comes before the job test, so a text path is collected by the base even while no
    // job is open.
    if (c.InTextPath())
        return c.Self(op);
    if (!c.JobOpen())
        return kGiOk;
    // The client's result codes are not graphics codes, so each result of PrnPutAssembled is
    // translated before it leaves a hook.
    return PrnGraphicsResult(PrnPutAssembled(c.Client(), wType, fill));
}

// A state operation (identifiers 19 to 38, 40 to 51 and 57): recorded while a job is open (a
// failed record answers its error at once unless fIgnoreRecord), then applied to the base so
// that its state follows.
template <class OP, class F>
int PrnSpoolState(GIHANDLE h, WORD wType, bool fIgnoreRecord, OP op, F fill)
{
    // Unlike the drawing hooks, a state change is recorded inside a text path too; the path flag
    // is not looked at here.
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    // The record goes first. If it fails and the failure counts, the base is left unchanged, so
    // base and job do not drift apart by one operation. With no job open the base still takes the
    // change.
    if (c.JobOpen()) {
        const int nRecord = PrnPutAssembled(c.Client(), wType, fill);
        if (nRecord != kPrnJobOk && !fIgnoreRecord)
            return PrnGraphicsResult(nRecord);
    }
    // The caller gets the base's own result here, even when a failed record was ignored above.
    return c.Self(op);
}

// The operations that answer nothing to their callers ignore a record that could not be
// written; the job's end finds the failed write.
constexpr bool kIgnoresRecord = true;
// For operations whose callers look at the answer: a failed record ends the call with its error,
// and the base keeps its old state.
constexpr bool kAnswersRecord = false;

// The fill for records that have no fields of their own, such as the pushes and pops.
const auto kNoPayload = [](PRNPUT&) {};

// Drawing hooks, identifiers 1 to 10.
int SpoolMoveTo(GIHANDLE h, LONG x, LONG y)
{
    // The lambdas take the arguments by reference, which is sound because PrnSpoolDraw uses them
    // before it returns. The order of the writes in fill is the record's layout, here and in all
    // hooks below.
    return PrnSpoolDraw(
        h, kPrnGfxMoveTo, [&](CGIBASE& b) { return b.MoveTo(x, y); },
        [&](PRNPUT& o) {
            o.I32(x);
            o.I32(y);
        });
}

int SpoolPoints(GIHANDLE h, WORD wSel, const POINT* pPoints, LONG cPoints)
{
    // A count of 0 may come with a null pointer. The test stands before the device and job tests,
    // so bad points are refused even when no job is open, and the fill can read the list without
    // further checks.
    if (cPoints < 0 || (cPoints > 0 && pPoints == nullptr))
        return kGiErrArgument;
    return PrnSpoolDraw(
        h, kPrnGfxPoints, [&](CGIBASE& b) { return b.Points(wSel, pPoints, cPoints); },
        [&](PRNPUT& o) { o.PointList(wSel, pPoints, cPoints); });
}

int SpoolLineTo(GIHANDLE h, LONG x, LONG y)
{
    return PrnSpoolDraw(
        h, kPrnGfxLineTo, [&](CGIBASE& b) { return b.LineTo(x, y); },
        [&](PRNPUT& o) {
            o.I32(x);
            o.I32(y);
        });
}

int SpoolPolyline(GIHANDLE h, UINT uFlags, const POINT* pPoints, int cPoints)
{
    if (cPoints < 0 || (cPoints > 0 && pPoints == nullptr))
        return kGiErrArgument;
    // The record has 16 bits for the flags, so the upper half of uFlags is dropped there; the
    // base, inside a text path, gets the full value.
    return PrnSpoolDraw(
        h, kPrnGfxPolyline, [&](CGIBASE& b) { return b.Polyline(uFlags, pPoints, cPoints); },
        [&](PRNPUT& o) { o.PointList(static_cast<WORD>(uFlags), pPoints, cPoints); });
}

int SpoolCurve(GIHANDLE h, WORD wSel, const POINT* pPoints, LONG cPoints)
{
    if (cPoints < 0 || (cPoints > 0 && pPoints == nullptr))
        return kGiErrArgument;
    return PrnSpoolDraw(
        h, kPrnGfxCurve, [&](CGIBASE& b) { return b.Curve(wSel, pPoints, cPoints); },
        [&](PRNPUT& o) { o.PointList(wSel, pPoints, cPoints); });
}

int SpoolBSpline(GIHANDLE h, UINT uFlags, const POINT* pPoints, int cPoints)
{
    if (cPoints < 0 || (cPoints > 0 && pPoints == nullptr))
        return kGiErrArgument;
    // As for the polyline, the record keeps the low 16 bits of the flags.
    return PrnSpoolDraw(
        h, kPrnGfxBSpline, [&](CGIBASE& b) { return b.BSpline(uFlags, pPoints, cPoints); },
        [&](PRNPUT& o) { o.PointList(static_cast<WORD>(uFlags), pPoints, cPoints); });
}

int SpoolLineRect(GIHANDLE h, LONG x1, LONG y1, LONG x2, LONG y2, int nOrient)
{
    return PrnSpoolDraw(
        h, kPrnGfxLineRect, [&](CGIBASE& b) { return b.LineRect(x1, y1, x2, y2, nOrient); },
        [&](PRNPUT& o) {
            o.I32(x1);
            o.I32(y1);
            o.I32(x2);
            o.I32(y2);
            // One byte carries the orientation: a value outside 0 to 255 would reach the job
            // changed, while the base would see it whole.
            o.U8(static_cast<BYTE>(nOrient));
        });
}

int SpoolRectSqr(GIHANDLE h, WORD wSel, LONG x1, LONG y1, LONG x2, LONG y2)
{
    return PrnSpoolDraw(
        h, kPrnGfxRectSqr, [&](CGIBASE& b) { return b.RectSqr(wSel, x1, y1, x2, y2); },
        [&](PRNPUT& o) {
            o.U16(wSel);
            o.I32(x1);
            o.I32(y1);
            o.I32(x2);
            o.I32(y2);
        });
}

int SpoolRectRnd(GIHANDLE h, WORD wSel, LONG x1, LONG y1, LONG x2, LONG y2, LONG rx, LONG ry)
{
    return PrnSpoolDraw(
        h, kPrnGfxRectRnd, [&](CGIBASE& b) { return b.RectRnd(wSel, x1, y1, x2, y2, rx, ry); },
        [&](PRNPUT& o) {
            o.U16(wSel);
            // The corner radii follow the rectangle's four coordinates in the same signed 32-bit
            // form, so the fields after the selector are six equal ones.
            for (LONG v : {x1, y1, x2, y2, rx, ry})
                o.I32(v);
        });
}

int SpoolArc(GIHANDLE h, WORD wSel, LONG x, LONG y, DWORD rx, DWORD ry, float fStart, float fSweep, float fTilt,
             WORD wClose)
{
    return PrnSpoolDraw(
        h, kPrnGfxArc, [&](CGIBASE& b) { return b.Arc(wSel, x, y, rx, ry, fStart, fSweep, fTilt, wClose); },
        [&](PRNPUT& o) {
            // The radii are unsigned and the three angles are single floats, passed on as given;
            // the record has no conversion of units or direction.
            o.U16(wSel);
            o.I32(x);
            o.I32(y);
            o.U32(rx);
            o.U32(ry);
            o.F32(fStart);
            o.F32(fSweep);
            o.F32(fTilt);
            o.U16(wClose);
        });
}

// Record-only hooks, identifiers 11 to 16 and 54 to 56: nothing without an open job.
int SpoolTextPathEnd(GIHANDLE h)
{
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    if (!c.JobOpen())
        return kGiOk;
    // A path still open at this point is closed and thrown away in the base, so none of it is left
    // to mix with later drawing. The results of that do not matter, because the path is not used.
    if (c.InTextPath()) {
        (void)c.Self([](CGIBASE& b) {
            (void)b.TextPathClose();
            b.TextPathDiscard();
            return kGiOk;
        });
        // Self clears just its own pass-through flag. If the path flag stayed set, the drawing
        // hooks would go on handing their operations to the base and nothing more would be
        // recorded.
        c.pBase->FlagsSet(c.pBase->FlagsQuery() & ~kGiFlagTextPath);
    }
    return PrnGraphicsResult(PrnPutAssembled(c.Client(), kPrnGfxTextPathEnd, kNoPayload));
}

template <class F>
int PrnSpoolRecordOnly(GIHANDLE h, WORD wType, F fill)
{
    // The base is not told about these operations: its state stays as it was, unlike after
    // PrnSpoolState.
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    if (!c.JobOpen())
        return kGiOk;
    // The failure of the record is the hook's answer, since there is no base operation whose
    // result could stand in for it.
    return PrnGraphicsResult(PrnPutAssembled(c.Client(), wType, fill));
}

int SpoolGroupBegin(GIHANDLE h, WORD wKind)
{
    return PrnSpoolRecordOnly(h, kPrnGfxGroupBegin, [&](PRNPUT& o) { o.U16(wKind); });
}

int SpoolGroupEnd(GIHANDLE h)
{
    return PrnSpoolRecordOnly(h, kPrnGfxGroupEnd, kNoPayload);
}

// Bytes of a bitmap's rows, palette and mask as the bitmap records carry them. The palette's
// byte count is a 16-bit field: a palette it cannot hold is refused (6) rather than cut.
struct PRNBITMAPSIZES {
    DWORD cbPixels = 0;
    DWORD cbMask = 0;
    DWORD cbPalette = 0;
};
int PrnBitmapSizes(const GIBITMAP& bmp, PRNBITMAPSIZES* pSizes)
{
    // The sizes follow from dimensions and depth, not from the bitmap's cbBits, so the caller must
    // pass uncompressed pixels.
    pSizes->cbPixels = giBitmapQueryByteSize(bmp.cx, bmp.cy, bmp.bBitsPerPixel);
    // A bitmap with width and height cannot take zero bytes, so zero here means the size could not
    // be worked out. For an empty bitmap zero is the right answer.
    if (pSizes->cbPixels == 0 && bmp.cx > 0 && bmp.cy > 0)
        return kPrnJobNoMemory;
    // The mask has one bit per pixel, whatever the depth of the bitmap; without a mask the size is
    // 0 and Raw gets no bytes to write.
    pSizes->cbMask = bmp.pMask != nullptr ? giBitmapQueryByteSize(bmp.cx, bmp.cy, 1) : 0;
    // An 8-bit palette has three bytes an entry: 256 entries make 768 bytes.
    pSizes->cbPalette = bmp.bBitsPerPixel == 8 ? 3u * bmp.cPalette : bmp.cPalette;
    // With three bytes an entry the last count that fits is 21845 (65535 bytes); 21846 would need
    // 65538 and is refused.
    if (pSizes->cbPalette > 0xFFFF)
        return kPrnJobWriteFailed;
    return kPrnJobOk;
}

// Pixels and mask owned for the length of one hook: expanded or reduced copies.
struct PRNOWNEDBITS {
    PRNOWNEDBITS() = default;
    // Copying is barred because two owners would free the same buffers.
    PRNOWNEDBITS(const PRNOWNEDBITS&) = delete;
    PRNOWNEDBITS& operator=(const PRNOWNEDBITS&) = delete;
    ~PRNOWNEDBITS()
    {
        // Both are handed over even when still null, which is the usual case: nothing was
        // expanded, or the bitmap has no mask.
        giBitmapFree(pPixels);
        giBitmapFree(pMask);
    }
    BYTE* pPixels = nullptr;
    BYTE* pMask = nullptr;
};

// A bitmap with its pixels expanded when they are compressed; an expansion error is the
// library's own and is answered unchanged.
int PrnExpand(const GIBITMAP& in, GIBITMAP* pOut, PRNOWNEDBITS* pOwned)
{
    *pOut = in;
    // The output then shares all its pointers with the input and pOwned stays empty. Mask and
    // palette are shared in the other case too, so the input must outlive the output.
    if (in.bCompression == kGiCompressNone)
        return kGiOk;
    DWORD cb = 0;
    // The buffer is put straight into the owner, which frees it when the hook ends. The owner must
    // therefore be declared in the calling hook and live until the record is written.
    const int nErr = giBitmapDecompress(&in, &pOwned->pPixels, &cb);
    if (nErr != kGiOk)
        return nErr;
    pOut->pBits = pOwned->pPixels;
    // cbBits described the compressed data and no longer fits the new pixels; the sizes for the
    // record come from PrnBitmapSizes instead.
    pOut->cbBits = 0;
    pOut->bCompression = kGiCompressNone;
    return kGiOk;
}

bool PrnBitmapReadable(const GIBITMAP* p)
{
    // An empty bitmap may have null pixels, but one with width and height may not. Negative
    // dimensions, other depths, and a palette count without a palette are refused. Compression is
    // left for the caller to judge, as some hooks accept it.
    return p != nullptr && p->cx >= 0 && p->cy >= 0 && (p->pBits != nullptr || p->cx == 0 || p->cy == 0) &&
           (p->bBitsPerPixel == 1 || p->bBitsPerPixel == 4 || p->bBitsPerPixel == 8 || p->bBitsPerPixel == 24 ||
            p->bBitsPerPixel == 32) &&
           (p->cPalette == 0 || p->pPalette != nullptr);
}

// Record 6 for an uncompressed bitmap in a destination rectangle. A whole bitmap (its row
// count its height) larger than the device pixels its destination covers is reduced to them
// first, its mask alike, so the job carries no pixels the printer cannot show.
int SpoolBitmapPlaced(const SPOOLCALL& c, const RECT& rcDest, const GIBITMAP& bmpIn, LONG cRows, DWORD dwMode)
{
    // A shallow copy, so that pointers and dimensions can be swapped for the reduced ones without
    // touching the caller's bitmap.
    GIBITMAP bmp = bmpIn;
    PRNOWNEDBITS reduced;
    // A call for some of the rows skips the reduction, since its row count refers to the bitmap at
    // its full height. An empty bitmap has nothing to scale.
    if (cRows == bmp.cy && bmp.cx > 0 && bmp.cy > 0) {
        CTFMMATRIX m{};
        (void)c.pBase->TfmQuery(&m);
        // The corners are widened to double before subtracting, because the difference of two
        // 32-bit values can overflow. The absolute value admits a mirrored rectangle.
        const double dx = std::fabs(double(rcDest.right) - double(rcDest.left));
        const double dy = std::fabs(double(rcDest.bottom) - double(rcDest.top));
        // A destination 1200 units wide under a scale of 0.25 covers 300 device pixels, so a
        // bitmap 1000 pixels wide is reduced to 300. Adding both matrix terms also serves a
        // quarter turn, where eM11 is 0. At 45 degrees the sum is about 1.41 times the true
        // length, so the estimate errs towards keeping more pixels.
        const auto cxDevice = std::llround(dx * (std::fabs(m.eM11) + std::fabs(m.eM12)));
        const auto cyDevice = std::llround(dy * (std::fabs(m.eM21) + std::fabs(m.eM22)));
        // One axis being too fine is enough. Each axis is then held to its own size, so nothing is
        // enlarged: 1000 by 1000 pixels on 300 by 2000 device pixels become 300 by 1000.
        if (cxDevice < bmp.cx || cyDevice < bmp.cy) {
            // A destination narrower than one pixel still shows one.
            const LONG cxNew = static_cast<LONG>(std::max<long long>(1, std::min<long long>(cxDevice, bmp.cx)));
            const LONG cyNew = static_cast<LONG>(std::max<long long>(1, std::min<long long>(cyDevice, bmp.cy)));
            // If the pixels are scaled but the mask then fails, the owner still frees the pixels
            // on return.
            int nErr = giBitmapScale(bmp.pBits, bmp.cx, bmp.cy, bmp.bBitsPerPixel, cxNew, cyNew, &reduced.pPixels);
            if (nErr == kGiOk && bmp.pMask != nullptr)
                nErr = giBitmapScale(bmp.pMask, bmp.cx, bmp.cy, 1, cxNew, cyNew, &reduced.pMask);
            // Only lack of memory is turned into the print code; other errors of the library are
            // answered unchanged.
            if (nErr != kGiOk)
                return nErr == kGiErrNoMemory ? kPrnGfxNoMemory : nErr;
            bmp.pBits = reduced.pPixels;
            bmp.pMask = reduced.pMask;
            bmp.cx = cxNew;
            bmp.cy = cyNew;
            // The whole bitmap is being placed, so the row count must follow the new height; the
            // old one would exceed the rows the record carries.
            cRows = cyNew;
        }
    }
    // The sizes are taken after the reduction, so they describe the pixels that are really
    // written.
    PRNBITMAPSIZES sz;
    const int nSizes = PrnBitmapSizes(bmp, &sz);
    if (nSizes != kPrnJobOk)
        return PrnGraphicsResult(nSizes);
    return PrnGraphicsResult(PrnPutAssembled(c.Client(), kPrnGfxBitmapPlaced, [&](PRNPUT& o) {
        o.Rect(&rcDest);
        o.I32(bmp.cx);
        o.I32(bmp.cy);
        // Fewer rows than the height do not shorten the data: sizes and pixels below still cover
        // all cy rows, and this field tells which count was asked for.
        o.I32(cRows);
        o.U8(bmp.bBitsPerPixel);
        o.U32(dwMode);
        o.U16(bmp.cPalette);
        o.U8(bmp.pMask != nullptr ? 1 : 0);
        // The three sizes stand before the three blocks, in the order pixels, palette, mask, so a
        // reader can find each block. Change the sizes and the blocks together.
        o.U32(sz.cbPixels);
        o.U16(static_cast<WORD>(sz.cbPalette));
        o.U32(sz.cbMask);
        o.Raw(bmp.pBits, sz.cbPixels);
        o.Raw(bmp.pPalette, sz.cbPalette);
        o.Raw(bmp.pMask, sz.cbMask);
    }));
}

int SpoolBitmapDraw(GIHANDLE h, const RECT* prcDest, const GIBITMAP* pBitmap, LONG cRows, DWORD dwMode)
{
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    // Without a job the answer is success before the arguments are looked at, so a bad bitmap is
    // reported only while a job is open. The other bitmap hooks keep the same order.
    if (!c.JobOpen())
        return kGiOk;
    // Compressed pixels are refused here because their length would not match the size computed
    // from the dimensions; SpoolBitmapDrawCompressed is the way in for them.
    if (prcDest == nullptr || !PrnBitmapReadable(pBitmap) || pBitmap->bCompression != kGiCompressNone || cRows < 0 ||
        cRows > pBitmap->cy)
        return kGiErrArgument;
    return SpoolBitmapPlaced(c, *prcDest, *pBitmap, cRows, dwMode);
}

int SpoolBitmapDrawCompressed(GIHANDLE h, const RECT* prcDest, const GIBITMAP* pBitmap, LONG cRows, DWORD dwMode)
{
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    if (!c.JobOpen())
        return kGiOk;
    if (prcDest == nullptr || !PrnBitmapReadable(pBitmap) || cRows < 0 || cRows > pBitmap->cy)
        return kGiErrArgument;
    GIBITMAP bmp;
    // Declared in this function so that the expanded pixels live through SpoolBitmapPlaced, which
    // may make a second, smaller copy of them.
    PRNOWNEDBITS expanded;
    const int nErr = PrnExpand(*pBitmap, &bmp, &expanded);
    if (nErr != kGiOk)
        return nErr;
    return SpoolBitmapPlaced(c, *prcDest, bmp, cRows, dwMode);
}

int SpoolBitmapPut(GIHANDLE h, const GIBITMAP* pBitmap)
{
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    if (!c.JobOpen())
        return kGiOk;
    // There is no expansion on this path, so the caller must bring plain pixels.
    if (!PrnBitmapReadable(pBitmap) || pBitmap->bCompression != kGiCompressNone)
        return kGiErrArgument;
    PRNBITMAPSIZES sz;
    const int nSizes = PrnBitmapSizes(*pBitmap, &sz);
    if (nSizes != kPrnJobOk)
        return PrnGraphicsResult(nSizes);
    // The record has no destination and no palette fields: both sizes come first, then the pixels,
    // then the mask.
    return PrnGraphicsResult(PrnPutAssembled(c.Client(), kPrnGfxBitmap, [&](PRNPUT& o) {
        o.I32(pBitmap->cx);
        o.I32(pBitmap->cy);
        o.U8(pBitmap->bBitsPerPixel);
        o.U8(pBitmap->pMask != nullptr ? 1 : 0);
        o.U32(sz.cbPixels);
        o.U32(sz.cbMask);
        o.Raw(pBitmap->pBits, sz.cbPixels);
        o.Raw(pBitmap->pMask, sz.cbMask);
    }));
}

// After a texture is recorded the set's gradient, pattern and transparency are cleared in the
// base, as the spool process clears them when it sets the texture.
void PrnResetFillAfterTexture(const SPOOLCALL& c, BYTE bSet)
{
    (void)c.Self([&](CGIBASE& b) {
        (void)b.ColorSetGradient(bSet, nullptr);
        (void)b.PatternSet(bSet, nullptr);
        (void)b.ColorSetTran(bSet, 0, 0);
        // Going through Self keeps these three resets out of the job: called as usual they would
        // come back to the hooks and be recorded. Their own results are dropped.
        return kGiOk;
    });
}

bool PrnTextureHasPixels(const GIBITMAP& bmp)
{
    // Decides between setting and removing a texture: one without area or without pixels counts as
    // none.
    return bmp.cx > 0 && bmp.cy > 0 && bmp.pBits != nullptr;
}

int SpoolHatchSet(GIHANDLE h, BYTE bSet, BYTE bKind, WORD wSpacing, WORD wAngle, WORD wWidth, const void* /*pReserved*/)
{
    // Only the job learns of the hatch; the base's fill stays as it was. The last argument is not
    // used.
    return PrnSpoolRecordOnly(h, kPrnGfxHatch, [&](PRNPUT& o) {
        o.U8(bSet);
        o.U8(bKind);
        o.U16(wSpacing);
        o.U16(wAngle);
        o.U16(wWidth);
    });
}

// A texture hook (identifiers 54 and 56): the pixels expanded, the record fill writes, then the
// set's fills reset in the base when the texture has pixels. A texture the interface refuses
// (GiTextureCheck: too large, a masked one without mask) is refused before anything is written;
// none at all (null) is written as an empty texture, which removes the set's. Palette colours
// go as 32-bit pixels, since the record carries no palette.
template <class F>
int PrnSpoolTexture(GIHANDLE h, BYTE bSet, const GIBITMAP* pBitmap, bool fMasked, WORD wType, F fill)
{
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    if (!c.JobOpen())
        return kGiOk;
    GIBITMAP none;
    none.bBitsPerPixel = 1;
    if (pBitmap == nullptr)
        pBitmap = &none;
    // The check runs before the expansion, so no memory is spent on a texture that will be
    // refused.
    if (!PrnBitmapReadable(pBitmap) || GiTextureCheck(pBitmap, fMasked) != kGiOk)
        return kGiErrArgument;
    GIBITMAP bmp;
    PRNOWNEDBITS expanded;
    const int nErr = PrnExpand(*pBitmap, &bmp, &expanded);
    if (nErr != kGiOk)
        return nErr;
    // Declared out here because bmp.pBits will point into its pixels: it has to stay alive until
    // the record has been written below.
    std::shared_ptr<const GITEXTURE> pColours;
    // Depths of 1, 4 and 8 bits with a palette are meant. Without the change to 32 bits the
    // indices would go into the job with no colours to look them up in.
    if (PrnTextureHasPixels(bmp) && bmp.bBitsPerPixel <= 8 && bmp.cPalette > 0) {
        pColours = GiTextureMake(bmp, /*fMasked=*/false, /*fFit=*/false);
        if (pColours == nullptr)
            return kGiErrNoMemory;
        bmp.bBitsPerPixel = 32;
        bmp.pBits = reinterpret_cast<const BYTE*>(pColours->pixels.data());
        // The palette is now worked into the pixels. Dropping it also keeps PrnBitmapSizes from
        // counting it.
        bmp.pPalette = nullptr;
        bmp.cPalette = 0;
    }
    // An empty texture must not bring a mask along: with the pointer null the mask size becomes 0.
    if (!PrnTextureHasPixels(bmp))
        bmp.pMask = nullptr;
    // Has to follow the change of depth and the dropping of the mask, as both alter the sizes.
    PRNBITMAPSIZES sz;
    const int nSizes = PrnBitmapSizes(bmp, &sz);
    if (nSizes != kPrnJobOk)
        return PrnGraphicsResult(nSizes);
    const int nResult = PrnPutAssembled(c.Client(), wType, [&](PRNPUT& o) { fill(o, bmp, sz); });
    // An empty texture skips this, so removing a texture leaves the set's gradient, pattern and
    // transparency in the base as they are.
    if (PrnTextureHasPixels(bmp))
        PrnResetFillAfterTexture(c, bSet);
    return PrnGraphicsResult(nResult);
}

int SpoolTextureSetMasked(GIHANDLE h, BYTE bSet, BYTE bMode, BYTE bTile, BYTE bFlags, const GIBITMAP* pBitmap)
{
    return PrnSpoolTexture(h, bSet, pBitmap, /*fMasked=*/true, kPrnGfxTextureMasked,
                           [&](PRNPUT& o, const GIBITMAP& bmp, const PRNBITMAPSIZES& sz) {
                               // The masked texture's fields.
                               o.U8(bSet);
                               o.U8(bMode);
                               o.U8(bTile);
                               o.U8(bFlags);
                               o.I32(bmp.cx);
                               o.I32(bmp.cy);
                               o.U8(bmp.bBitsPerPixel);
                               // The constant is right for compressed input too, since
                               // PrnSpoolTexture hands over pixels that are already expanded.
                               o.U8(kGiCompressNone);
                               // Note the order: the mask's size stands before the pixels' size,
                               // yet the pixels are written before the mask.
                               o.U32(sz.cbMask);
                               o.U32(sz.cbPixels);
                               o.Raw(bmp.pBits, sz.cbPixels);
                               o.Raw(bmp.pMask, sz.cbMask);
                           });
}

int SpoolTextureSet(GIHANDLE h, BYTE bSet, BYTE bMode, const GIBITMAP* pBitmap, DWORD dwTile)
{
    return PrnSpoolTexture(h, bSet, pBitmap, /*fMasked=*/false, kPrnGfxTexture,
                           [&](PRNPUT& o, const GIBITMAP& bmp, const PRNBITMAPSIZES& sz) {
                               o.U8(bSet);
                               o.U8(bMode);
                               o.I32(bmp.cx);
                               o.I32(bmp.cy);
                               // This record also gives the bytes of one row, computed from the
                               // depth after the change to 32 bits and not from the caller's
                               // bitmap.
                               o.U32(giBitmapQueryByteWidth(bmp.cx, bmp.bBitsPerPixel));
                               o.U8(bmp.bBitsPerPixel);
                               o.U8(kGiCompressNone);
                               o.U32(dwTile);
                               o.U32(sz.cbPixels);
                               // A mask on the bitmap is not written: this kind of texture has no
                               // field for it.
                               o.Raw(bmp.pBits, sz.cbPixels);
                           });
}

// Operations 17 and 18 are accepted and ignored.
int SpoolIgnored(GIHANDLE /*h*/)
{
    // Success is answered so that callers of these two operations carry on; neither job nor base
    // is touched.
    return kGiOk;
}

// State hooks.
int SpoolAttrsSetCur(GIHANDLE h, BYTE bKind, BYTE bSet)
{
    return PrnSpoolState(
        h, kPrnGfxAttrsSetCur, kIgnoresRecord, [&](CGIBASE& b) { return b.AttrsSetCur(bKind, bSet); },
        [&](PRNPUT& o) {
            o.U8(bKind);
            o.U8(bSet);
        });
}

int SpoolAttrsPush(GIHANDLE h)
{
    // Job and base push together, which keeps their stacks equally deep. That is why a failed
    // record must stop the call: a push in the base alone would unbalance every later pop.
    return PrnSpoolState(h, kPrnGfxAttrsPush, kAnswersRecord, [](CGIBASE& b) { return b.AttrsPush(); }, kNoPayload);
}

int SpoolAttrsPop(GIHANDLE h)
{
    return PrnSpoolState(h, kPrnGfxAttrsPop, kAnswersRecord, [](CGIBASE& b) { return b.AttrsPop(); }, kNoPayload);
}

int SpoolClipPush(GIHANDLE h)
{
    // The clip stack follows the same rule as the attributes: recorded first, then done in the
    // base.
    return PrnSpoolState(h, kPrnGfxClipPush, kAnswersRecord, [](CGIBASE& b) { return b.ClipPush(); }, kNoPayload);
}

int SpoolClipPop(GIHANDLE h)
{
    return PrnSpoolState(h, kPrnGfxClipPop, kAnswersRecord, [](CGIBASE& b) { return b.ClipPop(); }, kNoPayload);
}

int SpoolExtentSetDevice(GIHANDLE h, BYTE bMode, const RECT* prc)
{
    return PrnSpoolState(
        h, kPrnGfxExtentSetDevice, kAnswersRecord, [&](CGIBASE& b) { return b.ExtentSetDevice(bMode, prc); },
        [&](PRNPUT& o) {
            o.U8(bMode);
            o.Rect(prc);
        });
}

int SpoolTfmPush(GIHANDLE h)
{
    // The base's matrix has to keep up with the job's, since SpoolBitmapPlaced reads it to work
    // out how many device pixels a bitmap covers.
    return PrnSpoolState(h, kPrnGfxTfmPush, kAnswersRecord, [](CGIBASE& b) { return b.TfmPush(); }, kNoPayload);
}

int SpoolTfmPop(GIHANDLE h)
{
    return PrnSpoolState(h, kPrnGfxTfmPop, kAnswersRecord, [](CGIBASE& b) { return b.TfmPop(); }, kNoPayload);
}

int SpoolTfmTranslate(GIHANDLE h, BYTE bOrder, BYTE bFlags, double dx, double dy)
{
    return PrnSpoolState(
        h, kPrnGfxTfmTranslate, kAnswersRecord, [&](CGIBASE& b) { return b.TfmTranslate(bOrder, bFlags, dx, dy); },
        [&](PRNPUT& o) {
            o.U8(bOrder);
            o.U8(bFlags);
            // The translation keeps its double precision in the record; scale, rotation and skew
            // below are narrowed to single floats.
            o.F64(dx);
            o.F64(dy);
        });
}

int SpoolTfmScale(GIHANDLE h, BYTE bOrder, BYTE bFlags, double sx, double sy)
{
    return PrnSpoolState(
        h, kPrnGfxTfmScale, kAnswersRecord, [&](CGIBASE& b) { return b.TfmScale(bOrder, bFlags, sx, sy); },
        [&](PRNPUT& o) {
            o.U8(bOrder);
            o.U8(bFlags);
            // Only the record is rounded to float. The base is given the doubles, so its matrix
            // can differ from the job's in the last digits.
            o.F32(static_cast<float>(sx));
            o.F32(static_cast<float>(sy));
        });
}

int SpoolTfmRotate(GIHANDLE h, BYTE bOrder, BYTE bFlags, double dCos, double dSin)
{
    return PrnSpoolState(
        h, kPrnGfxTfmRotate, kAnswersRecord, [&](CGIBASE& b) { return b.TfmRotate(bOrder, bFlags, dCos, dSin); },
        [&](PRNPUT& o) {
            o.U8(bOrder);
            o.U8(bFlags);
            // The angle travels as its cosine and sine, so neither side has to convert it.
            o.F32(static_cast<float>(dCos));
            o.F32(static_cast<float>(dSin));
        });
}

int SpoolTfmSkew(GIHANDLE h, BYTE bOrder, BYTE bFlags, GIFPOINT ptX, GIFPOINT ptY)
{
    return PrnSpoolState(
        h, kPrnGfxTfmSkew, kAnswersRecord, [&](CGIBASE& b) { return b.TfmSkew(bOrder, bFlags, ptX, ptY); },
        [&](PRNPUT& o) {
            o.U8(bOrder);
            o.U8(bFlags);
            o.F32(ptX.x);
            o.F32(ptX.y);
            o.F32(ptY.x);
            o.F32(ptY.y);
        });
}

// Record 48 carries the matrix as the spool process's 3 x 3 form, row by row: the scales and
// shears with a zero third column, then 1.0 and the flags word, the translation and 8 bytes
// this program leaves zero.
int SpoolTfmSet(GIHANDLE h, BYTE bOrder, BYTE bFlags, const CTFMMATRIX* pMatrix)
{
    // Tested ahead of PrnSpoolState because the fill reads the matrix while the record is being
    // written.
    if (pMatrix == nullptr)
        return kGiErrArgument;
    return PrnSpoolState(
        h, kPrnGfxTfmSet, kAnswersRecord, [&](CGIBASE& b) { return b.TfmSet(bOrder, bFlags, pMatrix); },
        [&](PRNPUT& o) {
            o.U8(bOrder);
            o.U8(bFlags);
            // After the two selector bytes come ten 4-byte fields and 8 zero bytes, 48 bytes in
            // all. The order of the fields is fixed, so a value cannot be left out even when it is
            // constant.
            o.F32(static_cast<float>(pMatrix->eM11));
            o.F32(static_cast<float>(pMatrix->eM12));
            o.U32(0);
            o.F32(static_cast<float>(pMatrix->eM21));
            o.F32(static_cast<float>(pMatrix->eM22));
            o.U32(0);
            o.F32(1.0f);
            o.U32(pMatrix->dwFlags);
            o.F32(static_cast<float>(pMatrix->eDx));
            o.F32(static_cast<float>(pMatrix->eDy));
            o.Zeros(8);
        });
}

int SpoolViewPortSet(GIHANDLE h, BYTE bSel, BYTE bMode, const RECT* prc)
{
    return PrnSpoolState(
        h, kPrnGfxViewPortSet, kAnswersRecord, [&](CGIBASE& b) { return b.ViewPortSet(bSel, bMode, prc); },
        [&](PRNPUT& o) {
            o.U8(bSel);
            o.U8(bMode);
            o.Rect(prc);
        });
}

int SpoolColorSet16Flag(GIHANDLE h, BYTE bFlag)
{
    return PrnSpoolState(
        h, kPrnGfxColorSet16Flag, kIgnoresRecord, [&](CGIBASE& b) { return b.ColorSet16Flag(bFlag); },
        [&](PRNPUT& o) { o.U8(bFlag); });
}

int SpoolColorSetRgbt(GIHANDLE h, BYTE r, BYTE g, BYTE bl, BYTE t, int fForeground, int nSlot, int nReserved)
{
    return PrnSpoolState(
        h, kPrnGfxColorSetRgbt, kAnswersRecord,
        [&](CGIBASE& b) { return b.ColorSetRgbt(r, g, bl, t, fForeground, nSlot, nReserved); },
        [&](PRNPUT& o) {
            // The record's order differs from the arguments': slot and foreground come first, each
            // cut to one byte, then the colour. nReserved goes to the base only.
            o.U8(static_cast<BYTE>(nSlot));
            o.U8(static_cast<BYTE>(fForeground));
            // The components are widened, not scaled: 255 is written as 255 in its 16-bit field.
            o.U16(r);
            o.U16(g);
            o.U16(bl);
            o.U16(t);
        });
}

int SpoolColorSetTran(GIHANDLE h, BYTE bSet, BYTE bKind, WORD wTran)
{
    return PrnSpoolState(
        h, kPrnGfxColorSetTran, kAnswersRecord, [&](CGIBASE& b) { return b.ColorSetTran(bSet, bKind, wTran); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            o.U8(bKind);
            o.U16(wTran);
        });
}

int SpoolColorSetGradient(GIHANDLE h, BYTE bSet, const GIGRADIENT* pGradient)
{
    // A gradient of kind 0 is treated like null: its other members are not examined.
    const bool fNone = pGradient == nullptr || pGradient->bKind == 0;
    // Positions are needed only from the second stop on, as a single stop has no position in the
    // record.
    if (!fNone && (pGradient->cStops < 1 || pGradient->pColours == nullptr ||
                   (pGradient->cStops > 1 && pGradient->pPositions == nullptr)))
        return kGiErrArgument;
    return PrnSpoolState(
        h, kPrnGfxColorSetGradient, kAnswersRecord, [&](CGIBASE& b) { return b.ColorSetGradient(bSet, pGradient); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            // Removing the gradient takes two bytes, the set and a kind of 0; none of the later
            // fields follow.
            if (fNone) {
                o.U8(0);
                return;
            }
            o.U8(pGradient->bKind);
            o.F32(pGradient->fAngle);
            o.U16(pGradient->wCentreX);
            o.U16(pGradient->wCentreY);
            o.U8(pGradient->bFlags);
            o.U16(pGradient->cStops);
            // Four 16-bit values for each stop and one position fewer than stops: three stops give
            // 12 colour values and then 2 positions.
            for (size_t i = 0; i < size_t(pGradient->cStops) * 4; ++i)
                o.U16(pGradient->pColours[i]);
            for (size_t i = 0; i + 1 < pGradient->cStops; ++i)
                o.U16(pGradient->pPositions[i]);
            // The bounds are present only when the flag written above says so, so a reader must
            // look at bFlags to find the steps field after them.
            if ((pGradient->bFlags & kGiGradientRect) != 0)
                o.Rect(&pGradient->rcBounds);
            o.U16(pGradient->wSteps);
        });
}

int SpoolColorSetPalette(GIHANDLE h, BYTE bSet, WORD cEntries, const BYTE* pEntries)
{
    // An empty palette may come with a null pointer.
    if (cEntries > 0 && pEntries == nullptr)
        return kGiErrArgument;
    return PrnSpoolState(
        h, kPrnGfxColorSetPalette, kAnswersRecord, [&](CGIBASE& b) { return b.ColorSetPalette(bSet, cEntries, pEntries); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            o.U16(cEntries);
            // Four bytes an entry: 256 entries make 1024 bytes. The caller's array must hold that
            // many.
            o.Raw(pEntries, size_t(cEntries) * 4);
        });
}

int SpoolColorSetDIX(GIHANDLE h, BYTE cTables, BYTE bMode, const BYTE* pTables)
{
    // Only 0, 1 or 3 tables make a record the spool process can read.
    if ((cTables != 0 && cTables != 1 && cTables != 3) || (cTables > 0 && pTables == nullptr))
        return kGiErrArgument;
    return PrnSpoolState(
        h, kPrnGfxColorSetDIX, kAnswersRecord, [&](CGIBASE& b) { return b.ColorSetDIX(cTables, bMode, pTables); },
        [&](PRNPUT& o) {
            o.U8(cTables);
            o.U8(bMode);
            // Each table is 256 bytes, so three tables take 768 and none leaves just the two
            // leading bytes.
            o.Raw(pTables, size_t(cTables) * 256);
        });
}

int SpoolMixSet(GIHANDLE h, BYTE bSet, BYTE bMix)
{
    // The base takes the new mix even if the record fails, so its answer hides that failure.
    return PrnSpoolState(
        h, kPrnGfxMixSet, kIgnoresRecord, [&](CGIBASE& b) { return b.MixSet(bSet, bMix); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            o.U8(bMix);
        });
}

int SpoolFillMethodSet(GIHANDLE h, BYTE bSet, BYTE bMethod)
{
    return PrnSpoolState(
        h, kPrnGfxFillMethodSet, kIgnoresRecord, [&](CGIBASE& b) { return b.FillMethodSet(bSet, bMethod); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            o.U8(bMethod);
        });
}

int SpoolPatternSet(GIHANDLE h, BYTE bSet, const GIPATTERN* pPattern)
{
    // Null and a pattern without area both mean no pattern, and then the bits may be missing.
    const bool fPattern = pPattern != nullptr && pPattern->cx > 0 && pPattern->cy > 0;
    if (fPattern && pPattern->pBits == nullptr)
        return kGiErrArgument;
    return PrnSpoolState(
        h, kPrnGfxPatternSet, kAnswersRecord, [&](CGIBASE& b) { return b.PatternSet(bSet, pPattern); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            if (!fPattern) {
                // This zero stands where the width would be and ends the record; height, origin
                // and bits are left out.
                o.U32(0);
                return;
            }
            o.I32(pPattern->cx);
            o.I32(pPattern->cy);
            o.U8(pPattern->bOriginX);
            o.U8(pPattern->bOriginY);
            // The rows are read at the library's width for one bit per pixel, so the caller's bits
            // must have rows of that length, any padding included.
            o.Raw(pPattern->pBits, size_t(pPattern->cy) * giBitmapQueryByteWidth(pPattern->cx, 1));
        });
}

int SpoolRefPointSet(GIHANDLE h, LONG x, LONG y)
{
    return PrnSpoolState(
        h, kPrnGfxRefPointSet, kAnswersRecord, [&](CGIBASE& b) { return b.RefPointSet(x, y); },
        [&](PRNPUT& o) {
            o.I32(x);
            o.I32(y);
        });
}

int SpoolLineSetStyle(GIHANDLE h, const LONG* pDashes, int cDashes, int nSlot, BYTE bUnits, BYTE bPhase)
{
    if (cDashes < 0 || (cDashes > 0 && pDashes == nullptr))
        return kGiErrArgument;
    // The count and every dash are 16-bit in the record: one that does not fit is refused, not
    // cut.
    bool fFits = cDashes <= 0xFFFF;
    // The loop ends at the first dash that does not fit: -1 and 70000 are both refused.
    for (int i = 0; fFits && i < cDashes; ++i)
        fFits = pDashes[i] >= 0 && pDashes[i] <= 0xFFFF;
    // Refused before PrnSpoolState, so the base does not take the style either, and this holds
    // with no job open as well.
    if (!fFits)
        return PrnGraphicsResult(kPrnJobWriteFailed);
    return PrnSpoolState(
        h, kPrnGfxLineSetStyle, kAnswersRecord,
        [&](CGIBASE& b) { return b.LineSetStyle(pDashes, cDashes, nSlot, bUnits, bPhase); },
        [&](PRNPUT& o) {
            o.U8(static_cast<BYTE>(nSlot));
            o.U16(static_cast<WORD>(cDashes));
            // A count of 0 ends the record after slot and count; units and phase are written only
            // when dashes follow.
            if (cDashes == 0)
                return;
            o.U8(bUnits);
            o.U8(bPhase);
            for (int i = 0; i < cDashes; ++i)
                o.U16(static_cast<WORD>(pDashes[i]));
        });
}

int SpoolLineSetEnds(GIHANDLE h, BYTE bSet, BYTE bStart, BYTE bEnd)
{
    return PrnSpoolState(
        h, kPrnGfxLineSetEnds, kIgnoresRecord, [&](CGIBASE& b) { return b.LineSetEnds(bSet, bStart, bEnd); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            o.U8(bStart);
            o.U8(bEnd);
        });
}

int SpoolLineSetArrowScale(GIHANDLE h, double dScale)
{
    // The record holds whole numbers: the fraction is dropped (1.75 is 1), and a scale past the
    // 32-bit range is held at its end.
    const double dWhole = std::trunc(dScale);
    // The first test is true only for not-a-number, which becomes 0. The range tests must come
    // before the cast, because casting a double outside the range of LONG is undefined: 1e10 gives
    // 2147483647.
    const LONG lScale = !(dWhole == dWhole) ? 0
                        : dWhole >= 2147483647.0 ? std::numeric_limits<LONG>::max()
                        : dWhole <= -2147483648.0 ? std::numeric_limits<LONG>::min()
                                                  : static_cast<LONG>(dWhole);
    // The base gets the scale with its fraction, so at 1.75 it works with 1.75 while the job holds
    // 1.
    return PrnSpoolState(
        h, kPrnGfxLineSetArrowScale, kIgnoresRecord, [&](CGIBASE& b) { return b.LineSetArrowScale(dScale); },
        [&](PRNPUT& o) { o.I32(lScale); });
}

int SpoolLineSetJoin(GIHANDLE h, BYTE bSet, BYTE bJoin)
{
    return PrnSpoolState(
        h, kPrnGfxLineSetJoin, kIgnoresRecord, [&](CGIBASE& b) { return b.LineSetJoin(bSet, bJoin); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            o.U8(bJoin);
        });
}

int SpoolPenSetSize(GIHANDLE h, BYTE bSet, WORD cx, WORD cy)
{
    return PrnSpoolState(
        h, kPrnGfxPenSetSize, kAnswersRecord, [&](CGIBASE& b) { return b.PenSetSize(bSet, cx, cy); },
        [&](PRNPUT& o) {
            // A pen set and its two 16-bit sizes; a failed record leaves the base with its old
            // pen.
            o.U8(bSet);
            o.U16(cx);
            o.U16(cy);
        });
}

int SpoolPenSetShape(GIHANDLE h, BYTE bSet, BYTE bKind, const POINT* pPoints, LONG cPoints)
{
    // Points matter only for a polygon pen. For other kinds count and pointer are not checked and
    // the record ends after the kind, though the base is still given both.
    const bool fPolygon = bKind == kGiPenPolygon;
    if (fPolygon && (cPoints < 0 || (cPoints > 0 && pPoints == nullptr)))
        return kGiErrArgument;
    return PrnSpoolState(
        h, kPrnGfxPenSetShape, kAnswersRecord, [&](CGIBASE& b) { return b.PenSetShape(bSet, bKind, pPoints, cPoints); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            o.U8(bKind);
            if (!fPolygon)
                return;
            // The count goes ahead of the points as 32 bits; the test above has made sure it is
            // not negative.
            o.U32(static_cast<DWORD>(cPoints));
            for (LONG i = 0; i < cPoints; ++i) {
                o.I32(pPoints[i].x);
                o.I32(pPoints[i].y);
            }
        });
}

int SpoolPenSetAngle(GIHANDLE h, BYTE bSet, float fAngle)
{
    return PrnSpoolState(
        h, kPrnGfxPenSetAngle, kIgnoresRecord, [&](CGIBASE& b) { return b.PenSetAngle(bSet, fAngle); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            o.F32(fAngle);
        });
}

int SpoolPenSetHotSpot(GIHANDLE h, BYTE bSet, BYTE bSpot)
{
    return PrnSpoolState(
        h, kPrnGfxPenSetHotSpot, kAnswersRecord, [&](CGIBASE& b) { return b.PenSetHotSpot(bSet, bSpot); },
        [&](PRNPUT& o) {
            o.U8(bSet);
            o.U8(bSpot);
        });
}

int SpoolTfmSetPage(GIHANDLE h, LONG x1, LONG y1, LONG x2, LONG y2, BYTE bOrient)
{
    return PrnSpoolState(
        h, kPrnGfxTfmSetPage, kAnswersRecord, [&](CGIBASE& b) { return b.TfmSetPage(x1, y1, x2, y2, bOrient); },
        [&](PRNPUT& o) {
            // The corners are written as given, in the order x1, y1, x2, y2, with no sorting.
            o.I32(x1);
            o.I32(y1);
            o.I32(x2);
            o.I32(y2);
            o.U8(bOrient);
        });
}

// Text paths: the base builds the path; the flags say that one is open, and that the base is
// calling itself while it opens or closes it.
int SpoolTextPathOpen(GIHANDLE h, const CTFMMATRIX* pMatrix)
{
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    // Self is not used because the path flag must be set along with the pass-through flag and has
    // to outlast the call: from here on the drawing hooks pass their operations to the base.
    c.pBase->FlagsSet(c.pBase->FlagsQuery() | kGiFlagSelfCall | kGiFlagTextPath);
    const int nResult = c.pBase->TextPathOpen(pMatrix);
    // Only the pass-through flag goes; the path flag stays until SpoolTextPathClose or
    // SpoolTextPathEnd clears it.
    c.pBase->FlagsSet(c.pBase->FlagsQuery() & ~kGiFlagSelfCall);
    return nResult;
}

int SpoolTextPathClose(GIHANDLE h)
{
    const SPOOLCALL c(h);
    if (!c.Valid())
        return kGiErrArgument;
    // Neither opening nor closing writes a record or asks for an open job; the path is wholly the
    // base's work.
    c.pBase->FlagsSet(c.pBase->FlagsQuery() | kGiFlagSelfCall);
    const int nResult = c.pBase->TextPathClose();
    // The path flag is cleared after the base has closed the path, and drawing goes to the job
    // again from the next call.
    c.pBase->FlagsSet(c.pBase->FlagsQuery() & ~(kGiFlagSelfCall | kGiFlagTextPath));
    return nResult;
}

// Pairs an operation's identifier with its hook in the one pointer type the base accepts;
// GiInEntry makes that pointer from the hook's typed function.
struct PRNHOOK {
    int nId;
    GIINFUNC pfn;
};
// Every input operation but 39, each to its hook.
const PRNHOOK kSpoolHooks[] = {
    {kGiInMoveTo, GiInEntry<kGiInMoveTo>(SpoolMoveTo)},
    {kGiInPoints, GiInEntry<kGiInPoints>(SpoolPoints)},
    {kGiInLineTo, GiInEntry<kGiInLineTo>(SpoolLineTo)},
    {kGiInPolyline, GiInEntry<kGiInPolyline>(SpoolPolyline)},
    {kGiInCurve, GiInEntry<kGiInCurve>(SpoolCurve)},
    {kGiInBSpline, GiInEntry<kGiInBSpline>(SpoolBSpline)},
    {kGiInLineRect, GiInEntry<kGiInLineRect>(SpoolLineRect)},
    {kGiInRectSqr, GiInEntry<kGiInRectSqr>(SpoolRectSqr)},
    {kGiInRectRnd, GiInEntry<kGiInRectRnd>(SpoolRectRnd)},
    {kGiInArc, GiInEntry<kGiInArc>(SpoolArc)},
    {kGiInTextPathEnd, GiInEntry<kGiInTextPathEnd>(SpoolTextPathEnd)},
    {kGiInGroupBegin, GiInEntry<kGiInGroupBegin>(SpoolGroupBegin)},
    {kGiInGroupEnd, GiInEntry<kGiInGroupEnd>(SpoolGroupEnd)},
    {kGiInBitmapDrawCompressed, GiInEntry<kGiInBitmapDrawCompressed>(SpoolBitmapDrawCompressed)},
    {kGiInBitmapDraw, GiInEntry<kGiInBitmapDraw>(SpoolBitmapDraw)},
    {kGiInBitmapPut, GiInEntry<kGiInBitmapPut>(SpoolBitmapPut)},
    {17, GiInEntryIgnored(SpoolIgnored)},
    {18, GiInEntryIgnored(SpoolIgnored)},
    {kGiInAttrsSetCur, GiInEntry<kGiInAttrsSetCur>(SpoolAttrsSetCur)},
    {kGiInAttrsPush, GiInEntry<kGiInAttrsPush>(SpoolAttrsPush)},
    {kGiInAttrsPop, GiInEntry<kGiInAttrsPop>(SpoolAttrsPop)},
    {kGiInClipPush, GiInEntry<kGiInClipPush>(SpoolClipPush)},
    {kGiInClipPop, GiInEntry<kGiInClipPop>(SpoolClipPop)},
    {kGiInExtentSetDevice, GiInEntry<kGiInExtentSetDevice>(SpoolExtentSetDevice)},
    {kGiInTfmPush, GiInEntry<kGiInTfmPush>(SpoolTfmPush)},
    {kGiInTfmPop, GiInEntry<kGiInTfmPop>(SpoolTfmPop)},
    {kGiInTfmTranslate, GiInEntry<kGiInTfmTranslate>(SpoolTfmTranslate)},
    {kGiInTfmScale, GiInEntry<kGiInTfmScale>(SpoolTfmScale)},
    {kGiInTfmRotate, GiInEntry<kGiInTfmRotate>(SpoolTfmRotate)},
    {kGiInTfmSkew, GiInEntry<kGiInTfmSkew>(SpoolTfmSkew)},
    {kGiInTfmSet, GiInEntry<kGiInTfmSet>(SpoolTfmSet)},
    {kGiInViewPortSet, GiInEntry<kGiInViewPortSet>(SpoolViewPortSet)},
    {kGiInColorSet16Flag, GiInEntry<kGiInColorSet16Flag>(SpoolColorSet16Flag)},
    {kGiInColorSetRgbt, GiInEntry<kGiInColorSetRgbt>(SpoolColorSetRgbt)},
    {kGiInColorSetTran, GiInEntry<kGiInColorSetTran>(SpoolColorSetTran)},
    {kGiInColorSetGradient, GiInEntry<kGiInColorSetGradient>(SpoolColorSetGradient)},
    {kGiInColorSetPalette, GiInEntry<kGiInColorSetPalette>(SpoolColorSetPalette)},
    {kGiInColorSetDIX, GiInEntry<kGiInColorSetDIX>(SpoolColorSetDIX)},
    {kGiInMixSet, GiInEntry<kGiInMixSet>(SpoolMixSet)},
    {kGiInFillMethodSet, GiInEntry<kGiInFillMethodSet>(SpoolFillMethodSet)},
    {kGiInPatternSet, GiInEntry<kGiInPatternSet>(SpoolPatternSet)},
    {kGiInRefPointSet, GiInEntry<kGiInRefPointSet>(SpoolRefPointSet)},
    {kGiInLineSetStyle, GiInEntry<kGiInLineSetStyle>(SpoolLineSetStyle)},
    {kGiInLineSetEnds, GiInEntry<kGiInLineSetEnds>(SpoolLineSetEnds)},
    {kGiInLineSetArrowScale, GiInEntry<kGiInLineSetArrowScale>(SpoolLineSetArrowScale)},
    {kGiInLineSetJoin, GiInEntry<kGiInLineSetJoin>(SpoolLineSetJoin)},
    {kGiInPenSetSize, GiInEntry<kGiInPenSetSize>(SpoolPenSetSize)},
    {kGiInPenSetShape, GiInEntry<kGiInPenSetShape>(SpoolPenSetShape)},
    {kGiInPenSetAngle, GiInEntry<kGiInPenSetAngle>(SpoolPenSetAngle)},
    {kGiInPenSetHotSpot, GiInEntry<kGiInPenSetHotSpot>(SpoolPenSetHotSpot)},
    {kGiInTextPathOpen, GiInEntry<kGiInTextPathOpen>(SpoolTextPathOpen)},
    {kGiInTextPathClose, GiInEntry<kGiInTextPathClose>(SpoolTextPathClose)},
    {kGiInTextureSetMasked, GiInEntry<kGiInTextureSetMasked>(SpoolTextureSetMasked)},
    {kGiInHatchSet, GiInEntry<kGiInHatchSet>(SpoolHatchSet)},
    {kGiInTextureSet, GiInEntry<kGiInTextureSet>(SpoolTextureSet)},
    {kGiInTfmSetPage, GiInEntry<kGiInTfmSetPage>(SpoolTfmSetPage)},
};
// Catches a row that was added or lost, but not an identifier entered twice.
static_assert(std::size(kSpoolHooks) == 56, "every input operation but 39 has a hook");

void PrnFreeSpoolDevice(void* p)
{
    // The address of this function also serves as the mark by which FromBase knows a spooling
    // device, so it must not be used to free other owner data.
    delete static_cast<CPrintSpoolDevice*>(p);
}

}  // namespace

// Takes results of the job client only. Errors from the bitmap library are already graphics codes
// and must not pass through here, or the default case would turn them into a write failure.
int PrnGraphicsResult(int nClientResult)
{
    switch (nClientResult) {
    case kPrnJobOk:
        return kGiOk;
    case kPrnJobNoMemory:
        return kPrnGfxNoMemory;
    case kPrnJobNothingSaved:
        return kPrnGfxNoSavedAttrs;
    // Any code not named above counts as a failed write, so a new client code is reported as an
    // error and not as success.
    default:
        return kPrnGfxWriteFailed;
    }
}

CPrintSpoolDevice* CPrintSpoolDevice::Create(CGIBASE* pBase, CPrintJobClient* pClient, LONG lMaxX, LONG lMaxY,
                                             LONG lDpiX, LONG lDpiY, int nBaseArg)
{
    if (pBase == nullptr)
        return nullptr;
    auto* pDevice = new (std::nothrow) CPrintSpoolDevice();
    if (pDevice == nullptr)
        return nullptr;
    // Set before the device is attached, because FromBase compares this pointer with the base it
    // is asked about.
    pDevice->m_pBase = pBase;
    pDevice->m_nBaseArg = nBaseArg;
    // From here the base owns the device and frees it through PrnFreeSpoolDevice; callers must not
    // delete the pointer they get.
    pBase->SetOwnerData(pDevice, PrnFreeSpoolDevice);
    // Without a client or a resolution the device is attached but no hooks are installed, so the
    // base goes on with its own operations. The result is not null in this case.
    if (pClient == nullptr || lDpiX == 0 || lDpiY == 0)
        return pDevice;
    pDevice->m_pClient = pClient;
    pDevice->m_lDpiX = lDpiX;
    pDevice->m_lDpiY = lDpiY;
    pBase->_PSSetType(kGiDisplaySpool);
    // The base takes identifiers and functions as two parallel arrays, so the table is split here;
    // entry i of one belongs to entry i of the other.
    int aIds[std::size(kSpoolHooks)];
    GIINFUNC aFuncs[std::size(kSpoolHooks)];
    for (size_t i = 0; i < std::size(kSpoolHooks); ++i) {
        aIds[i] = kSpoolHooks[i].nId;
        aFuncs[i] = kSpoolHooks[i].pfn;
    }
    (void)pBase->_InFuncsSet(aIds, aFuncs, static_cast<int>(std::size(kSpoolHooks)));
    (void)pBase->MaxSet(lMaxX, lMaxY);
    (void)pBase->DpiSet(lDpiX, lDpiY);
    return pDevice;
}

CPrintSpoolDevice* CPrintSpoolDevice::FromBase(CGIBASE* pBase)
{
    if (pBase == nullptr || pBase->OwnerData() == nullptr)
        return nullptr;
    // Only this file gives a base owner data freed by PrnFreeSpoolDevice; the check keeps other
    // owners' data from being taken for a device.
    auto* pDevice = static_cast<CPrintSpoolDevice*>(pBase->OwnerData());
    // The order of the tests matters: the free function shows that the data is a device at all,
    // and only then may m_pBase be read. The second test turns away a device that belongs to
    // another base.
    return pBase->OwnerDataFree() == PrnFreeSpoolDevice && pDevice->m_pBase == pBase ? pDevice : nullptr;
}

int CPrintSpoolDevice::Associate()
{
    // A second call answers success without asking the base again. The marker is set only after
    // the base agreed, so a failed attempt can be repeated.
    if (m_dwMarker == kMarkerAssociated)
        return 1;
    if (m_pBase->_PSAssociate() != kGiOk)
        return 0;
    m_dwMarker = kMarkerAssociated;
    return 1;
}

CPrintSpoolDevice* PrnSetupSpoolDevice(CGIBASE* pBase, CPrintJobClient* pClient, LONG lPageQmu, LONG lDpiX, LONG lDpiY)
{
    // One extent serves both directions and comes from the horizontal resolution alone. A page
    // that gives no valid extent is refused before the base is changed.
    const LONG lExtent = PrnPageExtent(lPageQmu, lDpiX);
    if (lExtent < 0)
        return nullptr;
    CPrintSpoolDevice* pDevice = CPrintSpoolDevice::Create(pBase, pClient, lExtent, lExtent, lDpiX, lDpiY, /*nBaseArg=*/1);
    if (pDevice == nullptr)
        return nullptr;
    // No delete on failure: the base already owns the device.
    if (pDevice->Associate() != 1)
        return nullptr;
    return pDevice;
}

// At 600 dots per inch a page of 13200 units (11 inches) gives 7920600 / 1200 = 6600 pixels, so
// the last index is 6599. The product is formed in 64 bits because 1200000 units at 2400 dots
// would already pass the 32-bit range.
LONG PrnPageExtent(LONG lPageQmu, LONG lDpi)
{
    // Document units are 1/1200 inch: the page in pixels, rounded, less one for the last index.
    const long long llExtent = (static_cast<long long>(lPageQmu) * lDpi + 600) / 1200 - 1;
    // A page that rounds to no pixels comes out as -1, as does a negative one, so callers need
    // only test for a negative answer.
    if (llExtent < 0 || llExtent > std::numeric_limits<LONG>::max())
        return -1;
    return static_cast<LONG>(llExtent);
}

CPrintJobClient* PrnProgramClient()
{
    // Read anew at each call. The answer can be passed to PrnInitGraphicsBase as it is, null
    // included.
    return g_pAppPrintClient;
}

BOOL PrnInitGraphicsBase(CGIBASE* pBase, CPrintJobClient* pClient, LONG lPageQmu, LONG lResX, LONG lResY)
{
    // The extent is tested here because giBaseSetup needs it even when there is no client and
    // PrnSetupSpoolDevice is not reached.
    const LONG lExtent = PrnPageExtent(lPageQmu, lResX);
    if (pBase == nullptr || lExtent < 0)
        return FALSE;
    // The base must be set up before the device is laid over it: the device then changes its type,
    // hooks, extent and resolution.
    if (!giBaseSetup(pBase, lExtent, lExtent, lResX, lResY))
        return FALSE;
    if (pClient == nullptr)
        return TRUE;   // nothing to write into: the base keeps drawing through its own operations
    // FALSE here means that spooling could not be set up, although the base itself was; the caller
    // should not print into it.
    return PrnSetupSpoolDevice(pBase, pClient, lPageQmu, lResX, lResY) != nullptr;
}
