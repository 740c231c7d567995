// bookmarkseams.h: the bookmark packets and the move to a bookmark, as the notes-database
// exchange calls them, until the reference tools land.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

struct PFXAREA;

// The packet type of bookmarks.
inline constexpr BYTE kRefPacketBookmark = 9;
// Bit of a bookmark packet's byte 2: the bookmark is not a named one of the user's.
inline constexpr BYTE kRefBookmarkHidden = 0x80;

// The bookmark's name: FALSE when the packet holds none that can be read.
BOOL RefBookmarkName(PFXAREA* pArea, DWORD dwId, std::u16string* pstrName);
// Moves the cursor to the bookmark's start; FALSE when its code is not found.
BOOL RefGotoBookmark(DWORD dwId);

// SEAM: a bookmark packet has one use left: the reference tools set its flag (the bookmark is no
// longer anchored in the text). Records its call with the packet id.
void RefBookmarkLastUse(DWORD dwId);
