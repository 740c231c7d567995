// textstore.cpp: text cursors (TEXTBUF): making, attaching and freeing them, and the block
// traffic between the window and the text before it (front list) and after it (pending chain,
// unread file tail).
#include "engine/textstore.h"

#include "core/qmexception.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Throws the engine's failure for a block that cannot be brought into the window.
[[noreturn]] void TbFail()
{
    throw CQuillmarkException(1);
}

// A pending node and its block in one engine-heap allocation. Null when the heap refuses.
TEXTPENDING* TbAllocPendingNode(const TEXTBUF& t)
{
    auto* pNode = static_cast<TEXTPENDING*>(HeapAlloc(EngHeap(), 0, sizeof(TEXTPENDING) + t.cbBlock));
    if (pNode == nullptr)
        return nullptr;
    pNode->pBlock = reinterpret_cast<BYTE*>(pNode + 1);
    pNode->pNext = nullptr;
    return pNode;
}

// Reads the next unread block of the attached file into pDest. 1 (offsets unchanged) when the
// seek misses or the read is short; kEngLoadConsumed when this was the file's last block, which
// forgets the file; else 0.
int TbReadFileBlock(TEXTBUF& t, BYTE* pDest)
{
    const LONG lWant = LONG(t.dwFileOffset);
    if (wtell(t.pFile) != lWant && wseek(t.pFile, lWant, 0) != lWant)
        return 1;
    if (wread(t.pFile, pDest, t.cbBlock) != LONG(t.cbBlock))
        return 1;
    t.dwFileOffset += t.cbBlock;
    const LONG lSize = wfsize(t.pFile);
    if (lSize >= 0 && t.dwFileOffset < DWORD(lSize))
        return 0;
    t.pFile = nullptr;
    return kEngLoadConsumed;
}

}  // namespace

// ---- Creation, attachment, release ----------------------------------------------------------------

TEXTBUF* EngAllocTextBlock(DWORD cbBuffer, DWORD cbBlock)
{
    if (cbBlock == 0)
        cbBlock = kEngTextBlockDefault;
    // At least four blocks, so that whenever the gap closes one side holds a whole block.
    const uint64_t cb = std::max<uint64_t>(cbBuffer, uint64_t(cbBlock) * 4);
    if (cb > 0x7FFFFFFF)
        return nullptr;
    auto* pText = static_cast<TEXTBUF*>(HeapAlloc(EngHeap(), 0, sizeof(TEXTBUF) + SIZE_T(cb)));
    if (pText == nullptr)
        return nullptr;
    *pText = TEXTBUF{};
    pText->pBase = pText;
    pText->pBufStart = reinterpret_cast<BYTE*>(pText + 1);
    pText->pBufEnd = pText->pBufStart + cb;
    pText->pGapStart = pText->pBufStart;
    pText->pGapEnd = pText->pBufEnd;
    pText->cbBlock = cbBlock;
    if (EngTextInitLists(pText) != 0) {
        HeapFree(EngHeap(), 0, pText);
        return nullptr;
    }
    return pText;
}

int EngTextInitLists(TEXTBUF* pText)
{
    if (!DAMinit(&pText->front, pText->cbBlock, pText->cbBlock))
        return 1;
    pText->pPendHead = pText->pPendTail = pText->pPendCached = nullptr;
    pText->iPendCached = 0;
    pText->cBlocksAfter = 0;
    pText->pFile = nullptr;
    return 0;
}

void EngTextBufFree(TEXTBUF* pText)
{
    if (pText == nullptr)
        return;
    EngTextFreePending(pText);
    DAMreset(&pText->front);
    if (g_eng.pText == pText)
        g_eng.pText = nullptr;
    HeapFree(EngHeap(), 0, pText);
}

void EngTextAttachFile(WFILE* pFile, DWORD cBlocks)
{
    TEXTBUF& t = EngCurText();
    const LONG lSize = wfsize(pFile);
    const uint64_t cbTail = uint64_t(cBlocks) * t.cbBlock;
    assert(lSize >= 0 && cbTail <= uint64_t(lSize) && "the tail lies inside the file");
    t.pFile = pFile;
    t.cBlocksAfter += cBlocks;
    t.dwFileOffset = DWORD(uint64_t(lSize) - cbTail);
}

void EngTextDiscardTail()
{
    EngTextFreePending(&EngCurText());
}

