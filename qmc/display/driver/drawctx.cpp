// drawctx.cpp: the page drawer's context: building and releasing it, the input test and the
// visibility of a line rectangle.
#include "display/driver/drawctx.h"

#include "display/driver/services.h"
#include "display/dspstate.h"
#include "display/lines/lineattr.h"
#include "display/lines/textrun.h"
#include "display/screen/columnhlseams.h"
#include "display/wndservices.h"
#include "engine/enghooks.h"
#include "engine/selkinds.h"
#include "display/screen/invert.h"

#include "display/driver/drawpages.h"
#include "display/driver/inplacedraw.h"
#include "format/fmtstate.h"
#include "display/driver/drawsetup.h"
#include "engine/redrawflags.h"
#include "display/driver/picturecache.h"
#include "display/screen/screenctx.h"
#include "display/lines/listwalk.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/statetest.h"
#include "engine/textpackets.h"
#include "platform/win/clock.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <memory>
#include <utility>

static_assert(sizeof(DSPLISTS) == sizeof(ENGPARKEDTEXT::aLists), "a parked text's lists are one list set");

namespace {

// The selection kind of the blocks a find or proofing tool marked.
constexpr WORD kDspSelToolBlocks = 0x4000;
// Area kinds of single-area callers that keep the selection highlight where it is.
constexpr BYTE kDspAreaKeepsHighlightA = 10;
constexpr BYTE kDspAreaKeepsHighlightB = 11;
constexpr WORD kDspViewPrinting = 6;
constexpr WORD kDcDefaultMarginMark = '>';   // the margin mark of a document that never chose one

// Engine state flags under which mouse moves outside the remembered rectangle count as input.
constexpr DWORD kDspStateMouseA = 0x40;
constexpr DWORD kDspStateMouseB = 0x400;

bool DspMessageWaits(UINT uMsg, MSG* pMsg)
{
    return PeekMessageA(pMsg, nullptr, uMsg, uMsg, PM_NOREMOVE) != FALSE;
}

// Whether [a, a + da) and [b, b + db) overlap, as 16-bit unsigned positions.
bool DspSpansMeet(WORD a, WORD da, WORD b, WORD db)
{
    return DWORD(a) < DWORD(b) + db && DWORD(b) < DWORD(a) + da;
}

}  // namespace

DSPLISTS* DspSubDocLists(WORD wSubDoc)
{
    return reinterpret_cast<DSPLISTS*>(EngParkedTextLists(wSubDoc));
}

bool DspMeetsCollected(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height)
{
    DAMLIST* pRects = &pCtx->rects;
    for (DWORD i = 0; i < pRects->cRecords; ++i) {
        const auto* r = static_cast<const RECT16*>(DAMlock(pRects, i));
        if (r == nullptr)
            return false;
        if (DspSpansMeet(x, width, WORD(r->left), WORD(r->right - r->left)) &&
            DspSpansMeet(y, height, WORD(r->top), WORD(r->bottom - r->top)))
            return true;
    }
    return false;
}

int DspInputPending()
{
    ENGSTATE& e = g_eng;
    if (g_dsp.inputTestHold != 0)
        return 0;
    MSG msg{};
    if (DspMessageWaits(WM_KEYDOWN, &msg))
        return 1;
    // The registered number is the same for the same name: ask once and keep it.
    if (g_dsp.charMessage == 0)
        g_dsp.charMessage = RegisterWindowMessageA(kDspCharMessageName);
    if (g_dsp.charMessage != 0 && DspMessageWaits(g_dsp.charMessage, &msg))
        return 1;
    if (EngStateTest(&e.dwStateFlags, kDspStateMouseA) && EngStateTest(&e.dwStateFlags, kDspStateMouseB) &&
        DspMessageWaits(WM_MOUSEMOVE, &msg)) {
        const RECT rc = VwRememberedMouseRect();
        if (PtInRect(&rc, msg.pt) == FALSE)
            return 1;
    }
    if (g_dsp.caretBlinking != 0) {
        const DWORD dwNow = GetTickCount();
        if (dwNow - g_dsp.caretToggleTime >= GetCaretBlinkTime()) {
            DspToggleCaret();
            g_dsp.caretToggleTime = dwNow;
        }
    }
    return 0;
}

int DspLineVisible(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height)
{
    const bool bOverlapPass = pCtx->pass == 2;
    if (bOverlapPass && (pCtx->mode & kDrawCollectedOnly) != 0)
        return DspMeetsCollected(pCtx, x, y, width, height) ? 1 : 0;
    const bool bInClip = y < pCtx->clipBottom && DWORD(y) + height > pCtx->clipTop && x < pCtx->clipRight &&
                         DWORD(x) + width > pCtx->clipLeft;
    if (!bInClip)
        return 0;
    if (bOverlapPass && !DspMeetsCollected(pCtx, x, y, width, height))
        return 0;
    return 1;
}

