// scrollcursor.cpp: the insertion point's line brought into the current view at the top, in the
// middle, at the bottom or at a percentage of the window; a vertical range shown clear of the
// open modeless dialog; and the downward scroll a view may take before the formatter has reached
// the document's end.
#include "display/lines/scrollcursor.h"

#include "display/lines/cursorband.h"
#include "display/lines/dspareas.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspnoteentry.h"
#include "display/lines/dsppage.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "engine/docselect.h"
#include "display/driver/drawformat.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/subdocopen.h"
#include "format/codefind.h"
#include "engine/dirtycover.h"
#include "format/state/refresh.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

// The insertion point's line in the current view: band, top and height, document units.
struct CURSORLINE {
    LONG x, width;
    LONG y, height;
};

bool IsPageView(const VIEWSTATE& v)
{
    return v.wViewMode >= kVwViewPage;
}

const DSPPAGE* CurrentPage()
{
    return reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
}

// Half the free width of a page narrower than the window (FmtCenterOffset of the page centred in
// the window); 0 outside page view or without a current page.
LONG PageCentring(const VIEWSTATE& v)
{
    const DSPPAGE* pPage = CurrentPage();
    if (!IsPageView(v) || pPage == nullptr || LONG(pPage->pageWidth) >= v.lVisibleWidth)
        return 0;
    return FmtCenterOffset(FMTBOXREC{0, v.lVisibleWidth, LONG(pPage->pageWidth), kFmtBoxCentred});
}

// Where a sub-document's area stands on its page: its left edge and the top its lines count
// from, document units from the page's left and top.
struct AREAPLACE {
    LONG left;
    LONG top;
};

bool IsNoteKind(WORD wKind)
{
    return wKind == kEngKindNote || wKind == kEngKindNote2 || wKind == kEngKindNoteListed;
}

// The header, footer or watermark area of the kind on the page: kinds 3 to 8 (0xD6 subgroups 0
// to 5) and 21 (subgroup 6) name the page's area entries in that order.
bool FindHeaderArea(DOCSTATE* hParent, const DSPPAGE& page, WORD wKind, AREAPLACE* pPlace)
{
    UINT iEntry = kDpAreaSeventh;
    if (wKind >= kEngKindHeaderFirst && wKind <= kEngKindHeaderLast)
        iEntry = wKind - kEngKindHeaderFirst;
    else if (wKind != kEngKindWatermark3)
        return false;
    const WORD wArea = page.areaIds[iEntry];
    DSPAREAREC area{};
    if ((wArea & kDpAreaNoneBit) != 0 || DAMcopy(&hParent->aLists[kDspListAreas], wArea, &area) == 0)
        return false;
    *pPlace = AREAPLACE{LONG(area.left), LONG(area.top)};
    return true;
}

// The first of the count records from iFirst of the list whose sub-document number (the member
// pId) is wId, copied into *pRec: 1; 0 when none is; -1 when a record cannot be read.
template <class REC>
int FindRecordOfSubdoc(DAMLIST* pList, DWORD iFirst, WORD wCount, WORD REC::*pId, WORD wId, REC* pRec)
{
    for (WORD i = 0; i < wCount; ++i) {
        if (DAMcopy(pList, iFirst + i, pRec) == 0)
            return -1;
        if (pRec->*pId == wId)
            return 1;
    }
    return 0;
}

// The note of packet wId on the page: first among the page's note areas (list 11), whose lines
// start at the body's top or below the strip above the header areas, then among its footnotes
// (list 9), each its offset below the separator space. False when the page's note records
// cannot be read.
bool FindNoteArea(DOCSTATE* hParent, const DSPPAGE& page, WORD wId, AREAPLACE* pPlace)
{
    DSPNOTEAREA area{};
    const int nArea = FindRecordOfSubdoc(&hParent->aLists[kDspListNoteAreas], page.firstNoteArea,
                                         page.noteAreaCount, &DSPNOTEAREA::subDoc, wId, &area);
    if (nArea < 0)
        return false;
    if (nArea > 0) {
        *pPlace = AREAPLACE{LONG(area.left), DspNoteAreaLinesTop(page, area)};
        return true;
    }
    DSPNOTEENTRY note{};
    if (FindRecordOfSubdoc(&hParent->aLists[kDspListNotes], page.firstFootnote, page.footnoteCount,
                           &DSPNOTEENTRY::noteNumber, wId, &note) <= 0)
        return false;
    *pPlace = AREAPLACE{LONG(note.areaLeft), DspFootnoteSeparatorTop(page) + note.offset};
    return true;
}

