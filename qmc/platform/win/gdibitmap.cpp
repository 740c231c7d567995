// gdibitmap.cpp: bitmaps: device-dependent bitmaps (kept at 1 or 32 bits per pixel, taking
// initial bits at every depth), DIB sections, and the conversion between a DIB's rows and
// the 32-bit surface every bitmap draws on.
#include "platform/win/gdiint.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

// Keeps every bitmap as a 32-bit cairo surface and translates between it and the packed rows that
// callers supply or ask for. Incoming headers are resolved by ParseInfo into a DIBDESC, whose
// format drives ReadPixel and WritePixel. A DIB section may have separate bits beside its surface:
// GdiDibPull refreshes the surface from them before use, and GdiDibPush writes changes back
// afterwards. Drawing that has not been pushed is lost at the next pull. The public functions run
// under GDI_LOCK and call one another while holding it.
BITMAPOBJ* GdiNewBitmap(int cx, int cy, int bpp, HBITMAP* phbm)
{
    *phbm = nullptr;
    if (cx <= 0 || cy <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Sizes are checked before anything is allocated: 4 bytes a pixel, at most 1 GiB.
    if (static_cast<unsigned long long>(cx) * static_cast<unsigned long long>(cy) * 4 > (1ull << 30)) {
        // The product is formed in 64 bits, so large dimensions cannot wrap past the test. A
        // bitmap of 16384 by 16384 is exactly at the limit and still passes.
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
    if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surf);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A new bitmap of either kind starts with all bits zero, which is black.
    cairo_surface_flush(surf);
    std::memset(cairo_image_surface_get_data(surf), 0,
                static_cast<size_t>(cairo_image_surface_get_stride(surf)) * cy);
    cairo_surface_mark_dirty(surf);
    auto p = std::make_unique<BITMAPOBJ>();
    p->cx = cx;
    p->cy = cy;
    // Only two depths exist inside: 1 stays 1, and any other request is kept as 32. The surface is
    // 32-bit in both cases, so a monochrome bitmap differs by the values stored in it, not by its
    // memory layout.
    p->bpp = bpp == 1 ? 1 : 32;
    p->surf = surf;
    // The plain pointer is taken before ownership moves into GdiInsert, since p is empty after the
    // move.
    BITMAPOBJ* pRaw = p.get();
    *phbm = static_cast<HBITMAP>(GdiInsert(std::move(p)));
    return pRaw;
}

// Created at the first request and then shared, so two requests for an empty bitmap answer the
// same handle.
HBITMAP GdiStockBitmap()
{
    GDI_LOCK;
    static HBITMAP s_hbm = nullptr;
    if (s_hbm == nullptr) {
        BITMAPOBJ* p = GdiNewBitmap(1, 1, 1, &s_hbm);
        p->bStock = true;
    }
    return s_hbm;
}

// ---- Pixel formats of device-independent rows ----

namespace {

constexpr size_t kMaxBitmapBytes = size_t(1) << 30;  // larger requests are refused, not tried

// Bits per pixel, channel masks and colour table of a DIB, all resolved to RGB.
struct DIBFMT {
    int bpp = 32;
    DWORD masks[3] = {0xFF0000, 0xFF00, 0xFF};
    std::vector<uint32_t> table;  // 0x00RRGGBB per index
};

// The position of the lowest set bit: 0x07E0 gives 5. A zero mask gives 0 because the loop tests
// for it; otherwise it would never end.
int MaskShift(DWORD m)
{
    int n = 0;
    while (m != 0 && (m & 1) == 0) {
        m >>= 1;
        ++n;
    }
    return n;
}

// Counts the run of set bits from the lowest one up, so 0x07E0 gives 6 and a zero mask 0. Counting
// stops at the first gap, so a channel is taken to be one contiguous run.
int MaskBits(DWORD m)
{
    m >>= MaskShift(m);
    int n = 0;
    while (m & 1) {
        m >>= 1;
        ++n;
    }
    return n;
}

// Widens a channel of nBits to 8 bits by repeating its high bits, so full scale stays full.
uint32_t Expand(uint32_t v, int nBits)
{
    if (nBits <= 0)
        return 0;
    if (nBits >= 8)
        return (v >> (nBits - 8)) & 0xFF;
    // The value is moved to the top of the byte and then copied down until all 8 bits are filled.
    // The 3-bit value 101 becomes 10100000, then 10110100, then 10110110; a 5-bit 0x1F becomes
    // 0xFF.
    uint32_t r = v << (8 - nBits);
    for (int got = nBits; got < 8; got += nBits)
        r |= r >> got;
    return r & 0xFF;
}

// The reverse of Expand: keeps the high bits of an 8-bit channel and moves them under the mask.
// With mask 0x7C00, 0x84 becomes 0x10 and then 0x4000, and Expand turns 0x10 back into 0x84, so
// such values survive a round trip.
uint32_t Pack(uint32_t c8, DWORD mask)
{
    const int n = MaskBits(mask);
    const uint32_t v = n >= 8 ? c8 << (n - 8) : c8 >> (8 - n);
    return (v << MaskShift(mask)) & mask;
}

// Linear search by squared RGB distance. The first entry wins a tie, so of duplicate colours the
// lowest index is answered, and an exact match ends the search. An empty table gives 0.
size_t Nearest(const std::vector<uint32_t>& table, uint32_t px)
{
    size_t best = 0;
    long bestD = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        const long dr = long((table[i] >> 16) & 0xFF) - long((px >> 16) & 0xFF);
        const long dg = long((table[i] >> 8) & 0xFF) - long((px >> 8) & 0xFF);
        const long db = long(table[i] & 0xFF) - long(px & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

// Returns the pixel as 0x00RRGGBB whatever the depth. It does no bounds checks, so x must lie
// within the row.
uint32_t ReadPixel(const DIBFMT& f, const BYTE* row, int x)
{
    switch (f.bpp) {
    case 1:
    case 4:
    case 8: {
        const int bitPos = x * f.bpp;
        // The leftmost pixel sits in the high bits of its byte. At 4 bits, x = 3 starts at bit 12,
        // which is byte 1 with shift 0, its low half.
        const int shift = 8 - f.bpp - (bitPos & 7);
        const size_t i = (row[bitPos >> 3] >> shift) & ((1u << f.bpp) - 1);
        // A table can be shorter than the depth allows when the header gave a smaller biClrUsed,
        // so an index past its end reads as black.
        return i < f.table.size() ? f.table[i] : 0;
    }
    case 16:
    case 32: {
        const uint32_t v = f.bpp == 16 ? uint32_t(row[2 * x] | (row[2 * x + 1] << 8))
                                       : uint32_t(row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16)
                                                  | (uint32_t(row[4 * x + 3]) << 24));
        // The masks are held in the order red, green, blue, so channel c lands at bit 16 - 8 * c
        // of the result.
        uint32_t out = 0;
        for (int c = 0; c < 3; ++c)
            out |= Expand((v & f.masks[c]) >> MaskShift(f.masks[c]), MaskBits(f.masks[c])) << (16 - 8 * c);
        return out;
    }
    case 24: return uint32_t(row[3 * x]) | (uint32_t(row[3 * x + 1]) << 8) | (uint32_t(row[3 * x + 2]) << 16);
    default: return 0;
    }
}

// Replaces just the bits of one pixel, since neighbours share the byte. At 4 bits, x = 2 is the
// high half of byte 1, so the mask is 0xF0 and the low half is kept.
void WriteIndex(const DIBFMT& f, BYTE* row, int x, uint32_t i)
{
    const int bitPos = x * f.bpp;
    const int shift = 8 - f.bpp - (bitPos & 7);
    const BYTE mask = static_cast<BYTE>(((1u << f.bpp) - 1) << shift);
    row[bitPos >> 3] = static_cast<BYTE>((row[bitPos >> 3] & ~mask) | ((i << shift) & mask));
}

// The reverse of ReadPixel. At 8 bits and below it searches the table for each pixel, which is why
// GdiDibPush calls Nearest and WriteIndex itself and remembers the answers.
void WritePixel(const DIBFMT& f, BYTE* row, int x, uint32_t px)
{
    switch (f.bpp) {
    case 1:
    case 4:
    case 8:
        WriteIndex(f, row, x, static_cast<uint32_t>(Nearest(f.table, px)));
        return;
    case 16:
    case 32: {
        uint32_t v = 0;
        for (int c = 0; c < 3; ++c)
            v |= Pack((px >> (16 - 8 * c)) & 0xFF, f.masks[c]);
        // Here f.bpp / 8 is the bytes per pixel and is evaluated first: at 16 bits, x = 3 starts
        // at byte 6. The bytes are written low one first, independent of the machine's byte order.
        row[f.bpp / 8 * x] = static_cast<BYTE>(v);
        row[f.bpp / 8 * x + 1] = static_cast<BYTE>(v >> 8);
        if (f.bpp == 32) {
            row[4 * x + 2] = static_cast<BYTE>(v >> 16);
            row[4 * x + 3] = static_cast<BYTE>(v >> 24);
        }
        return;
    }
    case 24:
        row[3 * x] = static_cast<BYTE>(px);
        row[3 * x + 1] = static_cast<BYTE>(px >> 8);
        row[3 * x + 2] = static_cast<BYTE>(px >> 16);
        return;
    default:
        return;
    }
}

// The 16 colours of the standard 4-bit table.
const uint32_t kVga16[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                             0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// A default colour table for GetDIBits of a bitmap that has none of its own at that depth.
std::vector<uint32_t> DefaultTable(int bpp)
{
    if (bpp == 1)
        return {0x000000, 0xFFFFFF};
    if (bpp == 4)
        return std::vector<uint32_t>(kVga16, kVga16 + 16);
    // 8 bits: the 20 static colours, then a 6x6x6 colour cube, then greys.
    std::vector<uint32_t> t(kVga16, kVga16 + 16);
    // Steps of 51 take each channel from 0 to 255 in six levels, which adds 216 entries.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                t.push_back(uint32_t(r * 51) << 16 | uint32_t(g * 51) << 8 | uint32_t(b * 51));
    // The 24 remaining entries are greys from 8 to 146 in steps of 6. The multiplication by
    // 0x010101 copies the level into all three channels.
    for (int i = 0; t.size() < 256; ++i)
        t.push_back(uint32_t(i * 6 + 8) * 0x010101);
    return t;
}

// A caller's DIB layout after checking: cy is always positive, with the direction held in
// bTopDown, and cbStride is the distance between rows in bytes. PutDeviceBits fills one by hand
// for rows that come without a header.
struct DIBDESC {
    int cx = 0, cy = 0;
    bool bTopDown = false;
    size_t cbStride = 0;
    DWORD dwCompression = BI_RGB;
    DIBFMT fmt;
    std::vector<RGBQUAD> rawColors;  // the colour table as the header gave it (RGB colours)
};

// Reads and checks a BITMAPINFO: depth, compression, size (for overflow) and colour table.
// Palette-index tables (DIB_PAL_COLORS) resolve through the DC's palette.
bool ParseInfo(const BITMAPINFO* pbmi, UINT usage, DCOBJ* pDc, DIBDESC* d)
{
    // Nothing past biSize may be read until it is known to cover the plain header; this test
    // therefore comes first.
    if (pbmi == nullptr || pbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return false;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return false;
    // INT32_MIN has no positive counterpart, so it must be refused before the height is negated
    // below. A plane count of 0 is accepted along with 1.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biPlanes > 1)
        return false;
    d->cx = h.biWidth;
    d->cy = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    d->bTopDown = h.biHeight < 0;
    // DIB rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits and take 12 bytes. The
    // calculation stays in 64 bits until the size limit has been checked.
    const unsigned long long stride = ((static_cast<unsigned long long>(d->cx) * bpp + 31) / 32) * 4;
    if (stride * static_cast<unsigned long long>(d->cy) > kMaxBitmapBytes)
        return false;
    d->cbStride = static_cast<size_t>(stride);
    d->dwCompression = h.biCompression;
    d->fmt.bpp = bpp;
    // The distance comes from biSize and not from the structure's size, because longer headers
    // push the colour table further back.
    const BYTE* pAfter = reinterpret_cast<const BYTE*>(pbmi) + h.biSize;
    if (bpp == 16) {
        d->fmt.masks[0] = 0x7C00;  // 5-5-5 unless bit fields say otherwise
        d->fmt.masks[1] = 0x03E0;
        d->fmt.masks[2] = 0x001F;
    }
    if (h.biCompression == BI_BITFIELDS) {
        // Version 4 and 5 headers carry the masks inside; the plain header is followed by them.
        const BYTE* pMasks = h.biSize >= 52 ? reinterpret_cast<const BYTE*>(pbmi) + 40 : pAfter;
        std::memcpy(d->fmt.masks, pMasks, sizeof(d->fmt.masks));
        // With the plain header the three masks stand between the header and whatever follows, so
        // the pointer has to step over them.
        if (h.biSize < 52)
            pAfter += sizeof(d->fmt.masks);
        // A zero mask would make its channel unreadable, so a header with one is refused.
        if (d->fmt.masks[0] == 0 || d->fmt.masks[1] == 0 || d->fmt.masks[2] == 0)
            return false;
    }
    // Deeper formats hold colours directly, so any table the header mentions is not read.
    if (bpp > 8)
        return true;
    const size_t nMax = size_t(1) << bpp;
    // A count of 0 means a full table. Larger counts are cut to what the depth can index, which
    // also bounds how far the loops below read.
    const size_t n = h.biClrUsed != 0 ? std::min<size_t>(h.biClrUsed, nMax) : nMax;
    if (usage == DIB_PAL_COLORS) {
        PALOBJ* pPal = pDc != nullptr ? GdiPal(pDc->st.hPal) : nullptr;
        const auto* pIdx = reinterpret_cast<const WORD*>(pAfter);
        for (size_t i = 0; i < n; ++i) {
            // Without a palette the entry stays black. With one, an index past its end takes the
            // first entry.
            PALETTEENTRY e{0, 0, 0, 0};
            if (pPal != nullptr && !pPal->entries.empty())
                e = pPal->entries[pIdx[i] < pPal->entries.size() ? pIdx[i] : 0];
            d->fmt.table.push_back(uint32_t(e.peRed) << 16 | uint32_t(e.peGreen) << 8 | e.peBlue);
            d->rawColors.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
        }
        return true;
    }
    const auto* pQuad = reinterpret_cast<const RGBQUAD*>(pAfter);
    for (size_t i = 0; i < n; ++i) {
        d->fmt.table.push_back(uint32_t(pQuad[i].rgbRed) << 16 | uint32_t(pQuad[i].rgbGreen) << 8 | pQuad[i].rgbBlue);
        d->rawColors.push_back(pQuad[i]);
    }
    return true;
}

// Rebuilt from the section on each use, so colours changed through SetDIBColorTable take effect at
// the next pull or push.
DIBFMT SectionFormat(const DIBINFO& dib)
{
    DIBFMT f;
    f.bpp = dib.bpp;
    std::memcpy(f.masks, dib.masks, sizeof(f.masks));
    for (const RGBQUAD& q : dib.colors)
        f.table.push_back(uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue);
    return f;
}

// The surface row of DIB line i (lines count in memory order).
int LineToRow(int i, int cy, bool bTopDown) { return bTopDown ? i : cy - 1 - i; }

uint32_t* SurfRow(BITMAPOBJ& bmp, int y)
{
    // The row distance must come from cairo, which chooses its own padding; cx * 4 need not equal
    // it.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(bmp.surf)
                                       + static_cast<size_t>(y) * cairo_image_surface_get_stride(bmp.surf));
}

}  // namespace

// Redraws the surface from the section's bits, which the program may have written through its own
// pointer at any moment. It does nothing for a plain bitmap, or for a shared section, where both
// are the same memory.
void GdiDibPull(BITMAPOBJ& bmp)
{
    if (!bmp.dib || bmp.dib->bShared)
        return;
    const DIBFMT f = SectionFormat(*bmp.dib);
    cairo_surface_flush(bmp.surf);
    for (int i = 0; i < bmp.cy; ++i) {
        const BYTE* row = bmp.dib->pBits + static_cast<size_t>(i) * bmp.dib->cbStride;
        uint32_t* dst = SurfRow(bmp, LineToRow(i, bmp.cy, bmp.dib->bTopDown));
        for (int x = 0; x < bmp.cx; ++x)
            dst[x] = ReadPixel(f, row, x);
    }
    cairo_surface_mark_dirty(bmp.surf);
}

// Writes the surface, or just the part inside prc, back to the section's bits. The rectangle is
// clipped to the bitmap first, and an empty one ends the call. Reduced depths lose colour here, so
// a later pull may show different pixels from those drawn.
void GdiDibPush(BITMAPOBJ& bmp, const RECT* prc)
{
    if (!bmp.dib || bmp.dib->bShared)
        return;
    RECT rc{0, 0, bmp.cx, bmp.cy};
    if (prc != nullptr)
        rc = RECT{std::max<LONG>(prc->left, 0), std::max<LONG>(prc->top, 0), std::min<LONG>(prc->right, bmp.cx),
                  std::min<LONG>(prc->bottom, bmp.cy)};
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    const DIBFMT f = SectionFormat(*bmp.dib);
    cairo_surface_flush(bmp.surf);
    // Pictures repeat colours: each distinct one is looked up in the colour table once.
    std::unordered_map<uint32_t, uint32_t> nearest;
    for (LONG y = rc.top; y < rc.bottom; ++y) {
        // Surface row y holds DIB line LineToRow(y): the mapping is its own inverse.
        const int i = LineToRow(static_cast<int>(y), bmp.cy, bmp.dib->bTopDown);
        BYTE* row = bmp.dib->pBits + static_cast<size_t>(i) * bmp.dib->cbStride;
        const uint32_t* src = SurfRow(bmp, static_cast<int>(y));
        for (LONG x = rc.left; x < rc.right; ++x) {
            // The top byte of an RGB24 pixel carries no colour. Left in, it would make equal
            // colours look different to the lookup below.
            const uint32_t px = src[x] & 0xFFFFFF;
            if (f.bpp > 8) {
                WritePixel(f, row, static_cast<int>(x), px);
                continue;
            }
            auto it = nearest.find(px);
            if (it == nearest.end())
                it = nearest.emplace(px, static_cast<uint32_t>(Nearest(f.table, px))).first;
            WriteIndex(f, row, static_cast<int>(x), it->second);
        }
    }
}

// ---- Device-dependent bitmaps ----

namespace {

int PutLines(BITMAPOBJ& bmp, const DIBDESC& d, UINT start, UINT cLines, const BYTE* bits);

// Takes a device-dependent bitmap's initial bits at 4, 8, 16 or 24 bits per pixel. Rows run
// top-down and are padded to 2 bytes; 16-bit pixels are 5-5-5 RGB words, 24-bit pixels are
// B, G, R bytes, and 4- and 8-bit pixels index the standard table of that depth, the same one
// GetDIBits answers for a bitmap without a table of its own, so the indexes read back unchanged.
void PutDeviceBits(BITMAPOBJ& bmp, int nBitCount, const void* lpBits)
{
    DIBDESC d;
    d.cx = bmp.cx;
    d.cy = bmp.cy;
    d.bTopDown = true;
    // Device rows are padded to 2 bytes where DIB rows take 4. Three pixels at 4 bits are 12 bits,
    // so a row is 2 bytes here and would be 4 in a DIB.
    d.cbStride = ((static_cast<size_t>(bmp.cx) * nBitCount + 15) / 16) * 2;
    d.fmt.bpp = nBitCount;
    if (nBitCount == 16) {
        d.fmt.masks[0] = 0x7C00;
        d.fmt.masks[1] = 0x03E0;
        d.fmt.masks[2] = 0x001F;
    }
    if (nBitCount <= 8)
        d.fmt.table = DefaultTable(nBitCount);
    // Every line is passed from the first one, so lpBits must hold the full height of rows.
    PutLines(bmp, d, 0, static_cast<UINT>(bmp.cy), static_cast<const BYTE*>(lpBits));
}

}  // namespace

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    GDI_LOCK;
    if (nWidth == 0 || nHeight == 0)
        return GdiStockBitmap();  // Win32 answers the 1 by 1 monochrome bitmap for an empty one
    if (nPlanes != 1 || nWidth < 0 || nHeight < 0
        || (nBitCount != 1 && nBitCount != 4 && nBitCount != 8 && nBitCount != 16 && nBitCount != 24
            && nBitCount != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HBITMAP hbm;
    BITMAPOBJ* p = GdiNewBitmap(nWidth, nHeight, static_cast<int>(nBitCount), &hbm);
    // GdiNewBitmap clears hbm before it can fail, so this one return serves both the failure, as
    // null, and a bitmap without initial bits.
    if (p == nullptr || lpBits == nullptr)
        return hbm;
    // SetBitmapBits reads rows in the bitmap's stored form, which matches the caller's only at 1
    // and 32 bits. The other depths must be converted.
    if (nBitCount != 1 && nBitCount != 32) {
        PutDeviceBits(*p, static_cast<int>(nBitCount), lpBits);
        return hbm;
    }
    const size_t cbRow = ((static_cast<size_t>(nWidth) * nBitCount + 15) / 16) * 2;
    if (SetBitmapBits(hbm, static_cast<DWORD>(cbRow * static_cast<size_t>(nHeight)), lpBits) == 0) {
        // The bitmap already exists at this point, so it is deleted before null is answered;
        // otherwise its handle would be lost.
        DeleteObject(hbm);
        return nullptr;
    }
    return hbm;
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* pbm)
{
    if (pbm == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateBitmap(pbm->bmWidth, pbm->bmHeight, pbm->bmPlanes, pbm->bmBitsPixel, pbm->bmBits);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (cx == 0 || cy == 0)
        return GdiStockBitmap();
    // A memory DC has the format of its bitmap: one holding a monochrome bitmap (as every new
    // memory DC does) makes monochrome bitmaps.
    int bpp = 32;
    if (pDc->dckind == DCKIND::Memory)
        if (BITMAPOBJ* pSel = GdiBitmap(pDc->st.hBitmap); pSel != nullptr && pSel->bpp == 1)
            bpp = 1;
    HBITMAP hbm;
    // The result is not tested because hbm is null after a failure, for instance with a negative
    // size.
    GdiNewBitmap(cx, cy, bpp, &hbm);
    return hbm;
}

// DDB rows as GetBitmapBits sees them: padded to 2 bytes; 1-bit rows have the leftmost pixel
// in the high bit and 1 for white; 32-bit rows are BGRX.
LONG WINAPI GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits)
{
    GDI_LOCK;
    BITMAPOBJ* p = GdiBitmap(hbit);
    if (p == nullptr || cb < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // The program may have changed a section's bits directly, so the surface is refreshed before
    // it is read.
    GdiDibPull(*p);
    cairo_surface_flush(p->surf);
    const int bpp = p->bpp == 1 ? 1 : 32;
    const size_t stride = static_cast<size_t>(((p->cx * bpp + 15) / 16) * 2);
    const size_t total = stride * static_cast<size_t>(p->cy);
    // A null buffer asks for the size only, so cb plays no part in this answer.
    if (lpvBits == nullptr)
        return static_cast<LONG>(total);
    auto* out = static_cast<BYTE*>(lpvBits);
    const size_t cbOut = std::min(total, static_cast<size_t>(cb));
    // The buffer is cleared first because 1-bit pixels are only ever OR-ed in, and so that row
    // padding and a cut-off last pixel read as zero.
    std::memset(out, 0, cbOut);
    for (int y = 0; y < p->cy && static_cast<size_t>(y) * stride < cbOut; ++y) {
        const uint32_t* src = SurfRow(*p, y);
        BYTE* row = out + static_cast<size_t>(y) * stride;
        // The last row may be cut by cb, so each row gets its own limit. With a stride of 8 and cb
        // of 12, the second row has 4 bytes.
        const size_t cbRow = std::min(stride, cbOut - static_cast<size_t>(y) * stride);
        for (int x = 0; x < p->cx; ++x) {
            if (bpp == 1) {
                // In a monochrome bitmap any colour other than black counts as white and sets the
                // bit.
                if (static_cast<size_t>(x >> 3) < cbRow && (src[x] & 0xFFFFFF) != 0)
                    row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
                continue;
            }
            // A pixel is copied only when all four of its bytes fit, so nothing is written past
            // cb.
            if (static_cast<size_t>(x) * 4 + 4 <= cbRow)
                std::memcpy(row + static_cast<size_t>(x) * 4, &src[x], 4);
        }
    }
    return static_cast<LONG>(cbOut);
}

LONG WINAPI SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits)
{
    GDI_LOCK;
    BITMAPOBJ* p = GdiBitmap(hbm);
    if (p == nullptr || pvBits == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // The push at the end writes the whole bitmap back. Without this pull, rows the caller does
    // not supply would overwrite the section's bits with stale pixels.
    GdiDibPull(*p);
    cairo_surface_flush(p->surf);
    const int bpp = p->bpp == 1 ? 1 : 32;
    const size_t stride = static_cast<size_t>(((p->cx * bpp + 15) / 16) * 2);
    const size_t cbIn = std::min(static_cast<size_t>(cb), stride * static_cast<size_t>(p->cy));
    const auto* in = static_cast<const BYTE*>(pvBits);
    // Only whole rows are taken.
    const int nRows = static_cast<int>(cbIn / stride);
    for (int y = 0; y < nRows; ++y) {
        uint32_t* dst = SurfRow(*p, y);
        const BYTE* row = in + static_cast<size_t>(y) * stride;
        for (int x = 0; x < p->cx; ++x) {
            if (bpp == 1) {
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
                continue;
            }
            uint32_t v;
            std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
            dst[x] = v & 0xFFFFFF;
        }
    }
    cairo_surface_mark_dirty(p->surf);
    GdiDibPush(*p);
    // Answers the bytes used, not the bytes offered: with a stride of 4 and cb of 10, two rows are
    // taken and the result is 8.
    return static_cast<LONG>(static_cast<size_t>(nRows) * stride);
}

// ---- DIB sections and DIB transfers ----

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                HANDLE hSection, DWORD offset)
{
    GDI_LOCK;
    // Cleared before any check so that the caller sees null after every failure.
    if (ppvBits != nullptr)
        *ppvBits = nullptr;
    DCOBJ* pDc = hdc != nullptr ? GdiDc(hdc) : nullptr;
    DIBDESC d;
    // A section over a file mapping is not supported, so a non-null hSection is refused like a bad
    // header.
    if (hSection != nullptr || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)
        || !ParseInfo(pbmi, usage, pDc, &d)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto dib = std::make_unique<DIBINFO>();
    dib->bpp = d.fmt.bpp;
    dib->bTopDown = d.bTopDown;
    dib->dwCompression = d.dwCompression;
    std::memcpy(dib->masks, d.fmt.masks, sizeof(dib->masks));
    dib->colors = d.rawColors;
    dib->cbStride = d.cbStride;
    const bool bDefaultMasks = d.fmt.masks[0] == 0xFF0000 && d.fmt.masks[1] == 0xFF00 && d.fmt.masks[2] == 0xFF;
    HBITMAP hbm;
    // The drawing surface is made at 32 bits whatever the section's depth. The depth the caller
    // asked for is kept in dib->bpp.
    BITMAPOBJ* p = GdiNewBitmap(d.cx, d.cy, 32, &hbm);
    if (p == nullptr)
        return nullptr;
    // A 32-bit top-down section with the usual layout is the surface's own memory, so the
    // caller and GDI see the same bytes without conversion.
    if (d.fmt.bpp == 32 && d.bTopDown && bDefaultMasks
        && static_cast<size_t>(cairo_image_surface_get_stride(p->surf)) == d.cbStride) {
        dib->bShared = true;
        dib->pBits = cairo_image_surface_get_data(p->surf);
    } else {
        // The trailing parentheses zero the memory, and nothrow turns a failed allocation into a
        // null that can be reported as an error.
        dib->pOwned.reset(new (std::nothrow) BYTE[d.cbStride * static_cast<size_t>(d.cy)]());
        if (!dib->pOwned) {
            // The bitmap is deleted before the error is set, so that DeleteObject cannot replace
            // the error the caller should see.
            DeleteObject(hbm);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        dib->pBits = dib->pOwned.get();
    }
    p->dib = std::move(dib);
    // The bits are all zero, but index 0 need not be black in the caller's colour table, so the
    // surface is redrawn from them. This works only once p->dib is attached.
    GdiDibPull(*p);
    if (ppvBits != nullptr)
        *ppvBits = p->dib->pBits;
    return hbm;
}

namespace {

// Copies DIB lines [start, start + cLines) of bits into the bitmap's surface.
int PutLines(BITMAPOBJ& bmp, const DIBDESC& d, UINT start, UINT cLines, const BYTE* bits)
{
    // This test comes before the subtraction below, which is unsigned and would wrap for a start
    // past the end.
    if (start >= static_cast<UINT>(d.cy))
        return 0;
    const int n = static_cast<int>(std::min<UINT>(cLines, static_cast<UINT>(d.cy) - start));
    // Lines outside the range must keep what the section's bits show now, since the push
    // afterwards writes every line back.
    GdiDibPull(bmp);
    cairo_surface_flush(bmp.surf);
    const int cx = std::min(d.cx, bmp.cx);
    for (int k = 0; k < n; ++k) {
        const int line = static_cast<int>(start) + k;
        const int y = LineToRow(line, d.cy, d.bTopDown);
        if (y < 0 || y >= bmp.cy)
            continue;
        const BYTE* row = bits + static_cast<size_t>(k) * d.cbStride;
        uint32_t* dst = SurfRow(bmp, y);
        for (int x = 0; x < cx; ++x) {
            const uint32_t px = ReadPixel(d.fmt, row, x);
            // A monochrome bitmap must hold reduced values, so pixels go through GdiMonoPixel
            // before they are stored.
            dst[x] = bmp.bpp == 1 ? GdiMonoPixel(px) : px;
        }
    }
    cairo_surface_mark_dirty(bmp.surf);
    GdiDibPush(bmp);
    return n;
}

}  // namespace

int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits,
                     const BITMAPINFO* lpbmi, UINT ColorUse)
{
    GDI_LOCK;
    BITMAPOBJ* p = GdiBitmap(hbm);
    DIBDESC d;
    // The DC serves only to resolve palette indexes, so it may be null. All failures, including an
    // invalid bitmap handle, answer the same error.
    if (p == nullptr || lpBits == nullptr || !ParseInfo(lpbmi, ColorUse, hdc ? GdiDc(hdc) : nullptr, &d)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return PutLines(*p, d, start, cLines, static_cast<const BYTE*>(lpBits));
}

HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit,
                              const void* pjBits, const BITMAPINFO* pbmi, UINT iUsage)
{
    GDI_LOCK;
    if (pbmih == nullptr || pbmih->biWidth <= 0 || pbmih->biHeight == 0 || pbmih->biHeight == INT32_MIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The sign only gives the row direction, which SetDIBits reads from pbmi; the bitmap itself
    // needs the positive height.
    const int cy = pbmih->biHeight < 0 ? -pbmih->biHeight : pbmih->biHeight;
    // Without a DC there is no format to follow, so the bitmap is monochrome.
    HBITMAP hbm = hdc != nullptr ? CreateCompatibleBitmap(hdc, pbmih->biWidth, cy)
                                 : CreateBitmap(pbmih->biWidth, cy, 1, 1, nullptr);
    if (hbm == nullptr || (flInit & CBM_INIT) == 0 || pjBits == nullptr)
        return hbm;
    // When no line could be set, the new bitmap is removed so that the caller does not receive one
    // without its picture.
    if (SetDIBits(hdc, hbm, 0, static_cast<UINT>(cy), pjBits, pbmi, iUsage) == 0) {
        DeleteObject(hbm);
        return nullptr;
    }
    return hbm;
}

int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits,
                     LPBITMAPINFO lpbmi, UINT usage)
{
    GDI_LOCK;
    BITMAPOBJ* p = GdiBitmap(hbm);
    if (p == nullptr || lpbmi == nullptr || lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    // A section answers with its own depth, because bpp in the bitmap itself describes only the
    // drawing surface.
    const int ownBpp = p->dib ? p->dib->bpp : p->bpp;
    if (lpvBits == nullptr && h.biBitCount == 0) {
        // Only the bitmap's own format is asked for.
        h.biWidth = p->cx;
        h.biHeight = p->cy;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(ownBpp);
        h.biCompression = p->dib ? p->dib->dwCompression : BI_RGB;
        h.biSizeImage = static_cast<DWORD>(((static_cast<size_t>(p->cx) * ownBpp + 31) / 32) * 4 * p->cy);
        h.biClrUsed = 0;
        h.biClrImportant = 0;
        // The masks are written behind a plain header only, so a caller using one needs room for
        // three DWORDs after it.
        if (p->dib && p->dib->dwCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
            std::memcpy(lpbmi->bmiColors, p->dib->masks, sizeof(p->dib->masks));
        return 1;
    }
    // The caller's header names the format to convert to; the bitmap's own size applies.
    if (h.biWidth != p->cx || (h.biHeight != p->cy && h.biHeight != -p->cy)) {
        if (lpvBits != nullptr && h.biWidth <= 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
    }
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DIBDESC d;
    // Row length and line count follow the bitmap, not biWidth, so the caller's buffer must be
    // sized for the bitmap's own width. From biHeight only the sign is used, to choose the row
    // direction.
    d.cx = p->cx;
    d.cy = p->cy;
    d.bTopDown = h.biHeight < 0;
    d.cbStride = ((static_cast<size_t>(p->cx) * bpp + 31) / 32) * 4;
    d.fmt.bpp = bpp;
    BYTE* pAfter = reinterpret_cast<BYTE*>(lpbmi) + h.biSize;
    if (bpp == 16) {
        d.fmt.masks[0] = 0x7C00;
        d.fmt.masks[1] = 0x03E0;
        d.fmt.masks[2] = 0x001F;
    }
    if ((bpp == 16 || bpp == 32) && h.biCompression == BI_BITFIELDS) {
        DWORD masks[3];
        std::memcpy(masks, pAfter, sizeof(masks));
        if (masks[0] == 0 || masks[1] == 0 || masks[2] == 0) {
            // No masks given: the display's 16-bit format is 5-6-5.
            const DWORD k565[3] = {0xF800, 0x07E0, 0x001F};
            const DWORD k888[3] = {0xFF0000, 0xFF00, 0xFF};
            std::memcpy(masks, bpp == 16 ? k565 : k888, sizeof(masks));
            // The masks chosen are also written back, since the caller could not read the pixels
            // without knowing them.
            std::memcpy(pAfter, masks, sizeof(masks));
        }
        std::memcpy(d.fmt.masks, masks, sizeof(masks));
    } else if (h.biCompression != BI_RGB) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (bpp <= 8) {
        // The bitmap's own table at its own depth, else the standard table of that depth.
        if (p->dib && p->dib->bpp == bpp && !p->dib->colors.empty())
            d.fmt.table = SectionFormat(*p->dib).table;
        else
            d.fmt.table = DefaultTable(bpp);
        // The table is filled up with black to 2, 16 or 256 entries. The loops below write that
        // many to the caller, who must have room for all of them after the header.
        d.fmt.table.resize(size_t(1) << bpp, 0);
        if (usage == DIB_PAL_COLORS) {
            auto* pIdx = reinterpret_cast<WORD*>(pAfter);
            // Palette indexes are answered as the plain sequence 0, 1, 2 and so on, without
            // looking at the DC's palette.
            for (size_t i = 0; i < d.fmt.table.size(); ++i)
                pIdx[i] = static_cast<WORD>(i);
        } else {
            auto* pQuad = reinterpret_cast<RGBQUAD*>(pAfter);
            for (size_t i = 0; i < d.fmt.table.size(); ++i)
                pQuad[i] = RGBQUAD{static_cast<BYTE>(d.fmt.table[i]), static_cast<BYTE>(d.fmt.table[i] >> 8),
                                   static_cast<BYTE>(d.fmt.table[i] >> 16), 0};
        }
        h.biClrUsed = 0;
    }
    h.biSizeImage = static_cast<DWORD>(d.cbStride * static_cast<size_t>(p->cy));
    // A null buffer with a depth given asks for the header and the colour table, both complete by
    // now.
    if (lpvBits == nullptr)
        return 1;
    if (start >= static_cast<UINT>(p->cy))
        return 0;
    const int n = static_cast<int>(std::min<UINT>(cLines, static_cast<UINT>(p->cy) - start));
    GdiDibPull(*p);
    cairo_surface_flush(p->surf);
    auto* out = static_cast<BYTE*>(lpvBits);
    for (int k = 0; k < n; ++k) {
        // Rows are packed from the start of the buffer, so line start goes to its first row and
        // not to its position in the full picture.
        const int y = LineToRow(static_cast<int>(start) + k, p->cy, d.bTopDown);
        BYTE* row = out + static_cast<size_t>(k) * d.cbStride;
        // WriteIndex merges into what a byte already holds and never touches the padding, so the
        // row is cleared first to give defined bytes.
        std::memset(row, 0, d.cbStride);
        const uint32_t* src = SurfRow(*p, y);
        for (int x = 0; x < p->cx; ++x)
            WritePixel(d.fmt, row, x, src[x] & 0xFFFFFF);
    }
    return n;
}

UINT WINAPI SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* prgbq)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    BITMAPOBJ* p = pDc != nullptr ? GdiBitmap(pDc->st.hBitmap) : nullptr;
    // Works on the bitmap selected into the DC, and only when that is a section with a colour
    // table depth; otherwise no entries are set.
    if (p == nullptr || !p->dib || p->dib->bpp > 8 || prgbq == nullptr)
        return 0;
    const size_t n = size_t(1) << p->dib->bpp;
    // A section made with fewer colours grows to the full table, with black in the new entries, so
    // any index valid for the depth can be set.
    if (p->dib->colors.size() < n)
        p->dib->colors.resize(n, RGBQUAD{0, 0, 0, 0});
    UINT done = 0;
    // Stops at the end of the table or of the input, whichever comes first. At 4 bits, with iStart
    // 14 and 5 entries, 2 are set and 2 is the result.
    for (; done < cEntries && iStart + done < n; ++done)
        p->dib->colors[iStart + done] = prgbq[done];
    // The indices in the bits stay; what they show changes.
    GdiDibPull(*p);
    return done;
}

UINT WINAPI GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD* prgbq)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    BITMAPOBJ* p = pDc != nullptr ? GdiBitmap(pDc->st.hBitmap) : nullptr;
    if (p == nullptr || !p->dib || p->dib->bpp > 8 || prgbq == nullptr)
        return 0;
    UINT done = 0;
    // Reads only the entries the section really holds, so the count can be smaller than the depth
    // allows when it was created with a short table.
    for (; done < cEntries && iStart + done < p->dib->colors.size(); ++done)
        prgbq[done] = p->dib->colors[iStart + done];
    return done;
}

BOOL WINAPI GdiFlush()
{
    return TRUE;  // every call finishes its drawing before it returns
}

// ---- Used by SetDIBitsToDevice and StretchDIBits (gdiblt.cpp) ----

// Reads a caller's DIB into a top-down 32-bit pixel array; false when the header is bad.
bool GdiDibToPixels(DCOBJ* pDc, const BITMAPINFO* pbmi, UINT usage, const void* pBits, UINT start,
                    UINT cLines, std::vector<uint32_t>* pPixels, std::vector<bool>* pRowValid, int* pcx,
                    int* pcy, bool* pbTopDown)
{
    DIBDESC d;
    if (pBits == nullptr || !ParseInfo(pbmi, usage, pDc, &d))
        return false;
    *pcx = d.cx;
    *pcy = d.cy;
    *pbTopDown = d.bTopDown;
    pPixels->assign(static_cast<size_t>(d.cx) * d.cy, 0);
    // Marks the rows that received data. Rows outside the supplied range stay zero, which is also
    // black, so the caller needs these flags to tell the two apart.
    pRowValid->assign(static_cast<size_t>(d.cy), false);
    // A start past the last line is not an error: the outputs are sized and every row is marked as
    // not supplied.
    if (start >= static_cast<UINT>(d.cy))
        return true;
    const int n = static_cast<int>(std::min<UINT>(cLines, static_cast<UINT>(d.cy) - start));
    const auto* bits = static_cast<const BYTE*>(pBits);
    for (int k = 0; k < n; ++k) {
        // Flips bottom-up lines so that the array is top-down in either case; pbTopDown still
        // tells the caller which way the source ran.
        const int y = LineToRow(static_cast<int>(start) + k, d.cy, d.bTopDown);
        const BYTE* row = bits + static_cast<size_t>(k) * d.cbStride;
        (*pRowValid)[static_cast<size_t>(y)] = true;
        for (int x = 0; x < d.cx; ++x)
            (*pPixels)[static_cast<size_t>(y) * d.cx + x] = ReadPixel(d.fmt, row, x);
    }
    return true;
}
