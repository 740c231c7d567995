// objballoon.cpp: the object balloon that shows a comment's or a marked object's content, and
// the commands that delete, edit, cut and copy the comment (or sound clip, or tab-set code) that
// a balloon, the icon strip or a context menu's hit list names.
#include "cmdnumbers.h"
#include "docwnd/comments.h"

#include "codes/rvcdesclimits.h"
#include "core/token.h"
#include "display/dspstate.h"
#include "display/driver/drawreq.h"
#include "display/driver/drawsetup.h"
#include "display/driver/update.h"
#include "docwnd/balloons.h"
#include "docwnd/mouse.h"
#include "docwnd/screen.h"
#include "docwnd/uphooks.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "engine/codeat.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "frame/panelayout.h"
#include "platform/win/caret.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <string>
#include <vector>

VWOBJBALLOON g_vwObjBalloon{};
VWCOMMENTSWITCHES g_vwCommentSwitch{};

namespace {

constexpr WORD kObjRedrawWhole = 0x0004;        // the redraw word: draw the whole view again
constexpr int kObjSelectCharacters = 1;
constexpr int kObjSelectNoCells = 256;
constexpr int kObjBalloonMargin = 5;            // pixels between the balloon's edge and the comment
constexpr int kObjBalloonGrowth = 10;           // the balloon is this much larger than the comment

WORD BalKeyOf(const TOKENPARAM* pCells) { return WORD(pCells[0].GetValue()); }


int BalSendPlain(WORD wNumber)
{
    CQMToken tok(wNumber);
    return tok.Send();
}

void BalEndSelection()
{
    CQMToken off(kCmdSelectOff);
    EngCallHook(g_engHooks.pfnEndCommand, &off);
}

void BalRefresh() { (void)FmtRefreshAtCursor(0); }

// The cursor steps over the code after it and is refreshed.
void BalStepOverCode()
{
    (void)EngStepOverCode();
    BalRefresh();
}

void BalCopyRecord(TOKENPARAM* pTo, const TOKENPARAM* pFrom)
{
    for (int c = 0; c < 3; ++c) {
        pTo[c].Release();
        (void)pTo[c].Assign(pFrom[c], 0);
    }
}

// The record the object commands act on, with the strip flag when it is the strip's chosen
// icon. Null when there is none (see VwCommentTarget).
struct BalTARGET {
    TOKENPARAM cells[3];
    bool fFound = false;
    bool fStrip = false;
    bool fBalloonOther = false;   // the open balloon shows something else: do nothing
    BalTARGET() { for (TOKENPARAM& c : cells) c.Init(); }
    ~BalTARGET() { for (TOKENPARAM& c : cells) c.Release(); }
    BalTARGET(const BalTARGET&) = delete;
    BalTARGET& operator=(const BalTARGET&) = delete;
};

WORD BalWantedKey(bool fEdit)
{
    if (g_vwCommentSwitch.fTabSet)
        return kVwKeyTabSet;
    if (!fEdit && g_vwCommentSwitch.fSoundClip)
        return kVwKeySoundClip;
    return kVwKeyComment;
}

// The target of DeleteComment, EditComment, CommentCut and CommentCopy, in order: an open
// balloon (the caret is shown, closing it; only a comment is acted on), the strip's chosen icon
// when no switch is set, then the last record of the token's hit list with the wanted key. A
// list without such a record gives no target: acting on some other record there would cut or
// delete the wrong object.
void BalFindTarget(CQMToken* pToken, bool fEdit, BalTARGET& t)
{
    if (g_vwObjBalloon.pBalloon != nullptr) {
        const WORD wKey = BalKeyOf(g_vwObjBalloon.cells);
        TOKENPARAM saved[3];
        for (TOKENPARAM& c : saved)
            c.Init();
        BalCopyRecord(saved, g_vwObjBalloon.cells);
        VwShowCaret(0);
        if (wKey == kVwKeyComment) {
            BalCopyRecord(t.cells, saved);
            t.fFound = true;
        } else {
            t.fBalloonOther = true;
        }
        for (TOKENPARAM& c : saved)
            c.Release();
        return;
    }
    const bool fSwitch = g_vwCommentSwitch.fSoundClip || g_vwCommentSwitch.fTabSet;
    if (!fSwitch && VwIconStripChosen() < VwIconStripCount()) {
        BalCopyRecord(t.cells, VwIconStripArray()[VwIconStripChosen()].cells);
        t.fFound = true;
        t.fStrip = true;
        return;
    }
    const WORD wWanted = BalWantedKey(fEdit);
    for (DWORD i = 0; i + 3 <= pToken->m_cParams; i += 3) {
        if (WORD(pToken->ParamValue(i)) != wWanted)
            continue;
        for (UINT c = 0; c < 3; ++c) {
            t.cells[c].Release();
            (void)t.cells[c].Assign(pToken->Param(i + c), 0);
        }
        t.fFound = true;
    }
}

// The code word after the cursor: the group in the low byte, the subgroup in the high one.
WORD BalCodeWordAtCursor()
{
    ENGCODEAT code;
    if (!EngCodeAtCursor(&code))
        return 0;
    return WORD(code.bLead | (code.bSubgroup << 8));
}

} // namespace

