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

// The count code: a group 0xE0 code whose data begins with a count byte and a 16-bit value; the
// count says how many plain codes 0xE0/0x01 follow it. Bit 0x01 of the value: the count is
// written without those codes.
inline constexpr BYTE kFmtE0CountCodeSubgroup = 0x01;
inline constexpr WORD kFmtE0CountNoCodes = 0x0001;
// Writes bCount and wValue into the count code after the cursor (a group 0xE0 code; data shorter
// than the three bytes is lengthened, what follows them is kept, through the engine's code
// writer) and, unless wValue has kFmtE0CountNoCodes, inserts bCount plain codes 0xE0/0x01 right
// after it. The cursor stays before the code; sets the reformat flag (stepFlags 0x08). 0; 1,
// nothing changed, when the code after the cursor is no group 0xE0 code or cannot be rewritten.
int FmtSetE0Count(BYTE bCount, WORD wValue);
// With the line drawer's pending run cleared (FmtClearRunTable), counts the codes after the cursor up to the
// first group 0xE0 code, starting again from 0 after each code 0x06DD (a nested undo-group run
// counts as one code), and writes the count (at most 255) with the value 0 into that code
// (FmtSetE0Count). The cursor comes back. FmtSetE0Count's answer; 1 when the text ends first.
int FmtCountE0Run();

// Bit of the formatter's option byte (g_fmt.bFmtOptions): the insert of an empty style code
// resets the count code instead.
inline constexpr BYTE kFmtOptStyleE0 = 0x04;
// The type that, with number 0, asks for no style.
inline constexpr BYTE kFmtDdTypeNone = 0xFF;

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
// Inserts the 0xDD code of style wNumber after the cursor through the engine's code image writer
// (its packet gains a use; the closing partner, subgroup + 1, goes in after it). With wNumber 0,
// bType kFmtDdTypeNone and kFmtOptStyleE0 set, resets the count code after the cursor instead
// (FmtSetE0Count(0, 0)). A style whose cached kind is 15 or less and that is one of the heading
// styles 0x44 to 0x48 is first noted as a go-to target of kind 4; a style of kind 0xFF or above
// 15, or without a cache entry, goes straight to the insert. 0 written; 1 nothing written.
int FmtInsertDdCode(WORD wNumber, WORD wArg, BYTE bType, WORD wValue);

// Restarts formatting at the cursor's line after a setting changed: leaves the current
// sub-document (EngSubDocLeave), asks for a whole redraw when the document has a view, empties
// the line drawer's pending run (g_engHooks.pfnClearRunTable), sets fmtMode kFmtModeSeekEnd, recomputes the line limits (FmtSetLineLimits)
// and goes back to the line start (EngBackToLineStart). In an SGML document whose element tree
// is shown, the tree is brought up to date unless a drawing runs or the SGML layer holds its
// view lock.
void FmtRestartAfterSetting();
