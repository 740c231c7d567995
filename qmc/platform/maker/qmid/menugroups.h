// menugroups.h: the menu library's groups of run-time items (recent work, user menu entries,
// send-to targets) inside its menus, with the item data each item carries, and its pop-up menus
// shown for an identifier no range of the main frame takes.
#pragma once

#include "platform/com/dataobj.h"
#include "platform/maker/qmid/qmid.h"
#include "platform/win/imagelist.h"
#include "platform/win/shell/shell.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// The groups the main menu holds.
inline constexpr WORD kQmidGroupRecentWork = 42509;   // the recent-work list (0x7300-0x7308)
inline constexpr WORD kQmidGroupUserMenu = 42510;     // the user menu entries (0x7310-0x732F)
inline constexpr WORD kQmidGroupUserMenu2 = 42543;    // more user menu entries, same range
inline constexpr WORD kQmidGroupSendTo = 42553;       // the send-to targets (0x7A80-0x7A8F)

// The menu-library menu of the main frame; null until the menus are loaded.
extern HQMIDMENU g_hQmidAppMenu;

// One item of a group: its identifier, menu text, item flags and the item data (owned by whoever
// inserted it; removing the item hands it back).
struct QMIDGROUPITEM {
    UINT uId = 0;
    std::string strText;
    DWORD dwFlags = 0;
    void* pData = nullptr;
};

// The item data of a user menu entry (groups 42510 and 42543).
enum : int {
    kQmidUserEntryMacroFile = 1,    // a macro file to play
    kQmidUserEntryDocCommand = 4,   // a user command of the current document's template
    kQmidUserEntryAppCommand = 5,   // a user command of the program's own template
};
struct QMIDUSERENTRY {
    int nKind = 0;
    std::string strName;            // the file name (kind 1) or the user command's name
};

// The item data of a send-to entry (group 42553): an item of the user's Send To folder, as the
// owner-drawn item shows it and the command hands a document to it. Made with new by the files
// layer's menu build; CmdRemoveSendToItems deletes it.
struct QMIDSENDTOENTRY {
    std::string strTarget;                 // the item's path
    SHFILEINFOA info{};                    // its stock icon's index and its display name
    HIMAGELIST himl = nullptr;             // the system's small-icon list
    HFONT hFont = nullptr;                 // the menu font, shared by every entry: freed once
    int cxIcon = 0;                        // SM_CXSMICON, SM_CYSMICON
    int cyIcon = 0;
    UINT cchName = 0;                      // the display name's length
    UINT uId = 0;                          // 31360 + its place in the folder's enumeration
    IDropTarget* pDropTarget = nullptr;    // one reference, dropped when the entry is freed
    ~QMIDSENDTOENTRY()
    {
        if (pDropTarget != nullptr)
            pDropTarget->Release();
    }
};

// SEAM: the menu library keeps its groups in its own menu definitions and shows their items in
// the window system's menus; the stand-in keeps each group's items in a list per menu, which
// tests read back. A group exists once QmidSeamMenuAddGroup made it.
[[nodiscard]] BOOL QmidMenuGroupExists(HQMIDMENU hMenu, WORD wGroup);
// Inserts an item at position uPos of the group (0 the top; past the end appends). FALSE when the
// group does not exist or the insertion fails (g_fQmidSeamInsertFails); the data stays the
// caller's then.
BOOL QmidMenuGroupInsert(HQMIDMENU hMenu, WORD wGroup, UINT uPos, UINT uId, const std::string& strText,
                         DWORD dwFlags, void* pData);
// Removes the item of that identifier from the group and answers its data (null when there is
// no such item).
void* QmidMenuGroupRemove(HQMIDMENU hMenu, WORD wGroup, UINT uId);
// The number of items in the group (0 when it does not exist) and the item at an index (null past
// the end).
[[nodiscard]] UINT QmidMenuGroupCount(HQMIDMENU hMenu, WORD wGroup);
[[nodiscard]] const QMIDGROUPITEM* QmidMenuGroupItem(HQMIDMENU hMenu, WORD wGroup, UINT uIndex);
// The item data of the item with that identifier in the group; null when there is none.
[[nodiscard]] void* QmidMenuGroupItemData(HQMIDMENU hMenu, WORD wGroup, UINT uId);

// SEAM: shows the menu library's pop-up menu that the identifier names (flags, owner window);
// FALSE when the library has none. The stand-in records the identifier and answers
// g_fQmidSeamPopupTakes.
BOOL QmidMenuDisplayPopup(HQMIDMENU hMenu, UINT uId, DWORD dwFlags, HWND hWndOwner);

// The menu library's two tables of user commands placed on menus, bars and keys: a pick from a
// key (accelerator) is looked up in the first, any other in the second.
inline constexpr DWORD kQmidUserTableKeys = 1;
inline constexpr DWORD kQmidUserTableMenus = 2;

// SEAM: the menu bar of choice iBar (0 to 11) in the menu-bar list of the active document: its
// name, and whether it comes from the document's own store. FALSE when there is no such bar.
// The stand-in answers from g_qmidSeamMenuBars.
BOOL QmidMenuBarEntry(UINT iBar, std::string* pstrName, BOOL* pfOfDocument);

// ---- Test hooks of the stand-in ----
struct QMIDSEAMMENUBAR {
    std::string strName;
    BOOL fOfDocument = FALSE;
};
extern std::vector<QMIDSEAMMENUBAR> g_qmidSeamMenuBars;
void QmidSeamMenuAddGroup(HQMIDMENU hMenu, WORD wGroup);
// Forgets every group of the menu (their items' data are not freed).
void QmidSeamMenuDropGroups(HQMIDMENU hMenu);
extern BOOL g_fQmidSeamInsertFails;
extern BOOL g_fQmidSeamPopupTakes;
