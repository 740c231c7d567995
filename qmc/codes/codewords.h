// codewords.h: the code-word list, the 29 short words every description of a code shares
// ("on", "off", brackets, separators, alignment words), loaded once from two texts of the
// language library joined with "~".
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kStrCodeWordsFirst = 6402;
inline constexpr UINT kStrCodeWordsSecond = 6404;
inline constexpr int kRvcCodeWordCount = 29;

// Loads the list once: the two texts joined with "~" into one buffer that lives until
// RvcFreeCodeWords, cut at every "~". TRUE when loaded; FALSE when a text is missing.
BOOL RvcLoadCodeWords();
// Word n (1 to 29); an empty text while the list is not loaded, for a number outside 1 to 29,
// and for a word the texts do not reach.
[[nodiscard]] LPCSTR RvcCodeWord(int n);
[[nodiscard]] BOOL RvcCodeWordsLoaded();
// Frees the buffer and forgets the words; nothing when the list was never loaded.
void RvcFreeCodeWords();
