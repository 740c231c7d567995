// linestep_test.cpp: the line a code stands on, forward and back.
#include "format/handlers/handlertest.h"

#include "format/breaks/linemeasure.h"
#include "format/handlers/linestep.h"
#include "format/interp/interp.h"
#include "format/state/restore.h"

#include <gtest/gtest.h>

namespace {

// Fixture for codes that end a line. Each test starts from the line LineOf270 sets up, which is
// 270 high and makes a line code add 4 to the vertical count and 270 to the vertical position. The
// forward step also writes a line record, and the step back has to take off exactly what was
// added, so the tests compare counts, positions and the list index before and after.
class LineStep : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        LineOf270();
    }
};

TEST_F(LineStep, ACodeLineIsRecordedAndSteppedBack)
{
    FMTSTATE& f = g_fmt;
    MakeAt({W(0x09D4), Ch("a")});
    // The index is noted before the step because the new record is written at this place, and the
    // index then moves one past it.
    const DWORD iBefore = List(kDspListLines)->iCurrent;
    EXPECT_EQ(FmtLineCode(0, nullptr, nullptr), ActMove);
    // The values are stored low byte first: 270 is 0x010E, so the saved area begins 0x0E, 0x01,
    // followed by 30, 0 for the spacing.
    EXPECT_EQ(Saved(), BYTES({BYTE(270), BYTE(270 >> 8), 30, 0})) << "the height (30 + 2 x 5 + 180 + 50), then the spacing";
    EXPECT_EQ(f.vCount, 4);
    EXPECT_EQ(f.pageLineTotal, 4);
    EXPECT_EQ(f.pageLineCount, 4u);
    EXPECT_EQ(f.vPos2, 800 + 270);
    EXPECT_EQ(f.pageTotal2, 270);
    EXPECT_EQ(f.layoutChangeCount, 1);
    ASSERT_EQ(List(kDspListLines)->iCurrent, iBefore + 1);
    const DSPLINE& rec = Rec<DSPLINE>(kDspListLines, iBefore);
    EXPECT_EQ(rec.topPage, 2030);
    EXPECT_EQ(rec.heightPage, 270);
    // Replay takes the pair from the code; a step back takes everything off again.
    EXPECT_EQ(FmtLineCode(1, nullptr, nullptr), ActMove);
    // The replayed step adds its 4 on top of the first one, as nothing has been stepped back in
    // between.
    EXPECT_EQ(f.vCount, 8);
    // Two forward steps were taken, so two steps back are needed: the count goes 8, 4, 0 and the
    // position ends at 800 again.
    Back();
    EXPECT_EQ(FmtLineCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(FmtLineCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.vCount, 0);
    EXPECT_EQ(f.vPos2, 800);
    EXPECT_EQ(f.layoutChangeCount, 0);
    EXPECT_EQ(List(kDspListLines)->iCurrent, iBefore);
}

// Every line code, stepped over forward and back through the backward restore, takes its line
// step off again; a code whose forward step took none (a view that keeps line codes off, a
// table) takes none off either.
TEST_F(LineStep, EveryLineCodeSteppedBackTakesItsLineOff)
{
    struct ROW {
        const char* name;
        WORD wCode;
        WORD wViewBits;
        bool fInTable;
        bool fStepped;
    };
    const ROW rows[] = {
        {"line code 0x09", 0x09D4, 0, false, true},
        {"line code 0x31", 0x31D4, 0, false, true},
        {"nested run begin", 0x0ED4, 0, false, true},
        {"nested run end", 0x0FD4, 0, false, true},
        {"line code 0x3A", 0x3AD4, 0, false, true},
        {"line code 0x3B", 0x3BD4, 0, false, true},
        {"0x3A in a view without line codes", 0x3AD4, 0x80, false, false},
        {"0x3B in a table", 0x3BD4, 0, true, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        MakeAt({W(r.wCode), Ch("a")});
        f.vCount = 0;
        f.vPos2 = 800;
        f.wViewBits = r.wViewBits;
        // Position 0 stands for being inside a table and the unset value for being outside one.
        f.lTablePos = r.fInTable ? 0 : kFmtTablePosUnset;
        // This setting is 0 for 0x0FD4 and 1 for the others; with these values each row marked as
        // stepped gets its line.
        f.settings.wSgmlSuppress = r.wCode == 0x0FD4 ? 0 : 1;
        const DWORD iBefore = List(kDspListLines)->iCurrent;
        // The last two rows skip the forward call. Their count is still 0 and their position 800
        // when the restore runs, so a restore that took a line off regardless would show at once.
        if (r.fStepped) {
            Back(false);
            ASSERT_EQ(FmtLineCode(0, nullptr, nullptr), ActMove);
            ASSERT_EQ(f.vCount, 4);
        }
        Back();
        // The restore is reached through the code word, the way the backward restore finds it, and
        // not by calling the line handler again.
        EXPECT_EQ(FmtRestoreCode(r.wCode), 0);
        Back(false);
        EXPECT_EQ(f.vCount, 0);
        EXPECT_EQ(f.vPos2, 800);
        EXPECT_EQ(List(kDspListLines)->iCurrent, iBefore);
    }
    // The last row leaves g_fmt inside a table, so the view bits and the table position are put
    // back.
    g_fmt.wViewBits = 0;
    g_fmt.lTablePos = kFmtTablePosUnset;
}

TEST_F(LineStep, NarrowLinesColumnsAndTablesRecordNoLine)
{
    struct ROW { const char* name; WORD wRight; WORD iColumn; BYTE bTable; };
    // Each row sets off one condition and leaves the other two harmless: limit 9000, column 0, no
    // table.
    const ROW rows[] = {
        {"narrower than an inch", 2399, 0, 0},
        {"in columns", 9000, 2, 0},
        {"in a table", 9000, 0, kEngTableIn},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        f.wLimitRight = r.wRight;
        f.iColumn = r.iColumn;
        g_eng.doc.bTableState = r.bTable;
        f.vCount = 0;
        f.vPos2 = 800;
        const DWORD iBefore = List(kDspListLines)->iCurrent;
        // The step is 4 in count and 270 in height. The count is added even where no line is
        // recorded; the position and the list stay as they were.
        FmtCodeLineStep(4, 270);
        EXPECT_EQ(f.vCount, 4);
        EXPECT_EQ(f.vPos2, 800);
        EXPECT_EQ(List(kDspListLines)->iCurrent, iBefore);
    }
    // The table state belongs to the document in g_eng, not to g_fmt, and is cleared here by hand.
    g_eng.doc.bTableState = 0;
}

} // namespace
