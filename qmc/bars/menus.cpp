// menus.cpp: choosing the menu of the editing context and putting it on the main frame, the
// association look-up behind the menu and keyboard choice, the system menus and program-built
// items after a menu change, and the resource lists of the customisation.
#include "bars/menus.h"

#include "bars/barrefresh.h"

#include "bars/barservices.h"
#include "bars/bartable.h"
#include "bars/checkstate.h"
#include "bars/keyboards.h"
#include "bars/servermenu.h"
#include "cmdnumbers.h"
#include "codes/seams.h"
#include "frame/menurouter.h"
#include "commands/recentwork.h"
#include "core/app.h"
#include "core/errreport.h"
#include "core/appstate.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/tokdispatch.h"
#include "core/wndhelpers.h"
#include "dialogs/24/seams.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "files/sendto.h"
#include "files/templatestores.h"
#include "format/cmdseams.h"
#include "frame/docwndinfo.h"
#include "graphics/gfxseams.h"
#include "graphics/pickseams.h"
#include "objects/selobjseams.h"
#include "objects/macseams.h"
#include "frame/mainservices.h"
#include "frame/seams.h"
#include "tools/ctxseams.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/mdi.h"
#include "platform/afx/winapp.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

BARMENU g_barMenu;

namespace {

// Set while BarSelectMenu runs: the fallback it asks for is the document menu.
bool g_fBarChoosingMenu = false;

const DOCSLOT* SlotOf(int iSlot)
{
    const DOCSLOT* pSlots = EngDocSlotTable();
    if (pSlots == nullptr || iSlot < 0 || iSlot >= kEngDocSlots)
        return nullptr;
    return &pSlots[iSlot];
}

WORD StoreOfSlot(int iSlot)
{
    const DOCSLOT* p = SlotOf(iSlot);
    return p != nullptr ? p->wDataStore : 0;
}

// The slot of the active window's document; -1 without one.
int ActiveDocSlot()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->binding == nullptr)
        return -1;
    return pInfo->binding->templateStore;
}

void CopyName(WCHAR16* pwzOut, int cchOut, const WCHAR16* pwzIn)
{
    int i = 0;
    for (; pwzIn != nullptr && pwzIn[i] != 0 && i < cchOut - 1; ++i)
        pwzOut[i] = pwzIn[i];
    pwzOut[i] = 0;
}

HQMIDKEYBOARD KeyboardForMenus()
{
    return g_appEnvSettings.fDisplayShortcutKeys != 0 ? g_barKeyboard.hKeyboard : nullptr;
}

// The current menu only takes the context, and shows the keyboard in force.
int KeepMenu(WORD wContext)
{
    g_barMenu.wContext = wContext;
    if (g_barMenu.hMenu != nullptr)
        (void)QmidMenuAssociateKeyboard(g_barMenu.hMenu, KeyboardForMenus());
    return 1;
}

// Every document template and document frame that shows hOld shows hNew from now on, and the
// main frame's bar with its Window pop-up follows.
void PutOnFrame(HMENU hOld, HQMIDMENU hNew)
{
    const HMENU hNewBar = QmidMenuGetWindowsHMENU(hNew, 0, 0);
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr) {
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
            CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
            auto* pMulti = dynamic_cast<CMultiDocTemplate*>(pTemplate);
            if (pMulti != nullptr && (pMulti->m_hMenuShared == hOld || hOld == nullptr))
                pMulti->m_hMenuShared = hNewBar;
        }
    }
    if (const HWND hClient = FrmMdiClient(); hClient != nullptr) {
        for (HWND h = GetWindow(hClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            auto* pChild = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(h));
            if (pChild != nullptr && (pChild->m_hMenuShared == hOld || hOld == nullptr))
                pChild->m_hMenuShared = hNewBar;
        }
    }
    g_hQmidAppMenu = hNew;
    if (g_hWndMain != nullptr)
        AppUpdateWindowMenu(hNew);
}

// Makes a loaded menu the current one: on the frame, the old one's leftovers handled, the old
// one destroyed after the frame took the new one; the record filled.
void TakeMenu(HQMIDMENU hNew, WORD wStore, WORD wResource, WORD wContext, const WCHAR16* pwzName, bool fChanged)
{
    const HQMIDMENU hOld = g_barMenu.hMenu;
    const HMENU hOldBar = hOld != nullptr ? QmidMenuGetWindowsHMENU(hOld, 0, 0) : nullptr;
    PutOnFrame(hOldBar, hNew);
    if (fChanged)
        BarMenuChanged(hOld, hNew);
    g_barOpenPopup = BAROPENPOPUP{};
    if (hOld != nullptr) {
        BarFreeMenuEntries(hOld);
        (void)QmidMenuDestroy(hOld, 0, 0);
    }
    g_barMenu.hMenu = hNew;
    g_barMenu.wStore = wStore;
    g_barMenu.wResource = wResource;
    g_barMenu.wContext = wContext;
    CopyName(g_barMenu.awName, kBarResNameChars, pwzName);
}

// Loads menu (wStore, wResource); null after message 3778 (unless starting) when it cannot be.
HQMIDMENU LoadMenuOrReport(WORD wStore, WORD wResource, WORD wContext)
{
    const HQMIDMENU hNew = QmidMenuLoad(wStore, wResource, 0, KeyboardForMenus(), wContext);
    if (hNew == nullptr && !g_fAppStartupUnfinished)
        BarShowMenuLoadFailed();
    return hNew;
}

// Loads one of the program's own menus and makes it current.
int TakeProgramMenu(WORD wResource, WORD wContext, bool fChanged)
{
    const HQMIDMENU hNew = LoadMenuOrReport(0, wResource, wContext);
    if (hNew == nullptr)
        return 0;
    WCHAR16 awName[kBarResNameChars] = {};
    (void)QmidResourceName(0, kQmidResMenu, wResource, awName, kBarResNameChars);
    TakeMenu(hNew, 0, wResource, wContext, awName, fChanged);
    return 1;
}

bool IsProgramMenu(WORD wResource)
{
    return g_barMenu.hMenu != nullptr && g_barMenu.wStore == 0 && g_barMenu.wResource == wResource;
}

bool StagedStartDone()
{
    return !g_fAppStartupUnfinished;
}

}  // namespace

void BarCurrentKeyboardNames(LPCWSTR16* ppwzKeyboard, LPCWSTR16* ppwzMenu)
{
    if (ppwzKeyboard != nullptr)
        *ppwzKeyboard = g_barKeyboard.awName;
    if (ppwzMenu != nullptr)
        *ppwzMenu = g_barMenu.awName;
}