int VwSendEditObject(const TOKENPARAM* pCells)
{
    CQMToken tok(kCmdEditObject);
    if (tok.SetParamCount(3) == 0)
        return -96;
    for (UINT i = 0; i < 3; ++i)
        (void)tok.SetParamFromCell(i, pCells[i]);
    return tok.Send();
}

// ---- The comment code's fields ----------------------------------------------------------------

bool VwReadCommentFields(VWCOMMENTFIELDS* pFields)
{
    *pFields = VWCOMMENTFIELDS{};
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v))
        return false;
    if (WORD(v.bGroup | (v.bSubgroup << 8)) != kVwKeyComment)
        return false;
    // The packet is the code's first id; the formatter's area starts with the line height + 2,
    // the top, the measured width and the final width, 16 bits each. A code without them is no
    // comment a balloon can show.
    if (v.nIds < 1 || v.pIds == nullptr || v.cbExtra < 8 || v.pExtra == nullptr)
        return false;
    pFields->wPacket = WORD(v.pIds[0] | (v.pIds[1] << 8));
    pFields->lHeight = LONG(WORD(v.pExtra[0] | (v.pExtra[1] << 8)));
    pFields->lWidth = LONG(WORD(v.pExtra[6] | (v.pExtra[7] << 8)));
    return true;
}

// ---- The balloon --------------------------------------------------------------------------------

namespace {

// Where the cursor's text lies in the window: the caret's place in pixels.
POINT BalTextPositionPixels(const VIEWSTATE* pView)
{
    const LONG x = VwGetLeftOrigin(pView) + pView->lCaretX;
    const LONG y = std::max<LONG>(0, pView->lCaretY - FrmGetPaneLayout(pView));
    return POINT{FrmScaleX(pView, x), FrmScaleY(pView, y)};
}

// Draws the comment's text into the balloon: the page display's comment renderer at the
// balloon's top-left corner plus the margin.
void BalDrawCommentInto(const BALLOON* pBalloon, const VIEWSTATE* pView, const VWCOMMENTFIELDS& f)
{
    if (g_dsp.pView == nullptr || g_dsp.pView != pView || pView->ops == nullptr)
        return;
    DRAWREQ req{};
    req.mode = kDrawSingleArea;
    req.width = f.lWidth;
    req.height = f.lHeight;
    req.subDoc = f.wPacket;
    req.areaKind = kDrawAreaComment;
    const LONG left = VwPixelsToDocX(pView, pBalloon->rcBox.left + kObjBalloonMargin);
    const LONG top = VwPixelsToDocY(pView, pBalloon->rcBox.top + kObjBalloonMargin);
    pView->ops->SetPageOrigin(left, top);
    (void)DspDrawSubDocArea(&req);
    pView->ops->MoveOrigin(-left, 0);
}

// Shows a made balloon and gives the caret the balloon's extra hide count.
void BalShowOpened(HWND hWnd, VIEWSTATE* pView, BALLOON* pBalloon)
{
    g_vwObjBalloon.pBalloon = pBalloon;
    g_vwObjBalloon.hWnd = hWnd;
    g_vwWnd.dwFlags |= kVwWndObjectBalloon;
    HideCaret(hWnd);
    ++pView->wCaretHide;
    (void)VwDrawBalloon(pBalloon);
}

} // namespace

