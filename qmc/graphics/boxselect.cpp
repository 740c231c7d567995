// boxselect.cpp: the box selected with a click, its handles and leaving the selection.
#include "graphics/boxselect.h"

#include "boxes/draw/boxdraw.h"
#include "boxes/draw/boxwork.h"
#include "boxes/edit/editcycle.h"
#include "boxes/groups/groups.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxstate.h"
#include "boxes/seams.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "docwnd/boxhit.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "engine/pagefind.h"
#include "graphics/gfxseams.h"
#include "graphics/seams.h"
#include "platform/win/rect.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>

GFXBOXSELECT g_gfxBoxSelect{};

BOOL GfxPageAreaAt(LONG x, LONG y, GFXPAGEAREA* pArea)
{
    LONG px = x, py = y;
    DWORD iPage = 0;
    LONG iColumn = -1;
    const DSPPAGE* pPage = g_dsp.pDspLists != nullptr ? EngFindPageAtPoint(&px, &py, &iPage, &iColumn) : nullptr;
    if (pPage == nullptr)
        return FALSE;
    // The origin the page's entries are measured from in the point space: the point less its
    // page-relative place, raised by the draft view's shift where the view draws the boxes higher.
    const LONG lShift = g_dsp.pView != nullptr ? EngBoxDraftShift(*pPage, g_dsp.pView->wViewMode) : 0;
    const LONG ox = x - px, oy = y - py - lShift;
    pArea->ptPage = POINT{ox, oy};
    pArea->wPageId = pPage->pageId;
    pArea->rcArea = RECT{ox + pPage->minLeftMargin, oy + pPage->topLimit, ox + LONG(pPage->pageWidth) - pPage->minRightMargin,
                         oy + LONG(pPage->bottomLimit) + 1};
    return TRUE;
}

namespace {

constexpr RECT kNoRect{0, 0, -1, -1};

bool HasRect(const RECT& r)
{
    return r.right >= r.left && r.bottom >= r.top;
}

// The view whose window shows the selected box: the current view while the box's document is
// the current one.
const VIEWSTATE* SelectionView()
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (g_gfxSel.bState == 0 || pView == nullptr || pView->hWnd == nullptr || g_gfxSel.hSelectedDoc != g_eng.hDocCurrent)
        return nullptr;
    return pView;
}

// Box wBox's entry in the page's box list (wBox is the box's number + 1): the entry that links
// that box's content, else the entry at that index; false without one (or without a size).
bool EntryOf(WORD wBox, DSPBOX* pEntry)
{
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    if (wBox == 0 || g_dsp.pDspLists == nullptr)
        return false;
    for (DWORD i = 0; i < boxes.cRecords; ++i)
        if (DAMcopy(&boxes, i, pEntry) != 0 && pEntry->contentRef >= 0 && LONG(pEntry->contentRef) + 1 == LONG(wBox) &&
            pEntry->width != 0 && pEntry->height != 0)
            return true;
    if (DWORD(wBox - 1) >= boxes.cRecords)
        return false;
    return DAMcopy(&boxes, DWORD(wBox - 1), pEntry) != 0 && pEntry->width != 0 && pEntry->height != 0;
}

// How far the current view draws the page's boxes above their place on it (the draft view).
LONG DraftShift(const DSPPAGE& page)
{
    return g_dsp.pView != nullptr ? EngBoxDraftShift(page, g_dsp.pView->wViewMode) : 0;
}

// The number + 1 of the box drawn topmost under the point on the page there (its content's
// reference, else its entry's index); 0 when no entry's rectangle holds it.
WORD EntryAtPoint(LONG x, LONG y)
{
    LONG px = x, py = y;
    DWORD iPage = 0;
    LONG iColumn = -1;
    const DSPPAGE* pPage = g_dsp.pDspLists != nullptr ? EngFindPageAtPoint(&px, &py, &iPage, &iColumn) : nullptr;
    if (pPage == nullptr)
        return 0;
    py += DraftShift(*pPage);
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    WORD wFound = 0;
    for (DWORD i = 0; i < boxes.cRecords && i < 0xFFFF; ++i) {
        DSPBOX e{};
        if (DAMcopy(&boxes, i, &e) != 0 && e.pageId == pPage->pageId && e.width != 0 && e.height != 0 && px >= e.x &&
            px < LONG(e.x) + e.width && py >= e.y && py < LONG(e.y) + e.height)
            wFound = WORD(e.contentRef >= 0 ? LONG(e.contentRef) + 1 : LONG(i) + 1);
    }
    return wFound;
}