// ---- Associations ----

std::vector<WORD> BarAssociationStores(WORD wStore)
{
    if (wStore != 0)
        return {wStore};
    std::vector<WORD> stores;
    const WORD wPersonal = StoreOfSlot(kEngSlotDefault);
    const WORD wShared = StoreOfSlot(kEngSlotAdditional);
    const int iDoc = ActiveDocSlot();
    if (iDoc > 0 && StoreOfSlot(iDoc) != 0) {
        stores.push_back(StoreOfSlot(iDoc));
        stores.push_back(wPersonal);
        if (iDoc != kEngSlotAdditional)
            stores.push_back(wShared);
    } else {
        stores.push_back(wPersonal);
        stores.push_back(wShared);
    }
    // A slot without a store takes no part.
    stores.erase(std::remove(stores.begin(), stores.end(), WORD(0)), stores.end());
    return stores;
}

int BarQueryAssociatedResource(WORD wStore, WORD wContext, int nKind, BARASSOCREC* pOut)
{
    if (pOut == nullptr)
        return 0;
    *pOut = BARASSOCREC{};
    const std::vector<WORD> stores = BarAssociationStores(wStore);
    if (stores.empty())
        return 0;
    int nAsk = kQmidAskMacro;
    int iPair = kQmidAssocPairMacro;
    WORD wType = kQmidResMacro;
    switch (nKind) {
    case kBarAssocToolbar: nAsk = kQmidAskToolbar; iPair = kQmidAssocPairToolbar; wType = kQmidResToolbar; break;
    case kBarAssocMenu: nAsk = kQmidAskMenu; iPair = kQmidAssocPairMenu; wType = kQmidResMenu; break;
    case kBarAssocKeyboard: nAsk = kQmidAskKeyboard; iPair = kQmidAssocPairKeyboard; wType = kQmidResKeyboard; break;
    default: break;
    }
    QMIDASSOCRESULT result{};
    if (!QmidAssociationQuery(int(stores.size()), stores.data(), wContext, &result, nAsk))
        return 0;
    const QMIDASSOCPAIR pair = result.pairs[iPair];
    if (pair.wResource == kQmidResNone)
        return 0;
    pOut->wStore = pair.wStore;
    pOut->wResource = pair.wResource;
    (void)QmidResourceName(pair.wStore, wType, pair.wResource, pOut->awName, kBarResNameChars);
    return 1;
}

// ---- Choosing the menu ----

int BarSelectMenu(WORD wContext)
{
    // 1. The association of the context, else of context 0 (the equation editor keeps its own).
    BARASSOCREC assoc;
    bool fFound = BarQueryAssociatedResource(0, wContext, kBarAssocMenu, &assoc) != 0;
    if (!fFound && wContext != 0 && wContext != kBarContextEquation)
        fFound = BarQueryAssociatedResource(0, 0, kBarAssocMenu, &assoc) != 0;
    bool fLoaded = false;
    if (StyEditorWindow() != nullptr || DlgVariablesEditorOpen()) {
        // 2. A codes-editing dialog (the styles or the variables editor) has its own menu.
        if (IsProgramMenu(kBarMenuCodes) || IsProgramMenu(kBarMenuCodesOther))
            return KeepMenu(wContext);
        if (TakeProgramMenu(kBarMenuCodes, wContext, true) == 0)
            return 0;
        fLoaded = true;
    } else if (fFound) {
        // 3. The associated menu.
        if (g_barMenu.hMenu != nullptr && g_barMenu.wStore == assoc.wStore && g_barMenu.wResource == assoc.wResource)
            return KeepMenu(wContext);
        const HQMIDMENU hNew = LoadMenuOrReport(assoc.wStore, assoc.wResource, wContext);
        if (hNew == nullptr)
            return 0;
        TakeMenu(hNew, assoc.wStore, assoc.wResource, wContext, assoc.awName, StagedStartDone());
        fLoaded = true;
    } else if (wContext == kBarContextEquation) {
        // 4. The equation editor's menu.
        if (IsProgramMenu(kBarMenuEquation))
            return KeepMenu(wContext);
        if (TakeProgramMenu(kBarMenuEquation, wContext, StagedStartDone()) == 0)
            return 0;
        fLoaded = true;
    } else {
        // 5. The document menu.
        BOOL fDefaultLoaded = FALSE;
        g_fBarChoosingMenu = true;
        const int nResult = BarLoadDefaultMenu(wContext, &fDefaultLoaded, KeyboardForMenus());
        g_fBarChoosingMenu = false;
        if (nResult == 0)
            return 0;
        fLoaded = fDefaultLoaded != FALSE;
    }
    // 6.
    if (fLoaded && StagedStartDone())
        BarBuildSystemMenus(g_barMenu.hMenu);
    // 7. The shown toolbars keep their place: the frame need not paint them again for the menu
    // bar's change.
    if (g_hWndMain != nullptr) {
        BARTABLE& t = BarTable();
        for (int i = 0; i < kBarToolbarSlots; ++i) {
            const BARINFO& bar = t.aBars[i];
            if (bar.hWnd == nullptr || bar.fShown == 0 || !IsWindow(bar.hWnd))
                continue;
            RECT rc{};
            (void)GetWindowRect(bar.hWnd, &rc);
            POINT aCorners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
            (void)ScreenToClient(g_hWndMain, &aCorners[0]);
            (void)ScreenToClient(g_hWndMain, &aCorners[1]);
            const RECT rcClient{aCorners[0].x, aCorners[0].y, aCorners[1].x, aCorners[1].y};
            (void)ValidateRect(g_hWndMain, &rcClient);
        }
        DrawMenuBar(g_hWndMain);
    }
    return 1;
}

int BarLoadDefaultMenu(WORD wContext, BOOL* pfLoaded, HQMIDKEYBOARD /*hKeyboard*/)
{
    if (pfLoaded != nullptr)
        *pfLoaded = FALSE;
    const WORD wPersonal = StoreOfSlot(kEngSlotDefault);
    const WORD wWanted = g_fBarChoosingMenu ? kBarMenuDocument : kBarMenuClient;
    // The number recorded is the one loaded, so that the next choice finds it current.
    if (IsProgramMenu(wWanted) || (g_barMenu.hMenu != nullptr && wPersonal != 0 && g_barMenu.wStore == wPersonal))
        return KeepMenu(wContext);
    if (TakeProgramMenu(wWanted, wContext, true) == 0)
        return 0;
    if (pfLoaded != nullptr)
        *pfLoaded = TRUE;
    return 1;
}

