// saveformatdlg_test.cpp: the save-format question run headless over the program's template.
#include "dialogs/25/saveformatdlg.h"

#include "engine/doctest.h"
#include "support/dlgsupport.h"

namespace {

// The templates are loaded before a test builds its dialog. A failed assertion in SetUp makes the
// test body be skipped.
class SaveFormatDialog : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(DlgTestUseProgramTemplates());
        ASSERT_NE(Create(), nullptr);
    }
    void TearDown() override
    {
        DocTest::TearDown();
        WresReset();
    }
};

TEST_F(SaveFormatDialog, ItsSectionHeadingIsASeparatorLabel)
{
    DlgTestScript script;
    script.Set({[](HWND h) {
        DlgTestExpectSeparatorHeadings(h, {kSfdIdHeading});
        DlgTestScript::Press(h, IDCANCEL);
    }});
    CSaveFormatDialog dlg("The document came from another program.", "letter.doc", 0, 0,
                          CWnd::FromHandle(script.Owner()));
    (void)dlg.DoModal();
    // The heading check sits inside the step, so a dialog that never opened would otherwise pass
    // unnoticed.
    EXPECT_EQ(script.StepsRun(), 1u);
}

}  // namespace
