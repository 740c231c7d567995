// bartable.cpp: the bar table: which bar holds which slot, making, showing, hiding and closing
// bar windows, the dock order of each side, opening toolbars by name, the start-up restore, the
// refresh after each command and the automatic toolbars.
#include "bars/bartable.h"

#include "bars/barsettings.h"
#include "bars/gridmetrics.h"
#include "cmdnumbers.h"
#include "codes/seams.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "core/hidebars.h"
#include "core/idleseams.h"
#include "core/settingreaders.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "format/cmdseams.h"
#include "frame/fmtwindows.h"
#include "format/interp/services.h"
#include "frame/appbar/boxrow.h"
#include "frame/docwndinfo.h"
#include "frame/mainservices.h"
#include "frame/seams.h"
#include "objects/inplaceseams.h"
#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wds/datastore.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <cstring>
#include <new>

BARTABLE g_barTable{};
DWORD g_dwBarAutomaticToolbars = 0;

namespace {

constexpr int kFatalMemory = 1;
constexpr DWORD kBarKindToolbar = 0xE8;
constexpr DWORD kBarKindProperty = 0xE0;
constexpr DWORD kBarKindAltHost = 0xF0;
constexpr DWORD kBarStyleBase = 0x800000;
constexpr DWORD kBarStyleInFrame = 0x4;
constexpr char kPropertyBarClass[] = "PropertyBar";

IBarWindow* Bar(const BARINFO* pBar)
{
    return BarWindowObject(pBar);
}

int SlotOf(const BARINFO* pBar)
{
    const BARTABLE& t = BarTable();
    if (pBar < t.aBars || pBar >= t.aBars + kBarRecords)
        return -1;
    return int(pBar - t.aBars);
}

void FreeObject(BARINFO* pBar)
{
    BAROBJECT* p = pBar->pBarObject;
    if (p != nullptr) {
        if (p->pInit != nullptr)
            p->pInit->Release();
        if (p->pBar != nullptr)
            p->pBar->Release();     // the window goes with the object
        if (pBar->pLayout == &p->layout)
            pBar->pLayout = nullptr;
        delete p;
    }
    pBar->pBarObject = nullptr;
    pBar->hWnd = nullptr;
    pBar->fCreated = 0;
}

// The record's font from its text size; the old one is deleted.
void BarSetBarFont(BARINFO* pBar)
{
    if (pBar->hFont != nullptr)
        DeleteObject(pBar->hFont);
    const int nPoints = BarTextPointSize(pBar->wTextSize);
    pBar->hFont = CreateFontA(-(nPoints * 96 + 36) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans");
}

void BarFreeFont(BARINFO* pBar)
{
    if (pBar->hFont != nullptr)
        DeleteObject(pBar->hFont);
    pBar->hFont = nullptr;
}

void SetIndex(BARINFO* pBar)
{
    SetPropA(pBar->hWnd, kBarIndexProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(SlotOf(pBar) + 1)));
}

// The program-wide tool-tip switch ("Display Quicktips").
bool ToolTipsOn() { return g_appEnvSettings.fDisplayQuicktips != 0; }

// Shared by both kinds of bar: the object made, the window made from the record, counted and
// given its slot. 1, or 0 with the record cleared.
int MakeBarWindow(BARINFO* pBar, const BARCREATE& c)
{
    auto* pObject = new (std::nothrow) BAROBJECT;
    if (pObject == nullptr) {
        AppErrorSetFatal(kFatalMemory);
        return 0;
    }
    pBar->pBarObject = pObject;
    pBar->fCreated = 1;
    HWND hWnd = nullptr;
    if (BarObjectCreate(pObject, &c, &hWnd) != S_OK || hWnd == nullptr) {
        FreeObject(pBar);
        return 0;
    }
    pBar->hWnd = hWnd;
    // The frame's layout pass sizes and places the bar through its object.
    pBar->pLayout = &pObject->layout;
    ++BarTable().cCreated;
    SetIndex(pBar);
    return 1;
}

// Whether the bar named pwszName is among the bar resources of the template of document slot
// iSlot. The personal template (slot 0) also offers every bar of the program's own store, which
// it takes a copy of when a bar is changed.
bool TemplateHasBar(int iSlot, const WCHAR16* pwszName)
{
    const WORD wStore = EngDocSlotTable()[iSlot].wDataStore;
    if (wStore != 0 && QmidBarFind(wStore, pwszName) != kWdsNoId)
        return true;
    return iSlot == kEngSlotDefault && QmidBarFind(0, pwszName) != kWdsNoId;
}

}  // namespace

