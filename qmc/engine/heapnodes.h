// heapnodes.h: the engine heap's doubly linked nodes: a node taken out of its chain and freed.
#pragma once

#include "engine/engstate.h"

// Joins the node's neighbours to each other (the one before takes the one after as its next, the
// one after takes the one before as its previous) and frees the node on the engine heap. A node
// of any record with pPrev and pNext links; null does nothing. Whoever keeps the chain's head or
// tail moves it first when the node is one of them.
template <class NODE>
void EngUnlinkFreeNode(NODE* p)
{
    if (p == nullptr)
        return;
    if (p->pNext != nullptr)
        p->pNext->pPrev = p->pPrev;
    if (p->pPrev != nullptr)
        p->pPrev->pNext = p->pNext;
    EngHeapFree(p);
}
