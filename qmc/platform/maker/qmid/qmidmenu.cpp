// qmidmenu.cpp: the menu library's menus, built over window-system menus: loading by number,
// pop-ups found by identifier, the item operations, shortcut texts from an associated keyboard,
// the system menus' ties to the program's commands and a pop-up shown by identifier.
#include "platform/maker/qmid/qmidmenu.h"

#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/internal.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/resmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

// A system menu item tied to the program's command: it shows that command's shortcut.
struct QMIDSYSTIE {
    HMENU hSystemMenu;
    UINT uSysCommand;
    WORD wCommand;
};

struct QMIDMENU {
    WORD wStore = 0;
    WORD wResource = 0;
    WORD wContext = 0;
    HMENU hMenuBar = nullptr;                  // owned: destroyed with the menu
    HQMIDKEYBOARD hKeyboard = nullptr;         // the associated keyboard (not owned)
    std::map<void*, QMIDFREEDATA> dataFree;    // the items' data that the menu frees
    std::vector<QMIDSYSTIE> ties;
};

namespace {

// Pop-ups nest at most this deep in a walk (a resource is refused deeper than this anyway).
constexpr int kQmidMaxDepth = 16;
constexpr UINT kQmidScArrange = 0xF110;

// The system commands of a system table's entries, in the table's order of meanings.
constexpr UINT kQmidSystemCodes[kQmidSystemTableSize] = {
    SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_NEXTWINDOW, SC_PREVWINDOW, SC_CLOSE, kQmidScArrange,
    SC_RESTORE, SC_TASKLIST,
};

std::set<QMIDMENU*>& QmidLiveMenus()
{
    static std::set<QMIDMENU*> s_menus;
    return s_menus;
}

// The menu behind a handle, or null for one destroyed or never made.
QMIDMENU* QmidResolve(HQMIDMENU hMenu)
{
    return hMenu != nullptr && QmidLiveMenus().count(hMenu) != 0 ? hMenu : nullptr;
}

// One item's facts as the walks need them.
struct QMIDITEMFACTS {
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    ULONG_PTR dwItemData = 0;
};

bool QmidItemFacts(HMENU hMenu, UINT uPos, QMIDITEMFACTS& f)
{
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    if (!GetMenuItemInfoA(hMenu, uPos, TRUE, &mii))
        return false;
    f = QMIDITEMFACTS{mii.fType, mii.fState, mii.wID, mii.hSubMenu, mii.dwItemData};
    return true;
}

std::string QmidItemText(HMENU hMenu, UINT uPos)
{
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING;
    if (!GetMenuItemInfoA(hMenu, uPos, TRUE, &mii))
        return {};
    std::string str(mii.cch + 1, '\0');
    mii.dwTypeData = str.data();
    mii.cch = UINT(str.size());
    if (!GetMenuItemInfoA(hMenu, uPos, TRUE, &mii))
        return {};
    str.resize(mii.cch);
    return str;
}

void QmidSetItemText(HMENU hMenu, UINT uPos, const std::string& strText)
{
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING;
    mii.dwTypeData = const_cast<char*>(strText.c_str());
    SetMenuItemInfoA(hMenu, uPos, TRUE, &mii);
}

bool QmidIsTextItem(const QMIDITEMFACTS& f)
{
    return (f.fType & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP)) == 0;
}

// An item's text: its own text, and after a "\b" the shortcut of its command in the keyboard
// (none when the keyboard has no key for it).
std::string QmidTextWithShortcut(const std::string& strBase, UINT uCommand, HQMIDKEYBOARD hKeyboard)
{
    const int iKey = uCommand <= 0xFFFF ? QmidKeyboardFindCommand(hKeyboard, WORD(uCommand)) : -1;
    const std::string strKey = QmidKeyboardKeyText(hKeyboard, iKey);
    return strKey.empty() ? strBase : strBase + "\b" + strKey;
}

// Rewrites the shortcut of every command item in the menu and the pop-ups its items open.
void QmidWriteShortcuts(HMENU hMenu, HQMIDKEYBOARD hKeyboard, int nDepth)
{
    const int cItems = GetMenuItemCount(hMenu);
    for (int i = 0; i < cItems && nDepth <= kQmidMaxDepth; ++i) {
        QMIDITEMFACTS f;
        if (!QmidItemFacts(hMenu, UINT(i), f))
            continue;
        if (f.hSubMenu != nullptr) {
            QmidWriteShortcuts(f.hSubMenu, hKeyboard, nDepth + 1);
            continue;
        }
        if (!QmidIsTextItem(f) || f.wID == 0)
            continue;
        const std::string strText = QmidItemText(hMenu, UINT(i));
        QmidSetItemText(hMenu, UINT(i), QmidTextWithShortcut(QmidMenuItemBaseText(strText), f.wID, hKeyboard));
    }
}