BARTABLE& BarTable()
{
    return g_pBarTable != nullptr ? *g_pBarTable : g_barTable;
}

BARINFO* BarFromWindow(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    const INT_PTR n = reinterpret_cast<INT_PTR>(GetPropA(hWnd, kBarIndexProp));
    if (n < 1 || n > kBarRecords)
        return nullptr;
    BARINFO* pBar = &BarTable().aBars[n - 1];
    return pBar->hWnd == hWnd ? pBar : nullptr;
}

void BarResetRecord(BARINFO* pBar)
{
    if (pBar == nullptr)
        return;
    BARINFO kept = *pBar;
    *pBar = BARINFO{};
    std::memcpy(pBar->szTemplate, kept.szTemplate, sizeof pBar->szTemplate);
    pBar->wStore = kept.wStore;
    pBar->wContext = kept.wContext;
    pBar->fMarkedForSave = kept.fMarkedForSave;
    pBar->wSizeLimit = kept.wSizeLimit;
    pBar->pLayout = kept.pLayout;
    pBar->cbStored = kBarStoredSize;
    pBar->fShown = 1;
    pBar->wStyle = 1;
    pBar->wLocation = kBarLocTop;
    pBar->cRows = 1;
    pBar->wTextSize = 1;
    pBar->fToolTips = 1;
    pBar->wResource = kBarNoResource;
}

IBarWindow* BarWindowObject(const BARINFO* pBar)
{
    return pBar != nullptr && pBar->pBarObject != nullptr ? pBar->pBarObject->pBar : nullptr;
}

HRESULT BarObjectCreate(BAROBJECT* pObject, const BARCREATE* pCreate, HWND* phWnd)
{
    if (pObject == nullptr)
        return E_POINTER;
    if (pObject->pBar == nullptr) {
        (void)QmidBarWindowPublish();
        void* pv = nullptr;
        pObject->hrCreate = CoCreateInstance(CLSID_QmidBarWindow, nullptr, CLSCTX_INPROC_SERVER, IID_IBarWindow, &pv);
        if (FAILED(pObject->hrCreate) || pv == nullptr)
            return FAILED(pObject->hrCreate) ? pObject->hrCreate : E_FAIL;
        pObject->pBar = static_cast<IBarWindow*>(pv);
        void* pvInit = nullptr;
        if (SUCCEEDED(pObject->pBar->QueryInterface(IID_IBarWindowInit, &pvInit)) && pvInit != nullptr) {
            pObject->pInit = static_cast<IBarWindowInit*>(pvInit);
            (void)pObject->pInit->Init();
        }
    }
    return pObject->pBar->Create(pCreate, phWnd);
}

// ---- Showing, hiding and the dock order ----

int BarShowBar(int nShow, BARINFO* pBar, BOOL fKeepOrder)
{
    if (pBar == nullptr)
        return 0;
    // 1. The new shown word, stored whatever follows.
    pBar->fShown = nShow == -1 ? (pBar->fShown == 0 ? 1 : 0) : (nShow != 0 ? 1 : 0);
    // 2. Only a live, unreleased bar goes further.
    IBarWindow* pIBar = Bar(pBar);
    if (pBar->fCreated == 0 || pBar->fReleased != 0 || pIBar == nullptr || pBar->hWnd == nullptr)
        return 0;
    // 3. and 4.
    if (!fKeepOrder)
        BarRecountDockOrder(pBar->wLocation, TRUE);
    (void)pIBar->Show(pBar->fShown != 0 ? SW_SHOW : SW_HIDE, 0);
    // 5. The bar's scroll bar follows the program-wide setting.
    if (g_barSettings.fAnyScrollBars) {
        EngStatusNotifyA();
        CQMToken tok(kCmdButtonBarScrollbarToggle);
        tok.SetParamCount(1);
        tok.SetParamInteger(0, 1);
        tok.Send();
        EngStatusNotifyB();
    }
    // 6. The frame makes room for a docked bar (not while start-up sends its own command: the
    // new-document dialog runs over a frame the start-up task lays out when it ends).
    if (!g_fAppStartupCommand && pBar->wLocation != kBarLocPalette)
        FrmRecalcMainLayout();
    // 7.
    if (pBar->fShown == 0)
        pBar->lDockOrder = 0;
    pBar->fMarkedForSave = TRUE;
    // 8. The bar lays itself out and the frame does not paint under it; during start-up's own
    // command the idle refresh does it once the command is over.
    if (g_fAppStartupCommand) {
        AppRequestIdleUiUpdate(20);
        return 1;
    }
    if (pBar->pBarObject == nullptr || pBar->pBarObject->pBar == nullptr)
        return 1;       // the frame's layout closed the bar
    (void)pIBar->Recalc();
    BARWNDINFO info;
    if (pIBar->GetBarInfo(&info) == S_OK && g_hWndMain != nullptr && IsWindow(g_hWndMain)) {
        RECT rc = info.rcScreen;
        MapWindowPoints(nullptr, g_hWndMain, reinterpret_cast<POINT*>(&rc), 2);
        ValidateRect(g_hWndMain, &rc);
    }
    return 1;
}

