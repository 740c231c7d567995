// sendto.h: the File menu's Send To entries: the items of the user's Send To folder, listed as
// owner-drawn items of the menu library's send-to group, and the hand-over of a temporary copy
// of the document to the chosen item's drop target.
#pragma once

#include "platform/com/dataobj.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/win/menu.h"

#include <string>

using SENDTOITEM = QMIDSENDTOENTRY;

inline constexpr UINT kFilSendToFirstId = 31360;
inline constexpr UINT kFilSendToMaxEntries = 16;
inline constexpr WORD kFilSendToPopup = 42555;   // PublishToMenuMenu, shown by the send-to group

// Reads the Send To folder and inserts its items into the menu's send-to group: at most the first
// 16 items of the folder's enumeration (identifiers 31360 on, in that order), without those that
// take no drop, sorted by display name ignoring case, then a separator. Nothing, not even the
// separator, without items. Answers the number of entries inserted.
UINT FilSendToBuildMenu(HQMIDMENU hMenu);
// The owner-draw handlers of identifiers 31360 to 31375: the size (the name's extent in the menu
// font plus twice the icon width; the taller of icon and text) and the drawing.
void FilSendToMeasureItem(HWND hWnd, MEASUREITEMSTRUCT* pmis);
void FilSendToDrawItem(const DRAWITEMSTRUCT* pdis);
// Releases the entries' drop targets and their shared font; the items and their data stay for
// CmdRemoveSendToItems, which takes them out.
void FilSendToFreeMenu(HQMIDMENU hMenu);

// The data object (CF_HDROP) of a file in a folder, or null; the caller releases it.
IDataObject* FilGetFileDataObject(const std::string& strFolder, const std::string& strFile);
// Hands the data object to the drop target of the entry: DragEnter with key state MK_LBUTTON,
// point (0, 0) and DROPEFFECT_COPY, then Drop when the target takes a copy. FALSE when the entry
// has no target or the target refuses.
BOOL FilSendToDrop(UINT uId, IDataObject* pDataObj);
// The end of an entry's command, once the document is saved: a temporary copy of the document's
// file, its data object and the drop. A copy that cannot be made is reported (owner hWndOwner)
// and nothing is dropped. FALSE when nothing was handed over.
BOOL FilSendToTarget(UINT uId, const char* pszFile, HWND hWndOwner = nullptr);
