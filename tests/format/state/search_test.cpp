// search_test.cpp: the code searches over the real steps: lists, wildcards, the fast-run stop
// table and where the cursor stands after a hit.
#include "format/state/steptest.h"

#include "support/seamcalls.h"
#include "format/codefind.h"

#include <array>

namespace {

// Builds one short text that mixes plain characters, function codes and a soft space, then runs
// the forward and backward searches over it and compares the cursor with piece boundaries. SetUp
// lays the pieces out in the engine's text, and AtPart turns a piece index into the expected
// offset. Searches within a test continue from where the last one stopped, so their order matters
// unless the cursor is moved back first.
class CodeSearch : public StepTest {
protected:
    // Pieces 0 "ab", 1 0x8C, 2 "cd", 3 0x02D4, 4 "e", 5 soft space, 6 "f", 7 0x05D4, 8 "g".
    void SetUp() override
    {
        StepTest::SetUp();
        m_parts = {Ch("ab"), B(0x8C), Ch("cd"), W(0x02D4), Ch("e"),
                   B(kCodeSoftSpace), Ch("f"), W(0x05D4), Ch("g")};
        BYTES text;
        for (const BYTES& p : m_parts)
            text.insert(text.end(), p.begin(), p.end());
        MakeTextWith(text, 0);
        g_eng.doc.bFmtFlags = 0;
    }
    // The offset of piece i.
    DWORD AtPart(size_t i) const
    {
        // Sums the pieces before i, so the result is both the end of piece i-1 and the start of
        // piece i: AtPart(2) is 2 + 1 = 3.
        DWORD n = 0;
        for (size_t k = 0; k < i; ++k)
            n += DWORD(m_parts[k].size());
        return n;
    }
    std::vector<BYTES> m_parts;
};

TEST_F(CodeSearch, ForwardHitsStandAfterTheCodeBackwardHitsBeforeIt)
{
    struct ROW {
        const char* name;
        std::vector<WORD> codes;
        // Expected cursor after the hit, which is the start of the piece following the match.
        DWORD dwEnd;
    } rows[] = {
        {"a code word", {0x05D4}, AtPart(8)},
        {"any subgroup", {0xFFD4}, AtPart(4)},
        {"a single-byte code ignores the subgroup", {0x338C}, AtPart(2)},
        {"a character", {'e'}, AtPart(5)},
        {"the soft space", {kCodeSoftSpace}, AtPart(6)},
        {"the first of a list", {0x05D4, 'd'}, AtPart(3)},
        {"any code: the first step after the fast run", {0xFFFF}, AtPart(2)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row must start at the top, or the previous hit would already be passed.
        EngTextMoveBackLong(LONG(Cursor()));
        ASSERT_EQ(EngFindCodeInListForward(r.codes.data(), UINT(r.codes.size())), 0);
        EXPECT_EQ(Cursor(), r.dwEnd);
    }
    EngTextMoveForwardLong(LONG(EngTextCursorDistance()));
    ASSERT_EQ(EngFindCodeBack(0x02D4), 0);
    EXPECT_EQ(Cursor(), AtPart(3)) << "before the code";
    ASSERT_EQ(EngFindCodeBack(0x008C), 0);
    EXPECT_EQ(Cursor(), AtPart(1));
    // The cursor stands before piece 1 and 0x05D4 is piece 7, so nothing behind it can match.
    EXPECT_EQ(EngFindCodeBack(0x05D4), 1) << "none before: the top";
    EXPECT_EQ(Cursor(), 0u);
}

TEST_F(CodeSearch, EmptyListsAndMisses)
{
    EngTextMoveForward(3);
    EXPECT_EQ(EngFindCodeInListForward(nullptr, 0), 1);
    EXPECT_EQ(EngFindCodesBack(nullptr, 0), 1);
    EXPECT_EQ(Cursor(), 3u) << "an empty list does not move";
    EXPECT_EQ(EngFindCodeForward(0x07D4), 1);
    EXPECT_EQ(EngTextCursorDistance(), 0u) << "a miss ends at the end";
}

TEST_F(CodeSearch, TheStopTableIsRestoredAndFiveCodesTurnTheFastRunsOff)
{
    const std::array<BYTE, 256> abBefore = g_eng.abPlain;
    const WORD awFour[] = {'e', 'x', 'y', 'z'};
    ASSERT_EQ(EngFindCodeInListForward(awFour, 4), 0);
    EXPECT_EQ(Cursor(), AtPart(5)) << "the fast run stops at the character searched for";
    EXPECT_EQ(g_eng.abPlain, abBefore);
    EXPECT_EQ(g_eng.bFastPathOff, 0);

    EngTextMoveBackLong(LONG(Cursor()));
    // One entry more than awFour, with the only character present in the text placed last.
    const WORD awFive[] = {'v', 'w', 'x', 'y', 'f'};
    ASSERT_EQ(EngFindCodeInListForward(awFive, 5), 0);
    EXPECT_EQ(Cursor(), AtPart(7));
    EXPECT_EQ(g_eng.abPlain, abBefore);
    EXPECT_EQ(g_eng.bFastPathOff, 0) << "the switch is put back";
}

TEST_F(CodeSearch, TheKindsOfSearch)
{
    const WORD w = 0x02D4;
    ASSERT_EQ(EngFindCodeByKind(&w, 1, 0), 0);
    EXPECT_EQ(Cursor(), AtPart(4));
    // Starts just after the code found by kind 0, so the backward search meets the same code
    // again.
    ASSERT_EQ(EngFindCodeByKind(&w, 1, 3), 0);
    EXPECT_EQ(Cursor(), AtPart(3));
    EngSeamCallsClear();
    EXPECT_EQ(EngFindCodeByKind(&w, 1, 1), 1);
    EXPECT_EQ(EngFindCodeNext(0xD4, 0x02), 1);
    EXPECT_EQ(EngFindCodeByKind(&w, 1, 4), 1);
    EXPECT_EQ(EngSeamCalls().size(), 2u);
    EXPECT_EQ(Cursor(), AtPart(3)) << "the stand-in searches do not move";
    ASSERT_EQ(EngFindCodeForwardAny(0xD4), 0);
    EXPECT_EQ(Cursor(), AtPart(4));
}

}  // namespace