void BarShowToolbar(int iSlot, BOOL fShow)
{
    if (iSlot < 0 || iSlot >= kBarSlots)
        return;
    (void)BarShowBar(fShow ? 1 : 0, &BarTable().aBars[iSlot], FALSE);
}

int BarDockSide(WORD wLocation)
{
    switch (wLocation) {
    case kBarLocLeft: return 0;
    case kBarLocTop: return 1;
    case kBarLocRight: return 2;
    case kBarLocBottom: return 3;
    case kBarLocPalette: return 4;
    default: return -1;
    }
}

void BarRecountDockOrder(WORD wLocation, BOOL fRecount)
{
    const int iSide = BarDockSide(wLocation);
    if (iSide < 0)
        return;
    BARTABLE& t = BarTable();
    BARINFO& prop = t.aBars[kBarPropertySlot];
    BARINFO& extra = t.aBars[kBarExtraSlot];
    const auto onSide = [&](const BARINFO& b) { return (b.wLocation & wLocation) != 0; };
    if (fRecount) {
        DWORD& n = t.acDocked[iSide];
        n = 0;
        for (int i = 0; i < kBarSlots; ++i) {
            BARINFO& b = t.aBars[i];
            if (b.fCreated == 0 || b.fShown == 0 || !onSide(b))
                continue;
            // The extra slot's bar sits just outside the property bar on a shared side.
            if (i == kBarPropertySlot && extra.fCreated != 0 && onSide(extra))
                extra.lDockOrder = LONG(++n);
            b.lDockOrder = LONG(++n);
        }
        return;
    }
    // The property bar moves to the end of its side; those behind it move one place in.
    if (prop.fCreated == 0 || prop.fShown == 0 || !onSide(prop) || wLocation == kBarLocPalette)
        return;
    const auto moveIn = [&](BARINFO& b) {
        if (b.fShown != 0 && onSide(b) && b.lDockOrder > prop.lDockOrder)
            --b.lDockOrder;
    };
    for (int i = 0; i < kBarToolbarSlots; ++i)
        moveIn(t.aBars[i]);
    moveIn(extra);
    prop.lDockOrder = LONG(t.acDocked[iSide]);
}

// ---- Closing ----

int BarDetachToolbar(BARINFO* pBar)
{
    // 1.
    if (pBar == nullptr || pBar->fCreated == 0)
        return 0;
    // 2.
    const WORD wLocation = pBar->wLocation;
    (void)BarSaveBarSettings(pBar);
    // 3. A floating bar is docked on top before its window goes, so that the component's own
    // record of it does not keep a palette without a window.
    IBarWindow* pIBar = Bar(pBar);
    const bool fHadWindow = pBar->hWnd != nullptr;
    if (pIBar != nullptr) {
        BARWNDINFO info;
        if (pIBar->GetBarInfo(&info) == S_OK && info.hWndPalette != nullptr) {
            (void)pIBar->Show(SW_HIDE, 0);
            DWORD dwStyle = 0;
            (void)pIBar->GetStyle(&dwStyle);
            (void)pIBar->SetStyle((dwStyle & 0xE4FF) | kBarLocTop, 0);
        }
    }
    // 4.
    if (pBar->hWnd != nullptr && IsWindow(pBar->hWnd))
        RemovePropA(pBar->hWnd, kBarIndexProp);
    FreeObject(pBar);
    BarFreeFont(pBar);
    // 5. A released bar was uncounted when it was released.
    BARTABLE& t = BarTable();
    if (pBar->fReleased == 0 && t.cCreated > 0)
        --t.cCreated;
    // 6.
    BarResetRecord(pBar);
    if (!AppExiting()) {
        BarRecountDockOrder(wLocation, TRUE);
        FrmRecalcMainLayout();
    }
    return fHadWindow ? 1 : 0;
}

