// keyblock.cpp: a new, empty block of the engine's key index.
#include "core/keyblock.h"

#include "engine/engstate.h"
#include "format/notices.h"
#include "platform/win/heap.h"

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
