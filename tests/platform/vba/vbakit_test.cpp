// vbakit_test.cpp: the macro host layer on its own: publishing its runtime class, the host's
// project-item kinds, the project containers, document registration and the release of every
// object it makes.
#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/vba/vbakit.h"

#include <gtest/gtest.h>

namespace {

// The class id the tests publish the runtime under.
constexpr CLSID kClsidTestRuntime{0x12345678, 0x1, 0x2, {0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xA}};

// Gives each test an initialised COM and a cleared host layer, and checks afterwards that no
// object is left alive. A test must therefore release each host and project it obtained, or the
// count in TearDown fails.
class VbaKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        VbaKitTestReset();
        VbaKitCallsClear();
    }
    void TearDown() override
    {
        // Withdrawing comes before the count, so that nothing is published when the objects are
        // counted. It also runs after tests that withdrew or never published the runtime, where it
        // merely answers S_FALSE.
        VbaKitWithdrawRuntime();
        EXPECT_EQ(VbaKitLiveObjects(), 0);
        CoUninitialize();
    }
    // A host made through the class table, created for no window.
    IVbaHost* MakeHost()
    {
        IVbaHost* pHost = nullptr;
        // EXPECT is used because the ASSERT macros can stand only in functions that return void.
        // Callers check the pointer for null themselves and own the one reference they get.
        EXPECT_EQ(CoCreateInstance(kClsidTestRuntime, nullptr, CLSCTX_INPROC_SERVER, kIidVbaHost,
                                   reinterpret_cast<void**>(&pHost)),
                  S_OK);
        return pHost;
    }
};

// A site and sink that do nothing.
struct NULLSITE : IVbaHostSite, IVbaHostEvents {
    void OnIdle() override {}
    void RunModalLoop() override {}
    void DisableModeless() override {}
    void EnableModeless() override {}
    void PreTranslateOff() override {}
    void OnRunStart() override {}
    void OnRunEnd() override {}
};

TEST_F(VbaKit, TheRuntimeIsFoundOnlyWhilePublished)
{
    IUnknown* pUnk = nullptr;
    EXPECT_EQ(CoCreateInstance(kClsidTestRuntime, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&pUnk)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(VbaKitPublishRuntime(kClsidTestRuntime), S_OK);
    EXPECT_EQ(VbaKitPublishRuntime(kClsidTestRuntime), S_FALSE) << "once is enough";
    IVbaHost* pHost = MakeHost();
    ASSERT_NE(pHost, nullptr);
    // A count of 0 shows that the class table kept no reference to the host it made.
    EXPECT_EQ(pHost->Release(), 0u);
    EXPECT_EQ(VbaKitWithdrawRuntime(), S_OK);
    EXPECT_EQ(VbaKitWithdrawRuntime(), S_FALSE);
}

TEST_F(VbaKit, ProjectsAreMadeOnlyOfRegisteredKindsAndHoldNoCode)
{
    ASSERT_EQ(VbaKitPublishRuntime(kClsidTestRuntime), S_OK);
    IVbaHost* pHost = MakeHost();
    ASSERT_NE(pHost, nullptr);
    // Serves as both site and sink, and outlives the host, which is released before the test ends.
    NULLSITE site;
    EXPECT_EQ(pHost->Create(nullptr, "Quillmark", nullptr, nullptr, &site), E_FAIL) << "a site is needed";
    ASSERT_EQ(pHost->Create(nullptr, "Quillmark", nullptr, &site, &site), S_OK);
    EXPECT_EQ(VbaKitLiveHost(), pHost);

    IVbaProject* pProject = nullptr;
    EXPECT_EQ(pHost->CreateProject("Document", "a", &pProject), E_INVALIDARG) << "no such kind yet";
    EXPECT_EQ(pProject, nullptr);
    // The first member must hold the size of the structure; 0 is refused, and the kind stays
    // unregistered until the correct picture below.
    const VBAPICTURE bad{0, kVbaPicTypeBitmap, nullptr, FALSE};
    EXPECT_EQ(pHost->RegisterItemKind("Document", &bad, 0xFFFFFF), E_INVALIDARG) << "a picture of the wrong size";
    const VBAPICTURE pic{sizeof(VBAPICTURE), kVbaPicTypeBitmap, nullptr, FALSE};
    ASSERT_EQ(pHost->RegisterItemKind("Document", &pic, 0xFFFFFF), S_OK);
    ASSERT_EQ(pHost->CreateProject("Document", "a", &pProject), S_OK);

    // An event into a project that is not open is refused; an open one takes it and runs nothing.
    EXPECT_FALSE(pProject->IsLive());
    // The same event is sent before and after Open, so the differing answers come from the
    // project's state alone.
    EXPECT_EQ(pProject->FireEvent(1), E_UNEXPECTED);
    ASSERT_EQ(pProject->Open(""), S_OK);
    EXPECT_TRUE(pProject->IsLive());
    EXPECT_EQ(pProject->FireEvent(1), S_OK);
    EXPECT_EQ(pHost->RegisterDocument(pProject), S_OK);
    // S_FALSE is still a success code, so a caller testing with SUCCEEDED does not notice the
    // repeat.
    EXPECT_EQ(pHost->RegisterDocument(pProject), S_FALSE) << "registered once";
    EXPECT_EQ(pProject->Close(), S_OK);
    EXPECT_EQ(pProject->Close(), S_FALSE);
    // Gives up the test's own reference while the project is still registered. Releasing the host
    // must then free the project too, which the count in TearDown confirms.
    pProject->Release();
    EXPECT_GT(VbaKitLiveObjects(), 0) << "the host keeps its registered document";
    pHost->Release();
    EXPECT_EQ(VbaKitLiveHost(), nullptr);
}

TEST_F(VbaKit, TheComponentRegistrationCountsAndRevokes)
{
    ASSERT_EQ(VbaKitPublishRuntime(kClsidTestRuntime), S_OK);
    IVbaHost* pHost = MakeHost();
    ASSERT_NE(pHost, nullptr);
    DWORD dwCookie = 0;
    ASSERT_EQ(pHost->RegisterComponent(&dwCookie), S_OK);
    EXPECT_NE(dwCookie, 0u);
    // A wrong cookie must leave the registration in place, or the correct revoke on the next line
    // would fail.
    EXPECT_EQ(pHost->RevokeComponent(dwCookie + 1), E_INVALIDARG);
    EXPECT_EQ(pHost->RevokeComponent(dwCookie), S_OK);
    EXPECT_EQ(pHost->ReleaseComponentManager(), 0u);
    EXPECT_EQ(pHost->ReleaseComponentManager(), 0u) << "never below 0";
    pHost->Release();
}

} // namespace
