// dragdrop.cpp: dragging and dropping onto the document view: the drop target and the data
// source of the document windows, the feedback, drop and end of a drag mapped onto the window's
// left-button drag protocol, drag scrolling near the window's edges, and the rendering of the
// dragged content.
#include "docwnd/dragdrop.h"

#include "cmdnumbers.h"
#include "commands/dragseams.h"
#include "core/token.h"
#include "docwnd/clipfile.h"
#include "docwnd/cursors.h"
#include "docwnd/facingpages.h"
#include "docwnd/mouse.h"
#include "docwnd/screen.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "docwnd/uphooks.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "engine/fmtsupport.h"
#include "engine/windowglue.h"
#include "frame/docwndinfo.h"
#include "graphics/selrec.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wclp/wclp.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/clipboard.h"
#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/globalmem.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstring>

namespace {

// Gives the state between drags. fDropPending starts true, so a drop that VwDrop never sees still
// leaves VwEndDrag to deal with the source, and both markers hold kEngMarkNone, which
// DragForgetContent takes as nothing to free.
VWDRAGSTATE DragInitialState()
{
    VWDRAGSTATE d{};
    d.fDropPending = true;
    d.hDragStart = d.hDragEnd = kEngMarkNone;
    return d;
}

// The button bits that a leave, a drop from outside and the end of a drag clear together.
// kVwBtnOleDrop is not among them; VwEndDrag clears it separately.
constexpr WORD kDragMouseBits = kVwBtnLeft | kVwBtnTextDrag | kVwBtnCaptured | kVwBtnBoxDrag;
constexpr WORD kDragCmdBoxMove = 0x032B;
// DragTextEnd actions this file sends.
constexpr LONG kDragEndCancel = 2;
// Sent with DragTextEnd and then with DragAndDrop by VwRenderDragData, to have the dragged text
// written to a clip.
constexpr LONG kDragEndWriteClip = 3;
// Used for a move out of a window that records a sub-document kind, in place of deletion between
// the drag's markers.
constexpr LONG kDragEndDeleteSource = 5;
// Size in bytes of the zeroed block handed over when the drop goes to one of the program's
// document windows; OnDrop frees it without reading it.
constexpr SIZE_T kDragWindowTargetBlock = 10;
// The largest clip handed to another program as one block.
constexpr LONG kDragClipBlockMax = 64L * 1024 * 1024;

// Two panes count as the same place when they share a parent. A null window matches nothing, not
// even another null, so a drag from outside (hSource null) is treated everywhere as coming from
// another window.
bool DragSameParent(HWND a, HWND b)
{
    return a != nullptr && b != nullptr && ::GetParent(a) == ::GetParent(b);
}

// Ctrl 8, Shift 4, as the mouse handlers take them.
UINT DragKeyState()
{
    // GetKeyState sets the high bit of its 16-bit result while a key is down, which makes the
    // value negative; hence the tests against 0.
    UINT u = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        u |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        u |= MK_SHIFT;
    return u;
}

// A leave clears the window's mouse bits, but the drag goes on: what it carries is kept with it.
bool DragTextRuns() { return ((g_vwMouse.buttonFlags | g_vwDrag.wKind) & kVwBtnTextDrag) != 0; }
bool DragBoxRuns() { return ((g_vwMouse.buttonFlags | g_vwDrag.wKind) & kVwBtnBoxDrag) != 0; }

// Builds the command and sends it to its handler. The action, when there is one, is parameter 0
// and the cells follow: action 3 with two cells gives three parameters. A token that can't be
// filled answers -96 and nothing is sent; otherwise the handler's answer comes back.
int DragSendCells(WORD wCommand, LONG lAction, bool fAction, const LONG* plCells, int cCells)
{
    CQMToken tok(wCommand);
    const UINT cParams = UINT(cCells + (fAction ? 1 : 0));
    if (tok.SetParamCount(cParams) == 0)
        return -96;
    UINT i = 0;
    if (fAction && tok.SetParamEnum(i++, lAction) == 0)
        return -96;
    for (int c = 0; c < cCells; ++c)
        if (tok.SetParamInteger(i++, plCells[c]) == 0)
            return -96;
    return VwSendToHandler(tok);
}

// DragAndDrop with the point's two position cells in the current view.
void DragSendStartAt(POINT pt)
{
    // A point that has no position cells sends no command, so the drag is then not started in this
    // view.
    LONG al[2] = {};
    if (VwPointCells(VwPackPoint(pt.x, pt.y), &al[0], &al[1]) == FALSE)
        return;
    (void)DragSendCells(kCmdDragAndDrop, 0, false, al, 2);
}

void DragSendTextEnd(LONG lAction) { (void)DragSendCells(kCmdDragTextEnd, lAction, true, nullptr, 0); }

void DragHideCaretOf(HWND hWnd)
{
    if (VIEWSTATE* pView = VwWindowView(hWnd); pView != nullptr)
        (void)VwHideCaret(pView);
}

// Makes the document window the current one, its view the engine's: the drag's protocol then
// runs in it as if it had the mouse.
void DragActivate(HWND hWnd)
{
    // The drag can outlast a window, so the handle is tested before it is used.
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return;
    (void)EngActivateDocWindow(hWnd, TRUE);
    // Set even though the answer of the activation is dropped: the rest of the drag code compares
    // against hCurWnd to tell whether the drag has changed windows. The engine's view is replaced
    // only when the window has one.
    g_vwWnd.hCurWnd = hWnd;
    if (VIEWSTATE* pView = VwWindowView(hWnd); pView != nullptr)
        g_dsp.pView = pView;
}

// The pointer in the window's client coordinates.
POINT DragCursorIn(HWND hWnd)
{
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(hWnd, &pt);
    return pt;
}

// The drop outline of the current drag at the client point: a drag from inside the program
// moves the source outline by the pointer's offset from the grab point; from outside, the
// data's rectangle, or for the program's graphic format the graphic's outline.
RECT DragOutlineAt(POINT pt, const RECT* prcDrop, UINT uFormat)
{
    // Only the size of the chosen rectangle matters below; its position is worked out afresh from
    // the pointer.
    RECT rc = g_vwDrag.rcOutline;
    if (g_vwDrag.hSource == nullptr) {
        if (prcDrop != nullptr)
            rc = *prcDrop;
        if (uFormat != 0 && uFormat == VwGraphicFormat()) {
            const SIZE sz = VwGraphicOutlineSize(rc.right - rc.left, rc.bottom - rc.top);
            rc.right = rc.left + sz.cx;
            rc.bottom = rc.top + sz.cy;
        }
    }
    // The size is taken before left and top change, as right and bottom are rebuilt from it. With
    // a 40 x 20 outline, grab point (10, 5) and pointer (100, 80), the result is (90, 75) to (130,
    // 95).
    const LONG cx = rc.right - rc.left;
    const LONG cy = rc.bottom - rc.top;
    rc.left = pt.x - g_vwDrag.ptGrab.x;
    rc.top = pt.y - g_vwDrag.ptGrab.y;
    rc.right = rc.left + cx;
    rc.bottom = rc.top + cy;
    return rc;
}

// Deletes exactly what the drag took out of the source: the text between the two markers set at
// its start, or the box by its number; nothing when it can no longer be found.
void DragDeleteContent()
{
    // Runs with the source window active, since the markers are looked up in the current text;
    // VwEndDrag sees to that first. When both markers are set they decide alone, and the box
    // number is not looked at even if the text turns out to be gone.
    VWDRAGSTATE& d = g_vwDrag;
    if (d.hDragStart != kEngMarkNone && d.hDragEnd != kEngMarkNone) {
        const bool fHere = EngMarkCompare(d.hDragStart) != 0 && EngMarkCompare(d.hDragEnd) != 0;
        // Equal offsets mean an empty range, for which no deletion is run.
        if (fHere && EngMarkOffset(d.hDragStart) != EngMarkOffset(d.hDragEnd))
            (void)EngDeleteBetweenMarks(0, d.hDragStart, d.hDragEnd);
        return;
    }
    // The box may have disappeared during the drag, so its existence is asked first. It is then
    // selected, and the delete command acts on that selection.
    if (d.wDragBox != 0 && EngCallHook(g_wndUpHooks.pfnGfxBoxExists, FALSE, d.wDragBox)) {
        EngCallHook(g_wndUpHooks.pfnGfxSelectBoxByNumber, d.wDragBox);
        CQMToken tok(kCmdDeleteCharPrevious);
        (void)tok.Send();
    }
}

void DragForgetContent()
{
    // Can be called repeatedly: the markers go back to kEngMarkNone once freed, so a second call
    // frees nothing twice. It runs before a new drag marks its content and again when the drag
    // ends.
    VWDRAGSTATE& d = g_vwDrag;
    if (d.hDragStart != kEngMarkNone)
        EngMarkFree(d.hDragStart);
    if (d.hDragEnd != kEngMarkNone)
        EngMarkFree(d.hDragEnd);
    d.hDragStart = d.hDragEnd = kEngMarkNone;
    d.wDragBox = 0;
}

// The global block of the drag's clip in the program's document format: its bytes as they stand.
HGLOBAL DragClipFileBlock(WFILE* pClip)
{
    // An empty clip, one above 64 MiB (67,108,864 bytes) or one that can't be rewound gives null.
    // The rewind is needed because the read starts at the clip's current position.
    const LONG lSize = wfsize(pClip);
    if (lSize <= 0 || lSize > kDragClipBlockMax || wseek(pClip, 0, 0) != 0)
        return nullptr;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, SIZE_T(lSize));
    if (h == nullptr)
        return nullptr;
    void* p = ::GlobalLock(h);
    const bool fRead = p != nullptr && wread(pClip, p, DWORD(lSize)) == lSize;
    ::GlobalUnlock(h);
    // A short read counts as a failure: the block is freed here, so the caller gets either the
    // complete clip or null. A block that is returned belongs to the caller.
    if (!fRead) {
        ::GlobalFree(h);
        return nullptr;
    }
    return h;
}

