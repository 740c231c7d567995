// menugroups.cpp: stand-ins for the menu library's item groups and pop-up menus.
// SEAM: the menu library will keep the groups in its menu definitions and mirror them into the
// window system's menus; the stand-in keeps a list per menu and group.
#include "platform/maker/qmid/menugroups.h"

#include "platform/seamhook.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

HQMIDMENU g_hQmidAppMenu = nullptr;
BOOL g_fQmidSeamInsertFails = FALSE;
BOOL g_fQmidSeamPopupTakes = FALSE;
std::vector<QMIDSEAMMENUBAR> g_qmidSeamMenuBars;

namespace {

using QmidGroupKey = std::pair<HQMIDMENU, WORD>;

std::map<QmidGroupKey, std::vector<QMIDGROUPITEM>>& QmidGroups()
{
    static std::map<QmidGroupKey, std::vector<QMIDGROUPITEM>> s_groups;
    return s_groups;
}

std::vector<QMIDGROUPITEM>* QmidFindGroup(HQMIDMENU hMenu, WORD wGroup)
{
    if (hMenu == nullptr)
        return nullptr;
    auto it = QmidGroups().find({hMenu, wGroup});
    return it != QmidGroups().end() ? &it->second : nullptr;
}

}  // namespace

BOOL QmidMenuGroupExists(HQMIDMENU hMenu, WORD wGroup)
{
    return QmidFindGroup(hMenu, wGroup) != nullptr;
}

BOOL QmidMenuGroupInsert(HQMIDMENU hMenu, WORD wGroup, UINT uPos, UINT uId, const std::string& strText,
                         DWORD dwFlags, void* pData)
{
    std::vector<QMIDGROUPITEM>* pItems = QmidFindGroup(hMenu, wGroup);
    if (pItems == nullptr || g_fQmidSeamInsertFails)
        return FALSE;
    const size_t at = std::min<size_t>(uPos, pItems->size());
    pItems->insert(pItems->begin() + static_cast<std::ptrdiff_t>(at), QMIDGROUPITEM{uId, strText, dwFlags, pData});
    return TRUE;
}

void* QmidMenuGroupRemove(HQMIDMENU hMenu, WORD wGroup, UINT uId)
{
    std::vector<QMIDGROUPITEM>* pItems = QmidFindGroup(hMenu, wGroup);
    if (pItems == nullptr)
        return nullptr;
    auto it = std::find_if(pItems->begin(), pItems->end(), [uId](const QMIDGROUPITEM& i) { return i.uId == uId; });
    if (it == pItems->end())
        return nullptr;
    void* pData = it->pData;
    pItems->erase(it);
    return pData;
}

UINT QmidMenuGroupCount(HQMIDMENU hMenu, WORD wGroup)
{
    const std::vector<QMIDGROUPITEM>* pItems = QmidFindGroup(hMenu, wGroup);
    return pItems != nullptr ? static_cast<UINT>(pItems->size()) : 0;
}

const QMIDGROUPITEM* QmidMenuGroupItem(HQMIDMENU hMenu, WORD wGroup, UINT uIndex)
{
    const std::vector<QMIDGROUPITEM>* pItems = QmidFindGroup(hMenu, wGroup);
    if (pItems == nullptr || uIndex >= pItems->size())
        return nullptr;
    return &(*pItems)[uIndex];
}

void* QmidMenuGroupItemData(HQMIDMENU hMenu, WORD wGroup, UINT uId)
{
    const std::vector<QMIDGROUPITEM>* pItems = QmidFindGroup(hMenu, wGroup);
    if (pItems == nullptr)
        return nullptr;
    for (const QMIDGROUPITEM& item : *pItems)
        if (item.uId == uId)
            return item.pData;
    return nullptr;
}

BOOL QmidMenuDisplayPopup(HQMIDMENU /*hMenu*/, UINT uId, DWORD /*dwFlags*/, HWND /*hWndOwner*/)
{
    EngSeamRecord("QmidMenuDisplayPopup", static_cast<LONG>(uId));
    return g_fQmidSeamPopupTakes;
}

void QmidSeamMenuAddGroup(HQMIDMENU hMenu, WORD wGroup)
{
    if (hMenu != nullptr)
        QmidGroups()[{hMenu, wGroup}];
}

void QmidSeamMenuDropGroups(HQMIDMENU hMenu)
{
    auto& groups = QmidGroups();
    for (auto it = groups.begin(); it != groups.end();)
        it = it->first.first == hMenu ? groups.erase(it) : std::next(it);
}

BOOL QmidMenuBarEntry(UINT iBar, std::string* pstrName, BOOL* pfOfDocument)
{
    if (iBar >= g_qmidSeamMenuBars.size())
        return FALSE;
    *pstrName = g_qmidSeamMenuBars[iBar].strName;
    *pfOfDocument = g_qmidSeamMenuBars[iBar].fOfDocument;
    return TRUE;
}
