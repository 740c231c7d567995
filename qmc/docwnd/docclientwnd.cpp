// docclientwnd.cpp: CDocClientWnd: its class, creation and message map, and the paint, erase,
// frame edge, size, deferred size, focus, timer and private-message handlers.
#include "docwnd/docclientwnd.h"
#include "cmdnumbers.h"
#include "core/displaysettings.h"
#include "docwnd/quickformat.h"
#include "docwnd/mouse.h"

#include "core/cmdtables.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "docwnd/balloons.h"
#include "docwnd/comments.h"
#include "docwnd/contextmenu.h"
#include "docwnd/inputseams.h"
#include "docwnd/ime.h"
#include "docwnd/keyboard.h"
#include "docwnd/internal.h"
#include "docwnd/screen.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/startseams.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/uphooks.h"
#include "docwnd/wndstate.h"
#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "frame/docwndinfo.h"
#include "frame/panelayout.h"
#include "platform/afx/cmdtarget.h"
#include "platform/win/cursor.h"
#include "platform/afx/wndmsg.h"
#include "platform/maker/wtim/wtim.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

namespace {

// Turns the messages of a document window into work on its view record and the engine's global
// state. Handlers look up the record and view through VwDataOf and do little or nothing when the
// view is missing. PaintView has two routes: a partial draw of the update rectangle by the view's
// own draw function, and a display update by the engine for the active view. Sizing runs in two
// steps: OnSize adjusts the view at once and posts a message, and OnDeferredSize applies the fit
// zoom later. Code that selects another document for its work selects the former one again, if
// there was one.
constexpr WORD kVwCmdMergeContinue = 0x817D;
constexpr UINT kVwDlgWantChars = 0x80;
constexpr WORD kVwRedrawWhole = 0x04;
// The one bit kept when a whole redraw replaces the rest of the word: 0x90 becomes (0x90 & 0x80) |
// 0x04 = 0x84, so the line bit 0x10 is dropped.
constexpr WORD kVwRedrawStopBit = 0x80;
constexpr WORD kVwRedrawLines = 0x10;
constexpr UINT kVwStylesNotify = 0x100;
constexpr UINT kVwStylesControl = 0x4071;
constexpr int kVwPageDefaultsOption = 8;

// Both numbers are 0 until PreCreateWindow registers the names. They must stay variables, because
// the message map refers to them and their values are known only at run time.
UINT g_uVwQmCharMsg = 0;
UINT g_uVwLinkMsg = 0;

// The view record and the frame's record of a document window; null parts when missing.
struct VWWNDDATA {
    DOCWNDINFO* pInfo;
    VIEWSTATE* pView;
};

// A non-null pView implies a non-null pInfo, and handlers that test only pView rely on this. The
// reverse does not hold: a record can be there without a view.
VWWNDDATA VwDataOf(HWND hWnd)
{
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd);
    return VWWNDDATA{pInfo, pInfo != nullptr ? pInfo->view : nullptr};
}

// The window two levels up serves as the frame: it is stored as hCurFrame and receives the styles
// editor notices. Null when either level is missing.
HWND VwGrandparent(HWND hWnd)
{
    const HWND hParent = GetParent(hWnd);
    return hParent != nullptr ? GetParent(hParent) : nullptr;
}

// What a paint saves and puts back: the current document, DC, view record and redraw word.
struct VWPAINTSAVE {
    DOCSTATE* hDoc;
    HDC hdc;
    VIEWSTATE* pView;
    WORD wRedraw;
};

// Must be taken before the paint selects its document, so that the document and redraw word from
// before the paint are the ones kept.
VWPAINTSAVE VwPaintSave()
{
    return VWPAINTSAVE{g_eng.hDocCurrent, g_vwWnd.hdcCurrent, g_vw.pDrawView, g_eng.redraw.flags};
}

// The redraw word is deliberately not restored here: PaintView puts it back before the display
// update, and what the update leaves in it must survive. With no saved document, the one the paint
// selected stays current.
void VwPaintRestore(const VWPAINTSAVE& s)
{
    if (g_eng.hDocCurrent != s.hDoc && s.hDoc != nullptr)
        (void)EngSelectDocument(s.hDoc);
    g_vwWnd.hdcCurrent = s.hdc;
    g_vw.pDrawView = s.pView;
}

// The BeginPaint and EndPaint pair empties the update region without drawing. Without it Windows
// would go on sending WM_PAINT.
void VwValidateOnly(HWND hWnd)
{
    PAINTSTRUCT ps{};
    BeginPaint(hWnd, &ps);
    EndPaint(hWnd, &ps);
}

// The active test of a paint: nothing holds the display, a redraw is pending, and the engine's
// current view is this window's view showing the current document.
bool VwPaintIsActive(const VIEWSTATE* pView)
{
    // PaintView asks this before the partial draw and again after it, because drawing runs engine
    // code that can change these globals. pView must not be null.
    return g_eng.cRefreshHold == 0 && g_eng.redraw.flags != 0 && g_eng.hDocCurrent != nullptr &&
           g_dsp.pView == VwActiveView() && g_dsp.pView == pView && pView->hDoc == g_eng.hDocCurrent;
}

