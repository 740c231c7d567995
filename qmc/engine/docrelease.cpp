// docrelease.cpp: the document-number table's uses, the release of a document's lists, and the
// release of a document with its sub-documents (EngReleaseDocument, declared in doccreate.h).
#include "engine/docrelease.h"

#include "engine/inplacetext.h"

#include "core/charmap.h"
#include "display/viewstate.h"
#include "engine/anchors.h"
#include "engine/doccreate.h"
#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/pfxcontext.h"
#include "engine/scancontext.h"
#include "engine/signstate.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "files/holder.h"
#include "engine/docindex.h"
#include "engine/notices.h"
#include "objects/listobj.h"
#include "platform/maker/axctlkit/axctlkit.h"
#include "platform/maker/wds/wds.h"

#include <cassert>

WORD EngAllocDocNumber(DOCSTATE* hDoc, VIEWSTATE* pScreenView)
{
    for (UINT i = 0; i < kEngDocNumbers; ++i) {
        ENGDOCNUMBER& e = g_eng.aDocNumbers[i];
        if (e.cUses != 0)
            continue;
        e.hDoc = hDoc;
        e.pScreenView = pScreenView;
        e.cUses = 1;
        return WORD(i);
    }
    EngQueueNoticeCode(kEngNoticeTooManyDocs);
    return kEngDocNumberNone;
}

void EngAddDocNumberUse(BYTE bNumber)
{
    ENGDOCNUMBER& e = g_eng.aDocNumbers[bNumber];
    assert(e.cUses != 0 && "a use added to a free document number");
    ++e.cUses;
}

void EngFreeDocNumberUse(BYTE bNumber)
{
    ENGDOCNUMBER& e = g_eng.aDocNumbers[bNumber];
    if (e.cUses == 0)
        return;
    if (--e.cUses != 0)
        return;
    e.hDoc = nullptr;
    e.pScreenView = nullptr;
}

void EngReleaseDocLists(DAMLIST lists[kEngTextLists])
{
    for (UINT iList : kEngListsWithOwnedRecords)
        EngCallHook(g_engHooks.pfnReleaseListRecords, &lists[iList], iList);
    for (size_t i = 0; i < kEngTextLists; ++i)
        DAMreset(&lists[i]);
}

void EngReleaseDocumentMarks(const DOCSTATE& sub)
{
    ENGMARKTABLE* pMarks = EngFamilyMarks(sub.pPfxHome);
    if (pMarks == nullptr)
        return;
    for (BYTE h = 1; h < kEngMarkSlots; ++h) {
        ENGMARK& m = pMarks->aMarks[h];
        if ((m.bFlags & kEngMarkInUse) == 0 || m.wTextId != sub.wTextId)
            continue;
        if ((sub.bDocFlags & kEngDocFlagSuspendMarks) != 0)
            m.bFlags &= BYTE(~kEngMarkSuspended);
        if ((m.bFlags & (kEngMarkSuspended | kEngMarkFound)) != 0)
            continue;
        EngMarkFreeIn(pMarks, h);
    }
}

namespace {

// Steps 6.1 to 6.9 for a document without a parent: its family's prefix block and everything
// the family owns go, with the current document's blocks saved around the work.
void ReleaseFamily(DOCSTATE* hDoc)
{
    DOCSTATE* hCurrent = g_eng.hDocCurrent;
    DOCPFXSTATE* hCurrentPfx = g_eng.hPfxHome;
    if (hCurrent != nullptr) {
        *hCurrent = g_eng.doc;
        if (hCurrentPfx != nullptr)
            *hCurrentPfx = g_eng.pfx;
    }
    g_eng.doc = *hDoc;
    DOCSTATE& d = g_eng.doc;
    if (d.pPrinterView != nullptr)
        EngFreeScanContext(&d.pPrinterView->pScan);
    EngCallHook(g_engHooks.pfnFreeView, d.pPrinterView);
    d.pPrinterView = nullptr;
    SysCharMapFree(const_cast<CHARMAP*>(d.pDocCharMap));
    d.pDocCharMap = nullptr;

    DOCPFXSTATE* hPfx = d.pPfxHome;
    if (hPfx == nullptr) {
        EngQueueNoticeCode(kEngNoticeNotCurrent);
    } else {
        g_eng.pfx = *hPfx;
        DOCPFXSTATE& p = g_eng.pfx;
        // The map is gone: nothing may read it through the family's context afterwards.
        p.context.pCharMap = nullptr;
        EngDeleteDocIndexRecords(d.bDocNumber);
        EngFontListsFree(&p.fonts);
        // The family's cache entries go with the area (their release callbacks run once each).
        if (PfxBoundArea() == p.pArea)
            PfxBindCacheReaders(nullptr);
        freePrefixArea(p.pArea);
        p.pArea = nullptr;
        EngCallHook(g_engHooks.pfnStyleTreeFree, p.pStyleTree);
        p.pStyleTree = nullptr;
        EngCallHook(g_engHooks.pfnFreeDocumentFontLoader, hDoc);
        delete p.pControls;
        p.pControls = nullptr;
        ObjListDelete(p.pListObject);
        p.pListObject = nullptr;
        EngCallHook(g_engHooks.pfnReleaseDocumentViews, d.bDocNumber);
        if (EngCallHook(g_engHooks.pfnSgmlEditingActive, FALSE))
            EngCallHook(g_engHooks.pfnSgmlFreeFamilyData, hPfx);
        EngHeapFree(hPfx);
    }
    if (hCurrent == nullptr)
        return;
    g_eng.doc = *hCurrent;
    if (hCurrentPfx != nullptr)
        g_eng.pfx = *hCurrentPfx;
}

// Steps 7.1 to 7.4 for a sub-document: out of its parent's list, its markers freed; the
// family's prefix block stays with the parent.
void ReleaseSubDocument(DOCSTATE* hDoc)
{
    // Out of every anchor entry of the key index that lists it. A note of kind 14 without
    // flags 0x02 and 0x04 is normally listed by its parent alone, and a sub-document records
    // one anchor id; but an entry that still named the freed record after the release would be
    // read by the next lookup of its anchor, so the release does not trust either and looks.
    EngAnchorRemoveEverywhere(hDoc);
    EngListRemoveEntry(hDoc->hParent, hDoc);
    EngReleaseDocumentMarks(*hDoc);
    if (EngCallHook(g_engHooks.pfnSgmlEditingActive, FALSE))
        EngCallHook(g_engHooks.pfnSgmlFreeDocData, hDoc, hDoc->pPfxHome);
}

}  // namespace

