// shapenotify_test.cpp: the frames' client of the shapes library: what a finished edit in place
// does to the box and its editing state, the kinds that do nothing, an inactive client, and a
// notification raised again while the shape finishes.
#include "frame/shapenotify.h"

#include "boxes/drawobj/drawobj.h"
#include "support/drawboxes.h"
#include "graphics/seams.h"
#include "platform/maker/shapekit/shapenotify.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A shape that counts its finishes and, when asked, notifies the library again while it finishes.
class FinishingShape : public CShape {
public:
    // The rectangle's type and size play no part in the checks; the overrides below return fixed
    // zeros.
    FinishingShape() : CShape(kSkTypeRectangle, RECT{0, 0, 100, 100}) {}
    int StateQuery() override { return 0; }
    WORD EditOffsetX() override { return 0; }
    WORD EditOffsetY() override { return 0; }
    BYTE FlagByte(int /*nWhich*/) override { return 0; }
    // Counts the call before notifying again, so a nested finish would show as a second count. The
    // nested call runs while the outer SkNotify has not yet returned, and its answer is kept for
    // the test to read afterwards.
    void FinishEdit() override
    {
        ++m_cFinished;
        if (m_fNotifyAgain)
            m_lInnerAnswer = SkNotify(kSkNotifyFinished);
    }
    int m_cFinished = 0;
    bool m_fNotifyAgain = false;
    // Starts at -1, which neither expected answer (0 or 1) equals, so a notice that was never
    // raised can be told from a refused one.
    LONG m_lInnerAnswer = -1;
};

class ShapeNotifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pBoxes = std::make_unique<TestDrawBoxes>();
        m_pBoxes->SetUnderEdit(&m_shape);
        // In order: redraw bits 0x01, box state 0x0081, 4 edits counted, editing on. Each starts
        // with a value that shows both what a finish changes and what it must keep.
        BoxShapeEditState() = GFXSHAPEEDITSTATE{0x01, 0x0081, 4, 1};
        FrmRegisterShapeNotifyClient();
        // Comes last, so calls logged during the set-up are not counted by Redraws.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        m_pBoxes.reset();
        BoxShapeEditState() = GFXSHAPEEDITSTATE{};
        // The registration outlives the fixture, so it is taken back here to keep later tests from
        // reaching this client.
        SkSetNotifyClient(nullptr);
    }
    static int Redraws()
    {
        int c = 0;
        // The name is compared as text, because equal literals need not share an address.
        for (const SEAMCALL& call : EngSeamCalls())
            c += std::string(call.pszName) == "BoxRedrawEditedBox" ? 1 : 0;
        return c;
    }
    FinishingShape m_shape;
    // Declared after m_shape, whose address it is given, so it is destroyed first even without
    // TearDown.
    std::unique_ptr<TestDrawBoxes> m_pBoxes;
};

TEST_F(ShapeNotifyTest, AFinishedEditBringsTheShapeBackIntoTheBox)
{
    EXPECT_EQ(SkNotifyClient(), &FrmShapeNotifyClient());
    EXPECT_EQ(SkNotify(kSkNotifyFinished), 1);
    const GFXSHAPEEDITSTATE& s = BoxShapeEditState();
    EXPECT_EQ(m_shape.m_cFinished, 1);
    EXPECT_EQ(s.bRedraw, 0x51) << "redraw bits 0x50 added";
    EXPECT_EQ(s.cEdits, 5);
    // 0x0081 without 0x0080 leaves 0x0001.
    EXPECT_EQ(s.wBoxState, 0x0001) << "the shape-editing bit cleared, the rest kept";
    EXPECT_EQ(s.bEditing, 0);
    EXPECT_EQ(Redraws(), 1);
    // The edit is over: a second notice finds nothing to do.
    EXPECT_EQ(SkNotify(kSkNotifyFinished), 0);
    EXPECT_EQ(m_shape.m_cFinished, 1);
}

TEST_F(ShapeNotifyTest, OtherKindsAndAnInactiveClientChangeNothing)
{
    struct Row {
        const char* name;
        int nKind;
        bool fShape;
        BYTE bEditing;
        LONG lAnswer;
    };
    // A change is answered with 1 although nothing is altered; the other rows answer 0. The last
    // two each take away one condition of a finish: the shape, then the editing flag.
    const Row rows[] = {
        {"a change", kSkNotifyChanged, true, 1, 1},
        {"an unknown kind", 7, true, 1, 0},
        {"no shape edited in place", kSkNotifyFinished, false, 1, 0},
        {"the editing state takes no notice", kSkNotifyFinished, true, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_pBoxes->SetUnderEdit(r.fShape ? &m_shape : nullptr);
        // Set anew for each row, since only bEditing may differ between them.
        BoxShapeEditState() = GFXSHAPEEDITSTATE{0x01, 0x0081, 4, r.bEditing};
        EngSeamCallsClear();
        EXPECT_EQ(SkNotify(r.nKind), r.lAnswer);
        // The count is not reset between rows, so it must stay 0 through the whole table.
        EXPECT_EQ(m_shape.m_cFinished, 0);
        EXPECT_EQ(BoxShapeEditState().wBoxState, 0x0081);
        EXPECT_EQ(BoxShapeEditState().cEdits, 4);
        EXPECT_EQ(Redraws(), 0);
    }
}

// The path is SkNotify, the client, FinishEdit, then SkNotify again. The inner call must return
// without finishing, or the shape would finish a second time from within its own finish.
TEST_F(ShapeNotifyTest, ANoticeRaisedWhileTheShapeFinishesIsIgnored)
{
    m_shape.m_fNotifyAgain = true;
    EXPECT_EQ(SkNotify(kSkNotifyFinished), 1);
    EXPECT_EQ(m_shape.m_lInnerAnswer, 0) << "the inner notice found the client busy";
    EXPECT_EQ(m_shape.m_cFinished, 1);
    // From 4 to 5; a nested finish that was let through would add to it again.
    EXPECT_EQ(BoxShapeEditState().cEdits, 5) << "counted once";
    EXPECT_EQ(Redraws(), 1);
}

}  // namespace
