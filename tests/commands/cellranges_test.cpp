// cellranges_test.cpp: filling and copying ranges of cell records, and the table keys.
#include "commands/cellranges.h"

#include "engine/doctest.h"
#include "engine/enginetest.h"
#include "engine/rangetest.h"
#include "engine/subdocopen.h"
#include "format/breaks/tblstate.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// An address in table 1, extra word 0.
CELLADDR CellOf(WORD wColumn, WORD wRow) { return CELLADDR{{1, wColumn, wRow, 0}}; }
const CELLADDR kNoCell{{kCellAddrAll, kCellAddrAll, kCellAddrAll, kCellAddrAll}};

CALCCELL RecordOf(BYTE b, WORD wFlags = 0) { return CALCCELL{wFlags, {b, BYTE(b + 1)}}; }

class CellRanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calcSeams = CALCSEAMS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_calcSeams = CALCSEAMS{};
        g_fmtTbl.packetIds = {};
    }
    static std::map<CELLADDR, CALCCELL>& Cells() { return g_calcSeams.cells; }
    // The fourth words of the cells dropped through the tables, in order.
    static std::vector<LONG> Dropped() { return SeamValues("TblDropCellReference"); }
};

TEST_F(CellRanges, AFillRepeatsTheSourceOverTheDestination)
{
    // A 2 x 1 source (columns 0 and 1 of row 0) over a 4 x 1 destination (columns 0 to 3 of row 5).
    Cells()[CellOf(0, 0)] = RecordOf(10);
    Cells()[CellOf(1, 0)] = RecordOf(20, 0x40);
    ASSERT_TRUE(EdtFillCellRange(CellOf(0, 0), CellOf(1, 0), CellOf(0, 5), CellOf(3, 5), TRUE));
    EXPECT_EQ(Cells()[CellOf(0, 5)], RecordOf(10, 0x07));
    EXPECT_EQ(Cells()[CellOf(1, 5)], RecordOf(20, 0x47));
    EXPECT_EQ(Cells()[CellOf(2, 5)], RecordOf(10, 0x07)) << "offset 2 takes the source's offset 0";
    EXPECT_EQ(Cells()[CellOf(3, 5)], RecordOf(20, 0x47));
    EXPECT_EQ(Cells()[CellOf(0, 0)], RecordOf(10)) << "the source is kept";
    EXPECT_TRUE(Dropped().empty());
}

TEST_F(CellRanges, AFillWithoutKeepingTheSourceReadsItWholeForEveryRepeat)
{
    Cells()[CellOf(0, 0)] = RecordOf(10);
    Cells()[CellOf(1, 0)] = RecordOf(20);
    ASSERT_TRUE(EdtFillCellRange(CellOf(0, 0), CellOf(1, 0), CellOf(0, 5), CellOf(3, 5), FALSE));
    EXPECT_EQ(Cells()[CellOf(2, 5)], RecordOf(10, 0x07)) << "the second repeat still has its source";
    EXPECT_EQ(Cells()[CellOf(3, 5)], RecordOf(20, 0x07));
    EXPECT_EQ(Cells().count(CellOf(0, 0)), 0u) << "the source is dropped after the fill";
    EXPECT_EQ(Cells().count(CellOf(1, 0)), 0u);
}

TEST_F(CellRanges, AFillsEmptyEndAndEmptySourceRecords)
{
    Cells()[CellOf(0, 0)] = RecordOf(10);
    Cells()[CellOf(1, 0)] = CALCCELL{0, {}};   // an empty record
    // Row 9's fourth word tells the dropped cells apart.
    ASSERT_TRUE(EdtFillCellRange(CellOf(0, 0), CellOf(2, 0), CELLADDR{{1, 0, 9, 7}}, kNoCell, TRUE));
    EXPECT_EQ((Cells()[CELLADDR{{1, 0, 9, 7}}]), RecordOf(10, 0x07)) << "an empty end: the source's size";
    EXPECT_EQ(Cells().count(CELLADDR{{1, 3, 9, 7}}), 0u);
    EXPECT_EQ(Dropped(), (std::vector<LONG>{7, 7})) << "the empty and the missing record drop their destinations";
}