// ---- Making windows ----

int BarCreateToolbarWindow(WORD wStore, BARINFO* pBar, int nValue, BOOL fKeepHidden)
{
    const int iSlot = SlotOf(pBar);
    if (iSlot < 0 || iSlot > kBarExtraSlot)
        return 0;
    if (pBar->fCreated != 0)
        return 1;
    BarSetBarFont(pBar);
    const BARBUTTONSIZE size = BarButtonSize(pBar->fLargeButtons);
    BARCREATE c;
    c.wStore = wStore;
    c.hWndNotify = g_hWndMain;
    c.hWndParent = g_hWndMain;
    c.pwszCaption = pBar->szName;
    c.hFont = pBar->hFont;
    c.dwKind = kBarKindToolbar;
    c.dwStyle = DWORD(pBar->wLocation) | pBar->wStyle | kBarStyleBase | kBarStyleInFrame;
    c.pszClass = "";
    std::copy(std::begin(pBar->alPalette), std::end(pBar->alPalette), c.alPalette);
    c.bCaller = BYTE(nValue);
    c.cxButton = DWORD(size.cxButton);
    c.cyButton = DWORD(size.cyButton);
    c.cxImage = DWORD(size.cxImage);
    c.cyImage = DWORD(size.cyImage);
    if (!MakeBarWindow(pBar, c)) {
        BarFreeFont(pBar);
        return 0;
    }
    if (fKeepHidden)
        (void)Bar(pBar)->Show(SW_HIDE, 0);
    else
        (void)BarShowBar(1, pBar, FALSE);
    if (pBar->hWnd == nullptr)
        return 0;
    if (pBar->fToolTips == 0)
        QmidTTSetPromptDelay(pBar->hWnd, -1);
    pBar->fScrollBar = g_barSettings.fAnyScrollBars ? 1 : 0;
    SendMessageA(pBar->hWnd, kQmidBarMsgScrollBar, pBar->fScrollBar, 0);
    return 1;
}

int BarCreateContextBar(int nContext, HINSTANCE hInstance, HWND hWndNotify, HWND hWndParent, int iSlot, BARINFO* pBar)
{
    if (pBar == nullptr)
        return 0;
    if (pBar->fCreated != 0)
        return 1;
    RECT rcParent{};
    if (hWndParent != nullptr)
        GetClientRect(hWndParent, &rcParent);
    BarSetBarFont(pBar);
    // The caption names the bar of the context (a context that shares another's bar names that
    // one; a context without a bar makes an empty bar until a context with one comes).
    WCHAR16 szCaption[kBarNameChars] = {};
    if (const int nBar = BarContextBarFor(nContext); nBar >= 0)
        (void)QmidBarName(0, WORD(kBarContextResourceBase + nBar), szCaption, kBarNameChars);
    const DWORD iDocSlot = FmtCurrentWindowDocSlot();
    const bool fAltHost = iSlot == kBarAltPropertySlot;
    BARCREATE c;
    c.wStore = iDocSlot < DWORD(kEngDocSlots) ? EngDocSlotTable()[iDocSlot].wDataStore : 0;
    c.hInstance = hInstance;
    c.hWndNotify = hWndNotify;
    c.hWndParent = hWndParent;
    c.pwszCaption = szCaption;
    c.hFont = pBar->hFont;
    c.dwKind = fAltHost ? kBarKindAltHost : kBarKindProperty;
    c.dwStyle = DWORD(pBar->wLocation) | pBar->wStyle | kBarStyleBase | (fAltHost ? 0 : kBarStyleInFrame);
    c.pszClass = kPropertyBarClass;
    std::copy(std::begin(pBar->alPalette), std::end(pBar->alPalette), c.alPalette);
    c.bCaller = 1;
    if (!MakeBarWindow(pBar, c)) {
        BarFreeFont(pBar);
        return 0;
    }
    IBarWindow* pIBar = Bar(pBar);
    (void)pIBar->Show(SW_HIDE, 0);
    if (!ToolTipsOn())
        QmidTTSetPromptDelay(pBar->hWnd, -1);
    WORD cyRow = 0;
    (void)pIBar->GetRowHeight(1, &cyRow);
    RECT rcBar{0, 0, rcParent.right - rcParent.left, cyRow};
    (void)pIBar->SendBarMessage(kQmidBarMsgSetWidth, &rcBar);
    if (pBar->fShown != 0) {
        (void)BarShowBar(1, pBar, TRUE);
        if (IBarWindow* p = Bar(pBar))
            (void)p->Recalc();
    }
    // The pens, brushes and picker geometry its buttons' drop-downs draw with.
    (void)BarInitDrawingResources();
    return 1;
}

