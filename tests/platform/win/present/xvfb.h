// xvfb.h: a private X server (Xvfb) for the presenter's tests, and the X11 side of a test:
// screenshots of the root window and keys, clicks and window requests sent through XTEST and
// Xlib, as a user at the desktop would make them.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display;

class CXvfb {
public:
    // Starts Xvfb on a display number it picks itself (-displayfd), with one screen of
    // cx by cy at 24 bits and dpi dots per inch; waits (bounded) until it takes connections.
    // On failure Started() is false and Error() says why.
    CXvfb(int cx, int cy, int dpi);
    ~CXvfb();
    bool Started() const { return m_pid > 0 && m_pDisplay != nullptr; }
    const std::string& Error() const { return m_strError; }
    const std::string& Name() const { return m_strName; }   // ":N"
    Display* Dpy() const { return m_pDisplay; }             // the test's own connection

private:
    pid_t m_pid = -1;
    std::string m_strName;
    std::string m_strError;
    Display* m_pDisplay = nullptr;
};

// The root window's pixels in a rectangle as 0xRRGGBB, row by row (empty when it cannot be
// read).
std::vector<unsigned long> XvfbRootPixels(Display* pDpy, int x, int y, int cx, int cy);
// Whether the window is mapped and viewable, and its top-left corner on the screen.
bool XvfbViewable(Display* pDpy, unsigned long xWin);
bool XvfbWindowOrigin(Display* pDpy, unsigned long xWin, int* px, int* py);
// A window's size, its UTF-8 title (_NET_WM_NAME) and whether it bypasses the window manager
// (override-redirect, as menus and tips do).
bool XvfbWindowSize(Display* pDpy, unsigned long xWin, int* pcx, int* pcy);
std::string XvfbWindowTitle(Display* pDpy, unsigned long xWin);
bool XvfbOverrideRedirect(Display* pDpy, unsigned long xWin);
// Keyboard focus to a window (it must be viewable).
void XvfbFocus(Display* pDpy, unsigned long xWin);
// The window that has the keyboard focus; 0 for none (1 for PointerRoot).
unsigned long XvfbInputFocus(Display* pDpy);
// A key press and release through XTEST; keysym names a key of the server's keymap.
void XvfbKey(Display* pDpy, unsigned long keysym, bool bDown);
// A keycode that the keymap leaves empty, now bound to keysym; 0 when there is none.
unsigned int XvfbBindSpareKey(Display* pDpy, unsigned long keysym);
void XvfbKeycode(Display* pDpy, unsigned int keycode, bool bDown);
// The pointer to a screen point, and button 1 (left) down or up there.
void XvfbMoveTo(Display* pDpy, int x, int y);
void XvfbButton(Display* pDpy, unsigned int button, bool bDown);
// What a window manager does when the user drags a window's edge or clicks its close button.
void XvfbResize(Display* pDpy, unsigned long xWin, int cx, int cy);
void XvfbAskClose(Display* pDpy, unsigned long xWin);
bool XvfbHasXtest(Display* pDpy);
// Waits until the server has handled every request sent so far.
void XvfbSync(Display* pDpy);
// X errors seen by the test's connection so far (they are counted, never fatal).
int XvfbErrorCount();
