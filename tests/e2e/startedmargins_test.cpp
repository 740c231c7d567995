// startedmargins_test.cpp: the started program's documents, the one its start opens and one made
// with File > New, take the side margins of the language defaults beside the program (an inch, or
// 2.54 cm), as the program started from its folder does: the margins the ruler and the margins
// dialog read, not only the page's fallback.
#include "e2e/startedpane.h"
#include "cmdnumbers.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

namespace {

constexpr LONG kStartedMarginsInch = 1200;

class StartedMargins : public StartedPane {};

TEST_F(StartedMargins, TheStartsDocumentAndANewOneHaveInchSideMargins)
{
    for (const bool bNew : {false, true}) {
        SCOPED_TRACE(bNew ? "a document made with File > New" : "the start's document");
        if (bNew) {
            DOCSTATE* const hStart = g_eng.hDocCurrent;
            SendMessageA(g_hWndMain, WM_COMMAND, kCmdFileNew, 0);   // File > New
            Idle();
            ASSERT_NE(g_eng.hDocCurrent, hStart) << "the new document is current";
        }
        EXPECT_EQ(TestEnvSetting("envMarginLeft"), kStartedMarginsInch);
        EXPECT_EQ(TestEnvSetting("envMarginRight"), kStartedMarginsInch);
    }
}

}  // namespace
