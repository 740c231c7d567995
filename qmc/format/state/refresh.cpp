// refresh.cpp: marking the document changed and in need of reformatting after an insertion, and
// placing the caret after a command.
#include "format/state/refresh.h"

#include "engine/inplacetext.h"

#include "engine/enghooks.h"
#include "engine/selkinds.h"
#include "format/editnotes.h"
#include "display/lines/dsplists.h"
#include "engine/backupbits.h"
#include "engine/comments.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/breaks/justify.h"
#include "format/breaks/lineend.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/insgeom.h"
#include "format/interp/alignrun.h"
#include "format/markgoto.h"
#include "format/state/cursor.h"

namespace {

constexpr BYTE kInvalidateRowFlag = 0x01;   // g_fmt.bLineFlags: the line holds a table row start
constexpr WORD kInvalidateRowCode = 1250;
constexpr BYTE kRefreshMouseHold = 0x80;  // ENGSTATE::bMouseInput: the mouse holds the display
constexpr BYTE kRefreshViewFlag = 0x01;   // VIEWSTATE::bFlags bit cleared while a page is open
constexpr WORD kRefreshViewModeBits = 0x03;   // the view mode's bits compared with the page view
constexpr WORD kRefreshPageView = 2;

// The display is held: a new document or the mouse holds it, and nothing is drawn meanwhile.
bool RefreshDisplayHeld()
{
    return g_eng.fNewDocHold != 0 || (g_eng.bMouseInput & kRefreshMouseHold) != 0;
}

} // namespace

// The document (the top of a family) is also marked changed since its last timed backup.
void FmtMarkDocumentChanged()
{
    DOCSTATE& d = g_eng.doc;
    if (d.hParent == nullptr) {
        d.bModified |= kEngModifiedChanged;
        d.bDocState |= kEngDocChangedSinceBackup;
    } else {
        // The sub-document's own record, and the document at the top of its family.
        d.bModified |= kEngModifiedSubDoc;
        DOCSTATE* hTop = d.hParent;
        while (hTop->hParent != nullptr)
            hTop = hTop->hParent;
        hTop->bModified |= kEngModifiedChanged;
        hTop->bDocState |= kEngDocChangedSinceBackup;
    }
}

namespace {

// Whether the current view measures in the page view's fields (...Page) or the normal ones.
bool ViewMeasuresPages()
{
    const VIEWSTATE* pView = EngCurrentView();
    return pView != nullptr && (pView->wViewMode & kRefreshViewModeBits) == kRefreshPageView;
}

void InvalidateFinish()
{
    EngCallHook(g_engHooks.pfnPrfNoteTextChanged);
    // A table cell's or floating cell's text changed: the cell is committed once it is left.
    if ((g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell)) != 0)
        EngCallHook(g_engHooks.pfnTblNoteTextChanged);
    if ((g_fmt.bLineFlags & kInvalidateRowFlag) != 0)
        FmtBackToCode(kInvalidateRowCode);
    EngCallHook(g_engHooks.pfnNotifyViewsChanged);
}

}  // namespace

WORD FmtInvalidateAll()
{
    FmtMarkDocumentChanged();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    InvalidateFinish();
    return FmtCodeAdvance();
}

WORD FmtInvalidateStep()
{
    FmtMarkDocumentChanged();
    EngClampDirtyRange();
    InvalidateFinish();
    return FmtCodeAdvance();
}

bool FmtDisplayOn()
{
    const VIEWSTATE* pView = EngCurrentView();
    if (pView == nullptr || pView->ops == nullptr)
        return false;
    return !RefreshDisplayHeld();
}

void FmtCaretPosition(LONG* px, LONG* py, DWORD* pdwPlacement)
{
    const FMTSTATE& f = g_fmt;
    // Until columns have bands of their own, the band is the page body.
    const LONG xBandLeft = f.wColLeft;
    const LONG xBandRight = f.wColRight > f.wColLeft ? f.wColRight : f.wColLeft;
    // A centred or right-aligned line is drawn moved by its offset, a spread line widened; the
    // caret moves with them; inside an open aligned run it stands where the run is drawn.
    LONG x = LONG(f.lineWidth) + FmtCurrentLineSpreadShare() + FmtCurrentLineAlignOffset() + FmtOpenRunShift();
    if (x < xBandLeft)
        x = xBandLeft;
    if (x > xBandRight)
        x = xBandRight;
    *px = x;
    *py = 0;
    *pdwPlacement = 0;
    // The current line record's top below its page's absolute top, and its height, in the measure
    // of the view (page view, else normal); 0 and 0 while no page is laid out.
    const auto* pPage = reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
    if (g_eng.doc.aLists[kDspListLines].cPerBlock != 0 && pPage != nullptr) {
        const DSPLINE& r = f.lineRec;
        const bool bPageView = ViewMeasuresPages();
        *py = LONG(bPageView ? pPage->absTopPage : pPage->absTopNormal) + (bPageView ? r.topPage : r.topNormal);
        *pdwPlacement = DWORD(WORD(bPageView ? r.heightPage : r.heightNormal));
    }
    // A box's text typed in place stands in its box on the parent's page: the caret moves with
    // the box's room there.
    if (LONG ox = 0, oy = 0; EngInPlaceOrigin(&ox, &oy, EngCurrentView() != nullptr ? EngCurrentView()->wViewMode : 0)) {
        *px += ox;
        *py += oy;
    }
}

