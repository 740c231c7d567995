// toolbarcmds.cpp: the toolbar commands, the toolbar dialogs' launchers, the bars' context menus,
// the dialog command behind a bar control and the bar table's small services.
#include "bars/toolbarcmds.h"

#include "bars/bartable.h"
#include "bars/barsettings.h"
#include "bars/menus.h"
#include "bars/propbar/propbar.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/settings.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/25/barsheetseams.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "frame/mainservices.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "sgml/seams.h"

#include <algorithm>
#include <string>
#include <vector>

// Carries out the toolbar commands and the bar menus on the shared bar table. Commands find their
// bar by template store and name through FindToolbar, then change the record, the bar window or
// both. Menu choices mostly go back out as commands through SendBarCommand and SendPlain. The
// toolbar menu has a fixed order: BarBuildToolbarMenu fills the node list, and
// BarRunToolbarMenuItem reads it and then frees it. The bar editor works on g_pBarRemembered,
// which the menu handlers set before they send the edit command.
BARINFO* g_pBarRemembered = nullptr;
HWND g_hBarToolbarPage = nullptr;
BARINFO* g_pBarEditChoice = nullptr;
// Above zero while BarCustomizeSheet runs the sheet. It is a count, so an inner run that ends does
// not clear the mark of an outer one.
int g_cBarSheetOpen = 0;

namespace {

// The toolbar menu's list and the node behind each toolbar item, kept from building the menu
// until an item is chosen.
BARRESNODE* s_pMenuList = nullptr;
// Entry i belongs to menu item kBarMenuFirstBar + i. The pointers reach into s_pMenuList, so they
// are valid only as long as that list.
const BARRESNODE* s_apMenuNodes[kBarMenuMaxBars] = {};

constexpr LONG kLocationPalette = kBarLocPalette;
// Clears style bits 8 to 12 before a new location is OR-ed in.
constexpr WORD kStyleLocationKeep = 0xE0FF;
constexpr WORD kStyleContentKeep = 0xFFFC;
constexpr int kMaxCreatedToolbars = 10;
// The bar resources of the program's own store numbered above this are context bars.
constexpr WORD kContextBarsAbove = 69;
// The program's own bars that the toolbar menu offers only in their editing state or feature:
// the substructure tools while an equation is edited (substructure kind 12), the SGML tools with
// SGML support; the page view tools never.
constexpr WORD kBarOwnSubstructureTools = 21;
constexpr WORD kBarOwnPageViewTools = 22;
constexpr WORD kBarOwnSgmlTools = 48;
constexpr int kBarEditorModeProperty = 260;
constexpr int kBarEditorModeToolbar = 256;
// Language strings and help contexts of the menus.
constexpr UINT kStrMenuMore = 5499;
constexpr UINT kStrMenuHelp = 4680;
constexpr UINT kStrMenuEdit = 3154;
constexpr UINT kStrMenuOptions = 2050;
constexpr DWORD kHelpContextToolbars = 553;
constexpr DWORD kHelpContextPropertyBar = 527;
constexpr DWORD kHelpByContext = 0x40001004;
// Customisation sheet pages.
constexpr int kSheetPageOptions = 0;
constexpr int kSheetPageBars = 1;
constexpr int kSheetPageMenus = 2;
constexpr int kSheetPageKeyboards = 3;
constexpr WORD kCmdCustomizeBars = 0x80D0;

// A bar can be released while its record is still marked as created, so both flags have to be
// asked.
bool IsOpen(const BARINFO& b)
{
    return b.fCreated != 0 && b.fReleased == 0;
}

// The personal template's store is that of document slot 0.
WORD PersonalStore()
{
    return EngDocSlotTable()[0].wDataStore;
}

// The slot number is unsigned, so a slot of -1 also fails the bound and gives store 0.
WORD ActiveDocumentStore()
{
    const DWORD iSlot = FmtCurrentWindowDocSlot();
    return iSlot < DWORD(kEngDocSlots) ? EngDocSlotTable()[iSlot].wDataStore : 0;
}

// The template a command names: 1 in the last parameter (iCell) the personal one, anything else
// or a missing cell the active document window's.
WORD StoreOfCell(const CQMToken& tok, UINT iCell)
{
    const bool bPersonal = tok.HasParam(iCell) && tok.Param(iCell).IsSet() && tok.ParamValue(iCell) == 1;
    return bPersonal ? PersonalStore() : ActiveDocumentStore();
}

// A null name matches nothing, not even another null. The loop stops at the first difference or at
// the end of a, so the last comparison holds only when both names end together: Ab against Abc
// stops with 0 against c and fails. Upper and lower case differ.
bool SameName(const WCHAR16* a, const WCHAR16* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// A missing cell or one that is not a string gives null, which FindToolbar turns into no bar
// found.
const WCHAR16* NameCell(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i) || !tok.ParamIsString(i))
        return nullptr;
    return static_cast<const WCHAR16*>(tok.ParamPointer(i));
}

