// merge.h: merge codes (group 0xDE): structures and their pairing, the nesting of merge
// records, and their widths, since merge codes are shown as text.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kFmtMergeGroup = 0xDE;
inline constexpr BYTE kFmtMergeStructFirst = 0x30;   // subgroups from here open (even) and close
// Bits of ENGSTATE::doc.bDisplayFlags that say how merge codes show.
enum : BYTE {
    kFmtMergeShowCodes = 0x02,
    kFmtMergeAsSymbols = 0x04,
};

// The primary and secondary widths of merge code bSubgroup: 0 unless merge codes are shown;
// with symbols the width of character 41 for a closing structure code, else of character 1449;
// otherwise the widths of the code's name, character by character.
void FmtMergeCodeWidth(BYTE bSubgroup, WORD* pw, WORD* pw2);
// 1 when code wCode may stand inside a merge structure shown as marks.
[[nodiscard]] int FmtCodeInMergeRun(WORD wCode);
// Gives the paired code after the cursor (code word wCode) pairing kind bKind and its partner
// the same kind, walking forward over nested codes of its word and taking out stray 0x8D and
// 0x8E codes; with kind 3 the runs of codes that may not stand inside are bracketed by 0x8D and
// 0x8E. Without a partner a closing code is inserted at the end of the text and a full reformat
// is asked for. The cursor stays before the code. Answers 0.
int FmtPairMergeCode(WORD wCode, BYTE bKind);
// The forward and backward handlers of the merge codes.
int FmtMergeCode(int replay, BYTE* pFlags, BYTE* pData);
void FmtMergeBack();
