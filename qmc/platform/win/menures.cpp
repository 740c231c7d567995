// menures.cpp: LoadMenuA and LoadMenuW, menus built from the menu resources of the language
// resource library.
#include "platform/win/menu.h"

#include "platform/maker/wres/resmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <cstdio>
#include <memory>

namespace {

// Appends the items to hMenu, making a pop-up menu for each pop-up item. False when the menu
// calls refuse (the caller destroys what was built).
bool MenuAppendResourceItems(HMENU hMenu, const std::vector<RESMENUITEM>& items)
{
    for (const RESMENUITEM& item : items) {
        if ((item.fFlags & kResMenuSeparator) != 0) {
            if (!AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr))
                return false;
            continue;
        }
        const UINT uState = ((item.fFlags & kResMenuGrayed) != 0 ? MF_GRAYED : 0u) |
                            ((item.fFlags & kResMenuChecked) != 0 ? MF_CHECKED : 0u);
        if ((item.fFlags & kResMenuPopup) == 0) {
            if (!AppendMenuA(hMenu, MF_STRING | uState, item.wId, item.strText.c_str()))
                return false;
            continue;
        }
        const HMENU hPopup = CreatePopupMenu();
        if (hPopup == nullptr)
            return false;
        if (!AppendMenuA(hMenu, MF_POPUP | uState, reinterpret_cast<UINT_PTR>(hPopup), item.strText.c_str())) {
            DestroyMenu(hPopup);
            return false;
        }
        if (!MenuAppendResourceItems(hPopup, item.items))
            return false;
    }
    return true;
}

HMENU MenuLoadNumber(UINT uNumber)
{
    DWORD cb = 0;
    const std::unique_ptr<void, void (*)(LPVOID)> pData(WresLoadData(kResModuleMenus, uNumber, &cb), WresFreeData);
    if (pData == nullptr)
        return nullptr;                                  // WresLoadData said why
    std::vector<RESMENUITEM> items;
    std::string strError;
    if (!ResDecodeMenu(static_cast<const uint8_t*>(pData.get()), cb, items, strError)) {
        std::fprintf(stderr, "quillmark: menu resource %u refused: %s\n", uNumber, strError.c_str());
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    const HMENU hMenu = CreateMenu();
    if (hMenu == nullptr)
        return nullptr;
    if (!MenuAppendResourceItems(hMenu, items)) {
        DestroyMenu(hMenu);
        return nullptr;
    }
    return hMenu;
}

}  // namespace

HMENU WINAPI LoadMenuA(HINSTANCE, LPCSTR lpMenuName)
{
    // The resources are numbered; a menu named by a string has no counterpart.
    if (lpMenuName == nullptr || !IS_INTRESOURCE(lpMenuName)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return MenuLoadNumber(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpMenuName)));
}

HMENU WINAPI LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName)
{
    if (lpMenuName == nullptr || !IS_INTRESOURCE(lpMenuName)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return LoadMenuA(hInstance, reinterpret_cast<LPCSTR>(lpMenuName));
}
