// hyperlinks.h: hyperlinks in the document: the start and end codes around a link's text, the
// link of a button box, and the commands that make, change, remove, find and report them.
#pragma once

#include "engine/tokenparam.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;
struct QMFNAME;

// The codes: group 0xD4, subgroup 0x34 opens a link's text, 0x36 ends it.
inline constexpr BYTE kHypGroup = 0xD4;
inline constexpr BYTE kHypStartSubgroup = 0x34;
inline constexpr BYTE kHypEndSubgroup = 0x36;
inline constexpr WORD kHypStartCode = 0x34D4;
inline constexpr WORD kHypEndCode = 0x36D4;
// The start code's flags byte: a packet list follows, and it opens a pair.
inline constexpr BYTE kHypStartFlags = 0x82;
// The box codes that can carry a link (also met as the words 0x1DF and 0x2DF).
inline constexpr BYTE kHypBoxLead = 0xDF;

// The box command (289) that ends a box edit.
inline constexpr WORD kHypCmdBoxEndEdit = 0x121;
// Its State: the box's edit ends with Save, so that a new button and its link stay (Cancel would
// remove a new box and drop what the command changed in a selected one).
inline constexpr LONG kHypBoxEndSave = 1;

// Packet types of a link.
inline constexpr BYTE kHypPktFile = 7;
inline constexpr BYTE kHypPktBookmark = 23;
inline constexpr BYTE kHypPktExtra = 95;

// Actions stored in the code.
inline constexpr BYTE kHypActionGoTo = 1;
inline constexpr BYTE kHypActionMacro = 2;

// The engine notices of the commands.
inline constexpr WORD kHypNoticeExists = 20;        // a link exists already, or a selection is on
inline constexpr WORD kHypNoticeBadParams = 21;     // parameters that do not fit the action
inline constexpr WORD kHypNoticeNoLink = 20617;     // no hyperlink here
inline constexpr WORD kHypNoticeNoNext = 20618;
inline constexpr WORD kHypNoticeNoPrevious = 20619;
// The packet store's failure to make or write a packet.
inline constexpr WORD kHypNoticePacketFailed = 1;

// The most 16-bit characters with terminator of a bookmark or extra text that the record keeps
// (514 bytes).
inline constexpr size_t kHypTextChars = 257;

// What the commands build from their parameters.
struct HYPSPEC {
    BYTE bCount = 2;           // packets that follow: 2, or 3 with the extra text
    WORD wFile = 0;            // type 7: the target's name (or the macro's)
    WORD wBookmark = 0;        // type 23: the bookmark's name, 16-bit
    WORD wExtra = 0;           // type 95: the extra text, 16-bit
    BYTE bAction = kHypActionGoTo;
};

// What the reader returns.
struct HYPRECORD {
    BYTE bMacro;                       // 1 when the action is not 1
    QMFNAME* pTarget;                  // a copy of the target's name (wdupQMFNAME), or null
    WCHAR16 wzBookmark[kHypTextChars];
    WCHAR16 wzExtra[kHypTextChars];
    BYTE bAppearance;                  // 0 as read, for text and button links alike
    WORD wFile;
    WORD wBookmark;
    WORD wExtra;
    BYTE fBox;                         // read from a box's link, not from a start code
};
// Conversions between the engine's 16-bit texts and UTF-8.
[[nodiscard]] std::string HypWideToUtf8(LPCWSTR16 pwz);
[[nodiscard]] std::vector<WCHAR16> HypUtf8ToWide(const std::string& s);
// Reads a 16-bit text packet into pwz (cch characters with the terminator), never past the
// packet's size nor the buffer; a text without a terminator is terminated within the buffer.
// Packet 0 gives an empty text. False when the packet cannot be read.
bool HypReadTextPacket(WORD wId, WCHAR16* pwz, size_t cch);
// Moves the insertion point to the raw text offset with formatting, through a marker laid there.
void HypMoveToOffset(DWORD dwTarget);
// Frees the record's name and clears it.
void HypFreeRecord(HYPRECORD* pRec);

// The start code's list and data as EngInsertCode takes them (flags, count, the packets, the
// action) and its size argument: 14 with two packets, 16 with three.
[[nodiscard]] UINT HypStartCodeImage(const HYPSPEC& spec, BYTE* pOut);

// 1 while the insertion point is inside a text link: after a start code that no end code has
// closed yet.
[[nodiscard]] int HypInsideLink();
struct BOXHYPLINK;
// Whether a box's link record holds a link: enabled, a kind in its low three bits, a packet.
[[nodiscard]] BOOL HypBoxHasLink(const BOXHYPLINK& link);
// Whether a box code after the cursor, or the selected box, carries a link (HypBoxHasLink).
[[nodiscard]] int HypBoxSelectedWithLink();
[[nodiscard]] int HypBoxAtCursorWithLink();
// 1 when there is no link at the insertion point in either direction: not inside one, and no
// start code or linked box right after it.
[[nodiscard]] int HypNoneAtCursor();
// Moves the insertion point back to the start code of the link it stands in (before that code);
// 0 when it is in none (nothing moves).
int HypToStart();
// Moves the insertion point past the end code of the link it stands in; 0 when in none.
int HypToEnd();
// Search code by code from the insertion point for a start code or a linked box, moving there
// (before the code); 0 when none (nothing moves).
int HypFindNext();
// The raw offset before the next (fForward) or previous link position from the cursor; with
// fSkipHere a link position right after the cursor (past its state marks) is passed over first.
// -1 when none. The cursor stays.
[[nodiscard]] LONG HypScanForLink(bool fForward, bool fSkipHere);
int HypFindPrevious();

// Reads the link of the selected box, or of the code after the insertion point. 0, 1 when no
// link is there, or the packet failure notice code when a packet cannot be read.
int HypReadAtCursor(HYPRECORD* pRec);
// Reads the link's target, action and kind from the token. 0, or 21.
int HypParseParameters(const CQMToken& tok, HYPSPEC* pSpec, BOOL* pfButton);
// Inserts the start code at the insertion point (around the selection when one is on); 1 when
// the insertion fails.
int HypInsertCode(const HYPSPEC& spec);
// A packet of the type holding the 16-bit text and its terminator; 0 (notice queued) on failure.
WORD HypNewTextPacket(BYTE bType, LPCWSTR16 pwzText);
// A bookmark link at the insertion point, used by the reference tools: 1 inside a link or on
// a failure, else 0.
int HypInsertBookmarkLink(WORD wFilePacket, LPCWSTR16 pwzBookmark);

// Commands 375 to 380.
int HypertextCreate(CQMToken* pToken);
int HypertextEdit(CQMToken* pToken);
int Hypertext(CQMToken* pToken);
int HypertextNext(CQMToken* pToken);
int HypertextPrevious(CQMToken* pToken);
int HypertextDelete(CQMToken* pToken);
// Queries 0x415C and 0x415B.
TOKENPARAM* HypertextInfo(WORD wNumber, TOKENPARAM* pArgs, int cArgs, int* pnCount);
TOKENPARAM* envHypertextType(WORD wNumber, TOKENPARAM* pArgs, int cArgs, int* pnCount);