void BarMenuChanged(HQMIDMENU hOld, HQMIDMENU /*hNew*/)
{
    // The recent-work list lives in the old menu's group: written out before that menu goes.
    if (hOld != nullptr && QmidMenuGetCount(hOld, kQmidGroupRecentWork) > 0) {
        const HQMIDMENU hCurrent = g_hQmidAppMenu;
        g_hQmidAppMenu = hOld;
        CmdSaveRecentWork();
        g_hQmidAppMenu = hCurrent;
    }
}

HMENU BarCurrentMenuBar()
{
    if (g_barMenu.hMenu == nullptr) {
        (void)BarCurrentKeyboard();
        (void)BarSelectMenu(0);
    }
    return g_barMenu.hMenu != nullptr ? QmidMenuGetWindowsHMENU(g_barMenu.hMenu, 0, 0) : nullptr;
}

void BarFreeMenu()
{
    if (g_barMenu.hMenu == nullptr)
        return;
    if (g_hQmidAppMenu == g_barMenu.hMenu)
        g_hQmidAppMenu = nullptr;
    BarFreeMenuEntries(g_barMenu.hMenu);
    (void)QmidMenuDestroy(g_barMenu.hMenu, 0, 0);
    g_barMenu = BARMENU{};
}

void BarFreeMenuEntries(HQMIDMENU hMenu)
{
    BarFreeSendToEntries(hMenu);
}

int BarSelectByName(WORD wSource, const WCHAR16* pwzName, WORD wType)
{
    const bool bKeyboard = wType == kQmidResKeyboard;
    if ((!bKeyboard && wType != kQmidResMenu) || pwzName == nullptr)
        return kTokFailed;
    const DWORD iSlot = FmtCurrentWindowDocSlot();
    const WORD wDoc = iSlot < DWORD(kEngDocSlots) ? EngDocSlotTable()[iSlot].wDataStore : 0;
    // A resource of another store is copied into the document's first; a name the source does
    // not have but the program's own resources do is copied from those.
    if (wSource != wDoc) {
        if (const WORD wId = WdsGetID(wSource, wType, pwzName, -1); wId != kWdsNoId)
            (void)QmidResCopy(wDoc, wSource, pwzName, wId, wType);
        else if (const WORD wOwn = QmidResFind(kQmidProgramResources, wType, pwzName); wOwn != kQmidResNone)
            (void)QmidResCopy(wDoc, kQmidProgramResources, pwzName, wOwn, wType);
    }
    const WORD wId = QmidResFind(wDoc, wType, pwzName);
    if (wId == kQmidResNone) {
        if (bKeyboard || !g_fAppStartupUnfinished) {
            const std::string strText = WresLoadText(kWresModuleLanguage, bKeyboard ? 3896 : 3902);
            const std::string strCaption = WresLoadText(kWresModuleLanguage, 5477);
            MessageBoxA(nullptr, strText.c_str(), strCaption.c_str(), 0x40);
        }
        return kTokFailed;
    }
    const WORD wContext = bKeyboard ? g_barKeyboard.wContext : g_barMenu.wContext;
    (void)FilSetAssociation(wDoc, bKeyboard ? kQmidAssocKeyboard : kQmidAssocMenu, wId, wContext);
    const int nDone = bKeyboard ? BarSelectKeyboard(wContext, TRUE) : BarSelectMenu(wContext);
    return nDone != 0 ? 0 : kTokFailed;
}

// ---- System menus and program-built items ----

namespace {

// The main frame's system items, in the order of meanings (size, move, minimize, maximize, next
// window, previous window, close, arrange, restore, task list).
constexpr WORD kMainSystemTable[kQmidSystemTableSize] = {
    kCmdAppSize, kCmdAppMove, kCmdAppMinimize, kCmdAppMaximize, 0xF040,
    0xF050, kCmdExitQuillmarkInterface, 0xF110, kCmdAppRestore, kCmdAppTaskList,
};
constexpr WORD kDocSystemTable[kQmidSystemTableSize] = {
    kCmdDocSize, kCmdDocMove, kCmdDocMinimize, kCmdDocMaximize, kCmdDocNext,
    kCmdDocPrevious, kCmdClose, 0xF110, kCmdDocRestore, kCmdAppTaskList,
};

// Items no build of the program offers: the old tools help and the object exchange. The mail
// and workflow items go by what the system offers (BarPlaceMailMenuItem, BarRemoveWorkflowItems).
constexpr WORD kNeverOffered[] = {
    kCmdHelpOS2Tools, kCmdObjectExchange, kCmdObexPublishDlg, kCmdObexSubscribeDlg,
};
constexpr UINT kStrMailItem = 4027;

constexpr UINT kStrSysHelp = 4680;
constexpr UINT kStrSysWhatsThis = 4681;

}  // namespace

BOOL BarTieDocSystemMenu(HQMIDMENU hMenu, HWND hFrame)
{
    if (hMenu == nullptr || hFrame == nullptr || !IsWindow(hFrame))
        return FALSE;
    const HMENU hSys = GetSystemMenu(hFrame, FALSE);
    return hSys != nullptr && QmidMenuSystemSubMenuAdd(hMenu, hSys, kQmidSystemDocument, kDocSystemTable) ? TRUE : FALSE;
}

void BarBuildSystemMenus(HQMIDMENU hMenu)
{
    if (hMenu == nullptr)
        return;
    // 1. and 2. The system menus show the program's commands' shortcuts.
    if (g_hWndMain != nullptr) {
        if (const HMENU hSys = GetSystemMenu(g_hWndMain, FALSE); hSys != nullptr)
            (void)QmidMenuSystemSubMenuAdd(hMenu, hSys, kQmidSystemMain, kMainSystemTable);
    }
    if (const HWND hClient = FrmMdiClient(); hClient != nullptr)
        (void)BarTieDocSystemMenu(hMenu, reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0)));
    // 3. The items of missing features go; the scanner's without a scanner; the other
    // subsystems' submenus are built in their order: the proofing tools, the graphics styles
    // (their settings read first), the recent-work list into the new menu's group, the macros
    // played last.
    for (const WORD wCommand : kNeverOffered)
        (void)QmidMenuItemDelete(hMenu, 0, kQmidItemCommand, wCommand);
    BarPlaceMailMenuItem(hMenu, g_nAppMailSystem);
    BarRemoveWorkflowItems(hMenu, 0);
    const HMENU hWindowsBar = QmidMenuGetWindowsHMENU(hMenu, 0, 0);
    if (hWindowsBar != nullptr) {
        BarRemoveScannerItems(hWindowsBar);
        PrfToolsMenu(hWindowsBar);
    }
    if (!g_barGfxStyles.fRead)
        (void)BarInitGraphicsStyles();
    if (hWindowsBar != nullptr)
        GfxStylesMenu(hWindowsBar);
    if (g_hQmidAppMenu == hMenu)
        CmdLoadRecentWork();
    if (hWindowsBar != nullptr)
        MacRecentMacrosMenu(hWindowsBar);
    // 4. The SGML items only with SGML support.
    if (!g_fAppSgmlEnabled) {
        (void)QmidMenuItemDelete(hMenu, 0, kQmidItemCommand, kCmdSGMLSubMenu);
        (void)QmidMenuItemDelete(hMenu, 0, kQmidItemCommand, kCmdShowSGMLTree);
    }
    // 5. The object item as the menu has it, then for the active document's selected object.
    if (hWindowsBar != nullptr) {
        (void)BarUpdateObjectVerbItem(hWindowsBar, nullptr);
        OBJSELOBJECT object;
        if (FrmCurDocWndInfo() != nullptr && ObjSelectionObject(&object))
            (void)BarUpdateObjectVerbItem(hWindowsBar, &object);
    }
}

