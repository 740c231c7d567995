// prooftext_test.cpp: the text of a proofing run over the scripted converter: the buffer, the
// counts, the markers and the cursor afterwards.
#include "engine/steptest.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/proofsteps.h"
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

// A state code of a kind and mask with the serials s1 and s2.
BYTES CtxState(BYTE bKind, BYTE bMask, WORD s1 = 7, WORD s2 = 7)
{
    return ToolsCode(bKind, bMask, s1, s2);
}

// One byte at a time, n times.
std::vector<PRFCVTSTEP> Bytes(int n)
{
    return std::vector<PRFCVTSTEP>(size_t(n), PRFCVTSTEP{kPrfCvtText, 1, 0});
}
std::vector<PRFCVTSTEP> operator+(std::vector<PRFCVTSTEP> a, const std::vector<PRFCVTSTEP>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ProofContext : public ProofText {
protected:
    // Fills the context with a script, giving back the buffer's text.
    std::string Context(std::vector<PRFCVTSTEP> script)
    {
        g_prfCvtScript = std::move(script);
        m_cvt.reset(PrfCreateConverter(kPrfTextAnsi));
        m_run.pCvt = m_cvt.get();
        m_n = EngProofFillContext(&m_run, m_ab, sizeof(m_ab), &m_iWord, &m_iTail);
        return std::string(reinterpret_cast<const char*>(m_ab), m_n);
    }
    int m_iWord = 0;
    int m_iTail = 0;
};

// "aa bb cccc dd ee" with the cursor before the last "c": the context runs from "aa" (two
// words before the word at the cursor) to the end of "dd" (two words on); the word starts at
// 6, the cursor is at 9, the context ends at 13.
const std::initializer_list<BYTES> kCtxText = {Ch("aa"), kFillSp, Ch("bb"), kFillSp, Ch("ccc"), Ch("c"),
                                               kFillSp, Ch("dd"), kFillSp, Ch("ee")};

TEST_F(ProofContext, WordAndTailAroundTheCursor)
{
    struct ROW {
        const char* name;
        std::vector<PRFCVTSTEP> script;
        const char* pszWant;
        int iWord, iTail;
    } rows[] = {
        {"read to E: the word from W, the tail from C", Bytes(16), "aa\x80" "bb\x80" "cccc\x80" "dd", 7, 4},
        {"a last result 1 drops the tail", Bytes(11) + std::vector<PRFCVTSTEP>{{kPrfCvtLast, 0, 0}},
         "aa\x80" "bb\x80" "ccc", 3, 0},
        {"W never reached: read again from W", std::vector<PRFCVTSTEP>{{kPrfCvtLast, 0, 0}} + Bytes(9),
         "cccc\x80" "dd", 7, 4},
        {"C never reached, the last result not 1: nothing", Bytes(7) + std::vector<PRFCVTSTEP>{{kPrfCvtEnd, 0, 0}},
         "", 0, 0},
        {"C never reached after a last result 1: the word moves to the start and reading goes on",
         Bytes(6) + std::vector<PRFCVTSTEP>{{kPrfCvtText, 2, 0}, {kPrfCvtLast, 0, 0}, {kPrfCvtText, 1, 0},
                                            {kPrfCvtText, 4, 0}},
         "cccc\x80" "dd", 7, 4},
        {"6 adds the units and finishes once C is known", Bytes(10) + std::vector<PRFCVTSTEP>{{kPrfCvtRestart, 1, 0}},
         "aa\x80" "bb\x80" "cccc\x80", 5, 2},
        {"6 before C starts the count again", Bytes(4) + std::vector<PRFCVTSTEP>{{kPrfCvtRestart, 1, 0}} + Bytes(8),
         "\x80" "cccc\x80" "dd", 7, 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(kCtxText, 5);
        const BYTE cMarksBefore = g_eng.pfx.marks.cInUse;
        const bool fHadRunMark = EngMarkSlot(m_run.hMark) != nullptr;
        EXPECT_EQ(Context(row.script), row.pszWant);
        EXPECT_EQ(m_iWord, row.iWord);
        EXPECT_EQ(m_iTail, row.iTail);
        EXPECT_EQ(m_run.cWordLength, UINT(row.iWord));
        EXPECT_EQ(m_run.fMoved, 0);
        EXPECT_EQ(Cursor(), 6u) << "the cursor at the word's start";
        EXPECT_EQ(g_eng.pfx.marks.cInUse, BYTE(cMarksBefore + (fHadRunMark ? 0 : 1)))
            << "W, C and E freed; the run's marker kept";
        EXPECT_EQ(Text(), Txt(kCtxText)) << "a run that is not busy writes nothing";
    }
}

TEST_F(ProofContext, StateCodesOfABusyRun)
{
    m_run.fBusy = 1;
    m_run.bTools = 0x01;
    m_run.bState = 0x01;
    g_eng.bToolsActive = 0x01;

    // 9 of kind 0 takes the serial; of kind 2 with a new serial the code gives way to a kind 0
    // code carrying it and the old second serial.
    Make({CtxState(2, 0x01, 5), Ch("ab"), Ch("c")}, 2);
    EXPECT_EQ(Context({{kPrfCvtState, 0, PrfCvtStateFlags(0, 0x55)},
                       {kPrfCvtState, 16, PrfCvtStateFlags(2, 9)},
                       {kPrfCvtText, 2, 0},
                       {kPrfCvtText, 1, 0}}),
              "abc");
    EXPECT_EQ(Text(), Txt({CtxState(0, 0x01, 9, 0x55), Ch("abc")}));
    EXPECT_EQ(m_run.awSerial[0], 9);
    EXPECT_EQ(m_run.awSerial[1], 9);
    EXPECT_EQ(m_iWord, 3);
    EXPECT_EQ(m_iTail, 1);

    // 9 of kind 3 closes the stretch: the run's tools leave the code.
    Make({Ch("a"), CtxState(3, 0x03, 1), Ch("b"), Ch("c")}, 3);
    EXPECT_EQ(Context({{kPrfCvtText, 1, 0}, {kPrfCvtState, 16, PrfCvtStateFlags(3, 1)}, {kPrfCvtText, 2, 0}}), "abc");
    EXPECT_EQ(Text(), Txt({Ch("a"), CtxState(3, 0x02), Ch("bc")}));

    // 10 before C brackets the text up to the end of the next 0x11D4 region with a kind 2 and a
    // kind 3 code; E now lies before the cursor, so reading finishes with nothing.
    Make({Ch("ab"), Ch("c"), W(0x11D4), Ch("d"), W(0x11D4), Ch("e")}, 1);
    EXPECT_EQ(Context({{kPrfCvtText, 1, 0}, {kPrfCvtRegion11D4, 0, 0}, {kPrfCvtText, 9, 0}}), "");
    EXPECT_EQ(Text(), Txt({Ch("a"), CtxState(2, 0x01), Ch("bc"), W(0x11D4), CtxState(3, 0x01), Ch("d"), W(0x11D4),
                           Ch("e")}));
    EXPECT_EQ(m_iWord, 0);
    EXPECT_EQ(m_iTail, 0);

    // Tools of the run's state not active: a kind 3 code for them where reading starts.
    m_run.bState = 0x03;
    Make({Ch("ab")}, 1);
    EXPECT_EQ(Context(Bytes(2)), "ab");
    EXPECT_EQ(Text(), Txt({CtxState(3, 0x03), Ch("ab")}));

    // A run that is not busy passes 9 and 10 by.
    m_run.fBusy = 0;
    Make({CtxState(2, 0x01, 5), Ch("ab")}, 2);
    EXPECT_EQ(Context({{kPrfCvtState, 16, PrfCvtStateFlags(2, 9)}, {kPrfCvtText, 2, 0}}), "ab");
    EXPECT_EQ(Text(), Txt({CtxState(2, 0x01, 5), Ch("ab")}));
    g_eng.bToolsActive = 0;
}

TEST_F(ProofContext, RunEndFreesTheConverterAndTheMarker)
{
    Make({Ch("ab")}, 0);
    g_eng.bToolsActive = 0x01;
    PRFRUN run{};
    run.bTools = 0x01;
    run.wTextKind = kPrfTextOwn;
    BYTE fBusy = 0;
    WORD wMode = 1;
    ASSERT_EQ(EngProofRunBegin(&run, 4, &fBusy, &wMode), 0);
    ASSERT_NE(run.pCvt, nullptr);
    (void)EngProofStep25(&run, m_ab, sizeof(m_ab));
    const BYTE hMark = run.hMark;
    ASSERT_NE(EngMarkSlot(hMark), nullptr);
    EngProofRunEnd(&run);
    EXPECT_EQ(run.pCvt, nullptr);
    EXPECT_EQ(run.hMark, 0);
    EXPECT_EQ(EngMarkSlot(hMark), nullptr) << "the run's marker is freed";
    EngProofRunEnd(&run);   // a run ended twice stays ended
    EXPECT_EQ(run.pCvt, nullptr);
    g_eng.bToolsActive = 0;
}

}  // namespace
