// cmdframe.cpp: the redraw request of a changed line, the end of a selection, the record of
// go-to targets, the refresh hold pair and the ordering of the selection's ends.
#include "commands/cmdframe.h"

#include "commands/apphooks.h"
#include "format/editnotes.h"
#include "commands/selhighlight.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "docwnd/docservices.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "format/markgoto.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"
#include "sgml/seams.h"

namespace {

constexpr WORD kCfLineRedrawKeep = kRedrawChangedOnly | kRedrawCarryRects | kRedrawPageRest;

}  // namespace

void EdtRequestLineRedraw()
{
    WORD& w = g_eng.redraw.flags;
    if ((w & kRedrawWhole) != 0)
        return;
    const WORD wOld = w;
    (void)EdtNoteChangedRange();
    // A fresh range tracks the lines the formatter re-breaks; an open one keeps what it had.
    if ((wOld & kRedrawRangeMask) == kRedrawRangeNone)
        w |= kRedrawChangedOnly;
    else
        w |= WORD(wOld & kCfLineRedrawKeep);
}

void CmdEndCommand(CQMToken* /*pToken*/)
{
    DOCSTATE& d = g_eng.doc;
    if ((d.bSelFlags & kEngSelFlagDamaged) != 0) {
        // The highlight on screen is not the selection's: inverting it again would smear it.
        d.bSelFlags &= BYTE(~kEngSelFlagDamaged);
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    } else if (d.fHighlightOff == 0) {
        CQMToken highlight(kCmdHighlightControl);
        (void)EdtHighlightControl(&highlight);
    }
    d.wSelection = 0;
    d.bSelAuxMode = 0;
    d.fHighlightOff = 0;
    // A movement selection held by EngSelectStart ends with the selection: the next command may
    // select again.
    g_eng.bSelHold = 0;
    g_eng.bSelHold2 = 0;
    if (d.hWordAnchor != kEngMarkNone) {
        EngMarkFree(d.hWordAnchor);
        d.hWordAnchor = kEngMarkNone;
    }
    if (SgcIsSgmlDocument())
        SgmDropPendingMarker();
    g_eng.fSelChange = 1;
    CmdRefreshAfterChange();
    g_eng.fSelChange = 0;
}

CHANGEREC* EdtChangeRecord()
{
    if (g_eng.hDocCurrent == nullptr)
        return nullptr;
    if (g_eng.doc.pChangeRec == nullptr)
        g_eng.doc.pChangeRec = static_cast<CHANGEREC*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(CHANGEREC)));
    return g_eng.doc.pChangeRec;
}

void EdtChangeRecordFree(DOCSTATE* hDoc)
{
    if (hDoc == nullptr)
        return;
    EngHeapFree(hDoc->pChangeRec);
    hDoc->pChangeRec = nullptr;
}

void CmdNoteChange(int nKind)
{
    CHANGEREC* pRec = g_eng.hDocCurrent != nullptr ? g_eng.doc.pChangeRec : nullptr;
    if (pRec == nullptr)
        return;
    if (nKind >= 0 && nKind < kChangeKinds) {
        pRec->adw[1 + nKind] = 1;
        if (nKind == kChangeKindTocDefine)
            pRec->adw[2 + nKind] = 1;
    }
    CmdRefreshAfterChange();
}

void CmdRefreshAfterChange()
{
    if (g_eng.hDocCurrent != nullptr && g_eng.doc.pChangeRec != nullptr)
        g_eng.doc.pChangeRec->adw[0] = 0;
    HWND hOwner = nullptr;
    const HWND hGoto = CmdAppModelessFind(kDlgGotoId, &hOwner);
    if (hGoto == nullptr)
        return;
    CmdAppGotoRefresh(hGoto);
    const HWND hDoc = CmdAppCurDocWnd();
    if (hDoc != nullptr)
        (void)SetFocus(hDoc);
}

void EdtRefreshHold()
{
    ++g_eng.cRefreshHold;
}

void EdtRefreshRelease(int fRefresh)
{
    if (fRefresh != 0) {
        EngRefreshHoldRelease();
        return;
    }
    if (g_eng.cRefreshHold > 0)
        --g_eng.cRefreshHold;
}

int EdtOrderSelectionMarks(BYTE* phFirst, BYTE* phLast)
{
    const DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0)
        return 0;
    const LONG lAnchor = VwGetMarkPosition(d.hSelAnchor);
    const LONG lInsert = VwGetMarkPosition(d.hSavedInsertMark);
    if (lAnchor == lInsert)
        return 1;
    if (lAnchor > lInsert) {
        *phFirst = d.hSavedInsertMark;
        *phLast = d.hSelAnchor;
        EngMarkGoto(d.hSavedInsertMark);
        return 0;
    }
    *phFirst = d.hSelAnchor;
    *phLast = d.hSavedInsertMark;
    return 0;
}