// Leaves no font or brush of the program selected in the memory DC and the paint DC.
void VwSelectStockObjects(HDC hdcPaint)
{
    // The window class shares one DC (CS_CLASSDC), which keeps its selected objects after the
    // paint, and a font or brush must not be deleted while a DC still holds it. The memory DC may
    // not exist yet.
    for (HDC hdc : {g_vw.hdcMemory, hdcPaint}) {
        if (hdc == nullptr)
            continue;
        SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
        SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    }
}

// Hands a token of the command straight to its handler, not through the dispatcher: with one
// integer cell 1 (the zoom commands) or empty.
void VwCallHandler(WORD wCommand, bool fOneParam)
{
    CQMToken tok(wCommand);
    if (fOneParam) {
        // When the cell cannot be made the command is dropped, so a handler that expects the
        // integer is not called without it.
        if (tok.SetParamCount(1) == 0)
            return;
        (void)tok.SetParamInteger(0, 1);
    }
    // The handler is found by command and token type; with none found, nothing happens and the
    // caller is not told.
    const TOKHANDLER pfn = EngCallHook(g_wndUpHooks.pfnHandlerOf, nullptr, wCommand, tok.m_dwType);
    if (pfn != nullptr)
        (void)pfn(&tok);
}

// A web page view lays its document out again for a new width: the document made current and
// the display held, the page defaults reset, the whole window marked and invalidated.
void VwRelayoutWebView(HWND hWnd, VIEWSTATE* v)
{
    // OnSize calls this only with a document in the view, so v->hDoc can be selected without a
    // null test.
    DOCSTATE* const hBefore = g_eng.hDocCurrent;
    if (v->hDoc != hBefore)
        (void)EngSelectDocument(v->hDoc);
    // While the hold is up VwPaintIsActive answers false, so a paint that arrives during the reset
    // cannot start a display update on a half-reset layout. Each raise needs its matching
    // decrement.
    ++g_eng.cRefreshHold;
    DspResetPageDefaults(kVwPageDefaultsOption);
    g_eng.redraw.flags = static_cast<WORD>((g_eng.redraw.flags & kVwRedrawStopBit) | kVwRedrawWhole);
    // Only marks the window; the drawing follows with a later WM_PAINT, when the hold has been
    // released.
    InvalidateRect(hWnd, nullptr, FALSE);
    --g_eng.cRefreshHold;
    if (hBefore != nullptr && g_eng.hDocCurrent != hBefore)
        (void)EngSelectDocument(hBefore);
}

}  // namespace

// The map below gives the key and mouse messages to ON_MESSAGE handlers, which get the raw wParam
// and lParam and whose return value is the answer to the message.
IMPLEMENT_DYNCREATE(CDocClientWnd, CView)

BEGIN_MESSAGE_MAP(CDocClientWnd, CView)
    ON_MESSAGE(WM_CHAR, OnChar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_DROPFILES, OnDropFiles)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
    ON_MESSAGE(WM_KEYUP, OnKeyUp)
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
    ON_MESSAGE(WM_MBUTTONDOWN, OnMButtonDown)
    ON_MESSAGE(WM_MBUTTONUP, OnMButtonUp)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_MESSAGE(WM_MEASUREITEM, OnMeasureItem)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
    ON_MESSAGE(WM_RBUTTONUP, OnRButtonUp)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SYSCHAR, OnSysChar)
    ON_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDown)
    ON_MESSAGE(WM_SYSKEYUP, OnSysKeyUp)
    ON_WM_TIMER()
    ON_MESSAGE(WM_INPUTLANGCHANGE, OnInputLangChange)
    ON_MESSAGE(WM_COPY, OnCopy)
    ON_MESSAGE(WM_IME_STARTCOMPOSITION, OnImeStartComposition)
    ON_MESSAGE(WM_IME_COMPOSITION, OnImeComposition)
    ON_MESSAGE(WM_IME_ENDCOMPOSITION, OnImeEndComposition)
    ON_MESSAGE(WM_IME_NOTIFY, OnImeNotify)
    ON_MESSAGE(WM_IME_SETCONTEXT, OnImeSetContext)
    ON_MESSAGE(WM_IME_COMPOSITIONFULL, OnImeCompositionFull)
    ON_MESSAGE(WM_IME_CHAR, OnImeChar)
    ON_MESSAGE(kVwMsgDeferredSize, OnDeferredSize)
    ON_MESSAGE(kVwMsgPopupDone, OnPopupDone)
    ON_MESSAGE(kVwMsgIgnored0, OnPrivateMessage)
    ON_MESSAGE(kVwMsgMergeContinue, OnMergeContinue)
    ON_MESSAGE(kVwMsgIgnored2, OnPrivateMessage)
    ON_MESSAGE(kVwMsgIgnored3, OnPrivateMessage)
    ON_MESSAGE(kVwMsgFocus, OnFocusMessage)
    ON_REGISTERED_MESSAGE(g_uVwQmCharMsg, OnQmChar)
    ON_REGISTERED_MESSAGE(g_uVwLinkMsg, OnLinkMessage)
