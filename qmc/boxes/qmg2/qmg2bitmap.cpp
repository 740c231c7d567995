// qmg2bitmap.cpp: the bitmap record of QMG2 pictures: its palettes and first bitmap data,
// monochrome reduction, cropping to the clip, resampling to the device size and the drawing,
// whole or in strips.
#include "boxes/qmg2/qmg2draw.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "platform/maker/vgx/gibitmap.h"
#include "platform/maker/vgx/gidevice.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

// Replaces the bitmap's pixels by a block of the interface's.
void TakeBits(QMG2BITMAP* b, BYTE* p, LONG cx, LONG cy, BYTE bpp)
{
    // The block belongs to the interface, so its bytes are copied into the vector before
    // giBitmapFree releases it. The size follows from the new dimensions and depth, not from those
    // still in *b.
    const DWORD cb = giBitmapQueryByteSize(cx, cy, bpp);
    b->bits.assign(p, p + cb);
    giBitmapFree(p);
    b->cx = cx;
    b->cy = cy;
    b->bBitsPerPixel = bpp;
}

bool IsPrintView()
{
    // Without a current view the answer is false, so the bitmap is resampled as for the screen.
    return g_dsp.pView != nullptr && g_dsp.pView->wKind == kVwKindPrinter;
}

}  // namespace

