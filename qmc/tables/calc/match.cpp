// match.cpp: matching a pattern against a text, for comparisons and the search function.
#include "tables/calc/match.h"

#include "platform/maker/qstr/charset.h"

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

// Whether items[i..] match text[j..]; with fToEnd the text must be used up.
bool MtMatchAt(const std::vector<MTITEM>& items, size_t i, const std::u16string& text, size_t j, bool fToEnd)
{
    while (i < items.size()) {
        const MTITEM& it = items[i];
        if (it.nKind == 2) {
            for (size_t k = j; k <= text.size(); ++k)
                if (MtMatchAt(items, i + 1, text, k, fToEnd))
                    return true;
            return false;
        }
        if (j >= text.size())
            return false;
        if (it.nKind == 0 && it.ch != MtFold(text[j]))
            return false;
        ++i;
        ++j;
    }
    return !fToEnd || j == text.size();
}

}  // namespace

int CalcMatchCompare(const std::u16string& pattern, const std::u16string& text)
{
    bool fStart = false, fEnd = false;
    const std::vector<MTITEM> items = MtParse(pattern, &fStart, &fEnd);
    if (MtMatchAt(items, 0, text, 0, true))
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
        if (MtMatchAt(items, 0, text, j, fEnd))
            return int(j + 1);
    }
    return 0;
}
