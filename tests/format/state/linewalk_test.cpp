// linewalk_test.cpp: the backward line walks, the walks to a block start and the search for a
// code around the cursor, over the real steps.
#include "engine/enginetest.h"
#include "format/state/steptest.h"

#include "engine/reformat.h"

#include "format/breaks/pagestate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/linewalk.h"

#include <string>
#include <vector>

namespace {

using LineWalk = StepTest;

// One step back answers the step; after a code the skip codes before it are passed too; at the
// top the page state is marked, the raw-move flag cleared and the page list and line record
// stepped back.
TEST_F(LineWalk, RetreatLineStepsOnceAndHandlesTheTop)
{
    const std::initializer_list<BYTES> parts = {Ch("a"), B(0x8C), W(0x02D4)};
    Make(parts, At(parts, 3));
    EXPECT_EQ(FmtRetreatLine(), 0x02D4);
    EXPECT_EQ(Cursor(), At(parts, 1)) << "the skip code before the code is passed";
    EXPECT_EQ(FmtRetreatLine(), 'a');
    EXPECT_EQ(Cursor(), 0u);

    g_fmt.bLineState = kFmtLineSoftStart;
    g_eng.doc.bFmtFlags = kEngFmtMovedRaw | kEngFmtReformat;
    g_fmtPg.pageCount = 3;
    g_fmt.vPos = 5000;
    EXPECT_EQ(FmtRetreatLine(), 0);
    EXPECT_EQ(g_fmt.bLineState, kFmtLinePageStart);
    EXPECT_EQ(g_eng.doc.bFmtFlags, kEngFmtReformat);
    EXPECT_EQ(g_fmtPg.pageCount, 0) << "the page list starts again at the top";
    EXPECT_EQ(g_fmt.vPos, 0);
}

// The walk back ends after the break before the line, answering 4 for a page end or the top.
TEST_F(LineWalk, RetreatToLineStartStopsAfterTheBreak)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iWant;   // the part the cursor ends before
        int iResult;
        BYTE bPageState;
    } rows[] = {
        {"after a hard return", {Ch("a"), B(0xCC), Ch("bc"), W(0x02D4), Ch("d")}, 2, 1, 0},
        {"after a hard page", {Ch("a"), B(0xC7), Ch("bc"), W(0x02D4), Ch("d")}, 2, 4, kFmtLinePageStart},
        {"at the top", {Ch("bc"), W(0x02D4), Ch("d")}, 0, 4, kFmtLinePageStart},
        {"already at a line start", {Ch("a"), B(0xCC)}, 2, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, At(r.parts, r.parts.size()));
        g_fmt.bLineState = 0;
        EXPECT_EQ(FmtRetreatToLineStart(), r.iResult);
        EXPECT_EQ(Cursor(), At(r.parts, r.iWant));
        EXPECT_EQ(g_fmt.bLineState & kFmtLinePageStart, r.bPageState);
    }
}

// The walk back to a block start: after a break or the block-start code, before the block mark,
// or at the top; then forward over the block's leading codes.
TEST_F(LineWalk, BlockStartAndItsLeadingCodes)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iStart;
        int iStartResult;
        size_t iLead;   // where FmtSkipBlockStartCodes stops
        int iLeadResult;
    } rows[] = {
        {"after a break", {Ch("a"), B(0xCC), B(0x8C), W(kFmtCodeBlockLead), Ch("bc")}, 2, 0, 4, 0},
        {"before the block mark", {Ch("a"), W(kFmtCodeBlockMark), Ch("bc")}, 1, 0, 1, 0},
        {"after the block start", {Ch("a"), W(kFmtCodeBlockStart), W(kFmtCodeBlockLead), Ch("bc")}, 2, 1, 3, 0},
        {"at the top", {W(0x02D4), Ch("bc")}, 0, 1, 0, 0},
        {"only leading codes to the end", {Ch("a"), B(0xCC), W(kFmtCodeBlockLead)}, 2, 0, 3, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, At(r.parts, r.parts.size()));
        EXPECT_EQ(FmtSkipToBlockStart(), r.iStartResult);
        EXPECT_EQ(Cursor(), At(r.parts, r.iStart));
        Make(r.parts, At(r.parts, r.parts.size()));
        EXPECT_EQ(FmtSkipBlockStartCodes(), r.iLeadResult);
        EXPECT_EQ(Cursor(), At(r.parts, r.iLead));
    }
}

