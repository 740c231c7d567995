// doctest.h: the fixture of document creation and release tests: documents made through
// EngCreateDocument and released at the end, the seam log as one string, the heap blocks of
// every heap the documents draw on, and snapshots of what a failed creation must leave alone.
#pragma once

#include "engine/enginetest.h"

#include "core/qmexception.h"
#include "docwnd/viewstate.h"
#include "engine/doccreate.h"
#include "engine/docslots.h"
#include "engine/docselect.h"
#include "engine/keyindex.h"
#include "engine/seamlog.h"
#include "engine/strpool.h"
#include "format/docfonts.h"
#include "format/docsetup.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/heap.h"
#include "print/printer.h"

#include <algorithm>
#include <string>
#include <vector>

class DocTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_fntSeams = {};
        g_fmtDocSeams = {};
        *PrnCurrentRecord() = PRNRECORD{600, 600, 0};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        PlatHeapFailReset();
        g_fntSeams = {};
        g_fmtDocSeams = {};
        for (auto it = m_docs.rbegin(); it != m_docs.rend(); ++it)
            EngReleaseDocument(*it);
        m_docs.clear();
        EngineTest::TearDown();
    }

    // A new document, released at the end of the test unless the test releases it.
    DOCSTATE* Create(int fromPrinter = 0)
    {
        DOCSTATE* h = EngCreateDocument(fromPrinter);
        if (h != nullptr)
            m_docs.push_back(h);
        return h;
    }
    void Forget(DOCSTATE* h) { m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), h), m_docs.end()); }

    // The seam calls since the last call, "Name" or "Name(value)" for the names given.
    static std::string Calls(std::initializer_list<const char*> withValue = {})
    {
        std::string s;
        for (const SEAMCALL& c : EngSeamCalls()) {
            std::string one = c.pszName;
            for (const char* p : withValue) {
                if (one == p)
                    one += "(" + std::to_string(c.lValue) + ")";
            }
            s += (s.empty() ? "" : " ") + one;
        }
        EngSeamCallsClear();
        return s;
    }

    // The notice list and its texts emptied, so that the heaps count only the documents.
    static void ClearNotices()
    {
        DAMreset(&g_eng.noticeList);
        EngBytePoolFree(&g_eng.noticeText);
    }

    struct HEAPCOUNTS {
        size_t cEngine, cDam, cProcess;
        bool operator==(const HEAPCOUNTS&) const = default;
    };
    static HEAPCOUNTS HeapCounts()
    {
        return {PlatHeapBlockCount(EngHeap()), PlatHeapBlockCount(DamHeap()), PlatHeapBlockCount(GetProcessHeap())};
    }

    // Every entry of the key index, block by block, as bytes.
    static std::vector<BYTE> KeyIndexBytes()
    {
        std::vector<BYTE> v;
        int nGuard = 0;
        for (BYTE* p = g_eng.keyIndex.pFirst; p != nullptr && nGuard < 10000; p = KeyBlockNext(p), ++nGuard) {
            const UINT cb = std::min<UINT>(KeyBlockUsedRaw(p), kKeyBlockSize);
            v.insert(v.end(), p + kKeyBlockHeader, p + std::max<UINT>(cb, kKeyBlockHeader));
        }
        return v;
    }

    // The document's key-index record, or null.
    static const BYTE* DocRecord(BYTE bNumber)
    {
        KEYRESULT r{};
        r.awKey[0] = WORD((4 << 8) | bNumber);
        if (EngKeyIndexSeek(&r) != 0 || r.bStatus != kKeyFound)
            return nullptr;
        return r.pBlock + r.offEntry;
    }

    std::vector<DOCSTATE*> m_docs;
};
