// engservices.cpp: making a document current with its chain of sub-documents, and decoding a
// prefix packet whole.
#include "codes/engservices.h"

#include "engine/docoptions.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/win/heap.h"
#include "tables/cellindexseams.h"

#include <vector>

DOCSTATE* EngSelectDocumentChain(DOCSTATE* hDoc)
{
    DOCSTATE* pState = nullptr;
    // The handles made current so far: a list whose entry 0 names a document of the chain again
    // would otherwise switch between them for ever.
    std::vector<DOCSTATE*> chain;
    while (hDoc != nullptr) {
        for (DOCSTATE* hSeen : chain) {
            if (hSeen == hDoc)
                return pState;
        }
        pState = EngSelectDocument(hDoc);
        if (pState == nullptr)
            return nullptr;
        chain.push_back(hDoc);
        hDoc = EngSubDocFixedEntry(pState);
    }
    return pState;
}

BYTE* PfxDecodeWholePacket(WORD wId)
{
    if (wId == 0)
        return nullptr;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return nullptr;
    LONG lSize = 0;
    BYTE* pPacket = PfxReadWholePacket(pArea, wId, &lSize);
    if (pPacket == nullptr)
        return nullptr;
    auto* pDecoded = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kPfxDecodedBytes));
    if (pDecoded != nullptr)
        TblDecodePacketBuffer(pPacket, DWORD(lSize), pDecoded);
    EngHeapFree(pPacket);
    return pDecoded;
}
