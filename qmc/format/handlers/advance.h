// advance.h: the horizontal and vertical advance codes 0xD4/0x04 and 0xD4/0x05, which move the
// line's position and the vertical position inside a line.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kFmtAdvanceAbsolute = 0x01;   // the data's flags byte: an absolute position

// The horizontal advance after the cursor: data = flags byte and a 16-bit value (signed when
// relative). Outside replay (or in replay while an alignment is open) the new widths are
// computed: absolute, the value held between the page's left limit (wColLeft) and the right line
// limit (wLimitRight), both widths taking it; relative, the value added to each width, a result
// before the line start giving the left limit and one beyond the right limit that limit. Outside
// replay they go into the saved area (new width, new second width, and their distances from the
// old). Both modes then set the line position from them (FmtSetLinePosition).
int FmtHAdvanceCode(int replay, BYTE* pFlags, BYTE* pData);
// The new widths of a relative advance by sValue.
void FmtHAdvanceRelative(SHORT sValue, WORD* pwNew, WORD* pwNew2);
// The position of an absolute advance held between the page's left limit and the right limit.
[[nodiscard]] WORD FmtHAdvanceClamp(WORD wValue);
// Moves the line's position: line flag 0x02, lineTextChars + 1, the two widths and the last
// advance set, the lowest-width mark lowered to wPos2; an absolute move also counts an advance,
// notes the tab base and the character mark, and clears the space counters.
void FmtSetLinePosition(WORD wPos, WORD wPos2, bool fAbsolute);

// The vertical advance after the cursor: data = flags byte and a 16-bit value. Outside replay:
// absolute, the value held between the top margin (the body top in a sub-document) and the page
// height less the bottom margin; relative, added to vPos, a result above the top margin giving
// the top margin and one below the bottom that bottom; a change asks for a whole redraw; vPos2
// moves by as much; the saved area takes new vPos, new vPos2, old vPos, old vPos2. Both modes
// set the position (FmtVSetPosition).
int FmtVAdvanceCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward over the vertical advance: the old pair comes back, the absolute tops follow, step
// flag 0x04 is set and the page's advance count is lowered when the advance had counted one.
int FmtVAdvanceBack(BYTE* pData);
// The new vPos of a relative advance by sValue from wCurrent.
[[nodiscard]] WORD FmtVAdvanceRelative(SHORT sValue, WORD wCurrent);
// An absolute vertical position held inside the page's margins.
[[nodiscard]] WORD FmtVAdvanceClamp(WORD wValue);
// Takes the vertical pair: the line's vertical range (the first time on the line from the old
// vPos), the absolute tops, and the page's advance count raised when vPos did not move up.
void FmtVSetPosition(WORD wPos, WORD wPos2);

// Walks back raw from the cursor to text offset dwEnd: every relative horizontal advance gets
// sDelta added to the two widths of its saved area (the line's start moved). The cursor returns.
void FmtShiftAdvanceCodes(SHORT sDelta, DWORD dwEnd);
// 1 when a height of wHeight still fits on the page below vPos: vPos + wHeight is not below the
// page body's bottom less the room held for the page's notes (for a page whose body is not laid
// out yet, the page height less the bottom margin in force); else 0.
[[nodiscard]] int FmtLinesFit(WORD wHeight);
