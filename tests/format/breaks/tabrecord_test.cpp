// tabrecord_test.cpp: the tab stops' definition bytes, the stop after a position, and the 20-byte
// tab records read from the tab set's packet.
#include "../state/steptest.h"

#include "engine/engstate.h"
#include "format/breaks/tabrecord.h"
#include "platform/maker/wds/wds.h"

#include <array>
#include <numeric>

namespace {

// Checks the tab stop lookups against packets whose bytes are known in advance. The fixture puts a
// prefix area of its own into g_eng, and Packet writes record data there. The tests then set the
// packet id, stop positions and definition bytes directly in g_fmt, the state they share with the
// functions called. Results come back through the return value (0 for success, 1 for failure), the
// output arguments and g_fmt.tabRecord, which is compared with what Record computes for the same
// number.
class TabRecord : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.pArea = m_pArea;
    }
    void TearDown() override
    {
        // The saved area goes back before the test's own is freed, so g_eng never points at a
        // freed area.
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
        StepTest::TearDown();
    }
    // A packet of cRecords records; record k holds the bytes 20k + 1, 20k + 2, ...
    WORD Packet(UINT cRecords, LONG cbCut = 0)
    {
        // Byte values wrap past 255 here just as in Record: record 13 starts at offset 260 with
        // 261, stored as 5. A nonzero cbCut drops that many bytes from the end, leaving the last
        // record incomplete.
        std::vector<BYTE> bytes(cRecords * kFmtTabRecordBytes);
        std::iota(bytes.begin(), bytes.end(), BYTE(1));
        const LONG cb = LONG(bytes.size()) - cbCut;
        const DWORD id = newPrefix(m_pArea, 0x20, 0, cb);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, bytes.data(), cb), cb);
        return WORD(id);
    }
    static std::array<BYTE, 20> Record(UINT k)
    {
        std::array<BYTE, 20> a{};
        std::iota(a.begin(), a.end(), BYTE(20 * k + 1));
        return a;
    }
    // Stops every 600 units from 600 on, of the kinds given.
    static void Stops(std::initializer_list<BYTE> kinds)
    {
        FMTSTATE& f = g_fmt;
        SHORT sPos = 600;
        UINT i = 0;
        for (BYTE k : kinds) {
            f.tabStops[i] = sPos;
            f.tabKinds[i++] = k;
            sPos = SHORT(sPos + 600);
        }
    }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(TabRecord, ReadsTheRecordOrClearsIt)
{
    FMTSTATE& f = g_fmt;
    f.tabPacket = Packet(3);
    EXPECT_EQ(FmtReadTabPacket(2), 0);
    EXPECT_EQ(f.tabRecord, Record(2));
    EXPECT_EQ(FmtReadTabPacket(0), 0);
    EXPECT_EQ(f.tabRecord, Record(0));

    struct Row {
        const char* name;
        WORD wPacket;
        BYTE bRecord;
    };
    // Three records are numbered 0 to 2, so record 3 is the first one outside. With one byte cut
    // the packet has 59 bytes, while record 2 needs bytes 40 to 59.
    const Row rows[] = {
        {"past the packet's records", Packet(3), 3},
        {"a packet that ends inside the record", Packet(3, 1), 2},
        {"no packet", 0, 0},
        {"a packet id the document does not hold", 0x7777, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The filler shows that a failed read zeroes the record instead of leaving the old bytes.
        f.tabRecord.fill(0xEE);
        f.tabPacket = r.wPacket;
        EXPECT_EQ(FmtReadTabPacket(r.bRecord), 1);
        EXPECT_EQ(f.tabRecord, (std::array<BYTE, 20>{}));
    }
}

// Stop numbers count from 1; only stops 1 to 24 have a readable definition; a definition from
// 64 up brings its record (the record number is the definition byte).
TEST_F(TabRecord, DefinitionOfAStopAndItsRecord)
{
    FMTSTATE& f = g_fmt;
    // 0x43 records make 0x42 the highest record number, just enough for the definition given to
    // stop 3.
    f.tabPacket = Packet(0x43);
    std::vector<BYTE> kinds(25, 0x01);
    kinds[1] = 0x12;
    kinds[2] = 0x42;
    for (size_t i = 0; i < kinds.size(); ++i) {
        f.tabStops[i] = SHORT(600 * (i + 1));
        f.tabKinds[i] = kinds[i];
    }
    BYTE bKind = 0;
    std::array<BYTE, 20> rec{};
    EXPECT_EQ(FmtTabRecord(2, &bKind, rec.data()), 0);
    EXPECT_EQ(bKind, 0x12);
    EXPECT_EQ(rec, (std::array<BYTE, 20>{})) << "a definition below 64 has no record";
    EXPECT_EQ(FmtTabRecord(3, &bKind, rec.data()), 0);
    EXPECT_EQ(bKind, 0x42);
    EXPECT_EQ(rec, Record(0x42));
    EXPECT_EQ(f.tabRecord, Record(0x42));

    // Slot 24 does hold stop 25, at 15000, so the refusal comes from its number and not from a
    // free slot. The 0xEE must survive, as a refused call leaves the kind alone.
    for (UINT iIndex : {0u, 25u}) {
        SCOPED_TRACE(iIndex);
        bKind = 0xEE;
        EXPECT_EQ(FmtTabRecord(iIndex, &bKind, rec.data()), 1);
        EXPECT_EQ(bKind, 0xEE);
    }
    // A position of -1 marks the slot free; its definition byte is still 0x01, so the position
    // alone decides.
    f.tabStops[4] = -1;
    EXPECT_EQ(FmtTabRecord(5, &bKind, rec.data()), 1) << "a free stop has no definition";
}

TEST_F(TabRecord, StopAfterAPosition)
{
    FMTSTATE& f = g_fmt;
    f.tabPacket = Packet(0x43);
    Stops({0x00, 0x12, 0x41});
    struct Row {
        const char* name;
        SHORT sStart;
        int result;
        UINT iIndex;
        BYTE bKind, bExtra;
    };
    // The stops lie at 600, 1200 and 1800, and the one found must be strictly after the start.
    // From 600 that is stop 2, whose 0x12 gives kind 1; from 1300 it is stop 3, where 0x41 & 3
    // gives kind 1 and the extra flag is set. Past the last stop the index still comes back, as 4,
    // but kind and extra stay untouched.
    const Row rows[] = {
        {"before the first stop", 0, 0, 1, 0x00, 0},
        {"on the first stop: the second, its high nibble", 600, 0, 2, 0x01, 0},
        {"a definition with a record: its low two bits", 1300, 0, 3, 0x01, 1},
        {"past the last stop", 1800, 1, 4, 0xEE, 0xEE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UINT iIndex = 0;
        BYTE bKind = 0xEE, bExtra = 0xEE;
        f.tabRecord.fill(0);
        EXPECT_EQ(FmtTabIndexAt(r.sStart, &iIndex, &bKind, &bExtra), r.result);
        EXPECT_EQ(iIndex, r.iIndex);
        EXPECT_EQ(bKind, r.bKind);
        EXPECT_EQ(bExtra, r.bExtra);
        EXPECT_EQ(f.tabRecord, r.bExtra == 1 ? Record(0x41) : (std::array<BYTE, 20>{}));
    }

    // The 25th stop lies beyond the definitions: nothing is read.
    for (UINT i = 0; i < 25; ++i) {
        f.tabStops[i] = SHORT(100 * (i + 1));
        f.tabKinds[i] = 0x41;
    }
    UINT iIndex = 0;
    BYTE bKind = 0xEE, bExtra = 0xEE;
    f.tabRecord.fill(0);
    // The stops run from 100 to 2500, so 2450 leads to stop 25, and 2350 below to stop 24 at 2400.
    // Each definition is 0x41, which would bring a record if it were read.
    EXPECT_EQ(FmtTabIndexAt(2450, &iIndex, &bKind, &bExtra), 1);
    EXPECT_EQ(iIndex, 25u);
    EXPECT_EQ(bKind, 0xEE);
    EXPECT_EQ(bExtra, 0xEE);
    EXPECT_EQ(f.tabRecord, (std::array<BYTE, 20>{})) << "no record read for stop 25";
    EXPECT_EQ(FmtTabIndexAt(2350, &iIndex, &bKind, &bExtra), 0);
    EXPECT_EQ(iIndex, 24u);
}

}  // namespace
