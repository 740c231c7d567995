// codelist_test.cpp: forward searches by word lists, and the writing-tools state code read next
// to the cursor.
#include "engine/steptest.h"

#include "engine/codelist.h"
#include "engine/toolsstate.h"

namespace {

// Builds small texts from character and code parts, sets the cursor, and checks the answer and
// cursor position after each forward search or state code query. The searches move the cursor,
// while the state code queries look at the code on one side of it and leave it in place.
class CodeList : public StepTest {};

TEST_F(CodeList, FindNextCodeInListStopsInFrontOfTheCode)
{
    const BYTES tools = W(0x5FD4, 0, {5, 1, 0, 1, 0, 0});
    const BYTES text = Txt({Ch("ab"), tools, W(0x3DD4), Ch("c"), B(0xCC), W(0x3CD4), Ch("d")});
    // Offset just in front of 0x3CD4: 2 for "ab", the two codes, then 2 for "c" and the one-byte
    // 0xCC.
    const DWORD dwAt3C = DWORD(2 + tools.size() + W(0x3DD4).size() + 2);
    struct ROW {
        const char* name;
        std::vector<WORD> list;
        int want;
        DWORD dwWant;
    } rows[] = {
        {"a hard return", {0x00CC}, 0, dwAt3C - 1},
        {"0x3CD4, not 0x3DD4", {0x3CD4}, 0, dwAt3C},
        {"any code of group 0xD4 that is no skip code", {0xFFD4}, 0, DWORD(2 + tools.size())},
        {"a skip code is never found", {0x5FD4}, 1, DWORD(text.size())},
        {"an empty list does not move", {}, 1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(text, 0);
        // 0 means found, with the cursor in front of the code. 1 means not found, and a list with
        // entries then leaves the cursor at the end of the text.
        EXPECT_EQ(EngFindNextCodeInList(row.list.data(), UINT(row.list.size())), row.want);
        EXPECT_EQ(Cursor(), row.dwWant);
    }
    MakeTextWith(text, 0);
    EXPECT_EQ(EngFindNextCodeWord(0xD4, 0x3C), 0);
    EXPECT_EQ(Cursor(), dwAt3C + W(0x3CD4).size()) << "the code found lies before the cursor";
}

TEST_F(CodeList, ToolsStateCodeNextToTheCursor)
{
    // Kind 5, two serials stored low byte first (0x34, 0x12 reads as 0x1234), then the value 9.
    const BYTES tools = W(0x5FD4, 0, {5, 0x34, 0x12, 0x78, 0x56, 9});
    Make({Ch("a"), tools, Ch("b")}, 1);
    TOOLSSTATECODE s{};
    ASSERT_EQ(EngReadCode5FD4After(&s), 1);
    EXPECT_EQ(s.bKind, 5);
    EXPECT_EQ(s.bValue, 9);
    EXPECT_EQ(s.wFirstSerial, 0x1234);
    EXPECT_EQ(s.wSecondSerial, 0x5678);
    EXPECT_EQ(EngCode5FD4KindAfter(TRUE), 5);
    EXPECT_EQ(EngCode5FD4KindAfter(FALSE), 4);
    // 255 is the answer when no state code lies on the side asked about.
    EXPECT_EQ(EngCode5FD4KindBefore(TRUE), 255);
    EngTextMoveForward(DWORD(tools.size()));
    EXPECT_EQ(EngCode5FD4KindBefore(TRUE), 5);
    EXPECT_EQ(Cursor(), 1u + tools.size()) << "the cursor stays";
    EXPECT_EQ(EngCode5FD4KindAfter(TRUE), 255);
    // A state code too short for its data is no state code.
    Make({Ch("a"), W(0x5FD4, 0, {5, 1}), Ch("b")}, 1);
    EXPECT_EQ(EngReadCode5FD4After(&s), 0);
}

}  // namespace
