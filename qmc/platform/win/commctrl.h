// commctrl.h: the common controls as far as the program reaches them: InitCommonControls, the
// header control's class "SysHeader32" and the tool-tip class "tooltips_class32".
#pragma once

#include "platform/win/winuser.h"

#define WC_HEADERA "SysHeader32"
#define TOOLTIPS_CLASSA "tooltips_class32"
// The progress bar, one of the standard controls (no registration needed): a range (16-bit
// words by PBM_SETRANGE, 32-bit by PBM_SETRANGE32), a position kept within it and a step.
#define PROGRESS_CLASSA "msctls_progress32"
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

// Tool-tip window styles, tool flags and messages.
#define TTS_ALWAYSTIP 0x01
#define TTF_IDISHWND 0x0001
#define TTF_SUBCLASS 0x0010
#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_POP (WM_USER + 28)
#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1)))

// One tool of a tool tip: with TTF_IDISHWND uId is the tool's window and rect is not used.
struct TOOLINFOA {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};

// Registers the common control classes when they are not registered yet: the header control's
// (the default window procedure and the header control's class style; its own drawing and
// messages come with the first window that shows one) and the tool tip's (CtlToolTipProc).
void WINAPI InitCommonControls();