// The caption's side and the depth of its strip along that side, from where the layout put the
// caption (its rectangle from the box's corner) in a box cx by cy: the strip runs from the box's
// edge to the caption's far side, so it holds an outside caption and, for one inside the border,
// the border before it. No side without a caption.
void FillCaptionOf(const DSPBOX& entry, const BOXWORKREC& work, LONG cx, LONG cy, BOXRECORD* pRecord)
{
    const BOXDRAWRECT& c = work.rcCaptionAt;
    if (c.cx == 0 || c.cy == 0 || entry.contentRef < 0)
        return;
    BOXINST** ppBox = BoxFindByNumber(WORD(entry.contentRef));
    if (ppBox == nullptr || *ppBox == nullptr)
        return;
    static constexpr BYTE kSides[4] = {kBoxCaptionLeft, kBoxCaptionRight, kBoxCaptionTop, kBoxCaptionBottom};
    BOXRECORD& b = *pRecord;
    b.bCaptionSide = kSides[(*ppBox)->working.caption.bPosition & kBoxCapSideBits];
    switch (b.bCaptionSide) {
    case kBoxCaptionLeft: b.lCaptionSize = LONG(c.x) + c.cx; break;
    case kBoxCaptionTop: b.lCaptionSize = LONG(c.y) + c.cy; break;
    case kBoxCaptionRight: b.lCaptionSize = cx - c.x; break;
    default: b.lCaptionSize = cy - c.y; break;
    }
    b.lCaptionSize = std::clamp<LONG>(b.lCaptionSize, 0, b.bCaptionSide == kBoxCaptionLeft || b.bCaptionSide == kBoxCaptionRight ? cx : cy);
    // The box's rectangle is its laid-out one, the caption's room outside the frame within it.
    b.fCaptionOutside = 0;
}

// A selected box's record for the hit test, from its rectangle r and its working record: the
// content kind (text or another), the caption's side and strip, and the border's room on each
// side, the zones a press on the border takes. The rectangle is the laid-out box's, so the content
// offsets stay 0.
void FillRecordOf(const DSPBOX& entry, const RECT& r, BOXRECORD* pRecord)
{
    BOXRECORD& b = *pRecord;
    b = BOXRECORD{};
    b.lLeft = r.left;
    b.lTop = r.top;
    b.lRight = r.right + 1;
    b.lBottom = r.bottom + 1;
    const BOXWORKREC* pWork = BoxWorkRecord(&entry);
    if (pWork == nullptr)
        return;
    b.bContentKind = BoxTextIsContent(pWork->content) ? kBoxContentText : pWork->content.bType;
    FillCaptionOf(entry, *pWork, r.right - r.left + 1, r.bottom - r.top + 1, &b);
    if (pWork->border.pData == nullptr)
        return;
    const BOXDRAWRECT& o = pWork->border.rc;
    const BOXDRAWRECT room = BoxRoomInside(pWork->border);
    const LONG aSides[4] = {LONG(room.x) - o.x, LONG(room.y) - o.y, (LONG(o.x) + o.cx) - (LONG(room.x) + room.cx),
                            (LONG(o.y) + o.cy) - (LONG(room.y) + room.cy)};
    for (int i = 0; i < 4; ++i)
        b.alBorder[i] = std::max<LONG>(0, aSides[i]);
}

void FillRecord(const DSPBOX& entry)
{
    FillRecordOf(entry, g_gfxBoxSelect.rcDoc, &g_gfxBoxSelect.box);
}

// A box's entry rectangle in document units, from its page entry and the page under the click
// (the entry's page must be that page), whose origin and number go to *pPage.
RECT EntryRectOn(WORD wBox, LONG x, LONG y, DSPBOX* pEntry, GFXPAGEAREA* pPage)
{
    DSPBOX& entry = *pEntry;
    if (!EntryOf(wBox, &entry))
        return kNoRect;
    GFXPAGEAREA page{};
    if (!GfxPageAreaAt(x, y, &page) || page.wPageId != entry.pageId)
        return kNoRect;
    *pPage = page;
    const LONG ox = page.ptPage.x, oy = page.ptPage.y;
    return RECT{ox + entry.x, oy + entry.y, ox + entry.x + entry.width - 1, oy + entry.y + entry.height - 1};
}

