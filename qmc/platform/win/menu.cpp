// menu.cpp: the table of menus and the calls that build, change and read them. Handles are
// weak: each call resolves them through the table, so a destroyed menu answers
// ERROR_INVALID_MENU_HANDLE instead of touching freed memory.
#include "platform/win/menuobj.h"

#include "platform/win/winerror.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace {

// Passed to SetLastError when the menu itself resolves but no item matches, so a caller can tell a
// missing item from a dead menu handle.
constexpr DWORD kErrorMenuItemNotFound = 1456;   // ERROR_MENU_ITEM_NOT_FOUND
// Sub-menus can be made to open each other; searches stop at this depth instead of looping.
constexpr int kMaxMenuDepth = 32;
// The smaller MENUITEMINFOA of older callers ends before hbmpItem.
constexpr UINT kMenuItemInfoOldSize = offsetof(MENUITEMINFOA, hbmpItem);

// Owns each live menu, keyed by the number inside its handle. The map holds unique_ptr, so a
// MENUOBJ stays at the same address when the map rehashes, but not once its entry is erased. Both
// the map and uNext are to be touched only with lock held.
struct MENUTABLE {
    std::mutex lock;
    std::unordered_map<uintptr_t, std::unique_ptr<MENUOBJ>> menus;
    // Handles count up and are never reused, so a stale handle cannot name a newer menu.
    uintptr_t uNext = 0x10000;
};

// The table is created on first use and is not deleted, so menu calls made from static destructors
// at exit still find it.
MENUTABLE& Table()
{
    static MENUTABLE* s_pTable = new MENUTABLE;
    return *s_pTable;
}

// MenuFromHandle plus the last error. Calls that must report a bad handle go through here, while
// tests such as IsMenu, or the check whether an item's sub-menu still lives, use MenuFromHandle
// and leave the last error alone.
MENUOBJ* MenuResolve(HMENU hMenu)
{
    MENUOBJ* pMenu = MenuFromHandle(hMenu);
    if (pMenu == nullptr)
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    return pMenu;
}

// Searches depth first in item order and writes pRef only on success. The result may point into a
// nested menu, so callers must change ref.pMenu and not the menu they started from. For id 5, with
// a popup item of id 5 at position 0 and a plain item of id 5 at position 2, the answer is
// position 2, provided the popup's sub-menu has no match.
bool MenuFindByCommand(MENUOBJ& menu, UINT uId, MENUITEMREF* pRef, int nDepth)
{
    // The top menu is depth 0, so depths 0 to 32 are searched. A deeper menu counts as not found.
    if (nDepth > kMaxMenuDepth)
        return false;
    // A popup item whose own id matches is taken only when no sub-menu holds the command.
    MENUITEMREF fallback;
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MENUITEM& item = menu.items[i];
        MENUOBJ* pSub = MenuFromHandle(item.hSubMenu);
        // An item without a sub-menu, or whose sub-menu has been destroyed, is matched as a plain
        // command.
        if (pSub == nullptr) {
            if (item.wID == uId) {
                *pRef = MENUITEMREF{&menu, i};
                return true;
            }
            continue;
        }
        if (MenuFindByCommand(*pSub, uId, pRef, nDepth + 1))
            return true;
        // The first matching popup item is kept, and the loop goes on because a later item or
        // sub-menu may still hold a better match.
        if (item.wID == uId && fallback.pMenu == nullptr)
            fallback = MENUITEMREF{&menu, i};
    }
    if (fallback.pMenu == nullptr)
        return false;
    *pRef = fallback;
    return true;
}