int BarContextBarFor(int nContext)
{
    switch (nContext) {
    case 5: return 4;
    case 7: return 6;
    case 39: return 38;
    case 41: return 40;
    default: break;
    }
    if (nContext < 0 || nContext > 47)
        return -1;
    if (nContext == 1 || nContext == 18 || nContext == 22 || nContext == 31)
        return -1;
    return nContext;
}

int BarShowContextBar(int nContext, BOOL fForce)
{
    // 1.
    if (g_fAppStartupUnfinished)
        return 0;
    // 2. The host: an object active in place (its frame, whose table is current then), else the
    // main frame, or the alternative host while it exists.
    const WORD wPersonal = EngDocSlotTable()[kEngSlotDefault].wDataStore;
    OBJINPLACEBARHOST inPlace{};
    const bool fInPlace = ObjInPlaceBarHost(&inPlace) != FALSE && inPlace.hFrame != nullptr;
    const HWND hAlt = fInPlace ? nullptr : BarAltHostWindow();
    const int iSlot = hAlt != nullptr ? kBarAltPropertySlot : kBarPropertySlot;
    const HWND hParent = fInPlace ? inPlace.hFrame : hAlt != nullptr ? hAlt : g_hWndMain;
    const HWND hNotify = fInPlace && inPlace.hNotify != nullptr ? inPlace.hNotify : g_hWndMain;
    BARINFO* pBar = &BarTable().aBars[iSlot];
    // 3.
    bool fCreatedNow = false;
    if (pBar->fCreated == 0) {
        if (!BarCreateContextBar(nContext, nullptr, hNotify, hParent, iSlot, pBar))
            return 0;
        fCreatedNow = true;
        fForce = TRUE;
        if (iSlot == kBarAltPropertySlot)
            (void)Bar(pBar)->Show(SW_SHOW, 0);
    }
    // 5. (before 4, so that a context sharing its bar with the one shown is the same context)
    const int nBar = BarContextBarFor(nContext);
    // 4.
    if (!fForce && nBar >= 0 && pBar->wContext == WORD(nBar) && pBar->wStore == wPersonal)
        return fCreatedNow ? 1 : 0;
    if (nBar < 0)
        return fCreatedNow ? 1 : 0;
    // 6. The bar's resource, copied into the personal template when it is not there.
    const WORD wResource = WORD(kBarContextResourceBase + nBar);
    if (QmidBarName(0, wResource, pBar->szName, kBarNameChars) &&
        !QmidResExists(wPersonal, kQmidBarResourceType, pBar->szName))
        (void)QmidResCopy(wPersonal, 0, pBar->szName, wResource, kQmidBarResourceType);
    // 7. Its number in the personal template (looked up twice).
    WORD wId = WdsGetID(wPersonal, kQmidBarResourceType, pBar->szName, -1);
    if (wId == kWdsNoId)
        wId = WdsGetID(wPersonal, kQmidBarResourceType, pBar->szName, -1);
    if (wId == kWdsNoId) {
        pBar->wStore = 0;
        return fCreatedNow ? 1 : 0;
    }
    // 8.
    IBarWindow* pIBar = Bar(pBar);
    if (pIBar == nullptr || pIBar->LoadBar(wPersonal, wId, pBar->wContext) != S_OK)
        return fCreatedNow ? 1 : 0;
    pBar->wResource = wId;
    // 9. The object active in place takes the focus back: its frame, then its view.
    if (fInPlace && g_nDlgModalDepth == 0) {
        (void)SetFocus(inPlace.hFrame);
        if (inPlace.hActiveView != nullptr)
            (void)SetFocus(inPlace.hActiveView);
    }
    // 10. A bar made now takes its placement and the frame makes room for it.
    if (fCreatedNow) {
        if (pBar->wLocation == kBarLocPalette)
            (void)pIBar->SendBarMessage(kQmidBarMsgPlacePalette, pBar->alPalette);
        FrmRecalcMainLayout();
    }
    // 11.
    pBar->wContext = WORD(nBar);
    pBar->wStore = wPersonal;
    return fCreatedNow ? 1 : 0;
}

