// prooftext_test.cpp: the text of a proofing run over the scripted converter: the buffer, the
// counts, the markers and the cursor afterwards.
#include "engine/steptest.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/prooftext.h"
#include "engine/textstore.h"
#include "tools/proofrun.h"

#include <memory>
#include <string>

namespace {

const BYTES kFillSp = B(0x80);                                 // a soft space between words
const BYTES kFillOpen = W(0x40D4, kVarKindPairOpen);           // opens a paired region
const BYTES kFillClose = W(0x41D4, kVarKindPairClose);         // and closes it

class ProofText : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_eng.wToolsSerial = 7;
        g_eng.wDocLanguage = 0x6E65;
        m_run.wTextKind = kPrfTextAnsi;
        m_cvt.reset(PrfCreateConverter(kPrfTextAnsi));
        m_run.pCvt = m_cvt.get();
    }
    void TearDown() override
    {
        g_prfCvtScript.clear();
        StepTest::TearDown();
    }
    // Fills with a script, giving back the buffer's text.
    std::string Fill(std::vector<PRFCVTSTEP> script, WORD wKind, UINT cSize = sizeof(m_ab))
    {
        g_prfCvtScript = std::move(script);
        m_cvt.reset(PrfCreateConverter(kPrfTextAnsi));
        m_run.pCvt = m_cvt.get();
        m_n = EngProofFillBuffer(&m_run, m_ab, cSize, wKind);
        return std::string(reinterpret_cast<const char*>(m_ab), m_n);
    }
    // Where the run's marker lies.
    DWORD RunMark() const
    {
        const ENGMARK* p = EngMarkSlot(m_run.hMark);
        return p == nullptr ? ~0u : EngTextLength() - p->dwDist;
    }

    PRFRUN m_run{};
    std::unique_ptr<PrfConverter> m_cvt;
    BYTE m_ab[16]{};
    UINT m_n = 0;
};

// The state every fill leaves: the cursor at the step's start, the run's marker at the reader's
// offset with its moved flag cleared, the count stored, the language and serials taken.
void ExpectFinished(const PRFRUN& run, UINT n, DWORD dwStart)
{
    EXPECT_EQ(EngTextCursorOffset(), dwStart);
    EXPECT_EQ(run.cResult, n);
    EXPECT_EQ(run.fMoved, 0);
    EXPECT_EQ(run.wLanguage, 0x6E65);
    EXPECT_EQ(run.awSerial[0], 7);
    EXPECT_EQ(run.awSerial[1], 7);
    const ENGMARK* p = EngMarkSlot(run.hMark);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->bFlags & kEngMarkFound, 0) << "the run's marker has flag 0x40";
}

TEST_F(ProofText, ResultsToTheEndOfTheText)
{
    struct ROW {
        const char* name;
        std::vector<PRFCVTSTEP> script;
        UINT cSize;
        const char* pszWant;
        DWORD dwRunMark;
    } rows[] = {
        {"0 and 3 add the units", {{0, 2, 0}, {3, 3, 0}}, 16, "abcde", 5},
        {"5 and 9 go on without counting", {{5, 1, 0}, {9, 1, 0}, {0, 3, 0}}, 16, "cde", 5},
        {"6 starts the count again", {{0, 2, 0}, {6, 1, 0}, {0, 2, 0}}, 16, "de", 5},
        {"1 finishes; step 25 keeps the units", {{0, 2, 0}, {1, 1, 0}, {0, 2, 0}}, 16, "ab", 3},
        {"2 finishes", {{0, 2, 0}, {2, 0, 0}, {0, 2, 0}}, 16, "ab", 2},
        {"4 finishes", {{0, 1, 0}, {4, 0, 0}, {0, 2, 0}}, 16, "a", 1},
        {"7 finishes", {{0, 1, 0}, {7, 1, 0}, {0, 2, 0}}, 16, "a", 2},
        {"a result above 10 finishes", {{0, 1, 0}, {11, 0, 0}, {0, 2, 0}}, 16, "a", 1},
        {"units never run past the buffer", {{0, 5, 0}}, 3, "abc", 5},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("abcde")}, 0);
        EXPECT_EQ(Fill(row.script, kProofStepToEnd, row.cSize), row.pszWant);
        ExpectFinished(m_run, m_n, 0);
        EXPECT_EQ(RunMark(), row.dwRunMark);
    }
    Make({Ch("ab"), Ch("cde")}, 1);
    g_prfCvtScript = {{0, 9, 0}};
    m_cvt.reset(PrfCreateConverter(kPrfTextAnsi));
    m_run.pCvt = m_cvt.get();
    EXPECT_EQ(EngProofStep25(&m_run, m_ab, sizeof(m_ab)), 3u) << "from the cursor to the end";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m_ab), 3), "cde");
    ExpectFinished(m_run, 3, 2);
}