END_MESSAGE_MAP()

BOOL CDocClientWnd::CreateClient(HWND hParent, UINT uId)
{
    // Only the ordinary document window takes dropped files; one created with the styles
    // identifier does not.
    const DWORD dwExStyle = uId == kVwDocClientId ? WS_EX_ACCEPTFILES : 0;
    // Without a parent the window is a popup and lacks WS_VISIBLE, so it stays hidden until
    // something shows it. Either way it starts with an empty rectangle and must be sized
    // afterwards.
    const DWORD dwStyle = hParent != nullptr
                              ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER
                              : WS_POPUP | WS_CLIPCHILDREN;
    return CreateEx(dwExStyle, kVwDocClientClass, "", dwStyle, RECT{0, 0, 0, 0},
                    hParent != nullptr ? CWnd::FromHandle(hParent) : nullptr, uId);
}

BOOL CDocClientWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Registered at every creation; a repeated registration is harmless.
    WNDCLASSA wc{};
    // CS_CLASSDC gives all windows of the class one common DC. What one paint leaves selected is
    // still there for the next, hence the return to stock objects after painting and on
    // destruction.
    wc.style = CS_BYTEALIGNCLIENT | CS_CLASSDC;
    wc.lpfnWndProc = AfxWndProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    // Windows takes a system colour number plus one as a class brush; the one keeps colour 0 apart
    // from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kVwDocClientClass;
    RegisterClassA(&wc);
    // Windows answers the same number for the same name throughout a session, so registering again
    // for each new window does not change the values the map uses.
    g_uVwQmCharMsg = RegisterWindowMessageA("QM_CHAR");
    g_vwWnd.uQmCharMsg = g_uVwQmCharMsg;
    g_uVwLinkMsg = RegisterWindowMessageA(kLinkHelpMessageName);
    g_vwWnd.uLinkMsg = g_uVwLinkMsg;
    // Named before the base call, since the framework picks a window class of its own only when
    // none is given.
    cs.lpszClass = kVwDocClientClass;
    return CView::PreCreateWindow(cs);
}

// A command is offered in a fixed order: to the open mapped menu, to the context menu, then to the
// framework. The first that takes it ends the search; a mapped menu answering 0 passes it on.
BOOL CDocClientWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (EngCallHook(g_wndUpHooks.pfnAppMappedMenuOpen, FALSE) &&
        EngCallHook(g_wndUpHooks.pfnAppMappedMenuCommand, 0, LOWORD(wParam), lParam) != 0)
        return TRUE;
    if (VwContextMenuCommand(m_hWnd, wParam, lParam))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CDocClientWnd::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

// The framework's own version moves the focus to the view being activated. With the body empty,
// activation leaves the focus where it is.
void CDocClientWnd::OnActivateView(BOOL, CView*, CView*)
{
}

// All drawing enters through OnPaint.
void CDocClientWnd::OnDraw(CDC*)
{
}

// Answering -1 makes Windows give up the creation, so nothing is registered or counted before the
// base class has succeeded.
int CDocClientWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // A new window becomes the current one at creation, before it ever has the focus; OnSetFocus
    // makes the same two assignments later.
    g_vwWnd.hCurWnd = m_hWnd;
    g_vwWnd.hCurFrame = VwGrandparent(m_hWnd);
    (void)m_dropTarget.Register(this);
    // Each document window has its own input context.
    if (g_pAppIme != nullptr)
        g_pAppIme->AttachContext(m_hWnd);
    // Counts the windows alive; OnDestroy takes one off and does its final clean-up when the count
    // reaches 0.
    ++g_vwWnd.cWindows;
    return 0;
}

void CDocClientWnd::OnDestroy()
{
    CView::OnDestroy();
    if (g_pAppIme != nullptr)
        g_pAppIme->DestroyWindowContext(m_hWnd);
    VwShowCaret(0);
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, m_hWnd);
    // An open figure palette is ended by its own command while the window's record can still be
    // found.
    if (pInfo != nullptr && pInfo->figurePalette != nullptr)
        VwCallHandler(kCmdFigurePaletteDlgEnd, false);
    for (int i = 0; i < kVwTimerCount; ++i)
        g_vwWnd.auTimer[i] = 0;
    // The test keeps the count from passing below zero, which would hide the last-window case that
    // follows.
    if (g_vwWnd.cWindows > 0)
        --g_vwWnd.cWindows;
    // With the last window gone, both current handles are cleared if either belongs to it, and the
    // memory DC and class DC get the stock font back so that neither keeps a program font
    // selected.
    if (g_vwWnd.cWindows == 0) {
        if (g_vwWnd.hCurFrame == VwGrandparent(m_hWnd) || g_vwWnd.hCurWnd == m_hWnd) {
            g_vwWnd.hCurWnd = nullptr;
            g_vwWnd.hCurFrame = nullptr;
        }
        if (g_vw.hdcMemory != nullptr)
            SelectObject(g_vw.hdcMemory, GetStockObject(ANSI_VAR_FONT));
        HDC hdc = ::GetDC(m_hWnd);
        if (hdc != nullptr) {
            SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
            ::ReleaseDC(m_hWnd, hdc);
        }
    } else if (g_vwWnd.hCurWnd == m_hWnd) {
        // Other windows are still open, so only the window handle is cleared; the current frame
        // stays until another window takes the focus.
        g_vwWnd.hCurWnd = nullptr;
    }
}

