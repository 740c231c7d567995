// optlibs_test.cpp: the optional libraries: the feature library's naming, search and answers,
// the deployment tool, mapped window classes, the notes hook and the hyphenation module,
// each against fake components registered in the loader's list and files in a folder of the
// test's own.
#include "core/optlibs.h"

#include "commands/hyphenprompt.h"
#include "dialogs/21/runseams.h"
#include "core/errreport.h"
#include "core/folders.h"
#include "buildpaths.h"
#include "progfolder.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/commctrl.h"
#include "platform/win/filedirs.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/process.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Turns a function pointer of whatever signature into the FARPROC that the component lists hold.
// The cast goes through void (*)() as a neutral function type; whoever calls the entry must cast
// it back to its real signature.
template <typename PFN>
FARPROC Entry(PFN pfn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

// What the fake feature libraries were asked, and which one answered.
struct FEATURECALL {
    // Points at a literal inside the fake, so a record stays readable after the library that made
    // it was unloaded.
    const char* pszLibrary;
    int nMode, nFeature, nValue1, nValue2;
};
// Filled by the three fakes in call order and emptied in SetUp, so a test can count calls from
// zero.
std::vector<FEATURECALL> g_featureCalls;

// Each fake answers its own number, 2 for EN, 12 for DE and 13 for FR, so the returned value alone
// already tells which library was reached.
int FeatureEN(int nMode, int nFeature, int n1, int n2)
{
    g_featureCalls.push_back({"EN", nMode, nFeature, n1, n2});
    return 2;
}
int FeatureDE(int nMode, int nFeature, int n1, int n2)
{
    g_featureCalls.push_back({"DE", nMode, nFeature, n1, n2});
    return 12;
}
int FeatureFR(int nMode, int nFeature, int n1, int n2)
{
    g_featureCalls.push_back({"FR", nMode, nFeature, n1, n2});
    return 13;
}
// Gives amfeatXX.dll an entry under a different name: the library loads, but the lookup of the
// callback fails.
LONG_PTR Unrelated() { return 0; }

// The fake feature libraries registered, and whatever a test left loaded let go again.
class OptLibsTest : public ProgramFolderTest {
protected:
    // Registers the components without creating files. The feature search goes by files, so a test
    // must also Touch a library before it can be found.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        g_featureCalls.clear();
        PlatRegisterComponent("amfeatEN.dll", {{kSysFeatureCallbackEntry, Entry(&FeatureEN)}});
        PlatRegisterComponent("amfeatDE.dll", {{kSysFeatureCallbackEntry, Entry(&FeatureDE)}});
        PlatRegisterComponent("amfeatFR.dll", {{kSysFeatureCallbackEntry, Entry(&FeatureFR)}});
        PlatRegisterComponent("amfeatXX.dll", {{"Unrelated", Entry(&Unrelated)}});
    }
    void TearDown() override
    {
        // The loaded library is kept between calls, so it is let go here, while its component is
        // still registered. Otherwise the next test would be answered by this test's library.
        SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
        for (const char* psz : {"amfeatEN.dll", "amfeatDE.dll", "amfeatFR.dll", "amfeatXX.dll"})
            PlatUnregisterComponent(psz);
        // The forced failure is global state; a null name clears it so that it does not reach the
        // next test.
        PlatSetLoadFailureForTest(nullptr, 0);
        ProgramFolderTest::TearDown();
    }
};

