// caret.cpp: one caret per thread, its hide count, and its blinking: the caret's rectangle is
// inverted in its window to put it on and inverted again to take it off, so the pixels under
// it come back exactly.
#include "platform/win/caret.h"

#include "platform/win/clock.h"
#include "platform/win/ids.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <mutex>
#include <unordered_map>

namespace {

const HBITMAP kGreyCaret = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(1));

struct CARET {
    HWND hWnd = nullptr;
    HBITMAP hBitmap = nullptr;     // null: solid; kGreyCaret: grey; else the shape
    int cx = 0;
    int cy = 0;
    POINT pt{0, 0};                // client coordinates
    int nHide = 1;                 // HideCaret calls not yet undone
    int nPaintHide = 0;            // paints of its window under way
    bool bOn = false;              // inverted on the screen now
    ULONGLONG ullNextBlink = 0;    // when the blink turns next
};

struct CARETS {
    // Recursive: drawing a caret runs GDI calls, and the clock listener may tick while a
    // caret call on the same thread holds the lock.
    std::recursive_mutex lock;
    std::unordered_map<DWORD, CARET> byThread;
    int nListener = 0;
};

CARETS& Carets()
{
    static CARETS* s_pState = [] {
        auto* p = new CARETS;
        p->nListener = PlatClockAddListener([] { CaretTick(); });
        return p;
    }();
    return *s_pState;
}

bool CaretVisible(const CARET& c)
{
    return c.nHide == 0 && c.nPaintHide == 0;
}

// Inverts the caret's rectangle in its window: once puts it on, twice takes it off.
void CaretInvert(CARET& c)
{
    HDC hdc = GetDC(c.hWnd);
    if (hdc == nullptr)
        return;   // the window is gone: nothing left to draw on
    if (c.hBitmap == nullptr) {
        PatBlt(hdc, c.pt.x, c.pt.y, c.cx, c.cy, DSTINVERT);
    } else if (c.hBitmap == kGreyCaret) {
        // Every other pixel, in a checkerboard, like a grey caret.
        static const WORD s_aGrey[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        HBITMAP hbmGrey = CreateBitmap(8, 8, 1, 1, s_aGrey);
        HBRUSH hbr = CreatePatternBrush(hbmGrey);
        const COLORREF crText = SetTextColor(hdc, RGB(0, 0, 0));
        const COLORREF crBack = SetBkColor(hdc, RGB(255, 255, 255));
        HGDIOBJ hOld = SelectObject(hdc, hbr);
        PatBlt(hdc, c.pt.x, c.pt.y, c.cx, c.cy, PATINVERT);
        SelectObject(hdc, hOld);
        SetTextColor(hdc, crText);
        SetBkColor(hdc, crBack);
        DeleteObject(hbr);
        DeleteObject(hbmGrey);
    } else {
        // White pixels of the shape invert what is under them; black ones leave it.
        HDC hdcShape = CreateCompatibleDC(hdc);
        HGDIOBJ hOld = SelectObject(hdcShape, c.hBitmap);
        BitBlt(hdc, c.pt.x, c.pt.y, c.cx, c.cy, hdcShape, 0, 0, SRCINVERT);
        SelectObject(hdcShape, hOld);
        DeleteDC(hdcShape);
    }
    ReleaseDC(c.hWnd, hdc);
    c.bOn = !c.bOn;
}

void CaretTakeOff(CARET& c)
{
    if (c.bOn)
        CaretInvert(c);
}

// Puts a visible caret on at once and starts its blink over, as after a move or a show.
void CaretRestart(CARET& c)
{
    if (!CaretVisible(c))
        return;
    if (!c.bOn)
        CaretInvert(c);
    c.ullNextBlink = GetTickCount64() + GetCaretBlinkTime();
}

// The calling thread's caret, when there is one and (for a window given) it is in that window.
CARET* CaretOfThread(CARETS& s, HWND hWnd)
{
    auto it = s.byThread.find(GetCurrentThreadId());
    if (it == s.byThread.end())
        return nullptr;
    // A caret goes with its window.
    if (!IsWindow(it->second.hWnd)) {
        s.byThread.erase(it);
        return nullptr;
    }
    if (hWnd != nullptr && it->second.hWnd != hWnd)
        return nullptr;
    return &it->second;
}

// Runs f on the calling thread's caret (only when it is in hWnd, if one is given) under the
// carets' lock, and answers its result; FALSE with ERROR_ACCESS_DENIED when there is none.
template <class F>
BOOL WithCaret(HWND hWnd, F f)
{
    CARETS& s = Carets();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    CARET* pCaret = CaretOfThread(s, hWnd);
    if (pCaret == nullptr) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return f(*pCaret);
}

}  // namespace

