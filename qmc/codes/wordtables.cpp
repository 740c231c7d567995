// wordtables.cpp: loading the word tables of numbers in words from the language's texts.
#include "codes/wordtables.h"

#include "engine/resstring.h"

#include <array>
#include <vector>

namespace {

using WORDTABLE = std::array<std::vector<WCHAR16>, kRvcNumberWordCount>;

struct NUMBERWORDS {
    WORDTABLE table;
    bool fLoaded = false;
};

NUMBERWORDS g_rvcCardinal;
NUMBERWORDS g_rvcOrdinal;
const WCHAR16 kRvcNoWord[1] = {0};

// Reads the 32 texts from uFirst on; a text that is missing (empty) or cannot be had leaves the
// table unloaded, so that numbers are never written with a word missing.
bool RvcLoadTable(NUMBERWORDS& words, UINT uFirst)
{
    if (words.fLoaded)
        return true;
    WORDTABLE table;
    for (UINT i = 0; i < kRvcNumberWordCount; ++i) {
        WCHAR16* pwz = EngLoadStringW(uFirst + i);
        if (pwz == nullptr)
            return false;
        for (const WCHAR16* p = pwz; *p != 0; ++p)
            table[i].push_back(*p);
        EngFreeStringW(pwz);
        if (table[i].empty())
            return false;
        table[i].push_back(0);
    }
    words.table = std::move(table);
    words.fLoaded = true;
    return true;
}

LPCWSTR16 RvcWordOf(const NUMBERWORDS& words, UINT i)
{
    if (!words.fLoaded || i >= kRvcNumberWordCount)
        return kRvcNoWord;
    return words.table[i].data();
}

} // namespace

bool RvcLoadNumberWords()
{
    return RvcLoadTable(g_rvcCardinal, kStrNumberWordsFirst);
}

bool RvcLoadOrdinalWords()
{
    return RvcLoadTable(g_rvcOrdinal, kStrOrdinalWordsFirst);
}

LPCWSTR16 RvcNumberWord(UINT i)
{
    return RvcWordOf(g_rvcCardinal, i);
}

LPCWSTR16 RvcOrdinalWord(UINT i)
{
    return RvcWordOf(g_rvcOrdinal, i);
}

void RvcFreeNumberWords()
{
    g_rvcCardinal = NUMBERWORDS{};
    g_rvcOrdinal = NUMBERWORDS{};
}
