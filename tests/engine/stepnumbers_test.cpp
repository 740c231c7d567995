// stepnumbers_test.cpp: the numbered-entry table loaded from its packet, damaged packets
// refused, and the renumbering.
#include "engine/engstate.h"
#include "engine/steptest.h"
#include "engine/stepnumbers.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test that loads writes a packet into a fresh prefix area, passes its id to the loader and
// reads the result from the document's undo table in the engine's global state. The area belongs
// to the fixture and is freed before the base class tears down.
class StepNumbersTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
    }
    void TearDown() override
    {
        freePrefixArea(m_pArea);
        StepTest::TearDown();
    }
    // A type-119 packet of counts b and c and the given records of three words.
    DWORD Packet(WORD b, WORD c, const std::vector<WORD>& words, BYTE bType = kPfxTypeStepTable)
    {
        // The two counts come first, then the records, each word low byte first. Counts 2 and 1
        // with three records make 4 + 3 * 6 = 22 bytes.
        std::vector<BYTE> data{BYTE(b), BYTE(b >> 8), BYTE(c), BYTE(c >> 8)};
        for (WORD w : words) {
            data.push_back(BYTE(w));
            data.push_back(BYTE(w >> 8));
        }
        // The packet is created at its full size and then filled; an id of 0 would mean it was not
        // created.
        const DWORD dwId = newPrefix(m_pArea, bType, 0, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return dwId;
    }
    PFXAREA* m_pArea = nullptr;
};

TEST_F(StepNumbersTest, LoadsEntriesFromOneAndTakesTheLastStepNumber)
{
    // A leftover count, so that the zero checked below must come from the load.
    g_eng.doc.aUndoSteps[1].cBefore = 9;
    // Each record is step number, bracket count and kind. With b = 2 and c = 1, the first two
    // entries are done steps and the third is a redo step. The counter therefore takes 9 from the
    // third entry, and the current step is 6 from the second.
    const DWORD dwId = Packet(2, 1, {5, 1, 0x11, 6, 2, 0x22, 9, 0, 0x33});
    EXPECT_EQ(EngLoadPacket119(m_pArea, dwId), kEngStepsLoaded);
    EXPECT_EQ(g_eng.doc.cUndoSteps, 3);
    const UNDOSTEP& second = g_eng.doc.aUndoSteps[1];
    EXPECT_EQ(second.wStep, 6);
    EXPECT_EQ(second.cBrackets, 2);
    EXPECT_EQ(second.cBefore, 0) << "the before-cursor count is cleared";
    EXPECT_EQ(second.wKind, 0x22);
    EXPECT_EQ(g_eng.doc.wStepCounter, 9) << "the step counter is the step number of entry b + c";
    EXPECT_EQ(g_eng.doc.cRedoSteps, 1) << "the last c entries are the redo list";
    EXPECT_EQ(g_eng.doc.wSerial, 6) << "the current step is the top done step's";
}

TEST_F(StepNumbersTest, DamagedPacketsChangeNothing)
{
    struct ROW {
        const char* name;
        WORD b, c;
        std::vector<WORD> words;
        BYTE bType;
    };
    // Each row has one fault. The 301 records match 200 + 101, so only the table's limit can
    // refuse them. 0xFFFF + 2 is 0x10001, which cut to 16 bits would be 1 and would agree with the
    // single record given. The packet of type 118 is well formed apart from its type.
    const ROW rows[] = {
        {"records missing", 2, 1, {5, 1, 0x11, 6, 2, 0x22}, kPfxTypeStepTable},
        {"a record more than the counts say", 1, 0, {5, 1, 0x11, 6, 2, 0x22}, kPfxTypeStepTable},
        {"counts past the table", 200, 101, std::vector<WORD>(301 * 3, 1), kPfxTypeStepTable},
        {"counts that wrap 16 bits", 0xFFFF, 2, {1, 1, 1}, kPfxTypeStepTable},
        {"another type", 1, 0, {5, 1, 0x11}, 118},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The table is seeded with one valid entry for each row, so a loader that stored anything
        // before finding the damage would show up in the checks below.
        g_eng.doc.cUndoSteps = 1;
        g_eng.doc.aUndoSteps[0] = UNDOSTEP{4, 1, 1, 0, 7};
        g_eng.doc.wSerial = 4;
        const DWORD dwId = Packet(r.b, r.c, r.words, r.bType);
        EXPECT_EQ(EngLoadPacket119(m_pArea, dwId), kEngStepsDamaged);
        EXPECT_EQ(g_eng.doc.cUndoSteps, 1);
        EXPECT_EQ(g_eng.doc.aUndoSteps[0].wStep, 4);
        EXPECT_EQ(g_eng.doc.aUndoSteps[0].cBefore, 1);
        EXPECT_EQ(g_eng.doc.wSerial, 4);
    }
    // No packet with this id was created in the area, so the lookup itself has to fail.
    EXPECT_EQ(EngLoadPacket119(m_pArea, 999), kEngStepsDamaged) << "a missing packet";
}

TEST_F(StepNumbersTest, RenumberingWalksToTheEndAndNumbersFromOne)
{
    Make({Ch("ab"), Ch("cd")}, 1);
    g_eng.doc.cUndoSteps = 3;
    g_eng.doc.aUndoSteps[0].wStep = 5;
    g_eng.doc.aUndoSteps[1].wStep = 8;
    g_eng.doc.aUndoSteps[2].wStep = 12;
    // The current step is the last entry's number, so it has to follow that entry from 12 to 3.
    g_eng.doc.wSerial = 12;
    EngRenumberEntries();
    // The cursor began at offset 2 and ends at 4, the length of the text.
    EXPECT_EQ(Cursor(), 4u);
    EXPECT_EQ(g_eng.doc.aUndoSteps[0].wStep, 1);
    EXPECT_EQ(g_eng.doc.aUndoSteps[1].wStep, 2);
    EXPECT_EQ(g_eng.doc.aUndoSteps[2].wStep, 3);
    EXPECT_EQ(g_eng.doc.wSerial, 3);
}

}  // namespace
