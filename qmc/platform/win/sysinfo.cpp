// sysinfo.cpp: the table of system metrics and colours, the double-click and caret-blink
// times, and the derived metrics that follow the screen size and the work area.
#include "platform/win/sysinfo.h"

#include "platform/win/gdiint.h"
#include "platform/win/library.h"
#include "platform/win/rect.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

constexpr int kMetricSlots = SM_CMETRICS + 1;
constexpr UINT kDefaultDoubleClickMs = 500;
constexpr UINT kDefaultCaretBlinkMs = 530;
constexpr int kDefaultTaskbarHeight = 30;
constexpr DWORD kErrorInvalidSpiValue = 1439;   // ERROR_INVALID_SPI_VALUE
// The primary monitor's handle: a fixed value no other handle takes; the monitors of a list
// that a test sets follow it (0x10002, ...).
constexpr uintptr_t kPrimaryMonitorValue = 0x10001;
constexpr size_t kMaxMonitors = 64;

constexpr COLORREF Rgb(int r, int g, int b)
{
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

struct SYSINFO {
    std::mutex lock;
    std::array<int, kMetricSlots> aMetric{};
    std::array<bool, kMetricSlots> aPinned{};   // a derived metric a test has set: it stops following
    std::array<COLORREF, kSysColorCount> aColor{};
    UINT uDoubleClickMs = kDefaultDoubleClickMs;
    UINT uCaretBlinkMs = kDefaultCaretBlinkMs;
    int cyTaskbar = kDefaultTaskbarHeight;
    std::optional<RECT> rcWorkSet;                // set by SPI_SETWORKAREA
    std::vector<PLATMONITOR> monitors;            // set by a test; empty: the screen alone
    UINT uWheelLines = 3;
    LOGFONTA lfCaption{}, lfSmCaption{}, lfMenu{}, lfStatus{}, lfMessage{}, lfIconTitle{};
};

// The interface fonts: 9 points (12 pixels at 96 dpi) Arial, bold in captions.
LOGFONTA SysFont(LONG lWeight)
{
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = lWeight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

void SysFillDefaultFonts(SYSINFO& s)
{
    s.lfCaption = SysFont(FW_BOLD);
    s.lfSmCaption = SysFont(FW_BOLD);
    s.lfMenu = SysFont(FW_NORMAL);
    s.lfStatus = SysFont(FW_NORMAL);
    s.lfMessage = SysFont(FW_NORMAL);
    s.lfIconTitle = SysFont(FW_NORMAL);
}

// The metrics of a plain 96-pixels-per-inch desktop of 1280 by 1024 pixels with one monitor,
// a wheel mouse and thin window frames.
void SysFillDefaultMetrics(SYSINFO& s)
{
    s.aMetric.fill(0);
    s.aPinned.fill(false);
    auto set = [&s](int nIndex, int nValue) { s.aMetric[nIndex] = nValue; };
    set(SM_CXSCREEN, 1280);
    set(SM_CYSCREEN, 1024);
    set(SM_CXVSCROLL, 16);
    set(SM_CYHSCROLL, 16);
    set(SM_CYVSCROLL, 16);
    set(SM_CXHSCROLL, 16);
    set(SM_CYVTHUMB, 16);
    set(SM_CXHTHUMB, 16);
    set(SM_CYCAPTION, 19);
    set(SM_CXBORDER, 1);
    set(SM_CYBORDER, 1);
    set(SM_CXDLGFRAME, 3);
    set(SM_CYDLGFRAME, 3);
    set(SM_CXFRAME, 4);
    set(SM_CYFRAME, 4);
    set(SM_CXEDGE, 2);
    set(SM_CYEDGE, 2);
    set(SM_CXPADDEDBORDER, 0);
    set(SM_CXICON, 32);
    set(SM_CYICON, 32);
    set(SM_CXSMICON, 16);
    set(SM_CYSMICON, 16);
    set(SM_CXCURSOR, 32);
    set(SM_CYCURSOR, 32);
    set(SM_CYMENU, 19);
    set(SM_CXMENUSIZE, 18);
    set(SM_CYMENUSIZE, 18);
    set(SM_CXMENUCHECK, 13);
    set(SM_CYMENUCHECK, 13);
    set(SM_CXSIZE, 18);
    set(SM_CYSIZE, 18);
    set(SM_CYSMCAPTION, 15);
    set(SM_CXSMSIZE, 12);
    set(SM_CYSMSIZE, 14);
    set(SM_CXMIN, 112);
    set(SM_CYMIN, 27);
    set(SM_CXMINTRACK, 112);
    set(SM_CYMINTRACK, 27);
    set(SM_CXMINIMIZED, 160);
    set(SM_CYMINIMIZED, 24);
    set(SM_CXMINSPACING, 160);
    set(SM_CYMINSPACING, 24);
    set(SM_CXICONSPACING, 75);
    set(SM_CYICONSPACING, 75);
    set(SM_CXDOUBLECLK, 4);
    set(SM_CYDOUBLECLK, 4);
    set(SM_CXDRAG, 4);
    set(SM_CYDRAG, 4);
    set(SM_CXFOCUSBORDER, 1);
    set(SM_CYFOCUSBORDER, 1);
    set(SM_MOUSEPRESENT, 1);
    set(SM_MOUSEWHEELPRESENT, 1);
    set(SM_MOUSEHORIZONTALWHEELPRESENT, 1);
    set(SM_CMOUSEBUTTONS, 3);
    set(SM_CMONITORS, 1);
    set(SM_SAMEDISPLAYFORMAT, 1);
    set(SM_NETWORK, 1);
    set(SM_SHOWSOUNDS, 0);
    set(SM_SWAPBUTTON, 0);
}

// A plain light theme: white windows, light grey faces, black text, a blue selection.
void SysFillDefaultColors(SYSINFO& s)
{
    s.aColor = {
        Rgb(200, 200, 200),  // COLOR_SCROLLBAR
        Rgb(58, 110, 165),   // COLOR_BACKGROUND
        Rgb(153, 180, 209),  // COLOR_ACTIVECAPTION
        Rgb(191, 205, 219),  // COLOR_INACTIVECAPTION
        Rgb(240, 240, 240),  // COLOR_MENU
        Rgb(255, 255, 255),  // COLOR_WINDOW
        Rgb(100, 100, 100),  // COLOR_WINDOWFRAME
        Rgb(0, 0, 0),        // COLOR_MENUTEXT
        Rgb(0, 0, 0),        // COLOR_WINDOWTEXT
        Rgb(0, 0, 0),        // COLOR_CAPTIONTEXT
        Rgb(180, 180, 180),  // COLOR_ACTIVEBORDER
        Rgb(244, 247, 252),  // COLOR_INACTIVEBORDER
        Rgb(171, 171, 171),  // COLOR_APPWORKSPACE
        Rgb(0, 120, 215),    // COLOR_HIGHLIGHT
        Rgb(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        Rgb(240, 240, 240),  // COLOR_BTNFACE
        Rgb(160, 160, 160),  // COLOR_BTNSHADOW
        Rgb(109, 109, 109),  // COLOR_GRAYTEXT
        Rgb(0, 0, 0),        // COLOR_BTNTEXT
        Rgb(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
        Rgb(255, 255, 255),  // COLOR_BTNHIGHLIGHT
        Rgb(105, 105, 105),  // COLOR_3DDKSHADOW
        Rgb(227, 227, 227),  // COLOR_3DLIGHT
        Rgb(0, 0, 0),        // COLOR_INFOTEXT
        Rgb(255, 255, 225),  // COLOR_INFOBK
        Rgb(0, 0, 0),        // 25: no colour is kept here
        Rgb(0, 102, 204),    // COLOR_HOTLIGHT
        Rgb(185, 209, 234),  // COLOR_GRADIENTACTIVECAPTION
        Rgb(215, 228, 242),  // COLOR_GRADIENTINACTIVECAPTION
        Rgb(51, 153, 255),   // COLOR_MENUHILIGHT
        Rgb(240, 240, 240),  // COLOR_MENUBAR
    };
}

SYSINFO& Sys()
{
    static SYSINFO* s_pSys = [] {
        auto* p = new SYSINFO;
        SysFillDefaultMetrics(*p);
        SysFillDefaultColors(*p);
        SysFillDefaultFonts(*p);
        return p;
    }();
    return *s_pSys;
}

RECT SysScreenLocked(const SYSINFO& s)
{
    return RECT{0, 0, s.aMetric[SM_CXSCREEN], s.aMetric[SM_CYSCREEN]};
}

RECT SysWorkAreaLocked(const SYSINFO& s)
{
    const int cx = s.aMetric[SM_CXSCREEN];
    const int cy = s.aMetric[SM_CYSCREEN];
    if (s.rcWorkSet) {
        // Kept inside the screen, which may have shrunk since.
        const RECT& r = *s.rcWorkSet;
        RECT rc{std::max(0, r.left), std::max(0, r.top), std::min(cx, r.right), std::min(cy, r.bottom)};
        if (rc.right > rc.left && rc.bottom > rc.top)
            return rc;
    }
    const int cyBar = s.cyTaskbar < 0 ? 0 : (s.cyTaskbar > cy ? cy : s.cyTaskbar);
    return RECT{0, 0, cx, cy - cyBar};
}

bool SysIsDerived(int nIndex)
{
    switch (nIndex) {
    case SM_CXFULLSCREEN: case SM_CYFULLSCREEN: case SM_CXMAXIMIZED: case SM_CYMAXIMIZED:
    case SM_CXVIRTUALSCREEN: case SM_CYVIRTUALSCREEN: case SM_CXMAXTRACK: case SM_CYMAXTRACK:
        return true;
    default:
        return false;
    }
}

// A maximised window's frame hangs off the work area by the sizing border on each side, so
// the maximised size is the work area plus two frames.
int SysDerivedLocked(const SYSINFO& s, int nIndex)
{
    const RECT rcWork = SysWorkAreaLocked(s);
    const int cxFrame = s.aMetric[SM_CXFRAME] + s.aMetric[SM_CXPADDEDBORDER];
    const int cyFrame = s.aMetric[SM_CYFRAME] + s.aMetric[SM_CXPADDEDBORDER];
    switch (nIndex) {
    case SM_CXFULLSCREEN: return rcWork.right - rcWork.left;
    case SM_CYFULLSCREEN: return rcWork.bottom - rcWork.top - s.aMetric[SM_CYCAPTION];
    case SM_CXMAXIMIZED: return rcWork.right - rcWork.left + 2 * cxFrame;
    case SM_CYMAXIMIZED: return rcWork.bottom - rcWork.top + 2 * cyFrame;
    case SM_CXVIRTUALSCREEN: return s.aMetric[SM_CXSCREEN];
    case SM_CYVIRTUALSCREEN: return s.aMetric[SM_CYSCREEN];
    case SM_CXMAXTRACK: return s.aMetric[SM_CXSCREEN] + 2 * cxFrame;
    case SM_CYMAXTRACK: return s.aMetric[SM_CYSCREEN] + 2 * cyFrame;
    default: return s.aMetric[nIndex];
    }
}

}  // namespace

int WINAPI GetSystemMetrics(int nIndex)
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    if (nIndex == SM_REMOTESESSION)
        return 0;
    if (nIndex < 0 || nIndex >= kMetricSlots)
        return 0;
    if (s.aPinned[nIndex])
        return s.aMetric[nIndex];
    return SysDerivedLocked(s, nIndex);
}

DWORD WINAPI GetSysColor(int nIndex)
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return 0;
    return s.aColor[nIndex];
}

HBRUSH WINAPI GetSysColorBrush(int nIndex)
{
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return nullptr;
    // Read before the GDI lock: the system information lock is never held while another is
    // taken, since the drawing layer reads system colours under its own lock.
    const COLORREF clr = GetSysColor(nIndex);
    // One stock brush per colour, made on first request and kept under the GDI lock; it
    // follows later colour changes as the system's brushes do. DeleteObject leaves stock
    // objects alone.
    static std::array<HBRUSH, kSysColorCount> s_aBrush{};
    GDI_LOCK;
    if (BRUSHOBJ* pBrush = GdiBrush(s_aBrush[nIndex])) {
        pBrush->cr = clr;
        return s_aBrush[nIndex];
    }
    auto pBrush = std::make_unique<BRUSHOBJ>();
    pBrush->style = BS_SOLID;
    pBrush->cr = clr;
    pBrush->bStock = true;
    s_aBrush[nIndex] = static_cast<HBRUSH>(GdiInsert(std::move(pBrush)));
    return s_aBrush[nIndex];
}

BOOL WINAPI SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues)
{
    if (cElements < 0 || (cElements > 0 && (lpaElements == nullptr || lpaRgbValues == nullptr))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (int i = 0; i < cElements; ++i) {
        if (lpaElements[i] < 0 || lpaElements[i] >= kSysColorCount) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    for (int i = 0; i < cElements; ++i)
        s.aColor[lpaElements[i]] = lpaRgbValues[i] & 0x00FFFFFF;
    return TRUE;
}

UINT WINAPI GetDoubleClickTime()
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.uDoubleClickMs;
}

BOOL WINAPI SetDoubleClickTime(UINT uInterval)
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    s.uDoubleClickMs = uInterval == 0 ? kDefaultDoubleClickMs : uInterval;
    return TRUE;
}

