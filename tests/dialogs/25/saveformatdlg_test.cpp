// saveformatdlg_test.cpp: the save-format question run headless over the program's template.
#include "dialogs/25/saveformatdlg.h"

#include "engine/doctest.h"
#include "support/dlgsupport.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

class SaveFormatDialog : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string strDialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(DlgTestUseResources(strDialogs));
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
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
    EXPECT_EQ(script.StepsRun(), 1u);
}

}  // namespace
