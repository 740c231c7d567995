// bookmarkseams.h: the bookmark packets and the move to a bookmark, as the notes-database
// exchange calls them, until the reference tools land.
#pragma once

#include "reference/genbits.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

struct PFXAREA;

// Bit of a bookmark packet's byte 2: the bookmark is not a named one of the user's.
inline constexpr BYTE kRefBookmarkHidden = 0x80;

// The bookmark's name: FALSE when the packet holds none that can be read.
BOOL RefBookmarkName(PFXAREA* pArea, DWORD dwId, std::u16string* pstrName);
// Moves the cursor to the bookmark's start; FALSE when its code is not found.
BOOL RefGotoBookmark(DWORD dwId);

class CQMToken;
// A bookmark's entry in the document's bookmark table: its flag byte.
struct REFBOOKMARKENTRY {
    BYTE bFlags;
};
// The flag of a bookmark that is not offered as the target of a link.
inline constexpr BYTE kRefBookmarkNotForLinks = 0x04;
// SEAM: the key of the bookmark that the token's parameter 0 names (a 16-bit text), 0 when the
// document has none of that name. The reference tools will look the name up in their bookmark
// table; the stand-in walks the document's bookmark packets (the layout above), the key being
// the packet's id.
[[nodiscard]] WORD RefFindBookmark(const CQMToken* pToken);
// SEAM: the document's bookmark table, with *ppEntry at the entry of the key; null (and *ppEntry
// null) when there is none. The stand-in's table is the document's packet area and its entry the
// packet's flag byte (byte 2), valid until the next call.
const void* RefGetBookmarkEntry(WORD wKey, const REFBOOKMARKENTRY** ppEntry);

// SEAM: a bookmark packet has one use left: the reference tools set its flag (the bookmark is no
// longer anchored in the text). Records its call with the packet id.
void RefBookmarkLastUse(DWORD dwId);

// What the bookmark list answers; tests set it.
struct REFBOOKMARKLISTSEAMS {
    std::vector<WORD> ids;     // the bookmark packets of the list
};
extern REFBOOKMARKLISTSEAMS g_refBookmarkListSeams;
// SEAM: the bookmark packets of the list that envBookmarkList keeps (g_refBookmarkListSeams);
// the reference tools will keep it from the document's bookmark packets.
[[nodiscard]] const std::vector<WORD>& RefBookmarkList();

// SEAM: while set, the bookmark commands report nothing for a bookmark they cannot find (the
// template fill looks bookmarks up by number and skips the missing ones). The reference tools
// will read it; nothing reads it yet.
extern BOOL g_fRefQuietBookmark;
