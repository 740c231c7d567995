// gdidc.cpp: memory and display device contexts, the DC's attributes, its coordinate mapping,
// SaveDC and RestoreDC, and GetDeviceCaps.
#include "platform/win/dcwindow.h"
#include "platform/win/gdiinfo.h"
#include "platform/win/gdiint.h"
#include "platform/win/screendc.h"
#include "platform/win/sysinfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The display's resolution, used for each DC that has no positive resolution of its own.
// GdiSetLogPixels is the one writer and keeps both values at 1 or more, so GetDeviceCaps can
// divide by them.
int s_nDpiX = 96;
int s_nDpiY = 96;

// Rounds to the nearest whole number, with halves going up towards positive infinity: 5/2 gives 3,
// and -5/2 gives floor(-2.0) = -2. Dividing as doubles also makes a negative denominator, as a
// flipped axis has, round by the same rule. The caller must pass a nonzero den.
long RoundDiv(long long num, long long den)
{
    const double v = static_cast<double>(num) / static_cast<double>(den);
    return static_cast<long>(std::floor(v + 0.5));
}

// Callers run this after the state has left the DC: GdiDeleteDC after erasing it, RestoreDC after
// storing the new state. The bitmap is not in the list because its tie to a DC is kept in
// hdcSelected, which those callers update themselves.
void ReleaseStateObjects(const DCSTATE& st)
{
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(st.hPen), static_cast<HGDIOBJ>(st.hBrush),
                      static_cast<HGDIOBJ>(st.hFont), static_cast<HGDIOBJ>(st.hPal)})
        GdiReleasePending(h);
}

// The fixed metric map modes: logical units per inch, and whether y grows upwards.
bool MetricUnitsPerInch(int mode, int* pnPerInch)
{
    // The numbers follow from the size of one unit: 0.1 mm goes 254 times into an inch, 0.01 mm
    // 2540 times, and a twip is 1/1440 inch. For the other modes the output is left untouched, and
    // SetMapMode uses the false result to go on to its test for MM_ISOTROPIC.
    switch (mode) {
    case MM_LOMETRIC: *pnPerInch = 254; return true;
    case MM_HIMETRIC: *pnPerInch = 2540; return true;
    case MM_LOENGLISH: *pnPerInch = 100; return true;
    case MM_HIENGLISH: *pnPerInch = 1000; return true;
    case MM_TWIPS: *pnPerInch = 1440; return true;
    default: return false;
    }
}

// In MM_ISOTROPIC one logical unit is as long along x as along y: the viewport extent is
// shrunk along the axis where it would give the larger unit.
void FixIsotropic(DCSTATE& st)
{
    // A zero window extent would be a divisor just below, so such a state is left as it is.
    if (st.nMapMode != MM_ISOTROPIC || st.szWinExt.cx == 0 || st.szWinExt.cy == 0)
        return;
    // Both scales are in device pixels per logical unit, taken without sign, so that the direction
    // of an axis plays no part in the comparison.
    const double sx = std::fabs(static_cast<double>(st.szVpExt.cx) / st.szWinExt.cx);
    const double sy = std::fabs(static_cast<double>(st.szVpExt.cy) / st.szWinExt.cy);
    if (sx == sy)
        return;
    // The smaller scale wins, so the result fits inside the viewport asked for. With a window of
    // 100 by 100 and a viewport of 200 by -50, the scales are 2 and 0.5, and the viewport becomes
    // 50 by -50.
    const double s = std::min(sx, sy);
    // Each viewport extent keeps its sign (its axis's direction) and takes the common scale.
    st.szVpExt.cx = (st.szVpExt.cx < 0 ? -1 : 1) * static_cast<LONG>(std::lround(s * std::abs(st.szWinExt.cx)));
    st.szVpExt.cy = (st.szVpExt.cy < 0 ? -1 : 1) * static_cast<LONG>(std::lround(s * std::abs(st.szWinExt.cy)));
}

}  // namespace

// A DC already in a metric map mode keeps its old scale after this call, because SetMapMode copies
// the resolution into the viewport extent at the moment the mode is set.
void GdiSetLogPixels(int nDpiX, int nDpiY)
{
    GDI_LOCK;
    s_nDpiX = std::max(1, nDpiX);
    s_nDpiY = std::max(1, nDpiY);
}

int GdiLogPixelsY() { return s_nDpiY; }

// ---- Coordinate mapping ----

int GdiDcDpiX(const DCOBJ& dc)
{
    // An information or printer DC answers with its own resolution; if that is not set, and for
    // every other kind of DC, the display's value stands in.
    return (dc.dckind == DCKIND::Info || dc.dckind == DCKIND::Printer) && dc.nInfoDpiX > 0 ? dc.nInfoDpiX : s_nDpiX;
}

