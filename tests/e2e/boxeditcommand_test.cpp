// boxeditcommand_test.cpp: a box of the document taken up again by its number with BoxEdit, as
// a macro or the menus do it: the box engine's current box is that box, a change and BoxEnd
// write it into the box's code, and Undo puts the code back; the refusals while a box is being
// edited; BoxDelete by number, undone whole.
#include "e2etest.h"

#include "boxes/attrs/boxattr.h"
#include "boxes/model/boxattrs.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "core/lineedit.h"
#include "core/qmexception.h"
#include "engine/engstate.h"
#include "graphics/boxcreate.h"
#include "graphics/boxend.h"
#include "graphics/lineseams.h"

#include <string>
#include <vector>

namespace boxeditcommand_e2e {

constexpr LONG kGreyFill = 3;    // predefined fill 3: black at 40 %
constexpr LONG kOtherFill = 1;   // another predefined fill
constexpr int kRefused = -96;

class BoxEditCommand : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Typed("Text before the boxes.|"), 0);
    }
    void TearDown() override
    {
        for (int i = 0; i < 4 && BoxCurrentInstance() != nullptr; ++i)
            (void)GfxEndBoxEditing();
        EndToEnd::TearDown();
    }
    // A figure box made at the cursor by name, filled grey and put down.
    static void MakeBox()
    {
        ASSERT_EQ(Command("BoxCreate", {kBoxTypeFigure}), 0);
        ASSERT_EQ(Command("BoxFill", {kGreyFill}), 0);
        ASSERT_EQ(Command("BoxEnd", {1}), 0);
        ASSERT_EQ(BoxCurrentInstance(), nullptr);
    }
    // The document's letters, its codes left out.
    static std::string Letters() { return E2EBoxState(Visible(g_eng.hDocCurrent), 0).letters; }
    // The bytes of every box code of the document, in their order (lead 0xDF, stepped over by
    // the code's size).
    static std::vector<std::vector<BYTE>> BoxCodes()
    {
        FormatDocument();
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        std::vector<std::vector<BYTE>> codes;
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            if (b >= 0xD0 && b <= 0xEF && i + 3 < text.size()) {
                const size_t cb = std::max<size_t>(size_t(text[i + 2] | text[i + 3] << 8), 1);
                if (b == 0xDF)
                    codes.emplace_back(text.begin() + LONG(i), text.begin() + LONG(std::min(i + cb, text.size())));
                i += cb;
                continue;
            }
            ++i;
        }
        return codes;
    }
};

// BoxEdit with a number takes up that box: the engine's current box answers its number, the box
// is the window's current box and the caret gives way to the box's handles.
TEST_F(BoxEditCommand, TakesUpTheBoxOfTheNumber)
{
    MakeBox();
    ASSERT_EQ(Typed("Between.|"), 0);
    MakeBox();
    ASSERT_EQ(BoxCodes().size(), 2u);
    for (LONG lNumber : {2, 1}) {
        SCOPED_TRACE(lNumber);
        g_fAppCaretFlag = TRUE;
        ASSERT_EQ(Command("BoxEdit", {lNumber}), 0);
        ASSERT_NE(BoxCurrentInstance(), nullptr) << "the box is taken up";
        EXPECT_EQ(GfxBoxQueryNumber(kCmdEnvBoxNumber), lNumber) << "the engine's current box is it";
        EXPECT_EQ(EdtGetCurrentBoxNumber(), WORD(lNumber)) << "the window's current box is it";
        EXPECT_FALSE(g_fAppCaretFlag) << "the caret gives way to the box's handles";
        ASSERT_EQ(Command("BoxEnd", {0}), 0);
        EXPECT_EQ(BoxCurrentInstance(), nullptr);
    }
}

// A change made to the box taken up with BoxEdit reaches its code with BoxEnd; Undo puts the code
// back as it was, Redo brings the change again.
TEST_F(BoxEditCommand, ChangeWrittenByBoxEndAndUndone)
{
    MakeBox();
    const std::vector<std::vector<BYTE>> before = BoxCodes();
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(Command("BoxEdit", {1}), 0);
    ASSERT_EQ(Command("BoxFill", {kOtherFill}), 0);
    ASSERT_EQ(Command("BoxEnd", {1}), 0);
    ASSERT_EQ(BoxCurrentInstance(), nullptr);
    const std::vector<std::vector<BYTE>> after = BoxCodes();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after, before) << "BoxEnd writes the change into the box's code";
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(BoxCodes(), before) << "Undo puts the box's code back";
    EXPECT_EQ(BoxCurrentInstance(), nullptr);
    ASSERT_EQ(Command("Redo"), 0);
    EXPECT_EQ(BoxCodes(), after) << "Redo brings the change back";
}