// Runs the drag loop with a data source that offers the document format; the drag state is
// set for the source window first and the drag ends with the loop's effect.
int DragRunOut(HWND hWnd)
{
    // A clip state saved here is restored by VwEndDrag, which does so only while hSource is set.
    // Each path past the save must therefore reach VwEndDrag with hSource in place.
    VWDRAGSTATE& d = g_vwDrag;
    // The markers of a drag that cannot start are let go at once.
    if (VwClipStateSave() == 0) {
        DragForgetContent();
        return -1;
    }
    CDDDataSource source;
    // The data source lives on this stack frame. A non-null pSourceObject is also what
    // DragAlreadyRuns tests, and VwEndDrag sets it back to null before the object goes away.
    d.pSourceObject = &source;
    d.hSource = hWnd;
    d.hTarget = hWnd;
    d.fDropPending = true;
    // True only when the right button is held without the left.
    d.fRightButton = ::GetKeyState(VK_RBUTTON) < 0 && ::GetKeyState(VK_LBUTTON) >= 0;
    // Copied out of the mouse flags because a leave clears those bits while the drag goes on;
    // DragTextRuns and DragBoxRuns look at both places.
    d.wKind = WORD(g_vwMouse.buttonFlags & (kVwBtnTextDrag | kVwBtnBoxDrag));
    g_edtDragSeams.wTransfer = kVwTransferDrag;
    (void)VwAnnounceFormat(&source, VwDocumentFormat());
    g_vwCursor.fOleDragFromDoc = TRUE;
    // Returns only when the drag is over. Feedback, rendering and a drop on the program's own
    // windows all happen inside this call and work on the state set above.
    const DROPEFFECT dwEffect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    g_vwCursor.fOleDragFromDoc = FALSE;
    VwEndDrag(int(dwEffect));
    return int(dwEffect);
}

}  // namespace

