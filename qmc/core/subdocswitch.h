// subdocswitch.h: the window's sub-document switch, the frame title's restoration, the
// position-marker run and the bookmark-position commands.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

enum : WORD {
    kCmdShowPosition = 289,
};
// The status message shown on returning to the document's main text.
inline constexpr UINT kAppStrMainTextStatus = 5497;

// Brings the window's sub-document editing state in line with the engine: leaves wLeftKind,
// the kind the window shows, and enters the engine's current kind (query 0x4190). Nothing when
// the query fails, or when the two kinds are equal, not a box (10, 11) and the engine's state
// word reads 2. With nOption set a box left kind is taken as the current kind.
void EngSubDocSwitch(WORD wLeftKind, int nOption);
// The sub-document a command that may leave it remembers (the engine's current kind, query
// 0x4190, and the find option bit 0x04 of the sub-document state), to switch back into it
// afterwards; fKnown is false when the query answered no number.
struct ENGSUBDOCRETURN {
    WORD wKind;
    int nOption;
    bool fKnown;
};
[[nodiscard]] ENGSUBDOCRETURN EngSubDocRemember();
// EngSubDocSwitch with what was remembered; nothing when the kind was not known.
void EngSubDocReturn(const ENGSUBDOCRETURN& where);
// Sends a BookmarkFind token, remembering the sub-document kind the window shows and the find
// option; when it finds the bookmark, EngBookmarkFindSwitchEnd (at once with fSwitchNow) moves the
// window's editing state to the sub-document the bookmark lies in. Answers the send's result.
int EngBookmarkFindSwitch(CQMToken& find, BOOL fSwitchNow);
void EngBookmarkFindSwitchEnd();
// Cuts the current document window's title to the length of its document part and, unless a
// sub-document with its own status (bits 0x03) is edited, shows status message 5497.
void EngRestoreFrameTitle();
// Marks the cursor's place, runs the operation with the value and returns to the place.
void EngRunAtMark(void (*pfnOperation)(LONG), LONG lValue);
// ZadudezevSet creates a bookmark at the cursor; ZadudezevFind finds it and switches the
// window to the sub-document it lies in. Both between the status notifications; other numbers
// answer -93.
int CmdZadudezev(CQMToken* pToken);
