// wordtables.h: the word tables of numbers in words (resource texts 2285 onwards).
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Each table holds 32 words: 0 to 20 at indexes 0 to 20, the tens 30 to 90 at 21 to 27 (a tens
// word of t tens stands at 18 + t), hundred at 28, thousand at 29, million and billion at 30 and 31.
inline constexpr UINT kRvcNumberWordCount = 32;
inline constexpr UINT kRvcWordHundred = 28;
inline constexpr UINT kRvcWordThousand = 29;
// The resource texts of the cardinal and the ordinal table.
inline constexpr UINT kStrNumberWordsFirst = 2285;
inline constexpr UINT kStrOrdinalWordsFirst = 2317;

// Loads the cardinal word table once; true when it is loaded (every one of its texts is there
// and not empty; otherwise nothing is kept and the next call tries again).
bool RvcLoadNumberWords();
// Loads the ordinal word table once, as RvcLoadNumberWords.
bool RvcLoadOrdinalWords();
// Word i of the cardinal or the ordinal table; an empty text while the table is not loaded or
// for an index past its end.
[[nodiscard]] LPCWSTR16 RvcNumberWord(UINT i);
[[nodiscard]] LPCWSTR16 RvcOrdinalWord(UINT i);
// Drops both tables (the next load reads the texts again).
void RvcFreeNumberWords();