VWDRAGSTATE g_vwDrag = DragInitialState();

void VwDragReset()
{
    // The markers must be freed before the state is overwritten, or their handles would be lost.
    DragForgetContent();
    g_vwDrag = DragInitialState();
}

UINT VwDocumentFormat() { return WclpCf_qm10doc(); }

// Registering the same name again returns the same format number, so the result need not be kept.
UINT VwGraphicFormat() { return ::RegisterClipboardFormatA(kVwGraphicFormatName); }

SIZE VwGraphicOutlineSize(LONG lWidth, LONG lHeight)
{
    // The width is fixed and the height follows the data's proportions: 200 x 100 gives a height
    // of half kVwGraphicOutlineWidth. A width of 0 counts as 1 to avoid dividing by zero, and the
    // product is formed in 64 bits so that a large height does not overflow.
    const LONG lW = lWidth == 0 ? 1 : lWidth;
    const LONG lDocHeight = LONG((int64_t(lHeight) * kVwGraphicOutlineWidth) / lW);
    const VIEWSTATE* pView = VwActiveView();
    // Without an active view there is no scale, and the size stays in document units instead of
    // pixels.
    if (pView == nullptr)
        return SIZE{kVwGraphicOutlineWidth, lDocHeight};
    return SIZE{LONG(VwDocToPixelsX(pView, kVwGraphicOutlineWidth)), LONG(VwDocToPixelsY(pView, DWORD(lDocHeight)))};
}

// ---- Feedback, drop and end ----

int VwDragFeedback(HWND hWnd, POINT pt, const RECT* prcDrop, int nKind, UINT uFormat)
{
    // Turns enter, over and leave into the mouse protocol of the window: a start command, then
    // moves with the left button reported as down whatever button is really held. For enter and
    // over, 0 means a drop is possible here and 1 that it is refused, which Feedback turns into
    // DROPEFFECT_NONE.
    VWDRAGSTATE& d = g_vwDrag;
    VWMOUSESTATE& m = g_vwMouse;
    // 1.
    if (nKind == kVwDragEnter || nKind == kVwDragLeave) {
        // Each entry into a window has to sit through the wait before the first downward scroll
        // again; see VwDragScroll.
        d.fScrollDelayDone = false;
        d.fDelayRunning = false;
    }
    if (nKind == kVwDragEnter) {
        d.hEntered = hWnd;
        d.uFormat = uFormat;
    } else if (nKind == kVwDragLeave) {
        d.hEntered = nullptr;
        EngCallHook(g_wndUpHooks.pfnFrmDragTipClose);
    } else {
        EngCallHook(g_wndUpHooks.pfnFrmDragTipWindow, hWnd);
    }
    if (hWnd == nullptr)
        return 0;
    // 2. A drag from another program starts a text drag, or a box drag of data the box editor
    // takes.
    if (nKind == kVwDragEnter && d.hSource == nullptr) {
        // The drag may begin in the current window although the pointer entered another. Step 3
        // then cancels it there, activates the entered window and sends a new start.
        if (d.hTarget == nullptr) {
            d.hTarget = g_vwWnd.hCurWnd;
            DragActivate(d.hTarget);
        }
        if (d.fRightButton || !EngCallHook(g_wndUpHooks.pfnGfxBoxEditorTakesFormat, FALSE, uFormat)) {
            (void)VwFlushPendingRedraw();
            // Assigned, not combined: flags left from earlier mouse work must not mix with a drag
            // that begins outside the program.
            m.buttonFlags = kVwBtnLeft | kVwBtnTextDrag;
            d.wKind = kVwBtnTextDrag;
            DragSendStartAt(pt);
        } else {
            m.buttonFlags = kVwBtnLeft | kVwBtnBoxDrag;
            d.wKind = kVwBtnBoxDrag;
        }
    } else if (nKind == kVwDragEnter && d.wKind != 0) {
        // The drag comes into another window of the program: its bits hold there again.
        m.buttonFlags |= WORD(kVwBtnLeft | d.wKind);
    }
    // Only the mouse bits and the target are dropped. wKind stays, so a later enter can set the
    // bits again and the drag still counts as running in between.
    if (nKind == kVwDragLeave) {
        // 6.
        m.buttonFlags &= WORD(~kDragMouseBits);
        d.hTarget = nullptr;
        return int(VwSetMouseCursor(44));
    }
    // 3. Another window: the text drag moves there.
    if (hWnd != g_vwWnd.hCurWnd) {
        // The order matters: the cancel goes to the window that is still current, and only then is
        // the new one activated. Text dragged in the source's own frame is not cancelled on the
        // way out, and no new start is sent on the way back.
        if (DragTextRuns() && !DragSameParent(hWnd, d.hSource)) {
            DragSendTextEnd(kDragEndCancel);
            DragHideCaretOf(g_vwWnd.hCurWnd);
        }
        d.hTarget = hWnd;
        DragActivate(hWnd);
        if ((d.hSource == nullptr || !DragSameParent(hWnd, d.hSource)) && DragTextRuns())
            DragSendStartAt(pt);
    }
    d.hTarget = hWnd;
    // 4-5.
    const UINT uKeys = DragKeyState();
    // Outlines of boxes from elsewhere are moved here rather than by the window's mouse handler.
    // The hook gets the old rectangle first and the new one afterwards, so rcOutline must keep its
    // old value until the first call is done.
    if (DragBoxRuns() && (d.fRightButton || d.hSource == nullptr || !DragSameParent(hWnd, d.hSource))) {
        EngCallHook(g_wndUpHooks.pfnGfxDragOutline, hWnd, g_vwDrag.rcOutline);
        d.rcOutline = DragOutlineAt(pt, prcDrop, uFormat);
        EngCallHook(g_wndUpHooks.pfnGfxDragOutline, hWnd, d.rcOutline);
        return 0;
    }
    ::SendMessageA(hWnd, WM_MOUSEMOVE, uKeys | MK_LBUTTON, LPARAM(VwPackPoint(pt.x, pt.y)));
    if (!DragTextRuns())
        return 0;
    return VwDropAllowedAt(CVwHitList(VwPackPoint(pt.x, pt.y))) ? 0 : 1;
}

