// texttest.h: the fixture of text-store tests: a current text with a fresh marker table, and
// readers that look at the text through the record itself (front list, window, pending chain,
// unread file blocks), independently of the operations under test.
#pragma once

#include "engine/enginetest.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using BYTES = std::vector<BYTE>;

class TextTest : public EngineTest {
protected:
    void SetUp() override
    {
        // A test that starts over for each row of its table lets go of its text first: the
        // engine's reset below destroys the heap the text lives on.
        EngTextBufFree(m_pText);
        m_pText = nullptr;
        EngineTest::SetUp();
        EngMarkTableInit(&g_eng.pfx.marks);
    }
    void TearDown() override
    {
        EngTextBufFree(m_pText);
        m_pText = nullptr;
        for (WFILE* pFile : m_files)
            wclose(pFile);
        EngineTest::TearDown();
    }

    // Makes a new current text of the given sizes, replacing the fixture's.
    TEXTBUF* MakeText(DWORD cbBuffer, DWORD cbBlock)
    {
        EngTextBufFree(m_pText);
        m_pText = EngAllocTextBlock(cbBuffer, cbBlock);
        EngTextBufSetCurrent(m_pText);
        return m_pText;
    }

    // A current text holding `text` with the cursor at dwCursor. Bytes are put before the gap
    // and then moved, so the front list fills as the text grows.
    TEXTBUF* MakeTextWith(const BYTES& text, DWORD dwCursor, DWORD cbBlock = 2048, DWORD cbBuffer = 8192)
    {
        MakeText(cbBuffer, cbBlock);
        for (BYTE b : text)
            EngTextPutByte(b);
        EngTextMoveBackLong(LONG(text.size() - dwCursor));
        // As after a load: the reformat range is the top of the text, so the formatter replays
        // the codes after it and changes none of them.
        g_eng.doc.dwDirtyStart = DWORD(text.size());
        g_eng.doc.dwDirtyExtent = 0;
        return m_pText;
    }

    // A temporary file holding the bytes, position 0; closed by the fixture.
    WFILE* MakeFile(const BYTES& bytes)
    {
        WFILE* pFile = wtopen(kWioRead | kWioWrite);
        EXPECT_NE(pFile, nullptr);
        if (pFile == nullptr)
            return nullptr;
        if (!bytes.empty()) {
            EXPECT_EQ(wwrite(pFile, bytes.data(), DWORD(bytes.size())), LONG(bytes.size()));
        }
        wseek(pFile, 0, 0);
        m_files.push_back(pFile);
        return pFile;
    }

    // The whole text read from the record: front list, window, chain, unread file blocks.
    static BYTES TextOf(TEXTBUF* pText)
    {
        BYTES v;
        for (DWORD i = 0; i < pText->front.cRecords; ++i) {
            const BYTE* p = static_cast<const BYTE*>(DAMlock(&pText->front, i));
            v.insert(v.end(), p, p + pText->cbBlock);
        }
        v.insert(v.end(), pText->pBufStart, pText->pGapStart);
        v.insert(v.end(), pText->pGapEnd, pText->pBufEnd);
        DWORD cChain = 0;
        for (TEXTPENDING* p = pText->pPendHead; p != nullptr; p = p->pNext, ++cChain)
            v.insert(v.end(), p->pBlock, p->pBlock + pText->cbBlock);
        const DWORD cUnread = pText->cBlocksAfter - cChain;
        if (cUnread > 0 && pText->pFile != nullptr) {
            BYTES tail(size_t(cUnread) * pText->cbBlock);
            const LONG lPos = wtell(pText->pFile);
            wseek(pText->pFile, LONG(pText->dwFileOffset), 0);
            EXPECT_EQ(wread(pText->pFile, tail.data(), DWORD(tail.size())), LONG(tail.size()));
            wseek(pText->pFile, lPos, 0);
            v.insert(v.end(), tail.begin(), tail.end());
        }
        return v;
    }
    BYTES Text() const { return TextOf(m_pText); }

    // The invariants of a text record; a message naming the first that fails, empty when all hold.
    static std::string Broken(const TEXTBUF* t)
    {
        if (!(t->pBufStart <= t->pGapStart && t->pGapStart <= t->pGapEnd && t->pGapEnd <= t->pBufEnd))
            return "buffer pointers out of order";
        if (t->pBufStart != reinterpret_cast<const BYTE*>(t + 1) || t->pBase != t)
            return "buffer not behind the record";
        if (DWORD(t->pBufEnd - t->pBufStart) < 4 * t->cbBlock)
            return "buffer under four blocks";
        if (t->front.cbRecord != t->cbBlock)
            return "front list records are not blocks";
        DWORD cChain = 0;
        const TEXTPENDING* pLast = nullptr;
        bool bCacheSeen = t->pPendCached == nullptr;
        for (const TEXTPENDING* p = t->pPendHead; p != nullptr; p = p->pNext, ++cChain) {
            if (p == t->pPendCached) {
                if (t->iPendCached != cChain)
                    return "cached index " + std::to_string(t->iPendCached) + " is node " + std::to_string(cChain);
                bCacheSeen = true;
            }
            pLast = p;
        }
        if (pLast != t->pPendTail)
            return "tail is not the last node";
        if (!bCacheSeen)
            return "cached node not in the chain";
        if (cChain > t->cBlocksAfter)
            return "more chain nodes than blocks after";
        if (cChain < t->cBlocksAfter && t->pFile == nullptr)
            return "blocks after with neither chain nor file";
        return {};
    }

    static BYTES Pattern(size_t n, unsigned seed = 1)
    {
        BYTES v(n);
        for (size_t i = 0; i < n; ++i)
            v[i] = BYTE(0x20 + (i * 7 + seed * 13 + i / 251) % 0x5F);   // characters 0x20-0x7E
        return v;
    }

    TEXTBUF* m_pText = nullptr;
    std::vector<WFILE*> m_files;
};