void EngTextFreePending(TEXTBUF* pText)
{
    TEXTPENDING* pNode = pText->pPendHead;
    while (pNode != nullptr) {
        TEXTPENDING* pNext = pNode->pNext;
        HeapFree(EngHeap(), 0, pNode);
        pNode = pNext;
    }
    pText->pPendHead = pText->pPendTail = pText->pPendCached = nullptr;
    pText->iPendCached = 0;
    pText->cBlocksAfter = 0;
    pText->pFile = nullptr;
}

void EngTextBufRebase(TEXTBUF* pText)
{
    // Distances inside the buffer carry over; only the buffer's address changed.
    BYTE* pNewStart = reinterpret_cast<BYTE*>(pText + 1);
    const std::ptrdiff_t cbEnd = pText->pBufEnd - pText->pBufStart;
    const std::ptrdiff_t cbGapStart = pText->pGapStart - pText->pBufStart;
    const std::ptrdiff_t cbGapEnd = pText->pGapEnd - pText->pBufStart;
    pText->pBufStart = pNewStart;
    pText->pBufEnd = pNewStart + cbEnd;
    pText->pGapStart = pNewStart + cbGapStart;
    pText->pGapEnd = pNewStart + cbGapEnd;
    pText->pBase = pText;
}

void EngTextBufSetCurrent(TEXTBUF* pText)
{
    if (pText != nullptr)
        EngTextBufRebase(pText);
    g_eng.pText = pText;
}

// ---- Positions --------------------------------------------------------------------------------------

DWORD EngTextCursorOffset()
{
    const TEXTBUF& t = EngCurText();
    return t.front.cRecords * t.cbBlock + EngTbBefore(t);
}

DWORD EngTextCursorDistance()
{
    const TEXTBUF& t = EngCurText();
    return t.cBlocksAfter * t.cbBlock + EngTbAfter(t);
}

DWORD EngTextLength()
{
    return EngTextCursorOffset() + EngTextCursorDistance();
}

// ---- Block traffic ------------------------------------------------------------------------------------

int EngTextFlushFront()
{
    TEXTBUF& t = EngCurText();
    const DWORD cbBefore = EngTbBefore(t);
    if (cbBefore < t.cbBlock)
        return 1;
    if (DAMadd(&t.front, t.pBufStart) == nullptr)
        return 1;
    std::memmove(t.pBufStart, t.pBufStart + t.cbBlock, cbBefore - t.cbBlock);
    t.pGapStart -= t.cbBlock;
    return 0;
}

int EngTextFlushBack()
{
    TEXTBUF& t = EngCurText();
    const DWORD cbAfter = EngTbAfter(t);
    if (cbAfter < t.cbBlock)
        return 1;
    if (EngTextPushPending() != 0)
        return 1;
    std::memmove(t.pGapEnd + t.cbBlock, t.pGapEnd, cbAfter - t.cbBlock);
    t.pGapEnd += t.cbBlock;
    return 0;
}

int EngTextPushPending()
{
    TEXTBUF& t = EngCurText();
    TEXTPENDING* pNode = TbAllocPendingNode(t);
    if (pNode == nullptr)
        return 1;
    std::memcpy(pNode->pBlock, t.pBufEnd - t.cbBlock, t.cbBlock);
    pNode->pNext = t.pPendHead;
    t.pPendHead = pNode;
    if (t.pPendTail == nullptr)
        t.pPendTail = pNode;
    // Every index of the chain moved up by one.
    t.pPendCached = nullptr;
    t.iPendCached = 0;
    ++t.cBlocksAfter;
    return 0;
}

int EngTextOpenGap()
{
    const TEXTBUF& t = EngCurText();
    if (EngTbBefore(t) >= EngTbAfter(t))
        return EngTextFlushFront();
    return EngTextFlushBack();
}

bool EngTextMakeRoom(DWORD cb)
{
    TEXTBUF& t = EngCurText();
    while (EngTbGap(t) < cb) {
        if (EngTextOpenGap() == 0)
            continue;
        // The larger side could not give a block (memory refused): try the other one.
        const int nOther = EngTbBefore(t) >= EngTbAfter(t) ? EngTextFlushBack() : EngTextFlushFront();
        if (nOther != 0)
            return false;
    }
    return true;
}

void EngTextMakeRoomOrThrow(DWORD cb)
{
    if (!EngTextMakeRoom(cb))
        TbFail();
}