int GdiDcDpiY(const DCOBJ& dc)
{
    return (dc.dckind == DCKIND::Info || dc.dckind == DCKIND::Printer) && dc.nInfoDpiY > 0 ? dc.nInfoDpiY : s_nDpiY;
}

// Page space to device space, without rounding.
static void PageToDevF(const DCSTATE& st, double x, double y, double* px, double* py)
{
    // In MM_TEXT one logical unit is one pixel, so the origins alone count and the extents are not
    // read.
    if (st.nMapMode == MM_TEXT) {
        *px = x - st.ptWinOrg.x + st.ptVpOrg.x;
        *py = y - st.ptWinOrg.y + st.ptVpOrg.y;
        return;
    }
    *px = (x - st.ptWinOrg.x) * st.szVpExt.cx / st.szWinExt.cx + st.ptVpOrg.x;
    *py = (y - st.ptWinOrg.y) * st.szVpExt.cy / st.szWinExt.cy + st.ptVpOrg.y;
}

// Maps world to page through the transform, if one is active, and then page to device. The result
// stays unrounded, so a caller can go on calculating with fractions of a pixel.
void GdiLpToDpF(const DCOBJ& dc, double x, double y, double* px, double* py)
{
    if (GdiXfActive(dc)) {
        const XFORM& m = dc.st.xf;
        // Both results are worked out before x and y are overwritten, since wy still needs the
        // original x.
        const double wx = x * m.eM11 + y * m.eM21 + m.eDx;
        const double wy = x * m.eM12 + y * m.eM22 + m.eDy;
        x = wx;
        y = wy;
    }
    PageToDevF(dc.st, x, y, px, py);
}

// Follows the same rule for halves as RoundDiv, so points mapped with and without a world
// transform agree on ties.
static LONG RoundF(double v) { return static_cast<LONG>(std::floor(v + 0.5)); }

// Without a transform the mapping stays in whole numbers up to the division. In MM_LOENGLISH at 96
// dpi the extents are 100 and 96 along x, and 100 and -96 along y, so with both origins at zero
// the point (50, 100) becomes (48, -96).
POINT GdiLpToDp(const DCOBJ& dc, POINT pt)
{
    const DCSTATE& st = dc.st;
    if (GdiXfActive(dc)) {
        double x, y;
        GdiLpToDpF(dc, pt.x, pt.y, &x, &y);
        return POINT{RoundF(x), RoundF(y)};
    }
    if (st.nMapMode == MM_TEXT)
        return POINT{pt.x - st.ptWinOrg.x + st.ptVpOrg.x, pt.y - st.ptWinOrg.y + st.ptVpOrg.y};
    // The product is formed in 64 bits, because a large coordinate times an extent can exceed 32
    // bits. The viewport origin is added after rounding, which changes nothing as it is a whole
    // number.
    return POINT{static_cast<LONG>(RoundDiv(static_cast<long long>(pt.x - st.ptWinOrg.x) * st.szVpExt.cx, st.szWinExt.cx) + st.ptVpOrg.x),
                 static_cast<LONG>(RoundDiv(static_cast<long long>(pt.y - st.ptWinOrg.y) * st.szVpExt.cy, st.szWinExt.cy) + st.ptVpOrg.y)};
}

// The inverse of GdiLpToDp, with the steps undone in the opposite order. Because each direction
// rounds to whole units, a point sent there and back can come out slightly different when the
// scale is not 1:1.
POINT GdiDpToLp(const DCOBJ& dc, POINT pt)
{
    const DCSTATE& st = dc.st;
    if (GdiXfActive(dc)) {
        // Device to page, then page to world through the inverse of the transform (which
        // SetWorldTransform keeps invertible).
        double x = pt.x, y = pt.y;
        if (st.nMapMode == MM_TEXT) {
            x = x - st.ptVpOrg.x + st.ptWinOrg.x;
            y = y - st.ptVpOrg.y + st.ptWinOrg.y;
        } else {
            // The extents swap places compared with the forward mapping, so here the viewport
            // extent is the divisor and must not be zero.
            x = (x - st.ptVpOrg.x) * st.szWinExt.cx / st.szVpExt.cx + st.ptWinOrg.x;
            y = (y - st.ptVpOrg.y) * st.szWinExt.cy / st.szVpExt.cy + st.ptWinOrg.y;
        }
        const XFORM& m = st.xf;
        // The factors are widened first so that the products and their difference are not held to
        // single precision, which matters when the two products are close to each other.
        const double det = static_cast<double>(m.eM11) * m.eM22 - static_cast<double>(m.eM12) * m.eM21;
        const double dx = x - m.eDx, dy = y - m.eDy;
        // This is the 2 by 2 inverse applied after taking off the translation. With eM11 = eM22 =
        // 2, eDx = 10 and the other members zero, world x = 5 maps to page x = 20; back again, dx
        // = 10 and det = 4, so (10 * 2 - 0) / 4 = 5.
        return POINT{RoundF((dx * m.eM22 - dy * m.eM21) / det), RoundF((dy * m.eM11 - dx * m.eM12) / det)};
    }
    if (st.nMapMode == MM_TEXT)
        return POINT{pt.x - st.ptVpOrg.x + st.ptWinOrg.x, pt.y - st.ptVpOrg.y + st.ptWinOrg.y};
    // In MM_LOENGLISH at 96 dpi with zero origins, device x = 48 gives 48 * 100 / 96 = 50.
    return POINT{static_cast<LONG>(RoundDiv(static_cast<long long>(pt.x - st.ptVpOrg.x) * st.szWinExt.cx, st.szVpExt.cx) + st.ptWinOrg.x),
                 static_cast<LONG>(RoundDiv(static_cast<long long>(pt.y - st.ptVpOrg.y) * st.szWinExt.cy, st.szVpExt.cy) + st.ptWinOrg.y)};
}

