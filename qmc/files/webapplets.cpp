// webapplets.cpp: applet windows of web documents and their host. The outside applet-host
// library is optional: without it (the feature is not installed, its key or files are missing,
// or its entry points are) the host is marked failed once and every applet shows as a framed
// placeholder with its class text.
#include "files/webapplets.h"

#include "core/optlibs.h"
#include "core/regkey.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "files/htmlelement.h"
#include "files/webseams.h"
#include "frame/docwndinfo.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/win/codepage.h"
#include "platform/win/cursor.h"
#include "platform/win/library.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <memory>

namespace {

// Created by WebMakeAppletHost and freed by FilFreeAppletHost. Null is a normal state, so the
// removal functions and WebAppletChildProc test for it.
CJavaAppletHost* g_pWebAppletHost = nullptr;

constexpr int kWebAppletTextChars = 200;   // the window text a placeholder shows, at most

// Gives null for a missing entry, which callers must test. The lookup knows nothing of signatures,
// so PFN has to match the library's real entry exactly; a wrong one compiles and fails at the
// call.
template <typename PFN>
PFN WebEntry(HMODULE hLib, LPCSTR pszName)
{
    const FARPROC pfn = GetProcAddress(hLib, pszName);
    return pfn == nullptr ? nullptr : reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(pfn));
}

// The document window the current view draws in; null without one.
HWND WebCurrentDocWnd()
{
    // The reduced-window value counts as no window, just like a missing view, so callers need only
    // test for null.
    if (g_dsp.pView == nullptr || g_dsp.pView->hWnd == kVwReducedWindow)
        return nullptr;
    return g_dsp.pView->hWnd;
}

bool WebSameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The document's base address: the folder of the current document window's file as a file
// address; empty for a document without a file.
std::string WebAppletBaseAddress()
{
    std::string strBase;
    (void)WebGetDocBaseFolder(&strBase);
    return strBase;
}

// The document window of an applet window or of a window inside one: the parent of the
// applet window.
HWND WebAppletDocWnd(HWND hWnd)
{
    // The walk starts with hWnd itself, so it serves the applet window as well as windows the
    // library nested inside it. It ends at null when no ancestor has the applet class.
    for (HWND h = hWnd; h != nullptr; h = GetParent(h)) {
        // The class name has 12 characters, so 32 bytes hold it with room; a longer name is cut
        // short and still cannot match.
        char szClass[32] = {};
        if (GetClassNameA(h, szClass, sizeof(szClass)) > 0 && lstrcmpiA(szClass, kWebAppletClass) == 0)
            return GetParent(h);
    }
    return nullptr;
}