UINT WINAPI GetCaretBlinkTime()
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.uCaretBlinkMs;
}

BOOL WINAPI SetCaretBlinkTime(UINT uMSeconds)
{
    if (uMSeconds == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    s.uCaretBlinkMs = uMSeconds;
    return TRUE;
}

void PlatSetSystemMetric(int nIndex, int nValue)
{
    if (nIndex < 0 || nIndex >= kMetricSlots)
        return;
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    s.aMetric[nIndex] = nValue;
    s.aPinned[nIndex] = SysIsDerived(nIndex);
}

void PlatSetSysColor(int nIndex, COLORREF clr)
{
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return;
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    s.aColor[nIndex] = clr & 0x00FFFFFF;
}

void PlatSetTaskbarHeight(int cyTaskbar)
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    s.cyTaskbar = cyTaskbar < 0 ? 0 : cyTaskbar;
    s.rcWorkSet.reset();
}

RECT PlatWorkArea()
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    return SysWorkAreaLocked(s);
}

void PlatSysInfoReset()
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    SysFillDefaultMetrics(s);
    SysFillDefaultColors(s);
    SysFillDefaultFonts(s);
    s.uDoubleClickMs = kDefaultDoubleClickMs;
    s.uCaretBlinkMs = kDefaultCaretBlinkMs;
    s.cyTaskbar = kDefaultTaskbarHeight;
    s.rcWorkSet.reset();
    s.uWheelLines = 3;
    s.monitors.clear();
}

