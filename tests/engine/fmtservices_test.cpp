// Tests of the display filter of codes, the first-line indent and the scan record.
#include "engine/fmtservices.h"

#include "display/dspseams.h"
#include "display/flushrange.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/rangetest.h"
#include "engine/steptest.h"
#include "platform/maker/wds/wds.h"
#include "format/fmtstate.h"

#include <gtest/gtest.h>

namespace {

// g_fmt is global, so it is reset on both sides of each test: nothing comes in from earlier tests
// and nothing is left for later ones.
class FmtServicesTest : public ::testing::Test {
protected:
    void SetUp() override { FmtStateReset(); }
    void TearDown() override { FmtStateReset(); }
};

// Each option bit hides only the codes of its own row. A tab is hidden for subgroup 0x17 as well,
// so the subgroup plays no part there, and kGroupFormat is shown even with both options set.
TEST_F(FmtServicesTest, TheDisplayOptionsHideTheCodesOfTheirRows)
{
    struct Row {
        const char* pszName;
        DWORD dwOptions;
        BYTE bCode;
        BYTE bSubgroup;
        int nHidden;
    } rows[] = {
        {"no option set hides nothing", 0, kGroupTab, 0x03, 0},
        {"tabs hidden, any subgroup", kFmtHideTabs, kGroupTab, 0x17, 1},
        {"tabs hidden, centring shown", kFmtHideTabs, kCodeEndCenter, 0, 0},
        {"centring hidden", kFmtHideCentring, kCodeEndCenter, 0, 1},
        {"a code of no row", kFmtHideTabs | kFmtHideCentring, kGroupFormat, 0x10, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_fmt.dwDisplayOptions = r.dwOptions;
        EXPECT_EQ(FmtCodeFilter(r.bCode, r.bSubgroup), r.nHidden);
    }
}

// With an indent of 600 the position goes from 1200 to 1800. A limit of 1500 cuts it there, and an
// indent that does not apply or is suppressed leaves 1200.
TEST_F(FmtServicesTest, ThePendingIndentMovesThePositionUpToTheLimit)
{
    struct Row {
        const char* pszName;
        BYTE bApplies;
        BYTE fSuppressed;
        LONG lLimit;
        LONG lExpected;
    } rows[] = {
        {"applied", 1, 0, 9600, 1200 + 600},
        {"cut at the limit", 1, 0, 1500, 1500},
        {"not pending", 0, 0, 9600, 1200},
        {"suppressed", 1, 1, 9600, 1200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_fmt.settings.sFirstIndent = 600;
        g_fmt.bIndentApplies = r.bApplies;
        g_fmt.fIndentSuppressed = r.fSuppressed;
        // The position is passed in and out, so every row needs a fresh one.
        LONG lPos = 1200;
        FmtIndentAdjust(&lPos, r.lLimit);
        EXPECT_EQ(lPos, r.lExpected);
    }
}

TEST_F(FmtServicesTest, AScanRecordStartsWithoutPositionAndOfKindThree)
{
    ENGSCANREC rec{};
    // The fields start with other values, so the test shows that each one is really overwritten.
    rec.cItems = 7;
    rec.dwValue = 9;
    rec.bKind = 1;
    EngInitScanRecord(&rec);
    EXPECT_EQ(rec.lPosition, -1);
    EXPECT_EQ(rec.cItems, 0u);
    EXPECT_EQ(rec.dwValue, 0u);
    EXPECT_EQ(rec.bKind, 3);
}

class NoteOffsetTest : public StepTest {};

TEST_F(NoteOffsetTest, TheDataOffsetOfTheCodeAfterTheCursorIsNoted)
{
    Make({Ch("ab"), W(0x10D4, 0, {7}), Ch("c")}, 1);
    // 0x71 is 0x40, 0x20, 0x10 and 0x01 together; only 0x40 may be left after the call.
    g_eng.bScanState = 0x71;
    EngNoteCodeDataOffset();
    // "ab" puts the code at offset 2, and the noted offset lies 4 bytes into it.
    EXPECT_EQ(g_eng.dwCodeDataOffset, 2u + 4u);
    EXPECT_EQ(g_eng.bScanState, 0x40) << "0x01 is taken back and 0x10, 0x20 are cleared";
    // This state is global, so it is put back by hand.
    g_eng.bScanState = 0;
}

class FlushRangeTest : public StepTest {};

TEST_F(FlushRangeTest, PendingLinesAreRedrawnOnceAndTheCountCleared)
{
    DSPREDRAW range{};
    range.redrawFirstLine = 10;
    range.redrawLastLine = 99;
    DWORD cLines = 3;
    DspFlushLineRange(&range, &cLines);
    EXPECT_EQ(range.redrawLastLine, 12u);
    EXPECT_EQ(cLines, 0u);
    DspFlushLineRange(&range, &cLines);
    EXPECT_EQ(range.redrawLastLine, 12u) << "nothing pending changes nothing";
    EXPECT_TRUE(Calls().empty());
}

class MarkerRefsTest : public RangeTest {};

// EngCodeAtMarkerRefs returns the first id listed by the code at the marker and adds one use to
// that packet; for anything else it returns 0 and adds none.
TEST_F(MarkerRefsTest, TheCodeAtTheMarkerGivesItsFirstPacketAUse)
{
    Packet(5);
    Packet(6);
    Make({Ch("ab"), VI(0x1AD4, {5, 6}), Ch("c"), W(0x10D4)}, 0);
    struct Row {
        const char* pszName;
        DWORD dwAt;
        WORD wId;
    } rows[] = {
        {"a code listing two ids", 2, 5},
        {"a character", 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Read anew for each row, because the first row raises the count of packet 5 for good.
        const LONG cBefore = getPrefixCount(m_pArea, 5);
        // "ab" fills offsets 0 and 1, so offset 2 is where the code starts and offset 1 is the
        // "b".
        const BYTE h = MarkAt(r.dwAt);
        EXPECT_EQ(EngCodeAtMarkerRefs(h), r.wId);
        EXPECT_EQ(getPrefixCount(m_pArea, 5), cBefore + (r.wId != 0 ? 1 : 0));
        EXPECT_EQ(getPrefixCount(m_pArea, 6), 1) << "only the first listed id";
        EXPECT_EQ(Cursor(), 0u) << "the cursor stays";
        EngMarkFree(h);
    }
    EXPECT_EQ(EngCodeAtMarkerRefs(kEngMarkNone), 0) << "a marker not in use";
}

}  // namespace
