// The proofing component call: its error mapping, a missing component, and a registered one
// with scripted answers that is released after a request word of 0.
#include "docwnd/proofcall.h"
#include "platform/com/comclass.h"

#include <vector>

namespace {

// Checks how a call to the proofing component turns its outcome into an error number. Three
// mappings are tried by themselves: failure to get the class, failure to start, and the
// component's own answer, with 20630 for several codes that have no number of their own. The
// second test publishes a scripted component through COM and follows its reference count over
// three calls.
TEST(ProofCall, FailuresAndAnswersMapToTheProgramsErrors)
{
    struct ROW {
        // Unsigned because values from 0x80000000 up would be a narrowing error for a signed
        // HRESULT in a braced list.
        DWORD dwHr;
        int nWant;
    };
    for (const ROW& row : {ROW{0x80040150, 20631}, ROW{0x80040154, 20631}, ROW{0x800401FE, 20631},
                           ROW{0x800401F8, 20632}, ROW{0x800401F9, 20632}, ROW{0x8007000E, 1},
                           ROW{0x80004005, 20630}}) {
        SCOPED_TRACE(row.dwHr);
        EXPECT_EQ(VwProofErrorFromClass(static_cast<HRESULT>(row.dwHr)), row.nWant);
    }
    EXPECT_EQ(VwProofErrorFromStart(E_OUTOFMEMORY), 1);
    EXPECT_EQ(VwProofErrorFromStart(static_cast<HRESULT>(0x80010106)), 20630);
    const int answers[][2] = {{0, 0}, {2, 1}, {513, 20631}, {515, 20636}, {518, 20624},
                              {521, 20633}, {522, 20634}, {1, 20630}, {514, 20630}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a[0]);
        EXPECT_EQ(VwProofErrorFromAnswer(a[0]), a[1]);
    }
}

// A proofing component that answers from a script and counts its references.
class CScriptedProof : public IQMProofComponent {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IQMProofComponent) {
            *ppv = static_cast<IQMProofComponent*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_cRefs; }
    // The object lives on the test's stack, so reaching 0 must not delete it.
    ULONG Release() override { return --m_cRefs; }
    int Run(WORD wRequest, WORD wSettings) override
    {
        m_calls.push_back({wRequest, wSettings});
        // An exhausted script answers 0, the value that maps to no error.
        const int n = m_answers.empty() ? 0 : m_answers.front();
        if (!m_answers.empty())
            m_answers.erase(m_answers.begin());
        return n;
    }
    ULONG m_cRefs = 1;
    std::vector<int> m_answers;
    std::vector<std::pair<WORD, WORD>> m_calls;
};

TEST(ProofCall, TheComponentIsTakenOnceAndReleasedAfterARequestOfZero)
{
    EXPECT_EQ(VwCallProofComponent(1, 0), 20631) << "no component is published";
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    CScriptedProof proof;
    proof.m_answers = {515, 0, 522};
    DWORD dwCookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_QMProofComponent, &proof, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &dwCookie),
              S_OK);
    // Counted after the registration, which may hold references of its own.
    const ULONG cRegistered = proof.m_cRefs;
    EXPECT_EQ(VwCallProofComponent(3, 0x11), 20636);
    EXPECT_EQ(proof.m_cRefs, cRegistered + 1) << "kept between calls";
    EXPECT_EQ(VwCallProofComponent(4, 0x11), 0);
    EXPECT_EQ(VwCallProofComponent(0, 0x11), 20634);
    EXPECT_EQ(proof.m_cRefs, cRegistered) << "released after a request of 0";
    EXPECT_EQ(proof.m_calls, (std::vector<std::pair<WORD, WORD>>{{3, 0x11}, {4, 0x11}, {0, 0x11}}));
    // COM must let go of the component before it leaves the scope.
    CoRevokeClassObject(dwCookie);
    CoUninitialize();
}

}  // namespace