// The same for the selected box: its page's origin and number are kept.
RECT EntryRectAt(WORD wBox, LONG x, LONG y, DSPBOX* pEntry)
{
    GFXPAGEAREA page{};
    const RECT rc = EntryRectOn(wBox, x, y, pEntry, &page);
    if (HasRect(rc)) {
        g_gfxBoxSelect.ptPage = page.ptPage;
        g_gfxBoxSelect.wPageId = page.wPageId;
        g_gfxBoxSelect.rcArea = page.rcArea;
    }
    return rc;
}

// The hit test reads the boxes of a multiple selection as a group: the selected box first. A
// group whose boxes all stand on the selected box's page shows one frame of handles round them.
int SelectedNumbers(WORD* pw);

void SyncGroup()
{
    GFXBOXSELECT& s = g_gfxBoxSelect;
    g_gfxSel.fGroupFrame = FALSE;
    GfxSyncSelectionList();
    if (s.cOthers == 0 || g_gfxSel.pSelected == nullptr) {
        g_gfxSel.cSelected = 0;
        return;
    }
    g_gfxSel.apSelected[0] = g_gfxSel.pSelected;
    for (int i = 0; i < s.cOthers; ++i)
        g_gfxSel.apSelected[i + 1] = &s.aOthers[i].box;
    g_gfxSel.cSelected = s.cOthers + 1;
    RECT rcGroup{};
    g_gfxSel.fGroupFrame = GfxSelectionGroupRect(&rcGroup);
}

// The numbers + 1 of the boxes selected together in the current document (the selected box
// first); 0 for one box or none.
int SelectedNumbers(WORD* pw)
{
    const GFXBOXSELECT& s = g_gfxBoxSelect;
    if (g_gfxSel.bState == 0 || s.cOthers == 0 || g_gfxSel.hSelectedDoc != g_eng.hDocCurrent)
        return 0;
    int c = 0;
    pw[c++] = WORD(g_gfxSel.lSelectedNumber);
    for (int i = 0; i < s.cOthers; ++i)
        pw[c++] = s.aOthers[i].wBox;
    return c;
}

// A rectangle of the point space (right and bottom inclusive) as the frame of its handles in
// window pixels; FALSE without a view or a rectangle.
BOOL FrameOfDoc(const RECT& d, RECT* prcFrame)
{
    const VIEWSTATE* pView = SelectionView();
    if (pView == nullptr || !HasRect(d))
        return FALSE;
    LONG l = 0, t = 0, r = 0, b = 0;
    VwDocToWindow(pView, d.left, d.top, &l, &t);
    VwDocToWindow(pView, d.right, d.bottom, &r, &b);
    *prcFrame = RECT{l - kGfxHandleGrowth, t - kGfxHandleGrowth, r + kGfxHandleGrowth, b + kGfxHandleGrowth};
    return TRUE;
}

// Redraws the area of the selection frame (handles included) with the next paint: each box's
// frame and the group's round them all.
void InvalidateFrame()
{
    const VIEWSTATE* pView = SelectionView();
    if (pView == nullptr)
        return;
    const auto Invalidate = [&](const RECT& rcDoc) {
        RECT rc{};
        if (!FrameOfDoc(rcDoc, &rc))
            return;
        // The handles' own pixels are part of the frame: one pixel more on the far sides.
        rc.right += 1;
        rc.bottom += 1;
        (void)InvalidateRect(pView->hWnd, &rc, FALSE);
    };
    if (RECT rcGroup{}; GfxSelectionGroupRect(&rcGroup))
        Invalidate(rcGroup);
    Invalidate(g_gfxBoxSelect.rcDoc);
    for (int i = 0; i < g_gfxBoxSelect.cOthers; ++i)
        Invalidate(g_gfxBoxSelect.aOthers[i].rcDoc);
}

}  // namespace

