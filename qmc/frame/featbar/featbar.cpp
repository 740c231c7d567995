// featbar.cpp: the per-window stack of feature bars and its operations: show, switch, hide,
// restore, reshow, close, free, and the lookups and values features use.
#include "frame/featbar/featbar.h"

#include "core/appseams.h"
#include "engine/tableflagseams.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/bararea.h"
#include "frame/featbar/barkeys.h"
#include "frame/featbar/editorbar.h"
#include "frame/seams.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

#include <new>

namespace {

// Application state bits that together keep every bar hidden.
constexpr DWORD kBarsHiddenBits = 0x02 | 0x08;
// The bars FrmFindEditingBar looks for, in its order.
constexpr WORD kEditingBars[] = {265, 270, 271, 127};

// Walks from the shown bar towards the oldest; an empty stack gives null.
FEATUREBAR* FindIn(FEATUREBAR* pHead, WORD wBarId)
{
    for (FEATUREBAR* p = pHead; p != nullptr; p = p->pOlder)
        if (p->wBarId == wBarId)
            return p;
    return nullptr;
}

// Takes p out of its stack, linking its neighbours together.
void Unlink(FEATUREBAR** ppHead, FEATUREBAR* p)
{
    if (p->pNewer != nullptr)
        p->pNewer->pOlder = p->pOlder;
    else
        *ppHead = p->pOlder;
    if (p->pOlder != nullptr)
        p->pOlder->pNewer = p->pNewer;
    // Both links are cleared so that the record can be pushed again without pointing at old
    // neighbours.
    p->pNewer = nullptr;
    p->pOlder = nullptr;
}

// Makes p the head and so the bar that counts as shown. The controls are not touched; callers
// build them separately.
void PushFront(FEATUREBAR** ppHead, FEATUREBAR* p)
{
    p->pNewer = nullptr;
    p->pOlder = *ppHead;
    if (*ppHead != nullptr)
        (*ppHead)->pNewer = p;
    *ppHead = p;
}

// Template 0 stands for the bar id: bar 290 with 0 gives 290, with 5 gives 5.
WORD TemplateOf(WORD wBarId, WORD wTemplate) { return wTemplate != 0 ? wTemplate : wBarId; }

// The shown bar gives way: its menu goes, it hears 0x900, its controls go.
void HideShownBar(DOCWNDINFO* pInfo, HWND hArea)
{
    if (pInfo->featureBars->hMenu != nullptr) {
        DestroyMenu(pInfo->featureBars->hMenu);
        // Cleared at once, since closing and freeing test this handle and would destroy the menu a
        // second time.
        pInfo->featureBars->hMenu = nullptr;
    }
    BARAREA* pArea = FrmBarArea(hArea);
    if (pArea != nullptr && pArea->pfnProc != nullptr) {
        const DLGPROC pfn = pArea->pfnProc;
        // Taken out before the call, so that the area no longer leads to this procedure while it
        // handles the message. A null here later tells FrmCloseFeatureBar that the bar has already
        // given way.
        pArea->pfnProc = nullptr;
        (void)pfn(hArea, kFrmBarMsgHide, 0, 0);
    }
    // The controls go last, so the procedure can still read them during kFrmBarMsgHide.
    FrmClearBarArea(hArea);
}

// Controls built: subclassed, the procedure installed and told, the row laid out, the area
// shown unless bars stay hidden.
void InstallBar(HWND hArea, DLGPROC pfnProc, UINT uMsg)
{
    (void)FrmSubclassBarControls(hArea);
    SetWindowWord(hArea, kFrmAreaWordRelayout, 1);
    if (BARAREA* pArea = FrmBarArea(hArea))
        pArea->pfnProc = pfnProc;
    (void)pfnProc(hArea, uMsg, 0, 0);
    // The procedure may have destroyed the area while it was called, and then nothing is left to
    // lay out or show.
    if (!IsWindow(hArea))
        return;
    FrmLayoutBarControls(hArea);
    if (!FrmBarsStayHidden())
        FrmShowBarArea(hArea, TRUE);
}

// Gives null both without a current window and for a window without a bar list, so callers may use
// featureBars without testing it.
DOCWNDINFO* CurrentWithBars()
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr && pInfo->featureBars != nullptr ? pInfo : nullptr;
}

}  // namespace

BOOL FrmBarsStayHidden()
{
    // Both bits are needed: flags 0x02 give FALSE, 0x0A and 0x0E give TRUE.
    return (AppInputStateFlags() & kBarsHiddenBits) == kBarsHiddenBits ? TRUE : FALSE;
}