TEST_F(CellRanges, RangesThatCannotBeWalkedChangeNothing)
{
    Cells()[CellOf(0, 0)] = RecordOf(10);
    EXPECT_FALSE(EdtFillCellRange(CellOf(1, 0), CellOf(0, 0), CellOf(0, 5), kNoCell, TRUE)) << "an end before its start";
    EXPECT_FALSE(EdtFillCellRange(kNoCell, CellOf(0, 0), CellOf(0, 5), kNoCell, TRUE)) << "an empty source";
    EXPECT_FALSE(EdtFillCellRange(CellOf(0, 0), CellOf(0, 0), CellOf(0, 0), CellOf(0xFFFE, 0xFFFE), TRUE)) << "too many cells";
    EXPECT_FALSE(EdtCopyCellRange(CellOf(0, 0), CellOf(0, 0), kNoCell, TRUE, FALSE));
    EXPECT_EQ(Cells().size(), 1u);
}

TEST_F(CellRanges, ACopyClearsTheDestinationAndAMoveOverlappingItsSourceLosesNothing)
{
    // Columns 0 to 2 of row 0 move one column right: the destination overlaps the source.
    Cells()[CellOf(0, 0)] = RecordOf(10);
    Cells()[CellOf(1, 0)] = RecordOf(20, kCalcCellHasText);
    Cells()[CellOf(2, 0)] = RecordOf(30);
    Cells()[CellOf(3, 0)] = RecordOf(40);   // in the destination: replaced
    ASSERT_TRUE(EdtCopyCellRange(CellOf(0, 0), CellOf(2, 0), CellOf(1, 0), FALSE, TRUE));
    EXPECT_EQ(Cells().count(CellOf(0, 0)), 0u) << "the source outside the destination goes";
    EXPECT_EQ(Cells()[CellOf(1, 0)], RecordOf(10));
    EXPECT_EQ(Cells()[CellOf(2, 0)], RecordOf(20, kCalcCellHasText));
    EXPECT_EQ(Cells()[CellOf(3, 0)], RecordOf(30));
    EXPECT_EQ(g_calcSeams.textCopies.size(), 1u);
    EXPECT_EQ(g_calcSeams.textCopies[CellOf(2, 0)], CellOf(1, 0)) << "the text of a cell that has one";
    const std::vector<std::array<WORD, 2>> marked = {{1, 1}, {1, 0}, {1, 2}, {1, 1}, {1, 3}, {1, 2}};
    EXPECT_EQ(g_calcSeams.markedColumns, marked) << "each destination column, then its source column";
}

TEST_F(CellRanges, ACopyKeepingItsSourceLeavesItAndCopiesNoTextWithoutBeingAsked)
{
    Cells()[CellOf(0, 0)] = RecordOf(10, kCalcCellHasText);
    Cells()[CellOf(5, 5)] = RecordOf(50);
    ASSERT_TRUE(EdtCopyCellRange(CellOf(0, 0), CellOf(0, 1), CellOf(5, 5), TRUE, FALSE));
    EXPECT_EQ(Cells()[CellOf(0, 0)], RecordOf(10, kCalcCellHasText));
    EXPECT_EQ(Cells()[CellOf(5, 5)], RecordOf(10, kCalcCellHasText));
    EXPECT_EQ(Cells().count(CellOf(5, 6)), 0u) << "a missing source leaves its destination empty";
    EXPECT_TRUE(g_calcSeams.textCopies.empty());
    EXPECT_EQ(g_calcSeams.markedColumns.size(), 1u);
}

TEST_F(CellRanges, TableKeysByLetterAndFlags)
{
    g_fmtTbl.packetIds[0] = 3;   // the current table's packet
    g_calcSeams.tableValues[77] = 900;
    EdtRegisterTableKey('g', 77);
    EdtRegisterTableKey('x', 77);
    EXPECT_EQ(g_calcSeams.keys, (std::map<CALCKEY, DWORD>{{CALCKEY{515, 0, 2, 900}, 0}}));
    g_calcSeams.keys.clear();
    EdtRefreshTableKey(5, 0x00);
    EXPECT_TRUE(g_calcSeams.keys.empty()) << "neither flag: nothing";
    g_calcSeams.keys[CALCKEY{515, 0, 2, 5}] = 0x10;
    EdtRefreshTableKey(5, 0x40);
    EXPECT_EQ(g_calcSeams.refreshed, std::vector<WORD>{5});
    EXPECT_EQ((g_calcSeams.keys[CALCKEY{515, 0, 2, 5}]), 0x10u) << "written back";
    g_calcSeams.refreshed.clear();
    EdtCheckTableKey(6);
    EXPECT_TRUE(g_calcSeams.recalculated.empty()) << "no key of kind 1";
    g_calcSeams.bTableFlags = 0x01;
    g_calcSeams.keys[CALCKEY{515, 0, 1, 6}] = kCalcKeyRecalc | 0x02;
    EdtCheckTableKey(6);
    EXPECT_EQ(g_calcSeams.refreshed, std::vector<WORD>{6});
    EXPECT_EQ(g_calcSeams.recalculated, std::vector<WORD>{6});
    EXPECT_EQ((g_calcSeams.keys[CALCKEY{515, 0, 1, 6}]), 0x02u) << "the recalculation flag is cleared";
}

