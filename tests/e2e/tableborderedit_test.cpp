// tableborderedit_test.cpp: the table border edit as the lines and fill sheet and the property
// bar send it round their commands: the border and fill family answers through the table-border
// context while it is open, a border style given inside it becomes the table's and is drawn, a
// cancel brings the table's settings back, and nothing is left open after its end.
#include "e2etest.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/attrs/bordercmds.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/styles/tableborderedit.h"
#include "display/lines/dsptables.h"
#include "display/screen/viewcmds.h"
#include "engine/linestyles.h"
#include "format/breaks/tblstate.h"
#include "tables/altfill.h"
#include "tables/seams.h"
#include "tables/tablerecord.h"
#include "tables/tbllines.h"
#include "tables/tblnav.h"
#include "display/dspstate.h"

namespace {

using TableBorderEdit = EndToEnd;

bool TableContextOnTop()
{
    const ATTRHANDLERS* p = BoxAttrHandlersTop();
    return p != nullptr && p->pfnCommand == BoxTableBorderCommand;
}

// Nothing of the edit is left: no context, no border edit, no open bracket.
void ExpectNothingOpen()
{
    EXPECT_EQ(BoxAttrHandlersTop(), nullptr) << "the context is popped";
    EXPECT_EQ(g_eng.pBorderEdit, nullptr) << "the border edit is ended";
    EXPECT_EQ(g_eng.bBorderEditKind, kBdEditNone);
    EXPECT_FALSE(BoxTableBorderEditOpen());
}

TEST_F(TableBorderEdit, TheFamilyAnswersInsideTheEditAndNothingStaysOpenAfter)
{
    // No fill edit open from before (the table fills are kept by table number, not by document).
    TblTableFillsClear();
    g_tblSeams.fFillEditOpen = FALSE;
    // Outside a table the edit does not begin.
    ASSERT_EQ(Command("TableBorderEditBegin"), 0);
    ExpectNothingOpen();

    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_TRUE(TblInTable());
    ASSERT_EQ(Command("TableBorderEditBegin"), 0);
    ASSERT_TRUE(BoxTableBorderEditOpen());
    EXPECT_EQ(g_eng.bBorderEditKind, kBdEditTable);
    ASSERT_TRUE(TableContextOnTop());
    EXPECT_TRUE(TblFillEditOpen()) << "the second fill's colours may be sent";
    // A second begin opens nothing more: one end closes the edit whole.
    ASSERT_EQ(Command("TableBorderEditBegin"), 0);
    // A line command of the family reaches the table's border edit.
    ASSERT_EQ(Command("BorderLeftLine", {5}), 0);
    EXPECT_EQ(g_eng.bTableBorderChange & kTableBorderChanged, kTableBorderChanged);
    ASSERT_NE(g_eng.pBorderEdit, nullptr);
    ASSERT_NE(g_eng.pBorderEdit->pData, nullptr);
    EXPECT_NE(g_eng.pBorderEdit->pData->awLines[kBdLeft], 0);
    ASSERT_EQ(Command("TableBorderEditEnd", {0}), 0);
    ExpectNothingOpen();
    EXPECT_EQ(g_eng.bTableBorderChange, 0);
    EXPECT_FALSE(TblFillEditOpen());
}

// The sheet's order: begin, the border style, end with save. The style becomes the table's
// (its change bit set, its follow bit cleared) and the table's record takes it at once.
TEST_F(TableBorderEdit, ABorderGivenInsideTheEditIsTheTablesAtItsEnd)
{
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    g_tblLayout.bSettings |= kTblFollowBorder;
    ASSERT_EQ(Command("TableBorderEditBegin"), 0);
    ASSERT_EQ(Command("TableBorder", {6}), 0);
    EXPECT_EQ(g_eng.bBorderEditKind, kBdEditNone) << "the style given ends the border being edited";
    EXPECT_TRUE(TableContextOnTop()) << "the context stays to the end";
    ASSERT_EQ(Command("TableBorderEditEnd", {1}), 0);
    ExpectNothingOpen();
    EXPECT_NE(g_fmtTbl.packetIds[1], 0);
    EXPECT_EQ(g_tblLayout.bChange & kTblChangedBorder, kTblChangedBorder);
    EXPECT_EQ(g_tblLayout.bSettings & kTblFollowBorder, 0);
    FormatDocument();
    EXPECT_NE(E2ERecord<DSPTABLE>(kDspListTables, 0).borders, nullptr) << "the table record holds the border";
}

// Saved with no style given: a border of the table's own (its style id not 0, not following the
// table's style) is marked as the table's; one that follows the style is not. A cancel brings
// back the settings byte the edit began with.
TEST_F(TableBorderEdit, TheEndMarksTheTablesOwnBorderAndACancelRestoresTheSettings)
{
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_EQ(Command("TableBorder", {6}), 0);
    struct ROW {
        const char* name;
        BYTE settings;
        bool changed;
    };
    const ROW rows[] = {{"its own border", 0, true}, {"the style's border", kTblFollowBorder, false}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_tblLayout.bSettings = r.settings;
        g_tblLayout.bChange = 0;
        ASSERT_EQ(Command("TableBorderEditBegin"), 0);
        ASSERT_EQ(g_eng.bBorderEditKind, kBdEditTable);
        EXPECT_EQ(g_eng.pBorderEdit->wStyleId, g_fmtTbl.packetIds[1]) << "the edit holds the table's border";
        ASSERT_EQ(Command("TableBorderEditEnd", {1}), 0);
        ExpectNothingOpen();
        EXPECT_EQ((g_tblLayout.bChange & kTblChangedBorder) != 0, r.changed);
    }
    g_tblLayout.bSettings = kTblFollowBorder;
    ASSERT_EQ(Command("TableBorderEditBegin"), 0);
    g_tblLayout.bSettings = 0;   // as a command inside the edit takes the border off the style
    ASSERT_EQ(Command("TableBorderEditEnd", {0}), 0);
    ExpectNothingOpen();
    EXPECT_EQ(g_tblLayout.bSettings, kTblFollowBorder) << "the cancel restores the settings";
}

// A saving end marks the table's fill (0x02) and second fill (0x04) as its own when each names a
// style and does not follow the table's style; a fill following the style is left unmarked.
TEST_F(TableBorderEdit, TheEndMarksTheTablesOwnFillsButNotThoseFollowingTheStyle)
{
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_EQ(Command("TableFill", {1}), 0);
    ASSERT_EQ(Command("TableSecondFill", {2}), 0);
    struct ROW {
        const char* name;
        BYTE settings;
        BYTE changed;
    };
    const ROW rows[] = {
        {"both fills its own", 0, BYTE(kTblChangedFill | kTblChangedSecondFill)},
        {"the fill follows the style", kTblFollowFill, kTblChangedSecondFill},
        {"the second fill follows the style", kTblFollowSecondFill, kTblChangedFill},
        {"both follow the style", BYTE(kTblFollowFill | kTblFollowSecondFill), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_tblLayout.bSettings = BYTE(r.settings | kTblFollowBorder);
        g_tblLayout.bChange = 0;
        ASSERT_EQ(Command("TableBorderEditBegin"), 0);
        ASSERT_EQ(Command("TableBorderEditEnd", {1}), 0);
        ExpectNothingOpen();
        EXPECT_EQ(g_tblLayout.bChange & (kTblChangedFill | kTblChangedSecondFill), r.changed);
    }
    // A cancelling end marks nothing.
    g_tblLayout.bSettings = kTblFollowBorder;
    g_tblLayout.bChange = 0;
    ASSERT_EQ(Command("TableBorderEditBegin"), 0);
    ASSERT_EQ(Command("TableBorderEditEnd", {0}), 0);
    EXPECT_EQ(g_tblLayout.bChange, 0);
}

// A side's line changed inside the edit by the family's command is the table's after a saving end:
// the definition's format block holds it (a border part naming its line), the table's record
// draws that side with it and the others with the style's, also when the table is laid out again
// from its codes; a cancelling end leaves the style's lines.
TEST_F(TableBorderEdit, AFamilyCommandsChangeIsKeptInTheTablesDefinition)
{
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_EQ(Command("TableBorder", {6}), 0);   // the thick line on all four sides
    // The widths of the four sides' lines (left, top, bottom, right) of the table's record laid
    // out, the insertion point kept in the table.
    const auto sideWidths = [] {
        const BYTE hHere = EngMarkSave();
        FormatDocument();
        EngMarkReturn(hHere);
        const auto* p = static_cast<const BORDERSETTINGS*>(E2ERecord<DSPTABLE>(kDspListTables, 0).borders);
        std::vector<WORD> v;
        if (p == nullptr)
            return v;
        for (const void* pStyle : p->styles)
            v.push_back(pStyle != nullptr ? static_cast<const LINESTYLEREC*>(pStyle)->wTotal : 0);
        return v;
    };
    const std::vector<WORD> thick = sideWidths();
    ASSERT_EQ(thick.size(), 4u);
    ASSERT_GT(thick[0], 0);
    for (const bool fSave : {false, true}) {
        SCOPED_TRACE(fSave ? "saved" : "cancelled");
        ASSERT_EQ(Command("TableBorderEditBegin"), 0);
        ASSERT_TRUE(BoxTableBorderEditOpen());
        ASSERT_EQ(Command("BorderLeftLine", {1}), 0);   // the single line on the left
        ASSERT_EQ(Command("TableBorderEditEnd", {fSave ? 1 : 0}), 0);
        ExpectNothingOpen();
        EXPECT_EQ(g_tblLayout.borderPart.empty(), !fSave) << "the definition's border part";
        EXPECT_EQ(g_tblLayout.borderLineIds.size(), fSave ? 1u : 0u) << "the line it names";
        std::vector<WORD> expected = thick;
        const std::vector<WORD> now = sideWidths();
        ASSERT_EQ(now.size(), 4u);
        if (fSave) {
            EXPECT_LT(now[0], thick[0]) << "the left side takes the single line";
            expected[0] = now[0];
        }
        EXPECT_EQ(now, expected);
        // Laid out again from the document's top, the table reads its border from its codes.
        DspReformatAfterResize(g_dsp.pView);
        EXPECT_EQ(sideWidths(), expected) << "from the codes";
    }
    // A later edit starts from the saved change and keeps it when it changes another side.
    ASSERT_EQ(Command("TableBorderEditBegin"), 0);
    ASSERT_EQ(Command("BorderRightLine", {1}), 0);
    ASSERT_EQ(Command("TableBorderEditEnd", {1}), 0);
    const std::vector<WORD> both = sideWidths();
    ASSERT_EQ(both.size(), 4u);
    EXPECT_LT(both[0], thick[0]) << "the left side kept";
    EXPECT_LT(both[3], thick[3]) << "the right side changed";
    EXPECT_EQ(both[1], thick[1]) << "the top stays the style's";
}

}  // namespace