// The tied items of the system menus show their commands' shortcuts.
void QmidWriteSystemShortcuts(QMIDMENU& m)
{
    for (const QMIDSYSTIE& t : m.ties) {
        if (!IsMenu(t.hSystemMenu))
            continue;
        const int cItems = GetMenuItemCount(t.hSystemMenu);
        for (int i = 0; i < cItems; ++i) {
            QMIDITEMFACTS f;
            if (!QmidItemFacts(t.hSystemMenu, UINT(i), f) || f.wID != t.uSysCommand || !QmidIsTextItem(f))
                continue;
            const std::string strBase = QmidMenuItemBaseText(QmidItemText(t.hSystemMenu, UINT(i)));
            QmidSetItemText(t.hSystemMenu, UINT(i), QmidTextWithShortcut(strBase, t.wCommand, m.hKeyboard));
        }
    }
}

// The pop-up carrying identifier uId among the items of hMenu and the pop-ups they open.
HMENU QmidFindPopup(HMENU hMenu, UINT uId, int nDepth)
{
    const int cItems = GetMenuItemCount(hMenu);
    for (int i = 0; i < cItems && nDepth <= kQmidMaxDepth; ++i) {
        QMIDITEMFACTS f;
        if (!QmidItemFacts(hMenu, UINT(i), f) || f.hSubMenu == nullptr)
            continue;
        if (f.wID == uId)
            return f.hSubMenu;
        if (const HMENU hFound = QmidFindPopup(f.hSubMenu, uId, nDepth + 1))
            return hFound;
    }
    return nullptr;
}

// The identifier of the item that opens hPopup, searched from hMenu down; false when no item
// opens it.
bool QmidFindPopupId(HMENU hMenu, HMENU hPopup, UINT& uId, int nDepth)
{
    const int cItems = GetMenuItemCount(hMenu);
    for (int i = 0; i < cItems && nDepth <= kQmidMaxDepth; ++i) {
        QMIDITEMFACTS f;
        if (!QmidItemFacts(hMenu, UINT(i), f) || f.hSubMenu == nullptr)
            continue;
        if (f.hSubMenu == hPopup) {
            uId = f.wID;
            return true;
        }
        if (QmidFindPopupId(f.hSubMenu, hPopup, uId, nDepth + 1))
            return true;
    }
    return false;
}

// The window-system menu that uSubMenu names in the menu: the bar for 0.
HMENU QmidSubMenu(const QMIDMENU& m, UINT uSubMenu)
{
    if (uSubMenu == 0)
        return m.hMenuBar;
    return QmidFindPopup(m.hMenuBar, uSubMenu, 0);
}

bool QmidByPosition(DWORD dwFlags)
{
    return (dwFlags & kQmidItemByPosition) != 0 || (dwFlags & kQmidItemCommand) == 0;
}

// Where an item is: the menu that holds it and its position there.
struct QMIDITEMPLACE {
    HMENU hHolder = nullptr;
    UINT uPos = 0;
};

// Finds an item of a command (a command item or a pop-up carrying that identifier) in hMenu
// and the pop-ups its items open, depth first.
bool QmidFindCommand(HMENU hMenu, UINT uCommand, QMIDITEMPLACE& place, int nDepth)
{
    const int cItems = GetMenuItemCount(hMenu);
    for (int i = 0; i < cItems && nDepth <= kQmidMaxDepth; ++i) {
        QMIDITEMFACTS f;
        if (!QmidItemFacts(hMenu, UINT(i), f))
            continue;
        if (f.wID == uCommand && (f.fType & MFT_SEPARATOR) == 0) {
            place = QMIDITEMPLACE{hMenu, UINT(i)};
            return true;
        }
        if (f.hSubMenu != nullptr && QmidFindCommand(f.hSubMenu, uCommand, place, nDepth + 1))
            return true;
    }
    return false;
}