// Collects the palettes and the first bitmap data, then reduces, crops and resamples the pixels in
// memory before handing them to the interface. Answers 1 when a sub-record header cannot be read
// or no bitmap was decoded; a bitmap outside the clip still gives 0. Once the object transform has
// begun, every way out must end it with nPushed.
int BoxQmg2DrawBitmap(QMG2RENDER* s, const QMG2HEADER& h)
{
    QMG2DRAWABLE d;
    // Even when nothing can be drawn, the sub-records are consumed so that the stream stands at
    // the next record.
    if (!BoxQmg2ReadDrawable(s, h, &d))
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    QMG2CURSOR& c = *d.cur;
    const QMG2OBJECT& o = d.object;
    RECT rc = c.Rect();
    // Tested after Rect(), since the cursor shows only then whether the body held the whole
    // rectangle.
    if (!c.Ok())
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    CGIBASE* gi = s->pGi;
    const int nPushed = BoxQmg2ObjectTransformBegin(s, o);
    if ((s->wFlags & kQmg2BitmapFrames) != 0) {
        gi->RectSqr(kGiShapeOutline, rc.left, rc.top, rc.right, rc.bottom);
        const int r = BoxQmg2SkipSubRecords(&s->stream, h.cSub);
        BoxQmg2ObjectTransformEnd(s, nPushed);
        return r;
    }
    // The palettes and the first bitmap data among the sub-records.
    QMG2BITMAP bmp;
    // fData marks that a data block was met, fDecoded that it could be used: a first block that
    // fails to decode is not replaced by a later one.
    bool fData = false, fDecoded = false;
    for (DWORD i = 0; i < h.cSub; ++i) {
        QMG2HEADER sub;
        if (!BoxQmg2ReadSubHeader(s, &sub)) {
            BoxQmg2ObjectTransformEnd(s, nPushed);
            return 1;
        }
        // Nothing of a palette is kept here; the later steps ask the interface for its current
        // one.
        if (sub.bType == kQmg2Palette || sub.bType == kQmg2Palette16) {
            BoxQmg2DrawRecord(s, sub);
            continue;
        }
        // A body of five bytes or fewer does not count as the first data and is skipped like an
        // unknown record.
        if (sub.bType == kQmg2BitmapData && !fData && sub.cbBody > 5) {
            fData = true;
            std::vector<BYTE> data;
            if (BoxQmg2ReadBody(&s->stream, sub, &data) == 0)
                fDecoded = BoxQmg2DecodeBitmapData(data, &bmp);
            if (BoxQmg2SkipSubRecords(&s->stream, sub.cSub) != 0) {
                s->wFlags |= kQmg2Stop;
                break;
            }
            continue;
        }
        if (BoxQmg2SkipRecord(&s->stream, sub) != 0) {
            s->wFlags |= kQmg2Stop;
            break;
        }
    }
    // A stop ends the drawing even with a decoded bitmap, but only missing pixels are answered as
    // 1.
    if (!fDecoded || (s->wFlags & kQmg2Stop) != 0) {
        BoxQmg2ObjectTransformEnd(s, nPushed);
        return fDecoded ? 0 : 1;
    }

    // Monochrome: palette entries, or the pixels themselves, against the threshold.
    bool fPaletteChanged = false;
    if ((s->wFlags & kQmg2Mono) != 0) {
        BYTE pal[kGiPaletteEntries * 4] = {};
        WORD cPal = 0;
        // Pixels above 8 bits are thresholded themselves and get a two-entry black and white
        // palette. If that fails, cPal stays 0 and the colours remain as they were.
        if (bmp.bBitsPerPixel > 8) {
            BYTE* p = nullptr;
            if (giBitmapThreshold(bmp.bits.data(), DWORD(bmp.bits.size()), bmp.bBitsPerPixel, s->bThreshold, bmp.cx,
                                  &p) == kGiOk) {
                TakeBits(&bmp, p, bmp.cx, bmp.cy, 1);
                const BYTE bw[8] = {0, 0, 0, 0, 255, 255, 255, 0};
                std::copy(bw, bw + 8, pal);
                cPal = 2;
            }
        } else if (gi->ColorQueryPalette(kGiPaletteEntries, 0, pal, &cPal) == kGiOk) {
            for (WORD i = 0; i < cPal; ++i) {
                BYTE* e = pal + 4 * i;
                // The weights add up to 257, so white gives 65535 >> 8 = 255. Entry (200, 100, 50)
                // gives 32000 >> 8 = 125, which turns white only with a threshold below 125. The
                // fourth byte is left alone because the resampling step reads it as the
                // transparency mark.
                const DWORD lum = (DWORD(e[0]) * 77 + DWORD(e[1]) * 152 + DWORD(e[2]) * 28) >> 8;
                e[0] = e[1] = e[2] = lum > s->bThreshold ? 255 : 0;
            }
        }
        if (cPal > 0) {
            gi->ColorSetPaletteRgbt(0, pal, cPal);
            fPaletteChanged = true;
        }
    }

    // Crop to the clip: its corners (widened by a unit) back in picture space.
    const bool fUpright = rc.left < rc.right && rc.top < rc.bottom;
    // An all-zero clip means no clip. The upright test also keeps w and hgt below from being zero
    // as divisors.
    if ((s->rcClip.left | s->rcClip.top | s->rcClip.right | s->rcClip.bottom) != 0 && fUpright) {
        // All four corners are needed: under a rotation, two would not give the bounds of the
        // visible area.
        POINT pts[4] = {{s->rcClip.left - 1, s->rcClip.top - 1},
                        {s->rcClip.right + 1, s->rcClip.top - 1},
                        {s->rcClip.right + 1, s->rcClip.bottom + 1},
                        {s->rcClip.left - 1, s->rcClip.bottom + 1}};
        if (gi->PointsInvTransform(pts, 4) == 0) {
            RECT vis{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
            for (const POINT& p : pts) {
                vis.left = std::min(vis.left, p.x);
                vis.top = std::min(vis.top, p.y);
                vis.right = std::max(vis.right, p.x);
                vis.bottom = std::max(vis.bottom, p.y);
            }
            if (vis.right <= rc.left || vis.left >= rc.right || vis.bottom <= rc.top || vis.top >= rc.bottom) {
                if (fPaletteChanged)
                    gi->ColorSetPaletteRgbt(0, nullptr, 0);
                BoxQmg2ObjectTransformEnd(s, nPushed);
                return 0;
            }
            if (vis.left > rc.left || vis.top > rc.top || vis.right < rc.right || vis.bottom < rc.bottom) {
                const long long w = rc.right - rc.left, hgt = rc.bottom - rc.top;
                // Starts round down and ends round up, so partly visible pixels stay. With rc from
                // 0 to 1000, 10 pixels across and 250 to 730 visible, x0 is 2 and x1 is 8299 /
                // 1000 = 8.
                const LONG x0 = LONG(std::max(0LL, (std::max(vis.left, rc.left) - rc.left) * bmp.cx / w));
                const LONG y0 = LONG(std::max(0LL, (std::max(vis.top, rc.top) - rc.top) * bmp.cy / hgt));
                const LONG x1 = LONG(std::min<long long>(bmp.cx, ((std::min(vis.right, rc.right) - rc.left) * bmp.cx + w - 1) / w));
                const LONG y1 = LONG(std::min<long long>(bmp.cy, ((std::min(vis.bottom, rc.bottom) - rc.top) * bmp.cy + hgt - 1) / hgt));
                BYTE* p = nullptr;
                if (x1 > x0 && y1 > y0 &&
                    giBitmapCrop(bmp.bits.data(), bmp.cx, bmp.cy, bmp.bBitsPerPixel, x0, y0, x1 - x0, y1 - y0, &p) ==
                        kGiOk) {
                    // Computed before TakeBits overwrites bmp.cx and bmp.cy. In the example above
                    // the cut runs from 200 to 800, the exact edges of the pixels kept, so the
                    // picture does not shift.
                    const RECT cut{LONG(rc.left + x0 * w / bmp.cx), LONG(rc.top + y0 * hgt / bmp.cy),
                                   LONG(rc.left + x1 * w / bmp.cx), LONG(rc.top + y1 * hgt / bmp.cy)};
                    TakeBits(&bmp, p, x1 - x0, y1 - y0, bmp.bBitsPerPixel);
                    rc = cut;
                }
            }
        }
    }

    // Resample to the device size (not for printing), keeping a transparent palette colour.
    BYTE transparent[4] = {};
    bool fTransparent = false;
    if (!IsPrintView()) {
        POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
        gi->PointsTransform(corners, 2);
        // The transform may mirror the corners, hence the absolute value; a tiny picture still
        // gets one pixel.
        const LONG cxDev = std::max<LONG>(1, std::abs(corners[1].x - corners[0].x));
        const LONG cyDev = std::max<LONG>(1, std::abs(corners[1].y - corners[0].y));
        BYTE pal[kGiPaletteEntries * 4];
        WORD cPal = 0;
        if (gi->ColorQueryPalette(kGiPaletteEntries, 0, pal, &cPal) == kGiOk) {
            // The last entry with a non-zero fourth byte wins.
            int nIndex = -1;
            for (WORD i = 0; i < cPal; ++i)
                if (pal[4 * i + 3] != 0)
                    nIndex = i;
            BYTE* p = nullptr;
            int r;
            if (nIndex >= 0) {
                std::copy(pal + 4 * nIndex, pal + 4 * nIndex + 4, transparent);
                fTransparent = true;
                r = giBitmapResampleWithTransparency(bmp.bits.data(), bmp.cx, bmp.cy, bmp.bBitsPerPixel, cxDev, cyDev,
                                                     BYTE(nIndex), &p);
            } else {
                r = giBitmapResample(bmp.bits.data(), bmp.cx, bmp.cy, bmp.bBitsPerPixel, cxDev, cyDev, &p);
            }
            // Resampled pixels are 8 bits deep; rc stays in picture units. After a failure the
            // unscaled pixels are drawn into the same rectangle.
            if (r == kGiOk)
                TakeBits(&bmp, p, cxDev, cyDev, 8);
        }
    }

    GIBITMAPOBJ* pObj = nullptr;
    const BYTE* pTransparent = fTransparent ? transparent : nullptr;
    const int r = gi->BitmapCreate(rc.left, rc.top, rc.right, rc.bottom, bmp.cx, bmp.cy, bmp.bBitsPerPixel, 0,
                                   bmp.bits.data(), pTransparent, &pObj);
    if (r == kGiOk) {
        gi->BitmapPut(pObj);
        gi->BitmapDelete(pObj);
    } else if (r == kGiErrChunks) {
        // The chunk call takes the same pixels without yielding an object, so there is nothing to
        // put or delete.
        gi->BitmapCreateChunk(rc.left, rc.top, rc.right, rc.bottom, bmp.cx, bmp.cy, bmp.cy, bmp.bBitsPerPixel, 0,
                              bmp.bits.data(), pTransparent);
    } else if (r == kGiErrStop) {
        s->wFlags |= kQmg2Stop;
    }
    // Takes back the monochrome palette so that it does not reach later records.
    if (fPaletteChanged)
        gi->ColorSetPaletteRgbt(0, nullptr, 0);
    BoxQmg2ObjectTransformEnd(s, nPushed);
    return 0;
}