int VwDrop(HWND hWnd, POINT pt, DWORD dwKeyState, const RECT* prcDrop)
{
    // Answers 1 for a drag of the program itself, whose DragRunOut ends it after the loop returns,
    // and 0 for one from outside, which has no such caller and is ended here.
    VWDRAGSTATE& d = g_vwDrag;
    VWMOUSESTATE& m = g_vwMouse;
    // 1.
    if (d.hTarget != nullptr)
        DragActivate(d.hTarget);
    // The button is left out because the message sent below is its release.
    const UINT uKeys = UINT(dwKeyState & (MK_CONTROL | MK_SHIFT));
    // 2.
    if (!DragSameParent(hWnd, g_vwWnd.hCurWnd)) {
        // Box editing or line editing still open is closed before a drop into another frame, so
        // that the release does not act inside it.
        if (EngCallHook(g_wndUpHooks.pfnGfxBoxEditing, FALSE)) {
            EngCallHook(g_wndUpHooks.pfnGfxBoxEditDropped);
            EngCallHook(g_wndUpHooks.pfnGfxEndBoxEditing, 0);
        } else if (const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd);
                   pInfo != nullptr && pInfo->lineEditing != 0) {
            EngCallHook(g_wndUpHooks.pfnAppEndLineEdit);
        }
    }
    // 3. A box lands at the outline's corner in its own document, else under the pointer.
    if (DragBoxRuns()) {
        CQMToken off(kCmdBlockOn);
        (void)VwSendToHandler(off);
        // The corner is the pointer less the grab offset: pointer (100, 80) with grab (10, 5)
        // gives (90, 75). Within one document the outline already drawn is used instead, and in
        // page view that corner goes through the page snap, with the unsnapped point as the
        // fallback.
        POINT ptBox{pt.x - d.ptGrab.x, pt.y - d.ptGrab.y};
        const DOCWNDINFO* pSource = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, d.hSource);
        const DOCWNDINFO* pDrop = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd);
        if (d.hSource != nullptr && pSource != nullptr && pDrop != nullptr && pSource->view != nullptr &&
            pDrop->view != nullptr && pSource->view->hDoc == pDrop->view->hDoc) {
            ptBox = POINT{d.rcOutline.left, d.rcOutline.top};
            if (pDrop->view->wViewMode == kVwViewPage)
                ptBox = EngCallHook(g_wndUpHooks.pfnGfxSnapDropToPage, ptBox, ptBox);
        }
        LONG al[2] = {};
        if (VwPointCells(VwPackPoint(ptBox.x, ptBox.y), &al[0], &al[1]) != FALSE)
            (void)DragSendCells(kCmdPositionMove, 0, false, al, 2);
        EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hWnd);
    }
    // 4. The drop is the button's release.
    g_edtDragSeams.wTransfer = kVwTransferDrag;
    // Cleared before the release is sent: the release takes over the drop, and VwEndDrag must then
    // neither delete nor cancel the source's content. A drop in another program doesn't come
    // through here, so the flag stays true and a move deletes the source.
    if (DragSameParent(hWnd, g_vwWnd.hCurWnd))
        d.fDropPending = false;
    (void)VwFlushPendingRedraw();
    ::SendMessageA(hWnd, WM_LBUTTONUP, uKeys, LPARAM(VwPackPoint(pt.x, pt.y)));
    m.buttonFlags |= kVwBtnOleDrop;
    // 5.
    if (d.hSource != nullptr)
        return 1;
    m.buttonFlags &= WORD(~kDragMouseBits);
    if (prcDrop != nullptr)
        d.rcOutline = *prcDrop;
    // Effect 0 is none of copy, move or link, so the target's frame gets no feedback call.
    VwEndDrag(0);
    return 0;
}

