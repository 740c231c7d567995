// hyperfollow.h: following hyperlinks: the browser for addresses, macros, jumps to bookmarks in
// this or another document, the jump history that returns go back along, the click test and the
// tip that describes a link under the mouse.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct QMFNAME;

inline constexpr size_t kHypHistoryMax = 20;

// One origin of a jump: the followed link's packets and the name of the document that held it
// (a copy, null for an untitled document).
struct HYPHISTENTRY {
    WORD wFile;
    WORD wBookmark;
    QMFNAME* pDocName;
};
// The state of following: the jump history (oldest first), the pending marker the click set
// (kEngMarkNone for none) and the flags of a run.
struct HYPFOLLOWSTATE {
    HYPHISTENTRY aHistory[kHypHistoryMax];
    size_t cHistory;
    BYTE hPending;
    BYTE fJumping;
    BYTE fReturning;
    BYTE fFollowing;           // read by the bookmark service
    WORD wTipFile;             // the packets of the last tip shown
    WORD wTipBookmark;
    BYTE fTipShown;
    LONG alTipRecord[3];       // the hit record the last hover read: its line, line start, count
};
extern HYPFOLLOWSTATE g_hypFollow;

// Errors and texts of following.
inline constexpr int kHypErrTargetMissing = 3787;
inline constexpr int kHypErrCannotOpen = 3806;
inline constexpr int kHypErrCannotSave = 2807;
inline constexpr UINT kHypMsgSaveBeforeJump = 3976;
inline constexpr UINT kHypMsgSaveStyle = 0x223;
inline constexpr WORD kHypNoticeBookmarkMissing = 20611;
inline constexpr UINT kHypTipLink = 2813;
inline constexpr UINT kHypTipButton = 2814;
inline constexpr UINT kHypTipExtra = 2815;
// Our own question before a macro from outside the user's macro folders plays.
inline constexpr UINT kHypMsgForeignMacro = 2816;

// Pushes an origin (the name copied); a full history drops its oldest entry.
void HypPushHistory(WORD wFile, WORD wBookmark, const QMFNAME* pDocName);
// Frees every entry's name and empties the history.
void HypFreeHistory();
// Returns to the pending marker and frees it (nothing when none is set).
void HypReturnToPending();

int HypertextExecute(CQMToken* pToken);
int HypertextReturnFrom(CQMToken* pToken);
// Product commands 382 and 381.
int HypFollowCommand(CQMToken* pToken);
int HypReturnCommand(CQMToken* pToken);
// Query 0x415A.
TOKENPARAM* envHypertextLast(WORD wNumber, TOKENPARAM* pArgs, int cArgs, int* pnCount);

// Makes the named document current, opening it when no window holds it; 0, or the error code.
int HypOpenTargetDocument(const char* pszName);
// Asks whether to save a changed document before a jump: 1 go on (saved, or unchanged), -1 go
// on without saving, 0 stop.
int HypAskSaveBeforeJump(BOOL fLeaveSubdoc);
// 1 when a click at the insertion point follows the link it stands in; 0 when links are not
// active, it stands in none, or only the link's end code follows (stepped over with fStepOverEnd).
int HypClickInLink(BOOL fStepOverEnd);
// Shows the tip of a link under the mouse once (x, y in the window's client pixels); kind 1 a
// text link, 2 a button. A link without a file shows a tip only for a bookmark the document has
// that is offered for links. Answers 1 when a tip was shown.
int HypShowTip(HWND hWnd, int x, int y, int nKind, WORD wFile, WORD wBookmark, WORD wExtra);
// The document window's hover over a text link: the link of the hit record (0x34D4, the
// formatted position, the code count) on line iLine of the display lists (the start code the
// count names, or the link the line began in) is read where it stands, the insertion point
// staying, and its tip shown (HypShowTip, kind 1). The same record of the same line as the last
// one reads nothing again. 1 when a tip was shown.
int HypShowTipAt(HWND hWnd, int x, int y, const TOKENPARAM* pCells, LONG iLine);
// The document window's hover over box wBox that carries a link: its tip (HypShowTip, kind 2).
// 1 when a tip was shown.
int HypShowBoxTipAt(HWND hWnd, int x, int y, WORD wBox);
// The mouse left every link: the tip memory is cleared, so a link shows its tip again when the
// mouse comes back to it.
void HypForgetTip();
