// docslots_test.cpp: the slot table (its starting state, the highest free general slot) and the
// prefix area a slot builds from its file's packets, with every allocation failure.
#include "engine/enginetest.h"

#include "engine/docslots.h"

#include <cstring>
#include <string>

namespace {

// These tests check the table of document slots and the copying of a file's packets into a new
// prefix area. For the copy, a source area with known packets is saved to a temporary file, the
// copy is built from that file, and its packets are compared as strings. The fixture holds one
// area and one file and releases both in TearDown, so a test that builds further areas frees them
// itself.
class DocSlots : public EngineTest {
protected:
    void TearDown() override
    {
        freePrefixArea(m_pArea);
        if (m_pFile != nullptr)
            wclose(m_pFile);
        EngineTest::TearDown();
    }
    // A temporary file whose prefix is the source area's, read from the start.
    WFILE* FileWith(PFXAREA* pSource)
    {
        // The file is kept in m_pFile, which TearDown closes. There is room for one only, so call
        // this once per test.
        m_pFile = wtopen(kWioRead | kWioWrite);
        EXPECT_NE(m_pFile, nullptr);
        if (pSource != nullptr) {
            EXPECT_EQ(savePrefix(pSource, m_pFile), 0);
        }
        EXPECT_EQ(wseek(m_pFile, 0, 0), 0);
        return m_pFile;
    }
    // Puts type, flags, both counts and the data into one string, so a single comparison covers
    // the whole packet. Flags appear in decimal: 0x20 reads as 32 and 0x40 as 64. A negative size
    // means that the id has no packet.
    static std::string Packet(PFXAREA* p, DWORD id)
    {
        const LONG lSize = getPrefixSize(p, id);
        if (lSize < 0)
            return "missing";
        std::string data(size_t(lSize), '\0');
        if (readPrefixData(p, id, 0, data.data(), lSize) != lSize)
            return "unreadable";
        return std::string(1, char(getPrefixType(p, id))) + " flags " +
               std::to_string(getPrefixFlags(p, id)) + " uses " +
               std::to_string(getPrefixCount(p, id)) + " hidden " +
               std::to_string(getHiddenPrefixCount(p, id)) + " [" + data + "]";
    }