void VwEndDrag(int nEffect)
{
    // The one place where a drag's state is taken down, for drags from inside and outside.
    // Notices, clip and source come first, as they need the handles; the fields are reset last.
    VWDRAGSTATE& d = g_vwDrag;
    // Only a single effect is reported to the frame: 1, 2 or 4. A combination such as 3, or 0 for
    // a cancelled drag, is not.
    const bool fTold = nEffect == DROPEFFECT_COPY || nEffect == DROPEFFECT_MOVE || nEffect == DROPEFFECT_LINK;
    // Two levels up from the pane, through its parent view, is the document frame. It is worked
    // out now because the target handle is cleared below.
    const HWND hTargetFrame = d.hTarget != nullptr ? ::GetParent(::GetParent(d.hTarget)) : nullptr;
    // 1.
    if (fTold && d.hTarget != nullptr)
        EngCallHook(g_wndUpHooks.pfnFrmDragFeedbackEnded, hTargetFrame, nEffect);
    // 2.
    g_edtDragSeams.wTransfer = kVwTransferDrag;
    // The clip is taken off the clip list before it is closed. Setting the pointer to null lets
    // the next drag record its own clip, since VwRenderDragData stores one only when none is held.
    if (d.pDragClip != nullptr) {
        (void)wclose(VwClipForget(d.pDragClip));
        d.pDragClip = nullptr;
    }
    if (d.hMetafile != nullptr) {
        ::GlobalFree(d.hMetafile);
        d.hMetafile = nullptr;
    }
    // 3.
    if (d.hSource != nullptr) {
        // The markers and the commands below work on the current document, so the source has to be
        // active again after a drop elsewhere.
        if (!DragSameParent(d.hSource, g_vwWnd.hCurWnd))
            DragActivate(d.hSource);
        // True when no document window took the drop. A negative effect leaves the source's
        // content and its drag state alone.
        if (d.fDropPending && nEffect >= 0) {
            const bool fText = DragTextRuns();
            // A move deletes the content. A window inside a sub-document leaves that to the
            // text-end command; otherwise the markers or the box number say what to delete.
            if (nEffect == DROPEFFECT_MOVE) {
                const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, d.hSource);
                if (pInfo != nullptr && pInfo->subdocKind != 0)
                    DragSendTextEnd(kDragEndDeleteSource);
                else
                    DragDeleteContent();
            } else if (fText) {
                DragSendTextEnd(kDragEndCancel);
                DragHideCaretOf(d.hSource);
            } else if (DragBoxRuns()) {
                EngCallHook(g_wndUpHooks.pfnGfxEndBoxDrag);
            }
        }
        // Undoes the save made in DragRunOut. A drag from outside saved nothing, so only its caret
        // is set right.
        VwClipStateRestore();
    } else if (VIEWSTATE* pView = VwActiveView(); pView != nullptr) {
        (void)VwHideCaret(pView);
        AppCaretShowHide(pView);
    }
    // 4.
    if (fTold && d.hTarget != nullptr)
        EngCallHook(g_wndUpHooks.pfnFrmDragFeedbackEnded, hTargetFrame, nEffect);
    // Cleared here and in wKind, because either one alone would keep DragTextRuns or DragBoxRuns
    // true.
    g_vwMouse.buttonFlags &= WORD(~(kDragMouseBits | kVwBtnOleDrop));
    // Must follow the deletion above, which still reads the markers and the box number.
    DragForgetContent();
    d.hSource = d.hTarget = d.hEntered = nullptr;
    d.wKind = 0;
    d.pSourceObject = nullptr;
    d.fDropPending = true;
    d.fRightButton = false;
    d.fDelayRunning = false;
    d.fStepped = false;
    g_edtDragSeams.wTransfer = 0;
    VwSetMouseCursor(48);
    EngCallHook(g_wndUpHooks.pfnFrmDragTipClose);
}

// ---- Rendering ----

HGLOBAL VwRenderDragData(UINT uFormat, HWND hSourceWindow, BOOL fAsGlobal, BOOL* pfIsFile)
{
    // Runs when a receiver asks for the data, often before the drop is finished. The result
    // depends on what lies under the pointer at that moment, so the pointer is read here and not
    // taken from the drag state.
    VWDRAGSTATE& d = g_vwDrag;
    if (pfIsFile != nullptr)
        *pfIsFile = FALSE;
    // 1.
    if (hSourceWindow == nullptr)
        return nullptr;
    POINT ptUnder{};
    ::GetCursorPos(&ptUnder);
    const HWND hUnder = VwWindowAtScreenPoint(nullptr, VwPackPoint(ptUnder.x, ptUnder.y), &ptUnder);
    // 2. The content goes into the drag's clip when it leaves the source's document.
    const bool fCtrlCopy =
        ::GetKeyState(VK_CONTROL) < 0 && DragBoxRuns() && EngCallHook(g_wndUpHooks.pfnGfxBoxEditing, FALSE);
    // Inside the source's own frame the release moves the content itself and no clip is needed.
    // The exception is a Ctrl drag of a box being edited, which is a copy and has to be pasted
    // from a clip. A pointer over no document window counts as having left.
    if (!DragSameParent(hUnder, hSourceWindow) || fCtrlCopy) {
        DragActivate(hSourceWindow);
        // Comparing the current clip before and after shows whether the copy really made one. If
        // it did not, and no clip is held from before, the request answers null.
        WFILE* pBefore = g_vwClip.pCurrentClip;
        if (DragTextRuns()) {
            (void)DragSendCells(kCmdDragTextEnd, kDragEndWriteClip, true, g_edtDragSeams.alDragField, 2);
            (void)DragSendCells(kCmdDragAndDrop, kDragEndWriteClip, true, g_edtDragSeams.alDragField, 1);
        } else if (DragBoxRuns() && EngCallHook(g_wndUpHooks.pfnGfxBoxEditing, FALSE)) {
            CQMToken tok(kCmdEditCopy);
            (void)tok.Send();
        }
        if (d.pDragClip == nullptr && g_vwClip.pCurrentClip != pBefore)
            d.pDragClip = g_vwClip.pCurrentClip;
    }
    if (d.pDragClip == nullptr)
        return nullptr;
    // 3. Another document window takes the drop through the drag protocol: a token block will do.
    if (hUnder != nullptr && VwIsDocumentWindow(hUnder) != 0) {
        if (!fAsGlobal)
            return nullptr;
        // The target becomes current so that the coming release acts in it. The content travels in
        // the clip; the block only tells the caller that the request succeeded.
        DragActivate(hUnder);
        return ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, kDragWindowTargetBlock);
    }
    // 4.
    if (!fAsGlobal)
        return nullptr;
    // Set before the rendering, so it says which branch was taken, not that a block was made.
    if (pfIsFile != nullptr)
        *pfIsFile = TRUE;
    if (uFormat == VwDocumentFormat())
        return DragClipFileBlock(d.pDragClip);
    return EngCallHook(g_wndUpHooks.pfnObjRenderClipAs, nullptr, d.pDragClip, uFormat);
}

// ---- Drag scrolling ----

int VwDragScrollSpeed(int nDepth)
{
    // The nearer the window's border, the faster. Depth is clamped, so a pointer outside the
    // window gives the full kVwDragEdge. A remaining distance of 9 gives speed 9, while 6 or less
    // gives 1.
    const int nCloseness = kVwDragEdge - std::clamp(nDepth, 0, kVwDragEdge);
    return nCloseness > 6 ? nCloseness : 1;
}