// Resolves the menu and the item; on failure sets the last error and answers false.
bool MenuLocate(HMENU hMenu, UINT uItem, bool bByPosition, MENUITEMREF* pRef)
{
    // The caller must hold the lock and keep it for as long as it uses pRef, which points into a
    // live menu and names the item by index. Inserting or erasing items makes that index stale.
    MENUOBJ* pMenu = MenuResolve(hMenu);
    if (pMenu == nullptr)
        return false;
    if (!MenuFindItem(*pMenu, uItem, bByPosition, pRef)) {
        SetLastError(kErrorMenuItemNotFound);
        return false;
    }
    return true;
}

// Builds an item from the flags of InsertMenuA, AppendMenuA and ModifyMenuA. The meaning of
// uIDNewItem and lpNewItem depends on the flags: a sub-menu handle for MF_POPUP, a bitmap
// for MF_BITMAP, the owner's data word for MF_OWNERDRAW, else a command and a text.
bool MenuItemFromFlags(UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem, MENUITEM* pItem)
{
    // The item is built locally and moved out at the end, so a refused sub-menu leaves pItem
    // untouched.
    MENUITEM item;
    if (uFlags & MF_POPUP) {
        HMENU hSub = reinterpret_cast<HMENU>(uIDNewItem);
        MENUOBJ* pSub = MenuFromHandle(hSub);
        if (pSub == nullptr) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return false;
        }
        // Being opened by an item turns a menu into a popup, even one that CreateMenu made as a
        // menu bar.
        pSub->bPopup = true;
        item.hSubMenu = hSub;
    }
    // A popup item's id is its sub-menu's handle, as MIIM_ID reports it.
    item.wID = static_cast<UINT>(uIDNewItem);
    // State and type bits arrive mixed in one word and are split here. Bits outside the two masks,
    // such as MF_BYPOSITION, are dropped and do not reach the stored item.
    item.fState = uFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    item.fType = uFlags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY | MFT_RADIOCHECK);
    // The kinds are tested in a fixed order, so a separator flag wins over a bitmap, and a bitmap
    // over owner-draw. Only the last branch reads lpNewItem as a string; in the two before it the
    // pointer is a handle or a data word and must not be dereferenced.
    if (uFlags & MF_SEPARATOR) {
        item.fType |= MFT_SEPARATOR;
    } else if (uFlags & MF_BITMAP) {
        item.fType |= MFT_BITMAP;
        item.hbmpItem = reinterpret_cast<HBITMAP>(const_cast<char*>(lpNewItem));
    } else if (uFlags & MF_OWNERDRAW) {
        item.fType |= MFT_OWNERDRAW;
        item.dwItemData = reinterpret_cast<ULONG_PTR>(lpNewItem);
    } else if (lpNewItem != nullptr) {
        item.strText = lpNewItem;
    }
    *pItem = std::move(item);
    return true;
}

// Accepts just the two known structure sizes. This has to pass before any other member is read,
// because cbSize tells whether hbmpItem exists in the caller's memory.
bool MenuInfoSizeOk(const MENUITEMINFOA* lpmii)
{
    if (lpmii == nullptr)
        return false;
    return lpmii->cbSize == sizeof(MENUITEMINFOA) || lpmii->cbSize == kMenuItemInfoOldSize;
}