void CDocClientWnd::OnPaint()
{
    const VWWNDDATA d = VwDataOf(m_hWnd);
    // While the object layer waits in a DDE request nothing is drawn: the wait pumps messages,
    // and a drawing then would run the engine in the middle of the request.
    if (g_vwWnd.fDrawOff || EngCallHook(g_wndUpHooks.pfnFrmDdeCallActive, FALSE) || d.pInfo == nullptr ||
        d.pView == nullptr || d.pView->pfnDraw == nullptr) {
        // The update region must be emptied even though nothing is drawn, or the same WM_PAINT
        // would return at once and keep the message loop busy.
        VwValidateOnly(m_hWnd);
        return;
    }
    PaintView(d.pView, d.pView->hDoc);
}

// Works in up to two phases. A small update, or one for a view that is not active, is drawn within
// BeginPaint and EndPaint; the active view then also gets a display update from the engine. A
// large update of the active view skips the first phase. Each return path goes through
// VwPaintRestore.
void CDocClientWnd::PaintView(VIEWSTATE* pView, DOCSTATE* hDoc)
{
    const VWPAINTSAVE saved = VwPaintSave();
    if (hDoc != nullptr && hDoc != g_eng.hDocCurrent)
        (void)EngSelectDocument(hDoc);
    RECT rcUpdate{};
    // Must be read before BeginPaint, which empties the update region. FALSE leaves the erase
    // state alone.
    const BOOL fHasUpdate = ::GetUpdateRect(m_hWnd, &rcUpdate, FALSE);
    if (g_vw.pDrawView == pView) {
        // The view is being drawn: the running drawing repaints what this paint asks for when
        // it ends.
        if (fHasUpdate) {
            // Requests of the same window grow one rectangle: 0 to 20 and 50 to 80 down the window
            // become 0 to 80. Only one window is held at a time, so another window's request
            // starts a new rectangle.
            if (g_vwWnd.hPaintLater == m_hWnd)
                UnionRect(&g_vwWnd.rcPaintLater, &g_vwWnd.rcPaintLater, &rcUpdate);
            else
                g_vwWnd.rcPaintLater = rcUpdate;
            g_vwWnd.hPaintLater = m_hWnd;
        }
        VwValidateOnly(m_hWnd);
        VwPaintRestore(saved);
        return;
    }
    RECT rcClient{};
    ::GetClientRect(m_hWnd, &rcClient);
    const WORD wWord = g_eng.redraw.flags;
    const LONG cyUpdate = rcUpdate.bottom - rcUpdate.top;
    // Large means no update rectangle, a whole redraw asked for, or, with redraw bits set, an
    // update that starts at the top or covers over a third of the height. In a client area 600
    // high, rows 10 to 250 count as large (3 * 240 = 720), rows 10 to 150 do not (420).
    const bool fLarge = !fHasUpdate || (wWord & kVwRedrawWhole) != 0 ||
                        (wWord != 0 && (rcUpdate.top == 0 || 3 * cyUpdate > rcClient.bottom));
    const bool fActive = VwPaintIsActive(pView);
    bool fPainted = false;
    if (!fLarge || !fActive) {
        PAINTSTRUCT ps{};
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        g_vwWnd.hdcCurrent = hdc;
        // Hidden before pixels change and requested again once everything is drawn, so that the
        // shadow cursor and the drawing do not mix.
        VwShadowCursorRequest(kVwShadowHide);
        // Marks the view as being drawn. A paint for it that arrives meanwhile takes the
        // postponing branch above instead of drawing inside this one; VwPaintRestore ends the
        // mark.
        g_vw.pDrawView = pView;
        if (g_dsp.cPaintSuppress == 0 && pView->hDoc != nullptr && pView->pfnDraw != nullptr) {
            const RECT& r = ps.rcPaint;
            LONG lLeft = VwPixelsToDocX(pView, r.left);
            LONG lWidth = VwPixelsToDocX(pView, r.right - r.left);
            const LONG lTop = VwPixelsToDocY(pView, r.top) + FrmGetPaneLayout(pView);
            const LONG lHeight = VwPixelsToDocY(pView, r.bottom - r.top);
            const LONG lOrigin = VwGetLeftOrigin(pView);
            // Moves the strip from window to document origin. With an origin of 200, left 50 and
            // width 500 become left 0 and width 350, since 150 units lie outside; left 300 becomes
            // 100 with the width unchanged.
            if (lOrigin > 0 && lLeft < lOrigin) {
                lWidth -= lOrigin - lLeft;
                lLeft = 0;
            } else {
                lLeft -= lOrigin;
            }
            // These calls go to the engine's current view, which may be missing or differ from the
            // view being drawn.
            if (VIEWSTATE* pEng = g_dsp.pView; pEng != nullptr && pEng->ops != nullptr) {
                pEng->ops->MarkPartialDraw();
                pEng->ops->PrepareDC();
            }
            pView->pfnDraw(pView, pView->hDoc, lLeft, lTop, lWidth, lHeight);
        }
        // The selected box's handles over what was drawn.
        EngCallHook(g_wndUpHooks.pfnGfxPaintSelectionHandles, hdc);
        // Balloons, the icon strip and the box frame lie over the text, so they come after the
        // draw function, which would otherwise paint over them.
        if ((g_vwWnd.dwFlags & kVwWndBalloons) != 0)
            VwRedrawBalloons();
        if ((g_vwWnd.dwFlags & kVwWndObjectBalloon) != 0)
            VwPaintObjectBalloon();
        if ((g_vwMouse.buttonFlags & kVwBtnIconStrip) != 0)
            VwIconStripPaint();
        if (g_vwWnd.hBoxWnd == m_hWnd && (g_vwWnd.wBoxRedraw & kVwBoxRedrawOnPaint) != 0) {
            // Cleared before the hooks run, so a new request made while the box is being redrawn
            // is kept for the next paint.
            g_vwWnd.wBoxRedraw &= static_cast<WORD>(~kVwBoxRedrawOnPaint);
            if ((g_vwWnd.wBoxRedraw & kVwBoxErasePending) != 0)
                EngCallHook(g_wndUpHooks.pfnGfxEraseBoxFrame);
            EngCallHook(g_wndUpHooks.pfnGfxRedrawBoxFrame);
            EngCallHook(g_wndUpHooks.pfnGfxDrawBoxHandles);
        }
        // Must come before EndPaint, while the paint DC is still valid.
        VwSelectStockObjects(hdc);
        VwShadowCursorRequest(kVwShadowShow);
        ::EndPaint(m_hWnd, &ps);
        fPainted = true;
        // A view that is not active is finished here: the engine's display update works on the
        // active view and would not serve this window.
        if (!fActive) {
            VwPaintRestore(saved);
            return;
        }
    }
    VwShadowCursorRequest(kVwShadowHide);
    // Puts back the word from before the paint, so that the second active test and the update see
    // what was pending then, whatever selecting and drawing did to it.
    g_eng.redraw.flags = saved.wRedraw;
    // A large update of the active view has not been through BeginPaint yet. Its region is emptied
    // now, because the update below draws outside a paint and would not validate it.
    if (!fPainted)
        VwValidateOnly(m_hWnd);
    if (VwPaintIsActive(pView)) {
        // A large update asks for a whole redraw and keeps only the stop bit of the old word; a
        // small one just loses the line bit, as 0x11 becomes 0x01.
        if (fLarge)
            g_eng.redraw.flags = static_cast<WORD>((g_eng.redraw.flags & kVwRedrawStopBit) | kVwRedrawWhole);
        else
            g_eng.redraw.flags = static_cast<WORD>(g_eng.redraw.flags & ~kVwRedrawLines);
        DspUpdateDisplay();
        // The update drew the window outside the paint: the selected box's handles over it.
        if (HDC hdc = ::GetDC(m_hWnd); hdc != nullptr) {
            EngCallHook(g_wndUpHooks.pfnGfxPaintSelectionHandles, hdc);
            ::ReleaseDC(m_hWnd, hdc);
        }
    }
    // Only the current window gets its shadow cursor back; in another window it stays hidden after
    // the update.
    if (g_vwWnd.hCurWnd == m_hWnd)
        VwShadowCursorRequest(kVwShadowShow);
    VwPaintRestore(saved);
}

