// boxdrag.cpp: the selected box moved or sized with the mouse, from the press to the commit.
#include "graphics/boxdrag.h"
#include "graphics/mouseseams.h"

#include "boxes/model/boxlist.h"
#include "boxes/model/boxstate.h"
#include "cmdnumbers.h"
#include "commands/boxmove.h"
#include "core/token.h"
#include "display/driver/drivers.h"
#include "display/driver/update.h"
#include "display/lines/scrollcursor.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "docwnd/boxhit.h"
#include "docwnd/hittest.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "engine/redrawflags.h"
#include "graphics/boxend.h"
#include "graphics/seams.h"
#include "platform/win/rect.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

GFXBOXDRAG g_gfxBoxDrag{};

namespace {

constexpr WORD kCmdBoxEditByNumber = 0x011B;   // opens box n (1-based) for editing
constexpr WORD kCmdBoxPlaceAtPoint = 0x013C;   // places the box being edited at a point of the cursor's page
constexpr LONG kAttachToPage = 2;
constexpr WORD kFormatToTextEnd = 0xFFFE;   // EngFormatToPage: on to the text's end

int SendMeasure(WORD wNumber, LONG l)
{
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamMeasure(0, l);
    return tok.Send();
}

bool IsMove(WORD wKind) { return wKind >= kVwBoxContent && wKind <= kVwBoxBorderBottom; }

// The edges a handle moves (VwHandleAtPoint's numbering).
struct EDGES {
    bool fLeft, fTop, fRight, fBottom;
};
EDGES EdgesOf(WORD wKind)
{
    switch (wKind) {
    case 0: return {true, false, false, true};
    case 1: return {false, false, true, true};
    case 2: return {false, true, true, false};
    case 3: return {true, true, false, false};
    case 4: return {true, false, false, false};
    case 5: return {false, false, true, false};
    case 6: return {false, false, false, true};
    case 7: return {false, true, false, false};
    default: return {false, false, false, false};
    }
}

// A rectangle of the point space made relative to the page whose origin is o (the selected
// box's page by default).
RECT OnPage(const RECT& r, POINT o = g_gfxBoxSelect.ptPage)
{
    return RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
}

// The outline in window pixels, inverted in the drag's window: drawn twice it is gone. A move
// of several boxes shows each box's outline, moved as far as the dragged one's.
void InvertOutline()
{
    const VIEWSTATE* pView = g_dsp.pView;
    GFXBOXDRAG& d = g_gfxBoxDrag;
    if (d.hWnd == nullptr || pView == nullptr)
        return;
    HDC hdc = GetDC(d.hWnd);
    if (hdc == nullptr)
        return;
    const auto Invert = [&](const RECT& doc) {
        LONG l = 0, t = 0, r = 0, b = 0;
        VwDocToWindow(pView, doc.left, doc.top, &l, &t);
        VwDocToWindow(pView, doc.right, doc.bottom, &r, &b);
        const RECT rc{l, t, r, b};
        (void)DrawFocusRect(hdc, &rc);
    };
    Invert(d.rcNow);
    const LONG dx = d.rcNow.left - d.rcStart.left, dy = d.rcNow.top - d.rcStart.top;
    for (int i = 0; IsMove(d.wKind) && i < g_gfxBoxSelect.cOthers; ++i) {
        const RECT& o = g_gfxBoxSelect.aOthers[i].rcDoc;
        Invert(RECT{o.left + dx, o.top + dy, o.right + 1 + dx, o.bottom + 1 + dy});
    }
    // A group sized by its frame shows each of its boxes where the release will put it.
    if (!IsMove(d.wKind) && d.fGroup) {
        const POINT o = d.page.ptPage;
        for (int i = 0; i < GfxSelectedBoxCount(); ++i) {
            const RECT r = VwBoxDragRect(GfxSelectedBoxRect(i), OnPage(d.rcStart, o), OnPage(d.rcNow, o), true);
            Invert(RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y});
        }
    }
    (void)ReleaseDC(d.hWnd, hdc);
    d.fDrawn = !d.fDrawn;
}