FEATUREBAR** FrmBarStackHead(DOCWNDINFO* pInfo)
{
    // The editor's stack comes first, so pInfo may be null while the editor is open.
    if (FrmEditorBarsActive())
        return FrmEditorBarStackHead();
    if (pInfo == nullptr || pInfo->featureBars == nullptr)
        return nullptr;
    return &pInfo->featureBars->hFirstBar;
}

LRESULT FrmShowFeatureBar(HINSTANCE hModule, WORD wBarId, DLGPROC pfnProc, WORD wTemplate)
{
    if (FrmEditorBarsActive()) {
        if (pfnProc == nullptr || wBarId == 0 || hModule == nullptr)
            return 0;
        return FrmShowEditorFeatureBar(hModule, wBarId, pfnProc, wTemplate);
    }
    DOCWNDINFO* pInfo = CurrentWithBars();
    if (pInfo == nullptr)
        return 0;
    const HWND hArea = FrmEnsureBarArea(pInfo);
    if (hArea == nullptr)
        return 0;
    if (pfnProc == nullptr || wBarId == 0 || hModule == nullptr)
        return 0;
    // An area left visible from before is hidden here; InstallBar does not show it again while
    // bars stay hidden.
    if (FrmBarsStayHidden() && GetWindowWord(hArea, kFrmAreaWordShown) != 0)
        FrmShowBarArea(hArea, FALSE);

    FEATUREBAR** ppHead = &pInfo->featureBars->hFirstBar;
    if (FEATUREBAR* pOpen = FindIn(*ppHead, wBarId)) {
        if (pOpen == *ppHead)
            return 1;
        return FrmSwitchFeatureBar(wBarId);
    }
    // Remembered because the old bar gives up its controls before the new ones are known to build,
    // and must be built again if they do not.
    FEATUREBAR* pShown = *ppHead;
    if (pShown != nullptr)
        HideShownBar(pInfo, hArea);

    auto* pBar = new (std::nothrow) FEATUREBAR{};
    // A failed allocation skips the build. The record is pushed only after a successful build, so
    // a failure leaves the stack as it was.
    if (pBar == nullptr || !FrmBuildFeatureBarControls(hArea, hModule, TemplateOf(wBarId, wTemplate))) {
        delete pBar;
        // The bar that gave way comes back rather than leaving an empty area over it.
        if (pShown != nullptr)
            (void)FrmReshowFeatureBar(pShown->hModule, pShown->wBarId, pShown->wValue, pShown->pfnProc);
        return 0;
    }
    pBar->hModule = hModule;
    pBar->wBarId = wBarId;
    pBar->wValue = wTemplate;
    pBar->pfnProc = pfnProc;
    // Pushed before the procedure hears WM_INITDIALOG, so that it can already find its record and
    // store values there.
    PushFront(ppHead, pBar);
    InstallBar(hArea, pfnProc, WM_INITDIALOG);
    return 1;
}

int FrmSwitchFeatureBar(WORD wBarId)
{
    if (FrmEditorBarsActive())
        return FrmSwitchEditorFeatureBar(wBarId);
    DOCWNDINFO* pInfo = CurrentWithBars();
    if (pInfo == nullptr)
        return 0;
    FEATUREBAR** ppHead = &pInfo->featureBars->hFirstBar;
    FEATUREBAR* pBar = FindIn(*ppHead, wBarId);
    if (pBar == nullptr)
        return 0;
    if (pBar == *ppHead)
        return 1;
    // The old bar must hear kFrmBarMsgHide before the new controls replace its own in the same
    // area.
    if (pInfo->featureBarArea != nullptr)
        HideShownBar(pInfo, pInfo->featureBarArea);
    Unlink(ppHead, pBar);
    // The others keep their order: with 290, 342 and 111 open, switching to 111 gives 111, 290,
    // 342.
    PushFront(ppHead, pBar);
    return FrmReshowFeatureBar(pBar->hModule, pBar->wBarId, pBar->wValue, pBar->pfnProc) ? 1 : 0;
}

void FrmHideFeatureBar()
{
    DOCWNDINFO* pInfo = CurrentWithBars();
    if (pInfo == nullptr || pInfo->featureBars->hFirstBar == nullptr || pInfo->featureBarArea == nullptr)
        return;
    // The record stays at the head, which lets FrmRestoreFeatureBar build the bar again with its
    // stored values and flags intact.
    HideShownBar(pInfo, pInfo->featureBarArea);
    FrmShowBarArea(pInfo->featureBarArea, FALSE);
}