// The corners are sorted after mapping because an axis may run backwards. In MM_LOENGLISH at 96
// dpi, top 0 and bottom 100 map to 0 and -96, and the result has top -96 and bottom 0. The
// rectangle spans the images of these two corners.
RECT GdiLrToDr(const DCOBJ& dc, const RECT& rc)
{
    const POINT a = GdiLpToDp(dc, POINT{rc.left, rc.top});
    const POINT b = GdiLpToDp(dc, POINT{rc.right, rc.bottom});
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A world length along x or y in page units: the transform scales its axes.
static int WorldLen(const DCOBJ& dc, int n, bool bX)
{
    if (!GdiXfActive(dc))
        return n;
    // A length has no position, so the transform's translation is left out and just the scale of
    // the axis counts.
    return static_cast<int>(std::lround(n * (bX ? GdiXfScaleX(dc) : GdiXfScaleY(dc))));
}

static int LenFromWorld(const DCOBJ& dc, int n, bool bX)
{
    if (!GdiXfActive(dc))
        return n;
    const double s = bX ? GdiXfScaleX(dc) : GdiXfScaleY(dc);
    // A scale of zero cannot be undone, so the length is then passed through unchanged instead of
    // being divided by it.
    return s > 0 ? static_cast<int>(std::lround(n / s)) : n;
}

// Origins do not enter into a length. Outside MM_TEXT the result is made positive whatever the
// direction of the axis, while in MM_TEXT the sign of n is kept. A short length can round to
// nothing: one twip at 96 dpi is 96 / 1440 of a pixel, which gives 0.
int GdiLenToDevX(const DCOBJ& dc, int n)
{
    n = WorldLen(dc, n, true);
    if (dc.st.nMapMode == MM_TEXT)
        return n;
    return static_cast<int>(std::labs(RoundDiv(static_cast<long long>(n) * dc.st.szVpExt.cx, dc.st.szWinExt.cx)));
}

// The metric modes have a negative viewport extent along y, so dropping the sign matters most
// here: 100 units in MM_LOENGLISH at 96 dpi come to -96 before it and 96 after.
int GdiLenToDevY(const DCOBJ& dc, int n)
{
    n = WorldLen(dc, n, false);
    if (dc.st.nMapMode == MM_TEXT)
        return n;
    return static_cast<int>(std::labs(RoundDiv(static_cast<long long>(n) * dc.st.szVpExt.cy, dc.st.szWinExt.cy)));
}

// Undoes GdiLenToDevX in reverse order: first device to page through the swapped extents, then
// page to world by dividing by the transform's scale.
int GdiDevToLenX(const DCOBJ& dc, int n)
{
    if (dc.st.nMapMode != MM_TEXT)
        n = static_cast<int>(std::labs(RoundDiv(static_cast<long long>(n) * dc.st.szWinExt.cx, dc.st.szVpExt.cx)));
    return LenFromWorld(dc, n, true);
}

int GdiDevToLenY(const DCOBJ& dc, int n)
{
    if (dc.st.nMapMode != MM_TEXT)
        n = static_cast<int>(std::labs(RoundDiv(static_cast<long long>(n) * dc.st.szWinExt.cy, dc.st.szVpExt.cy)));
    return LenFromWorld(dc, n, false);
}

// ---- Making and ending DCs ----

HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    GDI_LOCK;
    // Null is a valid argument and simply means no model DC. A handle that is given must exist,
    // but nothing else is read from it.
    if (hdc != nullptr && GdiDc(hdc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto p = std::make_unique<DCOBJ>();
    p->dckind = DCKIND::Memory;
    GdiInitState(p->st);
    // A new memory DC starts with the stock bitmap. Stock bitmaps are exempt from the hdcSelected
    // bookkeeping in GdiDeleteDC and RestoreDC, so many DCs can hold this one at once.
    p->st.hBitmap = GdiStockBitmap();
    // Ownership of the object passes to GdiInsert here, so p must not be used afterwards.
    return static_cast<HDC>(GdiInsert(std::move(p)));
}

HDC WINAPI CreateDCA(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const void* pdm)
{
    // Compares without regard to case and demands the whole word: "display" passes, "DISP" stops
    // at i = 4 and fails, and "DISPLAY1" fails because its eighth character is not the terminator.
    auto isDisplay = [](LPCSTR psz) {
        if (psz == nullptr)
            return false;
        static const char kDisplay[] = "DISPLAY";
        size_t i = 0;
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char above 127 can have.
        for (; psz[i] != 0 && i < sizeof(kDisplay) - 1; ++i)
            if (std::toupper(static_cast<unsigned char>(psz[i])) != kDisplay[i])
                return false;
        return i == sizeof(kDisplay) - 1 && psz[i] == 0;
    };
    // The device name is looked at for "DISPLAY" when the driver is null. Anything else goes to
    // the printer side, which also receives the port and the DEVMODE; the display ignores both.
    if (!isDisplay(pszDriver) && !(pszDriver == nullptr && isDisplay(pszDevice)))
        return GdiCreatePrinterDC(pszDevice, pszPort, static_cast<const DEVMODEA*>(pdm));
    // The display draws where the user sees it: into the windows' images (screendc.cpp).
    return ScreenCreateDC();
}

HDC GdiCreateInfoContext(int nDpiX, int nDpiY, int cxPage, int cyPage)
{
    // A resolution of at least 1 is required because GetDeviceCaps divides the page size by it to
    // get millimetres. A page size of 0 is accepted.
    if (nDpiX < 1 || nDpiY < 1 || cxPage < 0 || cyPage < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GDI_LOCK;
    auto p = std::make_unique<DCOBJ>();
    p->dckind = DCKIND::Info;
    p->nInfoDpiX = nDpiX;
    p->nInfoDpiY = nDpiY;
    p->cxInfo = cxPage;
    p->cyInfo = cyPage;
    GdiInitState(p->st);
    return static_cast<HDC>(GdiInsert(std::move(p)));
}

namespace {

BOOL GdiDeleteDC(HDC hdc)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Window DCs are taken down by their own routine, so none of the clean-up below runs for them.
    if (pDc->dckind == DCKIND::Window) {
        GdiDestroyWindowDC(hdc);
        return TRUE;
    }
    // Clears the mark that ties the bitmap to this DC. If it stayed, RestoreDC on another DC would
    // take the bitmap to be in use elsewhere and refuse to bring it back.
    if (BITMAPOBJ* pBmp = GdiBitmap(pDc->st.hBitmap); pBmp != nullptr && !pBmp->bStock)
        pBmp->hdcSelected = nullptr;
    // A printer DC deleted inside a document abandons it (PRNJOB's end removes the file).
    const DCSTATE st = pDc->st;
    // The current and the saved states are taken out before GdiErase, because pDc must not be
    // touched after it. The objects they name are released last, when the DC no longer holds them.
    const std::vector<DCSTATE> saved = std::move(pDc->saved);
    GdiErase(hdc);
    ReleaseStateObjects(st);
    for (const DCSTATE& s : saved)
        ReleaseStateObjects(s);
    return TRUE;
}

}  // namespace

BOOL WINAPI DeleteDC(HDC hdc)
{
    // What a screen DC drew is announced once the DC is gone, outside the GDI lock.
    const std::vector<std::pair<HWND, RECT>> touched = ScreenTakeTouched(hdc);
    // The touched rectangles are fetched before this call, while the handle still stands for a DC.
    // GdiDeleteDC takes and drops the lock itself, so the announcement that follows runs without
    // it.
    const BOOL bOk = GdiDeleteDC(hdc);
    ScreenTellTouched(touched);
    return bOk;
}

// ---- Saved states ----

int WINAPI SaveDC(HDC hdc)
{
    GdiMetaCall(hdc, kMfSaveDC, {});
    return GdiWithDc(hdc, 0, [](DCOBJ& dc) {
        // The whole DCSTATE is copied, and the new depth is returned as the level: the first save
        // gives 1, the second 2. RestoreDC accepts this number, and 0 is left to mean failure.
        dc.saved.push_back(dc.st);
        return static_cast<int>(dc.saved.size());
    });
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC)
{
    GdiMetaCall(hdc, kMfRestoreDC, {nSavedDC});
    return GdiWithDc(hdc, FALSE, [hdc, nSavedDC](DCOBJ& dc) -> BOOL {
        const int nDepth = static_cast<int>(dc.saved.size());
        // A negative level counts back from the newest saved state.
        const int nLevel = nSavedDC < 0 ? nDepth + 1 + nSavedDC : nSavedDC;
        // With three saved states, -1 gives level 3, -3 gives level 1, and -4 gives 0, which is
        // refused. An argument of 0 is refused as well.
        if (nLevel < 1 || nLevel > nDepth) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        const DCSTATE old = dc.st;
        DCSTATE st = dc.saved[static_cast<size_t>(nLevel - 1)];
        // The level asked for and all newer ones leave the stack: restoring level 2 of 3 leaves
        // one saved state. They are copied first so that their objects can still be released at
        // the end.
        std::vector<DCSTATE> dropped(dc.saved.begin() + (nLevel - 1), dc.saved.end());
        dc.saved.resize(static_cast<size_t>(nLevel - 1));
        // The bitmap of the restored state moves back into this DC, if it is still alive.
        if (st.hBitmap != old.hBitmap) {
            BITMAPOBJ* pNew = GdiBitmap(st.hBitmap);
            // A bitmap that has since been deleted, or that is now selected into another DC,
            // cannot come back. The DC then keeps its present bitmap, and the rest of the state is
            // still restored.
            if (pNew == nullptr || (pNew->hdcSelected != nullptr && pNew->hdcSelected != hdc && !pNew->bStock)) {
                st.hBitmap = old.hBitmap;
            } else {
                // The outgoing bitmap is let go before the incoming one is marked, so just one
                // non-stock bitmap names this DC as its holder.
                if (BITMAPOBJ* pOld = GdiBitmap(old.hBitmap); pOld != nullptr && !pOld->bStock)
                    pOld->hdcSelected = nullptr;
                if (!pNew->bStock)
                    pNew->hdcSelected = hdc;
            }
        }
        // The new state goes in before the old ones are released, so the DC no longer refers to
        // their objects by then, except to those that the restored state shares.
        dc.st = st;
        ReleaseStateObjects(old);
        for (const DCSTATE& s : dropped)
            ReleaseStateObjects(s);
        return TRUE;
    });
}

// ---- Attributes ----

// A metafile DC records the setting and keeps it too, so that its Get answers it.
#define QM_DC_SETGET(SetName, GetName, Type, field, Fail, Op)                                 \
    Type WINAPI SetName(HDC hdc, Type v)                                                      \
    {                                                                                         \
        GdiMetaCall(hdc, Op, {static_cast<LONG>(v)});                                         \
        return GdiWithDc(hdc, static_cast<Type>(Fail), [v](DCOBJ& dc) {                          \
            const Type old = dc.st.field;                                                     \
            dc.st.field = v;                                                                  \
            return old;                                                                       \
        });                                                                                   \
    }                                                                                         \
    Type WINAPI GetName(HDC hdc)                                                              \
    {                                                                                         \
        return GdiWithDc(hdc, static_cast<Type>(Fail), [](DCOBJ& dc) { return dc.st.field; });   \
    }

// These setters take any value without checking it and return the previous one. On failure the
// colours give CLR_INVALID, the alignment GDI_ERROR, and the character spacing the most negative
// int, since 0 is a proper value there.
QM_DC_SETGET(SetTextColor, GetTextColor, COLORREF, crText, CLR_INVALID, kMfSetTextColor)
QM_DC_SETGET(SetBkColor, GetBkColor, COLORREF, crBk, CLR_INVALID, kMfSetBkColor)
QM_DC_SETGET(SetTextAlign, GetTextAlign, UINT, uTextAlign, GDI_ERROR, kMfSetTextAlign)
QM_DC_SETGET(SetTextCharacterExtra, GetTextCharacterExtra, int, nCharExtra, 0x80000000, kMfSetTextCharacterExtra)

int WINAPI SetBkMode(HDC hdc, int mode)
{
    // The mode is checked before GdiMetaCall, so a refused value does not reach a metafile. Both
    // valid modes are nonzero, which keeps 0 free as the sign of failure.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    GdiMetaCall(hdc, kMfSetBkMode, {mode});
    return GdiWithDc(hdc, 0, [mode](DCOBJ& dc) { return std::exchange(dc.st.nBkMode, mode); });
}
int WINAPI GetBkMode(HDC hdc) { return GdiWithDc(hdc, 0, [](DCOBJ& dc) { return dc.st.nBkMode; }); }

int WINAPI SetROP2(HDC hdc, int rop2)
{
    // The raster operations are numbered without gaps from R2_BLACK (1) to R2_WHITE (16), so a
    // range test is enough.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    GdiMetaCall(hdc, kMfSetROP2, {rop2});
    return GdiWithDc(hdc, 0, [rop2](DCOBJ& dc) { return std::exchange(dc.st.nRop2, rop2); });
}
int WINAPI GetROP2(HDC hdc) { return GdiWithDc(hdc, 0, [](DCOBJ& dc) { return dc.st.nRop2; }); }

int WINAPI SetPolyFillMode(HDC hdc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    GdiMetaCall(hdc, kMfSetPolyFillMode, {mode});
    return GdiWithDc(hdc, 0, [mode](DCOBJ& dc) { return std::exchange(dc.st.nPolyFill, mode); });
}
int WINAPI GetPolyFillMode(HDC hdc) { return GdiWithDc(hdc, 0, [](DCOBJ& dc) { return dc.st.nPolyFill; }); }

int WINAPI SetStretchBltMode(HDC hdc, int mode)
{
    // The four stretch modes run without gaps from BLACKONWHITE (1) to HALFTONE (4), so checking
    // the two ends covers them.
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return GdiWithDc(hdc, 0, [mode](DCOBJ& dc) { return std::exchange(dc.st.nStretch, mode); });
}
int WINAPI GetStretchBltMode(HDC hdc) { return GdiWithDc(hdc, 0, [](DCOBJ& dc) { return dc.st.nStretch; }); }

int WINAPI SetArcDirection(HDC hdc, int dir)
{
    if (dir != AD_COUNTERCLOCKWISE && dir != AD_CLOCKWISE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    GdiMetaCall(hdc, kMfSetArcDirection, {dir});
    return GdiWithDc(hdc, 0, [dir](DCOBJ& dc) { return std::exchange(dc.st.nArcDir, dir); });
}
int WINAPI GetArcDirection(HDC hdc) { return GdiWithDc(hdc, 0, [](DCOBJ& dc) { return dc.st.nArcDir; }); }

// The colour that the stock DC_BRUSH paints with. It lies in DCSTATE, so SaveDC and RestoreDC
// carry it along with the other attributes.
COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF color)
{
    return GdiWithDc(hdc, CLR_INVALID, [color](DCOBJ& dc) { return std::exchange(dc.st.crDcBrush, color); });
}

COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF color)
{
    return GdiWithDc(hdc, CLR_INVALID, [color](DCOBJ& dc) { return std::exchange(dc.st.crDcPen, color); });
}

COLORREF WINAPI GetDCBrushColor(HDC hdc)
{
    return GdiWithDc(hdc, CLR_INVALID, [](DCOBJ& dc) { return dc.st.crDcBrush; });
}

COLORREF WINAPI GetDCPenColor(HDC hdc)
{
    return GdiWithDc(hdc, CLR_INVALID, [](DCOBJ& dc) { return dc.st.crDcPen; });
}

BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        // The previous origin is handed out before the new one is stored. Callers that do not want
        // it pass null.
        if (lppt != nullptr)
            *lppt = dc.st.ptBrushOrg;
        dc.st.ptBrushOrg = POINT{x, y};
        return TRUE;
    });
}

