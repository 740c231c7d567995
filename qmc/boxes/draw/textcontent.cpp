// textcontent.cpp: a box's text laid out at the width the box offers it and drawn inside the box
// (text content and captions), from the packet's laid-out lines or, while the user edits the
// text, from the open sub-document itself.
#include "boxes/draw/boxdraw.h"
#include "boxes/draw/borderdraw.h"

#include "display/driver/drawreq.h"
#include "display/driver/drawsetup.h"
#include "display/driver/inplacedraw.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/comments.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "engine/redrawflags.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/textpackets.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/interp/papercode.h"
#include "platform/maker/wds/wds.h"
#include "display/lines/dsppage.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspbox.h"
#include "platform/maker/dam/dam.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

// The redraw request of the view, which a text laid out apart from it must leave as it found
// it: the layout's own requests name the lines of a text no view shows.
struct KEPTREDRAW {
    DSPREDRAWFLAGS flags;
    DWORD firstLine, lastLine;
    LINESTATE firstState;
    WORD stopPage;
    KEPTREDRAW()
        : flags(g_eng.redraw.flags), firstLine(g_eng.redraw.redrawFirstLine),
          lastLine(g_eng.redraw.redrawLastLine), firstState(g_eng.redraw.redrawFirstState),
          stopPage(g_eng.redraw.redrawStopPage)
    {
    }
    ~KEPTREDRAW()
    {
        DSPREDRAW& r = g_eng.redraw;
        r.flags = flags;
        r.redrawFirstLine = firstLine;
        r.redrawLastLine = lastLine;
        r.redrawFirstState = firstState;
        r.redrawStopPage = stopPage;
    }
    KEPTREDRAW(const KEPTREDRAW&) = delete;
    KEPTREDRAW& operator=(const KEPTREDRAW&) = delete;
};

// The open sub-document of the text packet in the family of the current document: the current
// document itself while the user is in the text, else one listed under the packet by the
// current document or its parents. Null when the text is not open.
DOCSTATE* OpenTextDocument(WORD wTextId)
{
    if (g_eng.hDocCurrent == nullptr)
        return nullptr;
    if (g_eng.doc.hParent != nullptr && g_eng.doc.wTextId == wTextId)
        return g_eng.hDocCurrent;
    for (DOCSTATE* hDoc = g_eng.hDocCurrent; hDoc != nullptr; hDoc = EngDocFields(hDoc)->hParent)
        if (DOCSTATE* hOpen = EngLookupSubDocument(hDoc, wTextId); hOpen != nullptr)
            return hOpen;
    return nullptr;
}

}  // namespace

void BoxTakeTextWidth(LONG lWidth)
{
    const WORD wWidth = WORD(std::clamp<LONG>(lWidth, 1, 0xFFFF));
    // Every page record of the text is filled from the page definition in force: as wide as
    // the box's room, without margins.
    WdsPutU16(g_fmt.settings.abPageDef + kFmtPaperWidth, wWidth);
    g_fmt.settings.wMarginLeft = 0;
    g_fmt.settings.wMarginRight = 0;
    if (g_eng.doc.hParent == nullptr)
        return;
    EngSubDocSetWidth(wWidth);
    if (DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr) {
        pPage->pageWidth = wWidth;
        pPage->minLeftMargin = 0;
        pPage->minRightMargin = 0;
    }
    FmtSetLineLimits();
}

int BoxLayOutText(WORD wTextId, LONG lWidth)
{
    if (wTextId == 0 || lWidth <= 0 || g_eng.hDocCurrent == nullptr)
        return 0;
    // A text the user has open is newer than its packet: it is neither laid out again from the
    // packet nor written over.
    if (OpenTextDocument(wTextId) != nullptr)
        return 0;
    // Opening a sub-document makes its own view current: the drawing goes on in the caller's.
    VIEWSTATE* const pView = g_dsp.pView;
    DOCSTATE* const hParent = g_eng.hDocCurrent;
    const KEPTREDRAW kept;
    // The formatter's state is the document's while it is drawn: the text's own layout (its
    // width, margins and page definition) does not stay in it.
    const FMTSTATE fmtKept = g_fmt;
    // So does the page it lays out: selecting the document again locks its page list at the
    // first page, and a box on a later page would be placed on the first.
    DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    const bool fPageKept = pages.pCurrent != nullptr;
    const DWORD iPageKept = pages.iCurrent;
    auto restore = [&]() {
        g_dsp.pView = pView;
        if (g_eng.hDocCurrent != hParent)
            return;
        g_fmt = fmtKept;
        if (fPageKept)
            (void)DAMlockx(&g_eng.doc.aLists[kDspListPages], iPageKept);
    };
    // The text's first page takes the width as it is begun, and again once it is open.
    BoxTakeTextWidth(lWidth);
    if (EngSubDocOpenWithText(wTextId, kEngKindBoxContent) == nullptr) {
        restore();
        return 0;
    }
    BoxTakeTextWidth(lWidth);
    (void)EngGotoTop();
    (void)EngMarkDirtyHere();
    EngCallHook(g_engHooks.pfnRunToEnd);
    // The text goes back into its packet with the line ends of this width, which its drawing
    // reads, and the lines with it, where the drawing finds them. A text that cannot be saved
    // is left as it was, unparked.
    const int nParked = EngSaveTextToPacket() != 0 ? EngParkTextStore(1) : 0;
    const int nLeft = EngSubDocLeaveToParent(/*bSave=*/false);
    restore();
    return nParked != 0 && nLeft != 0 && g_eng.hDocCurrent == hParent ? 1 : 0;
}