namespace {

// Makes box wBox clicked at (x, y) the selected box, the others of the selection left as they are.
void SelectOne(WORD wBox, LONG x, LONG y)
{
    g_gfxSel.bState = 1;
    g_gfxSel.lSelectedNumber = LONG(wBox);
    g_gfxSel.hSelectedDoc = g_eng.hDocCurrent;
    g_gfxSel.pSelected = nullptr;
    DSPBOX entry{};
    g_gfxBoxSelect.rcDoc = EntryRectAt(wBox, x, y, &entry);
    if (HasRect(g_gfxBoxSelect.rcDoc)) {
        FillRecord(entry);
        g_gfxSel.pSelected = &g_gfxBoxSelect.box;
        // The hit test answers for the selected box only on the line that anchors it.
        LONG px = x, py = y;
        DWORD iLine = 0;
        if (VwFindAnchorLine(&px, &py, &iLine, 1, WORD(wBox - 1), &g_gfxBoxSelect.box) != nullptr)
            g_gfxSel.dwSelectedLine = iLine;
    }
    SyncGroup();
    InvalidateFrame();
}

// The other boxes of the selected box's innermost group that stand on the page under (x, y)
// join the selection: a group is selected as one.
void AddGroupMates(LONG x, LONG y)
{
    GFXBOXSELECT& s = g_gfxBoxSelect;
    WORD awMates[kGfxMaxSelected];
    const int cMates = BoxGroupMateNumbers(WORD(g_gfxSel.lSelectedNumber), awMates, kGfxMaxSelected);
    bool fAdded = false;
    for (int i = 0; i < cMates && s.cOthers < kGfxMaxSelected - 1; ++i) {
        const bool fThere = std::any_of(s.aOthers, s.aOthers + s.cOthers, [&](const GFXSELOTHER& o) { return o.wBox == awMates[i]; });
        if (fThere || LONG(awMates[i]) == g_gfxSel.lSelectedNumber)
            continue;
        DSPBOX entry{};
        GFXPAGEAREA page{};
        const RECT rc = EntryRectOn(awMates[i], x, y, &entry, &page);
        if (!HasRect(rc))
            continue;
        GFXSELOTHER& o = s.aOthers[s.cOthers++];
        o = GFXSELOTHER{awMates[i], rc, BOXRECORD{}, page};
        FillRecordOf(entry, rc, &o.box);
        fAdded = true;
    }
    if (fAdded) {
        SyncGroup();
        InvalidateFrame();
    }
}

// The box the click names: a box record that carries no number (a box anchored to a character
// gives 0) names the box under the press. Line editing and another box's editing end.
WORD ClickedBox(WORD wBox, LONG x, LONG y)
{
    if (wBox == 0)
        wBox = EntryAtPoint(x, y);
    if (AppGraphicEditMode() == kGfxEditLine)
        AppEndLineEditMode();
    if (BoxCurrent() != nullptr && BoxLists().wCurrentBox != wBox)
        GfxEndBoxEditing();
    return wBox;
}

}  // namespace

void GfxSelectBoxAt(WORD wBox, LONG x, LONG y)
{
    wBox = ClickedBox(wBox, x, y);
    // Another box selected before, or several: their handles go.
    if (g_gfxSel.bState != 0 && (g_gfxSel.lSelectedNumber != LONG(wBox) || g_gfxBoxSelect.cOthers != 0))
        GfxEndImageEditMode();
    SelectOne(wBox, x, y);
    if (g_gfxSel.pSelected != nullptr)
        AddGroupMates(x, y);
}

void GfxAddBoxToSelection(WORD wBox, LONG x, LONG y)
{
    GFXBOXSELECT& s = g_gfxBoxSelect;
    if (g_gfxSel.bState == 0 || g_gfxSel.hSelectedDoc != g_eng.hDocCurrent || g_gfxSel.pSelected == nullptr) {
        GfxSelectBoxAt(wBox, x, y);
        return;
    }
    if (wBox == 0)
        wBox = EntryAtPoint(x, y);
    if (LONG(wBox) == g_gfxSel.lSelectedNumber || s.cOthers >= kGfxMaxSelected - 1)
        return;
    for (int i = 0; i < s.cOthers; ++i)
        if (s.aOthers[i].wBox == wBox)
            return;
    DSPBOX entry{};
    GFXPAGEAREA page{};
    if (!HasRect(EntryRectOn(wBox, x, y, &entry, &page))) {
        GfxSelectBoxAt(wBox, x, y);
        return;
    }
    // The box selected so far joins the others; the new one is the selected box.
    wBox = ClickedBox(wBox, x, y);
    s.aOthers[s.cOthers++] = GFXSELOTHER{WORD(g_gfxSel.lSelectedNumber), s.rcDoc, s.box, {s.ptPage, s.wPageId, s.rcArea}};
    SelectOne(wBox, x, y);
    AddGroupMates(x, y);
}