// Runs one query per row against a freshly built folder pair and checks both the answer and the
// library that gave it. The rows cover the default language, a preference, the fallback search and
// the failures.
TEST_F(OptLibsTest, FeatureLibraryIsChosenByLanguageFolderAndFiles)
{
    struct ROW {
        const char* name;
        const char* pszPreferred;        // null: no value
        std::vector<const char*> program;   // files in the program's folder
        std::vector<const char*> other;     // files in the other folder
        // Picks the current folder for the query, which decides whether the library is named bare
        // or with the program's folder in front.
        bool bRunInProgramFolder;
        int nAnswer;
        const char* pszLibrary;          // the library that answered, null for none
    } rows[] = {
        {"no preference: EN, named without a folder", nullptr, {"amfeatEN.dll"}, {}, true, 2, "EN"},
        {"no preference: EN with the program's folder", nullptr, {"amfeatEN.dll"}, {}, false, 2, "EN"},
        {"the preferred language", "DE", {"amfeatEN.dll", "amfeatDE.dll"}, {}, false, 12, "DE"},
        {"a preference of 11 bytes or more is not read", "DEUTSCHLAND", {"amfeatEN.dll", "amfeatDE.dll"}, {},
         false, 2, "EN"},
        {"another language when the preferred one is missing", "DE", {"amfeatFR.dll"}, {}, false, 13, "FR"},
        // From another folder the name carries the program's folder, so a file of the same name
        // in the current folder is not the one taken.
        {"the current folder's file is not used", nullptr, {"amfeatFR.dll"}, {"amfeatEN.dll"}, false, 13, "FR"},
        {"no file", nullptr, {}, {"amfeatEN.dll"}, false, kSysFeatureNoLibrary, nullptr},
        {"a file no component answers", nullptr, {"amfeatQQ.dll"}, {}, false, kSysFeatureNoLibrary, nullptr},
        {"a library without the callback", "XX", {"amfeatXX.dll"}, {}, true, kSysFeatureNoCallback, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already called SetUp once, so each row first tears that down and then
        // builds anew. The calls stay paired, and the framework's own final TearDown closes the
        // last row.
        TearDown();
        SetUp();
        // Without a preference no value is written at all, which is a different case from an empty
        // value.
        if (row.pszPreferred != nullptr)
            SetPreferred(row.pszPreferred);
        for (const char* psz : row.program)
            Touch(m_strProgram + psz);
        for (const char* psz : row.other)
            Touch(m_strOther + psz);
        ASSERT_EQ(_chdir((row.bRunInProgramFolder ? m_strProgram : m_strOther).c_str()), 0);
        // The four arguments all differ, so two of them swapped on the way to the callback would
        // show in the checks below.
        EXPECT_EQ(SysLoadFeatureLibrary(0, 202, 5, 129), row.nAnswer);
        if (row.pszLibrary == nullptr) {
            // On both failure answers no callback may have run, not even that of a registered
            // library whose file is absent.
            EXPECT_TRUE(g_featureCalls.empty());
            continue;
        }
        // Exactly one call: the search stops at the library it takes and does not question the
        // others.
        ASSERT_EQ(g_featureCalls.size(), 1u);
        EXPECT_STREQ(g_featureCalls[0].pszLibrary, row.pszLibrary);
        EXPECT_EQ(g_featureCalls[0].nMode, 0);
        EXPECT_EQ(g_featureCalls[0].nFeature, 202);
        EXPECT_EQ(g_featureCalls[0].nValue1, 5);
        EXPECT_EQ(g_featureCalls[0].nValue2, 129);
    }
}

// Follows one library through load, reuse and unload, using the reference count and the call log
// as evidence.
TEST_F(OptLibsTest, FeatureLibraryStaysLoadedUntilModeThree)
{
    Touch(m_strProgram + "amfeatEN.dll");
    EXPECT_EQ(SysLoadFeatureLibrary(0, 103, 0, 0), 2);
    // Finds the library only while it is loaded, so a non-null handle proves that the first query
    // left it in memory.
    const HMODULE hModule = PlatLibraryFind("amfeatEN.dll");
    ASSERT_NE(hModule, nullptr);
    // A second question neither loads again nor searches: the file may be gone by now.
    std::remove((m_strProgram + "amfeatEN.dll").c_str());
    // The file is gone and the mode is now 129, yet the answer is still 2, because the library
    // already held is asked.
    EXPECT_EQ(SysLoadFeatureLibrary(129, 108, 0, 0), 2);
    // Still one reference after two queries, so a single unload is enough to release it.
    EXPECT_EQ(PlatLibraryRefCount(hModule), 1u);
    EXPECT_EQ(g_featureCalls.size(), 2u);

    // Unloading has an answer of its own and does not go through the callback: the log stays at
    // two calls.
    EXPECT_EQ(SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0), kSysFeatureUnloaded);
    EXPECT_EQ(PlatLibraryFind("amfeatEN.dll"), nullptr);
    EXPECT_EQ(g_featureCalls.size(), 2u);
    // Unloaded, the next question looks for the file again.
    EXPECT_EQ(SysLoadFeatureLibrary(0, 103, 0, 0), kSysFeatureNoLibrary);
    // Nothing is loaded at this point, and unloading still gives the same answer, so it may be
    // repeated freely.
    EXPECT_EQ(SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0), kSysFeatureUnloaded);
}

// Only DE exists and no preference is set, so the default EN is missed and the search has to cope
// with the long path to reach the answer 12.
TEST_F(OptLibsTest, FeatureLibraryInALongFolder)
{
    UseLongProgramFolder();
    Touch(m_strProgram + "amfeatDE.dll");
    // Run from the program's long folder: the preferred file is missing, the search finds DE.
    ASSERT_EQ(_chdir(m_strProgram.c_str()), 0);
    EXPECT_EQ(SysLoadFeatureLibrary(0, 410, 0, 0), 12);
    ASSERT_EQ(g_featureCalls.size(), 1u);
    EXPECT_STREQ(g_featureCalls[0].pszLibrary, "DE");
}

TEST_F(OptLibsTest, FeatureLibraryNeedsTheProgramsFolder)
{
    Touch(m_strProgram + "amfeatEN.dll");
    // A program path without any folder part leaves nothing to search in. The query must stop
    // there although the EN file exists and its component is registered.
    PlatSetProgramPathForTest("quillmark");
    EXPECT_EQ(SysLoadFeatureLibrary(0, 103, 0, 0), kSysFeatureNoFolder);
    EXPECT_TRUE(g_featureCalls.empty());
}

TEST_F(OptLibsTest, FeatureLibraryNeedsTheCurrentFolder)
{
    Touch(m_strProgram + "amfeatEN.dll");
    // A current folder that was removed cannot be read.
    const std::string strGone = m_strOther + "gone/";
    // The folder has to be made and entered before it is removed, since only a process already
    // inside it can end up with a current folder that no longer exists.
    ASSERT_TRUE(SysMakeFolderTree(strGone));
    ASSERT_EQ(_chdir(strGone.c_str()), 0);
    ASSERT_EQ(std::remove(strGone.c_str()), 0);
    // Whether the path of a removed folder can still be read depends on the system, so the test
    // goes on only where the read really fails.
    if (!SysCurrentFolder().empty())
        GTEST_SKIP() << "this system still reads a removed current folder";
    EXPECT_EQ(SysLoadFeatureLibrary(0, 103, 0, 0), kSysFeatureNoFolder);
    EXPECT_TRUE(g_featureCalls.empty());
}