// Where the sub-document being edited stands in the view: on the page its context was taken from
// (the parent document's page list, in the view's measure), the area that draws it: a header,
// footer or watermark area by its kind, a note's area by the note's packet id. {0, 0} in the main
// text, before the context is set, for a kind without a page area and when the page or its area
// cannot be read or is not there.
AREAPLACE SubdocAreaOrigin(const VIEWSTATE& v)
{
    const WORD wKind = g_eng.doc.wContextKind;
    DOCSTATE* hParent = g_eng.doc.hParent;
    DWORD iPage = 0;
    if (wKind == 0 || hParent == nullptr || !EngCallHook(g_engHooks.pfnSubstructContextPage, FALSE, &iPage))
        return AREAPLACE{};
    DSPPAGE page{};
    if (DAMcopy(&hParent->aLists[kDspListPages], iPage, &page) == 0)
        return AREAPLACE{};
    AREAPLACE place{};
    const bool fFound = IsNoteKind(wKind) ? FindNoteArea(hParent, page, g_eng.doc.wTextId, &place)
                                          : FindHeaderArea(hParent, page, wKind, &place);
    if (!fFound)
        return AREAPLACE{};
    const DWORD dwPageTop = IsPageView(v) ? page.absTopPage : page.absTopNormal;
    place.top += LONG(dwPageTop);
    return place;
}

CURSORLINE TakeCursorLine(const VIEWSTATE& v)
{
    CURSORLINE c{};
    EdtCursorBand(&c.x, &c.width);
    LONG x = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &c.y, &dwPlacement);
    c.height = LONG(LOWORD(dwPlacement));
    // Inside a sub-document the line and its band count from its area's top and left.
    const AREAPLACE area = SubdocAreaOrigin(v);
    c.x += area.left;
    c.y += area.top;
    EngUpdateScrollRange();
    return c;
}

// Brings the rectangle into view with the placement and returns the cursor to its mark.
void ScrollAndReturn(VIEWSTATE* pView, const CURSORLINE& c, LONG lTop, LONG lHeight, UINT uPlacement, BYTE hMark)
{
    VwScrollIntoView(pView, c.x, lTop, c.width, lHeight, uPlacement);
    EngMarkReturn(hMark);
}

constexpr UINT kPlaceAny = 0;
constexpr UINT kPlaceTop = 1;
constexpr UINT kPlaceBottom = 2;
constexpr UINT kPlaceCentre = 3;

// Scrolls the line, with bPercent of the free window height above it, to the placement.
void ScrollLineTo(BYTE bPercent, UINT uPlacement)
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return;
    const BYTE hMark = EngMarkHere();
    CURSORLINE c = TakeCursorLine(*pView);
    c.x += PageCentring(*pView);
    const LONG lAbove = LONG(bPercent) * (pView->lVisibleHeight - c.height) / 100;
    ScrollAndReturn(pView, c, c.y - lAbove, c.height + lAbove, uPlacement, hMark);
}

// Whether the line's bottom and its band lie inside the view's window.
bool LineShows(const VIEWSTATE& v, const CURSORLINE& c)
{
    const LONG lBottom = c.y + c.height;
    const bool fRowsShow = lBottom > v.lTopPos && lBottom <= v.lTopPos + v.lVisibleHeight;
    const bool fColumnsShow = c.x >= v.lLeftPos && c.x + c.width <= v.lLeftPos + v.lVisibleWidth;
    return fRowsShow && fColumnsShow;
}

// Scrolls the line to the window's top (kPlaceTop) or bottom (kPlaceBottom); with fOnlyWhenHidden
// only when it does not show. At the top, in page view, a page's first line brings the page's top
// edge (for the document's first line less the page's top margin).
void ScrollLineToEdge(BOOL fOnlyWhenHidden, UINT uPlacement)
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || (g_eng.bEngFlags & kEngFlagScrollLock) != 0)
        return;
    const BYTE hMark = EngMarkHere();
    CURSORLINE c = TakeCursorLine(*pView);
    const DSPPAGE* pPage = CurrentPage();
    const DWORD iLine = g_eng.doc.aLists[kDspListLines].iCurrent;
    if (uPlacement == kPlaceTop && IsPageView(*pView) && pPage != nullptr && iLine == pPage->firstLine) {
        LONG lTop = LONG(pPage->absTopPage);
        if (iLine == 0)
            lTop -= LONG(pPage->topOffset);
        c.y = std::max<LONG>(0, lTop);
    } else {
        c.x += PageCentring(*pView);
    }
    if (fOnlyWhenHidden && LineShows(*pView, c)) {
        EngMarkReturn(hMark);
        return;
    }
    ScrollAndReturn(pView, c, c.y, c.height, uPlacement, hMark);
}