void FmtInsertionGeometry(FMTINSERTGEOM* pGeom)
{
    *pGeom = FMTINSERTGEOM{};
    const auto* pPage = reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
    if (pPage == nullptr || g_eng.doc.aLists[kDspListLines].cPerBlock == 0) {
        pGeom->fBeyondFormatted = TRUE;
        return;
    }
    const bool bPageView = ViewMeasuresPages();
    const DSPLINE& r = g_fmt.lineRec;
    pGeom->lY = LONG(bPageView ? r.topPage : r.topNormal);
    pGeom->lPageTopOffset = LONG(bPageView ? pPage->absTopPage : pPage->absTopNormal);
}

LONG FmtCursorLineTop()
{
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    return LONG(g_fmt.lineRec.topPage);
}

FMTCURSORLINE FmtCursorLineExtent()
{
    const LONG y = FmtCursorLineTop();
    return FMTCURSORLINE{y, LONG(g_fmt.lineRec.heightPage)};
}

void FmtRefreshCaret()
{
    EngFinishEdit();
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    if (!FmtDisplayOn())
        return;
    LONG x = 0;
    LONG y = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &y, &dwPlacement);
    VIEWSTATE* pView = EngCurrentView();
    pView->ops->PlaceCaret(pView, x, y, dwPlacement);
    EngCallHook(g_engHooks.pfnUpdateScrollRange);
}

int FmtSelectionRedrawWay(WORD wKind)
{
    if ((wKind & 0x1E) != 0)
        return kEdtSelRedrawBetween;
    if ((wKind & 0x60) != 0)
        return kEdtSelRedrawRange;
    if ((wKind & 0x700) != 0)
        return kEdtSelRedrawTabular;
    return kEdtSelRedrawPlain;
}

namespace {

// Whether a comment code stands next to the insertion point, after it or before it: the comment
// commands that act on the comment at the cursor are offered by it.
void NoteCommentNear()
{
    BYTE b = 0;
    if (g_eng.pText == nullptr) {
        g_eng.doc.bCommentNear = 0;
        return;
    }
    if (EngCodePeek() == kEngCommentCode)
        b |= kEngCommentNearAfter;
    if (EngCodePeekBack() == kEngCommentCode)
        b |= kEngCommentNearBefore;
    g_eng.doc.bCommentNear = b;
}

}  // namespace

int FmtRefreshAtCursor(int /*mode*/)
{
    const BYTE hMark = EngMarkSave();
    VIEWSTATE* pView = EngCurrentView();
    if ((g_fmt.pageState & kFmtPsFirstLine) != 0 && pView != nullptr)
        pView->bFlags &= BYTE(~kRefreshViewFlag);
    EngFinishEdit();
    // A cell that ordinary editing changed is committed once the insertion point has left it,
    // also when it left the table.
    if ((g_eng.doc.bTableState & kEngTableIn) != 0 || g_eng.doc.editedCell.bByTyping != 0)
        EngCallHook(g_engHooks.pfnTblCheckEditedCell);
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    NoteCommentNear();
    // The table-cursor byte says whether the insertion point is in a table (or a floating cell):
    // the availability of the commands that act on the current table reads it.
    g_eng.doc.bTableCursor = BYTE(g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell));
    // The insertion marker follows the cursor on every road, not only the selection commands':
    // the selection's far end and the commands that act on it read this marker. (It is made
    // where it is first needed, by the selection and the commands that keep it.)
    if (EngMarkSlot(g_eng.doc.hSavedInsertMark) != nullptr)
        EngMarkUpdate(g_eng.doc.hSavedInsertMark);
    // The SGML model follows the cursor (its element at the cursor brought up to date).
    if (EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != 0)
        EngCallHook(g_engHooks.pfnSgmlKeepInsertionHook);
    // Only a drawn view that is not the reduced one shows the cursor.
    if (pView == nullptr || pView->ops == nullptr || pView->hWnd == kVwReducedWindow) {
        EngMarkReturn(hMark);
        return 0;
    }
    if (RefreshDisplayHeld()) {
        EdtNoteChangedRange();
        EngMarkReturn(hMark);
        return 0;
    }
    EngCallHook(g_engHooks.pfnUpdateScrollRange);
    // A new extent can scroll the view, and the paint that follows formats ahead from the
    // cursor (a view switch laid the whole text out again): the caret is placed from the
    // insertion point's own line, not from the last line that paint laid out.
    EngMarkGoto(hMark);
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    LONG x = 0;
    LONG y = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &y, &dwPlacement);
    EngCallHook(g_engHooks.pfnMrgAdjustCaret, &x, &y);
    pView->ops->PlaceCaret(pView, x, y, dwPlacement);
    if (g_eng.doc.wSelection != 0)
        EngCallHook(g_engHooks.pfnRedrawSelection, FmtSelectionRedrawWay(g_eng.doc.wSelection));
    else
        pView->ops->ShowCaret(pView);
    EngCallHook(g_engHooks.pfnRulerCaretNote, x);
    EngMarkReturn(hMark);
    return 0;
}