bool QmidLocate(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem, QMIDITEMPLACE& place)
{
    QMIDMENU* pMenu = QmidResolve(hMenu);
    if (pMenu == nullptr)
        return false;
    const HMENU hSub = QmidSubMenu(*pMenu, uSubMenu);
    if (hSub == nullptr)
        return false;
    if (!QmidByPosition(dwFlags))
        return QmidFindCommand(hSub, uItem, place, 0);
    if (uItem >= UINT(GetMenuItemCount(hSub)))
        return false;
    place = QMIDITEMPLACE{hSub, uItem};
    return true;
}

// Takes the data of an item and of every item of the pop-up it opens out of the menu's care;
// with bFree their free routines run.
void QmidReleaseData(QMIDMENU& m, HMENU hHolder, UINT uPos, bool bFree, int nDepth)
{
    QMIDITEMFACTS f;
    if (nDepth > kQmidMaxDepth || !QmidItemFacts(hHolder, uPos, f))
        return;
    if (f.hSubMenu != nullptr) {
        const int cItems = GetMenuItemCount(f.hSubMenu);
        for (int i = 0; i < cItems; ++i)
            QmidReleaseData(m, f.hSubMenu, UINT(i), bFree, nDepth + 1);
    }
    auto* pData = reinterpret_cast<void*>(f.dwItemData);
    const auto it = m.dataFree.find(pData);
    if (pData == nullptr || it == m.dataFree.end())
        return;
    const QMIDFREEDATA pfnFree = it->second;
    m.dataFree.erase(it);
    if (bFree)
        pfnFree(pData);
}

BOOL QmidTakeOutItem(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem, bool bFree)
{
    QMIDITEMPLACE place;
    if (!QmidLocate(hMenu, uSubMenu, dwFlags, uItem, place))
        return FALSE;
    QmidReleaseData(*hMenu, place.hHolder, place.uPos, bFree, 0);
    // A pop-up goes with its item: the library made it and nothing else refers to it.
    return DeleteMenu(place.hHolder, place.uPos, MF_BYPOSITION);
}

// Appends the resource's items to hMenu: pop-ups with their identifiers, command items with
// their shortcuts from the keyboard. False when a menu call refuses.
bool QmidBuildItems(HMENU hMenu, const std::vector<RESMENUITEM>& items, HQMIDKEYBOARD hKeyboard)
{
    for (const RESMENUITEM& item : items) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        mii.fState = ((item.fFlags & kResMenuGrayed) != 0 ? MFS_GRAYED : 0u) |
                     ((item.fFlags & kResMenuChecked) != 0 ? MFS_CHECKED : 0u);
        mii.wID = item.wId;
        std::string strText;
        if ((item.fFlags & kResMenuSeparator) != 0) {
            mii.fType = MFT_SEPARATOR;
            mii.wID = 0;
        } else {
            mii.fType = MFT_STRING;
            mii.fMask |= MIIM_STRING;
            const bool bPopup = (item.fFlags & kResMenuPopup) != 0;
            strText = bPopup ? item.strText
                             : QmidTextWithShortcut(QmidMenuItemBaseText(item.strText), item.wId, hKeyboard);
            mii.dwTypeData = strText.data();
        }
        HMENU hPopup = nullptr;
        if ((item.fFlags & kResMenuPopup) != 0) {
            hPopup = CreatePopupMenu();
            if (hPopup == nullptr)
                return false;
            mii.fMask |= MIIM_SUBMENU;
            mii.hSubMenu = hPopup;
        }
        if (!InsertMenuItemA(hMenu, UINT(GetMenuItemCount(hMenu)), TRUE, &mii)) {
            if (hPopup != nullptr)
                DestroyMenu(hPopup);
            return false;
        }
        if (hPopup != nullptr && !QmidBuildItems(hPopup, item.items, hKeyboard))
            return false;
    }
    return true;
}

// The items of a window-system menu in the resource's form.
bool QmidCollectItems(HMENU hMenu, std::vector<RESMENUITEM>& out, int nDepth)
{
    if (nDepth > kQmidMaxDepth)
        return false;
    const int cItems = GetMenuItemCount(hMenu);
    for (int i = 0; i < cItems; ++i) {
        QMIDITEMFACTS f;
        if (!QmidItemFacts(hMenu, UINT(i), f))
            return false;
        RESMENUITEM item;
        item.wId = static_cast<uint16_t>(f.wID);
        if ((f.fState & MFS_GRAYED) != 0)
            item.fFlags |= kResMenuGrayed;
        if ((f.fState & MFS_CHECKED) != 0)
            item.fFlags |= kResMenuChecked;
        if ((f.fType & MFT_SEPARATOR) != 0) {
            item.fFlags |= kResMenuSeparator;
            item.wId = 0;
        } else if (f.hSubMenu != nullptr) {
            item.fFlags |= kResMenuPopup;
            item.strText = QmidItemText(hMenu, UINT(i));
            if (!QmidCollectItems(f.hSubMenu, item.items, nDepth + 1))
                return false;
        } else {
            item.strText = QmidMenuItemBaseText(QmidItemText(hMenu, UINT(i)));
        }
        out.push_back(std::move(item));
    }
    return true;
}

}  // namespace

