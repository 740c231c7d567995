// menu.cpp: CMenu's handle, maps and menu calls.
#include "platform/afx/menu.h"

#include <memory>
#include <unordered_map>

// Ties menu handles to CMenu objects through two maps held per thread: one points to objects
// attached by their users, the other owns temporary wrappers made on demand. FromHandle looks in
// the first before using the second, and Attach and Detach keep the first in step with m_hMenu.
// The remaining methods mostly pass the handle to the matching system call.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

struct MENUMAPS {
    std::unordered_map<HMENU, CMenu*> permanent;
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> temporary;
};

MENUMAPS& MenuMaps()
{
    // Each thread has its own maps, so an object attached on one thread is not found by FromHandle
    // on another, which gets a temporary wrapper instead.
    thread_local MENUMAPS t_maps;
    return t_maps;
}

} // namespace

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    MENUMAPS& maps = MenuMaps();
    if (const auto it = maps.permanent.find(hMenu); it != maps.permanent.end())
        return it->second;
    // Indexing adds an empty slot for an unknown handle, which the next lines fill; a later call
    // with the same handle gets the same wrapper until it is dropped.
    std::unique_ptr<CMenu>& pTemp = maps.temporary[hMenu];
    if (pTemp == nullptr) {
        pTemp = std::make_unique<CMenu>();
        pTemp->m_hMenu = hMenu;
    }
    return pTemp.get();
}

void CMenu::DeleteTempMap()
{
    MENUMAPS& maps = MenuMaps();
    for (auto& [h, p] : maps.temporary)
        p->m_hMenu = nullptr;
    maps.temporary.clear();
}

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    MENUMAPS& maps = MenuMaps();
    // The attached object replaces any temporary wrapper for this handle, so pointers obtained
    // earlier from FromHandle for it become invalid here.
    if (const auto it = maps.temporary.find(hMenu); it != maps.temporary.end()) {
        it->second->m_hMenu = nullptr;
        maps.temporary.erase(it);
    }
    maps.permanent[hMenu] = this;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU hMenu = m_hMenu;
    if (hMenu != nullptr) {
        MENUMAPS& maps = MenuMaps();
        // The entry is removed only if it names this object; a temporary wrapper being detached
        // must not unregister the object attached to the same handle.
        if (const auto it = maps.permanent.find(hMenu); it != maps.permanent.end() && it->second == this)
            maps.permanent.erase(it);
    }
    m_hMenu = nullptr;
    return hMenu;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

// If the system cannot create the menu, Attach receives null and answers FALSE.
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first, so the map has dropped the handle before the system destroys the menu and
    // can reuse its value.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) { return AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem); }
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) { return InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) { return ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return UINT(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable)); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return UINT(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck)); }
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) { return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags); }
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) { return GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
// The system's -1 for failure comes out as 0xFFFFFFFF, so check for it before using the count as a
// loop bound.
UINT CMenu::GetMenuItemCount() const { return UINT(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const { return GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // A null buffer asks only for the length, without the terminator. For "Open" that is 4, and
    // the second call passes 5 to leave room for the null.
    const int nLen = GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLen <= 0) {
        rString.Empty();
        return 0;
    }
    const int nGot = GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(nLen), nLen + 1, nFlags);
    rString.ReleaseBuffer(nGot);
    return nGot;
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFOA lpMenuItemInfo, BOOL fByPos) { return GetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo); }
BOOL CMenu::SetMenuItemInfo(UINT uItem, LPCMENUITEMINFOA lpMenuItemInfo, BOOL fByPos) { return SetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo); }
// An item without a pop-up gives a null handle, which FromHandle turns into a null pointer.
// Otherwise the result may be a temporary wrapper, so don't keep it.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