BOOL WINAPI CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A caret lives in a window of the thread that makes it.
    if (GetWindowThreadProcessId(hWnd, nullptr) != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    CARET c;
    c.hWnd = hWnd;
    c.hBitmap = hBitmap;
    c.cx = nWidth;
    c.cy = nHeight;
    if (hBitmap != nullptr && hBitmap != kGreyCaret) {
        // A bitmap caret takes the bitmap's size.
        BITMAP bm{};
        if (GetObjectA(hBitmap, sizeof bm, &bm) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        c.cx = bm.bmWidth;
        c.cy = bm.bmHeight;
    }
    if (c.cx == 0)
        c.cx = GetSystemMetrics(SM_CXBORDER);
    if (c.cy == 0)
        c.cy = GetSystemMetrics(SM_CYBORDER);

    CARETS& s = Carets();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (CARET* pOld = CaretOfThread(s, nullptr))
        CaretTakeOff(*pOld);
    s.byThread[GetCurrentThreadId()] = c;
    return TRUE;
}

BOOL WINAPI DestroyCaret()
{
    return WithCaret(nullptr, [](CARET& c) {
        CaretTakeOff(c);
        Carets().byThread.erase(GetCurrentThreadId());
        return TRUE;
    });
}

BOOL WINAPI HideCaret(HWND hWnd)
{
    return WithCaret(hWnd, [](CARET& c) {
        ++c.nHide;
        CaretTakeOff(c);
        return TRUE;
    });
}

BOOL WINAPI ShowCaret(HWND hWnd)
{
    return WithCaret(hWnd, [](CARET& c) {
        // Showing a caret that is already shown changes nothing: the count never goes below 0.
        if (c.nHide == 0)
            return TRUE;
        --c.nHide;
        CaretRestart(c);
        return TRUE;
    });
}

BOOL WINAPI SetCaretPos(int X, int Y)
{
    return WithCaret(nullptr, [X, Y](CARET& c) {
        if (c.pt.x == X && c.pt.y == Y)
            return TRUE;
        CaretTakeOff(c);
        c.pt = POINT{X, Y};
        CaretRestart(c);
        return TRUE;
    });
}

BOOL WINAPI GetCaretPos(LPPOINT lpPoint)
{
    if (lpPoint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithCaret(nullptr, [lpPoint](CARET& c) {
        *lpPoint = c.pt;
        return TRUE;
    });
}

void CaretBeginPaint(HWND hWnd)
{
    CARETS& s = Carets();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    for (auto& [dwThread, c] : s.byThread) {
        if (c.hWnd != hWnd)
            continue;
        ++c.nPaintHide;
        CaretTakeOff(c);
    }
}

void CaretEndPaint(HWND hWnd)
{
    CARETS& s = Carets();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    for (auto& [dwThread, c] : s.byThread) {
        if (c.hWnd != hWnd || c.nPaintHide == 0)
            continue;
        --c.nPaintHide;
        CaretRestart(c);
    }
}

void CaretTick()
{
    CARETS& s = Carets();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    const ULONGLONG ullNow = GetTickCount64();
    const UINT uBlink = GetCaretBlinkTime();
    for (auto& [dwThread, c] : s.byThread) {
        if (!CaretVisible(c) || ullNow < c.ullNextBlink || !IsWindow(c.hWnd))
            continue;
        // A jump of several blink times turns the caret once per time passed: only the
        // parity shows on the screen.
        const ULONGLONG cTurns = 1 + (ullNow - c.ullNextBlink) / uBlink;
        if (cTurns % 2 == 1)
            CaretInvert(c);
        c.ullNextBlink += cTurns * uBlink;
    }
}

bool CaretGetRect(HWND* phWnd, RECT* prc)
{
    CARETS& s = Carets();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    const CARET* pCaret = CaretOfThread(s, nullptr);
    if (pCaret == nullptr)
        return false;
    *phWnd = pCaret->hWnd;
    *prc = RECT{pCaret->pt.x, pCaret->pt.y, pCaret->pt.x + pCaret->cx, pCaret->pt.y + pCaret->cy};
    return true;
}

bool PlatCaretIsOn()
{
    CARETS& s = Carets();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    CARET* pCaret = CaretOfThread(s, nullptr);
    return pCaret != nullptr && pCaret->bOn;
}

int PlatCaretHideCount()
{
    CARETS& s = Carets();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    CARET* pCaret = CaretOfThread(s, nullptr);
    return pCaret != nullptr ? pCaret->nHide : -1;
}
