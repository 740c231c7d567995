// gdiobj.cpp: the GDI object table and the calls common to every object: stock objects,
// pens and brushes, SelectObject, DeleteObject, GetObject and GetObjectType.
#include "platform/win/dcwindow.h"
#include "platform/win/gdiint.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>

namespace {

// Owns each object through a unique_ptr keyed by the integer value of its handle. DCs live in the
// same map as pens, brushes and the rest, which is what lets SelectedAnywhere find them. The
// objects sit on the heap, so a GDIOBJ pointer survives a rehash of the map and stays valid until
// GdiErase removes its entry. Reads and writes belong under GdiLock.
struct OBJTABLE {
    std::unordered_map<uintptr_t, std::unique_ptr<GDIOBJ>> objs;
    // Handles are never reused, so a stale handle can never name a newer object.
    uintptr_t next = 0x10000;
};

OBJTABLE& Table()
{
    static OBJTABLE* s_pTable = new OBJTABLE;  // never destroyed: handles may be used at exit
    return *s_pTable;
}

// Indexed directly by the Win32 stock numbers, 0 to DC_PEN (19). The slots are null until
// MakeStockObjects runs, and slot 9 stays null because no stock object has that number.
HGDIOBJ s_stock[DC_PEN + 1] = {};

// Builds a brush flagged bStock, which makes DeleteObject report success and leave it in the
// table. bDc is set only for DC_BRUSH, to tell it apart from the plain white brush with the same
// style and colour.
HGDIOBJ MakeStockBrush(COLORREF cr, UINT style, bool bDc = false)
{
    auto p = std::make_unique<BRUSHOBJ>();
    p->style = style;
    p->cr = cr;
    p->bStock = true;
    p->bDcBrush = bDc;
    return GdiInsert(std::move(p));
}

HGDIOBJ MakeStockPen(COLORREF cr, DWORD style, bool bDc = false)
{
    auto p = std::make_unique<PENOBJ>();
    p->dwStyle = style;
    p->cr = cr;
    p->bStock = true;
    p->bDcPen = bDc;
    return GdiInsert(std::move(p));
}

HGDIOBJ MakeStockFont(LONG lHeight, LONG lWeight, BYTE bPitchFamily, const char* pszFace)
{
    auto p = std::make_unique<FONTOBJ>();
    p->lf.lfHeight = lHeight;
    p->lf.lfWeight = lWeight;
    p->lf.lfCharSet = ANSI_CHARSET;
    p->lf.lfPitchAndFamily = bPitchFamily;
    // Widens one character at a time, which is enough for the ASCII names passed here. The bound
    // stops at 31 characters, so the last element of the face name is never written and remains
    // for the terminator.
    for (int i = 0; pszFace[i] != 0 && i < LF_FACESIZE - 1; ++i)
        p->lf.lfFaceName[i] = static_cast<WCHAR>(pszFace[i]);
    p->bStock = true;
    return GdiInsert(std::move(p));
}

HGDIOBJ MakeStockPalette()
{
    // The twenty static colours of a palette device: the first and last ten entries.
    static const BYTE kColors[20][3] = {
        {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
        {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
        {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    auto p = std::make_unique<PALOBJ>();
    // Order matters because a palette entry is addressed by its index: black lands at 0 and white
    // at 19.
    for (const auto& c : kColors)
        p->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
    p->bStock = true;
    return GdiInsert(std::move(p));
}

// Fills s_stock once. Both GdiInitState and GetStockObject call it before reading a slot, so
// whichever runs first pays for the creation.
void MakeStockObjects()
{
    // The white brush slot doubles as the "already made" flag; once it is set, later calls return
    // here and the handles stay the same.
    if (s_stock[WHITE_BRUSH] != nullptr)
        return;
    s_stock[WHITE_BRUSH] = MakeStockBrush(RGB(255, 255, 255), BS_SOLID);
    s_stock[LTGRAY_BRUSH] = MakeStockBrush(RGB(192, 192, 192), BS_SOLID);
    s_stock[GRAY_BRUSH] = MakeStockBrush(RGB(128, 128, 128), BS_SOLID);
    s_stock[DKGRAY_BRUSH] = MakeStockBrush(RGB(64, 64, 64), BS_SOLID);
    s_stock[BLACK_BRUSH] = MakeStockBrush(RGB(0, 0, 0), BS_SOLID);
    s_stock[NULL_BRUSH] = MakeStockBrush(0, BS_NULL);
    s_stock[WHITE_PEN] = MakeStockPen(RGB(255, 255, 255), PS_SOLID);
    s_stock[BLACK_PEN] = MakeStockPen(RGB(0, 0, 0), PS_SOLID);
    s_stock[NULL_PEN] = MakeStockPen(0, PS_NULL);
    s_stock[OEM_FIXED_FONT] = MakeStockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
    s_stock[ANSI_FIXED_FONT] = MakeStockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
    s_stock[ANSI_VAR_FONT] = MakeStockFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    s_stock[SYSTEM_FONT] = MakeStockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    s_stock[DEVICE_DEFAULT_FONT] = MakeStockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    s_stock[DEFAULT_PALETTE] = MakeStockPalette();
    s_stock[SYSTEM_FIXED_FONT] = MakeStockFont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
    // A negative height asks for a character height of 11 units, while the positive heights above
    // are cell heights that include internal leading.
    s_stock[DEFAULT_GUI_FONT] = MakeStockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
    s_stock[DC_BRUSH] = MakeStockBrush(RGB(255, 255, 255), BS_SOLID, /*bDc=*/true);
    s_stock[DC_PEN] = MakeStockPen(RGB(0, 0, 0), PS_SOLID, /*bDc=*/true);
}

// Whether any DC, in its current or a saved state, still has the object selected.
bool SelectedAnywhere(HGDIOBJ h)
{
    for (const auto& [id, p] : Table().objs) {
        if (p->kind != GDIKIND::DC)
            continue;
        const auto* pDc = static_cast<const DCOBJ*>(p.get());
        auto holds = [h](const DCSTATE& st) {
            return st.hPen == h || st.hBrush == h || st.hFont == h || st.hBitmap == h || st.hPal == h;
        };
        if (holds(pDc->st))
            return true;
        // Saved states count as well, because restoring one makes its handles current again and
        // they must still name live objects.
        if (std::any_of(pDc->saved.begin(), pDc->saved.end(), holds))
            return true;
    }
    return false;
}

// Carries the GetObject size convention. A null pv asks for the size needed; otherwise the smaller
// of the two sizes is copied and returned. With c = 10 and a 16-byte LOGPEN, 10 bytes are written
// and 10 is the answer.
int CopyOut(LPVOID pv, int c, const void* pSrc, int cbSrc)
{
    if (pv == nullptr)
        return cbSrc;
    const int cb = std::min(c, cbSrc);
    // Catches a zero or negative c before the cast to size_t, which would turn -1 into an enormous
    // length.
    if (cb <= 0)
        return 0;
    std::memcpy(pv, pSrc, static_cast<size_t>(cb));
    return cb;
}

}  // namespace

// The mutex is recursive because the calls nest: SelectObject holds it while GdiFromHandle takes
// it again, and a plain mutex would deadlock there. Like the table, it is never destroyed, so code
// running at exit can still lock it.
std::recursive_mutex& GdiLock()
{
    static std::recursive_mutex* s_pLock = new std::recursive_mutex;
    return *s_pLock;
}

namespace {
// Set by PlatFailNextGdiObjectForTest: the next object made is refused.
std::atomic<bool> s_fFailNextObject{false};
}  // namespace

void PlatFailNextGdiObjectForTest() { s_fFailNextObject = true; }

// Takes ownership of the object, gives it a handle and files it in the table. The creation
// functions in this file all end here, so a null return from this one place is how they report a
// refused object.
HGDIOBJ GdiInsert(std::unique_ptr<GDIOBJ> pObj)
{
    // exchange reads and clears the flag in one step, so one request refuses exactly one object
    // even with several threads creating. The refused object is freed when pObj goes out of scope.
    if (s_fFailNextObject.exchange(false)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    GDI_LOCK;
    OBJTABLE& t = Table();
    // Handles come out as 0x10000, 0x10004, 0x10008 and so on. Zero is never issued, so a null
    // handle is simply not found.
    const uintptr_t id = t.next;
    t.next += 4;
    // The handle has to be stored before the move on the next line, which leaves pObj empty.
    pObj->h = reinterpret_cast<HGDIOBJ>(id);
    t.objs.emplace(id, std::move(pObj));
    return reinterpret_cast<HGDIOBJ>(id);
}

// Counts whatever is in the table: DCs, stock objects once they have been made, and deleted
// objects still waiting for a DC to release them.
size_t GdiObjectCount()
{
    GDI_LOCK;
    return Table().objs.size();
}

// Returns a borrowed pointer, or null for an unknown handle. The lock taken here ends with the
// call, so a caller that goes on using the pointer must hold GdiLock itself. Objects with
// bDeletePending set are still found; callers that care have to test the flag.
GDIOBJ* GdiFromHandle(HGDIOBJ h)
{
    GDI_LOCK;
    auto it = Table().objs.find(reinterpret_cast<uintptr_t>(h));
    return it == Table().objs.end() ? nullptr : it->second.get();
}

// Frees the object at once, with no check for stock, selection or kind; DeleteObject and
// GdiReleasePending make those checks first. An unknown handle does nothing.
void GdiErase(HGDIOBJ h)
{
    GDI_LOCK;
    Table().objs.erase(reinterpret_cast<uintptr_t>(h));
}

// Second half of a deferred delete. Call it with the lock held and after the DC state has dropped
// the handle; if the state still held it, SelectedAnywhere would find it and the object would
// stay. Null, unknown and undeleted handles are ignored, so callers can pass whatever was selected
// before.
void GdiReleasePending(HGDIOBJ h)
{
    GDIOBJ* p = GdiFromHandle(h);
    if (p == nullptr || !p->bDeletePending || SelectedAnywhere(h))
        return;
    GdiErase(h);
}

// Puts a DC state back to its defaults: black pen, white brush, system font and default palette.
// The other fields, the bitmap included, take the values of a fresh DCSTATE.
void GdiInitState(DCSTATE& st)
{
    // Has to come first, since the slots read below are null until the stock objects exist.
    MakeStockObjects();
    st = DCSTATE{};
    st.hPen = static_cast<HPEN>(s_stock[BLACK_PEN]);
    st.hBrush = static_cast<HBRUSH>(s_stock[WHITE_BRUSH]);
    st.hFont = static_cast<HFONT>(s_stock[SYSTEM_FONT]);
    st.hPal = static_cast<HPALETTE>(s_stock[DEFAULT_PALETTE]);
}

HGDIOBJ WINAPI GetStockObject(int i)
{
    GDI_LOCK;
    // Number 9 lies inside the range but has no stock object, so it is refused like an
    // out-of-range number.
    if (i < 0 || i > DC_PEN || i == 9) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    MakeStockObjects();
    return s_stock[i];
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color)
{
    if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_unique<PENOBJ>();
    // Styled lines exist only one pixel wide; a wider styled pen draws solid, as on Win32.
    p->dwStyle = static_cast<DWORD>(iStyle);
    // PS_DASH with width 3 becomes PS_SOLID with width 3, while PS_DASH with width 1 or 0 keeps
    // its style. PS_NULL and PS_INSIDEFRAME fall outside the range and are kept at any width.
    if (cWidth > 1 && iStyle >= PS_DASH && iStyle <= PS_DASHDOTDOT)
        p->dwStyle = PS_SOLID;
    // Negative widths are stored as 0.
    p->nWidth = std::max(0, cWidth);
    p->cr = color;
    return static_cast<HPEN>(GdiInsert(std::move(p)));
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* plpen)
{
    if (plpen == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Only the x member of lopnWidth carries the width; y is ignored.
    return CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

HPEN WINAPI ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle,
                         const DWORD* pstyle)
{
    const DWORD dwType = iPenStyle & PS_TYPE_MASK;
    const DWORD dwStyle = iPenStyle & PS_STYLE_MASK;
    // A cosmetic pen must be exactly one unit wide with a solid brush. The null test on plbrush is
    // needed here because this line runs before the null brush is rejected below.
    const bool bBadCosmetic = dwType == PS_COSMETIC && (cWidth != 1 || (plbrush != nullptr && plbrush->lbStyle != BS_SOLID));
    // PS_USERSTYLE needs an array of 1 to 16 entries; with the other styles a nonzero cStyle is an
    // error.
    const bool bBadUser = dwStyle == PS_USERSTYLE ? (cStyle == 0 || cStyle > 16 || pstyle == nullptr) : cStyle != 0;
    if (plbrush == nullptr || bBadCosmetic || bBadUser || (dwType != PS_COSMETIC && dwType != PS_GEOMETRIC)
        || (dwStyle == PS_ALTERNATE && dwType != PS_COSMETIC) || dwStyle > PS_ALTERNATE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_unique<PENOBJ>();
    p->dwStyle = iPenStyle;
    // A cosmetic pen is stored with width 0, which GetObject reports as 1 again. A geometric width
    // is capped while still unsigned, so 100000 becomes 32767 and a huge DWORD cannot turn
    // negative in the cast.
    p->nWidth = dwType == PS_COSMETIC ? 0 : static_cast<int>(std::min<DWORD>(cWidth, 0x7FFF));
    p->cr = plbrush->lbStyle == BS_NULL ? 0 : plbrush->lbColor;
    // A null brush makes a null pen: only the style bits are swapped, and the type, cap and join
    // bits stay. Cosmetic pens never get here with BS_NULL, since they were refused above.
    if (plbrush->lbStyle == BS_NULL)
        p->dwStyle = (iPenStyle & ~PS_STYLE_MASK) | PS_NULL;
    p->bExt = true;
    if (dwStyle == PS_USERSTYLE)
        p->userStyle.assign(pstyle, pstyle + cStyle);
    return static_cast<HPEN>(GdiInsert(std::move(p)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto p = std::make_unique<BRUSHOBJ>();
    p->style = BS_SOLID;
    p->cr = color;
    return static_cast<HBRUSH>(GdiInsert(std::move(p)));
}

// Makes a solid brush that callers cannot delete: with bStock set, DeleteObject answers TRUE and
// keeps it. It has no slot in s_stock, and each call makes a new object, so the handle is worth
// keeping rather than asking again.
HBRUSH GdiCreateSystemBrush(COLORREF cr)
{
    auto p = std::make_unique<BRUSHOBJ>();
    p->style = BS_SOLID;
    p->cr = cr;
    p->bStock = true;
    return static_cast<HBRUSH>(GdiInsert(std::move(p)));
}

HBRUSH WINAPI CreateHatchBrush(int iHatch, COLORREF color)
{
    if (iHatch < HS_HORIZONTAL || iHatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_unique<BRUSHOBJ>();
    p->style = BS_HATCHED;
    p->cr = color;
    p->nHatch = iHatch;
    return static_cast<HBRUSH>(GdiInsert(std::move(p)));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm)
{
    // Held to the end so that the bitmap cannot be deleted or changed through this table while its
    // pixels are being copied.
    GDI_LOCK;
    BITMAPOBJ* pBmp = GdiBitmap(hbm);
    if (pBmp == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    GdiDibPull(*pBmp);
    auto p = std::make_unique<BRUSHOBJ>();
    p->style = BS_PATTERN;
    // Kept only so that GetObject can report the handle in lbHatch. The pixels come from the copy
    // below, so the bitmap may be deleted while the brush lives on.
    p->hbmPattern = hbm;
    // Win32 uses the bitmap's top-left 8 by 8 pixels and copies them: later changes to the
    // bitmap do not reach the brush.
    p->pat.cx = std::min(pBmp->cx, 8);
    // A smaller bitmap gives a smaller pattern: 5 by 3 stays 5 by 3 and is not padded to 8 by 8.
    p->pat.cy = std::min(pBmp->cy, 8);
    p->pat.bMono = pBmp->bpp == 1;
    // Cairo requires a flush before the pixel memory is read directly; otherwise pending drawing
    // might be absent from it.
    cairo_surface_flush(pBmp->surf);
    const auto* pData = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pBmp->surf));
    // Cairo gives the stride in bytes, and the division turns it into 32-bit pixels. A stride of
    // 64 makes 16 pixels a row, so pixel (2, 1) is at index 18. The row may be longer than the
    // bitmap is wide, so cx cannot stand in for it.
    const int stride = cairo_image_surface_get_stride(pBmp->surf) / 4;
    // Stores the rows top to bottom without gaps, so pixel (x, y) ends up at y * pat.cx + x. The
    // mask drops the top byte and leaves the 24 colour bits.
    for (int y = 0; y < p->pat.cy; ++y)
        for (int x = 0; x < p->pat.cx; ++x)
            p->pat.px.push_back(pData[static_cast<size_t>(y) * stride + x] & 0xFFFFFF);
    return static_cast<HBRUSH>(GdiInsert(std::move(p)));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush)
{
    if (plbrush == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // lbHatch changes meaning with the style: a hatch number for BS_HATCHED, a bitmap handle for
    // the two pattern styles, and unused for solid and null brushes.
    switch (plbrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(plbrush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(plbrush->lbHatch), plbrush->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8: return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
    case BS_NULL: {
        // Unlike the stock NULL_BRUSH, this one is an ordinary object that DeleteObject really
        // removes.
        auto p = std::make_unique<BRUSHOBJ>();
        p->style = BS_NULL;
        return static_cast<HBRUSH>(GdiInsert(std::move(p)));
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

// Swaps the object into the DC slot that matches its kind and returns the previous handle. The
// slots hold plain handles, not ownership; the table keeps the object alive, and DeleteObject
// defers to the slots.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    GDIOBJ* pObj = GdiFromHandle(h);
    if (pDc == nullptr || pObj == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A deleted object may linger while some DC holds it, but it must not gain new holders, or its
    // release could be put off without end.
    if (pObj->bDeletePending) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A metafile keeps the definition of what was selected: the object may be gone by the
    // time the metafile plays.
    if (MFRECORDER* pMf = GdiMetaRecorder(hdc);
        pMf != nullptr && (pObj->kind == GDIKIND::Pen || pObj->kind == GDIKIND::Brush || pObj->kind == GDIKIND::Font))
        GdiMetaRecordSelect(*pMf, *pDc, *pObj);
    HGDIOBJ hOld = nullptr;
    switch (pObj->kind) {
    case GDIKIND::Pen:
        hOld = pDc->st.hPen;
        pDc->st.hPen = static_cast<HPEN>(h);
        break;
    case GDIKIND::Brush:
        hOld = pDc->st.hBrush;
        pDc->st.hBrush = static_cast<HBRUSH>(h);
        break;
    case GDIKIND::Font:
        hOld = pDc->st.hFont;
        pDc->st.hFont = static_cast<HFONT>(h);
        break;
    case GDIKIND::Region:
        // Selecting a region sets the clip to a copy of it and answers the region's kind.
        return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(SelectClipRgn(hdc, static_cast<HRGN>(h))));
    case GDIKIND::Bitmap: {
        auto* pBmp = static_cast<BITMAPOBJ*>(pObj);
        if (pDc->dckind != DCKIND::Memory) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // Selecting a bitmap again into the DC that already has it is allowed. Stock bitmaps are
        // exempt because they may be shared between DCs, so hdcSelected is never set on them here.
        if (pBmp->hdcSelected != nullptr && pBmp->hdcSelected != hdc && !pBmp->bStock) {
            SetLastError(ERROR_INVALID_PARAMETER);  // a bitmap lives in one DC at a time
            return nullptr;
        }
        hOld = pDc->st.hBitmap;
        // The old bitmap is released before the new one is marked. When both are the same bitmap,
        // the mark is cleared and then set again; in the other order it would end up null and
        // DeleteObject would no longer see the bitmap as selected.
        if (BITMAPOBJ* pOld = GdiBitmap(static_cast<HBITMAP>(hOld)); pOld != nullptr && !pOld->bStock)
            pOld->hdcSelected = nullptr;
        pDc->st.hBitmap = static_cast<HBITMAP>(h);
        if (!pBmp->bStock)
            pBmp->hdcSelected = hdc;
        break;
    }
    // Palettes, DCs and metafiles are refused here. Win32 selects palettes through SelectPalette.
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Runs after the slot has changed, so this DC's current state no longer counts as a holder. If
    // the old object was deleted earlier and nothing else holds it, it is freed here, and the
    // handle returned below then no longer names an object.
    GdiReleasePending(hOld);
    return hOld;
}

// Has three outcomes for a valid handle: erased now, marked for later, or left alone. TRUE
// therefore does not mean that the object is gone.
BOOL WINAPI DeleteObject(HGDIOBJ ho)
{
    GDI_LOCK;
    GDIOBJ* p = GdiFromHandle(ho);
    // DCs go with DeleteDC, metafiles with DeleteMetaFile.
    if (p == nullptr || p->kind == GDIKIND::DC || p->kind == GDIKIND::Metafile) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Programs often delete what GetStockObject gave them; this reports success while the shared
    // object stays usable.
    if (p->bStock)
        return TRUE;
    if (p->kind == GDIKIND::Bitmap && static_cast<BITMAPOBJ*>(p)->hdcSelected != nullptr)
        return FALSE;  // a bitmap selected into a DC cannot go
    // A pen selected into two DCs survives until both have let go of it. A bitmap held only by a
    // saved state has a null hdcSelected, passes the test above and is deferred here too.
    if (SelectedAnywhere(ho)) {
        // Pens, brushes, fonts and palettes still selected go when their DC lets them go.
        p->bDeletePending = true;
        return TRUE;
    }
    GdiErase(ho);
    return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ h)
{
    GDI_LOCK;
    GDIOBJ* p = GdiFromHandle(h);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (p->kind) {
    case GDIKIND::Pen: return static_cast<PENOBJ*>(p)->bExt ? OBJ_EXTPEN : OBJ_PEN;
    case GDIKIND::Brush: return OBJ_BRUSH;
    case GDIKIND::Font: return OBJ_FONT;
    case GDIKIND::Bitmap: return OBJ_BITMAP;
    case GDIKIND::Region: return OBJ_REGION;
    case GDIKIND::Palette: return OBJ_PAL;
    case GDIKIND::DC:
        // The kind DC covers three Win32 types, so dckind decides: metafile, memory, and OBJ_DC
        // for the remainder.
        if (static_cast<DCOBJ*>(p)->dckind == DCKIND::Metafile)
            return OBJ_METADC;
        return static_cast<DCOBJ*>(p)->dckind == DCKIND::Memory ? OBJ_MEMDC : OBJ_DC;
    case GDIKIND::Metafile: return OBJ_METAFILE;
    }
    return 0;
}

// Reads the current state only, not the saved ones, and returns the handle without changing its
// ownership. Both pen types share one slot, so asking for OBJ_PEN may return an extended pen.
HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return pDc->st.hPen;
    case OBJ_BRUSH: return pDc->st.hBrush;
    case OBJ_FONT: return pDc->st.hFont;
    case OBJ_PAL: return pDc->st.hPal;
    case OBJ_BITMAP: return pDc->st.hBitmap;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

namespace {

// Shared body of GetObjectA and GetObjectW. Each case builds the Win32 structure on the stack and
// hands it to CopyOut, which handles the size query and short buffers. bWide matters only for
// fonts, the one kind here whose structure contains text.
int GetObjectImpl(HGDIOBJ h, int c, LPVOID pv, bool bWide)
{
    GDI_LOCK;
    GDIOBJ* p = GdiFromHandle(h);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (p->kind) {
    case GDIKIND::Pen: {
        const auto* pPen = static_cast<PENOBJ*>(p);
        if (pPen->bExt) {
            EXTLOGPEN elp{};
            elp.elpPenStyle = pPen->dwStyle;
            // Turns the stored 0 of a cosmetic pen back into the width of 1 it was created with.
            elp.elpWidth = static_cast<DWORD>(std::max(pPen->nWidth, 1));
            elp.elpBrushStyle = (pPen->dwStyle & PS_STYLE_MASK) == PS_NULL ? BS_NULL : BS_SOLID;
            elp.elpColor = pPen->cr;
            elp.elpNumEntries = static_cast<DWORD>(pPen->userStyle.size());
            if (!pPen->userStyle.empty())
                elp.elpStyleEntry[0] = pPen->userStyle[0];
            return CopyOut(pv, c, &elp, sizeof(elp));
        }
        LOGPEN lp{pPen->dwStyle, POINT{pPen->nWidth, 0}, pPen->cr};
        return CopyOut(pv, c, &lp, sizeof(lp));
    }
    case GDIKIND::Brush: {
        const auto* pBr = static_cast<BRUSHOBJ*>(p);
        LOGBRUSH lb{pBr->style, pBr->cr, static_cast<ULONG_PTR>(pBr->nHatch)};
        // Replaces the hatch number with the source bitmap's handle. The bitmap may have been
        // deleted since, so the handle is not looked up here.
        if (pBr->style == BS_PATTERN)
            lb.lbHatch = reinterpret_cast<ULONG_PTR>(pBr->hbmPattern);
        return CopyOut(pv, c, &lb, sizeof(lb));
    }
    case GDIKIND::Font: {
        const auto* pFont = static_cast<FONTOBJ*>(p);
        if (bWide)
            return CopyOut(pv, c, &pFont->lf, sizeof(LOGFONTW));
        LOGFONTA lfa{};
        // LOGFONTA and LOGFONTW have the same layout up to the face name, so that part is copied
        // as one block and only the name needs converting.
        std::memcpy(&lfa, &pFont->lf, offsetof(LOGFONTA, lfFaceName));
        // Face names are ASCII in practice; anything wider is cut to its low byte.
        for (int i = 0; i < LF_FACESIZE; ++i)
            lfa.lfFaceName[i] = static_cast<char>(pFont->lf.lfFaceName[i] & 0xFF);
        // Guarantees a terminator even if the stored name fills its array.
        lfa.lfFaceName[LF_FACESIZE - 1] = 0;
        return CopyOut(pv, c, &lfa, sizeof(lfa));
    }
    case GDIKIND::Bitmap: {
        auto* pBmp = static_cast<BITMAPOBJ*>(p);
        BITMAP bm{};
        bm.bmWidth = pBmp->cx;
        bm.bmHeight = pBmp->cy;
        bm.bmPlanes = 1;
        // A DIB reports the depth of its own pixel format, which can differ from the bpp kept on
        // the bitmap object.
        bm.bmBitsPixel = static_cast<WORD>(pBmp->dib ? pBmp->dib->bpp : pBmp->bpp);
        if (pBmp->dib) {
            bm.bmWidthBytes = static_cast<LONG>(pBmp->dib->cbStride);
            bm.bmBits = pBmp->dib->pBits;
        } else {
            // Rows of a device-dependent bitmap are rounded up to whole 16-bit words. Ten pixels
            // at 1 bpp give (10 + 15) / 16 = 1 word, or 2 bytes; seventeen give 2 words, or 4
            // bytes.
            bm.bmWidthBytes = ((pBmp->cx * pBmp->bpp + 15) / 16) * 2;
        }
        // The buffer size selects the structure: a DIB caller with room for a DIBSECTION gets one,
        // a smaller buffer gets the BITMAP. A size query with a null pv answers sizeof(BITMAP) for
        // DIBs too.
        if (pBmp->dib && pv != nullptr && c >= static_cast<int>(sizeof(DIBSECTION))) {
            DIBSECTION ds{};
            ds.dsBm = bm;
            ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
            ds.dsBmih.biWidth = pBmp->cx;
            // The sign carries the row order: a top-down DIB 200 rows high reports -200, a
            // bottom-up one 200.
            ds.dsBmih.biHeight = pBmp->dib->bTopDown ? -pBmp->cy : pBmp->cy;
            ds.dsBmih.biPlanes = 1;
            ds.dsBmih.biBitCount = bm.bmBitsPixel;
            ds.dsBmih.biCompression = pBmp->dib->dwCompression;
            ds.dsBmih.biSizeImage = static_cast<DWORD>(pBmp->dib->cbStride * pBmp->cy);
            ds.dsBmih.biClrUsed = static_cast<DWORD>(pBmp->dib->colors.size());
            std::memcpy(ds.dsBitfields, pBmp->dib->masks, sizeof(ds.dsBitfields));
            return CopyOut(pv, c, &ds, sizeof(ds));
        }
        return CopyOut(pv, c, &bm, sizeof(bm));
    }
    case GDIKIND::Palette: {
        // For a palette GetObject yields only the number of entries, as a two-byte WORD; the stock
        // palette gives 20.
        const WORD n = static_cast<WORD>(static_cast<PALOBJ*>(p)->entries.size());
        return CopyOut(pv, c, &n, sizeof(n));
    }
    default:
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
}

}  // namespace

int WINAPI GetObjectA(HGDIOBJ h, int c, LPVOID pv) { return GetObjectImpl(h, c, pv, false); }
int WINAPI GetObjectW(HGDIOBJ h, int c, LPVOID pv) { return GetObjectImpl(h, c, pv, true); }

// Only checks that the handle exists. The object is not touched, and a failure leaves the last
// error as it was.
BOOL WINAPI UnrealizeObject(HGDIOBJ h)
{
    GDI_LOCK;
    return GdiFromHandle(h) != nullptr ? TRUE : FALSE;
}
