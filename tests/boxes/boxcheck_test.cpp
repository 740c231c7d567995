// boxcheck_test.cpp: the per-box checks of the box position and size commands by anchor kind,
// and the validator that asks them for every box a command will change.
#include "boxes/boxcheck.h"

#include "cmdnumbers.h"
#include "boxes/model/boxstate.h"
#include "engine/engstate.h"
#include "core/cmdtables.h"
#include "core/valtest.h"

namespace {

// One case: a command number and its cells, the two box fields the check receives, and the answer
// wanted. Keeping the case as data lets a new rule be covered by adding a row, with no change to
// the loop.
struct BOXROW {
    const char* name;
    WORD wNumber;
    // Kind bits may come with others: 0x12 must be answered as a character box and 0x10 as a page
    // box, so comparing the whole byte with 2 would fail the 0x12 row.
    BYTE bAttach;
    // Matters to the vertical position of a character box. 0x10 passes, and so does 0x31, because
    // 0x20 and 0x01 are ignored; 0x14 is refused, so bit 0x04 does count.
    WORD wPosFlags;
    // A view, not a container: the cells sit in an array that lives as long as the table, because
    // each row is brace-initialised in place. A list assigned later from a temporary would dangle.
    std::initializer_list<TESTCELL> cells;
    // 0 lets the command through; 1 and 2 are distinct refusals, so a row fails if the check
    // refuses with the wrong one.
    int nExpected;
};

TEST(BoxCheck, AnswersByAnchorKind)
{
    // The 0x03F2 rows fix the precedence of the refusals: a lone 4 on a page box gives 2, but the
    // same 4 with a second cell, or on a character box, gives 1.
    const BOXROW rows[] = {
        {"stays on page 1", kCmdBoxStaysOnPage, 0, 0, {CI(1)}, 0},
        {"stays on page 2", kCmdBoxStaysOnPage, 0, 0, {CI(2)}, 1},
        {"suppress without cells", kCmdBoxSuppress, 0, 0, {}, 1},
        {"attach to, anything", kCmdBoxAttachTo, 2, 0, {CQ(kTestTextA)}, 0},
        {"0x013C, anything", kBoxCmd013C, 2, 0, {}, 0},
        {"horizontal position, character box", kCmdBoxHorizontalPosition, 0x12, 0, {CI(5)}, 1},
        {"horizontal position, page box", kCmdBoxHorizontalPosition, 0x10, 0, {CI(5)}, 0},
        {"horizontal alignment, character box", kCmdBoxHorizontalAlignment, 2, 0, {CI(1), CI(0)}, 1},
        {"horizontal alignment 1 7", kCmdBoxHorizontalAlignment, 0, 0, {CI(1), CI(7)}, 0},
        {"horizontal alignment p1 8", kCmdBoxHorizontalAlignment, 0, 0, {CI(1), CI(8)}, 2},
        {"horizontal alignment p0 3", kCmdBoxHorizontalAlignment, 1, 0, {CI(3), CI(0)}, 1},
        {"vertical position, paragraph box", kCmdBoxVerticalPosition, 1, 0, {CI(5)}, 0},
        {"vertical position, character box by offset", kCmdBoxVerticalPosition, 2, 0x10, {CJ(1.5)}, 0},
        {"vertical position, offset given as integer", kCmdBoxVerticalPosition, 2, 0x10, {CI(1)}, 1},
        {"vertical position, other placement", kCmdBoxVerticalPosition, 2, 0x14, {CJ(1.5)}, 1},
        {"vertical position, flags outside the mask", kCmdBoxVerticalPosition, 2, 0x83, {CJ(1.5)}, 1},
        {"vertical position, unrelated flag bits", kCmdBoxVerticalPosition, 2, 0x10 | 0x20 | 0x01, {CJ(1.5)}, 0},
        {"vertical alignment, paragraph box", kCmdBoxVerticalAlignment, 1, 0, {CI(1)}, 1},
        {"vertical alignment 4", kCmdBoxVerticalAlignment, 0, 0, {CI(4)}, 0},
        {"vertical alignment 6, character box", kCmdBoxVerticalAlignment, 2, 0, {CI(6)}, 0},
        {"vertical alignment 8, page box", kCmdBoxVerticalAlignment, 0, 0, {CI(8)}, 1},
        {"vertical alignment 7, page box", kCmdBoxVerticalAlignment, 0, 0, {CI(7)}, 0},
        {"vertical alignment 7, character box", kCmdBoxVerticalAlignment, 2, 0, {CI(7)}, 1},
        {"vertical alignment 5", kCmdBoxVerticalAlignment, 0, 0, {CI(5)}, 1},
        {"width integer", kCmdBoxWidth, 0, 0, {CI(1200)}, 0},
        {"width centimetres", kCmdBoxWidth, 0, 0, {CD(2.5)}, 0},
        {"height text", kCmdBoxHeight, 0, 0, {CQ(kTestTextA)}, 1},
        {"height unfilled", kCmdBoxHeight, 0, 0, {CNone()}, 1},
        {"0x03F2 p0 3, one cell, page box", kBoxCmd03F2, 0, 0, {CI(3)}, 0},
        {"0x03F2 p0 3, character box", kBoxCmd03F2, 2, 0, {CI(3)}, 1},
        {"0x03F2 p0 3, two cells", kBoxCmd03F2, 0, 0, {CI(3), CI(0)}, 1},
        {"0x03F2 p0 4, two cells", kBoxCmd03F2, 0, 0, {CI(4), CI(0)}, 1},
        {"0x03F2 p0 4, character box", kBoxCmd03F2, 2, 0, {CI(4)}, 1},
        {"0x03F2 p0 4, one cell, page box", kBoxCmd03F2, 0, 0, {CI(4)}, 2},
        {"0x03F2 p0 9", kBoxCmd03F2, 0, 0, {CI(9)}, 1},
        {"0x03F2 without cells", kBoxCmd03F2, 0, 0, {}, 1},
        {"another number", 0x0003, 0, 0, {CI(1)}, 1},
    };
    for (const BOXROW& row : rows) {
        // EXPECT_EQ does not stop the loop, so several rows can fail in one run; the trace tells
        // which.
        SCOPED_TRACE(row.name);
        CQMToken tok(row.wNumber);
        FillToken(tok, row.cells);
        const BOXRECORD box{row.bAttach, row.wPosFlags};
        EXPECT_EQ(BoxCheckCommandForBox(box, tok), row.nExpected);
    }
}

// Three boxes taken up for the validator: their anchor kinds, which of them are selected and
// which is current.
class BoxValidator : public ::testing::Test {
protected:
    void SetUp() override
    {
        BoxListsFree();
        // The pass counter is global, and a value left non-zero would make the validator ignore
        // the selection.
        g_boxEdit.wSelPass = 0;
        for (BOXINST*& p : m_boxes)
            p = BoxInstNew();
    }
    void TearDown() override
    {
        while (BOXSELNODE* p = BoxLists().pSelection) {
            // The head moves on before the node is deleted, as pNext can't be read afterwards.
            BoxLists().pSelection = p->pNext;
            delete p;
        }
        // Drops pCurrent before the boxes are freed below, so that the next BoxListsFree finds no
        // pointer to a box already gone.
        BoxLists() = BOXDOCLISTS{};
        for (BOXINST* p : m_boxes)
            BoxInstFree(p);
        g_boxEdit.wSelPass = 0;
    }
    void Anchor(int i, BYTE bKind) { m_boxes[i]->working.position.bAnchor = bKind; }
    void Select(std::initializer_list<int> boxes)
    {
        // Each node goes in at the head, so the list runs backwards: Select({1, 2}) puts box 2
        // first, and the validator must go on past a passing box to reach box 1.
        for (int i : boxes)
            BoxLists().pSelection = new BOXSELNODE{m_boxes[i], BoxLists().pSelection};
    }
    BOXINST* m_boxes[3] = {};
};

// The first box that refuses decides; no box, or boxes that all pass, give 0. A per-box command
// asks every selected box, any other command only the current one.
TEST_F(BoxValidator, FirstRefusingBoxDecides)
{
    CQMToken stack(kBoxCmd03F2);
    FillToken(stack, {CI(4)});
    EXPECT_EQ(BoxValidatePerBox(&stack), 0);   // no box to change

    BoxLists().pCurrent = m_boxes[0];
    EXPECT_EQ(BoxValidatePerBox(&stack), 2) << "a page box refuses 4 with one cell for its value";
    Anchor(0, kBoxAnchorChar);
    EXPECT_EQ(BoxValidatePerBox(&stack), 1);

    CQMToken position(kCmdBoxHorizontalPosition);
    FillToken(position, {CH(2400)});
    // Undoes the character anchor set above; otherwise the current box itself would refuse and the
    // next check would give 1.
    Anchor(0, kBoxAnchorPage);
    Anchor(1, kBoxAnchorChar);
    EXPECT_EQ(BoxValidatePerBox(&position), 0) << "only the current box without a selection";
    Select({1, 2});
    EXPECT_EQ(BoxValidatePerBox(&position), 1) << "the selected character box refuses";
    g_boxEdit.wSelPass = 1;
    EXPECT_EQ(BoxValidatePerBox(&position), 0) << "inside a replay the current box alone";
    g_boxEdit.wSelPass = 0;
    EXPECT_EQ(BoxValidatePerBox(&stack), 2) << "not a per-box command: the current page box alone";

    CQMToken suppress(kCmdBoxSuppress);
    // The cell is needed: suppress without cells is refused with 1.
    FillToken(suppress, {CI(1)});
    EXPECT_EQ(BoxValidatePerBox(&suppress), 0);   // every box passes
}

// The nine position and size commands carry the per-box validator in the command data.
TEST(BoxValidatorData, NineCommandsCarryIt)
{
    // The WORD casts give the braced list one element type, without which it can't be deduced.
    for (const WORD w : {kCmdBoxHorizontalPosition, kCmdBoxVerticalPosition, kCmdBoxWidth, kCmdBoxHeight,
                         WORD(kBoxCmd013C), WORD(kBoxCmd03F1), WORD(kBoxCmd03F2), kCmdBoxSuppress, kCmdBoxSizeNotLimited}) {
        SCOPED_TRACE(w);
        // Ends the test on a missing entry, before the next line would dereference null.
        ASSERT_NE(TokProductEntry(w), nullptr);
        EXPECT_EQ(TokProductEntry(w)->pfnValidator, &BoxValidatePerBox);
    }
    // Covers the other direction: a tenth command given this validator would pass the loop above
    // but make the count 10.
    int cCarrying = 0;
    for (const CMDENTRY& e : g_cmdEntries)
        cCarrying += e.pfnValidator == &BoxValidatePerBox ? 1 : 0;
    EXPECT_EQ(cCarrying, 9);
}

}  // namespace
