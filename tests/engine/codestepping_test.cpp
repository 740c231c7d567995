// codestepping_test.cpp: the steps to the next text and the settling of the current line.
#include "engine/steptest.h"

#include "engine/codestepping.h"

namespace {

// Puts the cursor between codes and checks where the steps to the nearest text stop in either
// direction and which word they return. A further test covers the answer of the line settling,
// which depends on a field of the global g_eng.
class CodeStepping : public StepTest {};

TEST_F(CodeStepping, SkipToTextStopsAtACharacterOrATableRow)
{
    const BYTES state = W(0x1AD4, 0, {1, 2});
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iStart;
        bool bForward;
        DWORD dwWant;
        WORD wWant;
    } rows[] = {
        {"forward over codes to a character", {Ch("a"), state, state, Ch("b")}, 1, true,
         DWORD(1 + 2 * state.size()), WORD('b')},
        {"forward to the end", {Ch("a"), state}, 1, true, DWORD(1 + state.size()), 0},
        {"forward stops at 0x2AD4", {state, W(0x2AD4), Ch("b")}, 0, true, DWORD(state.size()), 0x2AD4},
        {"back over codes to a character", {Ch("a"), state, state, Ch("b")}, 3, false, 1, WORD('a')},
        {"back to the top", {state, state, Ch("b")}, 2, false, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.iStart);
        // A forward step ends in front of what it found and a backward step just behind it, so "a"
        // at offset 0 leaves the cursor at 1. The word 0 means that the end or the top was
        // reached.
        const WORD w = row.bForward ? FmtSkipToText() : FmtSkipToTextBack();
        EXPECT_EQ(Cursor(), row.dwWant);
        EXPECT_EQ(w, row.wWant);
    }
}

TEST_F(CodeStepping, LineSettleAnswersTheLineValidWord)
{
    Make({Ch("ab")}, 0);
    g_eng.wLineValid = 0;
    EXPECT_EQ(EngLineSettle(), 0);
    g_eng.wLineValid = 3;
    // The field's value is not passed through: 3 is answered as 1.
    EXPECT_EQ(EngLineSettle(), 1);
    // g_eng is shared, so the field is cleared again for later tests.
    g_eng.wLineValid = 0;
}

}  // namespace