ENGMARKTABLE* EngFamilyMarks(DOCPFXSTATE* hPfx)
{
    if (hPfx == nullptr)
        return nullptr;
    if (g_eng.hPfxHome == hPfx && g_eng.hDocCurrent != nullptr)
        return &g_eng.pfx.marks;
    return &hPfx->marks;
}

void EngReleaseDocument(DOCSTATE* hDoc)
{
    // The cursor history forgets the document's places while their markers are still its own.
    if (hDoc != nullptr && g_engHooks.pfnTruncateHistory != nullptr)
        g_engHooks.pfnTruncateHistory(hDoc);
    // 1. Not current, not active, not typed in place.
    EngInPlaceEnd(hDoc);
    if (hDoc != nullptr && hDoc == g_eng.hDocCurrent)
        EngSelectDocument(nullptr);
    if (hDoc != nullptr && hDoc == g_eng.hDocActive)
        g_eng.hDocActive = nullptr;
    // 2.
    if (hDoc == nullptr) {
        EngQueueNoticeCode(kEngNoticeNotCurrent);
        return;
    }

    // 3. Its style positions, lists, text and number.
    EngForgetLineInHand(hDoc);
    EngHeapFree(hDoc->pStylePositions);
    hDoc->pStylePositions = nullptr;
    if (g_engHooks.pfnChangeRecordFree != nullptr)
        g_engHooks.pfnChangeRecordFree(hDoc);
    EngReleaseDocLists(hDoc->aLists);
    EngTextBufFree(hDoc->pTextBuf);
    hDoc->pTextBuf = nullptr;
    EngFreeDocNumberUse(hDoc->bDocNumber);

    // 4. Its sub-documents, the one opened last first. Each release takes its entry out of the
    // list; the entry is taken out here too, so that a damaged entry cannot hold the loop.
    for (UINT nGuard = EngSubDocCount(hDoc); nGuard > 0; --nGuard) {
        DOCSTATE* hSub = EngFirstSubDocument(hDoc);
        if (hSub == nullptr)
            break;
        EngReleaseDocument(hSub);
        EngListRemoveEntry(hDoc, hSub);
    }
    // Its taken-up boxes and their list go with it, after its sub-documents': a sub-document's
    // lists may name a box of this document's (the box whose text it holds), which is this
    // document's to free.
    EngCallHook(g_engHooks.pfnReleaseDocumentBoxes, hDoc);

    // 5. The list itself, and the screen view's scan context when the view is this document's.
    EngSubDocListFree(hDoc);
    // A document window's view lives as long as its window, whose record frees it: the document
    // only lets go of it. The view the engine made for a document without a window is its own.
    VIEWSTATE* pScreen = hDoc->pScreenView;
    const bool fBound = pScreen != nullptr && pScreen->hDoc == hDoc;
    const bool fOwnsScreen = fBound && (pScreen->bFlags & kVwFlagWindowless) != 0;
    if (fBound)
        EngFreeScanContext(&pScreen->pScan);

    // 6 and 7.
    if (hDoc->hParent == nullptr)
        ReleaseFamily(hDoc);
    else
        ReleaseSubDocument(hDoc);

    // 8. The document's own display list (not the current document's).
    DAMreset(&hDoc->displayList);

    // 9. The screen view it owns, the holder, the home.
    if (fOwnsScreen)
        EngCallHook(g_engHooks.pfnFreeView, pScreen);
    else if (fBound)
        pScreen->hDoc = nullptr;
    FilHolderDelete(hDoc->pHolder);
    EngFreeSignState(&hDoc->pSignState);
    const WORD wKind = hDoc->wContextKind;
    const BYTE bNumber = hDoc->bDocNumber;
    delete hDoc;

    // 10. The document-window list's entry of a document that stands alone.
    if (wKind == 0)
        EngCallHook(g_engHooks.pfnDocWindowListRemove, bNumber);
}
