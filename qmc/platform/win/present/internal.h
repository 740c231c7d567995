// internal.h: the presenter's records and the calls between its files. Everything here runs
// on the presenter's thread unless a comment says otherwise.
#pragma once

#include "platform/win/winuser.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// One top-level window shown on the desktop. The desktop draws the frame and caption of a
// window that has a caption, so such a window shows its image less those edges; a window
// without a caption shows all of its image in a borderless desktop window.
struct PRESWND {
    HWND hWnd = nullptr;
    SDL_Window* pWin = nullptr;
    Uint32 idWin = 0;
    bool bDecorated = false;         // the desktop draws frame and caption
    bool bPopup = false;             // owned and captionless: menus, tips, lists; never focused
    bool bTopmost = false;           // WS_EX_TOPMOST: stays above the program's other windows
    RECT rcInset{};                  // the edges the desktop draws in our place (pixels per side)
    RECT rcShown{};                  // the desktop window's place and size (screen), as last set or seen
    RECT rcProg{};                   // the same from the program's window, as the last sync saw it
    bool bVisible = false;
    int nShowState = 0;              // 0 normal, 1 minimised, 2 maximised, as last set or seen
    int nProgState = 0;              // the program's window's state, as the last sync saw it
    std::string strTitle;
    HWND hOwner = nullptr;
    bool bNeedsFull = true;          // the desktop window's pixels must all be copied again
};

// The pixels of one top-level image waiting to be copied to the desktop, written by the
// surface listener on whichever thread painted, under PRESENTER::lockStage.
struct PRESSTAGE {
    std::vector<uint32_t> px;        // the whole image, cx by cy, in window coordinates
    int cx = 0;
    int cy = 0;
    RECT rcDirty{};                  // changed since the last copy to the desktop
};

struct PRESENTER {
    std::atomic<bool> bActive{false};   // read by the surface listener on any thread
    std::atomic<DWORD> dwThread{0};
    std::map<HWND, PRESWND> wnds;
    std::deque<SDL_Event> events;    // taken from SDL, not yet handled (nested pumps share it)
    int nSurfaceListener = 0;
    HWND hLastActive = nullptr;
    HCURSOR hLastCursor = reinterpret_cast<HCURSOR>(-1);
    bool bLastCursorShown = true;
    bool bLastCapture = false;
    RECT rcLastCaret{};              // the caret's place last told to the input method (screen)
    std::map<int, SDL_Cursor*> cursors;   // by SDL_SystemCursor
    std::map<HCURSOR, SDL_Cursor*> pictureCursors;   // the program's own cursors, by handle

    std::mutex lockStage;
    std::map<HWND, PRESSTAGE> stages;
};

PRESENTER& Pres();

// presentwnd.cpp
// Brings the desktop windows in line with the window system: new, gone, shown, hidden, moved,
// resized, renamed, minimised, maximised, activated; then the cursor, the capture and pixels.
void PresSyncWindows();
void PresCopyPixels();
void PresDestroyAll();
// The surface listener (any thread): copies the changed part of the image into its stage.
void PresOnSurfaceChanged(HWND hTop, const RECT& rcChanged);
PRESWND* PresFromSdlId(Uint32 idWin);
// Screen position of the desktop window's (0,0).
POINT PresOrigin(const PRESWND& w);

// presenter.cpp
// Moves what the desktop has sent from SDL's queue to the end of p.events.
void PresTakeEvents(PRESENTER& p);

// presentinput.cpp
// Handles one desktop event: keys, text, mouse, and window changes made on the desktop.
void PresHandleEvent(const SDL_Event& ev);
// Sets the lock keys' toggles of the window system from the desktop's.
void PresSyncLockKeys();

// presentnative.cpp (the only file that sees X11 and Wayland headers)
// The file descriptor of the desktop connection behind pWin, -1 when it is unknown.
int PresConnectionFd(SDL_Window* pWin);
unsigned long PresX11Window(SDL_Window* pWin);
// A round trip to the desktop's server: every event it sent before answering is then in the
// connection's queue, where the next pump finds it.
void PresDesktopRoundTrip(SDL_Window* pWin);
// The X11 desktop's resolution in dots per inch, when SDL cannot tell it.
bool PresX11Dpi(SDL_Window* pWin, float* pfX, float* pfY);
