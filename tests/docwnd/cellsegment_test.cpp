// Whether the table-cell guides are shown.
#include "docwnd/cellsegment.h"

#include "engine/engstate.h"

namespace {

TEST(CellSegment, TheGuidesBitFollowsTheTableGuidesSetting)
{
    const BYTE bSaved = g_eng.bTableGuides;
    struct Row {
        BYTE bSetting;
        BYTE bBit;
    };
    // Bit 0 alone decides in these rows: 0x80 still gives 0, and 0x81 gives 0x20 just as 0x01
    // does.
    for (const Row& r : {Row{0x00, 0}, Row{0x01, 0x20}, Row{0x80, 0}, Row{0x81, 0x20}}) {
        SCOPED_TRACE(int(r.bSetting));
        g_eng.bTableGuides = r.bSetting;
        EXPECT_EQ(VwTableCellGuidesBit(nullptr), r.bBit);
    }
    // Reached even after a mismatch, since EXPECT_EQ doesn't end the test.
    g_eng.bTableGuides = bSaved;
}

}  // namespace