// The toolbar of slots 0 to 9 with that template and name; bOpen asks it to be created and not
// released.
BARINFO* FindToolbar(WORD wStore, const WCHAR16* pwszName, bool bOpen)
{
    if (pwszName == nullptr)
        return nullptr;
    BARTABLE& t = BarTable();
    // The lowest matching slot wins. With bOpen, records that were released or not created are
    // passed over.
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        BARINFO& b = t.aBars[i];
        if (b.wStore == wStore && SameName(b.szName, pwszName) && (!bOpen || IsOpen(b)))
            return &b;
    }
    return nullptr;
}

// Sends a command with a string and an integer cell (the name and the template flag), or with
// State first when bWithState.
int SendBarCommand(WORD wCommand, bool bWithState, BOOL fState, const WCHAR16* pwszName, BOOL fPersonal)
{
    CQMToken tok(wCommand);
    // The state, when sent, takes cell 0 and moves the name and the template flag up to 1 and 2,
    // where ButtonBarShow reads them; without it they sit at 0 and 1, as ButtonBarSelect expects.
    UINT i = 0;
    (void)tok.SetParamCount(bWithState ? 3 : 2);
    if (bWithState)
        (void)tok.SetParamInteger(i++, fState ? 1 : 0);
    (void)tok.SetParamString(i++, reinterpret_cast<LPCWSTR16>(pwszName));
    (void)tok.SetParamInteger(i, fPersonal ? 1 : 0);
    return tok.Send();
}

// The three parameters of SetLocation, SetStyle and SetRows: the value, then the bar.
struct BARARGS {
    int nResult;          // 0 to go on, else the command's answer
    LONG lValue;
    BARINFO* pBar;
};
// Reads the cells in the order value, name, template flag; an absent value counts as 0. Fewer than
// three cells give kTokBadParam with nothing read. When no bar matches, the result is kTokFailed
// and pBar is null, but lValue is still filled in, so ButtonBarSetLocation can check the value
// first.
BARARGS ReadBarArgs(const CQMToken& tok, bool bOpen)
{
    if (tok.m_cParams < 3)
        return {kTokBadParam, 0, nullptr};
    BARINFO* pBar = FindToolbar(StoreOfCell(tok, 2), NameCell(tok, 1), bOpen);
    return {pBar != nullptr ? 0 : kTokFailed, tok.HasParam(0) ? tok.ParamValue(0) : 0, pBar};
}

// A text that cannot be loaded still adds its item, with an empty label, so the command stays in
// the menu.
void AppendText(HMENU hMenu, UINT uFlags, UINT uId, UINT uText)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uText);
    (void)AppendMenuA(hMenu, MF_STRING | uFlags, uId, psz != nullptr ? psz : "");
    WresFreeString(psz);
}

// The list and the pointers into it are cleared together, so an item chosen afterwards finds null
// and not a freed node.
void FreeMenuList()
{
    BarFreeResourceList(s_pMenuList);
    s_pMenuList = nullptr;
    std::fill(std::begin(s_apMenuNodes), std::end(s_apMenuNodes), nullptr);
}

// Whether a listed toolbar is offered in the menu, by the program's own bar resource of its name.
bool OfferedInMenu(const BARRESNODE& node)
{
    // The look-up goes by name in store 0, so a template's toolbar that shares its name with one
    // of the program's own bars falls under the same rules as that bar.
    const WORD wOwn = QmidBarFind(0, reinterpret_cast<const WCHAR16*>(node.name.c_str()));
    if (wOwn == kBarNoResource)
        return true;
    if (wOwn > kContextBarsAbove)
        return false;
    // The main bars make way for the equation editor's own and for the view that hides them.
    const bool bEquation = g_eng.bSubstructEdit == kBarSubstructEquation;
    if (wOwn >= 1 && wOwn <= 3)
        return (g_eng.doc.bViewFlags & 0x01) == 0 && !bEquation;
    switch (wOwn) {
    case kBarOwnSubstructureTools: return bEquation;
    case kBarOwnPageViewTools: return false;
    case kBarOwnSgmlTools: return g_fAppSgmlEnabled != FALSE;
    default: return true;
    }
}

bool NodeIsOpen(const BARRESNODE& node)
{
    return BarIsToolbarOpen(node.wResource, node.wStore) != 0;
}

