// inplacedraw.cpp: a box's text typed in place is shown in its box on the parent's page: every
// drawing of the text's own pages becomes a drawing of the parent's, whose box draws the open
// text (boxes/draw/textcontent.cpp).
#include "display/driver/inplacedraw.h"

#include "display/driver/drawpages.h"
#include "display/driver/drawreq.h"
#include "display/driver/drivers.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"
#include "format/state/cursor.h"
#include "display/dspstate.h"

#include <memory>

namespace {

// The formatter's state of the document a box's text was entered from, as it stood then: the
// parent is drawn (and formatted where its drawing formats) in it, not in the text's.
std::unique_ptr<FMTSTATE>& ParentFormat()
{
    static std::unique_ptr<FMTSTATE> s_pFmt;
    return s_pFmt;
}

// The text's own formatter state while the parent is drawn for it; null otherwise.
FMTSTATE* s_pTextFormat = nullptr;

// Runs the drawing with the parent current and makes the text current again. The formatter's
// state is one for all documents: the parent's is put in for its drawing and kept from it, and
// the text's own (its width, margins, line in hand) comes back whole after it.
int DrawWithParent(DOCSTATE* hParent, DRAWREQ* pReq, bool fRelayBox = false)
{
    DOCSTATE* const hText = g_eng.hDocCurrent;
    VIEWSTATE* const pView = g_dsp.pView;
    const auto pKept = std::make_unique<FMTSTATE>(g_fmt);
    std::unique_ptr<FMTSTATE>& pParent = ParentFormat();
    int nResult = 0;
    FMTSTATE* const pOuterText = s_pTextFormat;
    s_pTextFormat = pKept.get();
    if (EngSelectDocument(hParent) != nullptr) {
        if (pParent != nullptr)
            g_fmt = *pParent;
        g_dsp.pView = pView;
        if (fRelayBox) {
            // The box's line is laid out again where the parent stands (at the box's code): the
            // box takes the text's new height, the text below it moves. The parent's state was
            // kept at the code, before the box's room was taken from the line: the line laid on
            // from here breaks within the room the boxes beside it leave (else a paragraph's first
            // line, its box at its start, ran on under the box while the box's text was typed).
            FmtNarrowLimitsBesideBoxes();
            const BYTE hMark = EngMarkSave();
            (void)EngMarkDirtyHere();
            const auto* pPage = reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
            (void)EngFormatToPage(pPage != nullptr ? pPage->numbers[0] : 0);
            EngMarkReturn(hMark);
        }
        nResult = DspDrawPages(pReq);
        if (pParent != nullptr)
            *pParent = g_fmt;
    }
    s_pTextFormat = pOuterText;
    if (g_eng.hDocCurrent != hText)
        (void)EngSelectDocument(hText);
    g_fmt = *pKept;
    g_dsp.pView = pView;
    return nResult;
}

}  // namespace

bool DspDrawInPlaceParent(const DRAWREQ& req, int* pnResult)
{
    DOCSTATE* hParent = EngInPlaceParent();
    if (hParent == nullptr || g_dsp.pView == nullptr)
        return false;
    DRAWREQ r{};
    r.mode = kDrawWholeArea;
    r.firstPage = 0;
    r.lastPage = kDrawAllPages;
    const bool fLines = (req.mode & (kDrawFromFirstLine | kDrawOneLine | kDrawRequestedOnly)) != 0;
    if (fLines) {
        // The text's lines stand in the box.
        ENGINPLACERECT rc{};
        if (!EngInPlaceBoxRect(&rc, g_dsp.pView->wViewMode)) {
            *pnResult = 1;
            return true;
        }
        r.left = rc.left;
        r.top = rc.top;
        r.width = rc.width;
        r.height = rc.height;
    } else {
        // The view's area is the parent's as well.
        r.left = req.left;
        r.top = req.top;
        r.width = req.width;
        r.height = req.height;
    }
    *pnResult = DrawWithParent(hParent, &r);
    return true;
}

bool DspRelayInPlaceBox()
{
    DOCSTATE* hParent = EngInPlaceParent();
    VIEWSTATE* pView = g_dsp.pView;
    if (hParent == nullptr || pView == nullptr || pView->ops == nullptr)
        return false;
    DRAWREQ r{};
    r.mode = kDrawWholeArea;
    r.left = pView->lLeftPos;
    r.top = pView->lTopPos;
    r.width = pView->lVisibleWidth;
    r.height = pView->lVisibleHeight;
    r.firstPage = 0;
    r.lastPage = kDrawAllPages;
    (void)pView->ops->BeginDraw(pView);
    (void)pView->ops->PrepareDC();
    (void)DrawWithParent(hParent, &r, /*fRelayBox=*/true);
    (void)pView->ops->EndDraw();
    return true;
}

bool DspRedrawInPlaceBox()
{
    DOCSTATE* hParent = EngInPlaceParent();
    VIEWSTATE* pView = g_dsp.pView;
    ENGINPLACERECT rc{};
    if (hParent == nullptr || pView == nullptr || pView->ops == nullptr || !EngInPlaceBoxRect(&rc, pView->wViewMode))
        return false;
    DRAWREQ r{};
    r.mode = kDrawWholeArea;
    r.left = rc.left;
    r.top = rc.top;
    r.width = rc.width;
    r.height = rc.height;
    r.firstPage = 0;
    r.lastPage = kDrawAllPages;
    (void)pView->ops->BeginDraw(pView);
    (void)pView->ops->PrepareDC();
    (void)DrawWithParent(hParent, &r);
    (void)pView->ops->EndDraw();
    return true;
}

void DspInPlaceKeepParentFormat()
{
    std::unique_ptr<FMTSTATE>& p = ParentFormat();
    if (p == nullptr)
        p = std::make_unique<FMTSTATE>(g_fmt);
    else
        *p = g_fmt;
}

void DspInPlaceGiveBackParentFormat()
{
    std::unique_ptr<FMTSTATE>& p = ParentFormat();
    if (p == nullptr)
        return;
    g_fmt = *p;
    p.reset();
}

void DspInPlaceDropParentFormat()
{
    ParentFormat().reset();
}

FMTSTATE* DspInPlaceTextFormat(const DOCSTATE* hDoc)
{
    return hDoc != nullptr && hDoc == g_engInPlace.hText ? s_pTextFormat : nullptr;
}