int BoxDrawTextLines(const BOXCONTENTREC& c)
{
    VIEWSTATE* const pView = g_dsp.pView;
    const VIEWOPS* ops = pView != nullptr ? pView->ops : nullptr;
    // The lines stand in the text's room inside the record's rectangle.
    const BOXDRAWRECT room = c.rcText.cx != 0 && c.rcText.cy != 0 ? c.rcText : c.rc;
    if (ops == nullptr || c.wTextPacket == 0 || room.cx == 0 || room.cy == 0)
        return 0;
    const LONG dx = LONG(room.x) - c.rc.x, dy = LONG(room.y) - c.rc.y;
    DRAWREQ req{};
    req.mode = kDrawSingleArea | kDrawNoFurniture;
    req.left = 0;
    req.top = 0;
    req.width = room.cx;
    req.height = room.cy;
    req.firstPage = 0;
    req.lastPage = kDrawAllPages;
    req.areaKind = kDrawAreaComment;
    // While the user edits the text its open sub-document is drawn, laid out as it stands;
    // otherwise the packet's lines, laid out now at the box's width.
    req.document = OpenTextDocument(c.wTextPacket);
    if (req.document == nullptr) {
        // The layout of the box measured its text at its width and left the lines with the
        // packet; a text without them is laid out here.
        if (EngParkedTextLists(c.wTextPacket) == nullptr && BoxLayOutText(c.wTextPacket, room.cx) == 0)
            return 0;
        req.subDoc = c.wTextPacket;
    }
    // On paper the job's text positions count from the page origin, which the view's moves of its
    // origin leave where it is: the origin goes to the room's corner for the text and back to the
    // page's after it.
    const bool fPrinting = pView->wViewMode == kBdaPrintView;
    const POINT ptPage{pView->draw.pageLeft, pView->draw.pageTop};
    if (fPrinting)
        (void)ops->SetPageOrigin(ptPage.x + room.x, ptPage.y + room.y);
    // Nothing of the text strays outside the box.
    (void)ops->PushDrawState();
    (void)ops->MoveOrigin(dx, dy);
    (void)ops->PushClip();
    (void)ops->SetClipRect(0, 0, room.cx, room.cy);
    if (c.fEraseRoom)
        (void)ops->FillSolid(0, 0, room.cx, room.cy, GetRValue(c.crRoom), GetGValue(c.crRoom), GetBValue(c.crRoom));
    // The text typed in place keeps the room it is drawn in, where its caret stands.
    if (req.document != nullptr && req.document == g_engInPlace.hText) {
        g_engInPlace.dx = dx;
        g_engInPlace.dy = dy;
        g_engInPlace.lRoomWidth = room.cx;
    }
    const int nResult = DspDrawSubDocArea(&req);
    (void)ops->PopClip();
    (void)ops->PopDrawState();
    g_dsp.pView = pView;
    if (fPrinting)
        (void)ops->SetPageOrigin(ptPage.x, ptPage.y);
    return nResult;
}

bool BoxTextRoomOnPage(WORD wBox, LONG* pdx, LONG* pdy, LONG* plWidth)
{
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    if (wBox >= boxes.cRecords)
        return false;
    auto* pEntry = static_cast<DSPBOX*>(DAMlock(&boxes, wBox));
    if (pEntry == nullptr || pEntry->width == 0 || pEntry->height == 0)
        return false;
    if (BoxWorkRecord(pEntry) == nullptr || pEntry->contentRef < 0)
        BoxLinkContent(pEntry, wBox);
    const BOXWORKREC* pWork = BoxWorkRecord(pEntry);
    BOXBORDERREC border = pWork != nullptr ? pWork->border : BOXBORDERREC{};
    border.rc = BoxFrameRect(*pEntry, pWork);
    const BOXDRAWRECT room = BoxRoomInside(border);
    *pdx = LONG(room.x) - border.rc.x;
    *pdy = LONG(room.y) - border.rc.y;
    *plWidth = room.cx;
    return room.cx > 0;
}

void BoxBeginTextInPlace(WORD wBox, LONG dx, LONG dy, LONG lWidth)
{
    EngInPlaceBegin(wBox);
    if (g_engInPlace.hText == nullptr)
        return;
    g_engInPlace.dx = dx;
    g_engInPlace.dy = dy;
    g_engInPlace.lRoomWidth = lWidth;
    g_engInPlace.pfnEnded = DspInPlaceGiveBackParentFormat;
    // Its lines break at the box's room, as its drawing in the box shows them.
    BoxTakeTextWidth(lWidth);
}

LONG BoxOpenTextHeight(WORD wTextId)
{
    DOCSTATE* hOpen = wTextId != 0 ? OpenTextDocument(wTextId) : nullptr;
    if (hOpen == nullptr)
        return -1;
    // The current document's lists are the engine's copy, not its home record's.
    DAMLIST* pLists = hOpen == g_eng.hDocCurrent ? g_eng.doc.aLists : hOpen->aLists;
    return EngLinesExtent(&pLists[kDspListLines]);
}
