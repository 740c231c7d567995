// asyoutype_test.cpp: the as-you-type processing after an editing handler's insert runs only at
// the outermost level and while proofing is not held.
#include "engine/enginetest.h"

#include "engine/asyoutype.h"
#include "engine/hold.h"
#include "tools/proofhold.h"
#include "tools/typingseams.h"

namespace {

// Drives the as-you-type hook through the states that decide whether a pending correction runs:
// the two nesting counters in g_eng, the proofing hold record and the pending flag. The hold
// record and the typing seams are globals, so they are put back after each test, before the base
// fixture is torn down.
class AsYouType : public EngineTest {
protected:
    void TearDown() override
    {
        g_prfTypingSeams = PRFTYPINGSEAMS{};
        *PrfHoldRecord() = ENGHOLD{};
        EngineTest::TearDown();
    }
};

TEST_F(AsYouType, RunsThePendingCorrectionOnlyOutsideNestedInsertsAndHolds)
{
    struct ROW {
        const char* name;
        BYTE cInsert, cTyping;
        bool bHeld;
        BOOL fPending;
        int iAnswer;
    } rows[] = {
        {"a pending correction changes the text", 0, 0, false, TRUE, 1},
        {"nothing pending", 0, 0, false, FALSE, 0},
        {"inside a code insertion", 1, 0, false, TRUE, 0},
        {"inside a typing handler", 0, 1, false, TRUE, 0},
        {"while proofing is held", 0, 0, true, TRUE, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.cInsertNesting = row.cInsert;
        g_eng.cTypingNesting = row.cTyping;
        *PrfHoldRecord() = ENGHOLD{};
        if (row.bHeld)
            EngNestPush(PrfHoldRecord(), kPrfHoldEngine);
        g_prfTypingSeams.fCorrectionPending = row.fPending;
        EXPECT_EQ(EngAsYouTypeHook(), row.iAnswer);
        // A run uses the correction up: the first row answers 1 and expects the flag 0, while the
        // nested and held rows answer 0 and expect it still set.
        EXPECT_EQ(g_prfTypingSeams.fCorrectionPending, row.fPending && row.iAnswer == 0)
            << "a correction that did not run stays pending";
    }
    g_eng.cInsertNesting = 0;
    g_eng.cTypingNesting = 0;
}

}  // namespace
