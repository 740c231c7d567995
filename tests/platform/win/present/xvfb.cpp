// xvfb.cpp: starting a private Xvfb and driving it through Xlib and XTEST for the presenter's
// tests.
#include "xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs a child Xvfb process and talks to it as an ordinary X client. The constructor spawns the
// server, reads its display number from a pipe, then installs an error handler and opens the
// connection that Dpy() hands out; the free functions take such a connection as their first
// argument. Queries report failure in their result, while functions that send input or change a
// window follow the request with XSync, so the server has processed it, and any X error has been
// counted, by the time they return. The destructor closes the connection before it ends the
// server.
extern char** environ;

namespace {

// One counter for the whole process, as Xlib has one error handler for all connections. Nothing
// here resets it, so a test that wants its own errors compares the count before and after.
int s_nErrors = 0;

int XvfbOnError(Display*, XErrorEvent*)
{
    // Returning at all is what keeps the test alive: Xlib's default handler prints the error and
    // exits the process. Xlib ignores the value returned.
    ++s_nErrors;
    return 0;
}

// Reads the display number Xvfb writes when it is ready, waiting at most nMs.
bool XvfbReadNumber(int fd, int nMs, std::string* pNumber)
{
    // Collects the pieces, since one read may bring just part of the number.
    std::string s;
    // Counts turns rather than measuring time: each turn costs 50 of the budget even when poll
    // returns early, so 10000 allows at most 200 polls.
    for (int nLeft = nMs; nLeft > 0; nLeft -= 50) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 50) <= 0)
            continue;
        char buf[32];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            return false;     // Xvfb went away without a number
        s.append(buf, static_cast<size_t>(n));
        // The newline marks the number as complete: "99\n" gives "99", while a lone newline counts
        // as failure.
        if (s.find('\n') != std::string::npos) {
            *pNumber = s.substr(0, s.find('\n'));
            return !pNumber->empty();
        }
    }
    return false;
}

}  // namespace

CXvfb::CXvfb(int cx, int cy, int dpi)
{
    int afd[2];
    if (pipe(afd) != 0) {
        m_strError = "no pipe";
        return;
    }
    const std::string strScreen = std::to_string(cx) + "x" + std::to_string(cy) + "x24";
    const std::string strDpi = std::to_string(dpi);
    // pipe() descriptors stay open across exec, so the child can write to this end under the same
    // number.
    const std::string strFd = std::to_string(afd[1]);
    // Without -noreset the server would reset itself when its last client disconnects, losing its
    // state between two clients of a test.
    std::vector<std::string> args = {"Xvfb", "-displayfd", strFd, "-screen", "0", strScreen, "-dpi", strDpi,
                                     "-nolisten", "tcp", "-noreset"};
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn
    // has returned.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, afd[0]);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, which is why rc and not errno goes to
    // strerror. On failure m_pid stays -1 and the destructor has nothing to end.
    const int rc = posix_spawnp(&pid, "Xvfb", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent's copy of the write end must go, or the read would see no end of file when Xvfb
    // exits early and would wait out the full time.
    close(afd[1]);
    if (rc != 0) {
        close(afd[0]);
        m_strError = std::string("Xvfb cannot be run: ") + std::strerror(rc);
        return;
    }
    // Stored before the wait, so that the destructor also ends and reaps a server that did not
    // become ready.
    m_pid = pid;
    std::string strNumber;
    const bool bReady = XvfbReadNumber(afd[0], 10000, &strNumber);
    close(afd[0]);
    if (!bReady) {
        m_strError = "Xvfb did not report a display within 10 s";
        return;
    }
    m_strName = ":" + strNumber;
    // Set before the connection opens, so errors on it are counted from the start. The handler
    // stays installed after this object is gone.
    XSetErrorHandler(XvfbOnError);
    m_pDisplay = XOpenDisplay(m_strName.c_str());
    if (m_pDisplay == nullptr)
        m_strError = "cannot connect to Xvfb on " + m_strName;
}

CXvfb::~CXvfb()
{
    // The connection goes first: closing it after the server had died would raise an Xlib I/O
    // error, which exits the process.
    if (m_pDisplay != nullptr)
        XCloseDisplay(m_pDisplay);
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int nStatus = 0;
        // Reaps the child so that no zombie stays behind; it blocks until the server has really
        // exited.
        waitpid(m_pid, &nStatus, 0);
    }
}

