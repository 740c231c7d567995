// alignlayout.h: the layout step of the alignment codes (group 0xE0: back tab, tabs, hard tabs,
// indents, centring, flush right) that the formatter's group-code row runs for each of them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Bit of an alignment code's flags byte: the code had no effect on its line when last laid out,
// so the line's text position does not depend on it.
inline constexpr BYTE kFmtAlignNoEffect = 0x40;

// The formatter area of an alignment code without the indent extension: 17 bytes for a
// dot-leader subgroup (0x02), else 8 for an aligned one (0x40 or 0x80), else 2.
[[nodiscard]] UINT FmtAlignmentAreaSize(BYTE bSubgroup);

// Lays out the alignment code after the cursor. replay 0 (the code lies inside the reformat
// range): decides whether the code counts on the line (3 when not), takes it as a space or a
// soft tab in a web document, closes a pending aligned stretch with an end-of-alignment code
// 0x88, puts a break 0xBC before a code at the right limit, rewrites a soft tab's subgroup from
// the stop it reaches and sizes and fills the code's formatter area. In both modes: tabs and
// indents need a tab stop on the line (else a break goes before the code, answer 5, or the code
// has no effect), an indent extension keeps and ends the indent in effect, and the code moves
// the line position to its target or opens an aligned stretch placed against it, the line
// limits recomputed. pFlags is the code's flags byte, pData its data (the data-size word stands
// before it, the formatter area after it). Answers 0 laid out, 3 no effect on this line, 5 the
// text at the code's place changed (interpret again).
int FmtLayoutAlignmentCode(int replay, BYTE* pFlags, BYTE bSubgroup, BYTE* pData);

// Entry n (1 to 24) of the column table the soft tabs read while the line-format code 0xD3/0x11
// gives a column alignment: the 24-byte block of the code 0xD3/0x10 in force, an alignment in
// each entry's high four bits; 0 outside that range.
[[nodiscard]] BYTE FmtColumnTableEntry(UINT n);
// The document's dot leader character and the spacing between leader characters, as the code
// 0xD4/0x1E that DotLeader inserts set them; '.' (spacing as set) while no code set a character.
void FmtDocDotLeader(WCHAR16* pwChar, BYTE* pbSpacing);