// Found either way, the cursor stands before the code and the marker is freed; not found, the
// cursor is back where it was.
TEST_F(LineWalk, FindCodeAroundTheCursor)
{
    const std::initializer_list<BYTES> parts = {Ch("a"), W(0x05D4), Ch("bc"), Ch("de"), W(0x06D4), Ch("f")};
    struct ROW {
        const char* name;
        WORD wCode;
        int iDirection;
        int iFound;
        size_t iWant;
    } rows[] = {
        {"back, found before", 0x05D4, -1, 1, 1},
        {"both ways, found before", 0x05D4, 0, 1, 1},
        {"forward only, not after", 0x05D4, 1, 0, 3},
        {"both ways, found after", 0x06D4, 0, 1, 4},
        {"back only, not before", 0x06D4, -1, 0, 3},
        {"nowhere", 0x07D4, 0, 0, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(parts, At(parts, 3));
        const BYTE cMarks = g_eng.pfx.marks.cInUse;
        EXPECT_EQ(FmtFindCodeAround(r.wCode, r.iDirection), r.iFound);
        EXPECT_EQ(Cursor(), At(parts, r.iWant));
        EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks) << "the saved marker is freed";
    }
}

// The walk back over marks: to the column-line mark with column lines; else over skip codes and,
// in columns, over column breaks only.
TEST_F(LineWalk, SkipBackOverMarks)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        WORD wColumnState;
        BYTE bColumns;
        size_t iWant;
    } rows[] = {
        {"column lines: back to the mark", {Ch("a"), W(kFmtCodeColumnMark), Ch("bc")}, kFmtColumnLines, 0, 2},
        {"column lines: no mark, the top", {Ch("a"), Ch("bc")}, kFmtColumnLines, 0, 0},
        {"no columns: the skip code only", {Ch("a"), B(0xCE), B(0x8C)}, 0, 0, 2},
        {"columns: the column break too", {Ch("a"), B(0xCE), B(0x8C)}, 0, 1, 1},
        {"columns: a hard return stays", {Ch("a"), B(0xCC), B(0x8C)}, 0, 1, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, At(r.parts, r.parts.size()));
        g_fmt.wColumnState = r.wColumnState;
        g_eng.doc.bColumns = r.bColumns;
        FmtSkipBackOverMarks();
        EXPECT_EQ(Cursor(), At(r.parts, r.iWant));
    }
    g_fmt.wColumnState = 0;
    g_eng.doc.bColumns = 0;
}

// Re-measuring the cursor's line after raw moves left its running state stale: the line's
// measures up to the cursor come back as a walk from the line start gives them, the extents
// the line had stay, the cursor and the format flags stay.
TEST_F(LineWalk, RemeasureRebuildsTheCursorLinesState)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), B(0xCC), Ch("cdef")};
    struct ROW {
        const char* name;
        DWORD dwCursor;
        int cSteps;   // steps from the line start to the cursor
    } rows[] = {
        {"inside the second line", 5, 2},
        {"at the second line's start", 3, 0},
        {"at the text's end", 7, 4},
        {"inside the first line", 1, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // What a walk from the line start to the cursor gives. The document's character count
        // runs on across texts: both walks start it at 0.
        Make(parts, r.dwCursor);
        g_fmt.docCharCount = 0;
        (void)EngBackToLineStart();
        for (int i = 0; i < r.cSteps; ++i)
            ASSERT_NE(FmtCodeAdvance(), 0);
        ASSERT_EQ(Cursor(), r.dwCursor);
        const auto want = Measures();

        Make(parts, r.dwCursor);
        g_fmt.docCharCount = 0;
        g_fmt.lineWidth = g_fmt.lineWidth2 = 9999;   // stale
        g_fmt.lineChars = 77;
        g_fmt.lineAscent = 700;                      // a tall code later on the line
        g_eng.doc.bFmtFlags = kEngFmtMovedRaw;
        FmtRemeasureLine();
        EXPECT_EQ(Cursor(), r.dwCursor);
        EXPECT_EQ(Measures(), want);
        EXPECT_EQ(g_fmt.lineAscent, 700) << "the line's extent is kept";
        EXPECT_EQ(g_eng.doc.bFmtFlags, kEngFmtMovedRaw) << "the flags as they were";
    }
}

}  // namespace