// The rows of the view's window (from its top, document units) that the open modeless dialog
// covers: false without a dialog, without a real window for the view, when a rectangle cannot be
// had or when the dialog misses the window's rows.
bool DialogCover(const VIEWSTATE& v, LONG* plTop, LONG* plBottom)
{
    const HWND hDlg = EngCallHook(g_engHooks.pfnDlgModelessDialog, HWND(nullptr), nullptr);
    if (hDlg == nullptr || v.hWnd == nullptr || v.hWnd == kVwReducedWindow || !IsWindow(hDlg) || !IsWindowVisible(hDlg))
        return false;
    RECT rcDlg{};
    if (GetWindowRect(hDlg, &rcDlg) == FALSE)
        return false;
    POINT ptTop{rcDlg.left, rcDlg.top};
    POINT ptBottom{rcDlg.right, rcDlg.bottom};
    if (ScreenToClient(v.hWnd, &ptTop) == FALSE || ScreenToClient(v.hWnd, &ptBottom) == FALSE)
        return false;
    const LONG lTop = std::max<LONG>(0, VwPixelsToDocY(&v, ptTop.y));
    const LONG lBottom = std::min<LONG>(v.lVisibleHeight, VwPixelsToDocY(&v, ptBottom.y));
    if (lTop >= lBottom)
        return false;
    *plTop = lTop;
    *plBottom = lBottom;
    return true;
}

}  // namespace

void DspScrollCursorToPercent(int nPercent)
{
    ScrollLineTo(BYTE(nPercent), kPlaceTop);
}

void DspCenterCursorLine()
{
    ScrollLineTo(0, kPlaceCentre);
}

void DspScrollCursorToTop(BOOL fOnlyWhenHidden)
{
    ScrollLineToEdge(fOnlyWhenHidden, kPlaceTop);
}

void DspScrollCursorLineToBottom(BOOL fOnlyWhenOutside)
{
    ScrollLineToEdge(fOnlyWhenOutside, kPlaceBottom);
}

void DspKeepCursorLineInView()
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pView->lVisibleHeight <= 0 || g_eng.pText == nullptr)
        return;
    const BYTE hMark = EngMarkHere();
    CURSORLINE c = TakeCursorLine(*pView);
    EngMarkReturn(hMark);
    c.x += PageCentring(*pView);
    // A line cut by the window's top does not show whole, though its bottom does: it is brought
    // to the top without the "only when hidden" test (which looks at the line's bottom alone).
    if (c.y + c.height > pView->lTopPos + pView->lVisibleHeight)
        ScrollLineToEdge(TRUE, kPlaceBottom);
    else if (c.y < pView->lTopPos)
        ScrollLineToEdge(FALSE, kPlaceTop);
}

void DspShowRange(LONG yTop, LONG yBottom)
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return;
    const LONG lHeight = std::max<LONG>(0, yBottom - yTop);
    VwScrollIntoView(pView, 0, yTop, 0, lHeight, kPlaceAny);
    LONG lCoverTop = 0;
    LONG lCoverBottom = 0;
    if (!DialogCover(*pView, &lCoverTop, &lCoverBottom))
        return;
    const LONG lWindowTop = pView->lTopPos;
    if (yTop + lHeight <= lWindowTop + lCoverTop || yTop >= lWindowTop + lCoverBottom)
        return;   // the dialog leaves the range clear
    // The range with the rows the dialog hides below (above) it taken as part of it.
    const LONG lBelowCover = pView->lVisibleHeight - lCoverTop;
    if (lHeight <= lCoverTop)
        VwScrollIntoView(pView, 0, yTop, 0, lHeight + lBelowCover, kPlaceBottom);
    else if (lHeight <= pView->lVisibleHeight - lCoverBottom)
        VwScrollIntoView(pView, 0, yTop - lCoverBottom, 0, lHeight + lCoverBottom, kPlaceTop);
}

LONG DspClampScrollTop(VIEWSTATE* pView, LONG lAmount, BOOL fToEnd)
{
    if (pView == nullptr || pView->hDoc == nullptr)
        return lAmount;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    if (EngSelectDocument(pView->hDoc) == nullptr)
        return lAmount;
    const LONG lWindowBottom = pView->lTopPos + pView->lVisibleHeight;
    LONG lAnswer = lAmount;
    if (fToEnd) {
        EngDirtyCoverCursor();
        if ((g_eng.doc.bFmtFlags & kEngFmtReformat) != 0)
            FmtRunToEnd();
        (void)EngFormatToDepth(0x7FFFFFFF, FALSE);
        pView->lDocHeight = EngFormattedDepth();
        lAnswer = pView->lDocHeight - lWindowBottom;
    } else {
        (void)EngFormatToDepth(lWindowBottom + lAmount, FALSE);
        const LONG lDepth = EngFormattedDepth();
        pView->lDocHeight = lDepth;
        if (lDepth < lWindowBottom + lAmount)
            lAnswer = lDepth - lWindowBottom;
    }
    // Before its first line is laid out the document has no width of its own: the view keeps its.
    if (g_eng.doc.lLaidOutWidth > 0)
        pView->lDocWidth = g_eng.doc.lLaidOutWidth;
    if (hPrevious != nullptr && hPrevious != pView->hDoc)
        (void)EngSelectDocument(hPrevious);
    return lAnswer;
}