WORD VwDragScrollDirection(HWND hWnd)
{
    RECT rc{};
    if (hWnd == nullptr || !::GetClientRect(hWnd, &rc))
        return 0;
    // The live pointer is used. One vertical and one horizontal direction can combine; in a window
    // too small for separate zones, up wins over down and left over right.
    const POINT pt = DragCursorIn(hWnd);
    WORD w = 0;
    if (pt.y < rc.top + kVwDragEdge)
        w |= kVwScrollUp;
    else if (pt.y >= rc.bottom - kVwDragEdge)
        w |= kVwScrollDown;
    if (pt.x < rc.left + kVwDragEdge)
        w |= kVwScrollLeft;
    else if (pt.x >= rc.right - kVwDragEdge)
        w |= kVwScrollRight;
    return w;
}

void VwDragScroll(HWND hWnd, WORD wDirection)
{
    VWDRAGSTATE& d = g_vwDrag;
    if (hWnd == nullptr || wDirection == 0)
        return;
    const DWORD dwNow = ::GetTickCount();
    // 1. The first downward scroll waits, so that a drop near the bottom edge stays possible.
    // The wait runs on the platform clock across the target's scroll calls.
    if ((wDirection & kVwScrollDown) != 0 && !d.fScrollDelayDone) {
        // The call that finds the wait over still scrolls nothing; the next one does. While
        // waiting, a sideways scroll combined with the downward one is held back too. The unsigned
        // difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (!d.fDelayRunning) {
            d.fDelayRunning = true;
            d.dwDelayStart = dwNow;
        }
        if (dwNow - d.dwDelayStart >= kVwDragFirstDelay) {
            d.fScrollDelayDone = true;
            d.fDelayRunning = false;
        }
        return;
    }
    // 2. One step at the speed of the pointer's depth in its zone, at most one per step gap.
    if (d.fStepped && dwNow - d.dwLastStep < kVwDragStepGap)
        return;
    RECT rc{};
    (void)::GetClientRect(hWnd, &rc);
    const POINT pt = DragCursorIn(hWnd);
    // The default depth gives speed 1, for a pointer that has left the zones since the direction
    // was found. In a corner the vertical zone sets the speed. The last visible row, bottom - 1,
    // has depth 0.
    int nDepth = kVwDragEdge;
    if (pt.y < rc.top + kVwDragEdge)
        nDepth = pt.y - rc.top;
    else if (pt.y >= rc.bottom - kVwDragEdge)
        nDepth = rc.bottom - 1 - pt.y;
    else if (pt.x < rc.left + kVwDragEdge)
        nDepth = pt.x - rc.left;
    else if (pt.x >= rc.right - kVwDragEdge)
        nDepth = rc.right - 1 - pt.x;
    POINT ptOut{};
    VwDragScrollStep(hWnd, wDirection, VwDragScrollSpeed(nDepth), COleDropTarget::nScrollDelay, &ptOut);
    d.fStepped = true;
    // Read again after the step, so the gap counts from its end and slow scrolling does not pile
    // up steps. fStepped marks this time as valid.
    d.dwLastStep = ::GetTickCount();
}

void VwDragScrollStep(HWND hWnd, WORD wDirection, int nSpeed, DWORD dwDelay, POINT* pptOut)
{
    VWDRAGSTATE& d = g_vwDrag;
    VIEWSTATE* pView = VwWindowView(hWnd);
    // The line size is changed only for this step, and both ways out of the function must restore
    // it. A display unit below 1 counts as 1, so the step can't become 0: speed 9 with unit 20
    // gives 180.
    const LONG lSavedStep = pView != nullptr ? pView->lLineSize : 0;
    if (pView != nullptr)
        pView->lLineSize = LONG(nSpeed) * std::max<LONG>(1, pView->lDisplayUnit);
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd);
    if (pInfo != nullptr && pInfo->facingPages != nullptr) {
        // Facing pages have no scroll bars: the pointer moves into the next page's text instead.
        const DWORD dwNow = ::GetTickCount();
        // Paced by dwDelay against the last step's time, which this branch records itself.
        if (!d.fStepped || dwNow - d.dwLastStep >= dwDelay) {
            POINT pt = DragCursorIn(hWnd);
            const int iActive = VwFacingActiveIndex(pInfo->facingPages);
            // On the first or last page shown, the point is pushed one pixel further out in the
            // scroll direction before it is sent on.
            if ((wDirection & kVwScrollUp) != 0 && iActive == 0)
                pt.y -= 1;
            if ((wDirection & kVwScrollDown) != 0 && VwFacingIsLastShown(pInfo->facingPages, iActive))
                pt.y += 1;
            const LPARAM lPoint = LPARAM(VwPackPoint(pt.x, pt.y));
            if (d.hSource != nullptr && EngCallHook(g_wndUpHooks.pfnGfxBoxEditing, FALSE)) {
                LONG al[2] = {};
                if (VwPointCells(DWORD(lPoint), &al[0], &al[1]) != FALSE)
                    (void)DragSendCells(kDragCmdBoxMove, 0, false, al, 2);
                ::SendMessageA(hWnd, kVwMsgFacingMove, DragKeyState() | MK_LBUTTON, lPoint);
            } else {
                ::SendMessageA(hWnd, WM_MOUSEMOVE, DragKeyState() | MK_LBUTTON, lPoint);
            }
            d.dwLastStep = dwNow;
            d.fStepped = true;
        }
        if (pView != nullptr)
            pView->lLineSize = lSavedStep;
        if (pptOut != nullptr)
            *pptOut = POINT{d.rcOutline.left, d.rcOutline.top};
        return;
    }
    // 3. A dragged outline moves with the view.
    const bool fOutline = DragBoxRuns() || d.fRightButton || d.hSource == nullptr;
    // The outline hook is called before and after the scroll, with the rectangle shifted by one
    // pixel per direction in between. When opposite directions are both set, right and down win.
    if (fOutline && DragBoxRuns()) {
        EngCallHook(g_wndUpHooks.pfnGfxDragOutline, hWnd, d.rcOutline);
        const LONG dx = (wDirection & kVwScrollRight) != 0 ? 1 : (wDirection & kVwScrollLeft) != 0 ? -1 : 0;
        const LONG dy = (wDirection & kVwScrollDown) != 0 ? 1 : (wDirection & kVwScrollUp) != 0 ? -1 : 0;
        ::OffsetRect(&d.rcOutline, dx, dy);
    }
    // The scroll message goes to the separate bar window when the frame's record has one, else to
    // the document window itself.
    const HWND hVBar = pInfo != nullptr && pInfo->vBar != nullptr ? pInfo->vBar : hWnd;
    const HWND hHBar = pInfo != nullptr && pInfo->hBar != nullptr ? pInfo->hBar : hWnd;
    if ((wDirection & kVwScrollDown) != 0)
        ::SendMessageA(hVBar, WM_VSCROLL, SB_LINEDOWN, 0);
    if ((wDirection & kVwScrollUp) != 0)
        ::SendMessageA(hVBar, WM_VSCROLL, SB_LINEUP, 0);
    if ((wDirection & kVwScrollRight) != 0)
        ::SendMessageA(hHBar, WM_HSCROLL, SB_LINERIGHT, 0);
    if ((wDirection & kVwScrollLeft) != 0)
        ::SendMessageA(hHBar, WM_HSCROLL, SB_LINELEFT, 0);
    if (fOutline && DragBoxRuns())
        EngCallHook(g_wndUpHooks.pfnGfxDragOutline, hWnd, d.rcOutline);
    if (pView != nullptr)
        pView->lLineSize = lSavedStep;
    if (pptOut != nullptr)
        *pptOut = POINT{d.rcOutline.left, d.rcOutline.top};
}