namespace {

constexpr WORD kDspViewNormal0 = 0;     // view mode 0: no page shadow

bool DspReformatMode(WORD wMode)
{
    return (wMode & kDrawLowMask) == kDrawReformat;
}

// The redraw word's carried bits become the context's.
void DspTakeRedrawBits(DRAWCTX& c)
{
    DSPREDRAW& r = g_eng.redraw;
    if ((r.flags & kRedrawChangedOnly) != 0)
        c.flags |= kDcChangedOnly;
    if ((r.flags & kRedrawPageRest) != 0)
        c.flags |= kDcRedrawAfterObjects;
    if ((r.flags & kRedrawCarryRects) != 0)
        c.flags |= kDcRectsCollected;
    r.flags &= kRedrawChangedOnly;
    c.flags |= kDcReformat;
}

}  // namespace

int DspInitDrawContext(DRAWCTX* pCtx, DRAWREQ* pReq)
{
    DRAWCTX& c = *pCtx;
    if (DAMinit(&c.rects, sizeof(RECT16), sizeof(RECT16) * kRect16PerBlock) == FALSE)
        return 0;
    c.mode = pReq->mode;
    c.subDoc = pReq->subDoc;
    c.devParam = pReq->devParam;
    c.boxRange[0] = pReq->devRect[0];
    c.boxRange[1] = pReq->devRect[1];
    c.flags = 0;
    c.pass = 0;
    c.redo = 0;
    c.savedListSet = g_dsp.pDspLists;
    c.lists = pReq->subDoc == 0 ? g_dsp.pDspLists : DspSubDocLists(pReq->subDoc);
    if (c.lists == nullptr) {
        DspReleaseDrawContext(pCtx);
        return 0;
    }
    // The sub-document's lists are the current ones while it is drawn.
    g_dsp.pDspLists = c.lists;
    const WORD wViewMode = g_dsp.pView != nullptr ? g_dsp.pView->wViewMode : kDspViewNormal0;
    // The placeholder drawing of boxes is a help on the screen; a printed page has none.
    if (wViewMode == kDspViewModePrint)
        c.flags |= kDcNoPlaceholders;
    c.unitDivisor = 1;
    c.printSettings = BYTE(EngCallHook(g_engHooks.pfnPrnPrintBits, BYTE(0)) & kDcPrintSettingsMask);
    // Change bars stand on the side the document's redline method names; its bits are the
    // placement bits (0x02 right margin, 0x06 alternating, else the left margin).
    c.marginFlags = BYTE(g_eng.doc.bRedlineFlags & kDcChangeBarPlacement);
    // The review's margin marks: the document's switch, place and character.
    g_dsp.fMarginMarkers = g_eng.doc.fMarginMarks;
    g_dsp.bMarginMarkerPlace = g_eng.doc.bMarginMarkPlace;
    const WORD wMark = g_eng.doc.wMarginMarkChar;
    g_dsp.wMarginMarkerChar = wMark != 0 ? wMark : kDcDefaultMarginMark;
    // Change bars are drawn in the fonts the document's text starts in until redline text
    // gives them its own (LdAttributeCode).
    g_dsp.awChangeBarFonts[0] = 0;
    g_dsp.awChangeBarFonts[1] = 0;
    c.shadowWidth = wViewMode == kDspViewNormal0 ? 0 : 100;
    c.pageEndMark = kDcPageEnd;
    c.rowMark = 0;
    c.rowLinesDrawn = 0;
    c.runCount = 0;
    for (DSPLISTSLOT& s : c.slots)
        DspSlotClear(&s);
    // A line stretch names lines of the text: the areas' own lines are not held to it.
    if ((c.mode & kDrawSingleArea) != 0)
        c.mode &= WORD(~kDrawLineStretch);
    c.stretchFirst = pReq->firstLine;
    c.stretchLast = pReq->lastLine;
    if (DspReformatMode(c.mode))
        DspTakeRedrawBits(c);

    DSPREDRAW& r = g_eng.redraw;
    if ((c.mode & kDrawFromFirstLine) != 0) {
        auto* pLine = reinterpret_cast<DSPLINE*>(DspCursorSet(&c.lineCursor, &c.lists->list[kDspListLines], pReq->firstLine));
        if (pLine == nullptr) {
            DspReleaseDrawContext(pCtx);
            return 0;
        }
        c.line = pLine;
        pReq->firstPage = pLine->page;
        c.lineIndex = pReq->firstLine;
        if (pReq->firstState != nullptr)
            c.state = *pReq->firstState;
        if ((c.mode & kDrawRequestedOnly) != 0) {
            c.mode = WORD((c.mode & ~kDrawRequestedOnly) | kDrawOneLine);
        } else {
            // No input test before the requested lines are drawn.
            c.flags |= kDcRangeOpen;
            c.mode &= WORD(~kDrawReformat);
            if ((c.flags & kDcRectsCollected) != 0 && pReq->firstPage == r.redrawStopPage) {
                std::swap(c.rects, r.carryList);   // the carry list comes back empty
            }
        }
    }
    if (r.carryList.cRecords != 0)
        DAMtrunc(&r.carryList, 0);   // a carry that was not taken over is dropped

    const bool bFurnitureView = wViewMode == kDspViewNormal0 || wViewMode >= kVwViewPage;
    if (bFurnitureView && ((c.mode & kDrawSingleArea) == 0 || DspPagePictureShows()))
        c.flags |= kDcFurniture;
    if (DAMcopy(&c.lists->list[kDspListLineAttrs], 0, &c.textState) == FALSE) {
        DspReleaseDrawContext(pCtx);
        return 0;
    }
    DspLineAttrColour(c.textState, c.textColor);
    // What is drawn again must not carry the old highlight: it goes now and comes back after.
    const bool bSingleKeeps = pReq->areaKind == kDspAreaKeepsHighlightA || pReq->areaKind == kDspAreaKeepsHighlightB;
    if ((c.mode & kDrawWholeArea) == 0 || ((c.mode & kDrawSingleArea) != 0 && !bSingleKeeps))
        DspHighlightSelection(pCtx, pReq);
    for (WORD& w : c.lineTable)
        w = 0;
    return 1;
}