BOOL QmidMenuSave(HQMIDMENU hMenu, WORD wStore, const WCHAR16* pwzName, WORD* pwResource)
{
    if (pwResource != nullptr)
        *pwResource = kQmidResNone;
    QMIDMENU* p = QmidResolve(hMenu);
    if (p == nullptr || wStore == kQmidProgramResources || pwzName == nullptr || pwzName[0] == 0)
        return FALSE;
    RESMENU menu{};
    menu.nNumber = p->wResource;
    if (!QmidCollectItems(p->hMenuBar, menu.items, 0))
        return FALSE;
    const std::vector<uint8_t> data = ResEncodeMenu(menu);
    (void)QmidResDelete(wStore, kQmidResMenu, pwzName);
    const WORD wId = WdsAdd(wStore, kQmidResMenu, pwzName, -1, data.data(), LONG(data.size()));
    if (wId == kWdsNoId)
        return FALSE;
    if (pwResource != nullptr)
        *pwResource = wId;
    return TRUE;
}

BOOL QmidMenuSource(HQMIDMENU hMenu, WORD* pwStore, WORD* pwResource)
{
    const QMIDMENU* p = QmidResolve(hMenu);
    if (p == nullptr)
        return FALSE;
    if (pwStore != nullptr)
        *pwStore = p->wStore;
    if (pwResource != nullptr)
        *pwResource = p->wResource;
    return TRUE;
}

std::string QmidMenuItemBaseText(const std::string& strText)
{
    return strText.substr(0, strText.find_first_of("\b\t"));
}

HQMIDMENU QmidMenuLoad(WORD wStore, WORD wResource, DWORD /*dwReserved*/, HQMIDKEYBOARD hKeyboard, WORD wContext)
{
    // The program's menus and a template's copies of them share one form.
    std::vector<BYTE> data;
    if (!QmidResourceData(wStore, kQmidResMenu, wResource, data))
        return nullptr;
    std::vector<RESMENUITEM> items;
    std::string strError;
    if (!ResDecodeMenu(data.data(), data.size(), items, strError)) {
        std::fprintf(stderr, "quillmark: menu resource %u of store %u refused: %s\n", unsigned(wResource),
                     unsigned(wStore), strError.c_str());
        return nullptr;
    }
    auto pMenu = std::unique_ptr<QMIDMENU>(new (std::nothrow) QMIDMENU{});
    if (pMenu == nullptr)
        return nullptr;
    pMenu->wStore = wStore;
    pMenu->wResource = wResource;
    pMenu->wContext = wContext;
    pMenu->hKeyboard = hKeyboard;
    pMenu->hMenuBar = CreateMenu();
    if (pMenu->hMenuBar == nullptr)
        return nullptr;
    if (!QmidBuildItems(pMenu->hMenuBar, items, hKeyboard)) {
        DestroyMenu(pMenu->hMenuBar);
        return nullptr;
    }
    QmidLiveMenus().insert(pMenu.get());
    return pMenu.release();
}

BOOL QmidMenuDestroy(HQMIDMENU hMenu, DWORD /*dwReserved1*/, DWORD /*dwReserved2*/)
{
    QMIDMENU* pMenu = QmidResolve(hMenu);
    if (pMenu == nullptr)
        return FALSE;
    QmidLiveMenus().erase(pMenu);
    for (const auto& [pData, pfnFree] : pMenu->dataFree)
        pfnFree(pData);
    DestroyMenu(pMenu->hMenuBar);
    delete pMenu;
    return TRUE;
}

HMENU QmidMenuGetWindowsHMENU(HQMIDMENU hMenu, UINT uSubMenu, DWORD /*dwReserved*/)
{
    const QMIDMENU* pMenu = QmidResolve(hMenu);
    return pMenu != nullptr ? QmidSubMenu(*pMenu, uSubMenu) : nullptr;
}

