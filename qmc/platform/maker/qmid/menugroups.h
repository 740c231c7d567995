// menugroups.h: the pop-ups of the program's menu that hold items made at run time (recent
// work, user menu entries, send-to targets), with the item data each item carries;
// the user-command tables.
#pragma once

#include "platform/com/dataobj.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/win/imagelist.h"
#include "platform/win/shell/shell.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// The pop-ups of the program's menu that hold run-time items, by identifier (the item
// operations of qmidmenu.h take them as the sub-menu).
inline constexpr WORD kQmidGroupRecentWork = 42509;   // the recent-work list (0x7300-0x7308)
inline constexpr WORD kQmidGroupUserMenu = 42510;     // the user menu entries (0x7310-0x732F)
inline constexpr WORD kQmidGroupUserMenu2 = 42543;    // more user menu entries, same range
inline constexpr WORD kQmidGroupSendTo = 42555;       // Send To (PublishToMenuMenu): the targets 0x7A80-0x7A8F

// The menu-library menu of the main frame; null until the menus are loaded.
extern HQMIDMENU g_hQmidAppMenu;

// The item data of a user menu entry (pop-ups 42510 and 42543).
enum : int {
    kQmidUserEntryMacroFile = 1,    // a macro file to play
    kQmidUserEntryDocCommand = 4,   // a user command of the current document's template
    kQmidUserEntryAppCommand = 5,   // a user command of the program's own template
};
struct QMIDUSERENTRY {
    int nKind = 0;
    std::string strName;            // the file name (kind 1) or the user command's name
};

// The item data of a send-to entry (pop-up 42555): an item of the user's Send To folder, as the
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

// The menu library's two tables of user commands placed on menus, bars and keys: a pick from a
// key (accelerator) is looked up in the first, any other in the second.
inline constexpr DWORD kQmidUserTableKeys = 1;
inline constexpr DWORD kQmidUserTableMenus = 2;
