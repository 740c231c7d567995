// titleleft_test.cpp: a document typed into and left at once for another window (File New before
// the idle round) loses its "unmodified" title text as it is left; the new document keeps its own.
#include "frame/docframefixture.h"

#include "cmdnumbers.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Title(HWND hFrame)
{
    char sz[256] = {};
    GetWindowTextA(hFrame, sz, sizeof sz);
    return sz;
}

class TitleLeft : public DocFrameFixture {};

TEST_F(TitleLeft, ADocumentTypedIntoAndLeftAtOnceLosesItsUnmodifiedText)
{
    const HWND hFirst = OpenMaximisedFrame();
    ASSERT_NE(hFirst, nullptr);
    ASSERT_NE(Title(hFirst).find("unmodified"), std::string::npos) << Title(hFirst);
    ASSERT_EQ(TestTypeText("Typed"), 0);
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdFileNew, 0);
    Drain();
    const HWND hActive = reinterpret_cast<HWND>(SendMessageA(g_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    ASSERT_NE(hActive, nullptr);
    ASSERT_NE(hActive, hFirst) << "File New made a window of its own";
    EXPECT_EQ(Title(hFirst).find("unmodified"), std::string::npos) << Title(hFirst);
    EXPECT_NE(Title(hActive).find("unmodified"), std::string::npos) << Title(hActive);
}

}  // namespace
