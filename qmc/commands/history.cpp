// history.cpp: the cursor history ring, its run timer and the go-back and go-forward commands.
#include "commands/history.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/goto.h"
#include "commands/moves.h"
#include "commands/statusdialog.h"
#include "core/token.h"
#include "display/screen/viewcmds.h"
#include "engine/doccreate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "graphics/gfxseams.h"
#include "graphics/lineseams.h"
#include "platform/win/winuser.h"

namespace {

constexpr BYTE kMarkFlagGoing = 0x08;   // on the target marker while the cursor goes to it
constexpr int kHistEditLine = 1;        // AppGraphicEditMode() while a graphics line is edited

BYTE* Ring()
{
    return g_eng.abHistory;
}

// Whether slot i's marker lies in the current marker table: recorded in the current document or
// in another document of its family (a header, footer, note or box text), whose texts share the
// table and which the marker's text names. A marker of another family lies in that family's table.
bool InFamily(UINT i)
{
    const DOCSTATE* hDoc = g_eng.ahHistoryDoc[i];
    if (hDoc == nullptr || Ring()[i] == kEdtHistoryEmpty)
        return false;
    if (hDoc == g_eng.hDocCurrent)
        return true;
    const ENGMARK* pMark = EngMarkSlot(Ring()[i]);
    return pMark != nullptr && FmtFamilyDocumentOf(pMark->wTextId) == hDoc;
}

void EmptySlot(UINT i)
{
    if (InFamily(i)) {
        EngMarkFree(Ring()[i]);
    } else if (g_eng.ahHistoryDoc[i] != nullptr && Ring()[i] != kEdtHistoryEmpty) {
        ENGMARKTABLE* pMarks = EngFamilyMarks(g_eng.ahHistoryDoc[i]->pPfxHome);
        if (pMarks != nullptr && pMarks != &g_eng.pfx.marks)
            EngMarkFreeIn(pMarks, Ring()[i]);
    }
    Ring()[i] = kEdtHistoryEmpty;
    g_eng.ahHistoryDoc[i] = nullptr;
}

// Frees the slots from i to the first empty one.
void DropFrom(UINT i)
{
    for (; i < kEdtHistorySlots && Ring()[i] != kEdtHistoryEmpty; ++i)
        EmptySlot(i);
}

// Whether the ring's marker in slot i stands where the chosen position is.
bool SameAsNewest(UINT i, BYTE hGiven)
{
    if (!InFamily(i))
        return false;
    const ENGMARK* pRing = EngMarkSlot(Ring()[i]);
    if (pRing == nullptr)
        return false;
    if (hGiven < 64) {
        const ENGMARK* pGiven = EngMarkSlot(hGiven);
        return pGiven != nullptr && pGiven->wTextId == pRing->wTextId && pGiven->dwDist == pRing->dwDist;
    }
    return EngMarkCompare(Ring()[i]) == 2;
}

void StartRun()
{
    g_eng.dwHistoryTimer = DWORD(SetTimer(CmdAppMainWindow(), kEdtHistoryTimer, kEdtHistoryPeriod, EdtHistoryTimerProc));
}

void EndRun()
{
    (void)KillTimer(CmdAppMainWindow(), g_eng.dwHistoryTimer);
    g_eng.dwHistoryTimer = 0;
}

// Steps 4, 5 and 7 of both commands: leave the selection and the graphics editing, go to the
// target entry and note the arrival.
void GoToEntry(UINT i)
{
    if (g_eng.doc.wSelection != 0) {
        CQMToken tok(kCmdSelectOff);
        CmdEndCommand(&tok);
    }
    if (g_eng.bBoxSelection != 0) {
        GfxEndBoxEditing();
        GfxRefreshBoxDialog();
    } else if (AppGraphicEditMode() == kHistEditLine) {
        AppEndLineEditMode();
    }
    (void)CmdStatusDialog(kCmdStatusOpen, 0, 0);
    const BYTE h = Ring()[i];
    ENGMARK* pMark = EngMarkSlot(h);
    // The marker's own text is made current on the way when it is another of the family's.
    if (pMark != nullptr && InFamily(i)) {
        pMark->bFlags |= kMarkFlagGoing;
        EngMarkGoto(h);
        if ((pMark = EngMarkSlot(h)) != nullptr)
            pMark->bFlags &= BYTE(~kMarkFlagGoing);
    }
    if (g_eng.cRefreshHold == 0)
        EdtShowCursorLine();
    CmdAppRunDeferredIdle();
    (void)FmtRefreshAtCursor(0);
    g_eng.fNavFound = 1;
}

}  // namespace

