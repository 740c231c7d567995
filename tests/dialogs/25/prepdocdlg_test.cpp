// prepdocdlg_test.cpp: the preparing-to-print notice: its message kept, the icon and the text
// placed beside each other, a long message wrapped within two thirds of the screen, the window
// sized to its content.
#include "dialogs/25/prepdocdlg.h"

#include "support/dlgsupport.h"

#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<WCHAR16> Wide(const std::string& str)
{
    std::vector<WCHAR16> w(str.begin(), str.end());
    w.push_back(0);
    return w;
}

class PrepDocPrintDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string strDialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(DlgTestUseResources(strDialogs));
    }
    void TearDown() override { WresReset(); }
};

TEST_F(PrepDocPrintDlgTest, IconAndMessageSizeTheWindow)
{
    const LONG cxLimit = GetSystemMetrics(SM_CXSCREEN) * 2 / 3;
    struct ROW {
        const char* name;
        std::string message;
        bool bWraps;
    } rows[] = {
        {"a short message stays on one line", "Preparing the document for printing...", false},
        {"a long message wraps within two thirds of the screen", [] {
             std::string s;
             for (int i = 0; i < 80; ++i)
                 s += "printer ";
             return s;
         }(), true},
    };
    LONG cyOneLine = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<WCHAR16> message = Wide(row.message);
        CPrepDocPrintDlg dlg(message.data());
        message[0] = 'X';   // the dialog keeps a copy
        ASSERT_TRUE(dlg.Create(kPrepDocPrintTemplate, nullptr));
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(dlg.Message())),
                  std::u16string(row.message.begin(), row.message.end()));
        const RECT rcText = dlg.TextRect();
        const POINT ptIcon = dlg.IconPos();
        EXPECT_EQ(ptIcon.x, 20);
        EXPECT_EQ(rcText.left, 20 + 32 + 12);
        EXPECT_GT(rcText.right, rcText.left);
        EXPECT_LE(rcText.right - rcText.left, cxLimit);
        // Icon and text are centred on each other.
        const LONG cyText = rcText.bottom - rcText.top;
        EXPECT_NEAR(ptIcon.y + 16, rcText.top + cyText / 2, 1);
        if (!row.bWraps)
            cyOneLine = cyText;
        else
            EXPECT_GT(cyText, 2 * cyOneLine);
        // The client area holds the content with the margins.
        RECT rcClient{};
        GetClientRect(dlg.m_hWnd, &rcClient);
        EXPECT_EQ(rcClient.right, rcText.right + 20);
        EXPECT_EQ(rcClient.bottom, 20 + std::max<LONG>(cyText, 32) + 20);
        dlg.DestroyWindow();
    }
}

}  // namespace