BOOL WINAPI GetBrushOrgEx(HDC hdc, LPPOINT lppt)
{
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        if (lppt != nullptr)
            *lppt = dc.st.ptBrushOrg;
        return TRUE;
    });
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt)
{
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        if (lppt != nullptr)
            *lppt = dc.st.ptCur;
        return TRUE;
    });
}

BOOL WINAPI GetDCOrgEx(HDC hdc, LPPOINT lppt)
{
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        // The origin belongs to the DCOBJ itself and not to its DCSTATE, so SaveDC and RestoreDC
        // leave it alone.
        if (lppt != nullptr)
            *lppt = dc.ptOrigin;
        return TRUE;
    });
}

// ---- Map modes, origins and extents ----

int WINAPI SetMapMode(HDC hdc, int mode)
{
    // The map modes are numbered without gaps from MM_TEXT (1) to MM_ANISOTROPIC (8). The origins
    // are not reset by a change of mode.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    GdiMetaCall(hdc, kMfSetMapMode, {mode});
    return GdiWithDc(hdc, 0, [mode](DCOBJ& dc) {
        const int old = dc.st.nMapMode;
        dc.st.nMapMode = mode;
        int nPerInch = 0;
        if (mode == MM_TEXT) {
            // The mapping code does not read the extents in MM_TEXT, but GetWindowExtEx and
            // GetViewportExtEx report them, and a later switch to MM_ANISOTROPIC starts from them.
            dc.st.szWinExt = SIZE{1, 1};
            dc.st.szVpExt = SIZE{1, 1};
        } else if (MetricUnitsPerInch(mode, &nPerInch)) {
            // y grows upwards in the metric modes.
            dc.st.szWinExt = SIZE{nPerInch, nPerInch};
            // One inch of logical units is set against one inch of pixels. In MM_LOMETRIC at 96
            // dpi the window is 254 by 254 and the viewport 96 by -96, so 254 units are 96 pixels.
            dc.st.szVpExt = SIZE{GdiDcDpiX(dc), -GdiDcDpiY(dc)};
        } else if (mode == MM_ISOTROPIC && old != MM_ISOTROPIC && old != MM_ANISOTROPIC) {
            // Coming from a fixed mode, MM_ISOTROPIC starts at 1:1. Moving between the two
            // scalable modes keeps the extents, and MM_ANISOTROPIC enters none of these branches,
            // so it takes over the extents of whatever mode came before.
            dc.st.szWinExt = SIZE{1, 1};
            dc.st.szVpExt = SIZE{1, 1};
        }
        return old;
    });
}
int WINAPI GetMapMode(HDC hdc) { return GdiWithDc(hdc, 0, [](DCOBJ& dc) { return dc.st.nMapMode; }); }