// Goes by fCreated alone, so a released bar whose record is still marked as created counts towards
// the limit of ten.
int CreatedToolbars()
{
    int n = 0;
    for (int i = 0; i < kBarToolbarSlots; ++i)
        n += BarTable().aBars[i].fCreated != 0 ? 1 : 0;
    return n;
}

// The bar editor on the bar: the program-wide scroll-bar setting takes the bar's, the bars show
// their scroll bars, the editor runs and the bar is kept out of the refresh pass meanwhile.
int RunBarEditor(BARINFO* pBar, bool bProperty)
{
    g_barSettings.fAnyScrollBars = pBar->fScrollBar;
    // An explicit 1 turns the scroll bars on for each bar window; with no parameter the command
    // would flip each bar instead.
    CQMToken tok(kCmdButtonBarScrollbarToggle);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, 1);
    (void)EngStatusNotifyA(1);
    (void)tok.Send();
    (void)EngStatusNotifyB(1);
    (void)DlgRunBarEditor(pBar, bProperty ? kBarEditorModeProperty : kBarEditorModeToolbar);
    pBar->wSuspended = 1;
    (void)EngStatusNotifyB(2);
    return 0;
}

void SendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    (void)tok.Send();
}

}  // namespace

// ---- Commands ----

int ButtonBarShowToggle(CQMToken* /*pToken*/)
{
    // Sends one show command for each open toolbar, with the opposite of its present state, and
    // goes on after a failure so that one bar does not hold up the rest.
    BARTABLE& t = BarTable();
    const WORD wPersonal = PersonalStore();
    int nFirstFailure = 0;
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        const BARINFO& b = t.aBars[i];
        if (!IsOpen(b))
            continue;
        const int n = SendBarCommand(kCmdButtonBarShow, true, b.fShown == 0, b.szName, b.wStore == wPersonal);
        // The first failure is the answer: OR-ing two failure codes makes no code at all.
        if (nFirstFailure == 0)
            nFirstFailure = n;
    }
    return nFirstFailure;
}

// Works in one of three ways. With no parameters it flips the open toolbars directly; a replayed
// show is handed on as a select command; otherwise it shows or hides the one open bar that the
// name and the template flag give. One or two parameters are refused with kTokBadParam.
int ButtonBarShow(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    BARTABLE& t = BarTable();
    // 1. Every open toolbar the other way.
    if (tok.m_cParams == 0) {
        // Stops at the first failure, so bars in lower slots have already been flipped when
        // kTokFailed is answered.
        for (int i = 0; i < kBarToolbarSlots; ++i) {
            BARINFO& b = t.aBars[i];
            if (IsOpen(b) && BarShowBar(b.fShown != 0 ? 0 : 1, &b, FALSE) == 0)
                return kTokFailed;
        }
        return 0;
    }
    // 2.
    if (tok.m_cParams < 3)
        return kTokBadParam;
    const BOOL fState = tok.HasParam(0) && tok.ParamValue(0) != 0 ? TRUE : FALSE;
    const WORD wStore = StoreOfCell(tok, 2);
    const WCHAR16* pwszName = NameCell(tok, 1);
    // 3. A macro that shows a bar opens it when it is not open.
    if (fState && tok.m_dwOrigin == kTokOriginReplayed) {
        (void)EngStatusNotifyA(1);
        (void)SendBarCommand(kCmdButtonBarSelect, false, FALSE, pwszName, wStore == PersonalStore());
        (void)EngStatusNotifyB(1);
        BarRefreshAll();
        return 0;
    }
    // 4. The open bar of that name.
    BARINFO* pBar = FindToolbar(wStore, pwszName, true);
    if (pBar == nullptr)
        return fState ? kTokFailed : 0;   // a bar that is not open is hidden already
    if (BarShowBar(fState ? 1 : 0, pBar, FALSE) == 0)
        return kTokFailed;
    if (tok.m_dwOrigin == kTokOriginReplayed && !fState) {
        // A replayed hide also closes the bar: once released it no longer passes IsOpen. The test
        // below keeps the count from dropping under zero.
        pBar->fReleased = 1;
        if (t.cCreated != 0)
            --t.cCreated;
    }
    return 0;
}