    PFXAREA* m_pArea = nullptr;
    WFILE* m_pFile = nullptr;
};

// A source area: 1 in use, 2 only hidden, 3 without any count, 4 gone, 5 used and hidden.
struct SOURCE {
    PFXAREA* p = newPrefixArea();
    SOURCE()
    {
        const struct { BYTE bType; BYTE bFlags; const char* psz; LONG lUses; LONG lHidden; } a[] = {
            {'a', 0x00, "alpha", 1, 0}, {'b', 0x20, "beta", 0, 2}, {'c', 0x00, "gamma", 0, 0},
            {'d', 0x00, "delta", 1, 0}, {'e', 0x40, "", 3, 1},
        };
        // Ids are given out in row order from 1, and the tests ask for the packets by these
        // numbers, so the order of the rows matters.
        for (const auto& r : a) {
            const DWORD id = newPrefix(p, r.bType, r.bFlags, 0);
            writePrefixData(p, id, 0, r.psz, LONG(std::strlen(r.psz)));
            setPrefixCount(p, id, r.lUses);
            setHiddenPrefixCount(p, id, r.lHidden);
        }
        // Removing 4 after 5 exists leaves a gap, so the copy has to keep the ids of the file and
        // can't number the packets afresh.
        deleteSinglePrefix(p, 4);
    }
    ~SOURCE() { freePrefixArea(p); }
};

TEST_F(DocSlots, StartFreeAndNeverOpenedAndTheHighestFreeGeneralSlotIsTaken)
{
    DOCSLOT* pSlots = EngDocSlotTable();
    ASSERT_EQ(g_eng.pSlots, pSlots);
    for (int i = 0; i < kEngDocSlots; ++i) {
        EXPECT_EQ(pSlots[i].wDataStore, 0) << i;
        EXPECT_EQ(pSlots[i].dwOpenMode, kEngSlotNeverOpened) << i;
    }
    EXPECT_EQ(EngFindFreeGeneralSlot(), 13);
    // A nonzero data store marks a slot as taken. With 13 and 11 taken the search from the top
    // stops at 12.
    pSlots[13].wDataStore = 7;
    pSlots[11].wDataStore = 8;
    EXPECT_EQ(EngFindFreeGeneralSlot(), 12);
    for (int i = kEngSlotFirstGeneral; i <= kEngSlotLastGeneral; ++i)
        pSlots[i].wDataStore = WORD(i);
    EXPECT_EQ(EngFindFreeGeneralSlot(), -1) << "slots 0 to 4 and 14 are never handed out";
    pSlots[kEngSlotFirstGeneral].wDataStore = 0;
    EXPECT_EQ(EngFindFreeGeneralSlot(), kEngSlotFirstGeneral);

    // The engine starting again starts with a fresh table.
    EngStateShutdown();
    EXPECT_EQ(EngDocSlotTable()[13].wDataStore, 0);
}

TEST_F(DocSlots, TheAreaTakesEveryCountedPacketOnDemandWithItsCounts)
{
    SOURCE src;
    m_pArea = EngSlotCopyFilePrefix(FileWith(src.p));
    ASSERT_NE(m_pArea, nullptr);
    EXPECT_EQ(Packet(m_pArea, 1), "a flags 0 uses 1 hidden 0 [alpha]");
    EXPECT_EQ(Packet(m_pArea, 2), "b flags 32 uses 0 hidden 2 [beta]");
    EXPECT_EQ(Packet(m_pArea, 3), "missing") << "a packet without uses or hidden uses stays out";
    EXPECT_EQ(Packet(m_pArea, 4), "missing");
    EXPECT_EQ(Packet(m_pArea, 5), "e flags 64 uses 3 hidden 1 []");
    // Asked for id 0, the count is one more than the highest id in use: 5 gives 6 here despite the
    // gaps at 3 and 4, and an empty area gives 1.
    EXPECT_EQ(getPrefixCount(m_pArea, 0), 6);
    EXPECT_TRUE(NoticeCodes().empty());
}

TEST_F(DocSlots, AFileWithoutPacketsGivesAnEmptyArea)
{
    m_pArea = EngSlotCopyFilePrefix(FileWith(nullptr));
    ASSERT_NE(m_pArea, nullptr);
    EXPECT_EQ(getPrefixCount(m_pArea, 0), 1) << "no id in use";
}

TEST_F(DocSlots, AnAllocationFailureAnywhereKeepsNoAreaAndQueuesNoticeOne)
{
    SOURCE src;
    WFILE* pFile = FileWith(src.p);
    // Counted once the source and the file exist, so any difference later is memory that the copy
    // kept.
    const size_t cHeld = PlatHeapBlockCount(GetProcessHeap());
    unsigned nth = 1;
    // Round nth lets the nth allocation of the copy fail, so each one fails in turn until the copy
    // needs fewer than nth and succeeds. The bound of 200 only ends the loop if that never
    // happens.
    for (; nth < 200; ++nth) {
        SCOPED_TRACE(nth);
        PlatHeapFailAt(GetProcessHeap(), nth);
        PFXAREA* pArea = EngSlotCopyFilePrefix(pFile);
        // Failing is switched off before the checks, which may allocate themselves.
        PlatHeapFailReset();
        if (pArea != nullptr) {
            EXPECT_EQ(Packet(pArea, 2), "b flags 32 uses 0 hidden 2 [beta]");
            freePrefixArea(pArea);
            break;
        }
        EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cHeld);
        EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeNoMemory});
        EngStateShutdown();   // empties the notice list for the next round
    }
    // Success in round 4 or later means that at least three allocations were made to fail before
    // it.
    EXPECT_GT(nth, 3u) << "the area and at least two packets allocate";
    EXPECT_LT(nth, 200u) << "the copy never succeeded";
    EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cHeld);
}

}  // namespace