BOOL BarFindSubmenuWithItem(HMENU hMenu, UINT uCommand, HMENU* phSubmenu, int* piPos)
{
    if (hMenu == nullptr || !IsMenu(hMenu))
        return FALSE;
    const int c = GetMenuItemCount(hMenu);
    for (int i = 0; i < c; ++i) {
        if (GetSubMenu(hMenu, i) == nullptr && GetMenuItemID(hMenu, i) == uCommand) {
            *phSubmenu = hMenu;
            *piPos = i;
            return TRUE;
        }
    }
    for (int i = 0; i < c; ++i)
        if (const HMENU hSub = GetSubMenu(hMenu, i); hSub != nullptr && BarFindSubmenuWithItem(hSub, uCommand, phSubmenu, piPos))
            return TRUE;
    return FALSE;
}

namespace {

// Where the object item stands in the menu bar it was found in, and its own text.
struct BAROBJECTITEM {
    HMENU hBar = nullptr;
    HMENU hSubmenu = nullptr;
    int iPos = -1;
    std::string strText;
};
BAROBJECTITEM g_barObjectItem;

constexpr size_t kBarObjectTextMax = 80;
constexpr UINT kStrObjectPopup = 4226;     // the verbs' pop-up: "%s", the type name
constexpr UINT kStrObjectVerb = 4227;      // the one verb's item: "%s %s", the verb and the type
constexpr UINT kStrObjectNoVerb = 4229;    // the verb of an object that names none
constexpr UINT kStrObjectNoVerbElse = 3135;
constexpr WORD kBarFirstVerbCommand = 0x8241;
constexpr size_t kBarVerbCommands = 0x8271 - kBarFirstVerbCommand + 1;
constexpr int kBarFatalNoMemory = 1;

// A format's "%s" places filled with the arguments in their order; the rest stands as it is.
std::string FillFormat(const std::string& strFormat, std::initializer_list<std::string> args)
{
    std::string out;
    auto it = args.begin();
    for (size_t i = 0; i < strFormat.size(); ++i) {
        if (strFormat[i] == '%' && i + 1 < strFormat.size() && strFormat[i + 1] == 's') {
            if (it != args.end())
                out += *it++;
            ++i;
            continue;
        }
        out += strFormat[i];
    }
    return out;
}

std::string TextOr(UINT uString, const char* pszDefault)
{
    const std::string str = WresLoadText(kWresModuleLanguage, uString);
    return str.empty() ? std::string(pszDefault) : str;
}

}  // namespace

int BarUpdateObjectVerbItem(HMENU hBar, const OBJSELOBJECT* pObject)
{
    if (pObject != nullptr && (pObject->dwFlags & kObjSelOleObject) == 0)
        return 0;
    BAROBJECTITEM& k = g_barObjectItem;
    if (hBar == nullptr || !IsMenu(hBar))
        return 0;
    if (k.hBar != hBar || !IsMenu(k.hSubmenu)) {
        // The first use in this menu bar: the item's place and its own text.
        k = BAROBJECTITEM{};
        HMENU hSub = nullptr;
        int iPos = -1;
        if (!BarFindSubmenuWithItem(hBar, kCmdOLEObject, &hSub, &iPos))
            return 0;
        char szText[kBarObjectTextMax + 1] = "";
        (void)GetMenuStringA(hSub, UINT(iPos), szText, sizeof szText, MF_BYPOSITION);
        k = BAROBJECTITEM{hBar, hSub, iPos, szText};
    }
    // What stands at the place now (the item, a verb or the verbs' pop-up) goes.
    if (k.iPos >= GetMenuItemCount(k.hSubmenu))
        return 0;
    (void)DeleteMenu(k.hSubmenu, UINT(k.iPos), MF_BYPOSITION);
    const auto putBack = [&k]() {
        (void)InsertMenuA(k.hSubmenu, UINT(k.iPos), MF_BYPOSITION | MF_STRING, kCmdOLEObject, k.strText.c_str());
    };
    if (pObject == nullptr) {
        putBack();
        return 1;
    }
    std::vector<std::string> verbs = pObject->verbs;
    if (verbs.empty()) {
        std::string strVerb = WresLoadText(kWresModuleLanguage, kStrObjectNoVerb);
        if (strVerb.empty())
            strVerb = WresLoadText(kWresModuleLanguage, kStrObjectNoVerbElse);
        verbs.push_back(strVerb);
    }
    const std::string strType = pObject->strTypeName.substr(0, kBarObjectTextMax);
    if (verbs.size() == 1) {
        const std::string strItem = FillFormat(TextOr(kStrObjectVerb, "%s %s"), {verbs[0], strType});
        (void)InsertMenuA(k.hSubmenu, UINT(k.iPos), MF_BYPOSITION | MF_STRING, kBarFirstVerbCommand, strItem.c_str());
        return 1;
    }
    const HMENU hVerbs = CreatePopupMenu();
    if (hVerbs == nullptr) {
        (void)AppErrorSetFatal(kBarFatalNoMemory);
        putBack();
        return 0;
    }
    // The verb commands run from 0x8241 to 0x8271.
    for (size_t i = 0; i < verbs.size() && i < kBarVerbCommands; ++i)
        (void)AppendMenuA(hVerbs, MF_STRING, UINT(kBarFirstVerbCommand + i), verbs[i].c_str());
    const std::string strPopup = FillFormat(TextOr(kStrObjectPopup, "%s"), {strType});
    (void)InsertMenuA(k.hSubmenu, UINT(k.iPos), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hVerbs),
                      strPopup.c_str());
    return 1;
}