// Opens a toolbar by name once the listed resources show that its template has one. A missing
// template flag means the personal template here, whereas StoreOfCell takes it as the active
// document's.
int ButtonBarSelect(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    // 1.
    const WCHAR16* pwszName = tok.m_cParams == 0 ? nullptr : NameCell(tok, 0);
    if (pwszName == nullptr)
        return kTokFailed;
    // 2. Only an explicit 0 as the second of two parameters names the active document's template.
    const bool bDocument = tok.m_cParams == 2 && tok.HasParam(1) && tok.Param(1).IsSet() && tok.ParamValue(1) == 0;
    const DWORD iDocSlot = FmtCurrentWindowDocSlot();
    // Slot and store must stand for the same template: the list is searched by store, but the bar
    // is opened by slot.
    const int iSlot = bDocument ? static_cast<int>(iDocSlot) : 0;
    const WORD wStore = bDocument ? ActiveDocumentStore() : PersonalStore();
    // 3.
    BARRESNODE* pList = BarListResources(0, -4);
    if (pList == nullptr)
        return kTokFailed;
    int nResult = kTokFailed;
    if (FindToolbar(wStore, pwszName, true) != nullptr) {
        nResult = 0;   // 4. Open already: no second window.
    } else {
        // 5.
        for (const BARRESNODE* p = pList; p != nullptr; p = p->pNext) {
            if (p->wStore == wStore && SameName(reinterpret_cast<const WCHAR16*>(p->name.c_str()), pwszName)) {
                (void)BarOpenToolbar(iSlot, pwszName, FALSE, nullptr);
                nResult = 0;
                break;
            }
        }
    }
    // Found, open already or unknown, the search ends here and the list is freed once. A return
    // placed between BarListResources and this call would leak it.
    BarFreeResourceList(pList);
    return nResult;
}

// Any value but the five locations is refused before something changes. The location goes into the
// window's style after the mask has cleared the old one, and Recalc then lays the bar out again. A
// bar with no window object is still marked for saving.
int ButtonBarSetLocation(CQMToken* pToken)
{
    const BARARGS a = ReadBarArgs(*pToken, true);
    if (a.nResult == kTokBadParam)
        return a.nResult;
    const LONG l = a.lValue;
    if (l != kBarLocPalette && l != kBarLocLeft && l != kBarLocTop && l != kBarLocRight && l != kBarLocBottom)
        return kTokFailed;
    if (a.pBar == nullptr)
        return kTokFailed;
    if (IBarWindow* p = BarWindowObject(a.pBar); p != nullptr) {
        DWORD dwStyle = 0;
        (void)p->GetStyle(&dwStyle);
        (void)p->SetStyle((dwStyle & kStyleLocationKeep) | DWORD(l), 0);
        (void)p->Recalc();
    }
    a.pBar->fMarkedForSave = 1;
    return 0;
}

// The record keeps the low 16 bits of the value, while the window takes only bits 0 and 1: a value
// of 6 is stored as 6 in wStyle and sets 2 in the window's style. The main layout is worked out
// again afterwards, even when the bar has no window object.
int ButtonBarSetStyle(CQMToken* pToken)
{
    const BARARGS a = ReadBarArgs(*pToken, true);
    if (a.nResult != 0)
        return a.nResult;
    a.pBar->wStyle = static_cast<WORD>(a.lValue);
    if (IBarWindow* p = BarWindowObject(a.pBar); p != nullptr) {
        DWORD dwStyle = 0;
        (void)p->GetStyle(&dwStyle);
        (void)p->SetStyle((dwStyle & kStyleContentKeep) | (DWORD(a.lValue) & ~DWORD(kStyleContentKeep) & 0xFFFF), 0);
        (void)p->Recalc();
    }
    FrmRecalcMainLayout();
    a.pBar->fMarkedForSave = 1;
    return 0;
}

int ButtonBarSetFont(CQMToken* /*pToken*/)
{
    return kTokFailed;
}

// Finds the bar whether or not it is open, unlike the location and style commands. The row count
// is always stored, but only a created bar docked at one of the four sides is laid out again and
// marked for saving; a palette just gets the new count.
int ButtonBarSetRows(CQMToken* pToken)
{
    const BARARGS a = ReadBarArgs(*pToken, false);
    if (a.nResult != 0)
        return a.nResult;
    a.pBar->cRows = static_cast<WORD>(a.lValue);
    const WORD w = a.pBar->wLocation;
    const bool bDocked = w == kBarLocLeft || w == kBarLocTop || w == kBarLocRight || w == kBarLocBottom;
    if (bDocked && a.pBar->fCreated != 0) {
        if (IBarWindow* p = BarWindowObject(a.pBar); p != nullptr)
            (void)p->Recalc();
        a.pBar->fMarkedForSave = 1;
        FrmRecalcMainLayout();
    }
    return 0;
}

