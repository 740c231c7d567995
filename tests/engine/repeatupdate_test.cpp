// repeatupdate_test.cpp: the line-update step and its repeat loop.
#include "engine/codetext.h"
#include "engine/engstate.h"
#include "engine/steptest.h"
#include "format/cmdseams.h"
#include "tools/proofhold.h"

#include <gtest/gtest.h>

namespace {

// Both tests run on the same text, one region between two code pieces. They set the line-valid
// word and the edit-state or pair flags in the engine's global record, run a routine, and tell
// from the cursor's offset whether it searched.
class RepeatUpdate : public StepTest {
protected:
    // "ab", the region opening code, "c", the region closing code, "d"; cursor before iCursor.
    void MakeRegion(size_t iCursor)
    {
        Make({Ch("ab"), W(kFmtCodeRegionOpen), Ch("c"), W(kFmtCodeRegionClose), Ch("d")}, iCursor);
        // The sum counts "ab" as 2, the opening code, "c" as 1 and the closing code, so it is the
        // offset of "d", where a search has to end.
        m_dwAfterClose = DWORD(2 + W(kFmtCodeRegionOpen).size() + 1 + W(kFmtCodeRegionClose).size());
    }
    DWORD m_dwAfterClose = 0;
};

TEST_F(RepeatUpdate, LineUpdateStepStopsOrSearchesForTheClosingCode)
{
    struct ROW {
        const char* name;
        size_t iCursor;       // piece the cursor starts before
        WORD wLineValid;
        BYTE bEditState;
        bool fSearched;       // ends after the closing code; else where it started
    };
    const ROW rows[] = {
        {"a valid line stops at once", 0, 1, 0, false},
        {"edit-state bit 0x04 searches even on a valid line", 0, 1, kEngEditStateLineUpdate, true},
        {"an invalid line before the opening code steps over it and searches", 1, 0, 0, true},
        {"an invalid line before other text goes back and stops", 0, 0, 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeRegion(row.iCursor);
        const DWORD dwStart = Cursor();
        g_eng.wLineValid = row.wLineValid;
        g_eng.bEditState = row.bEditState;
        FmtLineUpdateStep();
        EXPECT_EQ(Cursor(), row.fSearched ? m_dwAfterClose : dwStart);
        EXPECT_EQ(PrfHoldRecord()->acHeld[EngHoldClass(kPrfHoldEngine)], 0) << "the hold is let go";
        // Cleared before the next row's MakeRegion, which would otherwise build its text with this
        // row's edit-state bit still set.
        g_eng.bEditState = 0;
    }
}

TEST_F(RepeatUpdate, RepeatFromHereClearsTheDirectionAndRunsOnePassWithoutTheSkipOption)
{
    MakeRegion(0);
    g_eng.wLineValid = 1;
    // Set beforehand, so that finding it clear afterwards proves the routine cleared it.
    g_eng.bPairFlags |= kEngPairBack;
    FmtRepeatUpdateFromHere();
    EXPECT_EQ(g_eng.bPairFlags & kEngPairBack, 0);
    EXPECT_EQ(PrfHoldRecord()->acHeld[EngHoldClass(kPrfHoldEngine)], 0);
    // Offset 2 is where the opening code begins; a pass that had searched would stand at
    // m_dwAfterClose, beyond the whole region.
    EXPECT_LE(Cursor(), DWORD(2)) << "a valid line is left where it is, over attribute codes at most";
}

}  // namespace