// Applies the members that fMask names to an item. A sub-menu it names must be a live menu.
bool MenuApplyInfo(const MENUITEMINFOA& mii, MENUITEM* pItem)
{
    // With the older size the caller's structure ends before hbmpItem, so that member must not be
    // read. The MIIM_FTYPE, MIIM_STRING and MIIM_BITMAP bits are ignored for such callers.
    const bool bNew = mii.cbSize == sizeof(MENUITEMINFOA);
    // The sub-menu comes first because it is the only step that can fail: on a dead handle nothing
    // in pItem has changed yet. A null handle is accepted and detaches the sub-menu.
    if (mii.fMask & MIIM_SUBMENU) {
        MENUOBJ* pSub = nullptr;
        if (mii.hSubMenu != nullptr) {
            pSub = MenuFromHandle(mii.hSubMenu);
            if (pSub == nullptr) {
                SetLastError(ERROR_INVALID_MENU_HANDLE);
                return false;
            }
            pSub->bPopup = true;
        }
        pItem->hSubMenu = mii.hSubMenu;
    }
    // MIIM_TYPE sets type and content together, and the type decides how dwTypeData is read: as a
    // bitmap handle, not at all, or as text. The text of an item that becomes a bitmap, separator
    // or owner-drawn item is cleared.
    if (mii.fMask & MIIM_TYPE) {
        pItem->fType = mii.fType;
        if (mii.fType & MFT_BITMAP) {
            pItem->hbmpItem = reinterpret_cast<HBITMAP>(mii.dwTypeData);
            pItem->strText.clear();
        } else if (mii.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)) {
            pItem->strText.clear();
        } else {
            pItem->strText = mii.dwTypeData != nullptr ? mii.dwTypeData : "";
        }
    }
    // The newer bits set type, text and bitmap independently of each other. They run after
    // MIIM_TYPE, so they win when a caller names both.
    if (bNew && (mii.fMask & MIIM_FTYPE))
        pItem->fType = mii.fType;
    if (bNew && (mii.fMask & MIIM_STRING))
        pItem->strText = mii.dwTypeData != nullptr ? mii.dwTypeData : "";
    if (bNew && (mii.fMask & MIIM_BITMAP))
        pItem->hbmpItem = mii.hbmpItem;
    if (mii.fMask & MIIM_STATE)
        pItem->fState = mii.fState;
    if (mii.fMask & MIIM_ID)
        pItem->wID = mii.wID;
    if (mii.fMask & MIIM_CHECKMARKS) {
        pItem->hbmpChecked = mii.hbmpChecked;
        pItem->hbmpUnchecked = mii.hbmpUnchecked;
    }
    if (mii.fMask & MIIM_DATA)
        pItem->dwItemData = mii.dwItemData;
    return true;
}

// Copies an item's text into a caller's buffer as GetMenuItemInfoA does: with no buffer or
// no room, cch receives the length; otherwise up to cch - 1 characters and a zero, and cch
// receives the count copied.
void MenuCopyText(const std::string& strText, LPSTR pBuffer, UINT* pcch)
{
    // On entry cch is the buffer size including the terminator. For the text "Open", a cch of 0 or
    // a null buffer yields 4 and writes no characters, while a cch of 3 copies "Op" plus the zero
    // and yields 2.
    if (pBuffer == nullptr || *pcch == 0) {
        *pcch = static_cast<UINT>(strText.size());
        return;
    }
    // The test above guarantees that cch is at least 1, so the subtraction cannot wrap and there
    // is room for the zero.
    const size_t cb = std::min<size_t>(strText.size(), *pcch - 1);
    std::memcpy(pBuffer, strText.data(), cb);
    pBuffer[cb] = '\0';
    *pcch = static_cast<UINT>(cb);
}

// Inserts an item before the one named, or at the end for a position past the end (and for
// (UINT)-1 by command, as Win32 appends then).
BOOL MenuInsertItem(HMENU hMenu, UINT uPosition, bool bByPosition, MENUITEM&& item)
{
    // Callers hold the lock and have already built the item. It is moved from only when the
    // insertion takes place.
    MENUOBJ* pMenu = MenuResolve(hMenu);
    if (pMenu == nullptr)
        return FALSE;
    if (bByPosition) {
        // Clamping makes an oversized position an append: in a menu of 3 items, position
        // 0xFFFFFFFF becomes 3, the end. AppendMenuA relies on this.
        const size_t iPos = std::min<size_t>(uPosition, pMenu->items.size());
        pMenu->items.insert(pMenu->items.begin() + static_cast<std::ptrdiff_t>(iPos), std::move(item));
        return TRUE;
    }
    MENUITEMREF ref;
    // A command may be found in a nested menu, and the new item then goes into that menu, before
    // the match. Only the append for (UINT)-1 is certain to use hMenu itself.
    if (!MenuFindItem(*pMenu, uPosition, false, &ref)) {
        if (uPosition != static_cast<UINT>(-1)) {
            SetLastError(kErrorMenuItemNotFound);
            return FALSE;
        }
        pMenu->items.push_back(std::move(item));
        return TRUE;
    }
    ref.pMenu->items.insert(ref.pMenu->items.begin() + static_cast<std::ptrdiff_t>(ref.iPos), std::move(item));
    return TRUE;
}

