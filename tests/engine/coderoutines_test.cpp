// coderoutines_test.cpp: the outline numbering code and a character carried with its code.
#include "engine/instest.h"

#include "engine/coderoutines.h"

namespace {

// Inserts codes that refer to a packet by its id, and deletes text up to or through a code, then
// compares the whole text and the cursor with what is expected. The outline code depends on
// numbering fields in the global g_eng, so these must be set before the insertion and put back
// afterwards.
class CodeRoutines : public InsTest {};

BYTES Outline(BYTE bSub, BYTE bFlags, WORD wId, WORD wLevel, BYTE bByte)
{
    // The definition only points at the local arrays. That is enough because EngVarCodeMake
    // returns the finished bytes as a vector of its own.
    VARCODEDEF def{0xDD, bSub, bFlags};
    const WORD ids[1] = {wId};
    const BYTE data[3] = {BYTE(wLevel & 0xFF), BYTE(wLevel >> 8), bByte};
    def.pIds = ids;
    def.nIds = 1;
    def.pData = data;
    def.cbData = 3;
    return EngVarCodeMake(def);
}

TEST_F(CodeRoutines, OutlineCodeBySubgroupAndRunningState)
{
    // In the first row kind 2 wins over state 3, which by itself would give subgroup 4. wWord is
    // the code word in decimal: 733 is 0x02DD.
    struct ROW {
        const char* name;
        BYTE bKind, bState;
        BYTE bSub, bFlags;
        WORD wWord;
    } rows[] = {
        {"kind 2", 2, 3, 2, 0x82, 733},
        {"state 3", 1, 3, 4, 0x82, 1245},
        {"state 2", 1, 2, 0, 0x82, 221},
        {"any other state", 1, 1, 10, 0x83, 2781},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("a"), Ch("b")}, 1);
        Packet(5);
        g_eng.bNumberingState = row.bState;
        g_eng.wOutlineLevel = 3;
        // The subgroup starts as 0xFF, which no row expects, so the insertion has to fill it in.
        ENGOUTLINEKIND kind{row.bKind, 0xFF};
        EXPECT_EQ(EngInsertOutlineCode(5, &kind, 0x21), 16u);
        EXPECT_EQ(kind.bSubgroup, row.bSub);
        EXPECT_EQ(WORD(0xDD | (row.bSub << 8)), row.wWord);
        const BYTES code = Outline(row.bSub, row.bFlags, 5, 3, 0x21);
        // 11 bytes of frame with a packet list, 2 for one id and 3 of data.
        ASSERT_EQ(code.size(), 16u);
        ExpectText({Ch("a"), code, Ch("b")}, {{5, 2}});
        EXPECT_EQ(Cursor(), 1u + 16u) << "the cursor steps over the code";
        // Two deletes match the 2 in {5, 2} above, before the next row calls Packet(5) again.
        ASSERT_EQ(deletePrefix(m_pArea, 5), 0);
        ASSERT_EQ(deletePrefix(m_pArea, 5), 0);
    }
    g_eng.bNumberingState = 0;
    g_eng.wOutlineLevel = 0;
}

TEST_F(CodeRoutines, CharacterWithItsCode)
{
    Make({Ch("a"), Ch("b")}, 1);
    Packet(7);
    EXPECT_EQ(EngInsertCharWithCode('x', 7), 0);
    VARCODEDEF def{0xE1, 15, 0x81};
    const WORD ids[1] = {7};
    def.pIds = ids;
    def.nIds = 1;
    ExpectText({Ch("a"), EngVarCodeMake(def), Ch("x"), Ch("b")}, {{7, 2}});
    // The code has one id and no data, so it takes 11 + 2 = 13 bytes, and the cursor ends at 15,
    // behind the "x".
    EXPECT_EQ(Cursor(), 1u + EngVarCodeMake(def).size() + 1u);
}

TEST_F(CodeRoutines, DeleteToAndThroughACode)
{
    const BYTES stop = W(0x01E1);
    const BYTES other = W(0x1AD4, 0, {1, 2});
    Make({Ch("ab"), Ch("cd"), stop, Ch("e")}, 1);
    // The cursor starts at 2, so "cd" goes while the code that ends the deletion stays.
    EXPECT_EQ(EngDeleteToCode(), 0);
    ExpectText({Ch("ab"), stop, Ch("e")});
    EXPECT_EQ(Cursor(), 2u);

    Make({Ch("ab"), Ch("cd"), other, Ch("e")}, 1);
    // Here the named code is deleted along with the text in front of it.
    EXPECT_EQ(EngDeleteThroughCode(0x1AD4), 0);
    ExpectText({Ch("ab"), Ch("e")});

    Make({Ch("ab"), Ch("cd")}, 1);
    EXPECT_EQ(EngDeleteToCode(), 1) << "no code to delete to";
    ExpectText({Ch("ab"), Ch("cd")});
    EXPECT_EQ(Cursor(), 2u);
    // The failed deletion must not leave a mark in use either.
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
}

}  // namespace