// Holds the commands run while it lives from scrolling the window to the insertion point.
class ScrollLock {
public:
    ScrollLock() : m_bWas(g_eng.bEngFlags) { g_eng.bEngFlags |= kEngFlagScrollLock; }
    ~ScrollLock() { g_eng.bEngFlags = BYTE((g_eng.bEngFlags & ~kEngFlagScrollLock) | (m_bWas & kEngFlagScrollLock)); }
    ScrollLock(const ScrollLock&) = delete;
    ScrollLock& operator=(const ScrollLock&) = delete;

private:
    BYTE m_bWas;
};

}  // namespace

RECT GfxBoxDragRect(WORD wKind, const RECT& rcStart, LONG dx, LONG dy, BOOL fFree)
{
    RECT r = rcStart;
    if (IsMove(wKind)) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
        return r;
    }
    const EDGES e = EdgesOf(wKind);
    const LONG w0 = r.right - r.left, h0 = r.bottom - r.top;
    if ((e.fLeft || e.fRight) && (e.fTop || e.fBottom) && !fFree && w0 > 0 && h0 > 0) {
        // A proportional corner: the side that grew more (relative to its length) leads.
        LONG w = w0 + (e.fRight ? dx : -dx);
        LONG h = h0 + (e.fBottom ? dy : -dy);
        if (LONGLONG(w) * h0 >= LONGLONG(h) * w0)
            h = LONG(LONGLONG(w) * h0 / w0);
        else
            w = LONG(LONGLONG(h) * w0 / h0);
        w = std::max(w, kGfxBoxMinSize);
        h = std::max(h, kGfxBoxMinSize);
        if (e.fLeft)
            r.left = r.right - w;
        else
            r.right = r.left + w;
        if (e.fTop)
            r.top = r.bottom - h;
        else
            r.bottom = r.top + h;
        return r;
    }
    if (e.fLeft)
        r.left = std::min(r.left + dx, r.right - kGfxBoxMinSize);
    if (e.fRight)
        r.right = std::max(r.right + dx, r.left + kGfxBoxMinSize);
    if (e.fTop)
        r.top = std::min(r.top + dy, r.bottom - kGfxBoxMinSize);
    if (e.fBottom)
        r.bottom = std::max(r.bottom + dy, r.top + kGfxBoxMinSize);
    return r;
}

RECT GfxKeepOutlineInArea(WORD wKind, const RECT& r, const RECT& area)
{
    RECT k = r;
    const bool fAcross = area.right > area.left, fDown = area.bottom > area.top;
    if (IsMove(wKind)) {
        // Past the far edge first, so that an outline larger than the area keeps to its left
        // and top.
        const auto Shift = [](LONG lLow, LONG lHigh, LONG lMin, LONG lMax) -> LONG {
            LONG d = 0;
            if (lHigh > lMax)
                d = lMax - lHigh;
            if (lLow + d < lMin)
                d = lMin - lLow;
            return d;
        };
        if (fAcross) {
            const LONG dx = Shift(k.left, k.right, area.left, area.right);
            k.left += dx;
            k.right += dx;
        }
        if (fDown) {
            const LONG dy = Shift(k.top, k.bottom, area.top, area.bottom);
            k.top += dy;
            k.bottom += dy;
        }
        return k;
    }
    const EDGES e = EdgesOf(wKind);
    if (fAcross && e.fLeft)
        k.left = std::max(k.left, area.left);
    if (fAcross && e.fRight)
        k.right = std::min(k.right, area.right);
    if (fDown && e.fTop)
        k.top = std::max(k.top, area.top);
    if (fDown && e.fBottom)
        k.bottom = std::min(k.bottom, area.bottom);
    return k;
}