std::vector<unsigned long> XvfbRootPixels(Display* pDpy, int x, int y, int cx, int cy)
{
    std::vector<unsigned long> v;
    // The rectangle must lie within the screen; otherwise the server answers BadMatch, which is
    // counted, and the result is an empty vector.
    XImage* pImg = XGetImage(pDpy, DefaultRootWindow(pDpy), x, y, static_cast<unsigned int>(cx),
                             static_cast<unsigned int>(cy), AllPlanes, ZPixmap);
    if (pImg == nullptr)
        return v;
    // Position of a mask's lowest set bit: 0xFF0000 gives 16, 0xFF gives 0. A zero mask gives 0 at
    // once, where the loop would otherwise find no end.
    const auto shiftOf = [](unsigned long mask) {
        int n = 0;
        while (mask != 0 && ((mask >> n) & 1) == 0)
            ++n;
        return n;
    };
    const int sr = shiftOf(pImg->red_mask), sg = shiftOf(pImg->green_mask), sb = shiftOf(pImg->blue_mask);
    v.reserve(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    for (int j = 0; j < cy; ++j) {
        for (int i = 0; i < cx; ++i) {
            const unsigned long px = XGetPixel(pImg, i, j);
            // Moves each channel to a fixed place, so the result is 0xRRGGBB whatever order the
            // visual uses: red 0x12, green 0x34 and blue 0x56 give 0x123456.
            v.push_back((((px & pImg->red_mask) >> sr) & 0xFF) << 16 | (((px & pImg->green_mask) >> sg) & 0xFF) << 8 |
                        (((px & pImg->blue_mask) >> sb) & 0xFF));
        }
    }
    XDestroyImage(pImg);
    return v;
}

bool XvfbViewable(Display* pDpy, unsigned long xWin)
{
    XWindowAttributes a{};
    // Zero is tested first, so that asking about a window not yet created adds no X error.
    // IsViewable also requires that all the ancestors are mapped.
    return xWin != 0 && XGetWindowAttributes(pDpy, xWin, &a) != 0 && a.map_state == IsViewable;
}

bool XvfbWindowOrigin(Display* pDpy, unsigned long xWin, int* px, int* py)
{
    Window wChild = 0;
    return XTranslateCoordinates(pDpy, xWin, DefaultRootWindow(pDpy), 0, 0, px, py, &wChild) != 0;
}

bool XvfbWindowSize(Display* pDpy, unsigned long xWin, int* pcx, int* pcy)
{
    XWindowAttributes a{};
    if (XGetWindowAttributes(pDpy, xWin, &a) == 0)
        return false;
    *pcx = a.width;
    *pcy = a.height;
    return true;
}

std::string XvfbWindowTitle(Display* pDpy, unsigned long xWin)
{
    // Desktops read the UTF-8 title (_NET_WM_NAME) first, as the presenter writes it.
    Atom atType = 0;
    int nFormat = 0;
    unsigned long cItems = 0, cbAfter = 0;
    unsigned char* p = nullptr;
    const Atom atName = XInternAtom(pDpy, "_NET_WM_NAME", False);
    const Atom atUtf8 = XInternAtom(pDpy, "UTF8_STRING", False);
    // The length is in 32-bit units, so up to 4096 bytes are read and a longer title is cut. A
    // property of a type other than UTF8_STRING yields no items and thus an empty title.
    if (XGetWindowProperty(pDpy, xWin, atName, 0, 1024, False, atUtf8, &atType, &nFormat, &cItems, &cbAfter, &p) != Success ||
        p == nullptr)
        return std::string();
    std::string s(reinterpret_cast<const char*>(p), cItems);
    XFree(p);
    return s;
}

bool XvfbOverrideRedirect(Display* pDpy, unsigned long xWin)
{
    XWindowAttributes a{};
    return XGetWindowAttributes(pDpy, xWin, &a) != 0 && a.override_redirect != 0;
}

void XvfbFocus(Display* pDpy, unsigned long xWin)
{
    XSetInputFocus(pDpy, xWin, RevertToPointerRoot, CurrentTime);
    XSync(pDpy, False);
}

unsigned long XvfbInputFocus(Display* pDpy)
{
    Window xFocus = None;
    int nRevert = 0;
    XGetInputFocus(pDpy, &xFocus, &nRevert);
    return xFocus;
}

void XvfbKey(Display* pDpy, unsigned long keysym, bool bDown)
{
    // The shift level is lost here: keysyms for "a" and "A" give the same keycode, so a capital
    // needs a separate press of Shift.
    XvfbKeycode(pDpy, XKeysymToKeycode(pDpy, keysym), bDown);
}

void XvfbKeycode(Display* pDpy, unsigned int keycode, bool bDown)
{
    XTestFakeKeyEvent(pDpy, keycode, bDown ? True : False, CurrentTime);
    XSync(pDpy, False);
}

unsigned int XvfbBindSpareKey(Display* pDpy, unsigned long keysym)
{
    int nMin = 0, nMax = 0;
    XDisplayKeycodes(pDpy, &nMin, &nMax);
    int nPer = 0;
    KeySym* pMap = XGetKeyboardMapping(pDpy, static_cast<KeyCode>(nMin), nMax - nMin + 1, &nPer);
    if (pMap == nullptr)
        return 0;
    unsigned int keycode = 0;
    // Searches from the highest keycode down and takes the first whose nPer entries are all
    // NoSymbol. With nMin 8 and nPer 7, keycode 10 owns the entries 14 to 20.
    for (int kc = nMax; kc >= nMin && keycode == 0; --kc) {
        bool bEmpty = true;
        for (int i = 0; i < nPer; ++i)
            bEmpty = bEmpty && pMap[(kc - nMin) * nPer + i] == NoSymbol;
        if (bEmpty)
            keycode = static_cast<unsigned int>(kc);
    }
    XFree(pMap);
    if (keycode == 0)
        return 0;
    // The same keysym unshifted and shifted, so the state of Shift does not change what the key
    // means.
    KeySym ks[2] = {keysym, keysym};
    XChangeKeyboardMapping(pDpy, static_cast<int>(keycode), 2, ks, 1);
    XSync(pDpy, False);
    return keycode;
}

void XvfbMoveTo(Display* pDpy, int x, int y)
{
    XTestFakeMotionEvent(pDpy, 0, x, y, CurrentTime);
    XSync(pDpy, False);
}

void XvfbButton(Display* pDpy, unsigned int button, bool bDown)
{
    XTestFakeButtonEvent(pDpy, button, bDown ? True : False, CurrentTime);
    XSync(pDpy, False);
}

void XvfbResize(Display* pDpy, unsigned long xWin, int cx, int cy)
{
    XResizeWindow(pDpy, xWin, static_cast<unsigned int>(cx), static_cast<unsigned int>(cy));
    XSync(pDpy, False);
}

void XvfbAskClose(Display* pDpy, unsigned long xWin)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = xWin;
    ev.xclient.message_type = XInternAtom(pDpy, "WM_PROTOCOLS", False);
    // Format 32 means the data is passed as an array of long, also where long has 64 bits.
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(pDpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. It is a
    // request: that client decides whether to close.
    XSendEvent(pDpy, xWin, False, NoEventMask, &ev);
    XSync(pDpy, False);
}

bool XvfbHasXtest(Display* pDpy)
{
    int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
    return XTestQueryExtension(pDpy, &nEvent, &nError, &nMajor, &nMinor) != 0;
}

int XvfbErrorCount()
{
    return s_nErrors;
}

void XvfbSync(Display* pDpy)
{
    XSync(pDpy, False);
}