// Draws the box from the window text, which the CJavaApplet constructor set to the class text. No
// applet object is needed, so it also works while the constructor is still running.
void WebPaintPlaceholder(HWND hWnd)
{
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(hWnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    FrameRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const HPEN hShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const HPEN hLight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    // The DC's own pen comes back here. The second SelectObject returns hShadow, which is ignored,
    // so hOld still holds the original and both pens are out of the DC before they are deleted.
    HGDIOBJ hOld = SelectObject(hdc, hShadow);
    // LineTo leaves out its end point. In a 100 x 50 window the dark line runs from (1,48) up to
    // (1,1) and right to (98,1); the light one runs from (1,48) to (98,48) and up to (98,1), so it
    // covers the two shared corners.
    MoveToEx(hdc, rc.left + 1, rc.bottom - 2, nullptr);
    LineTo(hdc, rc.left + 1, rc.top + 1);
    LineTo(hdc, rc.right - 1, rc.top + 1);
    SelectObject(hdc, hLight);
    MoveToEx(hdc, rc.left + 1, rc.bottom - 2, nullptr);
    LineTo(hdc, rc.right - 2, rc.bottom - 2);
    LineTo(hdc, rc.right - 2, rc.top);
    SelectObject(hdc, hOld);
    DeleteObject(hShadow);
    DeleteObject(hLight);
    char szText[kWebAppletTextChars + 1] = {};
    // GetWindowTextA counts the terminator in its limit, hence the extra byte here and in the
    // buffer.
    const int cch = GetWindowTextA(hWnd, szText, kWebAppletTextChars + 1);
    if (cch > 0) {
        RECT rcText{rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
        const int nOldMode = SetBkMode(hdc, TRANSPARENT);
        const COLORREF crOld = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        hOld = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
        // DT_NOPREFIX keeps an ampersand in the class text as a character instead of turning it
        // into an underline.
        DrawTextA(hdc, szText, cch, &rcText, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(hdc, hOld);
        SetTextColor(hdc, crOld);
        SetBkMode(hdc, nOldMode);
    }
    EndPaint(hWnd, &ps);
}

}  // namespace

// ---- The applet text ---------------------------------------------------------------------------

void WebAppendQuoted(std::string* pstrOut, const std::string& strText)
{
    // Working byte by byte is sound for the Windows double-byte code pages too: their trail bytes
    // start at 0x40, above the codes of the four characters replaced here. A&B comes out as
    // A&amp;B and the closing quote.
    for (char c : strText) {
        switch (c) {
        case '"': *pstrOut += "&quot;"; break;
        case '<': *pstrOut += "&lt;"; break;
        case '>': *pstrOut += "&gt;"; break;
        case '&': *pstrOut += "&amp;"; break;
        default: pstrOut->push_back(c); break;
        }
    }
    pstrOut->push_back('"');
}

// Attributes are written in a fixed order, and missing ones are left out. Class Clock.class in a
// 100 x 50 box gives WIDTH=100 HEIGHT=50 CODE="Clock.class" ALT="Clock.class", then the parameters
// taken from the children.
std::string WebAppletText(const CHTMLElement& e, LONG lWidth, LONG lHeight)
{
    std::string s = "<APPLET WIDTH=" + std::to_string(lWidth) + " HEIGHT=" + std::to_string(lHeight);
    // The key brings its own leading space and equals sign. The opening quote is added here and
    // the closing one by WebAppendQuoted, so a caller adds neither.
    const auto quoted = [&s](LPCSTR pszKey, const std::string& strValue) {
        s += pszKey;
        s += '"';
        WebAppendQuoted(&s, strValue);
    };
    std::string strText;
    // Kept apart from strText, which is reused for CODEBASE and NAME before ALT needs the class
    // again.
    std::string strClass;
    if (e.GetAnsiText(kWebAttrClass, &strClass))
        quoted(" CODE=", strClass);
    if (e.GetAnsiText(kWebAttrCodeBase, &strText))
        quoted(" CODEBASE=", strText);
    if (e.GetAnsiText(kWebAttrName, &strText))
        quoted(" NAME=", strText);
    if (!strClass.empty())
        quoted(" ALT=", strClass);
    s += '>';
    for (const auto& pChild : e.m_children) {
        // The child's element type is not looked at; having a name is what makes it a parameter.
        if (!pChild->GetAnsiText(kWebAttrName, &strText))
            continue;
        quoted(" <PARAM NAME=", strText);
        // strText is overwritten here, which is fine because the name has already been appended. A
        // child without a value keeps its NAME alone.
        if (pChild->GetAnsiText(kWebAttrValue, &strText))
            quoted(" VALUE=", strText);
        s += '>';
    }
    s += "</APPLET>";
    return s;
}

// Places the element's applet at drawing time. An applet already listed under the current document
// window and m_wPacketB is moved; otherwise its text is built and a new one is added. rcScreen is
// taken by value because it is adjusted here.
void CHTMLElement::ShowApplet(RECT rcScreen, const RECT& rcDoc) const
{
    if (FindAttribute(kWebAttrMargins) != nullptr) {
        const CHTMLAttribute* pMargins = FindAttribute(kWebAttrMargins);
        // The first value is the horizontal margin and the second the vertical one; a missing
        // value counts as 0. Twice the margin comes off both sides: with 3, left 10 and right 110
        // become 16 and 104.
        const LONG lX = pMargins->Values().empty() ? 0 : LONG(pMargins->Values()[0]->GetNumber());
        const LONG lY = pMargins->Values().size() < 2 ? 0 : LONG(pMargins->Values()[1]->GetNumber());
        rcScreen.left += 2 * lX;
        rcScreen.right -= 2 * lX;
        rcScreen.top += 2 * lY;
        rcScreen.bottom -= 2 * lY;
    }
    LONG lWidth = 0;
    LONG lHeight = 0;
    // An applet area keeps the rectangle it was given, and its two numbers go only into the text.
    // Other elements get right and bottom from their own size, so of the margins just left and top
    // still count: left 16 and width 200 give right 216.
    if (m_dwId == kWebElemAppletArea) {
        lWidth = LONG(GetNumber(kWebAttrAreaWidth));
        lHeight = LONG(GetNumber(kWebAttrAreaHeight));
    } else {
        lWidth = LONG(GetNumber(kWebAttrAppletWidth));
        lHeight = LONG(GetNumber(kWebAttrAppletHeight));
        rcScreen.right = rcScreen.left + lWidth;
        rcScreen.bottom = rcScreen.top + lHeight;
    }
    CJavaAppletHost& host = WebMakeAppletHost();
    // The text is not rebuilt for an existing applet, so a changed attribute reaches the library
    // only after the applet was removed and added again.
    if (host.MoveApplet(WebCurrentDocWnd(), m_wPacketB, rcScreen, rcDoc) != 0)
        return;
    std::string strBase;
    // The flag separates an absent CODEBASE, passed as null, from one that is present but empty.
    const bool bBase = GetAnsiText(kWebAttrCodeBase, &strBase);
    std::string strClass;
    (void)GetAnsiText(kWebAttrClass, &strClass);
    host.AddApplet(m_wPacketB, WebAppletText(*this, lWidth, lHeight), bBase ? strBase.c_str() : nullptr, strClass,
                   rcScreen, rcDoc);
}

// ---- Applet windows ----------------------------------------------------------------------------

CJavaApplet::CJavaApplet(CJavaAppletHost& host, HWND hDocWnd, WORD wId, const std::string& strHtml, LPCSTR pszBase,
                         const std::string& strClass, const RECT& rcScreen, const RECT& rcDoc, CJavaApplet* pNext)
    : m_host(host), m_hDocWnd(hDocWnd), m_wId(wId), m_rcScreen(rcScreen), m_rcDoc(rcDoc), m_strHtml(strHtml),
      m_pNext(pNext)
{
    // The text is copied because the caller's pointer leads into a local string. Null leaves
    // m_bHasBase false, and Start then uses the document's folder.
    if (pszBase != nullptr) {
        m_strBase = pszBase;
        m_bHasBase = true;
    }
    // Without a document window no applet window is made and the applet is not started, but the
    // object still goes into the host's list. The rectangle is used as client coordinates of the
    // document window.
    if (hDocWnd != nullptr)
        m_hWnd = CreateWindowExA(0, kWebAppletClass, strClass.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                 rcScreen.left, rcScreen.top, rcScreen.right - rcScreen.left,
                                 rcScreen.bottom - rcScreen.top, hDocWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    // Starting depends on the document's settings; without them or with m_fShow off the window
    // stays a placeholder. This runs before AddApplet has linked the object, so nothing called
    // from here may expect Find to return it.
    if (m_hWnd != nullptr && m_dwFlags == 0) {
        const CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
        if (pSettings != nullptr && pSettings->m_fShow)
            Start();
    }
}

// The applet is stopped first, while the window it was created in can still exist. That window may
// already be gone, since Windows destroys child windows with their parent, hence the IsWindow
// test.
CJavaApplet::~CJavaApplet()
{
    Stop();
    if (m_hWnd != nullptr && IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
}

void CJavaApplet::Start()
{
    // No text means nothing to run, and a running applet is not started twice. After Stop the
    // handle is 0 and the running flag is off, so a new start passes.
    if (m_strHtml.empty() || (m_hApplet != 0 && (m_dwFlags & kWebAppletRunning) != 0))
        return;
    // The record holds bare pointers, so this string must live through the Create call; a
    // temporary would be gone by then.
    const std::string strBase = m_bHasBase ? m_strBase : WebAppletBaseAddress();
    WEBAPPLETREC rec;
    rec.pszHtml = m_strHtml.c_str();
    rec.pszBase = strBase.c_str();
    rec.hWnd = m_hWnd;
    // On failure m_hApplet is 0 and the flags are untouched, so the window goes on showing its
    // placeholder.
    if (m_host.Create(rec, &m_hApplet) == 0)
        return;
    (void)m_host.Command(m_hApplet, kWebJavaShow);
    m_dwFlags |= kWebAppletRunning | kWebAppletShown;
    // The library runs the applet in windows of its own inside ours: their mouse input goes to
    // the document window as ours does.
    HWND hInner = m_hWnd != nullptr ? GetWindow(m_hWnd, GW_CHILD) : nullptr;
    // Follows the first child at each level down to the innermost window. If A holds B and B holds
    // C, C gets the new procedure.
    while (hInner != nullptr && GetWindow(hInner, GW_CHILD) != nullptr)
        hInner = GetWindow(hInner, GW_CHILD);
    if (hInner != nullptr) {
        const auto pfnOld = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hInner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WebAppletChildProc)));
        if (m_host.m_pfnChildProc == nullptr)
            m_host.m_pfnChildProc = pfnOld;
    }
}

// May be called again without effect, which the destructor relies on after an earlier stop. The
// handle is cleared after the stop command because the command needs it. The text and base stay,
// so Start can run the applet anew.
void CJavaApplet::Stop()
{
    if ((m_dwFlags & kWebAppletRunning) == 0)
        return;
    (void)m_host.Command(m_hApplet, kWebJavaStop);
    m_dwFlags &= ~DWORD(kWebAppletRunning);
    m_hApplet = 0;
}

void CJavaApplet::Move(const RECT& rcScreen, const RECT& rcDoc)
{
    // The show command does nothing for a placeholder, because Command refuses a zero handle.
    if (m_hWnd != nullptr && !IsWindowVisible(m_hWnd)) {
        ShowWindow(m_hWnd, SW_SHOW);
        (void)m_host.Command(m_hApplet, kWebJavaShow);
    }
    m_dwFlags |= kWebAppletShown;
    // ShowApplet comes here for an applet that already exists; an unchanged rectangle returns
    // before MoveWindow, which would repaint the window for nothing.
    if (WebSameRect(rcScreen, m_rcScreen))
        return;
    m_rcScreen = rcScreen;
    m_rcDoc = rcDoc;
    if (m_hWnd != nullptr)
        MoveWindow(m_hWnd, rcScreen.left, rcScreen.top, rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top,
                   TRUE);
}

// ---- The host ----------------------------------------------------------------------------------

CJavaAppletHost::CJavaAppletHost()
{
    // The class must be registered before the first CJavaApplet creates its window. Every applet
    // needs a host reference, so the host's constructor is early enough.
    WNDCLASSA wc{};
    // Without CS_DBLCLKS the window would get no double-click messages, and WebForwardMouseToDoc
    // would have none to pass on.
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = &WebAppletWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kWebAppletClass;
    (void)RegisterClassA(&wc);
}

// The order matters. Deleting the applets sends stop commands through the library and destroys
// their windows; then the library is finished and unloaded; the class comes last, because Windows
// refuses to unregister it while a window of it exists.
CJavaAppletHost::~CJavaAppletHost()
{
    while (m_pFirst != nullptr) {
        // The link is read before the delete, since it lies inside the object being freed.
        CJavaApplet* pNext = m_pFirst->m_pNext;
        delete m_pFirst;
        m_pFirst = pNext;
    }
    if ((m_dwFlags & kWebHostLoaded) != 0) {
        if (const auto pfnFini = WebEntry<WEBJAVABOXFINI>(m_hLib, kWebJavaBoxFini); pfnFini != nullptr)
            pfnFini();
    }
    if (m_hLib != nullptr)
        FreeLibrary(m_hLib);
    (void)UnregisterClassA(kWebAppletClass, AfxGetInstanceHandle());
}

// Tries once to get a usable library and leaves exactly one of the loaded and failed flags set.
// Loaded guarantees that m_hLib, m_pfnCreate and m_pfnCommand are not null, which Create and
// Command rely on without testing the pointers.
void CJavaAppletHost::LoadJavaBox()
{
    if (SysLoadFeatureLibrary(0, kSysFeatureJava, 0, 0) == kSysFeaturePresent &&
        CSysRegKey::KeyExists(kWebJavaKey, KEY_READ) == 0) {
        auto pKey = std::make_unique<CSysRegKey>(kWebJavaKey, KEY_READ);
        if (!pKey->IsOpen()) {
            m_dwFlags |= kWebHostFailed;
            return;
        }
        char szLibrary[kWebJavaValueChars + 1] = {};
        char szClasses[kWebJavaValueChars + 1] = {};
        (void)EngRegGetString(*pKey, kWebJavaBoxValue, nullptr, szLibrary, kWebJavaValueChars, FALSE);
        (void)EngRegGetString(*pKey, kWebJavaClassesValue, nullptr, szClasses, kWebJavaValueChars, FALSE);
        // The library is loaded by its full path; the process's search path is left alone.
        if (szLibrary[0] != '\0' && szClasses[0] != '\0' && WfsDoesFileExist(szClasses) && WfsDoesFileExist(szLibrary))
            m_hLib = LoadLibraryA(szLibrary);
        if (m_hLib != nullptr) {
            const auto pfnInit = WebEntry<WEBJAVABOXINIT>(m_hLib, kWebJavaBoxInit);
            // The library reports success as 0, the reverse of this class's own Create and
            // Command.
            if (pfnInit != nullptr && pfnInit(szClasses, 0, 0) == 0)
                m_dwFlags |= kWebHostLoaded;
            m_pfnCreate = WebEntry<WEBJAVABOXCREATE>(m_hLib, kWebJavaBoxCreate);
            m_pfnCommand = WebEntry<WEBJAVABOXCOMMAND>(m_hLib, kWebJavaBoxCommand);
            if (m_pfnCreate == nullptr || m_pfnCommand == nullptr) {
                // Initialised or not, a library without both entries is not used; its
                // finishing call is owed only when it started.
                if ((m_dwFlags & kWebHostLoaded) != 0) {
                    if (const auto pfnFini = WebEntry<WEBJAVABOXFINI>(m_hLib, kWebJavaBoxFini); pfnFini != nullptr)
                        pfnFini();
                }
                m_dwFlags &= ~DWORD(kWebHostLoaded);
            }
            // Common way out for a missing or failed initialisation and for missing entries. The
            // pointers are cleared with the library because they would lead into unloaded code.
            if ((m_dwFlags & kWebHostLoaded) == 0) {
                FreeLibrary(m_hLib);
                m_hLib = nullptr;
                m_pfnCreate = nullptr;
                m_pfnCommand = nullptr;
            }
        }
    }
    // Also reached when the feature, the key or a file is missing. Without the flag each later
    // Create or Command would repeat the whole search.
    if ((m_dwFlags & kWebHostLoaded) == 0)
        m_dwFlags |= kWebHostFailed;
}

// Called from Create and Command, so the library is not loaded until an applet first needs it.
void CJavaAppletHost::EnsureLoaded()
{
    if ((m_dwFlags & (kWebHostLoaded | kWebHostFailed)) == 0)
        LoadJavaBox();
}

int CJavaAppletHost::Create(const WEBAPPLETREC& rec, ULONG_PTR* phApplet)
{
    *phApplet = 0;
    EnsureLoaded();
    // The loaded flag is tested first because the entry may be called only then. A zero handle
    // counts as failure even when the library reports success, since 0 stands for no applet in
    // this class.
    if ((m_dwFlags & kWebHostLoaded) == 0 || m_pfnCreate(&rec, phApplet) != 0 || *phApplet == 0) {
        *phApplet = 0;
        return 0;
    }
    (void)m_pfnCommand(*phApplet, kWebJavaUpdate);
    return 1;
}

int CJavaAppletHost::Command(ULONG_PTR hApplet, int nCommand)
{
    EnsureLoaded();
    // A placeholder's zero handle ends here, so callers may send commands without checking whether
    // the applet runs.
    if (hApplet == 0 || (m_dwFlags & kWebHostLoaded) == 0 || m_pfnCommand(hApplet, nCommand) != 0)
        return 0;
    (void)m_pfnCommand(hApplet, kWebJavaUpdate);
    return 1;
}

// The id alone is not enough, as lists of several document windows share this one chain. A null
// *ppPrev means either a match at the head or no match; the return value tells which.
CJavaApplet* CJavaAppletHost::Find(HWND hDocWnd, WORD wId, CJavaApplet** ppPrev) const
{
    CJavaApplet* pPrev = nullptr;
    // pPrev trails one step behind p: in the list A, B, C a search for C gives B.
    for (CJavaApplet* p = m_pFirst; p != nullptr; pPrev = p, p = p->m_pNext) {
        if (p->m_hDocWnd == hDocWnd && p->m_wId == wId) {
            if (ppPrev != nullptr)
                *ppPrev = pPrev;
            return p;
        }
    }
    if (ppPrev != nullptr)
        *ppPrev = nullptr;
    return nullptr;
}

void CJavaAppletHost::AddApplet(WORD wId, const std::string& strHtml, LPCSTR pszBase, const std::string& strClass,
                                const RECT& rcScreen, const RECT& rcDoc)
{
    // The old head is passed as the new object's next link before m_pFirst is overwritten.
    // Duplicates are not looked for; ShowApplet avoids them by trying MoveApplet first. The host
    // owns the object from here on.
    m_pFirst = new CJavaApplet(*this, WebCurrentDocWnd(), wId, strHtml, pszBase, strClass, rcScreen, rcDoc, m_pFirst);
}

int CJavaAppletHost::MoveApplet(HWND hDocWnd, WORD wId, const RECT& rcScreen, const RECT& rcDoc)
{
    CJavaApplet* p = Find(hDocWnd, wId, nullptr);
    if (p == nullptr)
        return 0;
    p->Move(rcScreen, rcDoc);
    return 1;
}

void CJavaAppletHost::RemoveApplet(HWND hDocWnd, WORD wId)
{
    CJavaApplet* pPrev = nullptr;
    CJavaApplet* p = Find(hDocWnd, wId, &pPrev);
    if (p == nullptr)
        return;
    (pPrev != nullptr ? pPrev->m_pNext : m_pFirst) = p->m_pNext;
    // Already unlinked, so messages sent while its window is destroyed cannot find a dying object
    // in the list.
    delete p;
}

void CJavaAppletHost::RemoveDocApplets(HWND hDocWnd)
{
    // ppLink is the address of the link leading to the current applet, so the head needs no
    // special case. After a removal it stays put, because that link now leads to the next one.
    // Removing A and C from A, B, C first makes B the head, then sets B's link to null.
    CJavaApplet** ppLink = &m_pFirst;
    while (*ppLink != nullptr) {
        CJavaApplet* p = *ppLink;
        if (p->m_hDocWnd != hDocWnd) {
            ppLink = &p->m_pNext;
            continue;
        }
        *ppLink = p->m_pNext;
        delete p;
    }
}

CJavaAppletHost* WebAppletHost()
{
    return g_pWebAppletHost;
}

CJavaAppletHost& WebMakeAppletHost()
{
    if (g_pWebAppletHost == nullptr)
        g_pWebAppletHost = new CJavaAppletHost;
    return *g_pWebAppletHost;
}

void FilFreeAppletHost()
{
    // The pointer is cleared after the delete: inner windows still get messages while they are
    // destroyed, and WebAppletChildProc reads their old procedure through it.
    delete g_pWebAppletHost;
    g_pWebAppletHost = nullptr;
}

void WebRemoveApplet(WORD wId)
{
    if (g_pWebAppletHost != nullptr)
        g_pWebAppletHost->RemoveApplet(WebCurrentDocWnd(), wId);
}

void WebResetDocState(DOCWNDINFO* pInfo)
{
    if (pInfo != nullptr && pInfo->internetSettings != nullptr)
        pInfo->internetSettings->Drop();
    // The insertion point is no longer inside a web form.
    g_eng.doc.bDocMode &= ~DWORD(kEngDocModeWebForm);
    if (const HWND hDoc = WebCurrentDocWnd(); hDoc != nullptr)
        WebRemoveDocApplets(hDoc);
}

void WebRemoveDocApplets(HWND hDocWnd)
{
    if (g_pWebAppletHost != nullptr)
        g_pWebAppletHost->RemoveDocApplets(hDocWnd);
}

// ---- Window procedures -------------------------------------------------------------------------

int WebForwardMouseToDoc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The range stops at the middle button's double click, so wheel messages, which come right
    // after it, are not passed on.
    if (uMsg < WM_MOUSEMOVE || uMsg > WM_MBUTTONDBLCLK)
        return 0;
    const HWND hDoc = WebAppletDocWnd(hWnd);
    if (hDoc == nullptr)
        return 0;
    // Coordinates are read as signed because they can be negative while the mouse is captured.
    // With the applet at (100,40), the point (10,5) becomes (110,45).
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    MapWindowPoints(hWnd, hDoc, &pt, 1);
    // Going through SHORT and WORD keeps the low 16 bits with their sign: -5 is packed as 0xFFFB
    // and is read back as -5.
    const LPARAM lMapped = MAKELPARAM(WORD(SHORT(pt.x)), WORD(SHORT(pt.y)));
    PostMessageA(hDoc, uMsg, wParam, lMapped);
    if (uMsg == WM_LBUTTONDBLCLK)
        PostMessageA(hDoc, WM_LBUTTONDOWN, wParam, lMapped);
    return 1;
}