// The preference command takes three switches together, so the first two go out with their present
// values and only the quicktips one is turned over.
int ToggleToolTips(CQMToken* /*pToken*/)
{
    const APPENVSETTINGS& e = g_appEnvSettings;
    CQMToken tok(kCmdPrefMenu);
    (void)tok.SetParamCount(3);
    (void)tok.SetParamInteger(0, e.fDisplayShortcutKeys != 0 ? 1 : 0);
    (void)tok.SetParamInteger(1, e.fDisplayLastOpenFiles != 0 ? 1 : 0);
    (void)tok.SetParamInteger(2, e.fDisplayQuicktips != 0 ? 0 : 1);
    (void)EngStatusNotifyA(1);
    const int n = tok.Send();
    (void)EngStatusNotifyB(1);
    return n;
}

// Edits the remembered bar and fails when there is none. A replayed property bar command needs no
// remembered bar, as it goes straight to the property slot. The editor's mode follows from the bar
// found, not from the command number.
int BarEditDlg(CQMToken* pToken)
{
    const bool bProperty = pToken->m_wNumber == kCmdPowerBarEditDlg;
    BARINFO* pBar = bProperty && pToken->m_dwOrigin == kTokOriginReplayed ? &BarTable().aBars[kBarPropertySlot]
                                                                         : g_pBarRemembered;
    if (pBar == nullptr)
        return kTokFailed;
    return RunBarEditor(pBar, pBar == &BarTable().aBars[kBarPropertySlot]);
}

// Several commands share this handler and the command number picks the page; a number not listed
// here opens the options page.
int BarCustomizeSheet(CQMToken* pToken)
{
    int iPage = kSheetPageOptions;
    switch (pToken->m_wNumber) {
    case kCmdMenuSelectDlg: iPage = kSheetPageMenus; break;
    case kCmdKeyboardSelectDlg: iPage = kSheetPageKeyboards; break;
    case kCmdCustomizeBars: iPage = kSheetPageBars; break;
    default: break;
    }
    ++g_cBarSheetOpen;
    (void)DlgRunCustomizeSheet(iPage);
    --g_cBarSheetOpen;
    return 0;
}

// Chooses the bar in two passes: the remembered one if it is an open toolbar, even a hidden one,
// else the first open toolbar that is shown. Matching the remembered pointer against the slots
// keeps out a record that is not a toolbar. With no bar found it answers 0 and runs no dialog.
int BarLaunchToolbarOptionsDlg(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    BARTABLE& t = BarTable();
    BARINFO* pBar = nullptr;
    for (int i = 0; i < kBarToolbarSlots && pBar == nullptr; ++i)
        if (g_pBarRemembered == &t.aBars[i] && IsOpen(t.aBars[i]))
            pBar = g_pBarRemembered;
    for (int i = 0; i < kBarToolbarSlots && pBar == nullptr; ++i)
        if (IsOpen(t.aBars[i]) && t.aBars[i].fShown != 0)
            pBar = &t.aBars[i];
    if (pBar == nullptr)
        return 0;
    (void)DlgRunToolbarOptions(pBar);
    return 1;
}

// ---- Services ----

int BarSendButtonBarShow(BOOL fShow, const BARINFO* pBar)
{
    return SendBarCommand(kCmdButtonBarShow, true, fShow, pBar->szName, pBar->wStore == PersonalStore());
}

// Shows the bars directly, without sending commands, and answers 1 even when none was hidden or
// one could not be shown.
int BarShowAllHidden()
{
    BARTABLE& t = BarTable();
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        BARINFO& b = t.aBars[i];
        if (IsOpen(b) && b.fShown == 0)
            (void)BarShowBar(1, &b, FALSE);
    }
    return 1;
}

// A resource number identifies a toolbar only together with its store, so both must match.
int BarIsToolbarOpen(WORD wResource, WORD wStore)
{
    const BARTABLE& t = BarTable();
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        const BARINFO& b = t.aBars[i];
        if (IsOpen(b) && b.wResource == wResource && b.wStore == wStore)
            return 1;
    }
    return 0;
}

// Goes by store alone, whatever the bars are called, and passes over those already released.
void BarCloseTemplateBars(WORD wStore)
{
    BARTABLE& t = BarTable();
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        BARINFO& b = t.aBars[i];
        if (IsOpen(b) && b.wStore == wStore)
            (void)BarDetachToolbar(&b);
    }
}

// Mind the sense of the argument: 0 sets the locked bit and anything else clears it. The walk
// covers the whole table, not just the toolbar slots. A window whose style cannot be read is left
// alone, because writing back from the starting 0 would wipe its other style bits.
void BarSetCustomizeLock(int nUnlock)
{
    BARTABLE& t = BarTable();
    for (int i = 0; i < kBarSlots; ++i) {
        IBarWindow* p = t.aBars[i].fCreated != 0 ? BarWindowObject(&t.aBars[i]) : nullptr;
        DWORD dwStyle = 0;
        if (p == nullptr || p->GetStyle(&dwStyle) != S_OK)
            continue;
        dwStyle = nUnlock == 0 ? (dwStyle | kBarStyleLocked) : (dwStyle & ~kBarStyleLocked);
        (void)p->SetStyle(dwStyle, 0);
    }
}