void EdtRecordCursorHistory(int nMarker)
{
    BYTE& bIndex = g_eng.bHistoryIndex;
    if (g_eng.dwHistoryTimer != 0) {
        EndRun();
        StartRun();
        return;
    }
    if (bIndex >= kEdtHistorySlots) {
        // Full: the oldest handle moves to the last slot, to be reused.
        const BYTE hOldest = Ring()[0];
        DOCSTATE* hOldestDoc = g_eng.ahHistoryDoc[0];
        for (UINT i = 0; i + 1 < kEdtHistorySlots; ++i) {
            Ring()[i] = Ring()[i + 1];
            g_eng.ahHistoryDoc[i] = g_eng.ahHistoryDoc[i + 1];
        }
        Ring()[kEdtHistorySlots - 1] = hOldest;
        g_eng.ahHistoryDoc[kEdtHistorySlots - 1] = hOldestDoc;
        bIndex = kEdtHistorySlots - 1;
    } else if (Ring()[bIndex] != kEdtHistoryEmpty) {
        // The user had gone back: the entry where the cursor stands becomes the newest.
        ++bIndex;
        DropFrom(bIndex);
        StartRun();
        return;
    }
    const BYTE hGiven = nMarker >= 0 && nMarker < 64 ? BYTE(nMarker) : kEngMarkNone;
    if (DspIsDocumentBlank() || (bIndex > 0 && SameAsNewest(bIndex - 1, hGiven))) {
        StartRun();
        return;
    }
    if (Ring()[bIndex] != kEdtHistoryEmpty && g_eng.ahHistoryDoc[bIndex] != g_eng.hDocCurrent)
        EmptySlot(bIndex);
    BYTE h = Ring()[bIndex];
    if (h == kEdtHistoryEmpty) {
        h = EngMarkHere();
        if (h >= 64) {
            StartRun();
            return;
        }
    } else {
        EngMarkUpdate(h);
    }
    if (hGiven < 64) {
        const ENGMARK* pGiven = EngMarkSlot(hGiven);
        ENGMARK* pRing = EngMarkSlot(h);
        if (pGiven != nullptr && pRing != nullptr) {
            pRing->wTextId = pGiven->wTextId;
            pRing->dwDist = pGiven->dwDist;
            pRing->bFlags = pGiven->bFlags;
        }
    }
    EngMarkSetFlag40(h);
    Ring()[bIndex] = h;
    g_eng.ahHistoryDoc[bIndex] = g_eng.hDocCurrent;
    ++bIndex;
    StartRun();
}

void EdtTruncateHistory(DOCSTATE* hDoc)
{
    for (UINT i = 0; i < kEdtHistorySlots; ++i) {
        if (Ring()[i] != kEdtHistoryEmpty && g_eng.ahHistoryDoc[i] == hDoc) {
            g_eng.bHistoryIndex = BYTE(i);
            for (UINT j = i; j < kEdtHistorySlots; ++j)
                EmptySlot(j);
            return;
        }
    }
}

void CALLBACK EdtHistoryTimerProc(HWND /*hWnd*/, UINT /*uMsg*/, UINT_PTR /*uId*/, DWORD /*dwTime*/)
{
    static const int kMoveKeys[] = {VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT, VK_NEXT, VK_PRIOR, VK_TAB, VK_END, VK_HOME};
    for (int nKey : kMoveKeys)
        if (GetKeyState(nKey) < 0)
            return;
    EndRun();
}

int PosGoPrevious(CQMToken* /*pToken*/)
{
    g_eng.fNavFound = 0;
    BYTE& bIndex = g_eng.bHistoryIndex;
    if (bIndex == 0)
        return 0;
    if (bIndex >= kEdtHistorySlots || Ring()[bIndex] == kEdtHistoryEmpty) {
        const BYTE bBefore = bIndex;
        EdtRecordCursorHistory(kEdtHistoryCursor);
        bIndex = bBefore;
    }
    --bIndex;
    GoToEntry(bIndex);
    return 0;
}

int PosGoNext(CQMToken* pToken)
{
    g_eng.fNavFound = 0;
    if (PosGoNextState(pToken) != 0)
        return 0;
    ++g_eng.bHistoryIndex;
    GoToEntry(g_eng.bHistoryIndex);
    return 0;
}

int PosGoPreviousState(CQMToken* /*pToken*/)
{
    return g_eng.bHistoryIndex == 0 ? 1 : 0;
}

int PosGoNextState(CQMToken* /*pToken*/)
{
    const BYTE bIndex = g_eng.bHistoryIndex;
    return bIndex > 4 || Ring()[bIndex + 1] == kEdtHistoryEmpty ? 1 : 0;
}
