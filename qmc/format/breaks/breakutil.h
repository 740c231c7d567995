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
