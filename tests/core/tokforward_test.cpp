// tokforward_test.cpp: the hand-over of a token to the external token handler of a hook
// library: when it is offered at all, the packed block the handler sees, and how its answers
// map to the dispatcher's results; and the checked enumeration setter at the end of the cells.
#include "core/token.h"

#include "cmdnumbers.h"

#include "core/tokdispatch.h"
#include "engine/tokenparam.h"
#include "platform/maker/tph/tph.h"

#include <gtest/gtest.h>

namespace {

// Each test sets the answer before it forwards a token, and the handler returns it as it is.
int s_nTokFwdAnswer = 0;
int s_cTokFwdCalls = 0;
WORD s_wTokFwdNumber = 0;
DWORD s_cTokFwdCells = 0;
size_t s_cbTokFwdPack = 0;

// Number and cell count are read low byte first: the bytes 0x26, 0x81 give 0x26 | 0x81 << 8 =
// 0x8126.
int TokFwdHandler(const BYTE* pPack, size_t cbPack)
{
    ++s_cTokFwdCalls;
    s_cbTokFwdPack = cbPack;
    s_wTokFwdNumber = WORD(pPack[kTokPackNumberAt] | pPack[kTokPackNumberAt + 1] << 8);
    s_cTokFwdCells = pPack[kTokPackCountAt] | pPack[kTokPackCountAt + 1] << 8;
    return s_nTokFwdAnswer;
}

class TokForward : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the call count and the answer start afresh; the other recorded values mean
        // something only after a call in the same test.
        s_cTokFwdCalls = 0;
        s_nTokFwdAnswer = 0;
        TPHSetTokenHandler(TokFwdHandler);
    }
    void TearDown() override { TPHSetTokenHandler(nullptr); }
};

TEST_F(TokForward, TheHandlersAnswersMapToResults)
{
    const struct {
        int nAnswer;
        int nResult;
    } rows[] = {{1, 0}, {2, kTokFailedReported}, {3, kTokFailed}, {4, kTokFailed},
                {5, kTokBadParam}, {0, kTokNotHandledHere}, {6, kTokNotHandledHere}, {-1, kTokNotHandledHere}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nAnswer);
        s_nTokFwdAnswer = row.nAnswer;
        CQMToken token(0x8126);
        EXPECT_EQ(token.ForwardToHandler(), row.nResult);
    }
    // One call per row, so a kTokNotHandledHere above is the handler's own answer being mapped,
    // not a token held back.
    EXPECT_EQ(s_cTokFwdCalls, 8);
}

TEST_F(TokForward, TheHandlerSeesThePackedToken)
{
    s_nTokFwdAnswer = 1;
    CQMToken token(0x8126);
    // Only cell 0 gets a value, yet the pack must count 3: the count follows the cells allocated,
    // not those filled.
    ASSERT_NE(token.SetParamCount(3), 0);
    (void)token.SetParamInteger(0, 42);
    EXPECT_EQ(token.ForwardToHandler(), 0);
    EXPECT_EQ(s_wTokFwdNumber, 0x8126);
    EXPECT_EQ(s_cTokFwdCells, 3u);
    EXPECT_EQ(s_cbTokFwdPack, TokPackSize(3));
}

TEST_F(TokForward, SomeTokensAreNeverOffered)
{
    // An answer of 1 would map to 0, so kTokNotHandledHere can only mean the handler was not
    // asked.
    s_nTokFwdAnswer = 1;
    CQMToken reserved(kCmdGetData);
    EXPECT_EQ(reserved.ForwardToHandler(), kTokNotHandledHere);
    for (DWORD dwType : {DWORD(8), DWORD(18)}) {
        SCOPED_TRACE(dwType);
        CQMToken token(0x8126);
        token.m_dwType = dwType;
        EXPECT_EQ(token.ForwardToHandler(), kTokNotHandledHere);
    }
    EXPECT_EQ(s_cTokFwdCalls, 0);
    TPHSetTokenHandler(nullptr);
    // This number was offered in the tests above, which leaves the missing handler as the sole
    // reason for the refusal.
    CQMToken token(0x8126);
    EXPECT_EQ(token.ForwardToHandler(), kTokNotHandledHere) << "no handler installed";
}

TEST(TokenCells, AnEnumerationPastTheLastCellChangesNothing)
{
    CQMToken token(0x8126);
    ASSERT_NE(token.SetParamCount(2), 0);
    // Two cells have the indexes 0 and 1, so index 2 is the first one refused.
    EXPECT_EQ(token.SetParamEnum(2, 7), 0);
    EXPECT_EQ(token.SetParamEnum(1, 0x1FF, 0x40), 1);
    EXPECT_EQ(token.m_pParams[1].dwType, DWORD(kTpEnum));
    EXPECT_EQ(token.m_pParams[1].GetValue(), 0xFF) << "the low eight bits";
    EXPECT_EQ(token.m_pParams[1].wFlags, 0x40);
    EXPECT_FALSE(token.m_pParams[0].IsSet());
    EXPECT_FALSE(token.ParamIsFileName(1));
    EXPECT_FALSE(token.ParamIsFileName(2));
}

}  // namespace