BOOL GfxRefreshSelectionRect()
{
    // A box of the group dragged onto another page may leave the group on two.
    SyncGroup();
    // The other boxes of the selection, each on the page it was selected on.
    for (int i = 0; i < g_gfxBoxSelect.cOthers && g_gfxSel.bState != 0; ++i) {
        GFXSELOTHER& o = g_gfxBoxSelect.aOthers[i];
        DSPBOX other{};
        if (!EntryOf(o.wBox, &other) || other.pageId != o.page.wPageId)
            continue;
        const POINT p = o.page.ptPage;
        const RECT rc{p.x + other.x, p.y + other.y, p.x + other.x + other.width - 1, p.y + other.y + other.height - 1};
        if (EqualRect(&rc, &o.rcDoc))
            continue;
        InvalidateFrame();
        o.rcDoc = rc;
        FillRecordOf(other, rc, &o.box);
        InvalidateFrame();
    }
    DSPBOX entry{};
    const WORD wBox = WORD(g_gfxSel.lSelectedNumber);
    if (g_gfxSel.bState == 0 || g_gfxSel.pSelected == nullptr || !EntryOf(wBox, &entry) ||
        entry.pageId != g_gfxBoxSelect.wPageId)
        return FALSE;
    const POINT o = g_gfxBoxSelect.ptPage;
    const RECT rc{o.x + entry.x, o.y + entry.y, o.x + entry.x + entry.width - 1, o.y + entry.y + entry.height - 1};
    if (EqualRect(&rc, &g_gfxBoxSelect.rcDoc))
        return TRUE;
    InvalidateFrame();
    g_gfxBoxSelect.rcDoc = rc;
    FillRecord(entry);
    LONG px = g_gfxBoxSelect.rcDoc.left, py = g_gfxBoxSelect.rcDoc.top;
    DWORD iLine = 0;
    if (VwFindAnchorLine(&px, &py, &iLine, 1, WORD(wBox - 1), &g_gfxBoxSelect.box) != nullptr)
        g_gfxSel.dwSelectedLine = iLine;
    InvalidateFrame();
    return TRUE;
}

BOOL GfxGetSelectionFrameRect(RECT* prcFrame)
{
    return FrameOfDoc(g_gfxBoxSelect.rcDoc, prcFrame);
}

BOOL GfxSelectionGroupRect(RECT* prcDoc)
{
    const GFXBOXSELECT& s = g_gfxBoxSelect;
    if (g_gfxSel.bState == 0 || s.cOthers == 0 || !HasRect(s.rcDoc))
        return FALSE;
    RECT u = s.rcDoc;
    for (int i = 0; i < s.cOthers; ++i) {
        const RECT& r = s.aOthers[i].rcDoc;
        if (s.aOthers[i].page.wPageId != s.wPageId || !HasRect(r))
            return FALSE;
        u = RECT{std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right), std::max(u.bottom, r.bottom)};
    }
    *prcDoc = u;
    return TRUE;
}

void GfxSyncSelectionList(BOOL fRefill)
{
    // The numbers the engine's lists were last filled from, and how many boxes they listed.
    static WORD s_awSynced[kGfxMaxSelected];
    static int s_cSynced = 0;
    static int s_cListed = 0;
    WORD aw[kGfxMaxSelected];
    const int c = SelectedNumbers(aw);
    if (c == 0) {
        // Nothing selected together any more: the lists filled from the window's selection go.
        if (s_cSynced != 0 || BoxCountSelected() != 0)
            (void)BoxSelectionFromNumbers(nullptr, 0);
        s_cSynced = s_cListed = 0;
        return;
    }
    // A box freed since (its node left the list) or renumbered fills the lists again.
    if (!fRefill && c == s_cSynced && std::equal(aw, aw + c, s_awSynced) && BoxCountSelected() == s_cListed)
        return;
    s_cListed = BoxSelectionFromNumbers(aw, c);
    s_cSynced = c;
    std::copy(aw, aw + c, s_awSynced);
}