void DspHighlightSelection(DRAWCTX* pCtx, DRAWREQ* pReq)
{
    const DOCSTATE& d = g_eng.doc;
    if (pCtx->subDoc != 0 || d.wSelection == 0 || d.wSelection == kSelReset || d.fHighlightOff != 0)
        return;
    if (DspCurrentViewMode() == kDspViewPrinting || (pCtx->mode & kDrawRequestedOnly) != 0)
        return;
    const BOOL fSingle = (pCtx->mode & kDrawSingleArea) != 0 ? TRUE : FALSE;
    const LONG lTop = fSingle ? LONG(0xFFFFFFFF) : pReq->top;
    const LONG lHeight = fSingle ? 0 : pReq->height;
    // Selected table cells are inverted by the table's rows as they are drawn (DspDrawTableRow):
    // they are drawn once, with the lines of this drawing, and never inverted a second time here.
    if ((d.wSelection & kSelGroupTable) != 0)
        return;
    if ((d.wSelection & kDspSelToolBlocks) != 0) {
        EngCallHook(g_engHooks.pfnToolInvertMarkedBlocks, lTop, lHeight, fSingle);
    } else if ((d.wSelection & kSelTabular) != 0) {
        DspHighlightTabularColumns(d.selAnchor.x, d.xHighlight);
    } else {
        // From the anchor to the place the highlight was last brought up to, as on screen.
        const WORD wKindBits = WORD(d.wSelection & kSelGroupBlock);
        DspInvertTextRange(d.selAnchor.x, d.selAnchor.iLine, d.xHighlight, d.iHighlightLine,
                           (d.wSelection & kSelRectangle) != 0 ? TRUE : FALSE, lTop, lHeight, pReq->firstPage,
                           pReq->lastPage, fSingle, wKindBits);
    }
}

int DspDrawSubDocArea(DRAWREQ* pReq)
{
    ENGSTATE& e = g_eng;
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pView->ops == nullptr)
        return 0;
    pView->ops->PushDrawState();
    DSPLISTS* pSavedLists = g_dsp.pDspLists;
    DOCSTATE* hRestore = nullptr;
    bool bSelected = false;
    // A box's text typed in place is drawn in its own formatter state, the parent's put back
    // after it.
    FMTSTATE* const pTextFormat = DspInPlaceTextFormat(pReq->document);
    std::unique_ptr<FMTSTATE> pOuterFormat = pTextFormat != nullptr ? std::make_unique<FMTSTATE>(g_fmt) : nullptr;
    if (pReq->document != nullptr) {
        hRestore = e.hDocCurrent;
        bSelected = EngSelectDocument(pReq->document) != nullptr;
        if (bSelected && pTextFormat != nullptr)
            g_fmt = *pTextFormat;
        if (bSelected) {
            // The area's text is formatted as far as the caller asked (a position in lastPage).
            g_dsp.pView = pView;
            (void)VwFormatThrough(pReq->lastPage);
            pReq->subDoc = 0;
        }
    }
    pReq->mode = WORD((pReq->mode & ~kDrawFromFirstLine) | kDrawWholeArea | kDrawSingleArea);
    // A sub-document that could not be made current is not drawn as the caller's text.
    const int nResult = pReq->document == nullptr || bSelected ? DspDrawPages(pReq) : 0;
    if (bSelected && pTextFormat != nullptr && e.hDocCurrent == pReq->document)
        *pTextFormat = g_fmt;
    // Also after a selection that failed part-way (its fonts) and left the area's document current.
    if (pReq->document != nullptr && hRestore != nullptr && e.hDocCurrent != hRestore)
        (void)EngSelectDocument(hRestore);
    if (pOuterFormat != nullptr)
        g_fmt = *pOuterFormat;
    g_dsp.pView = pView;
    g_dsp.pDspLists = pSavedLists;
    pView->ops->PopDrawState();
    return nResult;
}

void DspReleaseDrawContext(DRAWCTX* pCtx)
{
    DAMreset(&pCtx->rects);
    g_dsp.pDspLists = pCtx->savedListSet;
}
