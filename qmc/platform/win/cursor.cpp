// cursor.cpp: the standard cursors and icons as fixed handles, the current pointer shape and
// display count, the clip rectangle, and the record of beeps.
#include "platform/win/cursor.h"

#include "platform/win/gdiint.h"

#include "platform/win/input.h"
#include "platform/win/resource.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include <cstring>
#include <mutex>
#include <optional>

namespace {

constexpr DWORD kErrorResourceNameNotFound = 1814;   // ERROR_RESOURCE_NAME_NOT_FOUND
constexpr DWORD kErrorInvalidCursorHandle = 1402;   // ERROR_INVALID_CURSOR_HANDLE
constexpr size_t kMaxAlerts = 1024;

// Standard cursors and icons are numbered from 32512; their handles are that number plus a
// base for each kind, so a handle names its number without a table and no two kinds meet.
constexpr uintptr_t kCursorBase = 0x7F000000;
constexpr uintptr_t kIconBase = 0x7E000000;
// Cursors of the program's own resources: the base plus one more than their place in the list
// of loaded pictures, which are kept for the run (a loaded cursor is shared, as a system one is).
constexpr uintptr_t kResCursorBase = 0x7D000000;
constexpr size_t kMaxResCursors = 0x10000;
constexpr LONG kMaxCursorSide = 256;

constexpr UINT kStdCursors[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642, 32643,
                                32644, 32645, 32646, 32648, 32649, 32650, 32651};
constexpr UINT kStdIcons[] = {32512, 32513, 32514, 32515, 32516, 32517, 32518};

struct CURSORSTATE {
    std::mutex lock;
    HCURSOR hCurrent = reinterpret_cast<HCURSOR>(kCursorBase + 32512);
    int nShowCount = 0;
    std::optional<RECT> rcClip;
    std::vector<UINT> beeps;
    std::vector<PLATFLASH> flashes;
    std::unordered_map<HWND, bool> flashInverted;   // caption drawn the other way round now
    std::deque<PLATCURSORPIC> resCursors;
    std::vector<std::vector<BYTE>> resCursorBytes;   // each picture's resource, to share a load
};

CURSORSTATE& Cur()
{
    static CURSORSTATE* s_pState = new CURSORSTATE;
    return *s_pState;
}

template <size_t N>
bool CurKnown(const UINT (&aIds)[N], UINT uId)
{
    for (UINT u : aIds) {
        if (u == uId)
            return true;
    }
    return false;
}

// The standard number a resource name stands for, or 0 for a named (text) resource.
UINT CurStdNumber(LPCSTR lpName)
{
    const auto u = reinterpret_cast<uintptr_t>(lpName);
    return u != 0 && u < 0x10000 ? static_cast<UINT>(u) : 0;
}

HICON CurLoad(HINSTANCE hInstance, LPCSTR lpName, uintptr_t uBase, bool bKnown)
{
    if (hInstance != nullptr || !bKnown) {
        SetLastError(kErrorResourceNameNotFound);
        return nullptr;
    }
    return reinterpret_cast<HICON>(uBase + CurStdNumber(lpName));
}

// The picture of a loaded resource cursor, or null for any other handle.
const PLATCURSORPIC* CurResPicture(CURSORSTATE& c, HCURSOR hCursor)
{
    const auto u = reinterpret_cast<uintptr_t>(hCursor);
    if (u <= kResCursorBase || u - kResCursorBase > c.resCursors.size())
        return nullptr;
    return &c.resCursors[u - kResCursorBase - 1];
}

// A cursor of the program's own resources: the resource read and checked, and the same handle
// for the same bytes on every later load.
HCURSOR CurLoadResource(HINSTANCE hInstance, LPCSTR lpName)
{
    const HRSRC hRes = FindResourceA(hInstance, lpName, RT_CURSOR);
    if (hRes == nullptr)
        return nullptr;   // FindResourceA said why
    const DWORD cb = SizeofResource(hInstance, hRes);
    const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(hInstance, hRes)));
    PLATCURSORPIC pic;
    if (p == nullptr || !PlatCursorParse(p, cb, pic)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    std::vector<BYTE> bytes(p, p + cb);
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    for (size_t i = 0; i < c.resCursorBytes.size(); ++i) {
        if (c.resCursorBytes[i] == bytes)
            return reinterpret_cast<HCURSOR>(kResCursorBase + i + 1);
    }
    if (c.resCursors.size() >= kMaxResCursors) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    c.resCursors.push_back(std::move(pic));
    c.resCursorBytes.push_back(std::move(bytes));
    return reinterpret_cast<HCURSOR>(kResCursorBase + c.resCursors.size());
}

}  // namespace

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    if (hInstance != nullptr)
        return CurLoadResource(hInstance, lpCursorName);
    return CurLoad(hInstance, lpCursorName, kCursorBase, CurKnown(kStdCursors, CurStdNumber(lpCursorName)));
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName)
{
    return CurLoad(hInstance, lpIconName, kIconBase, CurKnown(kStdIcons, CurStdNumber(lpIconName)));
}