// A text of table and floating-cell codes over packets of their own types; the key index with
// the shared packets' keys.
class SharedTablePackets : public RangeTest {
protected:
    void SetUp() override
    {
        RangeTest::SetUp();
        g_calcSeams = CALCSEAMS{};
        g_fmtTbl.packetIds[0] = 3;   // the current table's packet
    }
    void TearDown() override
    {
        g_calcSeams = CALCSEAMS{};
        g_fmtTbl.packetIds = {};
        RangeTest::TearDown();
    }
    // A packet of the type with the given uses and two data bytes {id, type}.
    void TypedPacket(DWORD dwId, BYTE bType, LONG lUses)
    {
        ASSERT_EQ(forceNewPrefix(m_pArea, dwId, bType, 0, 2), dwId);
        const BYTE data[2] = {BYTE(dwId), bType};
        ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, data, 2), 2);
        ASSERT_EQ(setPrefixCount(m_pArea, dwId, lUses), 0);
    }
    static BYTES Table(std::vector<WORD> ids) { return VI(0x2AD4, std::move(ids), {0, 0, 0, 0}, 0x03); }
    static BYTES Floating(std::vector<WORD> ids) { return VI(0x44D4, std::move(ids), {0, 0, 0, 0, 0, 0}, 0x01); }
};

