// localecodes.h: the first document codes of a new default template, taken from the suite's
// regional settings (measures, language, paper, number formats).
#pragma once

#include "platform/win/wintypes.h"

// Regional settings the codes come from (the suite's setting numbers).
enum : int {
    kFilLocaleMeasurement = 267,   // "1": measures are given in inches, else in centimetres
    kFilLocalePaperName = 261,
};
// The paper sizes of the paper code, in 1/1200 inch: "Letter", and any other paper.
inline constexpr LONG kFilLetterWidth = 10200;
inline constexpr LONG kFilLetterHeight = 13200;
inline constexpr LONG kFilOtherPaperWidth = 9921;
inline constexpr LONG kFilOtherPaperHeight = 14031;

// One document code per regional setting that has a value (rows in docs/formats/localecodes.md,
// through the engine's code writer), appended in row order to a zeroed block of the file layer's
// allocator with one spare zero byte after the codes. Answers the block (freed with wfree) and
// the codes' size in *pcbSize; null (and 0) when no setting has a value or memory runs out. The
// settings come through g_filAppHooks.pfnLocaleSetting; without it there are none.
[[nodiscard]] BYTE* FilInitialCodesFromLocale(DWORD* pcbSize);