void BarPlaceMailMenuItem(HQMIDMENU hMenu, int nMailSystem)
{
    if (hMenu == nullptr)
        return;
    if (nMailSystem == 0) {
        (void)QmidMenuItemDelete(hMenu, 0, kQmidItemCommand, kCmdMailDlg);
    } else if (QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdSendMenu) >= 0) {
        // Before the pop-up, in the pop-up that holds it: its place once the pop-up goes.
        const std::string strText = WresLoadText(kWresModuleLanguage, kStrMailItem);
        (void)QmidMenuItemInsert(hMenu, 0, kQmidItemCommand, kCmdSendMenu, kCmdMailDlg, 0, strText.c_str(), nullptr);
    }
    (void)QmidMenuItemDelete(hMenu, 0, kQmidItemCommand, kCmdSendMenu);
}

void BarRemoveWorkflowItems(HQMIDMENU hMenu, WORD wRouting)
{
    if (hMenu == nullptr || wRouting != 0)
        return;
    for (const WORD wCommand : {kCmdRouteDocDlg, kCmdWorkflowManagerDlg, kCmdWorkflowMenu})
        (void)QmidMenuItemDelete(hMenu, 0, kQmidItemCommand, wCommand);
}

void BarUpdateSystemMenuHelp(HMENU hSystemMenu, BOOL fLeftButtonDown)
{
    const int cItems = GetMenuItemCount(hSystemMenu);
    if (cItems < 0)
        return;
    const bool fHasHelp = cItems > 0 && GetMenuItemID(hSystemMenu, cItems - 1) == kBarSysHelpItem;
    if (fHasHelp && fLeftButtonDown) {
        // A drag of the caption opens the menu with the button down: the help items go.
        (void)DeleteMenu(hSystemMenu, UINT(cItems - 1), MF_BYPOSITION);
        (void)DeleteMenu(hSystemMenu, UINT(cItems - 2), MF_BYPOSITION);
        return;
    }
    if (fHasHelp || fLeftButtonDown)
        return;
    const std::string strWhatsThis = WresLoadText(kWresModuleLanguage, kStrSysWhatsThis);
    const std::string strHelp = WresLoadText(kWresModuleLanguage, kStrSysHelp);
    (void)AppendMenuA(hSystemMenu, MF_SEPARATOR, 0, nullptr);
    (void)AppendMenuA(hSystemMenu, MF_STRING, kBarSysWhatsThisItem, strWhatsThis.c_str());
    (void)AppendMenuA(hSystemMenu, MF_STRING, kBarSysHelpItem, strHelp.c_str());
}

BARSENDTO g_barSendTo;

BOOL BarSendToOnPopup(HQMIDMENU hMenu, HMENU hPopup)
{
    if (hMenu == nullptr || hPopup == nullptr)
        return FALSE;
    if (g_barSendTo.hLookedUp != hMenu) {
        g_barSendTo.hLookedUp = hMenu;
        g_barSendTo.hPopup = QmidMenuGetWindowsHMENU(hMenu, kQmidGroupSendTo);
    }
    if (hPopup != g_barSendTo.hPopup || g_barSendTo.hBuilt == hMenu)
        return FALSE;
    if (g_barSendTo.hBuilt != nullptr)
        BarFreeSendToEntries(g_barSendTo.hBuilt);
    (void)FilSendToBuildMenu(hMenu);
    g_barSendTo.hBuilt = hMenu;
    return TRUE;
}

void BarFreeSendToEntries(HQMIDMENU hMenu)
{
    if (hMenu == nullptr)
        return;
    if (g_barSendTo.hLookedUp == hMenu) {
        g_barSendTo.hLookedUp = nullptr;
        g_barSendTo.hPopup = nullptr;
    }
    if (g_barSendTo.hBuilt != hMenu)
        return;
    FilSendToFreeMenu(hMenu);
    (void)CmdRemoveSendToItems(hMenu);
    g_barSendTo.hBuilt = nullptr;
}

void BarInitMenuPopup(HMENU hPopup, UINT nIndex, BOOL fSysMenu)
{
    // The pop-up on the screen: a command run while it shows refreshes its items (BarRefreshMenus).
    if (!fSysMenu)
        g_barOpenPopup = BAROPENPOPUP{hPopup, nIndex};
    if (!fSysMenu)
        (void)BarSendToOnPopup(g_barMenu.hMenu, hPopup);
    if (fSysMenu)
        BarUpdateSystemMenuHelp(hPopup, (GetKeyState(VK_LBUTTON) & 0x8000) != 0 ? TRUE : FALSE);
    if (g_hWndMain != nullptr && g_barMenu.hMenu != nullptr)
        (void)WmtMenuProcessing(g_hWndMain, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup),
                                MAKELPARAM(nIndex, fSysMenu ? 1 : 0), g_barMenu.hMenu);
    // A pop-up that is not one of the program's menu (it carries no identifier the library knows
    // it by) gets no states from the library: its commands are enabled by their availability.
    if (!fSysMenu && QmidMenuGetIDFromWindowsHMENU(g_barMenu.hMenu, hPopup) == 0)
        FrmEnableMenuItems(hPopup);
}

// ---- Graphics styles settings ----

BARGFXSTYLES g_barGfxStyles;

int BarInitGraphicsStyles()
{
    constexpr WORD kCountMissing = 99;
    constexpr WORD kBuiltInItems = 3;
    constexpr size_t kItemNameMax = 81;
    CSysRegKey key((std::string(kAppSettingsRoot) + "\\Graphics Styles").c_str());
    if (!key.IsOpen())
        return 0;
    DWORD dwMode = 1;
    (void)SysRegReadDword(key, "Default Create Box Mode", 1, &dwMode, FALSE);
    for (int i = 0; i < 3; ++i)
        g_barGfxStyles.afCreateBox[i] = (dwMode & (1u << i)) != 0 ? TRUE : FALSE;
    DWORD dwDocument = 1;
    (void)SysRegReadDword(key, "Default Styles Document", 1, &dwDocument, FALSE);
    g_barGfxStyles.wStylesDocument = dwDocument > 2 ? 1 : WORD(dwDocument);
    SHORT nCount = 0;
    (void)DspRegQueryShort(key, "Graphics Styles Count", SHORT(kCountMissing), &nCount, FALSE);
    if (nCount == SHORT(kCountMissing)) {
        const WORD wCount = kBuiltInItems;
        (void)SysRegWriteValue(key, "Graphics Styles Count", kSysRegTypeShort, &wCount, sizeof wCount);
        for (WORD i = 0; i < kBuiltInItems; ++i) {
            // The built-in styles as they were reset (kind -1), cut at a whole character.
            char szName[kItemNameMax + 1] = {};
            GfxGetStyleName(-1, i, szName, int(sizeof szName));
            const std::string strValue = "Graphics Item " + std::to_string(i + 1);
            (void)SysRegWriteString(key, strValue.c_str(), szName, DWORD(std::strlen(szName)));
        }
    }
    g_barGfxStyles.fRead = TRUE;
    return 1;
}