TEST_F(OptLibsTest, FeatureLibraryFailsToLoadForLackOfMemory)
{
    Touch(m_strProgram + "amfeatEN.dll");
    // The file is there and the component is registered, so only the forced error stands in the
    // way. The caller gets the same answer as for a missing file.
    PlatSetLoadFailureForTest("amfeatEN.dll", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(SysLoadFeatureLibrary(0, 103, 0, 0), kSysFeatureNoLibrary);
}

// Asks the product's own table twice for each feature, directly and through the loader, so the two
// ways cannot drift apart.
TEST_F(OptLibsTest, TheProductsFeatureTableAnswersTwoForItsFeaturesOnly)
{
    struct ROW {
        int nFeature;
        bool bPresent;
    } rows[] = {
        {103, true}, {108, true}, {109, true}, {201, true}, {410, true},
        {107, false}, {202, false}, {203, false}, {0, false}, {104, false}, {411, false},
    };
    // The product's own component, under its own name, found through its marker file.
    PlatUnregisterComponent("amfeatEN.dll");
    // The fake EN had to be unregistered first, because it answers 2 to every feature and would
    // make the absent ones look present.
    SysRegisterFeatureComponent();
    Touch(m_strProgram + "amfeatEN.dll");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nFeature);
        // Both modes must agree: the table decides by the feature number, not by the mode.
        for (int nMode : {0, 129}) {
            // Compares for equality with the one "present" value, so any other answer counts as
            // absent, whatever its number.
            EXPECT_EQ(SysProductFeatureQuery(nMode, row.nFeature, 0, 0) == kSysFeaturePresent, row.bPresent);
            EXPECT_EQ(SysLoadFeatureLibrary(nMode, row.nFeature, 0, 0) == kSysFeaturePresent, row.bPresent);
        }
    }
}

// ---- Deployment ----

int g_nDeployUi = 0;
// The order of the entries matters as much as their content: the launch test compares the whole
// list with "next", "setup".
std::vector<std::string> g_deployCalls;
// Logs both arguments in one string, as in "ui Quillmark 10", and answers a number the test can
// set, 5 by default.
int DeployUi(LPCSTR pszProduct, LPCSTR pszVersion)
{
    g_deployCalls.push_back(std::string("ui ") + pszProduct + " " + pszVersion);
    return g_nDeployUi;
}
// Serves twice: its value says whether a setup is pending, and its address is the opaque item
// handed to the caller.
int g_nDeployItem = 0;
// Writes the item even when it answers 0. A caller that looked at the pointer instead of the
// return value would go on to the setup and leave "setup" in the log.
int DeployNext(void** ppItem)
{
    g_deployCalls.push_back("next");
    *ppItem = &g_nDeployItem;
    return g_nDeployItem != 0 ? 1 : 0;
}
// Answers 77 only for the very pointer DeployNext gave out and -1 for another one, so the result
// proves that the item was passed on unchanged.
int DeploySetup(void* pItem)
{
    g_deployCalls.push_back("setup");
    return pItem == &g_nDeployItem ? 77 : -1;
}

class DeploymentTest : public OptLibsTest {
protected:
    void SetUp() override
    {
        OptLibsTest::SetUp();
        g_deployCalls.clear();
        g_nDeployUi = 5;
        g_nDeployItem = 1;
        // The tool gets a folder apart from the program's, so its library can be found only
        // through the registered command.
        m_strTool = m_strOther + "tool/";
        ASSERT_TRUE(SysMakeFolderTree(m_strTool));
    }
    void TearDown() override
    {
        // The fixture below knows only the feature libraries, so the tool's component has to be
        // removed here.
        PlatUnregisterComponent(kSysDeployLibrary);
        OptLibsTest::TearDown();
    }
    // Sets up the three things the tool is found by: the command in the Run key, the library file
    // next to that command, and the component behind the file. With bAllEntries false the setup
    // entry is left out.
    void InstallTool(bool bAllEntries)
    {
        // The folder of this command is where the library is looked for; the file TVDEPLOY.EXE
        // itself is never created and is not needed.
        SetText(HKEY_CURRENT_USER, "Software\\MicroSoft\\Windows\\CurrentVersion\\Run", kSysDeployRunValue,
                m_strTool + "TVDEPLOY.EXE");
        Touch(m_strTool + kSysDeployLibrary);
        if (bAllEntries)
            PlatRegisterComponent(kSysDeployLibrary, {{kSysDeployUiEntry, Entry(&DeployUi)},
                                                      {kSysDeployNextEntry, Entry(&DeployNext)},
                                                      {kSysDeploySetupEntry, Entry(&DeploySetup)}});
        else
            PlatRegisterComponent(kSysDeployLibrary, {{kSysDeployUiEntry, Entry(&DeployUi)},
                                                      {kSysDeployNextEntry, Entry(&DeployNext)}});
    }
    // Creates only the key, with no value in it: its mere existence marks the product as having a
    // deployment.
    void AddProduct() { MakeKey(HKEY_CURRENT_USER, "Software\\Tavix\\Application Manager\\Deployment\\Quillmark\\10"); }
    std::string m_strTool;
};

// The product key is present here, so the zero answers come from the missing tool alone.
TEST_F(DeploymentTest, WithoutTheToolNothingIsPending)
{
    AddProduct();
    EXPECT_EQ(SysDeploymentPending("Quillmark", "10"), 0);
    EXPECT_EQ(SysDeploymentLaunch(), 0);
    EXPECT_TRUE(g_deployCalls.empty());
}

