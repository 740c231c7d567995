// sysinfo.h: system metrics, system colours, timing settings and the single monitor, with
// values that a test can change so that layout code can be tried at other sizes and colours.
#pragma once

#include "platform/win/wingdi.h"
#include "platform/win/wintypes.h"

#include <climits>
#include <vector>

// GetSystemMetrics indices.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_PENWINDOWS 41
#define SM_DBCSENABLED 42
#define SM_CMOUSEBUTTONS 43
#define SM_SECURE 44
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXMINSPACING 47
#define SM_CYMINSPACING 48
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXSMSIZE 52
#define SM_CYSMSIZE 53
#define SM_CXMENUSIZE 54
#define SM_CYMENUSIZE 55
#define SM_ARRANGE 56
#define SM_CXMINIMIZED 57
#define SM_CYMINIMIZED 58
#define SM_CXMAXTRACK 59
#define SM_CYMAXTRACK 60
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_NETWORK 63
#define SM_CLEANBOOT 67
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_SHOWSOUNDS 70
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_SLOWMACHINE 73
#define SM_MIDEASTENABLED 74
#define SM_MOUSEWHEELPRESENT 75
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_SAMEDISPLAYFORMAT 81
#define SM_IMMENABLED 82
#define SM_CXFOCUSBORDER 83
#define SM_CYFOCUSBORDER 84
#define SM_TABLETPC 86
#define SM_MEDIACENTER 87
#define SM_STARTER 88
#define SM_SERVERR2 89
#define SM_MOUSEHORIZONTALWHEELPRESENT 91
#define SM_CXPADDEDBORDER 92
#define SM_CMETRICS 97
#define SM_REMOTESESSION 0x1000

// GetSysColor indices.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT

// One past the last colour index the table holds.
constexpr int kSysColorCount = COLOR_MENUBAR + 1;

// SystemParametersInfoA actions.
#define SPI_GETBEEP 0x0001
#define SPI_GETBORDER 0x0005
#define SPI_GETKEYBOARDSPEED 0x000A
#define SPI_ICONHORIZONTALSPACING 0x000D
#define SPI_ICONVERTICALSPACING 0x0018
#define SPI_GETKEYBOARDDELAY 0x0016
#define SPI_GETMENUDROPALIGNMENT 0x001B
#define SPI_GETICONTITLELOGFONT 0x001F
#define SPI_GETDRAGFULLWINDOWS 0x0026
#define SPI_GETNONCLIENTMETRICS 0x0029
#define SPI_SETNONCLIENTMETRICS 0x002A
#define SPI_SETWORKAREA 0x002F
#define SPI_GETWORKAREA 0x0030
#define SPI_GETSHOWSOUNDS 0x0038
#define SPI_GETFONTSMOOTHING 0x004A
#define SPI_GETSNAPTODEFBUTTON 0x005F
#define SPI_GETMOUSEHOVERWIDTH 0x0062
#define SPI_GETMOUSEHOVERHEIGHT 0x0064
#define SPI_GETMOUSEHOVERTIME 0x0066
#define SPI_GETWHEELSCROLLLINES 0x0068
#define SPI_SETWHEELSCROLLLINES 0x0069
#define SPI_GETMENUSHOWDELAY 0x006A
#define SPI_GETWHEELSCROLLCHARS 0x006C
#define SPI_GETMENUANIMATION 0x1002
#define SPI_GETKEYBOARDCUES 0x100A
#define SPI_GETFLATMENU 0x1022
#define SPI_GETCARETWIDTH 0x2006
// What a SET action does besides changing the value: ignored here, there is no profile.
#define SPIF_UPDATEINIFILE 0x0001
#define SPIF_SENDCHANGE 0x0002
#define SPIF_SENDWININICHANGE SPIF_SENDCHANGE
#define WHEEL_PAGESCROLL UINT_MAX

// The sizes and fonts of window frames, captions and menus. Its 340 bytes are the record
// without the padded border width that later systems add.
struct NONCLIENTMETRICSA {
    UINT cbSize;
    int iBorderWidth;         // the sizing border beyond the dialog frame, pixels
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;        // caption buttons
    int iCaptionHeight;
    LOGFONTA lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTA lfSmCaptionFont;
    int iMenuWidth;           // menu bar buttons
    int iMenuHeight;
    LOGFONTA lfMenuFont;
    LOGFONTA lfStatusFont;
    LOGFONTA lfMessageFont;
};
using LPNONCLIENTMETRICSA = NONCLIENTMETRICSA*;
static_assert(sizeof(NONCLIENTMETRICSA) == 340, "the non-client metrics record is 340 bytes");