// ---- Texts ----

size_t BarDoubleChar(char* psz, size_t cbBuffer, char ch)
{
    if (psz == nullptr || cbBuffer == 0)
        return 0;
    const size_t cch = strnlen(psz, cbBuffer - 1);
    psz[cch] = '\0';
    std::string out;
    out.reserve(cch * 2);
    for (size_t i = 0; i < cch;) {
        // A character is one byte, or a lead byte with its continuation bytes (the 8-bit texts
        // are UTF-8 here): it is copied whole or not at all.
        size_t cb = 1;
        while (i + cb < cch && (static_cast<unsigned char>(psz[i + cb]) & 0xC0) == 0x80 &&
               (static_cast<unsigned char>(psz[i]) & 0x80) != 0)
            ++cb;
        const bool fDouble = cb == 1 && psz[i] == ch;
        const size_t cbOut = fDouble ? 2 : cb;
        if (out.size() + cbOut > cbBuffer - 1)
            break;
        out.append(psz + i, cb);
        if (fDouble)
            out.push_back(ch);
        i += cb;
    }
    std::memcpy(psz, out.c_str(), out.size() + 1);
    return out.size();
}

// ---- Item prompts ----

namespace {

constexpr WORD kRecentFileFirst = 29440;
constexpr WORD kRecentFileLast = 29455;
constexpr WORD kRecentMacroFirst = 29456;
constexpr WORD kRecentMacroLast = 29487;
constexpr WORD kSendToFirst = 31360;
constexpr WORD kSendToLast = 31375;
constexpr WORD kWindowItemFirst = 0xFF00;
constexpr WORD kWindowItemLast = 0xFF10;
constexpr UINT kStrRecentFilePrompt = 4665;
constexpr UINT kStrRecentMacroPrompt = 4664;
constexpr UINT kStrSendToPrompt = 4532;     // 4531 is the send's failure message here
constexpr UINT kStrWindowPrompt = 4666;
constexpr UINT kStrEquationArgument = 3488;
constexpr UINT kStrDocumentArgument = 5575;
constexpr UINT kStrTemplateArgument = 5584;   // Close in a template's window
constexpr UINT kStrMacroArgument = 5585;      // Close in a macro's window
constexpr UINT kStrShown = 5560;          // "Hides" while shown
constexpr UINT kStrHidden = 5561;         // "Shows" while hidden
constexpr UINT kStrTurnOn = 5562;
constexpr UINT kStrTurnOff = 5563;
constexpr UINT kStrSelectionOff = 5564;
constexpr UINT kStrSelectionOn = 5565;
constexpr UINT kStrSaveAs = 5566;         // 5567 while an equation is edited
constexpr UINT kStrInsertFile = 5568;     // 5569 while an equation is edited
constexpr UINT kStrBackTabMargin = 5570;
constexpr UINT kStrBackTabCell = 5571;
constexpr UINT kStrBackTabStop = 5572;
constexpr UINT kStrRedisplay = 5576;      // 5577 while an equation is edited
constexpr UINT kStrQuickFormatSelection = 5578;
constexpr UINT kStrQuickFormatNoSelection = 5579;
constexpr UINT kStrBodyTextShow = 5580;
constexpr UINT kStrBodyTextHide = 5581;
constexpr UINT kStrHighlightPrintOn = 5582;
constexpr UINT kStrHighlightPrintOff = 5583;
constexpr UINT kStrCloseEditorOther = 4854;

void PutText(char* pszText, int cbText, const std::string& str)
{
    const size_t cb = std::min(str.size(), size_t(cbText - 1));
    std::memcpy(pszText, str.data(), cb);
    pszText[cb] = '\0';
}

// pszFormat with "%1" replaced by pszArgument, into the caller's buffer.
void PutFormatted(char* pszText, int cbText, const char* pszFormat, const char* pszArgument)
{
    const LPCSTR apsz[] = {pszArgument};
    LPSTR psz = WresFormatString(pszFormat, apsz, 1);
    if (psz != nullptr) {
        PutText(pszText, cbText, psz);
        WresFreeString(psz);
    }
}

// The library's prompt used as a format with language string uArgument as its argument.
int FormatWith(char* pszText, int cbText, UINT uArgument)
{
    const std::string strArgument = WresLoadText(kWresModuleLanguage, uArgument);
    const std::string strFormat = pszText;
    PutFormatted(pszText, cbText, strFormat.c_str(), strArgument.c_str());
    return 1;
}

// Language format uFormat with pszArgument in place of the library's prompt: 0 (replaced).
int ReplaceWith(char* pszText, int cbText, UINT uFormat, const char* pszArgument)
{
    const std::string strFormat = WresLoadText(kWresModuleLanguage, uFormat);
    PutFormatted(pszText, cbText, strFormat.c_str(), pszArgument);
    return 0;
}

// What Close and CloseSubstructureEditor name by the kind of sub-document edited: notes, the
// headers, footers and watermarks, box texts, table text, an equation, a comment; outside one,
// Close names what the active window holds: a template, a macro or the document.
UINT CloseArgument(WORD wCommand, BYTE bKind, int nDocumentKind)
{
    switch (bKind) {
    case 1: return 3493;
    case 2:
    case 14: return 3494;
    case 10: return 2834;
    case 11: return 5586;
    case kBarSubstructEquation: return kStrEquationArgument;
    case 13: return 2836;
    default: break;
    }
    if (bKind >= 3 && bKind <= 8)
        return 5030 + UINT(bKind - 3);
    // Outside a sub-document Close closes the window's document (5564 is the selection prompts'
    // text), named for a template or a macro.
    if (wCommand == kCmdCloseSubstructureEditor)
        return kStrCloseEditorOther;
    if (nDocumentKind == kDocKindMacro)
        return kStrMacroArgument;
    if (nDocumentKind == kDocKindTemplate)
        return kStrTemplateArgument;
    return kStrDocumentArgument;
}

// The argument of a state-chosen prompt; 0 for a command without one.
UINT StateArgument(WORD wCommand, const BARCHECKSTATE& s, BYTE bKind)
{
    if (const WORD wBit = BarFontToggleBit(wCommand); wBit != 0)
        return (s.wAttributes & wBit) != 0 ? kStrTurnOff : kStrTurnOn;
    const UINT uEquation = bKind == kBarSubstructEquation ? 1 : 0;
    switch (wCommand) {
    case kCmdPowerBarShow: return s.fPropertyBarShown ? kStrShown : kStrHidden;
    case kCmdStatusBarShow:
    case kCmdApplicationBarShow: return s.fAppBarVisible ? kStrShown : kStrHidden;
    case kCmdRulerBarShow: return s.fRulerShown ? kStrShown : kStrHidden;
    case kCmdButtonBarShowToggle: return s.fAnyToolbarShown ? kStrShown : kStrHidden;
    case kCmdEquationPaletteToggle: return s.on.count(kCmdEquationPaletteToggle) != 0 ? kStrShown : kStrHidden;
    case kCmdShowHiddenText: return s.fHiddenTextShown ? kStrShown : kStrHidden;
    case kCmdTableGridLinesToggle: return s.on.count(kCmdTableGridLinesToggle) != 0 ? kStrShown : kStrHidden;
    case kCmdFontHiddenToggle: return s.fHiddenTextShown ? kStrTurnOff : kStrTurnOn;
    case kCmdBlockProtectToggle: return s.on.count(kCmdBlockProtectToggle) != 0 ? kStrTurnOff : kStrTurnOn;
    case kCmdTypeoverKey: return s.on.count(kCmdTypeoverKey) != 0 ? kStrTurnOff : kStrTurnOn;
    case kCmdHighlightToggle: return s.fHighlightMode ? kStrTurnOff : kStrTurnOn;
    case kCmdPrintPreview: return s.fPrintPreview ? kStrTurnOff : kStrTurnOn;
    case kCmdLineSpacingDlg:
    case kCmdLineHeightDlg:
    case kCmdPowerSpacing: return s.fSelection ? kStrSelectionOn : kStrSelectionOff;
    case kCmdQuickFormatToggle: return s.fSelection ? kStrQuickFormatSelection : kStrQuickFormatNoSelection;
    case kCmdOutlineBodyTextToggle:
        return (BarCommandCheckOf(wCommand, s) & kBarCheckOn) != 0 ? kStrBodyTextHide : kStrBodyTextShow;
    case kCmdHighlightPrint: return s.on.count(kCmdHighlightPrint) != 0 ? kStrHighlightPrintOn : kStrHighlightPrintOff;
    case kCmdFileInsertDlg:
    case kCmdEquationRetrieveDlg: return kStrInsertFile + uEquation;
    case kCmdFileSaveAsDlg: return kStrSaveAs + uEquation;
    case kCmdRedisplay: return kStrRedisplay + uEquation;
    case kCmdBackTab: return s.fInTable ? kStrBackTabCell : s.fAltTabMode ? kStrBackTabStop : kStrBackTabMargin;
    case kCmdClose:
    case kCmdCloseSubstructureEditor: return CloseArgument(wCommand, bKind, s.nDocumentKind);
    default: return 0;
    }
}

// The item data of an item of the menu in force, looked for in the pop-ups given.
template <typename T>
const T* MenuItemData(WORD wCommand, std::initializer_list<WORD> groups)
{
    if (g_hQmidAppMenu == nullptr)
        return nullptr;
    for (const WORD wGroup : groups)
        if (const void* p = QmidMenuItemGetData(g_hQmidAppMenu, wGroup, kQmidItemCommand, wCommand);
            p != nullptr && p != reinterpret_cast<const void*>(-1))
            return static_cast<const T*>(p);
    return nullptr;
}

}  // namespace