BOOL CDocClientWnd::OnEraseBkgnd(HDC hdc)
{
    // Fills only while the display is held, when a paint cannot reach the engine's update and old
    // pixels would remain. Otherwise FALSE tells Windows that nothing was erased.
    if (g_dsp.cPaintSuppress != 0 || g_eng.cRefreshHold == 0 || hdc == nullptr)
        return FALSE;
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    // The view's background brush (the window colour until start-up has chosen it), aligned
    // at the window's origin.
    const HBRUSH hbrView = g_appDisplayMetrics.hbrWindow;
    HBRUSH hbr = hbrView != nullptr ? hbrView : CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    SetBrushOrgEx(hdc, 0, 0, nullptr);
    FillRect(hdc, &rc, hbr);
    // Only the temporary brush is deleted; the view's brush is shared and belongs to the display
    // settings.
    if (hbr != hbrView)
        DeleteObject(hbr);
    return TRUE;
}

void CDocClientWnd::OnNcPaint()
{
    // The standard frame is drawn first, so that the edge below lands on top of it.
    Default();
    if (!EngCallHook(g_wndUpHooks.pfnVBarShown, FALSE))
        return;
    HDC hdc = ::GetWindowDC(m_hWnd);
    if (hdc == nullptr)
        return;
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    // GetWindowRect answers screen coordinates, but a window DC starts at the window's corner:
    // left 100, right 500 becomes 0 to 400. The right side is then pulled in and gets no edge of
    // its own.
    OffsetRect(&rc, -rc.left, -rc.top);
    rc.right -= GetSystemMetrics(SM_CYEDGE);
    DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_BOTTOM | BF_TOPLEFT);
    ::ReleaseDC(m_hWnd, hdc);
}

