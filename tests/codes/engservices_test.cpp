// engservices_test.cpp: making a document current with the chain of sub-documents in the fixed
// entry 0 of each list, over documents made by the engine; and decoding a packet whole over the
// family's prefix area, with the heap's block count showing that nothing is left behind.
#include "codes/engservices.h"

#include "display/wndservices.h"
#include "engine/doctest.h"
#include "engine/pfxcontext.h"
#include "engine/notices.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

class EngServicesTest : public DocTest {
protected:
    // Puts hSub into the fixed entry 0 of hDoc's sub-document list (the list exists: MakeSubDoc
    // made it).
    static void SetEntry0(DOCSTATE* hDoc, DOCSTATE* hSub)
    {
        DOCSTATE* pFields = EngDocFields(hDoc);
        ASSERT_NE(pFields->pSubDocs, nullptr);
        auto* pEntries = reinterpret_cast<ENGSUBDOCENTRY*>(reinterpret_cast<BYTE*>(pFields->pSubDocs) + kEngSubDocEntriesAt);
        pEntries[0].hDoc = hSub;
    }
};

TEST_F(EngServicesTest, ChainFollowsEntryZeroToTheInnermostSubDocument)
{
    DOCSTATE* hMain = Create();
    ASSERT_NE(hMain, nullptr);
    ASSERT_EQ(EngSelectDocument(hMain), &g_eng.doc);

    // Without an entry 0 the document is simply made current.
    EXPECT_EQ(EngSelectDocumentChain(hMain), &g_eng.doc);
    EXPECT_EQ(g_eng.hDocCurrent, hMain);

    DOCSTATE* hOuter = MakeSubDoc(201, 0);
    DOCSTATE* hOther = MakeSubDoc(202, 0);   // entry 2 of the main list: never followed
    DOCSTATE* hInner = MakeSubDoc(203, 0, hOuter);
    ASSERT_NE(hInner, nullptr);
    ASSERT_NE(hOther, nullptr);
    EXPECT_EQ(EngSelectDocumentChain(hMain), &g_eng.doc);
    EXPECT_EQ(g_eng.hDocCurrent, hMain) << "entries 1 and up are not followed";

    SetEntry0(hMain, hOuter);
    SetEntry0(hOuter, hInner);
    EXPECT_EQ(EngSelectDocumentChain(hMain), &g_eng.doc);
    EXPECT_EQ(g_eng.hDocCurrent, hInner);

    // A list whose entry 0 leads back into the chain ends at the document met again.
    SetEntry0(hOuter, hMain);
    EXPECT_EQ(EngSelectDocumentChain(hMain), &g_eng.doc);
    EXPECT_EQ(g_eng.hDocCurrent, hOuter);
    SetEntry0(hOuter, hInner);
    EXPECT_EQ(EngSelectDocumentChain(hMain), &g_eng.doc);
    EXPECT_EQ(g_eng.hDocCurrent, hInner);

    EXPECT_EQ(EngSelectDocumentChain(nullptr), nullptr);
    EXPECT_EQ(g_eng.hDocCurrent, hInner) << "a null document changes nothing";
    ASSERT_EQ(EngSelectDocument(hMain), &g_eng.doc);
}

TEST_F(EngServicesTest, MakingADocumentCurrentForItsViewFollowsTheChain)
{
    DOCSTATE* hMain = Create();
    ASSERT_NE(hMain, nullptr);
    ASSERT_EQ(EngSelectDocument(hMain), &g_eng.doc);
    DOCSTATE* hOuter = MakeSubDoc(201, 0);
    ASSERT_NE(hOuter, nullptr);
    SetEntry0(hMain, hOuter);
    ASSERT_EQ(EngSelectDocument(nullptr), nullptr);
    EXPECT_EQ(VwSetCurrentDocument(hMain), hMain);
    EXPECT_EQ(g_eng.hDocCurrent, hOuter) << "the sub-document opened inside it is current";
    ASSERT_EQ(EngSelectDocument(hMain), &g_eng.doc);
}

TEST_F(EngServicesTest, AFailedStepAnswersNullWithThePreviousDocumentCurrent)
{
    DOCSTATE* hMain = Create();
    ASSERT_NE(hMain, nullptr);
    ASSERT_EQ(EngSelectDocument(hMain), &g_eng.doc);
    DOCSTATE* hOuter = MakeSubDoc(201, 0);
    DOCSTATE* hInner = MakeSubDoc(203, 0, hOuter);
    ASSERT_NE(hInner, nullptr);
    SetEntry0(hMain, hOuter);
    SetEntry0(hOuter, hInner);
    const CHARMAP* const pMap = hInner->pDocCharMap;
    hInner->pDocCharMap = nullptr;           // the inner document cannot be made current
    EXPECT_EQ(EngSelectDocumentChain(hMain), nullptr);
    EXPECT_EQ(g_eng.hDocCurrent, hOuter) << "the document current before the failed step";
    hInner->pDocCharMap = pMap;
    ASSERT_EQ(EngSelectDocument(hMain), &g_eng.doc);
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeNotCurrent}));
    for (WORD wCode = 0; EngPopNotice(&wCode, nullptr, 0, FALSE) != 0;) {
    }
}

TEST_F(EngServicesTest, DecodeReadsThePacketWholeAndFreesItsBytes)
{
    ASSERT_NE(Create(), nullptr);
    PFXAREA* pArea = PfxBoundArea();
    ASSERT_NE(pArea, nullptr);
    std::vector<BYTE> data(80);
    std::iota(data.begin(), data.end(), BYTE(1));
    const DWORD dwId = newPrefix(pArea, 102, 0, LONG(data.size()));
    ASSERT_EQ(writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
    const size_t cBlocks = PlatHeapBlockCount(EngHeap());

    EngSeamCallsClear();
    BYTE* pDecoded = PfxDecodeWholePacket(WORD(dwId));
    ASSERT_NE(pDecoded, nullptr);
    EXPECT_EQ(EngSeamLastValue("TblDecodePacketBuffer"), 80) << "decoded with the packet's size";
    EXPECT_EQ(std::vector<BYTE>(pDecoded, pDecoded + kPfxDecodedBytes), std::vector<BYTE>(data.begin(), data.begin() + 61));
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBlocks + 1) << "only the decoded record is left";
    EngHeapFree(pDecoded);

    struct ROW {
        const char* name;
        WORD wId;
        unsigned nFailAt;   // the heap allocation that fails (0 none)
    };
    const ROW rows[] = {
        {"id 0 reads nothing", 0, 0},
        {"a packet that does not exist", WORD(dwId + 40), 0},
        {"the packet's bytes cannot be had", WORD(dwId), 1},
        {"the decoded record cannot be had", WORD(dwId), 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngSeamCallsClear();
        if (row.nFailAt != 0)
            PlatHeapFailAt(EngHeap(), row.nFailAt);
        EXPECT_EQ(PfxDecodeWholePacket(row.wId), nullptr);
        PlatHeapFailReset();
        EXPECT_EQ(EngSeamLastValue("TblDecodePacketBuffer"), -1) << "nothing decoded";
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBlocks) << "nothing left allocated";
    }
}

}  // namespace
