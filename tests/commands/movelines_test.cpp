// movelines_test.cpp: the insertion point moved by a number of lines, down and up, with the goal
// column carried across the moves and the walk ended at the document's edges.
#include "movetest.h"

#include "commands/linemoves.h"
#include "commands/smallcodes.h"
#include "engine/reformat.h"

namespace {

// "abcdef" HRt "ab" HRt "abcdef" HRt "abcd": the lines start at 0, 7, 10 and 17 (the end at 21).
const std::initializer_list<BYTES> kMoveLinesText = {Ch("abcdef"), B(kHrt), Ch("ab"), B(kHrt), Ch("abcdef"), B(kHrt), Ch("abcd")};

class MoveLines : public Moves {
protected:
    void SetUp() override
    {
        Moves::SetUp();
        g_bEdtLineStartFlag = 1;
        g_eng.abRecentMoves[0] = g_eng.abRecentMoves[1] = 0;
    }
    void TearDown() override
    {
        g_bEdtLineStartFlag = 1;
        Moves::TearDown();
    }
    void Lines(DWORD dwStart)
    {
        FmtStateReset();
        Text(kMoveLinesText, dwStart);
        (void)EngBackToLineStart();
        MoveTo(dwStart);
        g_eng.abRecentMoves[0] = g_eng.abRecentMoves[1] = 0;
    }
};

TEST_F(MoveLines, MovesByLinesAndStopsAtTheEdges)
{
    const struct {
        const char* name;
        DWORD dwStart;
        int n;
        int cMoved;
        DWORD dwEnd;
    } rows[] = {
        {"two down past a shorter line", 4, 2, 2, 14},
        {"three up past a shorter line", 20, -3, 3, 3},
        {"more than the lines below stops on the last", 4, 10, 3, 21},
        {"down on the last line moves none", 19, 1, 0, 19},
        {"none asked", 12, 0, 0, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Lines(row.dwStart);
        EXPECT_EQ(EdtMoveLines(row.n), row.cMoved);
        EXPECT_EQ(Cursor(), row.dwEnd);
    }
}

} // namespace