int VwOpenObjectBalloon(HWND hWnd, const TOKENPARAM* pCells)
{
    VIEWSTATE* pView = VwWindowView(hWnd);
    if (pView == nullptr || pCells == nullptr)
        return 0;
    if (g_vwObjBalloon.pBalloon != nullptr)
        VwCloseObjectBalloon();
    EngCallHook(g_wndUpHooks.pfnAsYouGoHold, TRUE);
    const BYTE hMark = EngMarkHere();
    VwIconStripClose();
    UpdateWindow(hWnd);
    const WORD wKey = BalKeyOf(pCells);
    int nResult = 1;
    if (VwSendEditObject(pCells) == 0) {
        const POINT pt = BalTextPositionPixels(pView);
        if (wKey == kVwKeyTabSet) {
            (void)EngStepOverCode();
            (void)EngCallHook(g_wndUpHooks.pfnCreateDocTabBar, FALSE,
                              std::max<LONG>(0, pView->lCaretY - FrmGetPaneLayout(pView)), TRUE);
        } else if (VwIsTextBalloonKey(wKey)) {
            // The description of the code under the balloon, its escapes made characters.
            std::vector<WCHAR16> w(kRvcDescChars + 1, 0);
            if (g_eng.pText != nullptr)
                (void)EngCallHook(g_wndUpHooks.pfnDescribeTextCodeWide, 0, LONG(EngTextCursorOffset()), w.data(),
                                  int(w.size()));
            if (BALLOON* p = VwCreateBalloon(hWnd, pt.x, pt.y, 0, 0, 0, w.data(), nullptr, nullptr))
                BalShowOpened(hWnd, pView, p);
        } else if (wKey == kVwKeyComment) {
            VWCOMMENTFIELDS f;
            if (VwReadCommentFields(&f)) {
                const WCHAR16 awEmpty[1] = {0};
                const int cx = int(VwDocToPixelsX(pView, DWORD(f.lWidth))) + kObjBalloonGrowth;
                const int cy = int(VwDocToPixelsY(pView, DWORD(f.lHeight))) + kObjBalloonGrowth;
                if (BALLOON* p = VwCreateBalloon(hWnd, pt.x, pt.y, cx, cy, f.wPacket, awEmpty, nullptr, nullptr)) {
                    BalShowOpened(hWnd, pView, p);
                    g_vwObjBalloon.wPacket = f.wPacket;
                    BalDrawCommentInto(p, pView, f);
                }
            }
        } else if (wKey == kVwKeySoundClip) {
            EngMarkReturn(hMark);
            (void)BalSendPlain(kCmdSoundClipPlayNext);
            nResult = 2;
        }
    }
    EngMarkReturn(hMark);
    EngMarkFree(hMark);
    BalCopyRecord(g_vwObjBalloon.cells, pCells);
    EngCallHook(g_wndUpHooks.pfnAsYouGoHold, FALSE);
    return nResult;
}

int VwReselectBalloonComment()
{
    const TOKENPARAM* pCells = nullptr;
    if (g_vwObjBalloon.pBalloon != nullptr)
        pCells = g_vwObjBalloon.cells;
    else if (VwIconStripChosen() < VwIconStripCount())
        pCells = VwIconStripArray()[VwIconStripChosen()].cells;
    if (pCells == nullptr || BalKeyOf(pCells) != kVwKeyComment || VwSendEditObject(pCells) != 0)
        return 0;
    BalRefresh();
    return 1;
}

int VwStepOverBalloonComment()
{
    if (VwReselectBalloonComment() == 0)
        return 0;
    BalStepOverCode();
    return 1;
}

int VwSelectBalloonObject()
{
    const int nResult = VwSendEditObject(g_vwObjBalloon.cells);
    if (nResult == 0)
        BalRefresh();
    return nResult;
}

void VwCloseObjectBalloon()
{
    VWOBJBALLOON& b = g_vwObjBalloon;
    if (b.pBalloon == nullptr)
        return;
    b.pBalloon = VwDestroyBalloon(b.pBalloon);
    if (VIEWSTATE* pView = VwWindowView(b.hWnd); pView != nullptr && pView->wCaretHide != 0)
        --pView->wCaretHide;
    b.hWnd = nullptr;
    b.wPacket = 0;
    g_vwWnd.dwFlags &= ~kVwWndObjectBalloon;
}