// ---- Windows under the pointer ----

int VwIsDocumentWindow(HWND hWnd)
{
    // A window is a document window when its class name equals that of the current one. Without a
    // current window there is nothing to compare with, and the answer is 0 for all windows.
    if (hWnd == nullptr || g_vwWnd.hCurWnd == nullptr)
        return 0;
    char szThis[64] = {};
    char szActive[64] = {};
    if (::GetClassNameA(hWnd, szThis, int(sizeof szThis)) == 0 ||
        ::GetClassNameA(g_vwWnd.hCurWnd, szActive, int(sizeof szActive)) == 0)
        return 0;
    return std::strcmp(szThis, szActive) == 0 ? 1 : 0;
}

HWND VwWindowAtScreenPoint(HWND hWnd, DWORD dwPacked, POINT* pptOut)
{
    // With a window given, the packed point is in its client coordinates; with null it is already
    // a screen point. The answer's point is in the client coordinates of the window found, and
    // *pptOut is left untouched when none is.
    POINT pt{VwPointX(dwPacked), VwPointY(dwPacked)};
    if (hWnd != nullptr)
        ::ClientToScreen(hWnd, &pt);
    const HWND hUnder = ::WindowFromPoint(pt);
    if (VwIsDocumentWindow(hUnder) == 0)
        return nullptr;
    ::ScreenToClient(hUnder, &pt);
    if (pptOut != nullptr)
        *pptOut = pt;
    return hUnder;
}

void VwActivateDragWindow(HWND hWnd)
{
    if (hWnd == nullptr || DragSameParent(hWnd, g_vwWnd.hCurWnd))
        return;
    DragActivate(hWnd);
}

int VwPrimaryButtonDown()
{
    // GetAsyncKeyState reports the physical buttons, so with swapped buttons the primary one is
    // the right.
    const int nVk = ::GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    return ::GetAsyncKeyState(nVk) < 0 ? 1 : 0;
}

void VwRestartDragInTarget()
{
    const VWDRAGSTATE& d = g_vwDrag;
    // The source needs no restart, since its own drag start still holds.
    if (d.hTarget == nullptr || d.hTarget == d.hSource || !DragTextRuns())
        return;
    DragSendStartAt(DragCursorIn(d.hTarget));
}

void VwCancelDragInSource()
{
    if (!DragTextRuns())
        return;
    const HWND hActive = g_vwWnd.hCurWnd;
    if (!DragSameParent(hActive, g_vwDrag.hSource))
        DragSendTextEnd(kDragEndCancel);
    VIEWSTATE* pView = VwActiveView();
    // Hidden only when the window lacks the focus and wCaretHide is 0, so that a caret already
    // hidden is not hidden once more.
    if (pView != nullptr && ::GetFocus() != hActive && pView->wCaretHide == 0)
        (void)VwHideCaret(pView);
}

namespace {
// The current document window when the bar's drop-hover step began.
HWND s_hDragOverBefore = nullptr;
}  // namespace

void VwDragOverBegin(HWND hDrop)
{
    // Recorded before the early return, so that VwDragOverEnd can compare even when no text drag
    // was running here.
    s_hDragOverBefore = g_vwWnd.hCurWnd;
    if (!DragTextRuns())
        return;
    if (hDrop != g_vwWnd.hCurWnd)
        DragSendTextEnd(kDragEndCancel);
    if (g_vwWnd.hCurWnd != nullptr && ::GetFocus() != g_vwWnd.hCurWnd)
        (void)::SetFocus(g_vwWnd.hCurWnd);
}

void VwDragOverEnd(HWND /*hDrop*/)
{
    const HWND hBefore = s_hDragOverBefore;
    s_hDragOverBefore = nullptr;
    const HWND hNow = g_vwWnd.hCurWnd;
    // A start is sent only if the hover step really changed the current window; otherwise the drag
    // would begin twice in the same place.
    if (!DragTextRuns() || hNow == nullptr || hNow == hBefore)
        return;
    DragSendStartAt(DragCursorIn(hNow));
}