// The shared body of RemoveMenu and DeleteMenu, which differ only in what becomes of the item's
// sub-menu. After RemoveMenu the sub-menu stays in the table under its handle, so the caller can
// attach it elsewhere or must destroy it.
BOOL MenuTakeOut(HMENU hMenu, UINT uPosition, UINT uFlags, bool bDestroySub)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUITEMREF ref;
    if (!MenuLocate(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0, &ref))
        return FALSE;
    // The handle is copied out first, because erasing the item invalidates the reference. The item
    // is also gone before its sub-menu is destroyed, since a sub-menu that leads back to this menu
    // would free the menu that ref points to.
    const HMENU hSub = ref.Item().hSubMenu;
    ref.pMenu->items.erase(ref.pMenu->items.begin() + static_cast<std::ptrdiff_t>(ref.iPos));
    if (bDestroySub && hSub != nullptr)
        MenuDestroyLocked(hSub);
    return TRUE;
}

// Returns the position or id of the first item marked as default, or (UINT)-1 for none. The caller
// holds the lock, and nDepth limits menus that open each other.
UINT MenuDefaultItemLocked(MENUOBJ& menu, UINT fByPos, UINT gmdiFlags, int nDepth)
{
    if (nDepth > kMaxMenuDepth)
        return static_cast<UINT>(-1);
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const MENUITEM& item = menu.items[i];
        if ((item.fState & MFS_DEFAULT) == 0)
            continue;
        // A greyed default ends the search with no result; later items are not tried in its place.
        if ((item.fState & MFS_GRAYED) && !(gmdiFlags & GMDI_USEDISABLED))
            return static_cast<UINT>(-1);
        // With fByPos the answer is a position in the menu where the default was found. If the
        // default is a popup item at position 2 and its sub-menu's default is at position 0, the
        // result is 0 with GMDI_GOINTOPOPUPS and 2 without it.
        const UINT uHere = fByPos ? static_cast<UINT>(i) : item.wID;
        MENUOBJ* pSub = MenuFromHandle(item.hSubMenu);
        if (pSub == nullptr || !(gmdiFlags & GMDI_GOINTOPOPUPS))
            return uHere;
        // Into the sub-menu's own default; the popup item itself when it has none.
        const UINT uInner = MenuDefaultItemLocked(*pSub, fByPos, gmdiFlags, nDepth + 1);
        return uInner != static_cast<UINT>(-1) ? uInner : uHere;
    }
    return static_cast<UINT>(-1);
}

}  // namespace

// One lock guards all menus. It is a plain std::mutex that a thread must not take twice, so the
// public calls lock it once and the helpers, including those named Locked, expect it to be held
// already.
std::mutex& MenuLock()
{
    return Table().lock;
}

// The returned pointer is owned by the table and is good only while the lock is held and the menu
// is not destroyed. Null and unknown handles give null without setting the last error.
MENUOBJ* MenuFromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    MENUTABLE& t = Table();
    auto it = t.menus.find(reinterpret_cast<uintptr_t>(hMenu));
    return it == t.menus.end() ? nullptr : it->second.get();
}

// A position refers to this menu alone, while a command id is also looked up in its sub-menus. No
// last error is set here; MenuLocate and MenuInsertItem do that.
bool MenuFindItem(MENUOBJ& menu, UINT uItem, bool bByPosition, MENUITEMREF* pRef)
{
    if (!bByPosition)
        return MenuFindByCommand(menu, uItem, pRef, 0);
    if (uItem >= menu.items.size())
        return false;
    *pRef = MENUITEMREF{&menu, uItem};
    return true;
}