void FrmRestoreFeatureBar()
{
    DOCWNDINFO* pInfo = CurrentWithBars();
    if (pInfo == nullptr)
        return;
    const FEATUREBAR* pBar = pInfo->featureBars->hFirstBar;
    if (pBar == nullptr)
        return;
    (void)FrmReshowFeatureBar(pBar->hModule, pBar->wBarId, pBar->wValue, pBar->pfnProc);
}

// Works from the values passed in and does not change the stack; callers put the record at the
// head themselves.
BOOL FrmReshowFeatureBar(HINSTANCE hModule, WORD wBarId, WORD wTemplate, DLGPROC pfnProc)
{
    DOCWNDINFO* pInfo = CurrentWithBars();
    if (pInfo == nullptr || pfnProc == nullptr)
        return FALSE;
    const HWND hArea = FrmEnsureBarArea(pInfo);
    if (hArea == nullptr)
        return FALSE;
    // This sends no message to a procedure still installed, so switching tells the old bar through
    // HideShownBar first.
    FrmClearBarArea(hArea);
    if (!FrmBuildFeatureBarControls(hArea, hModule, TemplateOf(wBarId, wTemplate)))
        return FALSE;
    InstallBar(hArea, pfnProc, kFrmBarMsgReshow);
    return TRUE;
}

void FrmFreeFeatureBars(HWND hCtl)
{
    if (FrmEditorBarsActive())
        return;
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hCtl);
    if (pInfo == nullptr || pInfo->featureBars == nullptr)
        return;
    FEATUREBARLIST* pList = pInfo->featureBars;
    const HWND hArea = pInfo->featureBarArea;
    if (pList->hMenu != nullptr) {
        DestroyMenu(pList->hMenu);
        pList->hMenu = nullptr;
    }
    BARAREA* pArea = FrmBarArea(hArea);
    // A bar hidden earlier has no procedure in the area, so it misses WM_DESTROY but still hears
    // kFrmBarMsgFree below.
    if (pArea != nullptr && pArea->pfnProc != nullptr && pList->hFirstBar != nullptr) {
        const DLGPROC pfn = pArea->pfnProc;
        pArea->pfnProc = nullptr;
        (void)pfn(hArea, WM_DESTROY, 0, 0);
    }
    if (hArea != nullptr)
        FrmClearBarArea(hArea);
    if (pList->dwFilter != nullptr)
        FrmRemoveBarCommandFilter(pInfo);
    FEATUREBAR* p = pList->hFirstBar;
    // The stack is emptied before the walk, so a procedure that looks up a bar while being told
    // does not reach a record about to be freed.
    pList->hFirstBar = nullptr;
    while (p != nullptr) {
        // Read before the delete, after which p can no longer be followed.
        FEATUREBAR* pOlder = p->pOlder;
        if (p->pfnProc != nullptr)
            (void)p->pfnProc(hArea, kFrmBarMsgFree, 0, 0);
        delete p;
        p = pOlder;
    }
}

FEATUREBAR* FrmFirstFeatureBar(HWND hWnd)
{
    if (FrmEditorBarsActive())
        return *FrmEditorBarStackHead();
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo == nullptr || pInfo->featureBars == nullptr)
        return nullptr;
    return pInfo->featureBars->hFirstBar;
}

FEATUREBAR* FrmFindFeatureBar(WORD wBarId)
{
    FEATUREBAR** ppHead = FrmBarStackHead(FrmCurDocWndInfo());
    return ppHead != nullptr ? FindIn(*ppHead, wBarId) : nullptr;
}

// Removes the record without telling its procedure or touching controls. Null has several
// meanings: the bar was not open, was not first, or was the last one left. The record is freed, so
// pointers to it must not be used afterwards.
FEATUREBAR* FrmUnlinkFeatureBar(WORD wBarId)
{
    FEATUREBAR** ppHead = FrmBarStackHead(FrmCurDocWndInfo());
    if (ppHead == nullptr)
        return nullptr;
    FEATUREBAR* pBar = FindIn(*ppHead, wBarId);
    if (pBar == nullptr)
        return nullptr;
    // Read before Unlink, which moves the head.
    const bool fFirst = pBar == *ppHead;
    Unlink(ppHead, pBar);
    delete pBar;
    return fFirst ? *ppHead : nullptr;
}

