// formatcodes.h: the commands that each put one formatting code at the insertion point, and the
// state functions that guard some of them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

inline constexpr UINT kOverstrikeMaxData = 91;   // flags byte, the string and its terminator
inline constexpr WORD kCodeWordOverstrike = 0x29D4;

// Finds the overstrike code nearest the insertion point: the next one, else the one before. TRUE
// with the cursor just before it; FALSE with the cursor where it was.
[[nodiscard]] BOOL EdtFindNearestOverstrike();

// The handler of the format-code members: reads the token's parameters by its command number,
// builds the code's data (flags byte first) and hands the code to the engine. A value outside a
// member's range inserts nothing; every member answers 0. Single-byte codes go in inside the
// insert nesting counter, followed by the as-you-type hook and a line redraw; Justification asks
// for a whole redraw.
int EdtFormatCodeCommand(CQMToken* pToken);

// State functions: 0 available, 1 refused, i + 1 for the bad parameter i.
// Suppress: one enumeration mask without both bits 0 and 1, or 1 to 8 integers 0 to 7 of which
// items 0 and 1 do not both appear.
int EdtSuppressState(CQMToken* pToken);
// Advance: Where (0 to 5) and a measure up to 0x7FFF (0xFFFF for Where 2 and 5).
int EdtAdvanceState(CQMToken* pToken);
// UnderlineStyle: exactly one integer below 7.
int EdtUnderlineStyleState(CQMToken* pToken);
// Language: a language code of one or two characters.
int EdtLanguageState(CQMToken* pToken);
// LineHeight: a height must be given (a height of 0 asks for the automatic height, so a missing
// one is not taken as 0); an integer height lies in 0 to 65535.
int EdtLineHeightState(CQMToken* pToken);
// HyphenationZoneLeft and HyphenationZoneRight: a percentage below 100.
int EdtHyphenZoneState(CQMToken* pToken);

// The data of an overstrike code from its string: the flags byte 0, the characters and a 16-bit
// terminator, at most kOverstrikeMaxData bytes (a longer string keeps 44 characters). Answers the
// byte count written into ab.
UINT EdtOverstrikeData(const WCHAR16* pwz, BYTE ab[kOverstrikeMaxData]);

// Carries the cursor over what an insertion put in right after it. The engine leaves the
// insertion point in front of a code it wrote where the cursor stood, but the text typed next
// belongs after that code, in its effect. hAfter is EdtMarkInsertionPoint()'s marker, saved
// before the insertion: text inserted at it lands before it, and the edits after it (the
// formatter rewriting the break data of the lines it lays out again, up to the table's end when
// the code stands in a cell) move it with the text that followed the insertion point. The cursor
// steps forward with the formatter's step (FmtCodeAdvance, which puts each code in force as
// formatting the text would) while the marker lies after it. A code placed elsewhere (at its
// paragraph's start, its page's top) or a superseded code removed before the cursor leaves the
// marker at the cursor: neither moves it. Stops at the end of the text. Does not move inside a
// nested edit (the engine's nesting counter non-zero), as the typing preparation does: the outer
// operation places the cursor. Frees the marker.
[[nodiscard]] BYTE EdtMarkInsertionPoint();
void EdtPassInsertedCodes(BYTE hAfter);

// A code a command puts in at the insertion point: EngInsertCode (no hook), then the cursor
// passes what went in after it (EdtPassInsertedCodes), so that the text typed next follows the
// code. Every command that writes one code where the user is typing goes through here. The
// insertion's status.
int EdtInsertCodeAndPass(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData);