void CDocClientWnd::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    const bool fTabOpen = EngCallHook(g_wndUpHooks.pfnFrmFloatingTabRow, nullptr) != nullptr;
    VwShowCaret(0);
    const VWWNDDATA d = VwDataOf(m_hWnd);
    if (d.pView == nullptr)
        return;
    VIEWSTATE* v = d.pView;
    // Kept before the new width overwrites it; the web layout and the page repaint below both
    // compare against it.
    const LONG lOldWidth = v->lVisibleWidth;
    v->lVisibleWidth = VwPixelsToDocX(v, cx);
    v->lVisibleHeight = VwPixelsToDocY(v, cy);
    // A page narrower than the window needs no sideways scrolling, so any left offset is dropped.
    if (v->wViewMode == kVwViewPage && v->lDocWidth < v->lVisibleWidth)
        v->lLeftPos = 0;
    // Text wraps to the width, so a change of height alone does not lay the web page out again.
    if (v->wViewMode == kVwViewWeb && v->hDoc != nullptr && v->lVisibleWidth != lOldWidth)
        VwRelayoutWebView(m_hWnd, v);
    MSG msg{};
    // Peeks without removing, so a burst of size messages leaves one deferred message queued. Its
    // parameters may be out of date, which does no harm because OnDeferredSize ignores them.
    if (!::PeekMessageA(&msg, m_hWnd, kVwMsgDeferredSize, kVwMsgDeferredSize, PM_NOREMOVE))
        ::PostMessageA(m_hWnd, kVwMsgDeferredSize, nType, MAKELPARAM(cx, cy));
    // Repaints when the page was narrower than the old width or is narrower than the new one. A
    // page 12000 wide in a window going from 15000 to 10000 qualifies; one wider than both does
    // not.
    if (v->wViewMode == kVwViewPage && (v->lDocWidth < lOldWidth || v->lDocWidth < v->lVisibleWidth)) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        v->ops->PlaceCaret(v, v->lCaretX, v->lCaretY, v->dwCaretPlacement);
    }
    v->ops->UpdateScrollBars(v);
    g_vwWnd.dwFlags |= kVwWndRelayout;
    g_vwWnd.wBoxRedraw |= kVwBoxRelayout;
    // If a box redraw is already waiting for the next paint, PaintView must first erase the old
    // frame.
    if (g_vwWnd.hBoxWnd == m_hWnd && (g_vwWnd.wBoxRedraw & kVwBoxRedrawOnPaint) != 0)
        g_vwWnd.wBoxRedraw |= kVwBoxErasePending;
    if (fTabOpen)
        EngCallHook(g_wndUpHooks.pfnFrmShowDocTabBar);
}

LRESULT CDocClientWnd::OnDeferredSize(WPARAM, LPARAM)
{
    const VWWNDDATA d = VwDataOf(m_hWnd);
    VIEWSTATE* pActive = VwActiveView();
    // Besides missing views, a modal state or the styles editor stops the fit. The depth limit
    // ends the recursion that could arise when a zoom leads to another size.
    if (d.pView == nullptr || g_dsp.pView == nullptr || pActive == nullptr ||
        EngCallHook(g_wndUpHooks.pfnDlgStylesEditorActive, FALSE) || g_vwInputSeams.fModal || g_vwWnd.nSizeDepth >= kVwSizeDepthMax)
        return 0;
    // Past this point there is no early return, so the count always comes down again at the end.
    ++g_vwWnd.nSizeDepth;
    DOCSTATE* const hDocBefore = g_eng.hDocCurrent;
    if (d.pView->wKind != kVwKindReduced && d.pView->hDoc != nullptr && d.pView->hDoc != g_eng.hDocCurrent)
        (void)EngSelectDocument(d.pView->hDoc);
    const DOCWNDINFO* pInfo = d.pInfo;
    static constexpr WORD kFitCommands[3] = {kCmdZoomToMarginWidth, kCmdZoomToPageWidth, kCmdZoomToFullPage};
    // A sub-document edited on its page (it took the page's context) shows that page, which
    // the fit zoom fits as for the main text; one edited without its page has nothing to fit.
    LONG lSubTop = 0, lSubBottom = 0;
    const bool bPageShown = pInfo->subdocKind == 0 ||
                            EngCallHook(g_engHooks.pfnSubDocPageExtent, FALSE, &lSubTop, &lSubBottom) != FALSE;
    if (pActive->wKind == kVwKindPlain && pInfo->facingPages == nullptr && pInfo->fitZoom >= kFitMarginWidth &&
        pInfo->fitZoom <= kFitFullPage && bPageShown) {
        EngStatusNotifyA();
        // The table must follow the order of the fit constants: a fitZoom of 2 takes entry 1, zoom
        // to page width. The range test above keeps the index inside the table.
        VwRunCommand(kFitCommands[pInfo->fitZoom - 1]);
        EngStatusNotifyB();
    }
    if (hDocBefore != nullptr && g_eng.hDocCurrent != hDocBefore)
        (void)EngSelectDocument(hDocBefore);
    --g_vwWnd.nSizeDepth;
    return 0;
}