void VwPaintObjectBalloon()
{
    const VWOBJBALLOON& b = g_vwObjBalloon;
    if (b.pBalloon == nullptr)
        return;
    (void)VwDrawBalloon(b.pBalloon);
    if (BalKeyOf(b.cells) != kVwKeyComment)
        return;
    VIEWSTATE* pView = VwWindowView(b.hWnd);
    if (pView == nullptr || VwSelectBalloonObject() != 0)
        return;
    VWCOMMENTFIELDS f;
    if (VwReadCommentFields(&f))
        BalDrawCommentInto(b.pBalloon, pView, f);
}

BOOL VwPointInObjectBalloon(int x, int y)
{
    return VwPointInBalloon(g_vwObjBalloon.pBalloon, x, y) != 0 ? TRUE : FALSE;
}

WORD VwBalloonPacket()
{
    if (g_vwObjBalloon.pBalloon != nullptr)
        return g_vwObjBalloon.pBalloon->wPacket;
    return 0;
}

void VwEditObjectByKind(HWND /*hWnd*/, const TOKENPARAM* pCells)
{
    BalEndSelection();
    if (VwSendEditObject(pCells) != 0)
        return;
    BalRefresh();
    switch (BalKeyOf(pCells)) {
    case kVwKeyExpand: (void)BalSendPlain(kCmdExpandDlg); return;
    case kVwKeyCondensed:
    case kVwKeyCondensed2: (void)BalSendPlain(kCmdMasterDocCondenseDlg); return;
    case kVwKeyEndnotePlacement: (void)BalSendPlain(kCmdEndnotePlacementDlg); return;
    case kVwKeyComment:
        BalStepOverCode();
        (void)BalSendPlain(kCmdCommentEdit);
        return;
    case kVwKeySoundClip: (void)BalSendPlain(kCmdSoundClipPlayNext); return;
    default: return;
    }
}

// ---- The object commands ----------------------------------------------------------------------

int DeleteComment(CQMToken* pToken)
{
    BalTARGET t;
    BalFindTarget(pToken, /*fEdit=*/false, t);
    if (!t.fFound || VwSendEditObject(t.cells) != 0)
        return 1;
    BalRefresh();
    // The cursor stands before the code: the target's code goes, and only that code.
    if (BalCodeWordAtCursor() == BalKeyOf(t.cells))
        (void)EngDeleteCode();
    g_eng.redraw.flags = WORD(g_eng.redraw.flags | kObjRedrawWhole);
    BalRefresh();
    g_eng.fDocChanged = 1;
    if (t.fStrip)
        VwIconStripClose();
    DspUpdateDisplay();
    return 1;
}

int EditComment(CQMToken* pToken)
{
    BalTARGET t;
    BalFindTarget(pToken, /*fEdit=*/true, t);
    if (!t.fFound)
        return 1;
    if (g_vwCommentSwitch.fTabSet) {
        (void)VwOpenObjectBalloon(g_vwWnd.hCurWnd, t.cells);
        return 1;
    }
    VwEditObjectByKind(g_vwWnd.hCurWnd, t.cells);
    return 1;
}

namespace {

// CommentCut and CommentCopy: the code selected from its place and the clipboard command sent.
int BalCutOrCopy(CQMToken* pToken, bool fCut)
{
    BalTARGET t;
    BalFindTarget(pToken, /*fEdit=*/false, t);
    if (t.fBalloonOther) {
        DspUpdateDisplay();
        return 1;
    }
    if (!t.fFound || VwSendEditObject(t.cells) != 0)
        return 1;
    BalRefresh();
    EngCallHook(g_wndUpHooks.pfnSelectOn, fCut ? kObjSelectCharacters : kObjSelectNoCells, 0);
    BalStepOverCode();
    CQMToken clip(fCut ? kCmdEditCut : kCmdEditCopy);
    if (fCut)
        clip.SetInternal(kTokOriginProgram);
    (void)clip.Send();
    if (t.fStrip)
        VwIconStripClose();
    if (!t.fStrip || !fCut)
        BalEndSelection();
    if (fCut || !t.fStrip)
        DspUpdateDisplay();
    return 1;
}

} // namespace

int CommentCut(CQMToken* pToken) { return BalCutOrCopy(pToken, /*fCut=*/true); }
int CommentCopy(CQMToken* pToken) { return BalCutOrCopy(pToken, /*fCut=*/false); }
