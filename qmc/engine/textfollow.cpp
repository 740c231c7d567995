// textfollow.cpp: the blocks after the window of the current text, for whole-text readers.
#include "engine/textfollow.h"

#include "engine/engstate.h"
#include "engine/textstore.h"

BYTE* EngGetFollowingTextBlock(DWORD iBlock, BYTE** ppBlock)
{
    BYTE* pDummy = nullptr;
    BYTE** pp = ppBlock != nullptr ? ppBlock : &pDummy;
    *pp = nullptr;
    if (g_eng.pText == nullptr || iBlock >= g_eng.pText->cBlocksAfter)
        return nullptr;
    return EngTextPendingBlock(iBlock, pp);
}

DWORD EngFollowingTextBlockCount()
{
    return g_eng.pText != nullptr ? g_eng.pText->cBlocksAfter : 0;
}

DWORD EngTextBlockBytes()
{
    return g_eng.pText != nullptr ? g_eng.pText->cbBlock : 0;
}