// A box being edited stays the one edited: BoxEdit of any box and BoxDelete are refused; BoxEdit
// of a box the document does not hold takes up nothing.
TEST_F(BoxEditCommand, RefusalsLeaveTheBoxes)
{
    MakeBox();
    ASSERT_EQ(Typed("Between.|"), 0);
    MakeBox();
    const std::vector<std::vector<BYTE>> before = BoxCodes();
    ASSERT_EQ(before.size(), 2u);

    // The engine refuses a number no box has; the refusal is reported where the command came
    // from, and no box is left taken up.
    int nCode = 0;
    try {
        (void)Command("BoxEdit", {3});
    } catch (const CQuillmarkException& e) {
        nCode = e.GetCode();
    }
    EXPECT_EQ(nCode, kBoxErrNoBox) << "there is no third box";
    EXPECT_EQ(BoxCurrentInstance(), nullptr);

    ASSERT_EQ(Command("BoxEdit", {1}), 0);
    const BOXINST* pFirst = BoxCurrentInstance();
    struct ROW {
        const char* pszCommand;
        LONG lNumber;
    };
    for (const ROW& r : {ROW{"BoxEdit", 2}, ROW{"BoxEdit", 1}, ROW{"BoxDelete", 2}, ROW{"BoxDelete", 1}}) {
        SCOPED_TRACE(std::string(r.pszCommand) + " " + std::to_string(r.lNumber));
        EXPECT_EQ(Command(r.pszCommand, {r.lNumber}), kRefused);
        EXPECT_EQ(BoxCurrentInstance(), pFirst) << "the first box stays the one edited";
        EXPECT_EQ(GfxBoxQueryNumber(kCmdEnvBoxNumber), 1);
    }
    ASSERT_EQ(Command("BoxEnd", {0}), 0);
    EXPECT_EQ(BoxCodes(), before) << "nothing was changed or deleted";
}

// BoxDelete by number deletes that box's code alone, the text and the other box kept; one Undo
// brings it back.
TEST_F(BoxEditCommand, DeleteByNumberAndUndo)
{
    MakeBox();
    ASSERT_EQ(Typed("Between.|"), 0);
    ASSERT_EQ(Command("BoxCreate", {kBoxTypeFigure}), 0);
    ASSERT_EQ(Command("BoxFill", {kOtherFill}), 0);
    ASSERT_EQ(Command("BoxEnd", {1}), 0);
    const std::vector<std::vector<BYTE>> before = BoxCodes();
    ASSERT_EQ(before.size(), 2u);
    const std::string letters = Letters();

    ASSERT_EQ(Command("BoxDelete", {1}), 0);
    EXPECT_EQ(BoxCurrentInstance(), nullptr);
    const std::vector<std::vector<BYTE>> after = BoxCodes();
    ASSERT_EQ(after.size(), 1u) << "one box goes";
    EXPECT_EQ(after[0], before[1]) << "the first box goes, the second stays";
    EXPECT_EQ(Letters(), letters) << "the text stays";

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(BoxCodes(), before) << "Undo brings the box back";
    EXPECT_EQ(Letters(), letters);
}

// BoxEditNext and BoxEditPrevious step from the box being edited to its neighbour, ending the
// one edited; without one they start from the first (the last) box. The step past the last box is
// not available, the box edited stays; the step back from the first box goes round to the last.
TEST_F(BoxEditCommand, StepsToTheNextAndPreviousBox)
{
    for (int i = 0; i < 3; ++i) {
        MakeBox();
        ASSERT_EQ(Typed("Between.|"), 0);
    }
    ASSERT_EQ(Command("PosDocTop"), 0);
    constexpr int kNotAvailable = -94;
    struct ROW {
        const char* pszCommand;
        int nResult;
        LONG lEdited;   // the box being edited afterwards
    };
    const ROW rows[] = {
        {"BoxEditNext", 0, 1}, {"BoxEditNext", 0, 2}, {"BoxEditNext", 0, 3}, {"BoxEditNext", kNotAvailable, 3},
        {"BoxEditPrevious", 0, 2}, {"BoxEditPrevious", 0, 1}, {"BoxEditPrevious", 0, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.pszCommand) + " to " + std::to_string(r.lEdited));
        ASSERT_EQ(Command(r.pszCommand), r.nResult);
        ASSERT_NE(BoxCurrentInstance(), nullptr);
        EXPECT_EQ(GfxBoxQueryNumber(kCmdEnvBoxNumber), r.lEdited);
        EXPECT_EQ(EdtGetCurrentBoxNumber(), WORD(r.lEdited));
    }
    ASSERT_EQ(Command("BoxEnd", {0}), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Command("BoxEditPrevious"), 0);
    EXPECT_EQ(GfxBoxQueryNumber(kCmdEnvBoxNumber), 3) << "without a box edited, the last box";
}

// In a document without boxes the steps are not available and take up nothing.
TEST_F(BoxEditCommand, StepsInADocumentWithoutBoxes)
{
    constexpr int kNotAvailable = -94;
    for (const char* pszCommand : {"BoxEditNext", "BoxEditPrevious"}) {
        SCOPED_TRACE(pszCommand);
        EXPECT_EQ(Command(pszCommand), kNotAvailable);
        EXPECT_EQ(BoxCurrentInstance(), nullptr);
    }
}

}  // namespace boxeditcommand_e2e
