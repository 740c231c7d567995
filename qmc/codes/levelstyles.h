// levelstyles.h: the rules that tie styles to outline levels: the system style of a level, the
// use counts of level styles, a line break typed in a styled paragraph, the hard return command
// and StyleSystemOn.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Notices of these commands.
inline constexpr WORD kStyNoticeNoStyle = 0x5002;
inline constexpr WORD kStyNoticeEmptyPacket = 0x5003;
// The packet byte of an empty style packet.
inline constexpr BYTE kStyEmptyPacket = 0xFF;
// Bit 0x02 of the quiet flags: the style commands queue no notices.
inline constexpr BYTE kStyQuietNotices = 0x02;
// The command that leaves the following style pending (no automation name).
inline constexpr WORD kStyCmdReturnPending = 0x0395;

// Moves the cursor back, raw, to the start of its paragraph: after the hard break that ends the
// paragraph before (a soft break only wraps a line), or to the top; the count of bytes stepped
// back.
DWORD StyStepBackToParagraphStart();
// The system style of level iLevel (0 to 8) of an outline of these flags: base + level for levels
// 0 to 7, the ninth-level table's for 8.
[[nodiscard]] BYTE StyOutlineLevelSystemStyle(BYTE bFlags, int iLevel);
// Moves the use counts of level styles to a definition's new level ids (nine: levels 1 to 8 and
// the ninth): the ids the packet held before are read (levels 1 to 8 from data offset 2, the
// ninth from its companion's word at 4; all 0 for packet 0 or a packet of size 1), and for each
// level whose id changes the new style gets one use and the old one gives one back.
void StyOutlineUpdateLevelUses(WORD wDefinition, const WORD awNew[9]);
// 0x5003 when the packet byte says the packet is empty (0xFF), else 0.
[[nodiscard]] WORD StyRefuseEmptyPacket(BYTE bPacket);

// The following style of style wId in *pwNext: its link; with no link, no following style unless
// the definition's flag 0x04 is set (*pwNext 0: the style only ends), and with flag 0x08 as well
// the style follows itself. 1 (no following style) when the definition cannot be read.
[[nodiscard]] int StyNextStyle(WORD wId, WORD* pwNext);
// Steps back over the current paragraph from the cursor (which comes back): 1 at a break or the
// top first, or at a code that may not stand here; at a paragraph number end, bit 1 of its begin
// code's flag byte; at a style end 0x07DD, 0 when the paragraph style in effect is a level style
// of the current outline (else 1); at 0x0BDD the same for the 0x0ADD code's style.
[[nodiscard]] int StyParagraphNumberAutoBefore();
// The style rule of a break typed as command wCommand (0x0056 hard page 0xC7, 0x0057 hard column
// 0xC9, any other a hard return 0xCC): continues, ends or chains the paragraph style in effect.
// 1 when it has inserted the break (or, for 0x0395, whether a following style is pending); 0 when
// the caller inserts the break.
[[nodiscard]] int StyLineBreakWithStyle(WORD wCommand);
// The level (0 to 8) whose level style wStyle is in the list in effect (the formatter's current
// outline): a level's own style, or for a level that names none, its kind's system style; -1 when
// it is none of them.
[[nodiscard]] int StyListLevelOfStyle(WORD wStyle);
// In a paragraph whose style is a level style of the list in effect, that style is taken off
// with its codes and off code (kept for undo); the cursor keeps its place in the text. 1 when done.
int StyBodyTextLevelStyleOff();
// At the start of a list item's text (just behind its number and the tab after it) the item's
// number goes: its level style is taken off with the number and tab it brought, and the paragraph
// is plain. 1 when done.
int StyListItemNumberOff();
// The style layer's part of a typed break: StyLineBreakWithStyle.
[[nodiscard]] int StyHandleReturn(WORD wCommand);

// The style in force at the cursor: the open style, else the style whose on code opens the
// cursor's paragraph (read back to the paragraph's start); 0 for none.
[[nodiscard]] WORD StyStyleInEffect();

// StyleSystemOn (0x00D7; Style, Action, a third integer): switches a named, system or variable's
// style on at the cursor. Notices 0x5002, 0x5003 and the variable lookup's; answers 0.
int StyleSystemOn(CQMToken* pToken);
