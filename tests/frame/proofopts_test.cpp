// proofopts_test.cpp: the proofing tools' registry key, the tools engaged on demand under the
// language at the insertion point, and a list of bits set in a bit array.
#include "frame/proofopts.h"

#include "core/regkey.h"
#include "engine/bitsets.h"
#include "engine/engstate.h"
#include "frame/accel.h"
#include "platform/win/win32.h"
#include "tools/prfstate.h"

#include <gtest/gtest.h>

namespace {

constexpr WORD kProofEnglish = 'e' | 'n' << 8;
constexpr WORD kProofFrench = 'f' | 'r' << 8;

class EngageTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_wWasLanguage = g_eng.wDocLanguage;
        g_eng.wDocLanguage = kProofEnglish;
        g_prfToolSeams = PRFTOOLSEAMS{};
        m_state = PRFSTATE{};
    }
    void TearDown() override
    {
        delete[] m_state.pPromptBuffer;
        g_eng.wDocLanguage = m_wWasLanguage;
        g_prfToolSeams = PRFTOOLSEAMS{};
    }
    PRFSTATE m_state{};
    WORD m_wWasLanguage = 0;
};

TEST_F(EngageTools, TheSameToolsUnderTheSameLanguageAreAskedForOnce)
{
    EXPECT_EQ(PrfEnableAutoProofOptions(&m_state, kPrfToolSpeller | kPrfToolThesaurus), 0);
    EXPECT_EQ(g_prfToolSeams.cRequests, 1);
    EXPECT_EQ(m_state.bOnDemand, kPrfToolSpeller | kPrfToolThesaurus);
    EXPECT_EQ(m_state.bRequested, kPrfToolSpeller | kPrfToolThesaurus);
    EXPECT_EQ(m_state.wLanguageStamp, kProofEnglish);
    EXPECT_NE(m_state.pPromptBuffer, nullptr);

    EXPECT_EQ(PrfEnableAutoProofOptions(&m_state, kPrfToolSpeller), 0);
    EXPECT_EQ(g_prfToolSeams.cRequests, 1) << "already asked for";
    EXPECT_EQ(PrfEnableAutoProofOptions(&m_state, 0), 0);
    EXPECT_EQ(g_prfToolSeams.cRequests, 1) << "no tools, no request";

    // Another language at the insertion point asks again, for the whole set.
    g_eng.wDocLanguage = kProofFrench;
    EXPECT_EQ(PrfEnableAutoProofOptions(&m_state, kPrfToolSpeller), 0);
    EXPECT_EQ(g_prfToolSeams.cRequests, 2);
    EXPECT_EQ(g_prfToolSeams.bLastOnDemand, kPrfToolSpeller | kPrfToolThesaurus);
    EXPECT_EQ(m_state.wLanguageStamp, kProofFrench);
}

// No tools still forget a stale request and make the prompt buffer for tools already engaged.
TEST_F(EngageTools, NoToolsStillForgetAStaleRequestAndMakeTheBuffer)
{
    m_state.bOnDemand = kPrfToolGrammar;
    m_state.bRequested = kPrfToolGrammar;
    m_state.wLanguageStamp = kProofFrench;
    EXPECT_EQ(PrfEnableAutoProofOptions(&m_state, 0), 0);
    EXPECT_EQ(m_state.bRequested, 0);
    EXPECT_NE(m_state.pPromptBuffer, nullptr);
    EXPECT_EQ(g_prfToolSeams.cRequests, 0);
    EXPECT_EQ(m_state.wLanguageStamp, kProofFrench) << "only a granted request stamps";
}

// A refused request takes the passed tools out of both sets and answers the code; the same
// call later asks the component again.
TEST_F(EngageTools, ARefusedRequestTakesThePassedToolsOut)
{
    m_state.bOnDemand = kPrfToolSpeller;
    g_prfToolSeams.nRequestAnswer = 0x1234;
    EXPECT_EQ(PrfEnableAutoProofOptions(&m_state, kPrfToolSpeller | kPrfToolVuvuvIvovevo), 0x1234);
    EXPECT_EQ(m_state.bOnDemand, 0) << "also a tool engaged before the call";
    EXPECT_EQ(m_state.bRequested, 0);
    EXPECT_EQ(m_state.wLanguageStamp, 0);
    g_prfToolSeams.nRequestAnswer = 0;
    EXPECT_EQ(PrfEnableAutoProofOptions(&m_state, kPrfToolVuvuvIvovevo), 0);
    EXPECT_EQ(g_prfToolSeams.cRequests, 2);
}

TEST(ProofwellKey, TheHostHoldsTheKeyUnderTheProgramsKey)
{
    PRFTOOLSHOST host{};
    ASSERT_EQ(PrfOpenProofwellKey(&host), 1);
    ASSERT_NE(host.pKey, nullptr);
    ASSERT_TRUE(host.pKey->IsOpen());
    EXPECT_EQ(CSysRegKey::KeyExists("HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Proofwell", KEY_READ),
              ERROR_SUCCESS);
    EXPECT_EQ(PrfOpenProofwellKey(&host), 1) << "opened again, the old key object closed";
    CSysRegKey::Destroy(host.pKey);
    EXPECT_EQ(PrfOpenProofwellKey(nullptr), 0);
}

TEST(BitSetList, EachListedBitIsSetUpToTheEnd)
{
    SYSBITSET set{};
    ASSERT_NE(SysBitSetCreate(&set, 64, 0), nullptr);
    EXPECT_EQ(SysBitSetAssignList(&set, -1), -1);
    EXPECT_TRUE(SysBitSetRangeIs(&set, 0, 64, 0)) << "an empty list changes nothing";
    EXPECT_EQ(SysBitSetAssignList(&set, 3, 40, 0, -1, 7), -1);
    for (LONG i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SysBitSetTest(&set, i) != 0, i == 0 || i == 3 || i == 40) << "nothing after the -1";
    }
    SysBitSetFree(&set);
}

}  // namespace
