// ctxmaps.cpp: the stack of context-menu command maps.
#include "core/ctxmaps.h"

#include "core/app.h"
#include "core/token.h"
#include "platform/win/heap.h"
#include "platform/win/menu.h"
#include "platform/win/resource.h"

namespace {

// Each successful load pushes one heap record that owns its menu, lookups search only the newest
// record, and a pop frees menu and record together. Every successful load therefore needs one
// matching pop, made after the pick has been looked up.
MENUMAP* s_pTop = nullptr;

// Low byte first: bytes 34 12 give 0x1234, at any alignment.
WORD ReadU16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// Reads the map resource into the record: false when it is missing, shorter than its count
// says, or holds more entries than the record has room for.
bool ReadMap(HINSTANCE hInstance, UINT uMenu, MENUMAP* pMap)
{
    const HRSRC hRes = FindResourceA(hInstance, MAKEINTRESOURCEA(uMenu), RT_RCDATA);
    if (hRes == nullptr)
        return false;
    const DWORD cb = SizeofResource(hInstance, hRes);
    const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(hInstance, hRes)));
    if (p == nullptr || cb < 2)
        return false;
    const WORD n = ReadU16(p);
    // Checked before anything is copied, so neither the array nor the resource is overrun: 3
    // entries need 2 + 12 = 14 bytes.
    if (n > kMenuMapMaxEntries || 2 + 4 * static_cast<DWORD>(n) > cb)
        return false;
    pMap->cEntries = n;
    // Entry 1 has its item at byte 6 and its command at byte 8.
    for (WORD i = 0; i < n; ++i)
        pMap->aEntries[i] = {ReadU16(p + 2 + 4 * i), ReadU16(p + 4 + 4 * i)};
    return true;
}

} // namespace

HMENU AppLoadMappedMenu(HINSTANCE hInstance, UINT uMenu)
{
    const HMENU hMenu = LoadMenuA(hInstance, MAKEINTRESOURCEA(uMenu));
    const HMENU hPopup = hMenu != nullptr ? GetSubMenu(hMenu, 0) : nullptr;
    auto* pMap = static_cast<MENUMAP*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, sizeof(MENUMAP)));
    // The record is linked only after every test passes, so a failure just frees what was
    // obtained.
    if (hPopup == nullptr || pMap == nullptr || !ReadMap(hInstance, uMenu, pMap)) {
        if (pMap != nullptr)
            HeapFree(AppHeap(), 0, pMap);
        if (hMenu != nullptr)
            DestroyMenu(hMenu);
        return nullptr;
    }
    // The parent is kept because destroying it also destroys the returned pop-up.
    pMap->hMenu = hMenu;
    pMap->pNext = s_pTop;
    s_pTop = pMap;
    return hPopup;
}

int AppMappedMenuCommand(UINT uItem, LPARAM /*lParam*/)
{
    if (s_pTop == nullptr)
        return 0;
    for (WORD i = 0; i < s_pTop->cEntries; ++i) {
        const MENUMAPENTRY& e = s_pTop->aEntries[i];
        // With duplicate identifiers the first entry wins.
        if (e.wItem != uItem)
            continue;
        if (e.wCommand != 0) {
            CQMToken tok(e.wCommand);
            tok.Send();
        }
        return 1;
    }
    return 0;
}

void AppPopMappedMenu()
{
    MENUMAP* pMap = s_pTop;
    if (pMap == nullptr)
        return;
    // Unlinked first, since pNext lies in the record about to be freed.
    s_pTop = pMap->pNext;
    DestroyMenu(pMap->hMenu);
    HeapFree(AppHeap(), 0, pMap);
}

const MENUMAP* AppTopMappedMenu() { return s_pTop; }
