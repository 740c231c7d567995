// webapplets.h: applets of a web document shown as child windows of the document window, the
// one host that keeps them for the whole run, the applet text handed to the outside applet-host
// library, and the window procedures that pass mouse input back to the document window.
#pragma once

#include "platform/win/winuser.h"
#include "platform/win/wintypes.h"

#include <string>

class CHTMLElement;

// The key of the applet-host library's two values, and the window class of an applet window.
inline constexpr char kWebJavaKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Java";
inline constexpr char kWebJavaBoxValue[] = "JavaBox";
inline constexpr char kWebJavaClassesValue[] = "JavaClasses";
inline constexpr char kWebAppletClass[] = "QMJavaApplet";
inline constexpr DWORD kWebJavaValueChars = 260;

// The record JavaBoxCreate takes: ten fields, the first the record's tag 40.
struct WEBAPPLETREC {
    DWORD dwSize = 40;
    DWORD dwReserved1 = 0;
    DWORD dwReserved2 = 0;
    LPCSTR pszHtml = nullptr;    // the applet's HTML text
    LPCSTR pszBase = nullptr;    // the base address
    DWORD dwReserved5 = 0;
    DWORD dwReserved6 = 0;
    HWND hWnd = nullptr;         // the applet's own window
    DWORD dwReserved8 = 0;
    DWORD dwReserved9 = 0;
};

// The library's entry points, looked up by these names.
using WEBJAVABOXINIT = int (*)(LPCSTR pszClassPath, int, int);
using WEBJAVABOXCREATE = int (*)(const WEBAPPLETREC* pRec, ULONG_PTR* phApplet);
using WEBJAVABOXCOMMAND = int (*)(ULONG_PTR hApplet, int nCommand);
using WEBJAVABOXFINI = void (*)();
inline constexpr char kWebJavaBoxInit[] = "JavaBoxInit";
inline constexpr char kWebJavaBoxCreate[] = "JavaBoxCreate";
inline constexpr char kWebJavaBoxCommand[] = "JavaBoxCommand";
inline constexpr char kWebJavaBoxFini[] = "JavaBoxFini";
// Commands sent to a running applet; every command that succeeds is followed by kWebJavaUpdate.
enum : int { kWebJavaShow = 0, kWebJavaStop = 3, kWebJavaUpdate = 5 };

// Flags of the host and of an applet.
enum : DWORD {
    kWebHostLoaded = 0x01,       // the library is loaded and usable
    kWebHostFailed = 0x08,       // loading failed; not tried again in this run
    kWebAppletRunning = 0x02,
    kWebAppletShown = 0x04,
};

class CJavaAppletHost;

// One applet shown in a document window.
class CJavaApplet {
public:
    CJavaApplet(CJavaAppletHost& host, HWND hDocWnd, WORD wId, const std::string& strHtml, LPCSTR pszBase,
                const std::string& strClass, const RECT& rcScreen, const RECT& rcDoc, CJavaApplet* pNext);
    ~CJavaApplet();
    CJavaApplet(const CJavaApplet&) = delete;
    CJavaApplet& operator=(const CJavaApplet&) = delete;

    void Start();
    void Stop();
    void Move(const RECT& rcScreen, const RECT& rcDoc);

    CJavaAppletHost& m_host;
    HWND m_hDocWnd;              // the document window the applet belongs to and lies in
    HWND m_hWnd = nullptr;       // the applet's own window
    WORD m_wId;                  // the element's attribute packet id
    RECT m_rcScreen;             // pixels in the document window
    RECT m_rcDoc;                // document units
    DWORD m_dwFlags = 0;
    std::string m_strHtml;
    std::string m_strBase;       // empty: the document's base address is asked at the start
    bool m_bHasBase = false;
    CJavaApplet* m_pNext;
    ULONG_PTR m_hApplet = 0;     // the host library's handle of the running applet
};

// The host: the list of applet windows and the outside library.
class CJavaAppletHost {
public:
    CJavaAppletHost();
    ~CJavaAppletHost();
    CJavaAppletHost(const CJavaAppletHost&) = delete;
    CJavaAppletHost& operator=(const CJavaAppletHost&) = delete;

    void AddApplet(WORD wId, const std::string& strHtml, LPCSTR pszBase, const std::string& strClass,
                   const RECT& rcScreen, const RECT& rcDoc);
    // 1 when the applet exists (and was moved there), else 0.
    int MoveApplet(HWND hDocWnd, WORD wId, const RECT& rcScreen, const RECT& rcDoc);
    void RemoveApplet(HWND hDocWnd, WORD wId);
    void RemoveDocApplets(HWND hDocWnd);
    [[nodiscard]] CJavaApplet* Find(HWND hDocWnd, WORD wId, CJavaApplet** ppPrev) const;
    // 1 when JavaBoxCreate succeeded with a handle (then command 5 is sent), else 0.
    int Create(const WEBAPPLETREC& rec, ULONG_PTR* phApplet);
    // 0 for a zero handle or a failed command, else 1 (then command 5 is sent).
    int Command(ULONG_PTR hApplet, int nCommand);

    [[nodiscard]] DWORD Flags() const { return m_dwFlags; }
    [[nodiscard]] CJavaApplet* First() const { return m_pFirst; }
    WNDPROC m_pfnChildProc = nullptr;   // the window procedure the applets' inner windows had

private:
    void LoadJavaBox();
    void EnsureLoaded();

    CJavaApplet* m_pFirst = nullptr;
    DWORD m_dwFlags = 0;
    HMODULE m_hLib = nullptr;
    WEBJAVABOXCREATE m_pfnCreate = nullptr;
    WEBJAVABOXCOMMAND m_pfnCommand = nullptr;
};

// The host, null until the first applet is drawn.
[[nodiscard]] CJavaAppletHost* WebAppletHost();
// The host, made when there is none.
CJavaAppletHost& WebMakeAppletHost();
// Destroys the host with every applet window (exit clean-up).
void FilFreeAppletHost();
// The engine's deletion of an applet's code: removes that applet of the current document
// window; nothing without a host.
void WebRemoveApplet(WORD wId);
// Removes every applet of a document window (its web view ends or the window closes); nothing
// without a host.
void WebRemoveDocApplets(HWND hDocWnd);

// Appends the text with '"', '<', '>' and '&' written as character references, then a double
// quote (the opening quote is the caller's).
void WebAppendQuoted(std::string* pstrOut, const std::string& strText);
// The applet's HTML text for a box of W x H pixels: "<APPLET WIDTH=.. HEIGHT=..", CODE, CODEBASE,
// NAME and ALT (the class text; left out without one) quoted, a <PARAM> for every child with a
// name, then "</APPLET>".
[[nodiscard]] std::string WebAppletText(const CHTMLElement& e, LONG lWidth, LONG lHeight);
// Posts a mouse message (0x200 to 0x209) of the window to the document window at the mapped
// point (a left double click posts a button-down after it); 1 when posted, else 0.
int WebForwardMouseToDoc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK WebAppletWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK WebAppletChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