// Puts a dialog beside the remembered bar. Both coordinates start at the centre of the screen and
// a docked bar replaces just one of them, so the dialog touches the bar and stays centred along
// the other direction. With no bar window or no dialog it moves nothing and answers 0.
int BarPlaceDialogNearBar(HWND hWndDialog)
{
    IBarWindow* p = BarWindowObject(g_pBarRemembered);
    if (p == nullptr || hWndDialog == nullptr)
        return 0;
    RECT rcDlg{};
    (void)GetWindowRect(hWndDialog, &rcDlg);
    const LONG w = rcDlg.right - rcDlg.left;
    const LONG h = rcDlg.bottom - rcDlg.top;
    BARWNDINFO info{};
    (void)p->GetBarInfo(&info);
    const RECT rcBar = info.rcScreen;
    const LONG cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const LONG cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // Before there is a main window the screen stands in for the frame, so the palette case still
    // has limits to keep to.
    RECT rcFrame{0, 0, cxScreen, cyScreen};
    if (g_hWndMain != nullptr)
        (void)GetWindowRect(g_hWndMain, &rcFrame);
    // The added 1 rounds an odd remainder up: a screen 1024 wide and a dialog 301 wide leave 723,
    // so x is 724 / 2 = 362.
    const LONG xCentre = (cxScreen - w + 1) / 2;
    const LONG yCentre = (cyScreen - h + 1) / 2;
    LONG x = xCentre;
    LONG y = yCentre;
    switch (g_pBarRemembered->wLocation) {
    case kBarLocPalette:
        if (rcBar.bottom + h <= rcFrame.bottom) {
            // Centred under the bar, kept inside the frame.
            x = rcBar.left + (rcBar.right - rcBar.left - w) / 2;
            // With a frame from 0 to 800, a bar from 700 to 780 and a dialog 300 wide, x comes to
            // 590 and is pulled back to 500. The left limit is applied last, so a dialog wider
            // than the frame starts at the frame's left edge.
            x = std::max(rcFrame.left, std::min(x, rcFrame.right - w));
            y = rcBar.bottom;
        } else {
            // With no room below, the dialog goes to the right of the bar if it fits in the frame,
            // else to the left. Its top lines up with the bar's unless it has to move up to keep
            // its bottom inside the frame.
            x = rcBar.right + w <= rcFrame.right ? rcBar.right : rcBar.left - w;
            y = std::min(rcBar.top, rcFrame.bottom - h);
            if (rcBar.left - rcFrame.left == w)
                y = rcBar.top - h;
        }
        break;
    case kBarLocLeft: x = rcBar.right; break;
    case kBarLocTop: y = rcBar.bottom + h <= cyScreen ? rcBar.bottom : rcBar.top - h; break;
    case kBarLocRight: x = rcBar.left - w; break;
    case kBarLocBottom: y = rcBar.top - h; break;
    default: break;
    }
    (void)DBMPositionWindow(hWndDialog, nullptr, 0, 0);
    (void)SetWindowPos(hWndDialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    return 1;
}

// Looks up the command that the control carries and sends the one for the matching dialog. Inert
// controls are ignored, and so are those without the kBarCtlCaption bit, except for the two word
// searches, which are sent on as they are.
void BarControlDialogCommand(const BARNOTIFY* pNotify, BARINFO* pBar)
{
    IBarWindow* p = BarWindowObject(pBar);
    BARCTLINFO info{};
    if (p == nullptr || p->GetControlInfo(static_cast<int>(pNotify->lParam), &info) != S_OK)
        return;
    const WORD c = info.wCommand;
    if ((info.wKind & kBarCtlInert) != 0)
        return;
    const bool bSearch = c == kCmdSearchNextCurrentWord || c == kCmdSearchPreviousCurrentWord;
    if ((info.wKind & kBarCtlCaption) == 0 && !bSearch)
        return;
    // The SGML dialogs only open on an SGML document.
    const bool bSgml = SgcIsSgmlDocument() != FALSE;
    // Stays 0 for a command with no dialog in this chain and for the SGML commands on any other
    // document; nothing is sent then.
    WORD wDialog = 0;
    if (c == kCmdPowerLineColor || c == 0x8694 || c == kCmdPowerDrawObject || c == kCmdPowerShadow ||
        c == kCmdPowerShadowColor)
        wDialog = kCmdGraphicsBoxSizeDlg;
    else if (c == kCmdSGMLElementList)
        wDialog = bSgml ? kCmdSGMLElementsDlg : 0;
    else if (c == 0x8691)
        wDialog = kCmdTabSetDlg;
    else if (c == 0x86B8)
        wDialog = 0x85E3;
    else if (c == kCmdIntPubHypertext)
        wDialog = kCmdHypertextCreateDlg;
    else if (c == kCmdIntPubTable || c == kCmdPowerTable)
        wDialog = kCmdTableCreateDlg;
    else if (c == kCmdIntPubZoom || c == kCmdPowerZoom)
        wDialog = kCmdZoomDlg;
    else if (bSearch)
        wDialog = c;
    else if (c == kCmdPowerBoxWrap)
        wDialog = kCmdBoxWrapDlg;
    else if (c == kCmdPowerSGMLCodes)
        wDialog = bSgml ? kCmdPrefDisplayDlg : 0;
    else if (c == kCmdPowerColumn)
        wDialog = kCmdColumnDefineDlg;
    else if (c == kCmdPowerSpacing)
        wDialog = kCmdLineSpacingDlg;
    else if (c == kCmdPowerStyle || c == kCmdPowerStyleCB)
        wDialog = kCmdStylesListDlg;
    else if (c == kCmdPowerLayouts)
        wDialog = bSgml ? kCmdSGMLSelectLayoutDlg : 0;
    else if (c == kCmdPowerAttributes || c == kCmdPowerColor || c == kCmdPowerFont || c == kCmdPowerSize ||
             c == kCmdQuickFontList)
        wDialog = kCmdFontDlg;
    if (wDialog != 0)
        SendPlain(wDialog);
}

// Sorts the toolbars, moves the program's first four to the front and drops what OfferedInMenu
// refuses before adding any item. The nodes are not copied, so s_pMenuList has to last until
// BarRunToolbarMenuItem has handled the choice.
void BarBuildToolbarMenu(HMENU hMenu)
{
    // A list may be left from a menu that was closed without a choice, so it is freed before the
    // new one replaces it.
    FreeMenuList();
    // 1. The toolbars by name, the program's first four bars first in their order.
    s_pMenuList = BarListResources(0, -4);
    std::vector<const BARRESNODE*> nodes;
    for (const BARRESNODE* p = s_pMenuList; p != nullptr; p = p->pNext)
        nodes.push_back(p);
    // Equal names end up side by side, which the twin check further down relies on; being stable,
    // the sort leaves them in the order of the list.
    std::stable_sort(nodes.begin(), nodes.end(), [](const BARRESNODE* a, const BARRESNODE* b) { return a->name < b->name; });
    std::vector<const BARRESNODE*> front;
    for (WORD r = 1; r <= 4; ++r) {
        WCHAR16 szName[kBarNameChars] = {};
        if (!QmidBarName(0, r, szName, kBarNameChars))
            continue;
        // Each node of that name moves, whatever its template, so toolbars of the same name stay
        // together in front too. The iterator steps on only when nothing was erased, because erase
        // already answers the next position.
        for (auto it = nodes.begin(); it != nodes.end();) {
            if (SameName(reinterpret_cast<const WCHAR16*>((*it)->name.c_str()), szName)) {
                front.push_back(*it);
                it = nodes.erase(it);
            } else {
                ++it;
            }
        }
    }
    nodes.insert(nodes.begin(), front.begin(), front.end());
    std::vector<const BARRESNODE*> shown;
    for (const BARRESNODE* p : nodes)
        if (OfferedInMenu(*p))
            shown.push_back(p);
    // 2-3. At most sixteen toolbars, then "more"; open ones checked, all greyed at ten created.
    const UINT uFull = CreatedToolbars() >= kMaxCreatedToolbars ? MF_GRAYED : 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        // With 20 toolbars on offer, 0 to 15 get an item each and the seventeenth turn adds the
        // more entry and stops. The stop also keeps i within s_apMenuNodes.
        if (i == kBarMenuMaxBars) {
            AppendText(hMenu, 0, kBarMenuMore, kStrMenuMore);
            break;
        }
        const BARRESNODE& n = *shown[i];
        std::string label(n.name.begin(), n.name.end());
        // Toolbars of one name are neighbours, so looking one step each way is enough; the file
        // name then tells them apart. The next one may lie past the sixteen listed and still
        // counts.
        const bool bTwin = (i > 0 && shown[i - 1]->name == n.name) || (i + 1 < shown.size() && shown[i + 1]->name == n.name);
        if (bTwin)
            label += " (" + n.strFileName + ")";
        // An open toolbar stays enabled even at the limit, because choosing it closes it and needs
        // no new bar.
        const bool bOpen = NodeIsOpen(n);
        (void)AppendMenuA(hMenu, MF_STRING | (bOpen ? MF_CHECKED | MF_ENABLED : uFull), kBarMenuFirstBar + UINT(i),
                          label.c_str());
        s_apMenuNodes[i] = &n;
    }
    // 4.
    (void)AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendText(hMenu, 0, kBarMenuHelp, kStrMenuHelp);
    (void)AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendText(hMenu, 0, kBarMenuEdit, kStrMenuEdit);
    AppendText(hMenu, 0, kBarMenuOptions, kStrMenuOptions);
}