BOOL GfxBeginBoxPress(HWND hWnd, LONG x, LONG y)
{
    const BOXRECORD* pBox = g_gfxSel.pSelected;
    if (g_gfxSel.bState == 0 || pBox == nullptr || g_gfxSel.hSelectedDoc != g_eng.hDocCurrent)
        return FALSE;
    const WORD wKind = VwBoxHitState(x, y, *pBox);
    if (wKind > kVwBoxHandleLast && !IsMove(wKind))
        return FALSE;
    GfxEndBoxPress();
    GFXBOXDRAG& d = g_gfxBoxDrag;
    d.fArmed = TRUE;
    d.wKind = wKind;
    d.ptPress = POINT{x, y};
    d.rcStart = RECT{pBox->lLeft, pBox->lTop, pBox->lRight, pBox->lBottom};
    // A handle of a group's frame sizes the rectangle round all its boxes.
    RECT rcGroup{};
    if (!IsMove(wKind) && g_gfxSel.fGroupFrame && GfxSelectionGroupRect(&rcGroup)) {
        d.fGroup = TRUE;
        d.rcStart = RECT{rcGroup.left, rcGroup.top, rcGroup.right + 1, rcGroup.bottom + 1};
    }
    d.rcNow = d.rcStart;
    d.hWnd = hWnd;
    d.page = GFXPAGEAREA{g_gfxBoxSelect.ptPage, g_gfxBoxSelect.wPageId, g_gfxBoxSelect.rcArea};
    d.wFromPageId = g_gfxBoxSelect.wPageId;
    return TRUE;
}

BOOL GfxDragStep(LONG x, LONG y, BOOL fShift)
{
    GFXBOXDRAG& d = g_gfxBoxDrag;
    if (!d.fArmed)
        return FALSE;
    const LONG ph = std::max<LONG>(1, VwPixelH()), pv = std::max<LONG>(1, VwPixelV());
    // The pointer's move in whole pixels.
    const LONG dx = (x - d.ptPress.x) / ph * ph, dy = (y - d.ptPress.y) / pv * pv;
    if (!d.fRunning) {
        if (std::abs(dx) < kGfxDragThreshold * ph && std::abs(dy) < kGfxDragThreshold * pv)
            return TRUE;
        d.fRunning = TRUE;
        if (VIEWSTATE* pView = g_dsp.pView; pView != nullptr && pView->ops != nullptr) {
            (void)pView->ops->HideCaret(pView);
            d.pCaretView = pView;
        }
    }
    // The outline shows where the box will stand: inside its page's area, as the layout keeps it.
    // A moved box goes to the page under the pointer; a sized one stays on its own.
    if (IsMove(d.wKind))
        (void)GfxPageAreaAt(x, y, &d.page);
    const RECT r = GfxKeepOutlineInArea(d.wKind, GfxBoxDragRect(d.wKind, d.rcStart, dx, dy, fShift), d.page.rcArea);
    if (d.fDrawn && EqualRect(&r, &d.rcNow))
        return TRUE;
    if (d.fDrawn)
        InvertOutline();
    d.rcNow = r;
    InvertOutline();
    return TRUE;
}

void GfxShowBoxDragOutline(BOOL fShow)
{
    const GFXBOXDRAG& d = g_gfxBoxDrag;
    if (d.fRunning && (d.fDrawn != FALSE) != (fShow != FALSE))
        InvertOutline();
}

BOOL GfxBoxDragRuns() { return g_gfxBoxDrag.fArmed && g_gfxBoxDrag.fRunning; }

void GfxEndBoxPress()
{
    if (g_gfxBoxDrag.fDrawn)
        InvertOutline();
    if (VIEWSTATE* pView = g_gfxBoxDrag.pCaretView; pView != nullptr && pView->ops != nullptr)
        (void)pView->ops->ShowCaret(pView);
    g_gfxBoxDrag = GFXBOXDRAG{};
}

// ---- The commit ----