// The handle is a plain number and not an address: the first menus get 0x10000, 0x10004 and
// 0x10008. The caller holds the lock.
HMENU MenuCreateLocked(bool bPopup)
{
    MENUTABLE& t = Table();
    auto pMenu = std::make_unique<MENUOBJ>();
    const uintptr_t uHandle = t.uNext;
    t.uNext += 4;
    pMenu->hMenu = reinterpret_cast<HMENU>(uHandle);
    pMenu->bPopup = bPopup;
    t.menus.emplace(uHandle, std::move(pMenu));
    return reinterpret_cast<HMENU>(uHandle);
}

// Destroys the menu and, through its items, the sub-menus below it. An unknown handle is ignored
// quietly, which lets an item name a sub-menu that is already gone.
void MenuDestroyLocked(HMENU hMenu)
{
    MENUTABLE& t = Table();
    auto it = t.menus.find(reinterpret_cast<uintptr_t>(hMenu));
    if (it == t.menus.end())
        return;
    // Out of the table first, so a sub-menu that opens this menu again ends the recursion.
    std::unique_ptr<MENUOBJ> pMenu = std::move(it->second);
    t.menus.erase(it);
    for (const MENUITEM& item : pMenu->items) {
        if (item.hSubMenu != nullptr)
            MenuDestroyLocked(item.hSubMenu);
    }
}

// Counts the live menus in the whole table, with sub-menus counted as menus of their own.
size_t MenuCount()
{
    std::lock_guard<std::mutex> guard(MenuLock());
    return Table().menus.size();
}

HMENU WINAPI CreateMenu()
{
    std::lock_guard<std::mutex> guard(MenuLock());
    return MenuCreateLocked(/*bPopup=*/false);
}

HMENU WINAPI CreatePopupMenu()
{
    std::lock_guard<std::mutex> guard(MenuLock());
    return MenuCreateLocked(/*bPopup=*/true);
}

BOOL WINAPI DestroyMenu(HMENU hMenu)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    // Checked here because MenuDestroyLocked says nothing about an unknown handle, and this call
    // has to fail with the last error set.
    if (MenuResolve(hMenu) == nullptr)
        return FALSE;
    MenuDestroyLocked(hMenu);
    return TRUE;
}

BOOL WINAPI IsMenu(HMENU hMenu)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    return MenuFromHandle(hMenu) != nullptr;
}

// Appending is an insertion at the largest position, which MenuInsertItem clamps to the end. The
// lock is left to InsertMenuA; taking it here as well would lock the same mutex twice.
BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    return InsertMenuA(hMenu, static_cast<UINT>(-1), uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    // The menu is tested before the item is built, since building one can mark the sub-menu it
    // names as a popup. A call on a dead menu therefore changes nothing.
    if (MenuResolve(hMenu) == nullptr)
        return FALSE;
    MENUITEM item;
    if (!MenuItemFromFlags(uFlags, uIDNewItem, lpNewItem, &item))
        return FALSE;
    return MenuInsertItem(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0, std::move(item));
}