// Adds the conditions one at a time: the tool without the product key, then both, then both
// without the library file.
TEST_F(DeploymentTest, PendingNeedsTheProductKeyAndAsksTheToolOnce)
{
    InstallTool(true);
    // The product key is checked before the tool is asked, which is why the call log is still
    // empty afterwards.
    EXPECT_EQ(SysDeploymentPending("Quillmark", "10"), 0);   // no product key
    EXPECT_TRUE(g_deployCalls.empty());
    // Asking did not create the key.
    EXPECT_NE(CSysRegKey::KeyExists("HKEY_CURRENT_USER\\Software\\Tavix\\Application Manager\\Deployment\\Quillmark",
                                    KEY_READ),
              ERROR_SUCCESS);
    AddProduct();
    EXPECT_EQ(SysDeploymentPending("Quillmark", "10"), 5);
    EXPECT_EQ(g_deployCalls, std::vector<std::string>{"ui Quillmark 10"});
    EXPECT_EQ(PlatLibraryFind(kSysDeployLibrary), nullptr);   // freed after the call

    // The tool's library must lie in the tool's folder.
    std::remove((m_strTool + kSysDeployLibrary).c_str());
    // Run value, product key and component are all still in place; only the file is gone, and the
    // answer drops from 5 to 0.
    EXPECT_EQ(SysDeploymentPending("Quillmark", "10"), 0);
}

// No product key is created here: launching takes whatever item the tool offers and does not
// depend on one product.
TEST_F(DeploymentTest, LaunchRunsTheNextSetupWithBothEntries)
{
    InstallTool(true);
    // The setup's own result is handed back, and 77 can only come from the item DeployNext
    // supplied.
    EXPECT_EQ(SysDeploymentLaunch(), 77);
    EXPECT_EQ(g_deployCalls, (std::vector<std::string>{"next", "setup"}));
    EXPECT_EQ(PlatLibraryFind(kSysDeployLibrary), nullptr);

    g_deployCalls.clear();
    g_nDeployItem = 0;   // nothing pending
    EXPECT_EQ(SysDeploymentLaunch(), 0);
    // With nothing pending the sequence ends after the first entry, so the setup is not called
    // with an item that does not count.
    EXPECT_EQ(g_deployCalls, std::vector<std::string>{"next"});

    g_deployCalls.clear();
    g_nDeployItem = 1;
    // Registers the library again under the same name, this time with two entries in place of the
    // three from above.
    InstallTool(false);  // the setup entry is missing
    EXPECT_EQ(SysDeploymentLaunch(), 0);
    // Not even "next" was called although it exists: both entries must be found before either is
    // used, so no item is taken that could not be set up.
    EXPECT_TRUE(g_deployCalls.empty());
    EXPECT_EQ(PlatLibraryFind(kSysDeployLibrary), nullptr);
}

TEST_F(DeploymentTest, ACommandNotEndingWithTheToolsNameIsNoTool)
{
    InstallTool(true);
    AddProduct();
    // Overwrites the Run value from InstallTool with a command that has an argument after the file
    // name. Everything else stays valid, so only the ending of the command can cause the zeros.
    SetText(HKEY_CURRENT_USER, "Software\\MicroSoft\\Windows\\CurrentVersion\\Run", kSysDeployRunValue,
            m_strTool + "tvdeploy.exe /background");
    EXPECT_EQ(SysDeploymentPending("Quillmark", "10"), 0);
    EXPECT_EQ(SysDeploymentLaunch(), 0);
    EXPECT_TRUE(g_deployCalls.empty());
}

// ---- Mapped window classes ----

std::vector<UINT> g_mappedMessages;
// Stands for the window procedure a mapping library supplies. The 4321 for WM_USER + 7 cannot be
// mistaken for the default procedure's 0, so the result shows who handled the message.
LRESULT CALLBACK TestMappedWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    g_mappedMessages.push_back(uMsg);
    if (uMsg == WM_USER + 7)
        return 4321;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class MappedClassTest : public OptLibsTest {
protected:
    void TearDown() override
    {
        // The window goes first: a class cannot be unregistered while one of its windows exists,
        // and the window's procedure may belong to the library freed below.
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
        UnregisterClassA("TestMapped", GetModuleHandleA(nullptr));
        // FreeLibrary gives back one reference at a time, so the loop runs until the library is no
        // longer found, however many references a test left.
        while (HMODULE h = PlatLibraryFind("mapped.dll"))
            FreeLibrary(h);
        PlatUnregisterComponent("mapped.dll");
        OptLibsTest::TearDown();
    }
    // Set by the test that creates a window; null means TearDown has none to destroy.
    HWND m_hWnd = nullptr;
};