BOOL FrmRemoveFeatureBar(WORD wBarId)
{
    (void)FrmUnlinkFeatureBar(wBarId);
    // The head is asked again because the null that FrmUnlinkFeatureBar returns does not tell an
    // empty stack from a bar lower down.
    FEATUREBAR** ppHead = FrmBarStackHead(FrmCurDocWndInfo());
    return ppHead != nullptr && *ppHead != nullptr ? TRUE : FALSE;
}

int FrmCloseFeatureBar(int nBarId)
{
    const WORD wBarId = static_cast<WORD>(nBarId);
    if (FrmEditorBarsActive())
        return FrmCloseEditorFeatureBar(wBarId);
    DOCWNDINFO* pInfo = CurrentWithBars();
    if (pInfo == nullptr)
        return 0;
    FEATUREBAR** ppHead = &pInfo->featureBars->hFirstBar;
    FEATUREBAR* pBar = FindIn(*ppHead, wBarId);
    if (pBar == nullptr)
        return 0;
    const HWND hArea = pInfo->featureBarArea;
    BARAREA* pArea = FrmBarArea(hArea);
    bool fClosed = false;
    // Only a shown bar with an installed procedure is told; a lower or hidden one goes without a
    // message.
    if (pBar == *ppHead && pArea != nullptr && pArea->pfnProc != nullptr) {
        if (pInfo->featureBars->hMenu != nullptr) {
            DestroyMenu(pInfo->featureBars->hMenu);
            pInfo->featureBars->hMenu = nullptr;
        }
        const DLGPROC pfn = pArea->pfnProc;
        (void)pfn(hArea, WM_DESTROY, 0, 0);
        // Fetched again, since the procedure may have destroyed the area and its data with it.
        if ((pArea = FrmBarArea(hArea)) != nullptr)
            pArea->pfnProc = nullptr;
        fClosed = true;
    }
    // The procedure may have closed the bar itself while it was told.
    if (FindIn(*ppHead, wBarId) == nullptr)
        return 1;
    // Non-null only when the closed bar was first and another remains, which is the bar to show
    // next.
    const FEATUREBAR* pNext = FrmUnlinkFeatureBar(wBarId);
    if (pNext != nullptr) {
        if (fClosed)
            FrmClearBarArea(hArea);
        (void)FrmReshowFeatureBar(pNext->hModule, pNext->wBarId, pNext->wValue, pNext->pfnProc);
        return 1;
    }
    // The told bar was the last one, so the empty area is hidden too, provided the procedure left
    // the window alive.
    if (fClosed && IsWindow(hArea)) {
        FrmClearBarArea(hArea);
        FrmShowBarArea(hArea, FALSE);
    }
    return 1;
}

WORD FrmCurrentFeatureBarId()
{
    FEATUREBAR** ppHead = FrmBarStackHead(FrmCurDocWndInfo());
    return ppHead != nullptr && *ppHead != nullptr ? (*ppHead)->wBarId : 0;
}

WORD FrmFeatureBarIdOf(HWND hWnd)
{
    const FEATUREBAR* pBar = FrmFirstFeatureBar(hWnd);
    return pBar != nullptr ? pBar->wBarId : 0;
}

// While the styles editor is open, hCtl plays no part and may be null; otherwise its parent
// decides which window's stack is searched.
FEATUREBAR* FrmFindFeatureBarOfControl(HWND hCtl, WORD wBarId)
{
    const HWND hParent = hCtl != nullptr ? GetParent(hCtl) : nullptr;
    FEATUREBAR** ppHead = nullptr;
    if (FrmEditorBarsActive()) {
        ppHead = FrmEditorBarStackHead();
    } else {
        DOCWNDINFO* pInfo = hParent != nullptr ? FrmGetDocWndInfo(hParent) : nullptr;
        if (pInfo == nullptr || pInfo->featureBars == nullptr)
            return nullptr;
        ppHead = &pInfo->featureBars->hFirstBar;
    }
    return FindIn(*ppHead, wBarId);
}

FEATUREBAR* FrmFindEditingBar(HWND hCtl)
{
    // The order of the table decides, not the order of the stack: with 127 shown and 270 below it,
    // 270 is returned.
    for (WORD wBar : kEditingBars)
        if (FEATUREBAR* p = FrmFindFeatureBarOfControl(hCtl, wBar))
            return p;
    return nullptr;
}

