// Tests of the insertion properties table, code order and counterparts.
#include "engine/codeprops.h"
#include "engine/inshandlers.h"
#include "engine/instest.h"
#include "engine/pagetext.h"

#include "engine/sgmlactive.h"
#include "sgml/seams.h"

namespace {

// Checks the properties record looked up for a code word and the answers derived from it: level,
// sort order, counterpart and attribute family. A code word holds the group or lead byte in its
// low byte and the subgroup in its high byte. Table values are checked first, then the cases where
// the kind of code or the SGML state changes the result. The SGML state is a global flag, so an
// expected level holds only for the state it was listed under.
class CodePropsTest : public InsTest {};

// Every listed word has its row; flags, SGML-free level and order as listed.
TEST_F(CodePropsTest, EveryListedWordHasItsRow)
{
    struct Row {
        WORD wCode;
        BYTE bFlags, bLevel, bOrder;
    };
    // Columns are word, flags, level and order. The level 2 of 0x01DF holds only while SGML is
    // inactive; SgmlDependentLevels expects 1 for it otherwise.
    const Row rows[] = {
        {0x00F3, 0x00, 1, 3}, {0x00F2, 0x00, 1, 3}, {0x00FB, 0x00, 1, 3}, {0x00FC, 0x00, 1, 3},
        {0x15D1, 0x06, 4, 3}, {0x00D1, 0x00, 4, 2}, {0x01D1, 0x00, 4, 2}, {0x12D1, 0x00, 5, 2},
        {0x11D1, 0x00, 5, 0}, {0x14D1, 0x00, 5, 3}, {0x00D2, 0x00, 3, 2}, {0x01D2, 0x00, 3, 2},
        {0x02D2, 0x00, 3, 3}, {0x0ED3, 0x00, 2, 0}, {0x16D3, 0x06, 2, 0}, {0x08D3, 0x04, 1, 3},
        {0x05D8, 0x00, 4, 2}, {0x04D8, 0x00, 4, 2}, {0x02D8, 0x00, 4, 2}, {0x03D8, 0x00, 4, 2},
        {0x06D8, 0x00, 2, 0}, {0x09D8, 0x00, 2, 3}, {0x05D9, 0x00, 4, 2}, {0x04D9, 0x00, 4, 2},
        {0x02D9, 0x00, 4, 2}, {0x03D9, 0x00, 4, 2}, {0x06D9, 0x00, 2, 3}, {0x09D9, 0x00, 2, 3},
        {0x00DD, 0x00, 1, 3}, {0x02DD, 0x00, 1, 3}, {0x04DD, 0x08, 2, 1}, {0x06DD, 0x08, 2, 5},
        {0x02DF, 0x01, 1, 4}, {0x01DF, 0x01, 2, 4}, {0x00DF, 0x01, 1, 4}, {0x00E1, 0x01, 1, 6},
        {0x2EE1, 0x01, 1, 6}, {0x20E1, 0x01, 1, 3}, {0x28E1, 0x00, 1, 3}, {0x2AE1, 0x01, 1, 3},
        {0x2CE1, 0x00, 1, 3}, {0x06D4, 0x04, 1, 3}, {0x07D4, 0x04, 1, 3}, {0x30D4, 0x04, 1, 3},
        {0x3CD4, 0x04, 1, 3}, {0x2AD4, 0x04, 1, 3}, {0x1DD4, 0x06, 1, 3}, {0x60D4, 0x00, 1, 0},
        {0x34D4, 0x00, 1, 3}, {0x0AD4, 0x00, 1, 3}, {0x0CD4, 0x00, 1, 3}, {0x25D4, 0x00, 1, 0},
        {0x10D4, 0x00, 1, 0}, {0x42D4, 0x00, 1, 0}, {0x43D4, 0x00, 1, 0}, {0x50D4, 0x01, 1, 3},
        {0x51D4, 0x01, 1, 3}, {0x14D4, 0x01, 1, 3}, {0x5ED4, 0x00, 1, 3}, {0x5CD4, 0x00, 1, 3},
        {0x5DD4, 0x00, 1, 3}, {0x64D4, 0x00, 1, 3}, {0x65D4, 0x00, 1, 3},
        // Words no list names: the end record of their list.
        {0x00D0, 0x00, 1, 3}, {0x99D1, 0x00, 4, 3}, {0x77D2, 0x00, 3, 3}, {0x01D3, 0x00, 2, 3},
        {0x33D6, 0x02, 2, 3}, {0x05D7, 0x07, 1, 3}, {0x00D8, 0x00, 1, 3}, {0x00D9, 0x00, 1, 3},
        {0x08DD, 0x01, 1, 3}, {0x00DE, 0x01, 1, 3}, {0x09DF, 0x01, 1, 3}, {0x01E1, 0x01, 1, 3},
        {0x1AD4, 0x00, 1, 3}, {0x00E5, 0x00, 1, 3}, {0x00F0, 0x00, 1, 3}, {0x00CC, 0x00, 1, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.wCode);
        // 0x15D1 is looked up as group 0xD1, subgroup 0x15.
        const CODEPROPS* p = EngCodeProps(BYTE(r.wCode), BYTE(r.wCode >> 8));
        // Asserted, not just expected, because the checks below read through the pointer.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->bFlags, r.bFlags);
        EXPECT_EQ(EngPropsLevel(p), r.bLevel);
        EXPECT_EQ(p->bOrder, r.bOrder);
        EXPECT_EQ(p->pwSuperseded, nullptr);
    }
}

TEST_F(CodePropsTest, HandlersOfTheirOwn)
{
    // Handlers are compared by address, so replacing one in the table with an equivalent function
    // fails here too.
    EXPECT_EQ(EngCodeProps(0xD9, 0x77)->pfnMatch, &EngMatchD9) << "the whole 0xD9 list matches its own way";
    EXPECT_EQ(EngCodeProps(0xD3, 0x16)->pfnMatch, &EngMatch16D3);
    EXPECT_EQ(EngCodeProps(0xD4, 0x42)->pfnMatch, &EngMatchKindThree);
    EXPECT_EQ(EngCodeProps(0xD7, 0x00)->pfnInsert, &EngInsertNote);
    EXPECT_EQ(EngCodeProps(0xF2, 0x05)->pfnApply, &EngApplyAttribute);
    EXPECT_EQ(EngCodeProps(0xD4, 0x1A)->pfnInsert, nullptr) << "the default insert";
}

TEST_F(CodePropsTest, SingleBytesAndCharactersAreLookedUpWithSubgroupZero)
{
    // Both lookups must give the very same record, not just equal values: the second byte plays no
    // part for a single-byte code.
    EXPECT_EQ(EngCodeProps(0xCC, 0x99), EngCodeProps(0xCC, 0));
    EXPECT_EQ(EngCodeLevel('a'), 1);
    EXPECT_EQ(EngCodeLevel(0x80), 1);
    EXPECT_EQ(EngCodeLevel(0x0ED3), 2);
}

TEST_F(CodePropsTest, SgmlDependentLevels)
{
    struct Row {
        WORD wCode;
        BYTE bActive, bInactive;
    };
    // A character box's code (0x02DF) stands where it is put either way; a paragraph box's
    // (0x01DF) goes to its paragraph's start outside SGML.
    const Row rows[] = {{0x00D6, 1, 2}, {0x01DF, 1, 2}, {0x02DF, 1, 1}, {0x00DF, 1, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.wCode);
        // The flag is switched between two calls for the same word, so the level has to be worked
        // out at each call and cannot be stored once per code.
        g_sgcSeams.fSgmlDocument = FALSE;
        EXPECT_EQ(EngCodeLevel(r.wCode), r.bInactive);
        g_sgcSeams.fSgmlDocument = TRUE;
        // The second expectation means something only if setting the flag really makes SGML
        // active, hence the assert.
        ASSERT_EQ(EngSgmlActive(), 1);
        EXPECT_EQ(EngCodeLevel(r.wCode), r.bActive);
    }
}

TEST_F(CodePropsTest, OrderAndCounterparts)
{
    // The second argument is the kind of the code. It can replace the table's order with -3:
    // 0x00F3 has order 3 in its row and still answers -3 here.
    EXPECT_EQ(EngCodeOrder(0x00F3, 0), -3) << "attribute off sorts before every order";
    EXPECT_EQ(EngCodeOrder(0x00F2, 0), 3);
    EXPECT_EQ(EngCodeOrder(0x1AD4, 6), -3) << "a restore code";
    EXPECT_EQ(EngCodeOrder(0x11D4, 1), -3) << "kind 1, odd subgroup";
    EXPECT_EQ(EngCodeOrder(0x10D4, 1), 0) << "kind 1, even subgroup: order 0 stays";
    EXPECT_EQ(EngCodeOrder(0x02DD, 2), -3) << "kind 2, subgroup bit 0x02 without 0x01";
    // Subgroup 6 also has bit 0x02 without 0x01, so the rule that gives 0x02DD its -3 would catch
    // it if it were not excepted.
    EXPECT_EQ(EngCodeOrder(0x06DD, 2), 5) << "0x06DD keeps its order";
    EXPECT_EQ(EngCodeOrder(0x03DD, 2), 3);

    // 0x04DD sorts behind these codes against its table order: its order is 1 and that of 0x02D8
    // is 2, which by plain comparison would give -1.
    EXPECT_EQ(EngCompareCodeOrder(0x04DD, 0x03D1, 0, 0), 1);
    EXPECT_EQ(EngCompareCodeOrder(0x04DD, 0x02D8, 0, 0), 1);
    EXPECT_EQ(EngCompareCodeOrder(0x0ED3, 0x00D1, 0, 0), -1) << "order 0 against 2";
    EXPECT_EQ(EngCompareCodeOrder(0x00D1, 0x0ED3, 0, 0), 1);
    EXPECT_EQ(EngCompareCodeOrder(0x00D1, 0x01D1, 0, 0), 0);

    // Paired codes differ in a single bit: subgroup 6 and 4 in bit 0x02, 0x10 and 0x11 in bit
    // 0x01, lead bytes 0xF2 and 0xF3 in the lowest bit. A code without a partner is its own
    // counterpart.
    EXPECT_EQ(EngCodeCounterpart(0x06DD, 2), 0x04DD);
    EXPECT_EQ(EngCodeCounterpart(0x05F2, 0), 0x05F3);
    EXPECT_EQ(EngCodeCounterpart(0x05F3, 0), 0x05F2);
    EXPECT_EQ(EngCodeCounterpart(0x00FB, 0), 0x00FC);
    EXPECT_EQ(EngCodeCounterpart(0x10D4, 1), 0x11D4);
    EXPECT_EQ(EngCodeCounterpart(0x11D4, 1), 0x10D4);
    EXPECT_EQ(EngCodeCounterpart(0x1AD4, 0), 0x1AD4);
    EXPECT_EQ(EngCodeCounterpart(0x00CC, 2), 0x00CC);

    // For the same word 0x1AD4 the kind alone decides the sign. The sign does not follow
    // EngCodeOrder either: 0x11D4 of kind 1 has order -3 but answers 1.
    EXPECT_EQ(EngCompareToCounterpart(0x1AD4, 6), -1);
    EXPECT_EQ(EngCompareToCounterpart(0x1AD4, 7), 1);
    EXPECT_EQ(EngCompareToCounterpart(0x1AD4, 0), 0);
    EXPECT_EQ(EngCompareToCounterpart(0x11D4, 1), 1);
    EXPECT_EQ(EngCompareToCounterpart(0x10D4, 1), -1);
}

TEST_F(CodePropsTest, StateCodesAndFamilies)
{
    // The answer is negated: 0 means that the word is a state code.
    EXPECT_EQ(EngIsNotStateCode(0x1AD4), 0);
    EXPECT_EQ(EngIsNotStateCode(0x33D9), 0) << "every 0xD9 code";
    EXPECT_EQ(EngIsNotStateCode(0x15D1), 1);
    EXPECT_EQ(EngIsNotStateCode(0x25D4), 1);
    ASSERT_NE(EngAttributeFamily(2), nullptr);
    // Families are compared by address, so attributes 0 and 2 share one table, 5 and 6 share
    // another, and 4 is not in the family of 5.
    EXPECT_EQ(EngAttributeFamily(2), EngAttributeFamily(0));
    EXPECT_EQ(EngAttributeFamily(6), EngAttributeFamily(5));
    EXPECT_NE(EngAttributeFamily(5), EngAttributeFamily(4));
    for (BYTE a = 7; a < 16; ++a)
        EXPECT_EQ(EngAttributeFamily(a), nullptr) << int(a);
}

TEST_F(CodePropsTest, TextChecksum)
{
    const BYTE abc[] = {'a', 'b', 'c'};
    // The sum is doubled after each byte is added: 0x61 gives 0xC2, plus 0x62 is 0x124 and gives
    // 0x248, plus 0x63 is 0x2AB and gives 0x556. The order of the bytes therefore matters.
    EXPECT_EQ(EngTextChecksum(abc, 3), 0x0556);
    EXPECT_EQ(EngTextChecksum(abc, 0), 0);
    const BYTE top[] = {0xFF, 0xFF};
    // 0xFF -> 0x01FE; + 0xFF = 0x02FD -> 0x05FA
    EXPECT_EQ(EngTextChecksum(top, 2), 0x05FA);
}

}  // namespace