// A metafile records an offset as the origin it leads to.
#define QM_DC_POINT(SetName, GetName, OffsetName, field, Op)                                  \
    BOOL WINAPI SetName(HDC hdc, int x, int y, LPPOINT lppt)                                  \
    {                                                                                         \
        GdiMetaCall(hdc, Op, {x, y});                                                         \
        return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {                                            \
            if (lppt != nullptr)                                                              \
                *lppt = dc.st.field;                                                          \
            dc.st.field = POINT{x, y};                                                        \
            return TRUE;                                                                      \
        });                                                                                   \
    }                                                                                         \
    BOOL WINAPI GetName(HDC hdc, LPPOINT lppt)                                                \
    {                                                                                         \
        return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {                                            \
            if (lppt != nullptr)                                                              \
                *lppt = dc.st.field;                                                          \
            return TRUE;                                                                      \
        });                                                                                   \
    }                                                                                         \
    BOOL WINAPI OffsetName(HDC hdc, int dx, int dy, LPPOINT lppt)                             \
    {                                                                                         \
        return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {                                            \
            if (lppt != nullptr)                                                              \
                *lppt = dc.st.field;                                                          \
            dc.st.field.x += dx;                                                              \
            dc.st.field.y += dy;                                                              \
            GdiMetaCall(hdc, Op, {dc.st.field.x, dc.st.field.y});                             \
            return TRUE;                                                                      \
        });                                                                                   \
    }