int EngTextRefill()
{
    TEXTBUF& t = EngCurText();
    if (t.cBlocksAfter == 0)
        return 1;
    // Keep some gap after the slide; a flush only moves text out of the window, so a refusal
    // leaves the text as it was.
    if (EngTbGap(t) <= t.cbBlock && EngTbBefore(t) >= t.cbBlock && EngTextFlushFront() != 0)
        TbFail();
    // The window is all text after the cursor: nothing of it can make way for more.
    if (EngTbGap(t) < t.cbBlock)
        return 1;
    const DWORD cbAfter = EngTbAfter(t);
    std::memmove(t.pGapEnd - t.cbBlock, t.pGapEnd, cbAfter);
    t.pGapEnd -= t.cbBlock;
    if (EngTextLoadNext() != 0) {
        // Slide back so that the window holds exactly what it held before.
        std::memmove(t.pGapEnd + t.cbBlock, t.pGapEnd, cbAfter);
        t.pGapEnd += t.cbBlock;
        TbFail();
    }
    return 0;
}

int EngTextRefillBack()
{
    TEXTBUF& t = EngCurText();
    if (t.front.cRecords == 0)
        return 1;
    if (EngTbGap(t) <= t.cbBlock && EngTbAfter(t) >= t.cbBlock && EngTextFlushBack() != 0)
        TbFail();
    if (EngTbGap(t) < t.cbBlock)
        return 1;
    const DWORD cbBefore = EngTbBefore(t);
    std::memmove(t.pBufStart + t.cbBlock, t.pBufStart, cbBefore);
    t.pGapStart += t.cbBlock;
    if (EngTextRestoreFrontBlock() != 0) {
        std::memmove(t.pBufStart, t.pBufStart + t.cbBlock, cbBefore);
        t.pGapStart -= t.cbBlock;
        TbFail();
    }
    return 0;
}

int EngTextRestoreFrontBlock()
{
    TEXTBUF& t = EngCurText();
    if (t.front.cRecords == 0)
        return 1;
    const DWORD iLast = t.front.cRecords - 1;
    if (!DAMcopy(&t.front, iLast, t.pBufStart))
        return 1;
    DAMtrunc(&t.front, iLast);
    return 0;
}

int EngTextLoadNext()
{
    TEXTBUF& t = EngCurText();
    if (t.cBlocksAfter == 0)
        return 1;
    BYTE* pDest = t.pBufEnd - t.cbBlock;
    if (t.pPendHead != nullptr) {
        TEXTPENDING* pNode = t.pPendHead;
        std::memcpy(pDest, pNode->pBlock, t.cbBlock);
        t.pPendHead = pNode->pNext;
        if (t.pPendHead == nullptr)
            t.pPendTail = nullptr;
        HeapFree(EngHeap(), 0, pNode);
        t.pPendCached = nullptr;
        t.iPendCached = 0;
    } else {
        if (t.pFile == nullptr || TbReadFileBlock(t, pDest) == 1)
            return 1;
    }
    --t.cBlocksAfter;
    return 0;
}

int EngLoadNextTextBlock()
{
    TEXTBUF& t = EngCurText();
    if (t.pFile == nullptr)
        return kEngLoadNoFile;
    TEXTPENDING* pNode = TbAllocPendingNode(t);
    if (pNode == nullptr)
        return 1;
    const int nRead = TbReadFileBlock(t, pNode->pBlock);
    if (nRead == 1) {
        HeapFree(EngHeap(), 0, pNode);
        return 1;
    }
    if (t.pPendTail != nullptr)
        t.pPendTail->pNext = pNode;
    else
        t.pPendHead = pNode;
    t.pPendTail = pNode;
    return nRead;
}

BYTE* EngTextPendingBlock(DWORD iBlock, BYTE** ppData)
{
    TEXTBUF& t = EngCurText();
    *ppData = nullptr;
    if (iBlock >= t.cBlocksAfter)
        return nullptr;
    // Readers walk forwards, so starting from the last node found is usually one step.
    TEXTPENDING* pNode = t.pPendHead;
    DWORD i = 0;
    if (t.pPendCached != nullptr && iBlock >= t.iPendCached) {
        pNode = t.pPendCached;
        i = t.iPendCached;
    }
    auto fLoad = [] {
        const int n = EngLoadNextTextBlock();
        return n == 0 || n == kEngLoadConsumed;
    };
    if (pNode == nullptr) {
        if (!fLoad())
            return nullptr;
        pNode = t.pPendTail;
    }
    while (i < iBlock) {
        if (pNode->pNext == nullptr && !fLoad())
            return nullptr;
        pNode = pNode->pNext;
        ++i;
    }
    t.pPendCached = pNode;
    t.iPendCached = i;
    *ppData = pNode->pBlock;
    return pNode->pBlock;
}