UINT QmidMenuGetIDFromWindowsHMENU(HQMIDMENU hMenu, HMENU hMenuWindows)
{
    const QMIDMENU* pMenu = QmidResolve(hMenu);
    UINT uId = 0;
    if (pMenu == nullptr || hMenuWindows == nullptr || !QmidFindPopupId(pMenu->hMenuBar, hMenuWindows, uId, 0))
        return 0;
    return uId;
}

BOOL QmidMenuAssociateKeyboard(HQMIDMENU hMenu, HQMIDKEYBOARD hKeyboard)
{
    QMIDMENU* pMenu = QmidResolve(hMenu);
    if (pMenu == nullptr)
        return FALSE;
    pMenu->hKeyboard = hKeyboard;
    QmidWriteShortcuts(pMenu->hMenuBar, hKeyboard, 0);
    QmidWriteSystemShortcuts(*pMenu);
    return TRUE;
}

HQMIDKEYBOARD QmidMenuAssociatedKeyboard(HQMIDMENU hMenu)
{
    const QMIDMENU* pMenu = QmidResolve(hMenu);
    return pMenu != nullptr ? pMenu->hKeyboard : nullptr;
}

void QmidMenusForgetKeyboard(HQMIDKEYBOARD hKeyboard)
{
    if (hKeyboard == nullptr)
        return;
    for (QMIDMENU* pMenu : QmidLiveMenus()) {
        if (pMenu->hKeyboard == hKeyboard)
            QmidMenuAssociateKeyboard(pMenu, nullptr);
    }
}

BOOL QmidMenuItemInsert(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem, UINT uCommand,
                        DWORD /*dwReserved*/, const char* pszText, void* pData, QMIDFREEDATA pfnFree)
{
    QMIDMENU* pMenu = QmidResolve(hMenu);
    if (pMenu == nullptr)
        return FALSE;
    const HMENU hSub = QmidSubMenu(*pMenu, uSubMenu);
    if (hSub == nullptr)
        return FALSE;
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
    mii.fState = ((dwFlags & kQmidItemGrayed) != 0 ? MFS_GRAYED : 0u) |
                 ((dwFlags & kQmidItemChecked) != 0 ? MFS_CHECKED : 0u);
    mii.wID = uCommand;
    mii.dwItemData = reinterpret_cast<ULONG_PTR>(pData);
    std::string strText;
    if ((dwFlags & kQmidItemSeparator) != 0) {
        mii.fType = MFT_SEPARATOR;
        mii.wID = 0;
    } else if ((dwFlags & kQmidItemOwnerDraw) != 0) {
        mii.fType = MFT_OWNERDRAW;
    } else if ((dwFlags & kQmidItemPopup) != 0) {
        if (pData == nullptr)
            return FALSE;
        mii.fType = MFT_STRING;
        mii.fMask |= MIIM_STRING | MIIM_SUBMENU;
        mii.hSubMenu = static_cast<HMENU>(pData);
        mii.dwItemData = 0;
        strText = pszText != nullptr ? pszText : "";
        mii.dwTypeData = strText.data();
        pfnFree = nullptr;
    } else {
        mii.fType = MFT_STRING;
        mii.fMask |= MIIM_STRING;
        strText = QmidTextWithShortcut(QmidMenuItemBaseText(pszText != nullptr ? pszText : ""), uCommand,
                                       pMenu->hKeyboard);
        mii.dwTypeData = strText.data();
    }
    if (!InsertMenuItemA(hSub, uItem, QmidByPosition(dwFlags) ? TRUE : FALSE, &mii))
        return FALSE;
    if (pData != nullptr && pfnFree != nullptr)
        pMenu->dataFree[pData] = pfnFree;
    return TRUE;
}

HMENU QmidMenuCreatePopup(HQMIDMENU hMenu)
{
    return QmidResolve(hMenu) != nullptr ? CreatePopupMenu() : nullptr;
}

BOOL QmidMenuItemRemove(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem)
{
    return QmidTakeOutItem(hMenu, uSubMenu, dwFlags, uItem, /*bFree=*/false);
}

BOOL QmidMenuItemDelete(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem)
{
    return QmidTakeOutItem(hMenu, uSubMenu, dwFlags, uItem, /*bFree=*/true);
}

int QmidMenuItemQuery(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem)
{
    QMIDITEMPLACE place;
    return QmidLocate(hMenu, uSubMenu, dwFlags, uItem, place) ? int(place.uPos) : -1;
}

int QmidMenuGetCount(HQMIDMENU hMenu, UINT uSubMenu, DWORD /*dwFlags*/, UINT /*uReserved*/)
{
    const HMENU hSub = QmidMenuGetWindowsHMENU(hMenu, uSubMenu);
    return hSub != nullptr ? GetMenuItemCount(hSub) : -1;
}