HRESULT BarReloadContent(BARINFO* pBar)
{
    IBarWindow* pIBar = Bar(pBar);
    if (pIBar == nullptr)
        return E_FAIL;
    return pIBar->LoadBar(pBar->wStore, pBar->wResource, pBar->wContext);
}

// ---- Restore, open and refresh ----

void BarRestoreToolbars()
{
    BARTABLE& t = BarTable();
    if (t.fRestored != 0)
        return;
    t.fRestored = 1;
    // 1.
    (void)BarLoadBarSettings();
    // 2. Each named toolbar of an open template, shown as stored. The property bar's slot is
    // made once here: a second window for it would leave the first and its object behind.
    for (int i = 0; i < kBarSlots; ++i) {
        BARINFO& bar = t.aBars[i];
        if (bar.szName[0] == 0 || bar.wStore == 0 || bar.fCreated != 0)
            continue;
        if (!BarCreateToolbarWindow(bar.wStore, &bar, 0, bar.fShown == 0)) {
            BarResetRecord(&bar);
            bar.fMarkedForSave = TRUE;
            continue;
        }
        BARWNDINFO info;
        if (IBarWindow* p = Bar(&bar); p != nullptr && p->GetBarInfo(&info) == S_OK)
            bar.wResource = info.wResource;
    }
    // 3.
    if (g_barSettings.fAnyScrollBars) {
        for (BARINFO& bar : t.aBars)
            bar.fScrollBar = 1;
    }
}

BARINFO* BarOpenToolbar(int iTemplateSlot, const WCHAR16* pwszName, BOOL fExtraSlot, const BARINFO* pSource)
{
    if (pwszName == nullptr || pwszName[0] == 0 || iTemplateSlot < 0 || iTemplateSlot >= kEngDocSlots)
        return nullptr;
    BARTABLE& t = BarTable();
    // 1. The slot.
    BARINFO* pBar = nullptr;
    if (fExtraSlot) {
        if (t.aBars[kBarExtraSlot].fCreated != 0)
            return nullptr;
        pBar = &t.aBars[kBarExtraSlot];
    } else {
        for (int i = 0; i < kBarToolbarSlots && pBar == nullptr; ++i) {
            BARINFO& b = t.aBars[i];
            if (b.fCreated == 0 || b.fReleased != 0)
                pBar = &b;
        }
        if (pBar == nullptr)
            return nullptr;
        if (pBar->fReleased != 0)
            (void)BarDetachToolbar(pBar);
    }
    // 2.
    BarResetRecord(pBar);
    int n = 0;
    for (; n < kBarNameChars - 1 && pwszName[n] != 0; ++n)
        pBar->szName[n] = pwszName[n];
    pBar->szName[n] = 0;
    const DOCSLOT& slot = EngDocSlotTable()[iTemplateSlot];
    std::memcpy(pBar->szTemplate, slot.szName, kBarTemplateChars);
    pBar->szTemplate[kBarTemplateChars - 1] = 0;
    // 3. and 4.
    (void)BarLoadSettingsByName(pBar);
    if (pSource != nullptr) {
        pBar->wStyle = pSource->wStyle;
        pBar->wLocation = pSource->wLocation;
        std::copy(std::begin(pSource->alPalette), std::end(pSource->alPalette), pBar->alPalette);
        pBar->cRows = pSource->cRows;
        pBar->wTextSize = pSource->wTextSize;
        pBar->fScrollBar = pSource->fScrollBar;
        pBar->fToolTips = pSource->fToolTips;
        pBar->fLargeButtons = pSource->fLargeButtons;
    }
    const auto forget = [pBar] {
        pBar->szName[0] = 0;
        pBar->szTemplate[0] = 0;
    };
    // 5.
    if (!TemplateHasBar(iTemplateSlot, pBar->szName)) {
        forget();
        return nullptr;
    }
    // 6.
    if (!BarCreateToolbarWindow(slot.wDataStore, pBar, 0, FALSE)) {
        forget();
        AppErrorSetFatal(kFatalMemory);
        return nullptr;
    }
    // 7.
    SetIndex(pBar);
    BARWNDINFO info;
    if (IBarWindow* p = Bar(pBar); p != nullptr && p->GetBarInfo(&info) == S_OK) {
        pBar->wResource = info.wResource;
        pBar->wStore = info.wStore != 0 ? info.wStore : slot.wDataStore;
    }
    pBar->fMarkedForSave = TRUE;
    return pBar;
}