// Choosing a toolbar turns it over: an open one is hidden and released, a closed one is selected
// and the bars are refreshed. The node list is freed whatever was chosen, so a menu once built
// serves a single choice.
void BarRunToolbarMenuItem(UINT uItem, BARINFO* pBar)
{
    const WORD wPersonal = PersonalStore();
    if (uItem >= kBarMenuFirstBar && uItem < kBarMenuFirstBar + kBarMenuMaxBars) {
        if (const BARRESNODE* n = s_apMenuNodes[uItem - kBarMenuFirstBar]; n != nullptr) {
            const auto* pwszName = reinterpret_cast<const WCHAR16*>(n->name.c_str());
            if (NodeIsOpen(*n)) {
                (void)SendBarCommand(kCmdButtonBarShow, true, FALSE, pwszName, n->wStore == wPersonal);
                // Hiding alone leaves the bar open by IsOpen's test, so it is released here. The
                // fresh search gives null if the command has already released it, and the count is
                // not lowered twice.
                if (BARINFO* pOpen = FindToolbar(n->wStore, pwszName, true); pOpen != nullptr) {
                    pOpen->fReleased = 1;
                    if (BarTable().cCreated != 0)
                        --BarTable().cCreated;
                }
            } else {
                (void)SendBarCommand(kCmdButtonBarSelect, false, FALSE, pwszName, n->wStore == wPersonal);
                BarRefreshAll();
            }
        }
    } else if (uItem == kBarMenuHide && pBar != nullptr) {
        (void)BarSendButtonBarShow(FALSE, pBar);
    } else if (uItem == kBarMenuOptions || uItem == kBarMenuMore) {
        SendPlain(kCmdPrefButtonBar);
    } else if (uItem == kBarMenuEdit) {
        // Has to be set before the command goes out, since BarEditDlg takes its bar from here.
        g_pBarRemembered = pBar;
        SendPlain(kCmdButtonBarEditDlg);
    } else if (uItem == kBarMenuHelp) {
        (void)WhlpHelpInvoke(g_hWndMain, kHelpByContext, kHelpContextToolbars);
    }
    // Must stay last, as the node and its name used above live in this list.
    FreeMenuList();
}

