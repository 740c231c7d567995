// match.cpp: matching a pattern against a text, for comparisons and the search function.
#include "tables/calc/match.h"

#include "platform/maker/qstr/charset.h"

#include <cstdint>
#include <vector>

namespace {

constexpr WCHAR16 kMtSpace = 128;

// A pattern item: a character to match, or one of the two wildcards.
struct MTITEM {
    int nKind;   // 0 a character, 1 '?', 2 '*'
    WCHAR16 ch;
};

WCHAR16 MtFold(WCHAR16 ch)
{
    if (ch == 32 || ch == 160 || ch == 3232)
        return kMtSpace;
    return CsToUpper(ch);
}

bool MtIsQuote(WCHAR16 ch) { return ch == '"' || ch == '\''; }

// The pattern's items and its anchors.
std::vector<MTITEM> MtParse(const std::u16string& pattern, bool* pfStart, bool* pfEnd)
{
    size_t first = 0;
    size_t last = pattern.size();
    *pfStart = false;
    *pfEnd = false;
    if (last > 0 && MtIsQuote(pattern[0])) {
        *pfStart = true;
        first = 1;
    }
    // A closing quote counts unless a '^' makes it literal.
    if (last > first && MtIsQuote(pattern[last - 1]) && !(last - 1 > first && pattern[last - 2] == '^')) {
        *pfEnd = true;
        --last;
    }
    std::vector<MTITEM> items;
    for (size_t i = first; i < last; ++i) {
        const WCHAR16 ch = pattern[i];
        if (ch == '^' && i + 1 < last) {
            items.push_back({0, MtFold(pattern[++i])});
        } else if (ch == '?') {
            items.push_back({1, 0});
        } else if (ch == '*') {
            items.push_back({2, 0});
        } else {
            items.push_back({0, MtFold(ch)});
        }
    }
    return items;
}

// Whether the items match the text from j on: to its end with fToEnd, else any prefix of the rest.
// One pass that goes back only to the last '*' (the usual wildcard walk), so that no pattern costs
// more than its length times the text's.
bool MtMatchAt(const std::vector<MTITEM>& items, const std::u16string& text, size_t j, bool fToEnd)
{
    const size_t m = items.size();
    size_t i = 0;
    size_t iStar = SIZE_MAX;
    size_t jMark = 0;
    while (j < text.size()) {
        if (i == m && !fToEnd)
            return true;
        if (i < m && items[i].nKind == 2) {
            iStar = i++;
            jMark = j;
        } else if (i < m && (items[i].nKind == 1 || items[i].ch == MtFold(text[j]))) {
            ++i;
            ++j;
        } else if (iStar != SIZE_MAX) {
            i = iStar + 1;
            j = ++jMark;
        } else {
            return false;
        }
    }
    while (i < m && items[i].nKind == 2)
        ++i;
    return i == m;
}

}  // namespace

int CalcMatchCompare(const std::u16string& pattern, const std::u16string& text)
{
    bool fStart = false, fEnd = false;
    const std::vector<MTITEM> items = MtParse(pattern, &fStart, &fEnd);
    if (MtMatchAt(items, text, 0, true))
        return 0;
    // No match: the first differing characters give the order.
    size_t i = 0;
    for (; i < items.size() && i < text.size(); ++i) {
        if (items[i].nKind != 0)
            continue;
        const WCHAR16 a = items[i].ch;
        const WCHAR16 b = MtFold(text[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return items.size() < text.size() ? -1 : 1;
}

int CalcMatchFind(const std::u16string& pattern, const std::u16string& text)
{
    bool fStart = false, fEnd = false;
    const std::vector<MTITEM> items = MtParse(pattern, &fStart, &fEnd);
    const size_t nLast = fStart ? 0 : text.size();
    for (size_t j = 0; j <= nLast; ++j) {
        if (MtMatchAt(items, text, j, fEnd))
            return int(j + 1);
    }
    return 0;
}
