// breakutil.h: small routines of the break handling: the marked-variant test of a break's data,
// and the code inserts that repair a break (the plain 0xE0 code, the 0xDD code's parts).
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// Sets kind bit 0x08 (the marked variant) when the code after the cursor is a break group whose
// first break-data byte is the sub-code 0x00.
void FmtMarkIfEmptyData(BYTE* pbKind);

// The code before the cursor reached over the skip codes that are no breaks (0 at the top); the
// cursor comes back to where it was.
WORD FmtCodeBeforeSkips();

// Steps over the code after the cursor, adding its size to *pdwLength; an opening undo-group
// marker 0xF1 (not of kind 0xFF, not neutral) is stepped over with everything up to its closing
// marker of the same id, nested markers included. Stops at the end of the text. 0, or 1 when
// nothing followed the cursor.
int FmtSkipNested(DWORD* pdwLength);
// With the engine's nesting counter raised, steps over the codes after the cursor (and their
// nested runs, FmtSkipNested) while they are neither text nor the code 0x8C, up to the end of
// the text, adding their sizes to *pdwLength.
void FmtSkipNestedRun(DWORD* pdwLength);
// Whether a break may stand before what follows it: 1 at once with display-attribute bit 0x10;
// otherwise, past the skip codes after the cursor (and their nested runs), 1 when the first other
// code is no setting code, or is the column-state code 0x0ED3 while columns are on and the kind
// has bit 0x02; else 0, also at the end of the text. The cursor comes back; a 1 clears kind bit
// 0x02 and brings the line's height extremes up to date.
int FmtNextIsNotSetting(BYTE* pbKind);
// 1 for the setting codes a break does not stand before.
[[nodiscard]] bool FmtIsSettingCode(WORD wCode);

// The tab code that the first tab stop after the line width asks for: its subgroup (answered)
// and code word (*pwCode) in group 0xE0, with the stop's kind in *pbKind. The subgroup is the
// plain tab 0x11 when no stop follows the line width; otherwise the stop's kind shifted left by
// 6 or-ed with 0x11, or with 0x13 (the dot-leader form) when the kind has bit 0x10.
BYTE FmtTabKindAt(BYTE* pbKind, WORD* pwCode);

// Inserts the plain code of group 0xE0 with subgroup bSubgroup and no data after the cursor (the
// cursor stays before it) and sets the reformat flag (stepFlags 0x08).
void FmtInsertE0Code(BYTE bSubgroup);

// The parts of a group 0xDD code: its flags byte (a packet list follows; kind 3 for type 1, else
// 2), its one packet id, its data (the 16-bit 0 and the 16-bit value) and its subgroup.
struct FMTDDDATA {
    BYTE bFlags;
    WORD wId;
    BYTE abData[4];
    BYTE bSubgroup;
};
// Builds the parts of the 0xDD code of number wNumber: subgroup 10 for type 1, 4 for type 3, 2
// for a nonzero wArg, else 0.
FMTDDDATA FmtBuildDdData(WORD wNumber, WORD wArg, BYTE bType, WORD wValue);
// The whole 0xDD code of those parts, as the engine's code writer lays it out.
std::vector<BYTE> FmtDdCodeMake(const FMTDDDATA& dd);
