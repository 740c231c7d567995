// boxeditundo_test.cpp: Undo while a box is still taken up for editing (a paste or the Insert
// menu leaves the box it made taken up): the edit ends first, so Undo takes back what made the
// box, the box is no longer current, and Redo brings it back.
#include "e2etest.h"

#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "commands/undo.h"
#include "engine/engstate.h"
#include "graphics/boxend.h"

namespace boxeditundo_e2e {

class BoxEditUndo : public EndToEnd {
protected:
    void TearDown() override
    {
        for (int i = 0; i < 4 && BoxCurrentInstance() != nullptr; ++i)
            (void)GfxEndBoxEditing();
        EndToEnd::TearDown();
    }
    static int BoxCodes()
    {
        FormatDocument();
        for (WORD i = 0; i < g_eng.doc.cUndoSteps; ++i) printf(" [%d:%x]", g_eng.doc.aUndoSteps[i].wStep, g_eng.doc.aUndoSteps[i].wKind);
        printf(" serial %d letters %s\n", g_eng.doc.wSerial, E2EBoxState(Visible(g_eng.hDocCurrent), 0).letters.c_str());
        return E2EBoxState(Visible(g_eng.hDocCurrent), 0).cBoxCodes;
    }
};

TEST_F(BoxEditUndo, Probe)
{
    ASSERT_EQ(Typed("Before the box "), 0);
    ASSERT_EQ(Command("TextBoxCreate"), 0);
    printf("in text: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
    ASSERT_EQ(Command("SubstructureExit"), 0);
    printf("after create: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
    ASSERT_EQ(Command("Undo"), 0);
    printf("after undo: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
    ASSERT_EQ(Command("Redo"), 0);
    printf("after redo: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
}

TEST_F(BoxEditUndo, ProbeTyped)
{
    ASSERT_EQ(Typed("Before the box "), 0);
    ASSERT_EQ(Command("TextBoxCreate"), 0);
    ASSERT_EQ(Typed("Inside"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    printf("after create: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
    ASSERT_EQ(Command("Undo"), 0);
    printf("after undo: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
}
TEST_F(BoxEditUndo, ProbeEnded)
{
    ASSERT_EQ(Typed("Before the box "), 0);
    ASSERT_EQ(Command("TextBoxCreate"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(GfxEndBoxEditing(), 0);
    printf("after create: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
    ASSERT_EQ(Command("Undo"), 0);
    printf("after undo: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
}

TEST_F(BoxEditUndo, ProbePaste)
{
    constexpr WORD kCreateBox = 0x0119;
    ASSERT_EQ(Typed("Before the box "), 0);
    ASSERT_EQ(TestSendCommandNumber(kCreateBox, {kBoxTypeTable}), 0);
    ASSERT_EQ(TestSendCommandNumber(0x0121, {1}), 0);
    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_EQ(Command("Copy"), 0);
    ASSERT_EQ(Command("SelectOff"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    printf("before paste: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
    ASSERT_EQ(Command("Paste"), 0);
    printf("after paste: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
    for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Command("Undo"), 0);
    printf("after undo: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
    }
    ASSERT_EQ(Command("Redo"), 0);
    printf("after redo: current %p codes %d done %d redo %d\n", (void*)BoxCurrentInstance(), BoxCodes(), EdtUndoDoneCount(), EdtRedoStepCount());
}

}  // namespace boxeditundo_e2e