// The monitor functions.
#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001
#define CCHDEVICENAME 32

struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;      // the monitor in virtual-screen coordinates
    RECT rcWork;         // the monitor less the task bar
    DWORD dwFlags;
};
using LPMONITORINFO = MONITORINFO*;

struct MONITORINFOEXA {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
    CHAR szDevice[CCHDEVICENAME];
};
using LPMONITORINFOEXA = MONITORINFOEXA*;

using MONITORENUMPROC = BOOL(CALLBACK*)(HMONITOR hMonitor, HDC hdcMonitor, LPRECT lprcMonitor, LPARAM dwData);

// Answers 0 for an index it does not know, as Win32 does.
int WINAPI GetSystemMetrics(int nIndex);
// Answers 0 for an index past the table.
DWORD WINAPI GetSysColor(int nIndex);
// Changes cElements colours at once; FALSE with ERROR_INVALID_PARAMETER when an index is
// outside the table (nothing is changed then).
BOOL WINAPI SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues);
// A brush of the colour, owned by the system: DeleteObject leaves it alone. Null for an index
// past the table.
HBRUSH WINAPI GetSysColorBrush(int nIndex);

// Milliseconds between two clicks that still make a double click; 0 restores the default 500.
UINT WINAPI GetDoubleClickTime();
BOOL WINAPI SetDoubleClickTime(UINT uInterval);
// Milliseconds the caret stays on (and then off) while it blinks.
UINT WINAPI GetCaretBlinkTime();
BOOL WINAPI SetCaretBlinkTime(UINT uMSeconds);

// FALSE with ERROR_INVALID_SPI_VALUE for an action it does not know, ERROR_INVALID_PARAMETER
// for a missing or wrongly sized record.
BOOL WINAPI SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);

// The monitors are the screen alone unless a test has set a list (PlatSetMonitors). A point or
// rectangle outside every monitor goes to none, the primary (the first) or the nearest one by
// the flags.
HMONITOR WINAPI MonitorFromPoint(POINT pt, DWORD dwFlags);
HMONITOR WINAPI MonitorFromRect(LPCRECT lprc, DWORD dwFlags);
HMONITOR WINAPI MonitorFromWindow(HWND hWnd, DWORD dwFlags);
BOOL WINAPI GetMonitorInfoA(HMONITOR hMonitor, LPMONITORINFO lpmi);
// Calls lpfnEnum once for each monitor that meets lprcClip (or for each without one), in the
// list's order, until it answers FALSE.
BOOL WINAPI EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData);

// --- Test and presenter control -------------------------------------------------------------

// Pins one metric to a value. Metrics computed from others (full screen, maximised size,
// virtual screen, maximum tracking size) follow the screen size and work area until they are
// pinned themselves.
void PlatSetSystemMetric(int nIndex, int nValue);
// Sets a system colour (the setter behind SetSysColors, for one colour).
void PlatSetSysColor(int nIndex, COLORREF clr);
// The height of the task bar along the bottom of the screen; the work area is the screen
// less this band. 0 means no task bar. Replaces a work area set by SPI_SETWORKAREA.
void PlatSetTaskbarHeight(int cyTaskbar);
// The work area: the screen less the task bar.
RECT PlatWorkArea();
// Back to the defaults: metrics, colours, timing, task bar and the single monitor.
void PlatSysInfoReset();

// One monitor of a list a test sets: its rectangle in virtual-screen coordinates and its work
// area inside it.
struct PLATMONITOR {
    RECT rcMonitor;
    RECT rcWork;
};
// Replaces the monitors by the list, the first being the primary one; an empty list goes back
// to the single monitor that is the screen with its work area. The screen metrics stay as set.
void PlatSetMonitors(const std::vector<PLATMONITOR>& monitors);
// (Re-)registers the platform's "USER32.DLL" with its monitor entry points (GetMonitorInfoA,
// MonitorFromPoint, MonitorFromRect, MonitorFromWindow, EnumDisplayMonitors). It is registered
// at start-up; a test that registers the name with fewer entries calls this to put it back.
void PlatRegisterUser32Component();
