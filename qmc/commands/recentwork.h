// recentwork.h: the recent-work list: the documents last opened, shown as items 0x7300 to 0x7308
// of the main menu's group 42509 and kept in the registry under the suite's "Last Opened" key.
#pragma once

#include "platform/maker/qmid/qmid.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

#include <string>

// The item data of a recent-work menu item.
struct RECENTWORK {
    std::string strPersistent;   // the name that identifies the document across runs
    std::string strLaunch;       // the file name that opens it
    std::string strTitle;        // its full title
    std::string strDisplay;      // the name the menu shows
    FILETIME ftStamp{};          // when it was added (100-ns ticks since 1601, UTC)
};

// The four names of a document, as the file-name layer gives them.
struct RECENTWORKNAMES {
    const char* pszPersistent;
    const char* pszLaunch;
    const char* pszTitle;
    const char* pszDisplay;
};

inline constexpr UINT kCmdRecentWorkFirst = 0x7300;
inline constexpr UINT kCmdRecentWorkMax = 9;            // identifiers 0x7300 to 0x7308
inline constexpr DWORD kCmdRecentWorkItemFlags = 0x100400;

// The registry key of the list, built once and kept:
// "HKEY_CURRENT_USER\Software\Tavix\Omnifold\10\Recent Work\Quillmark\Last Opened".
[[nodiscard]] const std::string& CmdRecentWorkKeyPath();

// The menu text of an entry: the display name with each ampersand doubled, cut (with "...") to a
// quarter of the screen's width in the menu font, half on a screen 800 pixels wide or less.
[[nodiscard]] std::string CmdRecentWorkMenuText(const std::string& strDisplay);

// Inserts an entry at the top of the list: an entry with the same persistent name (letters
// compared without case) goes first; a full list drops its last entry. FALSE when the main menu
// has no recent-work group or the menu refuses the item (nothing changes then).
BOOL CmdInsertRecentWork(const RECENTWORK& entry);
// Adds a document by its four names (each must be non-empty) with the current time at the top
// and saves the list. 0; -96 when the entry cannot be made or inserted.
int CmdAddRecentWork(const RECENTWORKNAMES& names);
// Adds the named file to the list (CmdAddRecentWork, the path as each of its names) when the
// recent-file setting is on. 1, also with the setting off; -96 for a name without a path or an
// entry the list refuses.
int CmdAddRecentFile(const QMFNAME* pName);
// Fills the list from the registry (only with recent work shown in the menu, and a group to
// fill): once the key opens the menu is cleared, the sub-keys "a" to "i" are read and "a" ends at
// the top. An entry that cannot be read whole is skipped; a key that does not open leaves the
// menu as it was.
void CmdLoadRecentWork();
// Writes the list to the registry: the key is made afresh with one sub-key per entry ("a" the
// top), a launch-name value per letter and "MRUList" with the letters in menu order.
void CmdSaveRecentWork();
// Removes every entry of the menu's list; with fErase also deletes the registry key and sends
// PrefSave.
void CmdClearRecentWork(HQMIDMENU hMenu, BOOL fErase);
// Opens entry uId (0x7300 + n) with FileOpen, the file layer's recent-open flag raised for the
// time of it; an entry whose open answers neither 0 nor -97 is removed and the list saved. The
// open's answer; -96 for an identifier without an entry.
int CmdOpenRecentWork(UINT uId);