BOOL WINAPI DestroyCursor(HCURSOR hCursor)
{
    // Standard and resource cursors are shared and stay for the run.
    if (PlatCursorStdId(hCursor) != 0)
        return TRUE;
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    if (CurResPicture(c, hCursor) != nullptr)
        return TRUE;
    SetLastError(kErrorInvalidCursorHandle);
    return FALSE;
}

BOOL WINAPI DestroyIcon(HICON hIcon)
{
    const auto u = reinterpret_cast<uintptr_t>(hIcon);
    if (u > kIconBase && CurKnown(kStdIcons, static_cast<UINT>(u - kIconBase)))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

HCURSOR WINAPI SetCursor(HCURSOR hCursor)
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    HCURSOR hWas = c.hCurrent;
    c.hCurrent = hCursor;
    return hWas;
}

HCURSOR WINAPI GetCursor()
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.hCurrent;
}

int WINAPI ShowCursor(BOOL bShow)
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    c.nShowCount += bShow ? 1 : -1;
    return c.nShowCount;
}

int PlatCursorShowCount()
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.nShowCount;
}

BOOL WINAPI ClipCursor(const RECT* lpRect)
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    if (lpRect == nullptr) {
        c.rcClip.reset();
        return TRUE;
    }
    if (lpRect->right <= lpRect->left || lpRect->bottom <= lpRect->top) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    c.rcClip = *lpRect;
    return TRUE;
}

BOOL WINAPI GetClipCursor(LPRECT lpRect)
{
    if (lpRect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    // A free pointer is clipped to the screen.
    *lpRect = c.rcClip ? *c.rcClip : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

BOOL WINAPI MessageBeep(UINT uType)
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.beeps.size() < kMaxAlerts)
        c.beeps.push_back(uType);
    return TRUE;
}

BOOL WINAPI GetCursorPos(LPPOINT lpPoint)
{
    if (lpPoint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpPoint = InputCursorPos();
    return TRUE;
}

BOOL WINAPI SetCursorPos(int X, int Y)
{
    RECT rcClip{};
    GetClipCursor(&rcClip);
    // The pointer stays on pixels inside the clip: right and bottom edges are outside it.
    X = std::clamp<int>(X, rcClip.left, rcClip.right - 1);
    Y = std::clamp<int>(Y, rcClip.top, rcClip.bottom - 1);
    InputMouseMove(X, Y);
    return TRUE;
}

namespace {

// Records a flash and turns the window's caption state; answers whether the caption showed
// active before.
BOOL CurFlash(HWND hWnd, DWORD dwFlags, UINT uCount)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool bActive = GetActiveWindow() == hWnd;
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    bool& bInverted = c.flashInverted[hWnd];
    const bool bShowedActive = bActive != bInverted;
    bInverted = (dwFlags & FLASHW_CAPTION) != 0 ? !bInverted : false;
    if (c.flashes.size() < kMaxAlerts)
        c.flashes.push_back(PLATFLASH{hWnd, dwFlags, uCount});
    return bShowedActive ? TRUE : FALSE;
}

struct STDICONLOOK {
    UINT uId;
    COLORREF crDisc;
    const char* pszSign;
};

// What each standard icon shows: a coloured disc and a sign in white.
constexpr STDICONLOOK kIconLooks[] = {
    {32512, RGB(255, 255, 255), ""},     // IDI_APPLICATION: a plain white disc
    {32513, RGB(200, 30, 30), "X"},      // IDI_HAND
    {32514, RGB(30, 90, 200), "?"},      // IDI_QUESTION
    {32515, RGB(240, 190, 0), "!"},      // IDI_EXCLAMATION
    {32516, RGB(30, 90, 200), "i"},      // IDI_ASTERISK
    {32517, RGB(0, 120, 215), "W"},      // IDI_WINLOGO
    {32518, RGB(0, 120, 215), "S"},      // IDI_SHIELD
};

}  // namespace

BOOL WINAPI FlashWindow(HWND hWnd, BOOL bInvert)
{
    return CurFlash(hWnd, bInvert ? FLASHW_CAPTION : FLASHW_STOP, bInvert ? 1 : 0);
}