// Maps a window once successfully, puts it back to the unmapped state, lets each step of the
// mapping fail, and finally maps it again.
TEST_F(MappedClassTest, AMissingMappingLibraryOrEntryAnswersZeroAndIsTriedAgain)
{
    ASSERT_EQ(SysRegisterMappedClass(0, 0, 0, nullptr, nullptr, nullptr, nullptr, "TestMapped"), 1);
    EXPECT_EQ(SysRegisterMappedClass(0, 0, 0, nullptr, nullptr, nullptr, nullptr, "TestMapped"), 1);
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "TestMapped", &wc));
    // The class starts out with the mapping procedure; the real one is looked up only when a
    // message arrives.
    EXPECT_EQ(wc.lpfnWndProc, &SysMappedWndProc);

    // Creation itself maps the class (its first message already goes through the mapping).
    PlatRegisterComponent("mapped.dll", {{"TestMappedWndProc", Entry(&TestMappedWndProc)}});
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Omnifold\\10\\ClassNameMappings", "TestMapped", "mapped.dll");
    m_hWnd = CreateWindowExA(0, "TestMapped", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    EXPECT_FALSE(g_mappedMessages.empty());
    // Window and class are both switched over: this window stops passing through the mapping, and
    // windows created later start with the library's procedure.
    EXPECT_EQ(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&TestMappedWndProc));
    EXPECT_EQ(GetClassLongPtrA(m_hWnd, GCLP_WNDPROC), reinterpret_cast<ULONG_PTR>(&TestMappedWndProc));
    const HMODULE hModule = PlatLibraryFind("mapped.dll");
    ASSERT_NE(hModule, nullptr);
    // The handle is kept as a property of the window, which ties the loaded library to the window
    // using it.
    EXPECT_EQ(GetPropA(m_hWnd, kSysMappedLibraryProp), reinterpret_cast<HANDLE>(hModule));

    // The mapping procedure called for a window of a class that fails at each step: nothing
    // changes, and the next message tries again.
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SysMappedWndProc));
    SetClassLongPtrA(m_hWnd, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SysMappedWndProc));
    RemovePropA(m_hWnd, kSysMappedLibraryProp);
    FreeLibrary(hModule);
    struct ROW {
        const char* name;
        const char* pszMapping;    // null: no value
        // False registers the same function as "Other". The entry is looked up by the class name
        // followed by "WndProc", here "TestMappedWndProc", so it is then not found.
        bool bEntry;
    } rows[] = {
        {"no mapping", nullptr, true},
        {"a library that does not load", "missing.dll", true},
        {"a library without the entry", "mapped.dll", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Deletes the whole key so that no mapping from the setup above or from an earlier row
        // remains.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Omnifold\\10\\ClassNameMappings");
        if (row.pszMapping != nullptr)
            SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Omnifold\\10\\ClassNameMappings", "TestMapped",
                    row.pszMapping);
        PlatRegisterComponent("mapped.dll", {{row.bEntry ? "TestMappedWndProc" : "Other", Entry(&TestMappedWndProc)}});
        g_mappedMessages.clear();
        // Sent twice because a first failure must not be remembered or leave something half
        // changed; both messages answer 0.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(SendMessageA(m_hWnd, WM_USER + 7, 0, 0), 0);
        EXPECT_TRUE(g_mappedMessages.empty());
        EXPECT_EQ(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SysMappedWndProc));
        EXPECT_EQ(GetClassLongPtrA(m_hWnd, GCLP_WNDPROC), reinterpret_cast<ULONG_PTR>(&SysMappedWndProc));
        EXPECT_EQ(GetPropA(m_hWnd, kSysMappedLibraryProp), nullptr);
        // This matters most for the last row, where the library did load: without the entry its
        // reference must be given back.
        EXPECT_EQ(PlatLibraryFind("mapped.dll"), nullptr);
    }

    // Mapped now: the message that maps goes on to the library's procedure.
    PlatRegisterComponent("mapped.dll", {{"TestMappedWndProc", Entry(&TestMappedWndProc)}});
    g_mappedMessages.clear();
    // The last row left the registry naming mapped.dll, so the entry registered just now was the
    // only piece missing.
    EXPECT_EQ(SendMessageA(m_hWnd, WM_USER + 7, 0, 0), 4321);
    // One message in the log, so the one that triggers the mapping is passed on exactly once.
    EXPECT_EQ(g_mappedMessages, std::vector<UINT>{WM_USER + 7});
    EXPECT_EQ(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&TestMappedWndProc));
}

// Calls the procedure directly on a window whose class uses DefWindowProcA, so creating the window
// cannot map anything beforehand.
TEST_F(MappedClassTest, TheSecondMappingProcedureReadsTheCurrentVersionKey)
{
    PlatRegisterComponent("mapped.dll", {{"TestMappedWndProc", Entry(&TestMappedWndProc)}});
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TestMapped";
    ASSERT_NE(RegisterClassA(&wc), 0);
    m_hWnd = CreateWindowExA(0, "TestMapped", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Omnifold\\10\\ClassNameMappings", "TestMapped", "mapped.dll");
    // The mapping under the "10" key is ignored by this variant. It answers 0 until the same value
    // also stands under "CurrentVersion".
    EXPECT_EQ(SysMappedWndProcCurrent(m_hWnd, WM_USER + 7, 0, 0), 0);
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Omnifold\\CurrentVersion\\ClassNameMappings", "TestMapped",
            "mapped.dll");
    EXPECT_EQ(SysMappedWndProcCurrent(m_hWnd, WM_USER + 7, 0, 0), 4321);
}

TEST_F(MappedClassTest, TheColumnManagerIsACopyOfTheHeaderControl)
{
    EXPECT_TRUE(SysRegisterColumnManagerClass(GetModuleHandleA(nullptr)));
    WNDCLASSA wcHeader{};
    WNDCLASSA wcColman{};
    // A null instance asks for the system's own class, while the copy below is registered under
    // the program's instance.
    ASSERT_TRUE(GetClassInfoA(nullptr, WC_HEADERA, &wcHeader));
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), kSysColumnManagerClass, &wcColman));
    // Only the procedure differs from the header control: the copy starts with the mapping one,
    // while style and extra bytes are taken over.
    EXPECT_EQ(wcColman.lpfnWndProc, &SysMappedWndProc);
    EXPECT_EQ(wcHeader.lpfnWndProc, &DefWindowProcA);
    EXPECT_EQ(wcColman.style, wcHeader.style);
    EXPECT_EQ(wcColman.cbWndExtra, wcHeader.cbWndExtra);
    // A second registration finds the class there.
    EXPECT_TRUE(SysRegisterColumnManagerClass(GetModuleHandleA(nullptr)));
    // TearDown removes only "TestMapped", so this class has to be taken away by the test itself.
    UnregisterClassA(kSysColumnManagerClass, GetModuleHandleA(nullptr));
}