void BarRefreshAll()
{
    // Nothing while the program starts, nor before its staged start is over (its last stage
    // refreshes the bars once); without an application object nothing is staged.
    if (g_fAppStartupUnfinished)
        return;
    if (const CQMApp* pApp = AppGetApp(); pApp != nullptr && !pApp->m_bStartupComplete)
        return;
    // The application bar's boxes first, then every live bar's controls.
    FrmUpdateStatusBoxes();
    for (BARINFO& bar : BarTable().aBars) {
        IBarWindow* p = Bar(&bar);
        if (bar.fCreated == 0 || bar.fShown == 0 || bar.wSuspended != 0 || p == nullptr)
            continue;
        if (bar.hWnd == nullptr || !IsWindowEnabled(bar.hWnd))
            continue;
        (void)p->UpdateControls();
    }
}

void BarRebuildBitmaps(int iBar)
{
    if (iBar < 0 || iBar >= kBarRecords)
        return;
    const BARINFO& bar = BarTable().aBars[iBar];
    // The component keeps its pictures with the face colour in their transparent pixels; the
    // window message makes it drop them.
    if (bar.hWnd != nullptr && IsWindow(bar.hWnd))
        (void)SendMessageA(bar.hWnd, WM_SYSCOLORCHANGE, 0, 0);
}

// ---- The automatic toolbars ----

namespace {

struct AUTOSTATE {
    bool fStarted = false;
    bool af[kBarAutoCount] = {};
};
AUTOSTATE g_barAuto;

bool AutoCondition(int i)
{
    switch (i) {
    case 0: {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return pInfo != nullptr && pInfo->documentKind == 1;
    }
    case 1: return g_eng.doc.wContextKind == 12;
    case 2: return (g_eng.doc.bViewFlags & 0x01) != 0;
    default: return g_appPreview.fOn != 0;
    }
}

BARINFO* FindOpenBar(const WCHAR16* pwszName)
{
    for (BARINFO& bar : BarTable().aBars) {
        if (bar.fCreated == 0 || pwszName[0] == 0)
            continue;
        int i = 0;
        while (i < kBarNameChars && bar.szName[i] == pwszName[i] && pwszName[i] != 0)
            ++i;
        if (i < kBarNameChars && bar.szName[i] == pwszName[i])
            return &bar;
    }
    return nullptr;
}

}  // namespace

void BarResetAutomaticBars()
{
    g_barAuto = AUTOSTATE{};
}

