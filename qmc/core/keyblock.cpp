// keyblock.cpp: a new, empty block of the engine's key index, and the key index's notices.
#include "core/keyblock.h"

#include "engine/engstate.h"
#include "engine/notices.h"
#include "platform/win/heap.h"

void EngKeyIndexNotice(WORD wCode)
{
    (void)EngQueueNoticeCode(wCode);
}

BYTE* EngNewKeyIndexBlock()
{
    auto* pBlock = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, kKeyBlockSize));
    if (pBlock == nullptr) {
        EngQueueNoticeCode(kEngNoticeIndexBlock);
        return nullptr;
    }
    std::memset(pBlock, 0, kKeyBlockHeader);
    KeyBlockSetUsed(pBlock, kKeyBlockHeader);
    return pBlock;
}