// ---- The notes hook ----

LONG_PTR NotesEntry() { return 1; }

// Runs nine rounds: -1 for the complete set, then 0 to 7 with one entry misnamed each time.
// Registering the component is enough here; no file is created.
TEST_F(OptLibsTest, NotesHookNeedsAllEightEntries)
{
    for (int nMissing = -1; nMissing < kSysNotesHookEntryCount; ++nMissing) {
        SCOPED_TRACE(nMissing < 0 ? std::string("all entries") : g_apszNotesHookEntries[nMissing]);
        // Built with all eight, then the missing one renamed.
        std::vector<std::string> names(g_apszNotesHookEntries, g_apszNotesHookEntries + kSysNotesHookEntryCount);
        // A changed name stands for a missing entry, so the other seven stay correct and the
        // failure belongs to this one alone.
        if (nMissing >= 0)
            names[nMissing] += "X";
        PlatRegisterComponent(kSysNotesHookLibrary,
                              {{names[0].c_str(), Entry(&NotesEntry)}, {names[1].c_str(), Entry(&NotesEntry)},
                               {names[2].c_str(), Entry(&NotesEntry)}, {names[3].c_str(), Entry(&NotesEntry)},
                               {names[4].c_str(), Entry(&NotesEntry)}, {names[5].c_str(), Entry(&NotesEntry)},
                               {names[6].c_str(), Entry(&NotesEntry)}, {names[7].c_str(), Entry(&NotesEntry)}});
        const HMODULE h = EngLoadNotesHook();
        if (nMissing < 0) {
            ASSERT_NE(h, nullptr);
            // The one reference belongs to the caller, who frees it.
            EXPECT_EQ(PlatLibraryRefCount(h), 1u);
            FreeLibrary(h);
        } else {
            EXPECT_EQ(h, nullptr);
            // A library that loaded but lacks an entry must be released before null is returned,
            // since the caller gets no handle to free.
            EXPECT_EQ(PlatLibraryFind(kSysNotesHookLibrary), nullptr);
        }
    }
    PlatUnregisterComponent(kSysNotesHookLibrary);
}