TEST_F(ProofText, PairedRegionsAndRegionWalks)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        std::vector<PRFCVTSTEP> script;
        WORD wDepth2;
        const char* pszWant;
    } rows[] = {
        {"8 with 0x01 leaves the region and starts again",
         {Ch("a"), kFillOpen, Ch("b"), kFillClose, Ch("c")}, {{0, 1, 0}, {8, 10, 1}, {0, 1, 0}}, 0, "c"},
        {"8 without 0x01 goes on", {Ch("a"), kFillOpen, Ch("b"), kFillClose, Ch("c")},
         {{0, 1, 0}, {8, 10, 0}, {0, 1, 0}}, 0, "ab"},
        {"10 walks past one 0x11D4 at depth 0", {Ch("ab"), W(0x11D4), Ch("cd"), W(0x11D4), Ch("e")},
         {{0, 1, 0}, {10, 0, 0}, {0, 2, 0}}, 0, "cd"},
        {"10 walks on while the second depth is open",
         {Ch("ab"), W(0x11D4), Ch("cd"), W(0x11D4), Ch("e")}, {{0, 1, 0}, {10, 0, 0}, {0, 2, 0}}, 1, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, 0);
        g_eng.wSecondRegionDepth = row.wDepth2;
        EXPECT_EQ(Fill(row.script, kProofStepToEnd), row.pszWant);
        ExpectFinished(m_run, m_n, 0);
    }
    g_eng.wSecondRegionDepth = 0;
}

TEST_F(ProofText, AStepEndsAtItsEndEvenWhenTheReaderPassesIt)
{
    // Step kind 1 from the word "ab": the step is the word.
    Make({Ch("ab"), kFillSp, Ch("cd")}, 0);
    EXPECT_EQ(Fill({{0, 2, 0}, {0, 2, 0}}, 1), "ab") << "the offsets meet exactly";
    ExpectFinished(m_run, 2, 0);
    EXPECT_EQ(RunMark(), 2u);

    Make({Ch("ab"), kFillSp, Ch("cd")}, 0);
    EXPECT_EQ(Fill({{0, 1, 0}, {1, 1, 0}}, 1), "") << "a last result 1 drops the step's units";
    ExpectFinished(m_run, 0, 0);

    // A converter that read into a region beyond the step's end: the cursor follows the reader
    // there and the reader never meets the end again; no text after the step is taken.
    const std::initializer_list<BYTES> parts = {Ch("ab"), kFillSp, kFillOpen, Ch("cd"), kFillClose, Ch("e")};
    Make(parts, 0);
    EXPECT_EQ(Fill({{8, 13, 1}, {0, 2, 0}, {0, 9, 0}}, 1), "");
    ExpectFinished(m_run, 0, 0);
    EXPECT_EQ(RunMark(), At(parts, 3));

    const std::initializer_list<BYTES> walk = {Ch("ab"), kFillSp, W(0x11D4), Ch("cd")};
    Make(walk, 0);
    EXPECT_EQ(Fill({{10, 0, 0}, {0, 2, 0}}, 1), "") << "a 0x11D4 walk past the end finishes";
    EXPECT_EQ(RunMark(), At(walk, 3));
    ExpectFinished(m_run, 0, 0);
}

TEST_F(ProofText, ConvertersByTextKind)
{
    EXPECT_EQ(std::unique_ptr<PrfConverter>(PrfCreateConverter(7)), nullptr);
    Make({Ch("ab")}, 0);
    m_run.pCvt = nullptr;
    EXPECT_EQ(EngProofFillBuffer(&m_run, m_ab, sizeof(m_ab), kProofStepToEnd), 0u) << "no converter";
}

}  // namespace
