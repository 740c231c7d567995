// graphicslineedit_test.cpp: a graphics line changed through the command row, as a macro or the
// line dialog sends it: GraphicsLineEdit takes the line up, a setting changes it, GraphicsLineEnd
// puts it down, the change kept on Save and dropped on Cancel.
#include "e2etest.h"

#include "core/lineedit.h"
#include "graphics/editmode.h"

#include <string>

namespace graphicslineedit_e2e {

struct LINEENDROW {
    const char* name;
    LONG lState;          // GraphicsLineEnd's State: 1 save, 0 cancel
    bool fThicknessKept;  // the new thickness is the line's after the end
};

void PrintTo(const LINEENDROW& r, std::ostream* os)
{
    *os << r.name;
}

class GraphicsLineEditRow : public EndToEnd, public ::testing::WithParamInterface<LINEENDROW> {
protected:
    void TearDown() override
    {
        if (AppGraphicEditMode() == kGfxEditLine)
            (void)Command("GraphicsLineEnd", {0});
        EndToEnd::TearDown();
    }
    static LONG Thickness() { return EngQueryEnvValue(kCmdEnvGraphicsLineThickness, 0); }
};

TEST_P(GraphicsLineEditRow, EditASettingAndEnd)
{
    ASSERT_EQ(Typed("A line follows.|"), 0);
    ASSERT_EQ(Command("GraphicsLineCreate"), 0);
    ASSERT_EQ(Command("GraphicsLineEnd", {1}), 0) << "the new line is put down";
    ASSERT_EQ(AppGraphicEditMode(), kGfxEditNone);

    ASSERT_EQ(Command("GraphicsLineEdit", {1}), 0);
    ASSERT_EQ(AppGraphicEditMode(), kGfxEditLine) << "the line taken up is edited in the window";
    const LONG lWas = Thickness();
    constexpr LONG kThicker = 120;
    ASSERT_NE(lWas, kThicker);
    ASSERT_EQ(CommandWithCells("GraphicsLineThickness", {{'m', kThicker}}), 0);
    EXPECT_EQ(Thickness(), kThicker);
    EXPECT_EQ(Command("GraphicsLineEnd", {GetParam().lState}), 0) << "the end is taken";
    EXPECT_EQ(AppGraphicEditMode(), kGfxEditNone);

    // Taken up again, the line shows what the end left in its code.
    ASSERT_EQ(Command("GraphicsLineEdit", {1}), 0);
    EXPECT_EQ(Thickness(), GetParam().fThicknessKept ? kThicker : lWas);
    EXPECT_EQ(Command("GraphicsLineEnd", {0}), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, GraphicsLineEditRow,
                         ::testing::Values(LINEENDROW{"Save", 1, true}, LINEENDROW{"Cancel", 0, false}),
                         [](const ::testing::TestParamInfo<LINEENDROW>& i) { return std::string(i.param.name); });

}  // namespace graphicslineedit_e2e
