// fontmap.cpp: fonts of graphics text mapped to code pages.
#include "display/fontmap.h"

#include "platform/maker/qstr/charset.h"

namespace {

// A code page is looked up in a fixed table, and the widths of the character set found there are
// loaded before the font takes the code page; a failed lookup, lock or load returns 1 before that
// last step.
struct CODEPAGESET {
    WORD wCodePage;
    BYTE bSet;
};
constexpr CODEPAGESET kCodePageSets[] = {
    {1250, 1},  {1252, 1},  {1254, 1},  {1257, 1},  {1258, 1},  {1251, 10},
    {1253, 8},  {1255, 9},  {1256, 13}, {932, kCsFirstDoubleByteSet}, {949, kCsKoreanSet},
    {936, kCsSimplifiedSet}, {950, kCsTraditionalSet},
};

}  // namespace

int DspCodePageCharSet(UINT uCodePage)
{
    for (const CODEPAGESET& e : kCodePageSets)
        if (e.wCodePage == uCodePage)
            return e.bSet;
    return -1;
}

int DspFontMapCodePage(ENGFONTCTX* pCtx, WORD wHandle, WORD wCodePage)
{
    const int nSet = DspCodePageCharSet(wCodePage);
    // The -1 must stop here, since BYTE(nSet) below would turn it into set 255.
    if (nSet < 0 || EngFontLock(pCtx, wHandle) == nullptr)
        return 1;
    if (EngFontLoadWidths(pCtx, wHandle, BYTE(nSet)) != 0)
        return 1;
    return EngFontSetCodePage(pCtx, wHandle, wCodePage);
}