int BarMenuItemPromptIn(WORD wCommand, char* pszText, int cbText, const BARCHECKSTATE& state, BYTE bSubstructKind)
{
    if (pszText == nullptr || cbText <= 0)
        return 1;
    if (wCommand == 0 || (wCommand >= 0x7400 && wCommand <= 0x75FF)) {
        pszText[0] = '\0';
        return 0;
    }
    if (wCommand >= kRecentFileFirst && wCommand <= kRecentFileLast) {
        // The item's own record names the file in full.
        const auto* pWork = MenuItemData<RECENTWORK>(wCommand, {kQmidGroupRecentWork});
        return pWork != nullptr ? ReplaceWith(pszText, cbText, kStrRecentFilePrompt, pWork->strLaunch.c_str()) : 1;
    }
    if (wCommand >= kRecentMacroFirst && wCommand <= kRecentMacroLast) {
        // The format takes its argument as it stands: a path's backslashes need no doubling.
        // Only a macro file is played; a user command's entry keeps the library's prompt.
        const auto* pEntry = MenuItemData<QMIDUSERENTRY>(wCommand, {kQmidGroupUserMenu, kQmidGroupUserMenu2});
        return pEntry != nullptr && pEntry->nKind == kQmidUserEntryMacroFile
                   ? ReplaceWith(pszText, cbText, kStrRecentMacroPrompt, pEntry->strName.c_str())
                   : 1;
    }
    if (wCommand >= kSendToFirst && wCommand <= kSendToLast) {
        PutText(pszText, cbText, WresLoadText(kWresModuleLanguage, kStrSendToPrompt));
        return 0;
    }
    if (wCommand >= kWindowItemFirst && wCommand <= kWindowItemLast) {
        std::string strTitle;
        return BarWindowListItemTitle(wCommand, &strTitle) ? ReplaceWith(pszText, cbText, kStrWindowPrompt, strTitle.c_str())
                                                           : 1;
    }
    if (wCommand >= kCmdFileMenu && wCommand <= kCmdViewMenu)
        return FormatWith(pszText, cbText,
                          bSubstructKind == kBarSubstructEquation ? kStrEquationArgument : kStrDocumentArgument);
    const UINT uArgument = StateArgument(wCommand, state, bSubstructKind);
    if (uArgument != 0)
        return FormatWith(pszText, cbText, uArgument);
    return 1;
}

int BarMenuItemPrompt(WORD wCommand, char* pszText, int cbText)
{
    return BarMenuItemPromptIn(wCommand, pszText, cbText, BarReadCheckState(), g_eng.bSubstructEdit);
}

// ---- Resource lists ----