// The items are fixed, so no node list is involved. Edit notes the bar before sending its command,
// because BarEditDlg uses the remembered bar unless the command is replayed.
void BarRunPropertyBarMenuItem(UINT uItem, BARINFO* pBar)
{
    switch (uItem) {
    case kBarPropMenuEdit:
        g_pBarRemembered = pBar;
        SendPlain(kCmdPowerBarEditDlg);
        break;
    case kBarPropMenuOptions:
        SendPlain(kCmdPowerBarOptionsDlg);
        break;
    case kBarPropMenuHide:
        SendPlain(kCmdPowerBarShow);
        break;
    case kBarPropMenuHelp:
        (void)WhlpHelpInvoke(g_hWndMain, kHelpByContext, kHelpContextPropertyBar);
        break;
    default:
        break;
    }
}

// Goes through the whole table, the property bar's slot included, and handles each bar with a live
// window. A parameter sets them alike; without one, or with a null token, each bar flips its own
// state, so one on and one off become one off and one on.
int ButtonBarScrollbarToggle(CQMToken* pToken)
{
    const bool fGiven = pToken != nullptr && pToken->HasParam(0) && pToken->Param(0).IsSet();
    bool fAny = false;
    for (BARINFO& bar : BarTable().aBars) {
        const HWND hWnd = bar.hWnd;
        if (hWnd == nullptr || !IsWindow(hWnd))
            continue;
        bar.fScrollBar = fGiven ? (pToken->ParamValue(0) != 0) : (bar.fScrollBar == 0);
        SendMessageA(hWnd, kBarMsgScrollBars, bar.fScrollBar != 0 ? 1 : 0, 0);
        bar.fMarkedForSave = TRUE;
        fAny = fAny || bar.fScrollBar != 0;
    }
    // True when at least one bar handled above ends up with scroll bars, and false when no bar had
    // a live window.
    g_barSettings.fAnyScrollBars = fAny;
    return 0;
}
