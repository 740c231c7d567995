// fmtservices.h: small services of the formatter's running state: the codes the display options
// hide, the pending first-line indent, and the scan record's start values.
#pragma once

#include "platform/win/wintypes.h"

// Bits of FMTSTATE::dwDisplayOptions that hide codes from the display. The display settings
// fix which options set them; until then none is set and nothing is hidden.
inline constexpr DWORD kFmtHideTabs = 0x0001;
inline constexpr DWORD kFmtHideCentring = 0x0002;

// 1 when the display options hide the code of lead byte bCode and subgroup bSubgroup (one row of
// a table of code ranges, each under its own option bit), else 0.
[[nodiscard]] int FmtCodeFilter(BYTE bCode, BYTE bSubgroup);

// Adds the pending first-line indent to *plPos, at most lLimit, while the indent applies to the
// line and is not suppressed; otherwise the position stays.
void FmtIndentAdjust(LONG* plPos, LONG lLimit);

// A scan record: where a scan stands and what it counted.
struct ENGSCANREC {
    LONG lPosition;      // -1 while the scan has no position
    DWORD cItems;        // counts
    DWORD cLines;
    DWORD dwValue;       // values
    DWORD dwValue2;
    BYTE bKind;          // 3 for a fresh record
};
// Position -1, counts and values 0, kind 3.
void EngInitScanRecord(ENGSCANREC* pRec);

// Notes the text offset of the data of the code after the cursor (the cursor's offset plus 4)
// in g_eng.dwCodeDataOffset, with scan flag 0x01 set meanwhile; clears scan bits 0x10 and 0x20
// after.
void EngNoteCodeDataOffset();

// Re-reads the code at marker hMark and gives its first listed packet one use; the cursor
// stays. The id given the use, or 0 (a marker not in use, no variable-length code there, no
// list, or a code too short for its list).
WORD EngCodeAtMarkerRefs(BYTE hMark);
