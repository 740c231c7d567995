// doctest.h: the fixture of document creation and release tests: documents made through
// EngCreateDocument and released at the end, the seam log as one string, the heap blocks of
// every heap the documents draw on, and snapshots of what a failed creation must leave alone.
#pragma once

#include "engine/enginetest.h"

#include "commands/selection.h"
#include "commands/selextend.h"
#include "core/qmexception.h"
#include "display/viewstate.h"
#include "engine/doccreate.h"
#include "engine/brackets.h"
#include "engine/docrelease.h"
#include "engine/docslots.h"
#include "engine/docselect.h"
#include "engine/keyindex.h"
#include "engine/listtable.h"
#include "engine/pfxtext.h"
#include "support/seamcalls.h"
#include "support/visiblebytes.h"
#include "engine/strpool.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "files/holder.h"
#include "format/docfonts.h"
#include "format/docsetup.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "print/printer.h"

#include <algorithm>
#include <cstdlib>
#include <new>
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

    // A sub-document of hParent (by default the current document) in the current family, with its own text, lists and holder,
    // sharing the parent's prefix block, number and screen view, listed in the parent's list.
    // Released with its parent.
    DOCSTATE* MakeSubDoc(WORD wTextId, BYTE bDocFlags, DOCSTATE* hParent = nullptr)
    {
        if (hParent == nullptr)
            hParent = g_eng.hDocCurrent;
        auto* hSub = new (std::nothrow) DOCSTATE{};
        if (hSub == nullptr)
            return nullptr;
        hSub->hSelf = hSub;
        hSub->hParent = hParent;
        hSub->wTextId = wTextId;
        hSub->wContextKind = 1;
        hSub->bDocFlags = BYTE(kEngDocFlagCreated | bDocFlags);
        hSub->bDocNumber = g_eng.doc.bDocNumber;
        hSub->pPfxHome = g_eng.hPfxHome;
        hSub->pDocCharMap = g_eng.doc.pDocCharMap;
        hSub->pScreenView = g_eng.doc.pScreenView;
        hSub->pPrinterView = g_eng.doc.pPrinterView;   // measured with its parent's fonts
        hSub->pTextBuf = EngAllocTextBlock(32768, 8192);
        hSub->pHolder = FilHolderCreate();
        DAMinit(&hSub->displayList, 1, 1);
        EXPECT_NE(hSub->pTextBuf, nullptr);
        EXPECT_EQ(EngInitDocLists(hSub->aLists, hSub->adwLockParams), 1);
        EngAddDocNumberUse(hSub->bDocNumber);
        EXPECT_EQ(EngAnchorListAdd(hParent, hSub, wTextId, 0), 1);
        return hSub;
    }

    // A text packet (type 8, flags 0x02) of the current document family holding the characters.
    static WORD TextPacket(const char* psz)
    {
        const std::string s(psz);
        std::vector<BYTE> data(kPfxTextHeader);
        PfxTextHeaderMake(data.data(), DWORD(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        PFXAREA* pArea = g_eng.pfx.pArea;
        const DWORD dwId = newPrefix(pArea, 8, 0x02, LONG(data.size()));
        EXPECT_EQ(writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(dwId);
    }
    // Moves the cursor of the current text to offset dwAt, without formatting.
    static void CursorTo(DWORD dwAt)
    {
        const DWORD dwNow = EngTextCursorOffset();
        if (dwAt > dwNow)
            (void)EngTextMoveForwardLong(LONG(dwAt - dwNow));
        else
            EngTextMoveBackLong(LONG(dwNow - dwAt));
    }
    // Selects [dwFrom, dwTo) of the current text as characters; the cursor ends at dwTo.
    static void SelectChars(DWORD dwFrom, DWORD dwTo)
    {
        CursorTo(dwFrom);
        ASSERT_EQ(EdtSelectOn(/*nCommand=*/0, kSelChar, /*lExtent=*/0, 0), 0);
        CursorTo(dwTo);
        EdtExtendSelection();
        EdtRefreshCursor();
        ASSERT_NE(g_eng.doc.wSelection, 0);
    }
    // The whole current text; the cursor stays where it was.
    static std::vector<BYTE> AllText()
    {
        const DWORD dwAt = EngTextCursorOffset();
        CursorTo(EngTextLength());
        std::vector<BYTE> v(EngTextLength());
        DWORD c = DWORD(v.size());
        EngTextCopyBefore(v.data(), 0, &c);
        v.resize(c);
        CursorTo(dwAt);
        return v;
    }

    // The visible bytes of a document's text: the runs kept for undo and the deletion brackets
    // taken out.
    static std::vector<BYTE> Visible(DOCSTATE* hDoc)
    {
        DOCSTATE* hWas = g_eng.hDocCurrent;
        if (hDoc != hWas) {
            EXPECT_NE(EngSelectDocument(hDoc), nullptr);
        }
        const std::vector<BYTE> all = AllText();
        if (hDoc != hWas) {
            EXPECT_NE(EngSelectDocument(hWas), nullptr);
        }
        return TestVisibleBytes(all);
    }
    // While it lives, no temporary file can be opened: the home folder is a device, under which
    // the temporary folder cannot be made.
    class NoTempFiles {
    public:
        NoTempFiles() : m_home(std::getenv("QUILLMARK_HOME")) { setenv("QUILLMARK_HOME", "/dev/null", 1); }
        ~NoTempFiles() { setenv("QUILLMARK_HOME", m_home.c_str(), 1); }
        NoTempFiles(const NoTempFiles&) = delete;
        NoTempFiles& operator=(const NoTempFiles&) = delete;

    private:
        std::string m_home;
    };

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
        for (BYTE* p = g_eng.keyIndex.apHead[0]; p != nullptr && nGuard < 10000; p = KeyBlockNext(p), ++nGuard) {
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