// Tells two failures apart that both return null: a library that is simply absent, and one the
// system has no memory for.
TEST_F(OptLibsTest, NotesHookThatCannotLoadForLackOfMemoryIsFatal)
{
    AppErrorClearFatal();
    EXPECT_EQ(EngLoadNotesHook(), nullptr);           // missing: no fatal error
    // -1 stands for no fatal error recorded since the last clear.
    EXPECT_EQ(AppErrorLastFatal(), -1);
    PlatSetLoadFailureForTest(kSysNotesHookLibrary, ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(EngLoadNotesHook(), nullptr);
    EXPECT_EQ(AppErrorLastFatal(), kFatalLibraryNoMemory);
    AppErrorClearFatal();
}

// ---- The hyphenation module ----

// What the fake module saw, one record per request, with the texts it was handed.
struct HYSEEN {
    // The request as it came in, saved before the handler overwrites the field with its result.
    WORD wCode;
    std::string strFolder;     // request 1: the folder record's text
    std::string strFolderArg;  // request 1: the folder field
    // For the open request this is the document's language; for a word the same field carries the
    // capacity of the output buffer.
    WORD wLanguage;
    WORD wValue1, wValue2;
    // This and the two pointers below are kept as addresses to compare; the caller's buffers may
    // be gone by the time a test looks.
    const void* pInput;
    void* pOutput;
    void* pWork;
};
std::vector<HYSEEN> g_hySeen;
// In bytes. The handler reports it when asked for the work size and later fills exactly as many on
// opening.
WORD g_wHyWorkSize = 48;
WORD g_wHyOpenResult = 0;
WORD g_wHyWordResult = 0;

// Plays the hyphenation module. The request record works in both directions: wCode arrives as the
// request number and leaves as the result, so the incoming fields are copied before the switch.
void HyHandler(HYREQUEST* pReq)
{
    HYSEEN seen{pReq->wCode, {}, {}, pReq->wLanguage, pReq->wValue1, pReq->wValue2, pReq->pInput, pReq->pOutput,
                pReq->pWork};
    switch (pReq->wCode) {
    case kHyRequestWorkSize:
        // The size comes back in the low word of the pointer field, with a filled high word on
        // purpose. For 48 the field holds 0xABCD0030, so a caller taking the whole value would ask
        // for almost 2.9 billion bytes.
        pReq->pWork = reinterpret_cast<void*>(uintptr_t(0xABCD0000u | g_wHyWorkSize));
        pReq->wCode = 0;
        break;
    case kHyRequestOpen: {
        // Copied as text, not as a pointer, because the record need only be valid during the
        // request.
        seen.strFolder = static_cast<const HYTEXTREC*>(pReq->pInput)->psz;
        seen.strFolderArg = pReq->pszFolder;
        // Names the file the module was opening; after a failed open this is the name the user is
        // shown.
        std::strcpy(static_cast<HYTEXTREC*>(pReq->pOutput)->psz, "hyphen-en.lex");
        std::memset(pReq->pWork, 0x5A, g_wHyWorkSize);   // the whole work area is there
        pReq->wCode = g_wHyOpenResult;
        break;
    }
    case kHyRequestHyphenate:
        // Writes the second byte and leaves the first alone, so a test can see whether the caller
        // had cleared the buffer.
        static_cast<BYTE*>(pReq->pOutput)[1] = 'h';
        pReq->wCode = g_wHyWordResult;
        break;
    // The close request ends up here, and its only trace is the record added below.
    default:
        pReq->wCode = 0;
        break;
    }
    g_hySeen.push_back(seen);
}

class HyphenationTest : public OptLibsTest {
protected:
    void SetUp() override
    {
        OptLibsTest::SetUp();
        g_hySeen.clear();
        g_wHyOpenResult = 0;
        g_wHyWordResult = 0;
        // Two letters packed with the first in the low byte: 'U' is 0x55 and 'S' is 0x53, giving
        // 0x5355. The module's file name PW10LDUS.dll ends in the same two letters.
        g_eng.wDocLanguage = WORD('U' | ('S' << 8));
        PlatMsgBoxReset();
        // The failure messages come from the resource file, and Message3817 reads the same
        // strings.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_strFolder = m_strOther + "proof/";
        ASSERT_TRUE(SysMakeFolderTree(m_strFolder));
    }
    void TearDown() override
    {
        // Unloading sends the close request, so it has to happen while the handler's component is
        // still registered.
        EngUnloadHyphenation();
        PlatUnregisterComponent("PW10LDUS.dll");
        g_eng.wDocLanguage = 0;
        g_eng.bHyphenFlags = 0;
        PlatMsgBoxReset();
        WresReset();
        OptLibsTest::TearDown();
    }
    // Provides the location value, the module's file in that folder and its component. With bEntry
    // false the library loads but has no request entry.
    void Install(bool bEntry = true)
    {
        SetText(HKEY_LOCAL_MACHINE, "Software\\Tavix\\Proofwell\\10", kSysProofLocationValue, m_strFolder);
        Touch(m_strFolder + "PW10LDUS.dll");
        PlatRegisterComponent("PW10LDUS.dll", {{bEntry ? kSysHyphenEntry : "Other", Entry(&HyHandler)}});
    }
    // Builds the expected message from the resource string itself, so the tests hold for any
    // wording that keeps its "%s".
    std::string Message3817(const std::string& strName)
    {
        LPSTR psz = WresLoadString(kWresModuleLanguage, kIdsHyphenationModule);
        EXPECT_NE(psz, nullptr);
        std::string str = psz == nullptr ? std::string() : psz;
        WresFreeString(psz);
        const size_t iAt = str.find("%s");
        EXPECT_NE(iAt, std::string::npos);
        // EXPECT_NE reports but does not stop, and replacing at npos would throw, hence the second
        // check.
        if (iAt != std::string::npos)
            str.replace(iAt, 2, strName);
        return str;
    }
    std::string m_strFolder;
};

// Follows the module through its whole life by the requests it saw: work size, open, then close on
// unloading.
TEST_F(HyphenationTest, LoadAsksTheWorkSizeThenOpensForTheLanguage)
{
    Install();
    EXPECT_EQ(EngLoadHyphenation(), 0);
    EXPECT_TRUE(EngHyphenationReady());
    ASSERT_EQ(g_hySeen.size(), 2u);
    EXPECT_EQ(g_hySeen[0].wCode, kHyRequestWorkSize);
    EXPECT_EQ(g_hySeen[1].wCode, kHyRequestOpen);
    EXPECT_EQ(g_hySeen[1].strFolder, m_strFolder);
    EXPECT_EQ(g_hySeen[1].strFolderArg, m_strFolder);
    EXPECT_EQ(g_hySeen[1].wLanguage, WORD('U' | ('S' << 8)));
    // The work area must be allocated between the two requests, as its size is known only from the
    // first.
    EXPECT_NE(g_hySeen[1].pWork, nullptr);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    // Loaded and open: a second load changes nothing.
    EXPECT_EQ(EngLoadHyphenation(), 0);
    EXPECT_EQ(g_hySeen.size(), 2u);

    EngUnloadHyphenation();
    ASSERT_EQ(g_hySeen.size(), 3u);
    EXPECT_EQ(g_hySeen[2].wCode, kHyRequestClose);
    EXPECT_FALSE(EngHyphenationReady());
    EXPECT_EQ(PlatLibraryFind("PW10LDUS.dll"), nullptr);
    // Unloaded, a word is not hyphenated and the module hears nothing.
    BYTE abOut[kHyOutputCapacity] = {0xFF};
    // 1 means the word was not hyphenated. The output is still cleared, so the 0xFF in its first
    // byte becomes 0.
    EXPECT_EQ(EngHyphenateWord("word", abOut), 1);
    EXPECT_EQ(abOut[0], 0);
    EXPECT_EQ(g_hySeen.size(), 3u);
}

TEST_F(HyphenationTest, WordsAnswerByTheModulesResult)
{
    Install();
    ASSERT_EQ(EngLoadHyphenation(), 0);
    // Two different values, so that exchanging inner and outer in the request would be noticed.
    g_eng.wHyphenInner = 3;
    g_eng.wHyphenOuter = 9;
    struct ROW {
        WORD wResult;
        // 0 means hyphenated. Among the results tried, 0, 1, 10 and 31 give it, and the others
        // give 1, so the answer is not a simple threshold.
        int nAnswer;
    } rows[] = {{0, 0}, {1, 0}, {2, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 0}, {11, 1}, {24, 1}, {25, 1}, {30, 1}, {31, 0}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wResult);
        g_wHyWordResult = row.wResult;
        g_hySeen.clear();
        BYTE abOut[kHyOutputCapacity];
        // A filler other than 0 makes the clearing of the first byte visible.
        std::memset(abOut, 0xEE, sizeof abOut);
        static const char s_szWord[] = "hyphenation";
        EXPECT_EQ(EngHyphenateWord(s_szWord, abOut), row.nAnswer);
        EXPECT_EQ(abOut[0], 0);     // cleared before the request
        EXPECT_EQ(abOut[1], 'h');   // what the module wrote
        ASSERT_EQ(g_hySeen.size(), 1u);
        EXPECT_EQ(g_hySeen[0].wCode, kHyRequestHyphenate);
        // Compares addresses: the module works on the caller's word and buffer directly.
        EXPECT_EQ(g_hySeen[0].pInput, s_szWord);
        EXPECT_EQ(g_hySeen[0].pOutput, abOut);
        EXPECT_EQ(g_hySeen[0].wLanguage, kHyOutputCapacity);
        EXPECT_EQ(g_hySeen[0].wValue1, 3);
        EXPECT_EQ(g_hySeen[0].wValue2, 9);
    }
    // TearDown does not reset these two settings, so the test puts them back.
    g_eng.wHyphenInner = 0;
    g_eng.wHyphenOuter = 0;
}

