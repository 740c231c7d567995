// Tests of the blank-document query and its flag byte.
#include "display/screen/blankquery.h"

#include "engine/engstate.h"
#include "engine/textstore.h"
#include "support/currenttext.h"

#include <gtest/gtest.h>

namespace {

// The texts the test makes current replace the document's text and markers the binary's
// other tests type into: both are put back after.
class BlankQueryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_bFmtBlankQuery = 0;
        g_eng.pfx.marks = m_marks;
        EngTextBufSetCurrent(m_pText);
    }
    TEXTBUF* m_pText = g_eng.pText;
    ENGMARKTABLE m_marks = g_eng.pfx.marks;
};

TEST_F(BlankQueryTest, TheBlankQueryAsksUnlessTheModeSkipsIt)
{
    {
        CTestCurrentText blank;
        EXPECT_EQ(FmtQueryBlankDocument(0x201), 0);
        EXPECT_EQ(g_bFmtBlankQuery, 0x01);
        EXPECT_EQ(FmtQueryBlankDocument(0), 1);
        EXPECT_EQ(g_bFmtBlankQuery, 0) << "cleared when the document is blank";
    }
    CTestCurrentText text{'a'};
    EXPECT_EQ(FmtQueryBlankDocument(0), 0);
    EXPECT_EQ(g_bFmtBlankQuery, 0x01);
}

}  // namespace