void CDocClientWnd::OnSetFocus(CWnd* pOldWnd)
{
    const VWWNDDATA d = VwDataOf(m_hWnd);
    // An object being edited in place keeps the keyboard: the focus goes on to its window, and
    // this one does not become current or show a caret.
    if (const HWND hItem = EngCallHook(g_wndUpHooks.pfnFrmInPlaceItemWindow, nullptr, d.pInfo); hItem != nullptr) {
        ::SetFocus(hItem);
        return;
    }
    CView::OnSetFocus(pOldWnd);
    // The first character typed after the focus came reads the current font again.
    VwKeyboardForgetFont();
    if (d.pView == nullptr)
        return;
    EngCallHook(g_wndUpHooks.pfnRefreshLockKeys, 0);
    g_vwWnd.hCurWnd = m_hWnd;
    g_vwWnd.hCurFrame = VwGrandparent(m_hWnd);
    d.pView->dwCaretHeight = 0;
    EngCallHook(g_wndUpHooks.pfnFrmDocFocusNotice, TRUE);
    d.pView->ops->PlaceCaret(d.pView, d.pView->lCaretX, d.pView->lCaretY, d.pView->dwCaretPlacement);
    d.pView->ops->ShowCaret(d.pView);
    // Only a plain view of an ordinary document is named as the window that receives the
    // registered QM_CHAR message.
    if (d.pInfo->documentKind == kDocKindOrdinary && d.pView->wKind == kVwKindPlain)
        EngCallHook(g_wndUpHooks.pfnQMCharSetRecipient, m_hWnd, g_uVwQmCharMsg);
    EngCallHook(g_wndUpHooks.pfnFrmDockedBarsFocus);
    if (EngCallHook(g_wndUpHooks.pfnDlgStylesEditorActive, FALSE))
        ::PostMessageA(VwGrandparent(m_hWnd), WM_COMMAND, MAKEWPARAM(kVwStylesControl, kVwStylesNotify), 0);
    EngCallHook(g_wndUpHooks.pfnUpdateBarControls, 0);
    VwQuickFormatRestore();
}

void CDocClientWnd::OnKillFocus(CWnd* pNewWnd)
{
    CView::OnKillFocus(pNewWnd);
    const VWWNDDATA d = VwDataOf(m_hWnd);
    if (d.pView == nullptr)
        return;
    EngCallHook(g_wndUpHooks.pfnFrmDocFocusNotice, FALSE);
    const HWND hNew = pNewWnd != nullptr ? pNewWnd->m_hWnd : nullptr;
    // Focus moving between two windows with the same record and the same parent stays within one
    // facing-pages document, so the caret and quick format are left as they are. The focus notice
    // has already gone out by then.
    if (d.pInfo->facingPages != nullptr && hNew != nullptr &&
        EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hNew) == d.pInfo && ::GetParent(hNew) == ::GetParent(m_hWnd))
        return;
    VwFlushPendingRedraw();
    // Moving to a child window counts as staying inside only while the shadow column is unchanged.
    const bool fStaysInside = hNew != nullptr && (hNew == m_hWnd || ::IsChild(m_hWnd, hNew)) && VwShadowColumnUnchanged();
    if (!fStaysInside) {
        g_vwCursor.dwClickTypeState &= kVwClickTypeKeep;
        // Saved before it is ended, so that VwQuickFormatRestore has something to bring back when
        // the focus returns.
        VwQuickFormatSave();
        VwQuickFormatEnd();
        VwShowCaret(0);
        d.pView->ops->HideCaret(d.pView);
    }
    if (EngCallHook(g_wndUpHooks.pfnDlgStylesEditorActive, FALSE))
        ::PostMessageA(VwGrandparent(m_hWnd), WM_COMMAND, MAKEWPARAM(kVwStylesControl, kVwStylesNotify), 0);
}