LRESULT CALLBACK WebAppletWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_SETFOCUS:
        // Passes the focus back so that typing goes on in the document.
        if (const HWND hDoc = GetParent(hWnd); hDoc != nullptr)
            SetFocus(hDoc);
        return 0;
    case WM_PAINT: WebPaintPlaceholder(hWnd); return 0;
    case WM_SETCURSOR:
        // The first parameter of WM_SETCURSOR names the window under the cursor, so it is replaced
        // by the document window's handle.
        if (const HWND hDoc = GetParent(hWnd); hDoc != nullptr)
            PostMessageA(hDoc, WM_SETCURSOR, reinterpret_cast<WPARAM>(hDoc), lParam);
        return 0;
    default: break;
    }
    // The default handling runs before the forwarding here, whereas WebAppletChildProc forwards
    // first and keeps the message from the old procedure.
    const LRESULT lResult = DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return WebForwardMouseToDoc(hWnd, uMsg, wParam, lParam) != 0 ? 0 : lResult;
}

LRESULT CALLBACK WebAppletChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A forwarded mouse message ends here, so the library's own window does not see it.
    if (WebForwardMouseToDoc(hWnd, uMsg, wParam, lParam) != 0)
        return 0;
    if (uMsg == WM_SETFOCUS) {
        if (const HWND hDoc = WebAppletDocWnd(hWnd); hDoc != nullptr)
            SetFocus(hDoc);
        return 0;
    }
    // Falls back to the default procedure when the host is gone or no procedure was saved.
    // CallWindowProcA is required because the saved value can be a special handle instead of a
    // plain address.
    const WNDPROC pfnOld = g_pWebAppletHost != nullptr ? g_pWebAppletHost->m_pfnChildProc : nullptr;
    return pfnOld != nullptr ? CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam)
                             : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