BOOL WINAPI InsertMenuItemA(HMENU hMenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi)
{
    if (!MenuInfoSizeOk(lpmi)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(MenuLock());
    // As in InsertMenuA, a dead menu is refused before MenuApplyInfo can mark a sub-menu as a
    // popup.
    if (MenuResolve(hMenu) == nullptr)
        return FALSE;
    MENUITEM newItem;
    if (!MenuApplyInfo(*lpmi, &newItem))
        return FALSE;
    return MenuInsertItem(hMenu, item, fByPosition != FALSE, std::move(newItem));
}

// Replaces the whole item: state, data word and check-mark bitmaps of the old one are not carried
// over, only what the arguments give. When the new item is refused, the old one stays.
BOOL WINAPI ModifyMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUITEMREF ref;
    if (!MenuLocate(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0, &ref))
        return FALSE;
    MENUITEM item;
    if (!MenuItemFromFlags(uFlags, uIDNewItem, lpNewItem, &item))
        return FALSE;
    const HMENU hOldSub = ref.Item().hSubMenu;
    ref.Item() = std::move(item);
    // Passing the same sub-menu again keeps it alive, so a popup item can be renamed without
    // losing its contents. The handle was saved before the assignment overwrote it.
    if (hOldSub != nullptr && hOldSub != ref.Item().hSubMenu)
        MenuDestroyLocked(hOldSub);   // the item no longer opens it, and nobody else owns it
    return TRUE;
}

BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return MenuTakeOut(hMenu, uPosition, uFlags, /*bDestroySub=*/false);
}

BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return MenuTakeOut(hMenu, uPosition, uFlags, /*bDestroySub=*/true);
}

// Answers the previous grey and disabled bits, or -1 when the item is not found. Both bits are
// replaced together: an item with MF_GRAYED set that is given only MF_DISABLED ends with just
// MF_DISABLED, and the call returns MF_GRAYED.
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUITEMREF ref;
    if (!MenuLocate(hMenu, uIDEnableItem, (uEnable & MF_BYPOSITION) != 0, &ref))
        return -1;
    MENUITEM& item = ref.Item();
    const UINT uWas = item.fState & (MF_GRAYED | MF_DISABLED);
    item.fState = (item.fState & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(uWas);
}

// Answers the previous check bit, or (DWORD)-1 when the item is not found. Passing no MF_CHECKED
// bit clears the mark.
DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUITEMREF ref;
    if (!MenuLocate(hMenu, uIDCheckItem, (uCheck & MF_BYPOSITION) != 0, &ref))
        return static_cast<DWORD>(-1);
    MENUITEM& item = ref.Item();
    const DWORD dwWas = item.fState & MF_CHECKED;
    item.fState = (item.fState & ~static_cast<UINT>(MF_CHECKED)) | (uCheck & MF_CHECKED);
    return dwWas;
}

BOOL WINAPI CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags)
{
    // All three items are located and compared before any is changed, so a failing call leaves the
    // old check mark in place.
    std::lock_guard<std::mutex> guard(MenuLock());
    const bool bByPosition = (flags & MF_BYPOSITION) != 0;
    MENUITEMREF refFirst, refLast, refCheck;
    if (!MenuLocate(hMenu, first, bByPosition, &refFirst))
        return FALSE;
    if (!MenuLocate(hMenu, last, bByPosition, &refLast))
        return FALSE;
    if (!MenuLocate(hMenu, check, bByPosition, &refCheck))
        return FALSE;
    // The range is a run of items of one menu, and the checked item lies inside it.
    if (refFirst.pMenu != refLast.pMenu || refCheck.pMenu != refFirst.pMenu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The ends may come in either order: first at position 5 and last at 2 gives the run 2 to 5.
    // By command, the items between the two ends belong to the run whatever their ids are.
    const size_t iLo = std::min(refFirst.iPos, refLast.iPos);
    const size_t iHi = std::max(refFirst.iPos, refLast.iPos);
    if (refCheck.iPos < iLo || refCheck.iPos > iHi) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (size_t i = iLo; i <= iHi; ++i) {
        MENUITEM& item = refFirst.pMenu->items[i];
        if (i == refCheck.iPos) {
            item.fType |= MFT_RADIOCHECK;
            item.fState |= MFS_CHECKED;
            continue;
        }
        item.fState &= ~static_cast<UINT>(MFS_CHECKED);
    }
    return TRUE;
}

BOOL WINAPI SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked,
                               HBITMAP hBitmapChecked)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUITEMREF ref;
    if (!MenuLocate(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0, &ref))
        return FALSE;
    ref.Item().hbmpUnchecked = hBitmapUnchecked;
    ref.Item().hbmpChecked = hBitmapChecked;
    return TRUE;
}

