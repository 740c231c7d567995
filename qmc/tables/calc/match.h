// match.h: the text matching of formulas: comparisons of texts and the search function. One
// text is the pattern: '?' matches one character, '*' any run (also none), '^' makes the
// character after it literal; a double or single quote first anchors the match at the text's
// start, last at its end. Characters compare upper-cased, every space as the character 128.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// A comparison, both ends anchored: 0 when the pattern matches the whole text, else the order
// of the first differing characters (lower code first; a prefix comes first): -1 or 1.
[[nodiscard]] int CalcMatchCompare(const std::u16string& pattern, const std::u16string& text);
// The position (from 1) of the first match of the pattern in the text; 0 when none.
[[nodiscard]] int CalcMatchFind(const std::u16string& pattern, const std::u16string& text);