// The second attempt fails like the first but shows no further message, so a user is not told
// again at every load.
TEST_F(HyphenationTest, AModuleThatCannotLoadIsReportedOncePerRun)
{
    SetText(HKEY_LOCAL_MACHINE, "Software\\Tavix\\Proofwell\\10", kSysProofLocationValue, m_strFolder);
    // Registered but without its file in the folder: not loaded.
    PlatRegisterComponent("PW10LDUS.dll", {{kSysHyphenEntry, Entry(&HyHandler)}});
    EXPECT_EQ(EngLoadHyphenation(), 1);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    // The message carries the full path that was tried, not just the file name.
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].strText, Message3817(m_strFolder + "PW10LDUS.dll"));
    EXPECT_EQ(EngLoadHyphenation(), 1);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_TRUE(g_hySeen.empty());
    EXPECT_EQ(PlatLibraryFind("PW10LDUS.dll"), nullptr);
}

TEST_F(HyphenationTest, LackOfMemoryIsFatalAsWell)
{
    Install();
    g_eng.wDocLanguage = WORD('U' | ('S' << 8));
    AppErrorClearFatal();
    PlatSetLoadFailureForTest("PW10LDUS.dll", ERROR_NOT_ENOUGH_MEMORY);
    // The file name differs from the one reported in other tests of this run only by folder,
    // which is the test's own.
    EXPECT_EQ(EngLoadHyphenation(), 1);
    // Running out of memory is recorded as a fatal error and is also shown in the message box; the
    // caller still gets the ordinary 1.
    EXPECT_EQ(AppErrorLastFatal(), kFatalLibraryNoMemory);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    AppErrorClearFatal();
}

// Both cases fail silently with 1, unlike a module file that cannot be loaded.
TEST_F(HyphenationTest, WithoutLocationOrEntryNothingLoads)
{
    EXPECT_EQ(EngLoadHyphenation(), 1);          // no "Location"
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    Install(/*bEntry=*/false);
    EXPECT_EQ(EngLoadHyphenation(), 1);          // no request entry: freed, no message
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    EXPECT_EQ(PlatLibraryFind("PW10LDUS.dll"), nullptr);
    EXPECT_TRUE(g_hySeen.empty());
}

// Here the library loads and the module itself refuses, so the message names the file the module
// reported, not the library.
TEST_F(HyphenationTest, AFailedOpenShowsTheNameTheModuleGave)
{
    Install();
    g_wHyOpenResult = 4;
    EXPECT_EQ(EngLoadHyphenation(), 1);
    EXPECT_FALSE(EngHyphenationReady());
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].strText, Message3817("hyphen-en.lex"));
    // The failed open must release the library, or the retry below would start with a reference
    // left over.
    EXPECT_EQ(PlatLibraryFind("PW10LDUS.dll"), nullptr);
    // Not a load failure: the next load tries again.
    g_wHyOpenResult = 0;
    EXPECT_EQ(EngLoadHyphenation(), 0);
}

// The flag 0x04 asks for the mark 0x10: 0x04 becomes 0x14, and 0x14 stays as it is. Without 0x04,
// as in 0x00 and 0x01, nothing is added.
TEST_F(HyphenationTest, ThePromptAnswersAndMarksItselfWhenAsked)
{
    struct ROW {
        BYTE bFlagsBefore;
        BYTE bFlagsAfter;
    } rows[] = {{0x00, 0x00}, {0x04, 0x14}, {0x01, 0x01}, {0x14, 0x14}};
    // Sets the result the dialog run will report, so no dialog waits for input and the prompt's
    // answer of 1 can be checked.
    g_dlgRunSeams.nResult = 1;
    for (const ROW& row : rows) {
        SCOPED_TRACE(int(row.bFlagsBefore));
        g_eng.bHyphenFlags = row.bFlagsBefore;
        EngSeamCallsClear();
        HYPHENPROMPT prompt;
        // The smallest useful prompt: a word of four letters with one possible break, at position
        // 2.
        prompt.word = {u'a', u'b', u'c', u'd'};
        prompt.breaks.resize(1);
        prompt.breaks[0].wPos = 2;
        EXPECT_EQ(EngHyphenationPrompt(&prompt), 1);
        EXPECT_EQ(g_eng.bHyphenFlags, row.bFlagsAfter);
        ASSERT_EQ(EngSeamCalls().size(), 1u);
        EXPECT_STREQ(EngSeamCalls()[0].pszName, "CHyphenDlg");
    }
    // The seams are global, so the default is restored for the tests that follow.
    g_dlgRunSeams = DLGRUNSEAMS{};
}

} // namespace