WORD BarResourceTypeOfKind(int nKind)
{
    switch (nKind) {
    case 0: return kQmidResToolbar;
    case 1: return kQmidResMenu;
    case 2: return kQmidResKeyboard;
    case 3: return kQmidResMacro;
    case 6: return kQmidResAbbreviation;
    case 7: return 0x840F;
    default: return WORD(nKind);
    }
}

std::vector<WORD> BarSelectorStores(int nSelector)
{
    constexpr int kSlotFour = 4;
    const int iDoc = ActiveDocSlot();
    const WORD wDoc = iDoc >= 0 ? StoreOfSlot(iDoc) : 0;
    const WORD wPersonal = StoreOfSlot(kEngSlotDefault);
    const WORD wShared = StoreOfSlot(kEngSlotAdditional);
    const WORD wFour = StoreOfSlot(kSlotFour);
    std::vector<WORD> stores;
    switch (nSelector) {
    case -1:
        if (iDoc == kEngSlotAdditional) {
            stores = {wShared, wPersonal};
            break;
        }
        stores = {wDoc, wPersonal, wShared, wFour};
        break;
    case -2: stores = {wPersonal, wShared}; break;
    case -3: stores = {wDoc, wShared}; break;
    case -4: stores = {wPersonal, wDoc}; break;
    case -5: break;
    case -6: stores = {wDoc}; break;
    case -7: stores = {wShared}; break;
    case -8: stores = {wPersonal}; break;
    case -9: stores = {wFour}; break;
    case -10: stores = {wDoc, wFour}; break;
    default:
        if (nSelector >= 0)
            stores = {StoreOfSlot(nSelector)};
        break;
    }
    // A slot without a store, or a store met before, adds nothing.
    std::vector<WORD> out;
    for (WORD w : stores)
        if (w != 0 && std::find(out.begin(), out.end(), w) == out.end())
            out.push_back(w);
    return out;
}

BARRESNODE* BarListResources(int nKind, int nSelector)
{
    const WORD wType = BarResourceTypeOfKind(nKind);
    BARRESNODE* pHead = nullptr;
    BARRESNODE* pTail = nullptr;
    for (const WORD wStore : BarSelectorStores(nSelector)) {
        // The template whose slot holds the store (the first of slots 0 to 13).
        const DOCSLOT* pSlot = nullptr;
        for (int i = 0; i <= kEngSlotLastGeneral && pSlot == nullptr; ++i)
            if (SlotOf(i) != nullptr && SlotOf(i)->wDataStore == wStore)
                pSlot = SlotOf(i);
        WCHAR16 awName[kWdsNameMax + 1] = {};
        for (WORD wId = QmidResFindFirst(wStore, wType, awName, kWdsNameMax + 1); wId != kQmidResNone;
             wId = QmidResFindNext(wStore, wType, wId, awName, kWdsNameMax + 1)) {
            auto* pNode = new BARRESNODE;
            pNode->wStore = wStore;
            pNode->wResource = wId;
            for (const WCHAR16* p = awName; *p != 0; ++p)
                pNode->name.push_back(char16_t(*p));
            if (pSlot != nullptr) {
                pNode->strFileName = PathFileName(pSlot->szName);
                pNode->dwFlags = pSlot->dwOpenMode;
            }
            pNode->pPrev = pTail;
            (pTail != nullptr ? pTail->pNext : pHead) = pNode;
            pTail = pNode;
        }
    }
    return pHead;
}

void BarFreeResourceList(BARRESNODE* pList)
{
    while (pList != nullptr) {
        BARRESNODE* pNext = pList->pNext;
        delete pList;
        pList = pNext;
    }
}

std::vector<std::u16string> BarOrderedNames(const BARRESNODE* pList, WORD wType)
{
    static constexpr WORD kMenus[] = {kBarMenuDocument, kBarMenuEquation, kBarMenuClient};
    std::vector<std::u16string> builtIn;
    const auto addBuiltIn = [&](WORD wId) {
        WCHAR16 aw[kWdsNameMax + 1] = {};
        if (!QmidResourceName(0, wType, wId, aw, kWdsNameMax + 1))
            return;
        std::u16string name;
        for (const WCHAR16* p = aw; *p != 0; ++p)
            name.push_back(char16_t(*p));
        builtIn.push_back(name);
    };
    if (wType == kQmidResKeyboard)
        for (WORD w : kBarBuiltInKeyboards)
            addBuiltIn(w);
    else if (wType == kQmidResMenu)
        for (WORD w : kMenus)
            addBuiltIn(w);
    std::vector<std::u16string> others;
    for (const BARRESNODE* p = pList; p != nullptr; p = p->pNext)
        if (std::find(builtIn.begin(), builtIn.end(), p->name) == builtIn.end())
            others.push_back(p->name);
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    builtIn.insert(builtIn.end(), others.begin(), others.end());
    return builtIn;
}

BOOL BarMenuBarEntry(UINT iBar, std::string* pstrName, BOOL* pfOfDocument)
{
    if (pstrName == nullptr || pfOfDocument == nullptr)
        return FALSE;
    BARRESNODE* pList = BarListResources(1, -1);
    const std::vector<std::u16string> names = BarOrderedNames(pList, kQmidResMenu);
    const int iDoc = ActiveDocSlot();
    const WORD wDoc = iDoc >= 0 ? StoreOfSlot(iDoc) : 0;
    UINT iListed = 0;
    BOOL fFound = FALSE;
    for (const std::u16string& name : names) {
        if (iListed >= kBarMenuBarChoices)
            break;
        // A name of one of the program's own menus follows that menu's rule.
        const WORD wProgram = QmidResFind(0, kQmidResMenu, reinterpret_cast<const WCHAR16*>(name.c_str()));
        const bool fNever = wProgram == 8 || wProgram == 9 || wProgram == 11 || wProgram == 15 ||
                            (wProgram >= 17 && wProgram <= 19) || wProgram == 22;
        if (fNever || (wProgram == kBarMenuEquation && g_barMenu.wContext != kBarContextEquation))
            continue;
        if (iListed++ != iBar)
            continue;
        std::string strName;
        for (char16_t ch : name) {
            WCHAR16 aw[2] = {WCHAR16(ch), 0};
            char sz[8] = {};
            (void)Q6wzToaz(sz, aw);
            strName += sz;
        }
        *pstrName = strName;
        *pfOfDocument = wDoc != 0 && QmidResFind(wDoc, kQmidResMenu, reinterpret_cast<const WCHAR16*>(name.c_str())) !=
                                         kQmidResNone
                            ? TRUE
                            : FALSE;
        fFound = TRUE;
        break;
    }
    BarFreeResourceList(pList);
    return fFound;
}