BOOL GfxBoxDragOutlines(RECT* prcOld, RECT* prcNew, BOOL* pfResize)
{
    const GFXBOXDRAG& d = g_gfxBoxDrag;
    if (!GfxBoxDragRuns())
        return FALSE;
    // The outline goes before the box is drawn at its new place.
    if (g_gfxBoxDrag.fDrawn)
        InvertOutline();
    *prcOld = OnPage(d.rcStart);
    // The outline stands inside its page's area (each step kept it there), relative to that page.
    *prcNew = OnPage(d.rcNow, d.page.ptPage);
    *pfResize = IsMove(d.wKind) ? FALSE : TRUE;
    return TRUE;
}

int GfxSelectedBoxCount()
{
    if (g_gfxSel.pSelected == nullptr || g_gfxSel.lSelectedNumber <= 0)
        return 0;
    return 1 + g_gfxBoxSelect.cOthers;
}

RECT GfxSelectedBoxRect(int i)
{
    if (i < 0 || i >= GfxSelectedBoxCount())
        return RECT{};
    if (i == 0) {
        const BOXRECORD& b = *g_gfxSel.pSelected;
        return OnPage(RECT{b.lLeft, b.lTop, b.lRight, b.lBottom});
    }
    const GFXSELOTHER& o = g_gfxBoxSelect.aOthers[i - 1];
    return OnPage(RECT{o.rcDoc.left, o.rcDoc.top, o.rcDoc.right + 1, o.rcDoc.bottom + 1}, o.page.ptPage);
}