void BarUpdateAutomaticBars()
{
    if (g_dwBarAutomaticToolbars == 0)
        return;
    bool afNow[kBarAutoCount];
    for (int i = 0; i < kBarAutoCount; ++i)
        afNow[i] = AutoCondition(i);
    // The first run takes each condition as having just changed, so every bar is considered.
    if (!g_barAuto.fStarted) {
        g_barAuto.fStarted = true;
        for (int i = 0; i < kBarAutoCount; ++i)
            g_barAuto.af[i] = !afNow[i];
    }
    std::vector<WORD> toOpen;
    std::vector<BARINFO*> toClose;
    for (int i = 0; i < kBarAutoCount; ++i) {
        if (afNow[i] == g_barAuto.af[i])
            continue;
        g_barAuto.af[i] = afNow[i];
        WCHAR16 szName[kBarNameChars] = {};
        if (!QmidBarName(0, WORD(kBarAutoFirst + i), szName, kBarNameChars))
            continue;
        BARINFO* pOpen = FindOpenBar(szName);
        if (afNow[i] && pOpen == nullptr)
            toOpen.push_back(WORD(kBarAutoFirst + i));
        else if (!afNow[i] && pOpen != nullptr)
            toClose.push_back(pOpen);
    }
    if (toOpen.empty() && toClose.empty())
        return;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const bool fRedrawOff = g_hWndMain != nullptr && (pInfo == nullptr || pInfo->keepRedraw == 0);
    if (fRedrawOff)
        SendMessageA(g_hWndMain, WM_SETREDRAW, FALSE, 0);
    const DWORD cBefore = BarTable().cCreated;
    for (BARINFO* pBar : toClose)
        (void)BarDetachToolbar(pBar);
    for (WORD wResource : toOpen) {
        WCHAR16 szName[kBarNameChars] = {};
        (void)QmidBarName(0, wResource, szName, kBarNameChars);
        if (BARINFO* pBar = BarOpenToolbar(kEngSlotDefault, szName, FALSE, nullptr))
            (void)BarShowBar(1, pBar, FALSE);
    }
    if (fRedrawOff) {
        SendMessageA(g_hWndMain, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(g_hWndMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    if (BarTable().cCreated > cBefore && g_nDlgModalDepth == 0 && pInfo != nullptr && pInfo->frameWnd != nullptr &&
        IsWindow(pInfo->frameWnd)) {
        SendMessageA(pInfo->frameWnd, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(pInfo->frameWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// ---- Answers to other subsystems ----

const BARINFO* BarTableEntry(int i)
{
    return i >= 0 && i < kBarTableBars ? &BarTable().aBars[i] : nullptr;
}

int BarListCount()
{
    int n = 0;
    for (int i = 0; i < kBarSlots; ++i) {
        const BARINFO& b = BarTable().aBars[i];
        if (b.fCreated != 0 && b.fShown != 0 && b.fReleased == 0)
            ++n;
    }
    return n;
}

WORD BarFocusWord(int i)
{
    if (i < 0 || i >= kBarFocusBars)
        return 0;
    const HWND hBar = BarTable().aBars[i].hWnd;
    const HWND hFocus = GetFocus();
    if (hBar == nullptr || hFocus == nullptr)
        return 0;
    return hFocus == hBar || IsChild(hBar, hFocus) ? kBarFocusIn : 0;
}

BOOL BarAnyHasFocus()
{
    for (int i = 0; i < kBarFocusBars; ++i) {
        if (BarFocusWord(i) != 0)
            return TRUE;
    }
    return FALSE;
}

BOOL BarButtonBarExists()
{
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        const BARINFO& b = BarTable().aBars[i];
        if (b.fCreated != 0 && b.hWnd != nullptr)
            return TRUE;
    }
    return FALSE;
}

BOOL BarPopupOpen()
{
    for (BARINFO& bar : BarTable().aBars) {
        IBarWindow* p = Bar(&bar);
        BARWNDINFO info;
        if (p != nullptr && p->GetBarInfo(&info) == S_OK && info.hWndPalette != nullptr && IsWindowVisible(info.hWndPalette))
            return TRUE;
    }
    return FALSE;
}

void BarApplyHelpPrompts(BOOL fOn)
{
    for (BARINFO& bar : BarTable().aBars) {
        if (bar.fCreated == 0 || bar.hWnd == nullptr)
            continue;
        // A toolbar whose own tool-tip option is off keeps its prompts off.
        const bool fBarOn = fOn && (bar.fToolTips != 0 || SlotOf(&bar) == kBarPropertySlot);
        QmidTTSetPromptDelay(bar.hWnd, fBarOn ? -2 : -1);
    }
}

UINT BarDockAreaMessage(WORD wLocation)
{
    switch (wLocation) {
    case kBarLocLeft: return kBarMsgDockLeft;
    case kBarLocTop: return kBarMsgDockTop;
    case kBarLocRight: return kBarMsgDockRight;
    case kBarLocBottom: return kBarMsgDockBottom;
    default: return 0;
    }
}

HWND BarAltHostWindow()
{
    return StyEditorWindow();
}
