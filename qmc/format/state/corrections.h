// corrections.h: the corrections run on the word just typed (two initial capitals, an accidental
// caps lock, superscript ordinals) and the proofing request block they ask through.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Case kinds of a typed word.
inline constexpr int kFmtCaseNone = 0;
inline constexpr int kFmtCaseTwoCapitals = 1;   // "THe": two capitals, then a lower-case letter
inline constexpr int kFmtCaseCapsLock = 2;      // "tHE": lower-case first, every further upper

// The case kind of a word (ended by 0), leading characters that are no letters skipped: 0 for
// an empty word or when the proofing state refuses.
[[nodiscard]] int FmtCaseKind(LPCWSTR16 pwzWord);
// The case corrections of the typed word: with the two-capitals correction on and kind 1 the
// word's second letter is lowered and the word replaced; with the caps-lock correction on, caps
// lock toggled on and kind 2 the word inside the bounds the proofing component answers is
// recased (first letter upper, the rest lower) and replaced, the caps-lock fix flag is set and
// the automation peer hears event 203. Ends at the marker hCursorMark.
void FmtFixTypedCase(BYTE hCursorMark, LPCWSTR16 pwzWord);
// The superscript-ordinal correction: when it is on and the proofing component's ordinal check
// answers 32 with flag 0x01, a word whose letters follow its digits (no digit after the first
// letter) and that is shorter than 40 characters becomes the digits, superscript on, the
// suffix, superscript off; the automation peer hears event 202. Ends at the marker hCursorMark.
void FmtFixOrdinal(BYTE hCursorMark, LPCWSTR16 pwzWord);

// Fill the shared proofing request block (request 21: the word's bounds inside [*piStart,
// *piEnd); request 54: the ordinal check of kind nKind) and call the component's callback when
// one is registered. Answer the block's result word, 0 when no component is loaded; the bounds
// (and for request 54 the flag word) come back through the pointers.
WORD FmtProofRequestBounds(LPCWSTR16 pwzWord, int cch, int nOption, int* piStart, int* piEnd,
                           int* piStartOut, int* piEndOut);
WORD FmtProofRequestCheck(int nKind, LPCWSTR16 pwzWord, int a, int b, int c, int d, WORD* pwFlags);