BOOL WINAPI FlashWindowEx(PFLASHWINFO pfwi)
{
    if (pfwi == nullptr || pfwi->cbSize != sizeof(FLASHWINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return CurFlash(pfwi->hwnd, pfwi->dwFlags, pfwi->uCount);
}

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                       UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags)
{
    const auto u = reinterpret_cast<uintptr_t>(hIcon);
    const STDICONLOOK* pLook = nullptr;
    for (const STDICONLOOK& look : kIconLooks) {
        if (u == kIconBase + look.uId)
            pLook = &look;
    }
    if (pLook == nullptr) {
        SetLastError(kErrorInvalidCursorHandle);
        return FALSE;
    }
    const int cx = cxWidth > 0 ? cxWidth : GetSystemMetrics(SM_CXICON);
    const int cy = cyWidth > 0 ? cyWidth : GetSystemMetrics(SM_CYICON);
    // A metafile keeps the icon as one call, so that it is drawn whole with the metrics of the
    // context it is played on (its sign centred there, not where the recording DC measured it).
    if (GdiMetaCall(hdc, kMfDrawIcon, {xLeft, yTop, cx, cy, static_cast<LONG>(pLook->uId), static_cast<LONG>(diFlags)}))
        return TRUE;
    HBRUSH hbrDisc = CreateSolidBrush(pLook->crDisc);
    HGDIOBJ hOldBrush = SelectObject(hdc, hbrDisc);
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    const BOOL bOk = Ellipse(hdc, xLeft, yTop, xLeft + cx, yTop + cy);
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hbrDisc);
    if (!bOk)
        return FALSE;
    if (pLook->pszSign[0] == '\0')
        return TRUE;
    LOGFONTA lf{};
    lf.lfHeight = -(cy * 3 / 4);
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT hFont = CreateFontIndirectA(&lf);
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOld = SetTextColor(hdc, RGB(255, 255, 255));
    RECT rc{xLeft, yTop, xLeft + cx, yTop + cy};
    DrawTextA(hdc, pLook->pszSign, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
    return TRUE;
}

BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon)
{
    return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

UINT PlatCursorStdId(HCURSOR hCursor)
{
    const auto u = reinterpret_cast<uintptr_t>(hCursor);
    if (u <= kCursorBase || !CurKnown(kStdCursors, static_cast<UINT>(u - kCursorBase)))
        return 0;
    return static_cast<UINT>(u - kCursorBase);
}

bool PlatCursorParse(const BYTE* p, DWORD cb, PLATCURSORPIC& pic)
{
    constexpr DWORD kHotSpot = 4;
    BITMAPINFOHEADER h{};
    if (p == nullptr || cb < kHotSpot + sizeof(h))
        return false;
    WORD awHot[2];
    std::memcpy(awHot, p, sizeof(awHot));
    std::memcpy(&h, p + kHotSpot, sizeof(h));
    // One bit a pixel, the picture above its mask: an even height, both halves the same size.
    if (h.biSize < sizeof(h) || h.biSize > cb - kHotSpot || h.biBitCount != 1 || h.biPlanes != 1 ||
        h.biCompression != BI_RGB || h.biWidth <= 0 || h.biWidth > kMaxCursorSide || h.biHeight <= 0 ||
        h.biHeight % 2 != 0 || h.biHeight / 2 > kMaxCursorSide || h.biClrUsed > 2)
        return false;
    const LONG cx = h.biWidth;
    const LONG cy = h.biHeight / 2;
    if (awHot[0] >= cx || awHot[1] >= cy)
        return false;
    const DWORD cbStride = static_cast<DWORD>(((cx + 31) / 32) * 4);
    const DWORD offBits = kHotSpot + h.biSize + 2 * sizeof(RGBQUAD);
    if (offBits > cb || cb - offBits < cbStride * static_cast<DWORD>(2 * cy))
        return false;
    pic.xHot = awHot[0];
    pic.yHot = awHot[1];
    pic.cx = cx;
    pic.cy = cy;
    pic.picture.assign(static_cast<size_t>(cx * cy), 0);
    pic.mask.assign(static_cast<size_t>(cx * cy), 0);
    const BYTE* pXor = p + offBits;
    const BYTE* pAnd = pXor + cbStride * static_cast<DWORD>(cy);
    for (LONG y = 0; y < cy; ++y) {
        const LONG yRow = cy - 1 - y;   // rows are stored from the bottom up
        for (LONG x = 0; x < cx; ++x) {
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            const size_t i = static_cast<size_t>(y * cx + x);
            pic.picture[i] = (pXor[yRow * cbStride + x / 8] & bit) != 0 ? 1 : 0;
            pic.mask[i] = (pAnd[yRow * cbStride + x / 8] & bit) != 0 ? 1 : 0;
        }
    }
    return true;
}

bool PlatCursorPicture(HCURSOR hCursor, PLATCURSORPIC& pic)
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    const PLATCURSORPIC* p = CurResPicture(c, hCursor);
    if (p == nullptr)
        return false;
    pic = *p;
    return true;
}

std::vector<UINT> PlatBeeps()
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.beeps;
}

void PlatCursorReset()
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    c.hCurrent = reinterpret_cast<HCURSOR>(kCursorBase + 32512);
    c.nShowCount = 0;
    c.rcClip.reset();
    c.beeps.clear();
    c.flashes.clear();
    c.flashInverted.clear();
}

std::vector<PLATFLASH> PlatFlashes()
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.flashes;
}