// ---- The drags out of a window ----

namespace {
// One drag at a time: while one runs, another neither starts nor touches its state.
bool DragAlreadyRuns() { return g_vwDrag.pSourceObject != nullptr || OleDragLoopRunning(); }
}  // namespace

int VwDragSelectionOut(HWND hWnd)
{
    VWDRAGSTATE& d = g_vwDrag;
    if (DragAlreadyRuns())
        return -1;
    // Content left from an earlier drag is let go first. If the selection lacks one of its
    // markers, nothing is recorded, and a move out then deletes nothing by marker.
    DragForgetContent();
    // The dragged text is marked now, so that a move out deletes exactly it.
    if (g_eng.doc.hSelAnchor != kEngMarkNone && g_eng.doc.hSavedInsertMark != kEngMarkNone) {
        // Copies are taken because DragForgetContent frees them at the end; the engine's own
        // selection markers must survive that.
        d.hDragStart = EngMarkCopy(g_eng.doc.hSelAnchor);
        d.hDragEnd = EngMarkCopy(g_eng.doc.hSavedInsertMark);
    }
    return DragRunOut(hWnd);
}

int VwDragBoxOut(HWND hWnd)
{
    VWDRAGSTATE& d = g_vwDrag;
    if (DragAlreadyRuns())
        return -1;
    DragForgetContent();
    // The selection counts one higher than the box number: selected 5 is box 4. Zero or less means
    // no box is selected.
    if (g_gfxSel.lSelectedNumber > 0)
        d.wDragBox = WORD(g_gfxSel.lSelectedNumber - 1);
    // Must be set before DragRunOut, which copies this bit into wKind.
    g_vwMouse.buttonFlags |= kVwBtnBoxDrag;
    return DragRunOut(hWnd);
}

// ---- The drop target and the data source ----

DROPEFFECT CDropTarget::Feedback(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point, int nKind)
{
    const HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    UINT uFormat = 0;
    if (pDataObject != nullptr) {
        const std::vector<UINT> formats = pDataObject->GetFormats();
        if (!formats.empty())
            uFormat = formats.front();
    }
    if (nKind == kVwDragEnter) {
        m_fDragging = TRUE;
        // Set before VwDragFeedback is called, because that call uses it on entry to choose
        // between a text and a box drag.
        g_vwDrag.fRightButton = (dwKeyState & MK_RBUTTON) != 0;
    }
    // The data's rectangle is not known here, so an empty one at the pointer stands for it.
    const RECT rcDrop{point.x, point.y, point.x, point.y};
    if (VwDragFeedback(hWnd, POINT{point.x, point.y}, &rcDrop, nKind, uFormat) != 0) {
        m_dwEffect = DROPEFFECT_NONE;
        return m_dwEffect;
    }
    // Ctrl allows a copy only; without it both bits are given, 2 | 1 = 3. The value is kept
    // because OnDragScroll adds the scroll bit to it.
    m_dwEffect = (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE | DROPEFFECT_COPY;
    return m_dwEffect;
}

DROPEFFECT CDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return Feedback(pWnd, pDataObject, dwKeyState, point, kVwDragEnter);
}

DROPEFFECT CDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return Feedback(pWnd, pDataObject, dwKeyState, point, kVwDragOver);
}

void CDropTarget::OnDragLeave(CWnd* pWnd)
{
    // A leave brings no position or data; the feedback call doesn't use them for this kind.
    m_fDragging = FALSE;
    (void)VwDragFeedback(pWnd != nullptr ? pWnd->m_hWnd : nullptr, POINT{}, nullptr, kVwDragLeave, 0);
}

BOOL CDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT, CPoint point)
{
    m_fDragging = FALSE;
    // The document window takes the program's own format: asking for it makes the source write
    // the dragged content into the drag's clip, which the release then pastes.
    if (pDataObject != nullptr && pDataObject->IsDataAvailable(VwDocumentFormat())) {
        // The block itself is not wanted, only the clip written as a side effect of asking, so it
        // is freed at once.
        if (HGLOBAL h = pDataObject->GetGlobalData(VwDocumentFormat()); h != nullptr)
            ::GlobalFree(h);
    }
    m_alDropPos[0] = point.x;
    m_alDropPos[1] = point.y;
    // A copy, as VwDrop works on g_vwDrag while it still reads this rectangle.
    const RECT rcDrop = g_vwDrag.rcOutline;
    // The drop call carries no key state, so Ctrl and Shift are read at this moment.
    DWORD dwKeys = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        dwKeys |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        dwKeys |= MK_SHIFT;
    (void)VwDrop(pWnd != nullptr ? pWnd->m_hWnd : nullptr, POINT{point.x, point.y}, dwKeys, &rcDrop);
    return TRUE;
}

DROPEFFECT CDropTarget::OnDragScroll(CWnd* pWnd, DWORD, CPoint)
{
    const HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    const WORD wDirection = VwDragScrollDirection(hWnd);
    m_fScrolling = wDirection != 0;
    // Outside the edge zones no scroll bit is returned and no step is made.
    if (wDirection == 0)
        return DROPEFFECT_NONE;
    VwDragScroll(hWnd, wDirection);
    m_dwScrollTick = ::GetTickCount();
    return DROPEFFECT_SCROLL | m_dwEffect;
}

BOOL CDDDataSource::OnRenderGlobalData(UINT uFormat, HGLOBAL* phGlobal)
{
    // Filled by the call but not needed here, as a global block is always requested.
    BOOL fIsFile = FALSE;
    *phGlobal = VwRenderDragData(uFormat, g_vwDrag.hSource, TRUE, &fIsFile);
    return *phGlobal != nullptr;
}
