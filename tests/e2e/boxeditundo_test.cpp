// boxeditundo_test.cpp: Undo right after a paste or a new box, the box still taken up for
// editing (as the paste and the Insert menu leave it) or put down first: the one Undo takes the
// paste or the box back whole, code, placement and all, no box stays current, and Redo brings it
// back.
#include "e2etest.h"

#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "commands/undo.h"
#include "engine/engstate.h"
#include "graphics/boxend.h"

#include <string>
#include <vector>

namespace boxeditundo_e2e {

constexpr WORD kBoxUndoCreateBox = 0x0119;   // a new box of a predefined type
constexpr WORD kBoxUndoEndBox = 0x0121;      // ends the box edit: 1 saves

struct BOXUNDOROW {
    const char* name;
    bool fPutDownFirst;   // the box's edit ended (as a click beside it ends it) before the Undo
};

void PrintTo(const BOXUNDOROW& r, std::ostream* os)
{
    *os << r.name;
}

class BoxEditUndo : public EndToEnd, public ::testing::WithParamInterface<BOXUNDOROW> {
protected:
    void TearDown() override
    {
        for (int i = 0; i < 4 && BoxCurrentInstance() != nullptr; ++i)
            (void)GfxEndBoxEditing();
        EndToEnd::TearDown();
    }
    // The document formatted: its letters and box codes.
    static E2EBOXSTATE Shown()
    {
        FormatDocument();
        return E2EBoxState(Visible(g_eng.hDocCurrent), 0);
    }
    void PutDownWhenAsked()
    {
        if (GetParam().fPutDownFirst) {
            ASSERT_EQ(GfxEndBoxEditing(), 0);
            ASSERT_EQ(BoxCurrentInstance(), nullptr);
        }
    }
    // The box put down when the row asks, the document holding cBoxCodes box codes: one Undo
    // takes it back to `before` (ExpectOneUndoTakesItBack).
    void PutDownThenExpectOneUndo(const E2EBOXSTATE& before, WORD cStepsBefore, int cBoxCodes)
    {
        PutDownWhenAsked();
        if (HasFatalFailure())
            return;
        const E2EBOXSTATE after = Shown();
        ASSERT_EQ(after.cBoxCodes, cBoxCodes);
        ExpectOneUndoTakesItBack(before, after, cStepsBefore);
    }
    // One Undo takes the document back to `before` with no box current and one step fewer; Redo
    // brings `after` back.
    static void ExpectOneUndoTakesItBack(const E2EBOXSTATE& before, const E2EBOXSTATE& after, WORD cStepsBefore)
    {
        ASSERT_EQ(Command("Undo"), 0);
        EXPECT_EQ(Shown(), before) << "one Undo takes it back whole";
        EXPECT_EQ(BoxCurrentInstance(), nullptr) << "no box stays current";
        EXPECT_EQ(EdtUndoDoneCount(), cStepsBefore) << "the steps before it are left";
        ASSERT_EQ(Command("Redo"), 0);
        EXPECT_EQ(Shown(), after) << "Redo brings it back";
        EXPECT_EQ(EdtUndoDoneCount(), cStepsBefore + 1);
        ASSERT_EQ(Command("Undo"), 0);
        EXPECT_EQ(Shown(), before) << "and Undo takes it back again";
    }
};

// A text box made with the Insert menu's command in the paragraph just typed (its code goes to
// the paragraph's start, among the typed letters), its text left.
TEST_P(BoxEditUndo, UndoRightAfterANewBoxTakesTheBoxAway)
{
    ASSERT_EQ(Typed("Before the box "), 0);
    const E2EBOXSTATE before = Shown();
    const WORD cSteps = EdtUndoDoneCount();
    ASSERT_EQ(Command("TextBoxCreate"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_NE(BoxCurrentInstance(), nullptr) << "the new box stays taken up";
    PutDownThenExpectOneUndo(before, cSteps, 1);
}

// A page box copied with its text and pasted while the window stands scrolled into the page: the
// paste places the box at the window's corner, and Undo takes the placement back with the paste.
TEST_P(BoxEditUndo, UndoRightAfterAPasteTakesThePastedBoxAway)
{
    ASSERT_EQ(Typed("Before the box "), 0);
    ASSERT_EQ(TestSendCommandNumber(kBoxUndoCreateBox, {kBoxTypeTable}), 0);
    ASSERT_EQ(TestSendCommandNumber(kBoxUndoEndBox, {1}), 0);
    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_EQ(Command("Copy"), 0);
    ASSERT_EQ(Command("SelectOff"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    const E2EBOXSTATE before = Shown();
    ASSERT_EQ(before.cBoxCodes, 1);
    const WORD cSteps = EdtUndoDoneCount();
    {
        E2EScrollingView scrolling;
        VIEWSTATE& view = scrolling.View();
        view.wViewMode = kVwViewPage;
        view.lLeftPos = 1800;
        view.lTopPos = 4800;
        view.lDocHeight = 13200;
        ASSERT_EQ(Command("Paste"), 0);
    }
    const BOXINST* const* ppFirst = BoxFindByNumber(0);
    ASSERT_TRUE(ppFirst != nullptr && *ppFirst != nullptr);
    ASSERT_NE(BoxCurrentInstance(), nullptr) << "the paste takes the pasted box up";
    ASSERT_NE(BoxCurrentInstance(), *ppFirst);
    PutDownThenExpectOneUndo(before, cSteps, 2);
}

// A box made earlier, taken up again and filled: Undo takes the fill back and leaves the box
// as it was, no longer taken up; Redo fills it again.
TEST_P(BoxEditUndo, UndoAfterAFillUnderEditTakesTheFillBack)
{
    constexpr WORD kBoxUndoEditBox = 0x011B;   // takes up the box of a number for editing
    constexpr WORD kBoxUndoFill = 0x013E;      // BoxFill, a predefined fill by number
    constexpr LONG kBoxUndoGreyFill = 3;
    ASSERT_EQ(Typed("Before the box.|"), 0);
    ASSERT_EQ(TestSendCommandNumber(kBoxUndoCreateBox, {kBoxTypeFigure}), 0);
    ASSERT_EQ(TestSendCommandNumber(kBoxUndoEndBox, {1}), 0);
    FormatDocument();
    const std::vector<BYTE> made = Visible(g_eng.hDocCurrent);
    const WORD cSteps = EdtUndoDoneCount();
    ASSERT_EQ(TestSendCommandNumber(kBoxUndoEditBox, {1}), 0);
    ASSERT_EQ(TestSendCommandNumber(kBoxUndoFill, {kBoxUndoGreyFill}), 0);
    PutDownWhenAsked();
    if (HasFatalFailure())
        return;
    // Taken up, the box shows the fill from its working copy; its code takes it once put down.
    if (GetParam().fPutDownFirst) {
        FormatDocument();
        ASSERT_NE(Visible(g_eng.hDocCurrent), made) << "the fill is in the box's code";
    }
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    EXPECT_EQ(Visible(g_eng.hDocCurrent), made) << "Undo takes the fill back";
    EXPECT_EQ(BoxCurrentInstance(), nullptr);
    EXPECT_EQ(EdtUndoDoneCount(), cSteps) << "the box's making stays";
    ASSERT_EQ(Command("Redo"), 0);
    FormatDocument();
    const std::vector<BYTE> filled = Visible(g_eng.hDocCurrent);
    EXPECT_NE(filled, made) << "Redo fills the box again";
    EXPECT_EQ(E2EBoxState(filled, 0).cBoxCodes, 1) << "the same one box";
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxEditUndo,
                         ::testing::Values(BOXUNDOROW{"StillTakenUp", false}, BOXUNDOROW{"PutDownFirst", true}),
                         [](const ::testing::TestParamInfo<BOXUNDOROW>& i) { return std::string(i.param.name); });

}  // namespace boxeditundo_e2e
