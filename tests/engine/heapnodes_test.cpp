// heapnodes_test.cpp: a node taken out of its doubly linked chain on the engine heap: its
// neighbours joined, whichever place it held, and a null node left alone.
#include "engine/enginetest.h"

#include "engine/heapnodes.h"

#include <string>

namespace {

using HeapNodes = EngineTest;

struct NODE {
    NODE* pPrev;
    NODE* pNext;
    char c;
};

NODE* NewNode(char c)
{
    auto* p = static_cast<NODE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(NODE)));
    p->c = c;
    return p;
}

// The chain read forwards from its head and backwards from its tail, as "abc|cba".
std::string Read(NODE* pHead, NODE* pTail)
{
    std::string s;
    for (NODE* p = pHead; p != nullptr; p = p->pNext)
        s += p->c;
    s += '|';
    for (NODE* p = pTail; p != nullptr; p = p->pPrev)
        s += p->c;
    return s;
}

TEST_F(HeapNodes, ANodeLeavesItsChainWithItsNeighboursJoinedWhereverItStood)
{
    const struct {
        const char* name;
        int iGone;          // index in "abc"; -1 frees null
        std::string chain;  // what is left, forwards and backwards
    } rows[] = {
        {"the first", 0, "bc|cb"},
        {"the middle", 1, "ac|ca"},
        {"the last", 2, "ab|ba"},
        {"null", -1, "abc|cba"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        NODE* n[3] = {NewNode('a'), NewNode('b'), NewNode('c')};
        n[0]->pNext = n[1];
        n[1]->pPrev = n[0];
        n[1]->pNext = n[2];
        n[2]->pPrev = n[1];
        NODE* pHead = r.iGone == 0 ? n[1] : n[0];
        NODE* pTail = r.iGone == 2 ? n[1] : n[2];
        EngUnlinkFreeNode(r.iGone < 0 ? static_cast<NODE*>(nullptr) : n[r.iGone]);
        EXPECT_EQ(Read(pHead, pTail), r.chain);
        for (int i = 0; i < 3; ++i)
            if (i != r.iGone)
                EngHeapFree(n[i]);
    }
}

}  // namespace