BOOL WINAPI SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUOBJ* pMenu = MenuResolve(hMenu);
    if (pMenu == nullptr)
        return FALSE;
    // Only this menu's own items: a default in a sub-menu is set on the sub-menu.
    size_t iNew = pMenu->items.size();
    // iNew equal to the item count means no item. For (UINT)-1 it stays so, and the loop below
    // then matches no index and clears the default everywhere in this menu.
    if (uItem != static_cast<UINT>(-1)) {
        // The second condition stops at the first match, so the earliest of several items with the
        // same id becomes the default.
        for (size_t i = 0; i < pMenu->items.size() && iNew == pMenu->items.size(); ++i) {
            if (fByPos ? i == uItem : pMenu->items[i].wID == uItem)
                iNew = i;
        }
        if (iNew == pMenu->items.size()) {
            SetLastError(kErrorMenuItemNotFound);
            return FALSE;
        }
    }
    // Setting one item and clearing the rest in one pass keeps at most one default in a menu after
    // this call. An unknown item has already returned above, with the old default kept.
    for (size_t i = 0; i < pMenu->items.size(); ++i) {
        MENUITEM& item = pMenu->items[i];
        item.fState = i == iNew ? (item.fState | MFS_DEFAULT) : (item.fState & ~static_cast<UINT>(MFS_DEFAULT));
    }
    return TRUE;
}

UINT WINAPI GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUOBJ* pMenu = MenuResolve(hMenu);
    if (pMenu == nullptr)
        return static_cast<UINT>(-1);
    return MenuDefaultItemLocked(*pMenu, fByPos, gmdiFlags, 0);
}

int WINAPI GetMenuItemCount(HMENU hMenu)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUOBJ* pMenu = MenuResolve(hMenu);
    if (pMenu == nullptr)
        return -1;
    return static_cast<int>(pMenu->items.size());
}

// Answers (UINT)-1 for a bad position and also for an item that has a sub-menu handle, even if
// that sub-menu was destroyed. Only a dead menu handle sets the last error.
UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUOBJ* pMenu = MenuResolve(hMenu);
    if (pMenu == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= pMenu->items.size())
        return static_cast<UINT>(-1);
    const MENUITEM& item = pMenu->items[static_cast<size_t>(nPos)];
    if (item.hSubMenu != nullptr)
        return static_cast<UINT>(-1);
    return item.wID;
}

HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUOBJ* pMenu = MenuResolve(hMenu);
    if (pMenu == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= pMenu->items.size())
        return nullptr;
    const HMENU hSub = pMenu->items[static_cast<size_t>(nPos)].hSubMenu;
    // An item can still carry the handle of a sub-menu that was destroyed on its own; such a
    // handle is reported as null.
    return MenuFromHandle(hSub) != nullptr ? hSub : nullptr;
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUITEMREF ref;
    if (!MenuLocate(hMenu, uId, (uFlags & MF_BYPOSITION) != 0, &ref))
        return static_cast<UINT>(-1);
    const MENUITEM& item = ref.Item();
    const UINT uFlagsOut = item.fType | item.fState;
    MENUOBJ* pSub = MenuFromHandle(item.hSubMenu);
    if (pSub == nullptr)
        return uFlagsOut;
    // For a sub-menu only the low byte keeps flags; the high byte counts its items.
    const UINT cItems = static_cast<UINT>(std::min<size_t>(pSub->items.size(), 0xFF));
    // A checked popup item whose sub-menu has 3 items gives 0x0318: 3 in the high byte, MF_POPUP
    // (0x10) and MF_CHECKED (0x08) in the low one. The count is capped at 255 so that it fits its
    // byte.
    return (cItems << 8) | ((uFlagsOut | MF_POPUP) & 0xFF);
}