TEST_F(SharedTablePackets, ACodeSharingItsPacketGetsPrivateCopies)
{
    struct PACKET {
        DWORD dwId;
        BYTE bType;
        LONG lUses;
    };
    const struct ROW {
        const char* pszName;
        std::vector<PACKET> packets;
        BYTES text, after;            // the text before and after the split
        std::vector<PACKET> uses;     // packets afterwards: id, type, uses
        std::map<CALCKEY, DWORD> keys;
        std::vector<WORD> refreshed;
    } rows[] = {
        {"two tables sharing their packets",
         {{5, 102, 2}, {6, 97, 2}},
         Txt({Table({5, 0, 0, 6}), Ch("ab"), B(0xBF), Table({5, 0, 0, 6}), Ch("cd"), B(0xBF)}),
         Txt({Table({5, 0, 0, 6}), Ch("ab"), B(0xBF), Table({1, 0, 0, 2}), Ch("cd"), B(0xBF)}),
         {{5, 102, 1}, {6, 97, 1}, {1, 102, 1}, {2, 97, 1}},
         {{CALCKEY{515, 0, 1, 5}, 0x10}, {CALCKEY{515, 0, 1, 1}, 0x10}},
         {1}},
        {"two floating cells sharing their packets",
         {{7, 103, 2}, {8, 96, 2}},
         Txt({Ch("x"), Floating({7, 8}), Ch("1"), V(0xD4, 0x45, 1), Floating({7, 8}), Ch("2"), V(0xD4, 0x45, 1)}),
         Txt({Ch("x"), Floating({7, 8}), Ch("1"), V(0xD4, 0x45, 1), Floating({1, 2}), Ch("2"), V(0xD4, 0x45, 1)}),
         {{7, 103, 1}, {8, 96, 1}, {1, 103, 1}, {2, 96, 1}},
         {{CALCKEY{515, 0, 2, 7}, 0x10}, {CALCKEY{515, 0, 2, 1}, 0x10}},
         {1}},
        {"three tables, one without a name record",
         {{5, 102, 3}},
         Txt({Table({5}), B(0xBF), Table({5}), B(0xBF), Table({5}), B(0xBF)}),
         Txt({Table({5}), B(0xBF), Table({1}), B(0xBF), Table({2}), B(0xBF)}),
         {{5, 102, 1}, {1, 102, 1}, {2, 102, 1}},
         {{CALCKEY{515, 0, 1, 5}, 0x10}, {CALCKEY{515, 0, 1, 1}, 0x10}, {CALCKEY{515, 0, 1, 2}, 0x10}},
         {1, 2}},
        {"tables with packets of their own",
         {{5, 102, 1}, {9, 102, 1}},
         Txt({Table({5}), B(0xBF), Table({9}), B(0xBF)}),
         Txt({Table({5}), B(0xBF), Table({9}), B(0xBF)}),
         {{5, 102, 1}, {9, 102, 1}},
         {{CALCKEY{515, 0, 1, 5}, 0x10}},
         {}},
        {"no packet of type 102 or 103",
         {{5, 40, 2}},
         Txt({Table({5}), B(0xBF), Table({5}), B(0xBF)}),
         Txt({Table({5}), B(0xBF), Table({5}), B(0xBF)}),
         {{5, 40, 2}},
         {{CALCKEY{515, 0, 1, 5}, 0x10}},
         {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        freePrefixArea(m_pArea);
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        for (const PACKET& p : row.packets)
            TypedPacket(p.dwId, p.bType, p.lUses);
        g_calcSeams.keys = {{CALCKEY{515, 0, WORD(row.packets.front().bType == 103 ? 2 : 1), WORD(row.packets.front().dwId)}, 0x10}};
        g_calcSeams.refreshed.clear();
        // The insertion point stands before a closing "z", after every code.
        const DWORD dwAt = DWORD(row.text.size());
        MakeTextWith(Txt({row.text, Ch("z")}), dwAt);
        EXPECT_EQ(EdtSplitSharedTablePackets(), int(row.refreshed.size()));
        EXPECT_EQ(Text(), Txt({row.after, Ch("z")}));
        EXPECT_EQ(Cursor(), dwAt) << "the insertion point comes back";
        for (const PACKET& p : row.uses) {
            EXPECT_EQ(getPrefixType(m_pArea, p.dwId), p.bType) << "packet " << p.dwId;
            EXPECT_EQ(getPrefixCount(m_pArea, p.dwId), p.lUses) << "packet " << p.dwId;
            BYTE data[2] = {};
            EXPECT_EQ(readPrefixData(m_pArea, p.dwId, 0, data, 2), 2);
            EXPECT_EQ(data[1], p.bType) << "packet " << p.dwId << " holds the shared packet's data";
        }
        size_t cPackets = 0;
        for (DWORD dw = 1; dw < DWORD(getPrefixCount(m_pArea, 0)); ++dw)
            cPackets += getPrefixType(m_pArea, dw) != 0 ? 1 : 0;
        EXPECT_EQ(cPackets, row.uses.size()) << "no packet left behind";
        EXPECT_EQ(g_calcSeams.keys, row.keys);
        EXPECT_EQ(g_calcSeams.refreshed, row.refreshed);
    }
}

// From inside a sub-document the split runs over the main text, and the sub-document is current
// again afterwards with its text as it was.
class SharedTablePacketsInSubDocument : public DocTest {
protected:
    void TearDown() override
    {
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_calcSeams = CALCSEAMS{};
        DocTest::TearDown();
    }
};

TEST_F(SharedTablePacketsInSubDocument, TheMainTextIsSplitAndTheSubDocumentComesBack)
{
    g_calcSeams = CALCSEAMS{};
    DOCSTATE* hMain = Create();
    ASSERT_NE(hMain, nullptr);
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwTable = newPrefix(pArea, 102, 0, 2);
    ASSERT_NE(dwTable, 0u);
    ASSERT_EQ(setPrefixCount(pArea, dwTable, 2), 0);
    const auto table = [](DWORD dwId) {
        std::vector<WORD> ids{WORD(dwId)};
        VARCODEDEF def{0xD4, 0x2A, 0x83, ids.data(), 1};
        return EngVarCodeMake(def);
    };
    const BYTES text = Txt({table(dwTable), Ch("a"), B(0xBF), table(dwTable), Ch("b"), B(0xBF)});
    EngInsertBytes(text.data(), DWORD(text.size()), 0);
    const WORD wNote = TextPacket("note");
    DOCSTATE* hNote = EngSubDocOpenWithText(wNote, kEngKindNote);
    ASSERT_NE(hNote, nullptr);
    ASSERT_EQ(g_eng.hDocCurrent, hNote);
    const BYTES note = AllText();

    EXPECT_EQ(EdtSplitSharedTablePackets(), 1);
    EXPECT_EQ(g_eng.hDocCurrent, hNote) << "the sub-document is current again";
    EXPECT_EQ(AllText(), note);
    ASSERT_NE(EngSelectDocument(hMain), nullptr);
    DWORD dwCopy = 0;   // the other table packet
    for (DWORD dw = getPrefix(pArea, 102, 0); dw != 0; dw = getPrefix(pArea, 102, dw + 1))
        dwCopy = dw != dwTable ? dw : dwCopy;
    ASSERT_NE(dwCopy, 0u);
    EXPECT_EQ(AllText(), Txt({table(dwTable), Ch("a"), B(0xBF), table(dwCopy), Ch("b"), B(0xBF)}));
    EXPECT_EQ(getPrefixCount(pArea, dwTable), 1);
    EXPECT_EQ(getPrefixCount(pArea, dwCopy), 1);
}

} // namespace
