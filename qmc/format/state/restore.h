// restore.h: the backward restore: stepping back over a function code takes the values it
// replaced back out of its saved area, for every code class.
#pragma once

#include "platform/win/wintypes.h"

// Result kinds of a backward restore; FmtCodeRetreat acts on them.
enum : int {
    kRestoreNormal = 0,
    kRestoreUnbalanced = 1,      // the unbalanced-code recovery runs, the step answers 0xFFFF
    kRestoreStructure = 2,
    kRestoreStructure2 = 3,
    kRestoreWrap = 4,
    kRestoreRepeat = 5,          // the code before the cursor is read again
    kRestoreCodeBefore = 6,
    kRestoreCursorContext = 7,
    kRestoreWordSet = 0x20,
};

// Undoes the function code wCode that now lies after the cursor (the step back has moved the
// cursor before it) and answers its result kind. Single-byte codes go by their table, fixed
// codes undo the attribute and highlight state, variable-length codes restore from their saved
// area by the group and subgroup tables. A variable-length code whose flags have bit 0x40, an
// attribute code whose data byte has bit 0x80, and a variable-length code that is damaged or
// whose saved area is shorter than its row reads, are crossed with no effect (kind 0).
int FmtRestoreCode(WORD wCode);

// The step back over a web code (0xD4 subgroups 0x5C to 0x5E, 0x64, 0x65): the code's data and
// subgroup in, the web state word and the line's width taken back, result kind 0. Filled at
// start-up by the web documents' layer (WebFmtStepBack); null leaves the web codes as they are.
using PFNFMTWEBSTEPBACK = int (*)(BYTE* pFlags, const BYTE* pData, UINT cbData, BYTE bSubgroup);
extern PFNFMTWEBSTEPBACK g_pfnFmtWebStepBack;

// The number of saved bytes the backward restore reads for a variable-length code of this
// group and subgroup: the end of the furthest field its row takes back; 0 for codes whose row
// restores nothing from the saved area.
[[nodiscard]] UINT FmtRestoreSavedLength(BYTE bGroup, BYTE bSubgroup);

// The undo-group bracket 0xF1 of kind bKind stepped back over: its change of the kept-run depth
// (deleted text kept for undo) is undone. Answers result kind 0.
int FmtRestoreAttrCode(BYTE bKind);

// Modes of FmtScanAttrBack.
enum : int {
    kFmtScanAttrFind = 5,    // find the opening code; the cursor comes back where it was
    kFmtScanAttrCross = 6,   // the cursor is left before the opening code
};
// Walks back raw from the cursor (which stands before a closing code bOpen + 1) to the opening
// code bOpen that the closing code ends, counting the runs nested in it, over codes of every
// class whole. 0 when found; 1 at the top without it, the cursor back where it was.
int FmtScanAttrBack(int iMode, BYTE bOpen);
// The same step back over a run's closing code in an SGML document whose element tree follows
// the text: the run is crossed back to its opening code. Answers result kind 0.
int FmtRestoreAttrRunSgml(BYTE bOpen);

// The soft-hyphen state code 0xE2/0x0C, both ways: while soft hyphenation is tracked the byte at
// pSaved (the code's saved byte) and the current hyphenation byte change places and the change
// is noted; otherwise nothing.
void FmtRestoreSoftHyphenState(BYTE* pSaved);

// The rounded high word of a 16.16 unit scale, (value + 0x8000) >> 16; 1 instead of 0.
[[nodiscard]] WORD FmtLineUnitA(DWORD dwValue);
[[nodiscard]] WORD FmtLineUnitB(DWORD dwValue);

// Derives the effective attribute word (g_fmt.wAttrMask) from the attribute mask of the
// document's attribute state and, inside a table cell, the cell's attributes (FmtCellTextAttrs). When it changes: bit 0x02 of the attribute flags for a change of
// bit 0x400, bit 0x01 for a change of bit 0x200, the word is stored, the font the formatter
// measures with becomes the current font's variant for it (FmtApplyCurrentFont), the position
// listener is told; answers 1 then, else 0.
int FmtSyncAttrWord();

// The page-event margin code stepped back over: clears page-state bit 0x02 and the margin
// flags, takes the four margin words (left, right, top, bottom) from pSaved, recomputes the
// line limits and sets fmtMode 0x04. The caller has checked that 8 bytes are there.
void FmtRestoreMargins(const BYTE* pSaved);

// Makes the previous line current after a step back over break code wCode of this break kind
// and flags: step flag 0x04, the line record and page steps, and docCharCount lowered for a
// hard return (kind bit 0x01, flags 0x15, or the 0xD0 break of subgroup 1).
void FmtLineStepBack(WORD wCode, BYTE bKind, BYTE bBreakFlags);