int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUITEMREF ref;
    if (!MenuLocate(hMenu, uIDItem, (flags & MF_BYPOSITION) != 0, &ref))
        return 0;
    const std::string& strText = ref.Item().strText;
    // Without a usable buffer the answer is the text length, without the zero. The test also keeps
    // a negative cchMax from turning into a huge unsigned size below.
    if (lpString == nullptr || cchMax <= 0)
        return static_cast<int>(strText.size());
    UINT cch = static_cast<UINT>(cchMax);
    MenuCopyText(strText, lpString, &cch);
    return static_cast<int>(cch);
}

// Fills only the members that fMask names. For text, the caller sets dwTypeData and cch
// beforehand, and cch comes back as the length or the count copied, by the rules of MenuCopyText.
BOOL WINAPI GetMenuItemInfoA(HMENU hMenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii)
{
    if (!MenuInfoSizeOk(lpmii)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUITEMREF ref;
    if (!MenuLocate(hMenu, item, fByPosition != FALSE, &ref))
        return FALSE;
    const MENUITEM& it = ref.Item();
    // hbmpItem may be written only when the caller's structure is large enough to hold it. The
    // text and bitmap bits of the newer form are ignored for the older size.
    const bool bNew = lpmii->cbSize == sizeof(MENUITEMINFOA);
    if (lpmii->fMask & (MIIM_TYPE | MIIM_FTYPE))
        lpmii->fType = it.fType;
    // Mirrors MIIM_TYPE in MenuApplyInfo: for a bitmap item dwTypeData receives the handle itself
    // and no buffer is written, and separators and owner-drawn items leave dwTypeData and cch as
    // they were.
    if (lpmii->fMask & MIIM_TYPE) {
        if (it.fType & MFT_BITMAP)
            lpmii->dwTypeData = reinterpret_cast<LPSTR>(it.hbmpItem);
        else if ((it.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)) == 0)
            MenuCopyText(it.strText, lpmii->dwTypeData, &lpmii->cch);
    }
    if (bNew && (lpmii->fMask & MIIM_STRING))
        MenuCopyText(it.strText, lpmii->dwTypeData, &lpmii->cch);
    if (bNew && (lpmii->fMask & MIIM_BITMAP))
        lpmii->hbmpItem = it.hbmpItem;
    if (lpmii->fMask & MIIM_STATE)
        lpmii->fState = it.fState;
    if (lpmii->fMask & MIIM_ID)
        lpmii->wID = it.wID;
    // The stored handle may outlive its menu, so it is looked up again and a dead one is reported
    // as null.
    if (lpmii->fMask & MIIM_SUBMENU)
        lpmii->hSubMenu = MenuFromHandle(it.hSubMenu) != nullptr ? it.hSubMenu : nullptr;
    if (lpmii->fMask & MIIM_CHECKMARKS) {
        lpmii->hbmpChecked = it.hbmpChecked;
        lpmii->hbmpUnchecked = it.hbmpUnchecked;
    }
    if (lpmii->fMask & MIIM_DATA)
        lpmii->dwItemData = it.dwItemData;
    return TRUE;
}

// Members that fMask does not name keep their values, unlike ModifyMenuA, which builds the item
// anew.
BOOL WINAPI SetMenuItemInfoA(HMENU hMenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmii)
{
    if (!MenuInfoSizeOk(lpmii)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUITEMREF ref;
    if (!MenuLocate(hMenu, item, fByPosition != FALSE, &ref))
        return FALSE;
    // Changed on a copy, so a refused sub-menu leaves the item as it was.
    MENUITEM changed = ref.Item();
    if (!MenuApplyInfo(*lpmii, &changed))
        return FALSE;
    ref.Item() = std::move(changed);
    return TRUE;
}