void PlatSetMonitors(const std::vector<PLATMONITOR>& monitors)
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    s.monitors.assign(monitors.begin(), monitors.begin() + std::min(monitors.size(), kMaxMonitors));
}

namespace {

// Writes a value for a GET action; FALSE with ERROR_INVALID_PARAMETER without a place for it.
template <class T>
BOOL SysAnswer(PVOID pvParam, T value)
{
    if (pvParam == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::memcpy(pvParam, &value, sizeof value);
    return TRUE;
}

}  // namespace

// The frame and caption sizes as the record gives them: the metrics of the caption, small
// caption and menu bar are the button heights plus the one-pixel line under them, and the
// sizing frame is the border width outside the dialog frame.
void SysNonClientLocked(const SYSINFO& s, NONCLIENTMETRICSA* pncm)
{
    const auto& m = s.aMetric;
    pncm->iBorderWidth = m[SM_CXFRAME] - m[SM_CXDLGFRAME];
    pncm->iScrollWidth = m[SM_CXVSCROLL];
    pncm->iScrollHeight = m[SM_CYHSCROLL];
    pncm->iCaptionWidth = m[SM_CXSIZE];
    pncm->iCaptionHeight = m[SM_CYSIZE];
    pncm->lfCaptionFont = s.lfCaption;
    pncm->iSmCaptionWidth = m[SM_CXSMSIZE];
    pncm->iSmCaptionHeight = m[SM_CYSMSIZE];
    pncm->lfSmCaptionFont = s.lfSmCaption;
    pncm->iMenuWidth = m[SM_CXMENUSIZE];
    pncm->iMenuHeight = m[SM_CYMENUSIZE];
    pncm->lfMenuFont = s.lfMenu;
    pncm->lfStatusFont = s.lfStatus;
    pncm->lfMessageFont = s.lfMessage;
}

void SysSetNonClientLocked(SYSINFO& s, const NONCLIENTMETRICSA& ncm)
{
    auto& m = s.aMetric;
    m[SM_CXFRAME] = m[SM_CYFRAME] = ncm.iBorderWidth + m[SM_CXDLGFRAME];
    m[SM_CXVSCROLL] = m[SM_CXHSCROLL] = ncm.iScrollWidth;
    m[SM_CYHSCROLL] = m[SM_CYVSCROLL] = ncm.iScrollHeight;
    m[SM_CXSIZE] = ncm.iCaptionWidth;
    m[SM_CYSIZE] = ncm.iCaptionHeight;
    m[SM_CYCAPTION] = ncm.iCaptionHeight + 1;
    m[SM_CXSMSIZE] = ncm.iSmCaptionWidth;
    m[SM_CYSMSIZE] = ncm.iSmCaptionHeight;
    m[SM_CYSMCAPTION] = ncm.iSmCaptionHeight + 1;
    m[SM_CXMENUSIZE] = ncm.iMenuWidth;
    m[SM_CYMENUSIZE] = ncm.iMenuHeight;
    m[SM_CYMENU] = ncm.iMenuHeight + 1;
    s.lfCaption = ncm.lfCaptionFont;
    s.lfSmCaption = ncm.lfSmCaptionFont;
    s.lfMenu = ncm.lfMenuFont;
    s.lfStatus = ncm.lfStatusFont;
    s.lfMessage = ncm.lfMessageFont;
}

BOOL WINAPI SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    SYSINFO& s = Sys();
    std::unique_lock<std::mutex> guard(s.lock);
    switch (uiAction) {
    case SPI_GETNONCLIENTMETRICS: {
        auto* pncm = static_cast<NONCLIENTMETRICSA*>(pvParam);
        if (pncm == nullptr || pncm->cbSize != sizeof(NONCLIENTMETRICSA)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        SysNonClientLocked(s, pncm);
        return TRUE;
    }
    case SPI_SETNONCLIENTMETRICS: {
        const auto* pncm = static_cast<const NONCLIENTMETRICSA*>(pvParam);
        if (pncm == nullptr || pncm->cbSize != sizeof(NONCLIENTMETRICSA) || pncm->iBorderWidth < 0 ||
            pncm->iCaptionHeight < 0 || pncm->iMenuHeight < 0 || pncm->iSmCaptionHeight < 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        SysSetNonClientLocked(s, *pncm);
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        return SysAnswer(pvParam, s.lfIconTitle);
    case SPI_GETWORKAREA:
        return SysAnswer(pvParam, SysWorkAreaLocked(s));
    case SPI_SETWORKAREA: {
        if (pvParam == nullptr) {
            s.rcWorkSet.reset();   // back to the screen less the task bar
            return TRUE;
        }
        const RECT rc = *static_cast<const RECT*>(pvParam);
        if (rc.right <= rc.left || rc.bottom <= rc.top) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        s.rcWorkSet = rc;
        return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES:
        return SysAnswer(pvParam, s.uWheelLines);
    case SPI_SETWHEELSCROLLLINES:
        s.uWheelLines = uiParam;
        return TRUE;
    case SPI_GETWHEELSCROLLCHARS:
        return SysAnswer(pvParam, UINT{3});
    case SPI_GETKEYBOARDDELAY:
        return SysAnswer(pvParam, int{1});            // 0 (250 ms) to 3 (1 s)
    case SPI_GETKEYBOARDSPEED:
        return SysAnswer(pvParam, DWORD{31});         // the fastest repeat
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETFONTSMOOTHING:
    case SPI_GETBEEP:
        return SysAnswer(pvParam, BOOL{TRUE});
    case SPI_GETMENUDROPALIGNMENT:
    case SPI_GETSHOWSOUNDS:
    case SPI_GETSNAPTODEFBUTTON:
    case SPI_GETMENUANIMATION:
    case SPI_GETKEYBOARDCUES:
    case SPI_GETFLATMENU:
        return SysAnswer(pvParam, BOOL{FALSE});
    case SPI_GETBORDER:
        return SysAnswer(pvParam, int{1});
    case SPI_GETMENUSHOWDELAY:
    case SPI_GETMOUSEHOVERTIME:
        return SysAnswer(pvParam, UINT{400});
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
        return SysAnswer(pvParam, UINT{4});
    case SPI_GETCARETWIDTH:
        return SysAnswer(pvParam, DWORD{1});
    case SPI_ICONHORIZONTALSPACING:
    case SPI_ICONVERTICALSPACING:
        // With a place to write, the spacing is read; without one, uiParam sets it (ignored).
        if (pvParam == nullptr)
            return TRUE;
        return SysAnswer(pvParam, s.aMetric[uiAction == SPI_ICONHORIZONTALSPACING ? SM_CXICONSPACING : SM_CYICONSPACING]);
    default:
        SetLastError(kErrorInvalidSpiValue);
        return FALSE;
    }
}

namespace {

HMONITOR SysMonitorHandle(size_t i)
{
    return reinterpret_cast<HMONITOR>(kPrimaryMonitorValue + i);
}

// The monitors as they stand: the test's list, or the screen with its work area.
std::vector<PLATMONITOR> SysMonitors()
{
    SYSINFO& s = Sys();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.monitors.empty())
        return s.monitors;
    return {PLATMONITOR{SysScreenLocked(s), SysWorkAreaLocked(s)}};
}

// The distance from a rectangle to a monitor along each axis, 0 where they overlap; squared
// and summed it orders the monitors by nearness.
long long SysRectDistance(const RECT& rc, const RECT& rcMon)
{
    const long long dx = rc.right <= rcMon.left ? rcMon.left - rc.right + 1
                         : rc.left >= rcMon.right ? rc.left - rcMon.right + 1 : 0;
    const long long dy = rc.bottom <= rcMon.top ? rcMon.top - rc.bottom + 1
                         : rc.top >= rcMon.bottom ? rc.top - rcMon.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

// The monitor for something that meets none: none, the primary or the nearest.
HMONITOR SysMonitorFallback(const std::vector<PLATMONITOR>& mons, const RECT& rc, DWORD dwFlags)
{
    if (dwFlags == MONITOR_DEFAULTTONULL)
        return nullptr;
    if (dwFlags != MONITOR_DEFAULTTONEAREST)
        return SysMonitorHandle(0);
    size_t iBest = 0;
    for (size_t i = 1; i < mons.size(); ++i) {
        if (SysRectDistance(rc, mons[i].rcMonitor) < SysRectDistance(rc, mons[iBest].rcMonitor))
            iBest = i;
    }
    return SysMonitorHandle(iBest);
}

}  // namespace

HMONITOR WINAPI MonitorFromPoint(POINT pt, DWORD dwFlags)
{
    const std::vector<PLATMONITOR> mons = SysMonitors();
    for (size_t i = 0; i < mons.size(); ++i) {
        if (PtInRect(&mons[i].rcMonitor, pt))
            return SysMonitorHandle(i);
    }
    return SysMonitorFallback(mons, RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}, dwFlags);
}

HMONITOR WINAPI MonitorFromRect(LPCRECT lprc, DWORD dwFlags)
{
    if (lprc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The monitor that holds the largest part of the rectangle.
    const std::vector<PLATMONITOR> mons = SysMonitors();
    long long best = 0;
    HMONITOR hBest = nullptr;
    for (size_t i = 0; i < mons.size(); ++i) {
        RECT rcMeet;
        if (!IntersectRect(&rcMeet, &mons[i].rcMonitor, lprc))
            continue;
        const long long area = static_cast<long long>(rcMeet.right - rcMeet.left) * (rcMeet.bottom - rcMeet.top);
        if (area > best) {
            best = area;
            hBest = SysMonitorHandle(i);
        }
    }
    return hBest != nullptr ? hBest : SysMonitorFallback(mons, *lprc, dwFlags);
}

HMONITOR WINAPI MonitorFromWindow(HWND hWnd, DWORD dwFlags)
{
    RECT rc{};
    if (!GetWindowRect(hWnd, &rc))
        return dwFlags == MONITOR_DEFAULTTONULL ? nullptr : SysMonitorHandle(0);
    // A minimised window off the screen still belongs to the monitor for the nearest lookups.
    return MonitorFromRect(&rc, dwFlags);
}

BOOL WINAPI GetMonitorInfoA(HMONITOR hMonitor, LPMONITORINFO lpmi)
{
    const std::vector<PLATMONITOR> mons = SysMonitors();
    const uintptr_t v = reinterpret_cast<uintptr_t>(hMonitor);
    if (v < kPrimaryMonitorValue || v - kPrimaryMonitorValue >= mons.size()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (lpmi == nullptr || (lpmi->cbSize != sizeof(MONITORINFO) && lpmi->cbSize != sizeof(MONITORINFOEXA))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const size_t i = v - kPrimaryMonitorValue;
    lpmi->rcMonitor = mons[i].rcMonitor;
    lpmi->rcWork = mons[i].rcWork;
    lpmi->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
    if (lpmi->cbSize == sizeof(MONITORINFOEXA)) {
        char* pszDevice = reinterpret_cast<MONITORINFOEXA*>(lpmi)->szDevice;
        std::memset(pszDevice, 0, CCHDEVICENAME);
        std::snprintf(pszDevice, CCHDEVICENAME, "\\\\.\\DISPLAY%zu", i + 1);
    }
    return TRUE;
}

BOOL WINAPI EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData)
{
    if (lpfnEnum == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // With a device context each monitor is given in its coordinates and cut to what the DC can
    // draw on (its clip box); the clip rectangle is in the same coordinates.
    POINT ptOrg{};
    RECT rcVisible{};
    if (hdc != nullptr && (!GetDCOrgEx(hdc, &ptOrg) || GetClipBox(hdc, &rcVisible) == ERROR)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const std::vector<PLATMONITOR> mons = SysMonitors();
    for (size_t i = 0; i < mons.size(); ++i) {
        RECT rcMonitor = mons[i].rcMonitor;
        if (hdc != nullptr) {
            POINT corners[2] = {{rcMonitor.left - ptOrg.x, rcMonitor.top - ptOrg.y},
                                {rcMonitor.right - ptOrg.x, rcMonitor.bottom - ptOrg.y}};
            DPtoLP(hdc, corners, 2);
            SetRect(&rcMonitor, std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                    std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y));
            if (!IntersectRect(&rcMonitor, &rcMonitor, &rcVisible))
                continue;   // the DC shows nothing of this monitor
        }
        if (lprcClip != nullptr && !IntersectRect(&rcMonitor, &rcMonitor, lprcClip))
            continue;   // the clip misses this monitor
        if (!lpfnEnum(SysMonitorHandle(i), hdc, &rcMonitor, dwData))
            break;
    }
    return TRUE;
}

void PlatRegisterUser32Component()
{
    // Callers cast each entry back to its own type; going through void (*)() says the
    // signature change is meant.
    const auto fn = [](auto pfn) { return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn)); };
    PlatRegisterComponent("USER32.DLL", {
        {"GetMonitorInfoA", fn(&GetMonitorInfoA)},
        {"MonitorFromPoint", fn(&MonitorFromPoint)},
        {"MonitorFromRect", fn(&MonitorFromRect)},
        {"MonitorFromWindow", fn(&MonitorFromWindow)},
        {"EnumDisplayMonitors", fn(&EnumDisplayMonitors)},
    });
}

namespace {
[[maybe_unused]] const bool s_bUser32Registered = (PlatRegisterUser32Component(), true);
}  // namespace