// The viewport origin is added in device units and the window origin is subtracted in logical
// units, in MM_TEXT too. With a window origin of 10 and a viewport origin of 50, logical 10 lands
// on device 50. The offset forms also hand back the value from before the change.
QM_DC_POINT(SetViewportOrgEx, GetViewportOrgEx, OffsetViewportOrgEx, ptVpOrg, kMfSetViewportOrg)
QM_DC_POINT(SetWindowOrgEx, GetWindowOrgEx, OffsetWindowOrgEx, ptWinOrg, kMfSetWindowOrg)

BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz)
{
    GdiMetaCall(hdc, kMfSetViewportExt, {x, y});
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        if (lpsz != nullptr)
            *lpsz = dc.st.szVpExt;
        // Only the two scalable modes take extents; the others keep theirs and succeed.
        if (dc.st.nMapMode != MM_ISOTROPIC && dc.st.nMapMode != MM_ANISOTROPIC)
            return TRUE;
        // Zero is refused because the extents are divisors: the window's in GdiLpToDp, the
        // viewport's in GdiDpToLp. The old extent has already been written to lpsz by then, even
        // though the call fails.
        if (x == 0 || y == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        dc.st.szVpExt = SIZE{x, y};
        // In MM_ISOTROPIC this may shrink what was just stored, so GetViewportExtEx can answer
        // with less than the caller asked for.
        FixIsotropic(dc.st);
        return TRUE;
    });
}

BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz)
{
    GdiMetaCall(hdc, kMfSetWindowExt, {x, y});
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        if (lpsz != nullptr)
            *lpsz = dc.st.szWinExt;
        // As with the viewport, a fixed mode ignores the new extent and still reports success.
        if (dc.st.nMapMode != MM_ISOTROPIC && dc.st.nMapMode != MM_ANISOTROPIC)
            return TRUE;
        if (x == 0 || y == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        dc.st.szWinExt = SIZE{x, y};
        // Here the viewport is refitted to the new window, starting from its present, perhaps
        // already shrunk, size. The order of calls therefore matters in MM_ISOTROPIC: from 1:1,
        // viewport 200 by 100 and then window 200 by 100 ends with a viewport of 100 by 50, while
        // window first and viewport second keeps 200 by 100.
        FixIsotropic(dc.st);
        return TRUE;
    });
}

BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE lpsz)
{
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        if (lpsz != nullptr)
            *lpsz = dc.st.szVpExt;
        return TRUE;
    });
}

BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE lpsz)
{
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        if (lpsz != nullptr)
            *lpsz = dc.st.szWinExt;
        return TRUE;
    });
}

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c)
{
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        // The points are converted in place. A null array or a count of 0 or less makes the loop
        // do nothing, and the call still succeeds.
        for (int i = 0; lppt != nullptr && i < c; ++i)
            lppt[i] = GdiLpToDp(dc, lppt[i]);
        return TRUE;
    });
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c)
{
    return GdiWithDc(hdc, FALSE, [=](DCOBJ& dc) {
        // Handles a null array and an empty count just as LPtoDP does.
        for (int i = 0; lppt != nullptr && i < c; ++i)
            lppt[i] = GdiDpToLp(dc, lppt[i]);
        return TRUE;
    });
}