void CDocClientWnd::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case kVwTimerShadow:
        VwShadowCursorTimer();
        break;
    case kVwTimerMiddle:
        // Windows timers repeat, so this one is stopped after its first tick, and before the
        // handler, which may then set it again.
        VwKillTimer(m_hWnd, kVwTimerMiddle);
        VwMiddleButtonTimer(m_hWnd);
        break;
    case kVwTimerPreview:
        // With redraw bits pending, the engine redraws everything; otherwise only the preview is
        // redrawn, with the active view's caret hide count raised around the call. The timer is
        // stopped in either case, even if no preview is active.
        if (EngCallHook(g_wndUpHooks.pfnFrmPreviewActive, FALSE) && (g_vwWnd.dwFlags & kVwWndLivePreview) != 0) {
            if (g_eng.redraw.flags != 0) {
                g_eng.redraw.flags = static_cast<WORD>((g_eng.redraw.flags & kVwRedrawStopBit) | kVwRedrawWhole);
                DspUpdateDisplay();
            } else if (VIEWSTATE* pActive = VwActiveView(); pActive != nullptr) {
                ++pActive->wCaretHide;
                EngCallHook(g_wndUpHooks.pfnFrmPreviewRedraw);
                --pActive->wCaretHide;
            }
        }
        VwKillTimer(m_hWnd, kVwTimerPreview);
        break;
    case kVwTimerMenuClean:
        VwKillTimer(m_hWnd, kVwTimerMenuClean);
        VwDestroyLastContextMenus();
        break;
    default:
        break;
    }
}

LRESULT CDocClientWnd::OnGetDlgCode(WPARAM, LPARAM)
{
    const VWWNDDATA d = VwDataOf(m_hWnd);
    // Only the styles view asks the dialog manager for character messages, and only while its
    // editor is active; otherwise the answer is 0.
    return d.pView != nullptr && d.pView->wKind == kVwKindStyles &&
                   EngCallHook(g_wndUpHooks.pfnDlgStylesEditorActive, FALSE)
               ? kVwDlgWantChars
               : 0;
}

LRESULT CDocClientWnd::OnCopy(WPARAM, LPARAM)
{
    (void)TokSendIntegers(kCmdCopy, {});
    return 0;
}

// Answers the private messages that need no work, so they end here and do not reach the default
// procedure.
LRESULT CDocClientWnd::OnPrivateMessage(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CDocClientWnd::OnMergeContinue(WPARAM, LPARAM)
{
    (void)TokSendIntegers(kVwCmdMergeContinue, {});
    return 0;
}

LRESULT CDocClientWnd::OnFocusMessage(WPARAM, LPARAM)
{
    ::SetFocus(m_hWnd);
    return 0;
}

// Files dropped from the desktop: opened or inserted where they fell (the drop is ended there).
LRESULT CDocClientWnd::OnDropFiles(WPARAM wParam, LPARAM)
{
    return EngCallHook(g_wndUpHooks.pfnAppDropFiles, LRESULT(0), m_hWnd, reinterpret_cast<HDROP>(wParam));
}

LRESULT CDocClientWnd::OnPopupDone(WPARAM, LPARAM)
{
    EngCallHook(g_wndUpHooks.pfnAppPopMappedMenu);
    return 0;
}

BOOL VwSetTimer(HWND hWnd, UINT_PTR uId, UINT uMilliseconds)
{
    const UINT_PTR u = WtimSetTimer(hWnd, uId, uMilliseconds);
    // Only identifiers that VwIsWndTimer accepts have a slot in the table. A timer that could not
    // be set leaves 0 there, the same value as a stopped one.
    if (VwIsWndTimer(uId))
        g_vwWnd.auTimer[VwTimerIndex(uId)] = u;
    return u != 0;
}

void VwKillTimer(HWND hWnd, UINT_PTR uId)
{
    WtimKillTimer(hWnd, uId);
    if (VwIsWndTimer(uId))
        g_vwWnd.auTimer[VwTimerIndex(uId)] = 0;
}

void VwRunCommand(WORD wCommand)
{
    VwCallHandler(wCommand, true);
}

HWND VwCreateDocClientWindow(VIEWSTATE* pView)
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    HWND hParent = nullptr;
    // The group view is preferred, but its handle is checked first because the window may already
    // be gone; the frame window is the fallback.
    if (pInfo != nullptr)
        hParent = pInfo->groupView != nullptr && IsWindow(pInfo->groupView) ? pInfo->groupView : pInfo->frameWnd;
    // Without a document frame to show it in, a frame is opened for the view: its group view
    // makes the window.
    if (hParent == nullptr && pView != nullptr && pView->wKind == kVwKindPlain) {
        // The opened frame has already made the window, so it is returned as it is. If none could
        // be opened, the code goes on and creates a popup without a parent.
        if (const HWND hPane = EngCallHook(g_wndUpHooks.pfnFrmOpenDocumentFrame, nullptr, pView); hPane != nullptr)
            return hPane;
    }
    if (hParent != nullptr) {
        // A parent holds one ordinary document window: if it is there it is returned, and no
        // second one is made.
        const HWND hExisting = GetDlgItem(hParent, kVwDocClientId);
        if (hExisting != nullptr)
            return hExisting;
    }
    // Once created, the object belongs to its window: the framework deletes a view when its window
    // is destroyed, so callers keep only the handle.
    auto* pWnd = new CDocClientWnd;
    const UINT uId = pView != nullptr && pView->wKind == kVwKindStyles ? kVwStylesClientId : kVwDocClientId;
    if (!pWnd->CreateClient(hParent, uId)) {
        delete pWnd;
        return nullptr;
    }
    return pWnd->m_hWnd;
}