int GfxSelectionHandleRects(const RECT& f, RECT* prc)
{
    auto square = [](LONG x, LONG y) { return RECT{x, y, x + kGfxHandleSize, y + kGfxHandleSize}; };
    // A middle handle is centred on its side, counted from one pixel in from the near edge.
    const LONG xMid = (f.right - (f.left + 1) + 1) / 2 + (f.left + 1) - kGfxHandleSize / 2;
    const LONG yMid = (f.bottom - (f.top + 1) + 1) / 2 + (f.top + 1) - kGfxHandleSize / 2;
    const bool fWide = f.right - f.left > kGfxHandleShortSide;
    const bool fHigh = f.bottom - f.top > kGfxHandleShortSide;
    const LONG xLeft = f.left + 1, yTop = f.top + 1;
    const LONG xRight = f.right - kGfxHandleSize, yBottom = f.bottom - kGfxHandleSize;
    int n = 0;
    prc[n++] = square(xLeft, yTop);
    if (fWide)
        prc[n++] = square(xMid, yTop);
    prc[n++] = square(xRight, yTop);
    if (fHigh)
        prc[n++] = square(xRight, yMid);
    prc[n++] = square(xRight, yBottom);
    if (fWide)
        prc[n++] = square(xMid, yBottom);
    prc[n++] = square(xLeft, yBottom);
    if (fHigh)
        prc[n++] = square(xLeft, yMid);
    return n;
}

void GfxPaintSelectionHandles(HDC hdc)
{
    // The box moved or sized since it was selected stands at its new place.
    (void)GfxRefreshSelectionRect();
    if (hdc == nullptr)
        return;
    const HBRUSH hbr = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const auto Paint = [&](const RECT& rcFrame) {
        RECT handles[8];
        const int n = GfxSelectionHandleRects(rcFrame, handles);
        for (int i = 0; i < n; ++i)
            (void)FillRect(hdc, &handles[i], hbr);
    };
    // A group on one page has one frame round all its boxes, whose handles size them together.
    RECT rcGroup{};
    if (g_gfxSel.fGroupFrame && GfxSelectionGroupRect(&rcGroup)) {
        RECT rcFrame{};
        if (FrameOfDoc(rcGroup, &rcFrame))
            Paint(rcFrame);
        return;
    }
    for (int iBox = -1; iBox < g_gfxBoxSelect.cOthers; ++iBox) {
        RECT rcFrame{};
        if (iBox < 0 ? GfxGetSelectionFrameRect(&rcFrame) : FrameOfDoc(g_gfxBoxSelect.aOthers[iBox].rcDoc, &rcFrame))
            Paint(rcFrame);
    }
}

WORD GfxSelectedBoxNumber()
{
    const GFXSELBOX& sel = g_gfxSel;
    if (sel.bState == 0 || sel.pSelected == nullptr || sel.hSelectedDoc != g_eng.hDocCurrent || g_gfxBoxSelect.cOthers != 0)
        return 0;
    return sel.lSelectedNumber > 0 && sel.lSelectedNumber <= 0xFFFF ? WORD(sel.lSelectedNumber) : 0;
}

void GfxEndImageEditMode()
{
    // No box is selected any more: the arrow keys move the insertion point again instead of
    // nudging a box (the flag a box's text editing raised stayed up once the box was left).
    if (BoxCurrentInstance() == nullptr)
        g_eng.bBoxSelection = 0;
    if (g_gfxSel.bState == 0)
        return;
    InvalidateFrame();
    g_gfxSel.bState = 0;
    g_gfxSel.lSelectedNumber = 0;
    g_gfxSel.hSelectedDoc = nullptr;
    g_gfxSel.pSelected = nullptr;
    g_gfxBoxSelect.rcDoc = kNoRect;
    g_gfxBoxSelect.cOthers = 0;
    SyncGroup();
}
