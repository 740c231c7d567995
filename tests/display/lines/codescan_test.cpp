// codescan_test.cpp: skipping code groups with their nested codes, finding a code ahead and a
// code's tail word, over hand-written code streams.
#include "display/lines/codescan.h"

#include "engine/steptest.h"
#include "engine/readers.h"

namespace {

using DspCodeScan = StepTest;

BYTES Hidden(bool bOpen)
{
    return W(bOpen ? 0x58D4 : 0x59D4);
}

TEST_F(DspCodeScan, GroupsAreSkippedToTheirOwnClosingCode)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iAfter;   // the piece the reader stands on afterwards
    } rows[] = {
        {"0x8D to 0x8E", {B(0x8D), Ch("ab"), B(0x8E), Ch("c")}, 3},
        {"a bracket to the bracket of its id", {Br(0, 7), Ch("a"), Br(1, 8), Ch("b"), Br(1, 7), Ch("c")}, 5},
        {"the marks around an edit's new text are single codes", {Br(2, 1), Ch("H"), Br(3, 1), Ch("c")}, 1},
        {"a lone closing bracket is a single code", {Br(1, 4), Ch("a"), Br(0, 4), Ch("c")}, 1},
        {"0xD4/58 to 0xD4/59", {Hidden(true), Ch("a"), W(0x3CD4), Hidden(false), Ch("c")}, 4},
        {"nested groups: the inner closing code does not end the outer group",
         {B(0x8D), Hidden(true), B(0x8E), Hidden(false), Ch("x"), B(0x8E), Ch("c")}, 6},
        {"a bracket inside a group is a plain code", {B(0x8D), Br(0, 3), B(0x8E), Br(1, 3), Ch("c")}, 3},
        {"a plain code is skipped alone", {W(0x3CD4), Ch("a")}, 1},
        {"an unclosed group stops at the end", {B(0x8D), Ch("ab")}, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CODEREADER r = AfterLead(Txt(row.parts));
        DspSkipCodeGroup(&r, m_bLead);
        EXPECT_EQ(EngReaderOffset(&r), At(row.parts, row.iAfter));
    }
}

TEST_F(DspCodeScan, FindForwardStopsOnTheCodeAndSkipsGroupsWhole)
{
    const auto parts = {Ch("a"), B(0x8D), W(0x1AD4), B(0x8E), W(0x1BD4), W(0x1AD4), Ch("b")};
    MakeTextWith(Txt(parts), 0);
    CODEREADER r{};
    ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
    ASSERT_EQ(DspFindCodeForward(&r, 0xD4, 0x1A), 1);
    EXPECT_EQ(EngReaderOffset(&r), At(parts, 5)) << "the code inside the 0x8D group is passed over";
    EXPECT_EQ(EngReaderPeekByteAt(&r, 0), 0xD4) << "the reader stands on the lead byte";
    (void)EngReaderGetByte(&r);
    EXPECT_EQ(DspFindCodeForward(&r, 0xD4, 0x1A), 0) << "none further: the end";

    ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
    EXPECT_EQ(DspFindCodeForward(&r, 0x8E, 0), 0) << "a closing code inside a skipped group is never found";
}

TEST_F(DspCodeScan, TailOffsetReachesTheWordAfterTheData)
{
    const WORD wIds[] = {5, 6};
    VARCODEDEF def{0xD4, 0x38, kVarFlagHasIds};
    def.pIds = wIds;
    def.nIds = 2;
    const BYTE data[] = {'h', 0, 'i', 0};
    def.pData = data;
    def.cbData = sizeof data;
    def.cbExtra = 2;
    const BYTES withIds = EngVarCodeMake(def);
    struct ROW {
        const char* name;
        BYTES code;
        UINT uWant;   // from the byte after the lead byte
    } rows[] = {
        {"no ids: data at 6", W(0x38D4, 0, {'h', 0, 'i', 0}, 2), 6 + 4},
        {"two ids: data at 7 + 4", withIds, 11 + 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CODEREADER r = AfterLead(row.code);
        EXPECT_EQ(DspCodeTailOffset(&r), row.uWant);
    }
}

}  // namespace