// ---- Device capabilities ----

int WINAPI GetDeviceCaps(HDC hdc, int index)
{
    GDI_LOCK;
    // A null handle is allowed and asks about the display, while a handle that names no DC is an
    // error.
    DCOBJ* pDc = hdc == nullptr ? nullptr : GdiDc(hdc);
    if (hdc != nullptr && pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // A memory DC with a monochrome bitmap is a one-bit device.
    // The display's size is the screen's, as the system metrics give it.
    const int cxDisplay = GetSystemMetrics(SM_CXSCREEN);
    const int cyDisplay = GetSystemMetrics(SM_CYSCREEN);
    int nBits = 32;
    if (pDc != nullptr && (pDc->dckind == DCKIND::Info || pDc->dckind == DCKIND::Printer)) {
        // A printer, or its information context: its resolution and its page. The whole
        // page is printable, so the printable area starts at the paper's corner.
        switch (index) {
        case TECHNOLOGY: return DT_RASPRINTER;
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY: return 0;
        case RASTERCAPS: return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
        case TEXTCAPS: return TC_CR_90 | TC_CR_ANY | TC_SA_CONTIN;
        case NUMCOLORS: return -1;
        case COLORRES: return 24;
        // This reports the DC's own stored value, without the fallback to the display that
        // GdiDcDpiX has.
        case LOGPIXELSX: return pDc->nInfoDpiX;
        case LOGPIXELSY: return pDc->nInfoDpiY;
        case HORZRES:
        case PHYSICALWIDTH: return pDc->cxInfo;
        case VERTRES:
        case PHYSICALHEIGHT: return pDc->cyInfo;
        // Pixels become millimetres at 25.4 to the inch: a page 2550 pixels wide at 300 dpi is
        // 215.9 mm, reported as 216.
        case HORZSIZE: return static_cast<int>(std::lround(pDc->cxInfo * 25.4 / pDc->nInfoDpiX));
        case VERTSIZE: return static_cast<int>(std::lround(pDc->cyInfo * 25.4 / pDc->nInfoDpiY));
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        default: return 0;
        }
    }
    // The depth comes from the bitmap selected at the moment, so the answer can change when
    // another bitmap is selected into the DC.
    if (pDc != nullptr && pDc->dckind == DCKIND::Memory)
        if (BITMAPOBJ* pBmp = GdiBitmap(pDc->st.hBitmap); pBmp != nullptr && pBmp->bpp == 1)
            nBits = 1;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // The size follows from the set resolution and is not a measurement of the monitor: 1920
    // pixels at 96 dpi give 508 mm.
    case HORZSIZE: return static_cast<int>(std::lround(cxDisplay * 25.4 / s_nDpiX));
    case VERTSIZE: return static_cast<int>(std::lround(cyDisplay * 25.4 / s_nDpiY));
    case HORZRES: return cxDisplay;
    case VERTRES: return cyDisplay;
    case BITSPIXEL: return nBits;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return nBits == 1 ? 2 : -1;  // more than 8 bits per pixel: no fixed count
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal that belongs to the two sides above: the square root of 36 * 36 + 36 * 36 is
    // about 50.9, rounded to 51.
    case ASPECTXY: return 51;
    case CLIPCAPS: return 1;
    // Text is drawn from outlines: turned by any angle and scaled to any size.
    case TEXTCAPS: return TC_CR_90 | TC_CR_ANY | TC_SA_CONTIN;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    // Memory and window DCs report the display's resolution, the same value that GdiDcDpiX gives
    // SetMapMode for their metric scale.
    case LOGPIXELSX: return s_nDpiX;
    case LOGPIXELSY: return s_nDpiY;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    // These four describe the paper of a printing device, and a display has none.
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    default: return 0;
    }
}