void GfxCommitBoxRect(int i, const RECT& rc)
{
    if (i < 0 || i >= GfxSelectedBoxCount())
        return;
    const RECT s = GfxSelectedBoxRect(i);
    GFXSELOTHER* pOther = i > 0 ? &g_gfxBoxSelect.aOthers[i - 1] : nullptr;
    const GFXPAGEAREA own = pOther != nullptr ? pOther->page
                                              : GFXPAGEAREA{g_gfxBoxSelect.ptPage, g_gfxBoxSelect.wPageId, g_gfxBoxSelect.rcArea};
    // rc stands on the page the drag ended on: the box's own unless it was moved onto another.
    // The boxes selected with it that stood on its page go with it; the others stay on theirs.
    const GFXPAGEAREA page = g_gfxBoxDrag.fArmed && own.wPageId == g_gfxBoxDrag.wFromPageId ? g_gfxBoxDrag.page : own;
    const bool fOtherPage = page.wPageId != own.wPageId;
    const bool fMoved = fOtherPage || rc.left != s.left || rc.top != s.top;
    // A box of a group sized down with it keeps the smallest size a box is given.
    const LONG w = std::max(rc.right - rc.left, kGfxBoxMinSize), h = std::max(rc.bottom - rc.top, kGfxBoxMinSize);
    const bool fWidth = w != s.right - s.left, fHeight = h != s.bottom - s.top;
    if (!fMoved && !fWidth && !fHeight)
        return;
    // Each box of the selection is placed on its own here: the engine's selection list, which
    // would hand every command to all of them, is filled again from the window's once the drag
    // is committed.
    BoxSelectionClear();
    // The box's edit goes to its code, which may lie outside the window (a box dragged down a
    // page stays anchored in its paragraph above): the window stays where the user dragged.
    const ScrollLock lock;
    if (int rr = TokSendIntegers(kCmdBoxEditByNumber, {pOther != nullptr ? LONG(pOther->wBox) : g_gfxSel.lSelectedNumber}); rr != 0) {
            return;
    }
    // The box stands on its page where its outline was left, over the text: a box aligned to a
    // side or to the paragraph keeps the place the user gave it, whether moved or sized.
    (void)TokSendIntegers(kCmdBoxAttachTo, {kAttachToPage});
    (void)TokSendIntegers(kCmdBoxOverlap, {1});
    // A box dropped on another page: the cursor goes to that page's text under the outline's
    // corner, and the box is placed at the corner from there, so that its code goes to that text
    // and the page's layout places it.
    if (fOtherPage && EdtGotoPagePoint(LONG(page.wPageId) + 1, rc.left, rc.top) == 0) {
        CQMToken place(kCmdBoxPlaceAtPoint);
        if (place.SetParamCount(3) != 0 && place.SetParamInteger(0, 0) != 0
            && place.SetParamMeasure(1, rc.left) != 0 && place.SetParamMeasure(2, rc.top) != 0)
            (void)place.Send();
    }
    (void)SendMeasure(kCmdBoxHorizontalPosition, rc.left);
    (void)SendMeasure(kCmdBoxVerticalPosition, rc.top);
    if (fWidth)
        (void)SendMeasure(kCmdBoxWidth, w);
    if (fHeight)
        (void)SendMeasure(kCmdBoxHeight, h);
    // The box's edit ends the selection of a box: the boxes stay selected, their handles taken
    // from their page entries once the page is laid out again.
    const GFXSELBOX sel = g_gfxSel;
    const int cOthers = g_gfxBoxSelect.cOthers;
    GFXSELOTHER aOthers[kGfxMaxSelected - 1];
    std::copy(g_gfxBoxSelect.aOthers, g_gfxBoxSelect.aOthers + cOthers, aOthers);
    // The shown number of the box as its code now stands (a code moved past others renumbers it).
    const LONG lNumber = BoxLists().wCurrentBox != 0 ? LONG(BoxLists().wCurrentBox)
                                                    : (pOther != nullptr ? LONG(pOther->wBox) : sel.lSelectedNumber);
    (void)TokSendIntegers(kCmdBoxUpdateDisplay, {});
    (void)TokSendIntegers(kGfxCmdBoxEditEnd, {1});
    g_gfxSel = sel;
    g_gfxBoxSelect.cOthers = cOthers;
    std::copy(aOthers, aOthers + cOthers, g_gfxBoxSelect.aOthers);
    // A code moved past the codes of other selected boxes renumbers them: those between its two
    // places move one down (it went on) or one up (it went back).
    const LONG lWas = pOther != nullptr ? LONG(pOther->wBox) : sel.lSelectedNumber;
    const auto Follow = [&](LONG l) {
        if (lNumber > lWas && l > lWas && l <= lNumber)
            return l - 1;
        if (lNumber < lWas && l >= lNumber && l < lWas)
            return l + 1;
        return l;
    };
    if (pOther != nullptr)
        g_gfxSel.lSelectedNumber = Follow(g_gfxSel.lSelectedNumber);
    for (int k = 0; k < cOthers; ++k)
        if (&g_gfxBoxSelect.aOthers[k] != pOther)
            g_gfxBoxSelect.aOthers[k].wBox = WORD(Follow(g_gfxBoxSelect.aOthers[k].wBox));
    // Its handles are looked for on the page it stands on now.
    if (pOther != nullptr) {
        pOther->wBox = WORD(lNumber);
        pOther->page = page;
    } else {
        g_gfxSel.lSelectedNumber = lNumber;
        g_gfxBoxSelect.ptPage = page.ptPage;
        g_gfxBoxSelect.wPageId = page.wPageId;
        g_gfxBoxSelect.rcArea = page.rcArea;
    }
    GfxShowBoxChanges();
}

void GfxShowBoxChanges()
{
    // A box moved on its page is placed when the formatter passes the page again, so the text is
    // formatted on and the visible pages drawn now.
    if (g_eng.pText != nullptr) {
        (void)EngFormatToPage(kFormatToTextEnd);
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        DspUpdateDisplay();
    }
    if (const VIEWSTATE* pView = g_dsp.pView; pView != nullptr && pView->hWnd != nullptr)
        (void)InvalidateRect(pView->hWnd, nullptr, FALSE);
}