void FrmSetFeatureBarData(HWND hCtl, WORD wBarId, int nSlot, DWORD dwValue)
{
    FEATUREBAR* pBar = FrmFindFeatureBarOfControl(hCtl, wBarId);
    if (pBar == nullptr)
        return;
    // Slot 1 goes to index 0, slot 2 to index 1, and other numbers such as 0 or 7 to index 2, so
    // the index stays in range.
    pBar->adwData[nSlot == 1 ? 0 : nSlot == 2 ? 1 : 2] = dwValue;
}

LONG FrmGetFeatureBarData(HWND hCtl, WORD wBarId, int nSlot)
{
    if (hCtl == nullptr || wBarId == 0)
        return -1;
    const FEATUREBAR* pBar = FrmFindFeatureBarOfControl(hCtl, wBarId);
    if (pBar == nullptr)
        return -1;
    // A stored 0xFFFFFFFF also reads as -1, so that value cannot be told from a missing bar.
    return static_cast<LONG>(pBar->adwData[nSlot == 1 ? 0 : nSlot == 2 ? 1 : 2]);
}

WORD FrmFeatureBarFlags(HWND hWnd)
{
    const FEATUREBAR* pBar = FrmFirstFeatureBar(hWnd);
    return pBar != nullptr ? pBar->wFlags : 0;
}

void FrmSetFeatureBarFlags(HWND hWnd, WORD wFlags)
{
    if (FEATUREBAR* pBar = FrmFirstFeatureBar(hWnd))
        pBar->wFlags = wFlags;
}

BOOL FrmIndicatorsBarFirst(HWND hFrame)
{
    // Looks at the record alone, so the answer is also TRUE while the formula bar is open but
    // hidden.
    return FrmFeatureBarIdOf(hFrame) == kFrmBarFormula ? TRUE : FALSE;
}

void FrmInheritFeatureBar()
{
    if (g_engTableFlags.fSubdocWindow == 0 || (g_engTableFlags.wBarFlags & kEngBarsNoInherit) != 0)
        return;
    DOCWNDINFO* pInfo = CurrentWithBars();
    // A window that is its own host has no outer window to take a bar from.
    if (pInfo == nullptr || pInfo->hostFrame == nullptr || pInfo->hostFrame == pInfo->frameWnd)
        return;
    const DOCWNDINFO* pOuter = FrmGetDocWndInfo(pInfo->hostFrame);
    if (pOuter == nullptr || pOuter == pInfo)
        return;
    const HWND hOuterArea = pOuter->featureBarArea;
    // An outer bar counts only while its area is really visible; a hidden one is treated like
    // none.
    const bool fOuterShows = hOuterArea != nullptr && IsWindow(hOuterArea) && GetWindowWord(hOuterArea, kFrmAreaWordShown) != 0;
    const FEATUREBAR* pOuterBar = fOuterShows ? FrmFirstFeatureBar(pInfo->hostFrame) : nullptr;
    FEATUREBAR** ppHead = &pInfo->featureBars->hFirstBar;
    if (pOuterBar == nullptr) {
        // The outer window shows nothing, so the inner one closes its first bar; if another lies
        // below, closing shows that one.
        if (*ppHead != nullptr)
            (void)FrmCloseFeatureBar((*ppHead)->wBarId);
        return;
    }
    // Already open here, so it keeps its place and is not brought to the front.
    if (FindIn(*ppHead, pOuterBar->wBarId) != nullptr)
        return;
    auto* pBar = new (std::nothrow) FEATUREBAR{};
    if (pBar == nullptr)
        return;
    // The inner window gets a record of its own; the outer bar's data slots and flags are not
    // copied and start at zero.
    pBar->hModule = pOuterBar->hModule;
    pBar->wBarId = pOuterBar->wBarId;
    pBar->wValue = pOuterBar->wValue;
    pBar->pfnProc = pOuterBar->pfnProc;
    if (*ppHead == nullptr) {
        // The window's only bar is shown at once.
        PushFront(ppHead, pBar);
        (void)FrmReshowFeatureBar(pBar->hModule, pBar->wBarId, pBar->wValue, pBar->pfnProc);
        return;
    }
    // With other bars open, the inherited one goes to the oldest end without a message, so the
    // shown bar stays: 342, 111 with an outer 290 becomes 342, 111, 290.
    FEATUREBAR* pLast = *ppHead;
    while (pLast->pOlder != nullptr)
        pLast = pLast->pOlder;
    pLast->pOlder = pBar;
    pBar->pNewer = pLast;
}
