// stylelists.cpp: the built-in entries of the graphics style lists (see stylelists.h).
#include "graphics/stylelists.h"

#include "engine/seamlog.h"
#include "graphics/pickseams.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The style ids by list position.
constexpr std::array<SHORT, 33> kBorderIds = {127, -1, 1,  13, 5,  -1, -1, 3,  4,  -1, -1, -1, 9,  -1, 2,  14, 8,
                                              -1,  7,  -1, -1, 10, -1, -1, -1, -1, -1, 6,  12, 0,  11, -1, -1};
constexpr std::array<SHORT, 32> kFillIds = {127, 11, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, -1, -1, -1,
                                            -1,  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The line row: no line, then the built-in line styles 0 to 11 (their numbers are their ids).
constexpr std::array<SHORT, 13> kLineIds = {127, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

constexpr GFXSTYLEROW kBorderRow = {kBorderIds.data(), kBorderIds.size(), 2610};
constexpr GFXSTYLEROW kFillRow = {kFillIds.data(), kFillIds.size(), 2643};
constexpr GFXSTYLEROW kLineRow = {kLineIds.data(), kLineIds.size(), 2660};

// Copies s into the buffer, cut at a whole UTF-8 character.
void CopyName(const std::string& s, LPSTR pszBuffer, int cbBuffer)
{
    size_t n = std::min(s.size(), size_t(cbBuffer - 1));
    while (n > 0 && n < s.size() && (BYTE(s[n]) & 0xC0) == 0x80)
        --n;
    s.copy(pszBuffer, n);
    pszBuffer[n] = '\0';
}

} // namespace

const GFXSTYLEROW* GfxBuiltinStyleRow(WORD wRow)
{
    switch (wRow) {
    case kGfxRowBorderStyles: return &kBorderRow;
    case kGfxRowFillStyles: return &kFillRow;
    case kGfxRowLineStyles: return &kLineRow;
    default: return nullptr;
    }
}

int GfxFindStyleIndex(WORD wRow, LONG lId)
{
    const GFXSTYLEROW* pRow = GfxBuiltinStyleRow(wRow);
    if (pRow == nullptr)
        return 0;
    for (size_t i = 0; i < pRow->cEntries; ++i) {
        if (pRow->pIds[i] == lId)
            return int(i);
    }
    return 0;
}

void GfxGetStyleName(int nRow, int nPosition, LPSTR pszBuffer, int cbBuffer)
{
    if (pszBuffer == nullptr || cbBuffer <= 0)
        return;
    pszBuffer[0] = '\0';
    if (nRow > 0) {
        const GFXSTYLEROW* pRow = GfxBuiltinStyleRow(WORD(nRow));
        if (pRow != nullptr && nPosition >= 0 && size_t(nPosition) < pRow->cEntries)
            CopyName(WresLoadText(kWresModuleLanguage, pRow->uFirstName + UINT(nPosition)), pszBuffer, cbBuffer);
        return;
    }
    // The box row, from the stand-in box style list (see stylelists.h).
    EngSeamRecord("GfxGetStyleName", nPosition);
    const std::vector<GFXBOXSTYLE>& styles = GfxBoxStyleList();
    if (nPosition >= 0 && size_t(nPosition) < styles.size())
        CopyName(styles[size_t(nPosition)].strName, pszBuffer, cbBuffer);
}

int GfxPaletteGridTranspose(int nIndex)
{
    if (nIndex < 0 || nIndex > 31)
        return -1;
    return (nIndex % 4) * 8 + nIndex / 4;
}