int QmidMenuItemGetID(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem)
{
    QMIDITEMPLACE place;
    QMIDITEMFACTS f;
    if (!QmidLocate(hMenu, uSubMenu, dwFlags, uItem, place) || !QmidItemFacts(place.hHolder, place.uPos, f))
        return -1;
    return (f.fType & MFT_SEPARATOR) != 0 ? 0 : int(f.wID);
}

void* QmidMenuItemGetData(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem)
{
    QMIDITEMPLACE place;
    QMIDITEMFACTS f;
    if (!QmidLocate(hMenu, uSubMenu, dwFlags, uItem, place) || !QmidItemFacts(place.hHolder, place.uPos, f))
        return nullptr;
    return reinterpret_cast<void*>(f.dwItemData);
}

BOOL QmidMenuSystemSubMenuAdd(HQMIDMENU hMenu, HMENU hSystemMenu, DWORD /*dwFlags*/, const WORD* pwTable)
{
    QMIDMENU* pMenu = QmidResolve(hMenu);
    if (pMenu == nullptr || pwTable == nullptr || !IsMenu(hSystemMenu))
        return FALSE;
    std::erase_if(pMenu->ties, [&](const QMIDSYSTIE& t) { return t.hSystemMenu == hSystemMenu || !IsMenu(t.hSystemMenu); });
    for (int i = 0; i < kQmidSystemTableSize; ++i) {
        // An entry that is a system command itself stands for no command of the program.
        if (pwTable[i] == 0 || pwTable[i] >= SC_SIZE)
            continue;
        pMenu->ties.push_back(QMIDSYSTIE{hSystemMenu, kQmidSystemCodes[i], pwTable[i]});
    }
    QmidWriteSystemShortcuts(*pMenu);
    return TRUE;
}

WORD QmidMenuSystemCommand(HQMIDMENU hMenu, HMENU hSystemMenu, UINT uSysCommand)
{
    const QMIDMENU* pMenu = QmidResolve(hMenu);
    if (pMenu == nullptr)
        return 0;
    for (const QMIDSYSTIE& t : pMenu->ties) {
        if (t.hSystemMenu == hSystemMenu && t.uSysCommand == uSysCommand)
            return t.wCommand;
    }
    return 0;
}

namespace {

// Where a pop-up shown by identifier opens: below its item when it is a pop-up of the menu bar the
// owner's window shows (where the bar would open it), else at the pointer.
POINT QmidPopupPlace(HWND hWndOwner, HMENU hPopup)
{
    HWND hTop = GetAncestor(hWndOwner, GA_ROOT);
    if (hTop == nullptr)
        hTop = hWndOwner;
    const HMENU hBar = GetMenu(hTop);
    const int cItems = hBar != nullptr ? GetMenuItemCount(hBar) : 0;
    for (int i = 0; i < cItems; ++i) {
        RECT rc{};
        if (GetSubMenu(hBar, i) == hPopup && GetMenuItemRect(hTop, hBar, UINT(i), &rc))
            return POINT{rc.left, rc.bottom};
    }
    POINT pt{};
    GetCursorPos(&pt);
    return pt;
}

}  // namespace

BOOL QmidMenuDisplayPopup(HQMIDMENU hMenu, UINT uSubMenu, DWORD /*dwFlags*/, HWND hWndOwner)
{
    const QMIDMENU* pMenu = QmidResolve(hMenu);
    if (pMenu == nullptr || uSubMenu == 0 || !IsWindow(hWndOwner))
        return FALSE;
    const HMENU hPopup = QmidFindPopup(pMenu->hMenuBar, uSubMenu, 0);
    if (hPopup == nullptr)
        return FALSE;
    const POINT pt = QmidPopupPlace(hWndOwner, hPopup);
    // The choice arrives as WM_COMMAND, as a pick from the menu bar's pop-ups does.
    TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, pt.x, pt.y, 0, hWndOwner, nullptr);
    return TRUE;
}

// A bar window is shown through its component, which also shows or hides a floating bar's
// frame; any other window is shown or hidden as it is.
void QmidBBarShowWindow(HWND hBar, int nShow)
{
    if (IBarWindow* pBar = QmidBarFromWindow(hBar)) {
        (void)pBar->Show(nShow != 0 ? 5 : 0, 0);
        return;
    }
    ShowWindow(hBar, nShow != 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
}
