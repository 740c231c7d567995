// com_test.cpp: GUID text, per-thread starts, the class-object table, declared type libraries
// and the module record of the program's component classes.
#include "platform/com/atlmodule.h"
#include "platform/com/comclass.h"
#include "platform/com/guid.h"
#include "platform/com/typelib.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr GUID kGuidA = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

// A class object that counts its references and answers IUnknown only.
struct COUNTEDOBJ final : IUnknown {
    // Starts at 1 for the test's own reference, so a count of 2 means that one other holder
    // exists.
    ULONG cRef = 1;
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!(riid == IID_IUnknown)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++cRef; }
    // Does not delete at 0: the objects are locals or globals, and the tests read cRef after
    // others have let go.
    ULONG Release() override { return --cRef; }
};

// Reads the key's unnamed value. A failed read gives "<missing>", which a comparison can tell from
// a value that is present but empty.
std::string ClassesRootText(const std::string& strKey)
{
    char sz[512];
    LONG cb = sizeof(sz);
    if (RegQueryValueA(HKEY_CLASSES_ROOT, strKey.c_str(), sz, &cb) != ERROR_SUCCESS)
        return "<missing>";
    return sz;
}

bool ClassesRootHas(const std::string& strKey)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

TEST(ComGuid, TextRoundTripAndRefusals)
{
    const std::string strText = ComGuidToString(kGuidA);
    EXPECT_EQ(strText, "{12345678-9ABC-DEF0-0123-456789ABCDEF}");
    GUID g = GUID_NULL;
    // Lower-case digits are read as well, although the writer gives upper case.
    ASSERT_TRUE(ComGuidFromString("{12345678-9abc-def0-0123-456789abcdef}", &g));
    EXPECT_TRUE(g == kGuidA);

    const struct {
        const char* name;
        const char* psz;
    } bad[] = {
        {"no braces", "12345678-9ABC-DEF0-0123-456789ABCDEF"},
        {"cut short", "{12345678-9ABC-DEF0-0123-456789ABCDE}"},
        {"trailing text", "{12345678-9ABC-DEF0-0123-456789ABCDEF}x"},
        {"dash misplaced", "{1234567-89ABC-DEF0-0123-456789ABCDEF}"},
        {"not hex", "{1234567G-9ABC-DEF0-0123-456789ABCDEF}"},
        {"empty", ""},
    };
    for (const auto& row : bad) {
        SCOPED_TRACE(row.name);
        // Starts as GUID_NULL, so the check after the call shows that a refused text leaves no
        // partly read GUID behind.
        GUID gOut = GUID_NULL;
        EXPECT_FALSE(ComGuidFromString(row.psz, &gOut));
        EXPECT_TRUE(gOut == GUID_NULL);
    }
}

TEST(ComGuid, EveryTextTheReaderAcceptsIsWrittenBackToTheSameGuid)
{
    // GUID texts stand in the registry files, where a person may edit them: whatever the reader
    // takes must come back from the writer as a text it takes again, for the same GUID, and
    // writing that GUID again must give the same text.
    const std::string seeds[] = {"{12345678-9abc-def0-0123-456789abcdef}", "{00000000-0000-0000-0000-000000000000}",
                                 "{FFFFFFFF-ffff-FfFf-fFfF-ffffffffffff}", ComGuidToString(kGuidA)};
    // Holds both ends of the digit range, hex letters in both cases, 'G' just past them, and the
    // punctuation. The '\0' cuts the text short, because check passes it on through c_str().
    const char kChars[] = {'0', '9', 'a', 'F', 'f', 'G', '-', '{', '}', ' ', '\0'};
    int nAccepted = 0, nRefused = 0;
    // Returns nothing, as ASSERT_TRUE needs; a failed assertion leaves this lambda but not the
    // loops that call it.
    auto check = [&](const std::string& strText) {
        GUID g = GUID_NULL;
        if (!ComGuidFromString(strText.c_str(), &g)) {
            ++nRefused;
            return;
        }
        ++nAccepted;
        const std::string strWritten = ComGuidToString(g);
        GUID gAgain = GUID_NULL;
        ASSERT_TRUE(ComGuidFromString(strWritten.c_str(), &gAgain)) << strText << " was written as " << strWritten;
        EXPECT_TRUE(gAgain == g) << strText << " read back differently from " << strWritten;
        EXPECT_EQ(ComGuidToString(gAgain), strWritten);
    };
    for (const std::string& strSeed : seeds) {
        SCOPED_TRACE(strSeed);
        check(strSeed);
        // Runs one past the last character, where the change becomes an append.
        for (size_t i = 0; i <= strSeed.size(); ++i) {
            for (char ch : kChars) {
                std::string strChanged = strSeed;
                if (i < strSeed.size())
                    strChanged[i] = ch;
                else
                    strChanged += ch;
                check(strChanged);
                // Inserting makes the text one longer, while the replacement above keeps its
                // length, so both wrong lengths and wrong characters are tried.
                check(strSeed.substr(0, i) + ch + strSeed.substr(i));
            }
        }
    }
    // Guards against an empty proof: a reader that refused everything would never reach the
    // round-trip checks. Each 38-character seed gives 1 + 39 * 11 * 2 = 859 texts, 3436 in all.
    EXPECT_GT(nAccepted, 100);
    EXPECT_GT(nRefused, 100);
}

TEST(ComInit, CountsPerThreadAndRefusesTheOtherMode)
{
    // Run on a thread of its own so that the counts start at 0 whatever ran before.
    std::thread([] {
        EXPECT_EQ(ComInitCount(), 0u);
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        // The refused start is not counted, so it needs no matching CoUninitialize.
        EXPECT_EQ(ComInitCount(), 2u);
        EXPECT_EQ(OleInitialize(nullptr), S_OK);
        // An OLE start counts as a COM start too. It answers S_OK although COM was already
        // running, as it is the thread's first OLE start.
        EXPECT_EQ(ComInitCount(), 3u);
        OleUninitialize();
        OleUninitialize();                               // no OLE start left: nothing
        // The surplus OleUninitialize must not use up one of the two CoInitialize counts.
        EXPECT_EQ(ComInitCount(), 2u);
        CoUninitialize();
        CoUninitialize();
        CoUninitialize();                                // one too many: nothing
        EXPECT_EQ(ComInitCount(), 0u);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);   // a new mode after the end
        CoUninitialize();
    }).join();
}

TEST(ComClassObjects, PublishedWithAReferenceUntilRevokedOrTheThreadsLastEnd)
{
    std::thread([] {
        COUNTEDOBJ obj;
        // Starts at a value other than 0 to show that the failed registration writes 0 to the
        // cookie.
        DWORD dwCookie = 99;
        EXPECT_EQ(CoRegisterClassObject(kGuidA, &obj, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &dwCookie),
                  CO_E_NOTINITIALIZED);
        EXPECT_EQ(dwCookie, 0u);
        EXPECT_EQ(obj.cRef, 1u);

        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        // The table may already hold other entries, so later checks compare with this count and
        // not with 0.
        const UINT cBefore = ComClassObjectCount();
        ASSERT_EQ(CoRegisterClassObject(kGuidA, &obj, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &dwCookie), S_OK);
        EXPECT_NE(dwCookie, 0u);
        EXPECT_EQ(obj.cRef, 2u);
        EXPECT_EQ(ComClassObjectCount(), cBefore + 1);

        IUnknown* pUnk = nullptr;
        EXPECT_EQ(CoGetClassObject(kGuidA, CLSCTX_INPROC_SERVER, nullptr, IID_IUnknown,
                                   reinterpret_cast<LPVOID*>(&pUnk)),
                  REGDB_E_CLASSNOTREG);                    // another context
        // CLSCTX_SERVER includes the local-server bit, so it overlaps the registered context; the
        // in-process request above shares no bit with it.
        ASSERT_EQ(CoGetClassObject(kGuidA, CLSCTX_SERVER, nullptr, IID_IUnknown, reinterpret_cast<LPVOID*>(&pUnk)),
                  S_OK);
        EXPECT_EQ(pUnk, &obj);
        EXPECT_EQ(obj.cRef, 3u);
        pUnk->Release();

        EXPECT_EQ(CoRevokeClassObject(dwCookie), S_OK);
        EXPECT_EQ(obj.cRef, 1u);
        EXPECT_EQ(CoRevokeClassObject(dwCookie), CO_E_OBJNOTREG);

        // A single-use registration answers once; the thread's last end revokes it.
        ASSERT_EQ(CoRegisterClassObject(kGuidA, &obj, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &dwCookie), S_OK);
        EXPECT_EQ(CoGetClassObject(kGuidA, CLSCTX_LOCAL_SERVER, nullptr, IID_IUnknown,
                                   reinterpret_cast<LPVOID*>(&pUnk)),
                  S_OK);
        pUnk->Release();
        EXPECT_EQ(CoGetClassObject(kGuidA, CLSCTX_LOCAL_SERVER, nullptr, IID_IUnknown,
                                   reinterpret_cast<LPVOID*>(&pUnk)),
                  REGDB_E_CLASSNOTREG);
        // The used-up registration is no longer found but still holds its reference: the test's 1
        // plus the table's 1. Ending the thread's last COM start gives that one back.
        EXPECT_EQ(obj.cRef, 2u);
        CoUninitialize();
        EXPECT_EQ(obj.cRef, 1u);
        EXPECT_EQ(ComClassObjectCount(), cBefore);
    }).join();
}

TEST(ComTypeLib, RegisteredUnderTheVersionAndRemovedWithIt)
{
    constexpr GUID kLib = {0x0A0B0C0D, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x44, 0x44, 0x44, 0x01}};
    const std::string strLib = "TypeLib\\" + ComGuidToString(kLib);
    EXPECT_EQ(ComRegisterTypeLib(kLib, "/opt/qm/quillmark.TLB", nullptr), TYPE_E_LIBNOTREGISTERED);
    EXPECT_FALSE(ClassesRootHas(strLib));

    // Declaring the library is what lets the same registration call, refused above, succeed. Major
    // version 10 becomes "a" in the key.
    ASSERT_TRUE(ComDeclareTypeLib({kLib, 10, 0, 0, "Test Type Library"}));
    ASSERT_EQ(ComRegisterTypeLib(kLib, "/opt/qm/quillmark.TLB", nullptr), S_OK);
    EXPECT_EQ(ClassesRootText(strLib + "\\a.0"), "Test Type Library");   // versions are hex
    EXPECT_EQ(ClassesRootText(strLib + "\\a.0\\0\\win32"), "/opt/qm/quillmark.TLB");
    EXPECT_EQ(ClassesRootText(strLib + "\\a.0\\FLAGS"), "0");
    // With no help directory given, the directory of the library's file is written.
    EXPECT_EQ(ClassesRootText(strLib + "\\a.0\\HELPDIR"), "/opt/qm");

    // Another version stays when one is removed; the library's key goes with the last.
    ASSERT_EQ(ComRegSetText(HKEY_CLASSES_ROOT, (strLib + "\\9.0\\0\\win32").c_str(), "/old.TLB"), ERROR_SUCCESS);
    // The language must match as well: the library was registered under language 0, so 0x409 is
    // refused and removes nothing.
    EXPECT_EQ(UnRegisterTypeLib(kLib, 10, 0, 0x409, SYS_WIN32), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(UnRegisterTypeLib(kLib, 10, 0, 0, SYS_WIN32), S_OK);
    EXPECT_FALSE(ClassesRootHas(strLib + "\\a.0"));
    EXPECT_TRUE(ClassesRootHas(strLib + "\\9.0\\0\\win32"));
    // Version 9 was never declared, only written to the registry, so removal goes by the keys
    // there.
    EXPECT_EQ(UnRegisterTypeLib(kLib, 9, 0, 0, SYS_WIN32), S_OK);
    EXPECT_FALSE(ClassesRootHas(strLib));
    EXPECT_EQ(UnRegisterTypeLib(kLib, 10, 0, 0, SYS_WIN32), TYPE_E_LIBNOTREGISTERED);
}

// The module record's fixture: a map of two classes whose updaters and makers log their calls.
std::vector<std::string> g_log;
// Globals, because the map holds plain function pointers and the makers get no context argument
// through which to reach an object.
COUNTEDOBJ g_cf1;
COUNTEDOBJ g_cf2;
constexpr CLSID kClass1 = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
constexpr CLSID kClass2 = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 12}};
constexpr GUID kModuleLib = {0x0A0B0C0D, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x44, 0x44, 0x44, 0x02}};
bool g_bFailMake2 = false;

HRESULT Update1(BOOL bRegister)
{
    g_log.push_back(bRegister ? "reg1" : "unreg1");
    return S_OK;
}
HRESULT Update2(BOOL bRegister)
{
    g_log.push_back(bRegister ? "reg2" : "unreg2");
    return S_OK;
}
HRESULT Make1(REFIID riid, LPVOID* ppv)
{
    g_log.push_back("make1");
    // QueryInterface adds the reference that the map then keeps, so the count goes from 1 to 2
    // before anything is published.
    return g_cf1.QueryInterface(riid, ppv);
}
HRESULT Make2(REFIID riid, LPVOID* ppv)
{
    g_log.push_back("make2");
    if (g_bFailMake2)
        return E_OUTOFMEMORY;
    return g_cf2.QueryInterface(riid, ppv);
}

class ComModuleTest : public ::testing::Test {
protected:
    // The log, counts and failure switch are globals that outlive a test, so they are reset here.
    // COM must be started before a test publishes class objects, which is refused on a thread
    // without a start.
    void SetUp() override
    {
        g_log.clear();
        g_cf1.cRef = 1;
        g_cf2.cRef = 1;
        g_bFailMake2 = false;
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        ASSERT_EQ(module.Init(map, reinterpret_cast<HINSTANCE>(&module), &kModuleLib), S_OK);
    }
    void TearDown() override
    {
        // Runs before CoUninitialize, so the module lets go of its class objects while COM is
        // still started. Some tests have called Term already, so a second call must do no harm.
        module.Term();
        CoUninitialize();
    }
    // The entry with a null class pointer ends the map. The module writes its registration cookies
    // into these entries, so the array cannot be const, and each test gets a fresh one with its
    // fixture.
    _ATL_OBJMAP_ENTRY map[3] = {
        {&kClass1, &Update1, &Make1, nullptr, 0},
        {&kClass2, &Update2, &Make2, nullptr, 0},
        {nullptr, nullptr, nullptr, nullptr, 0},
    };
    // Declared after map so that it is destroyed first; the module works on that array in place.
    CComModule module;
};

TEST_F(ComModuleTest, ClassObjectsPublishedOnceAndReleasedByTerm)
{
    EXPECT_EQ(module.cbSize, 0x84u);
    ASSERT_EQ(module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), S_OK);
    EXPECT_EQ(g_log, (std::vector<std::string>{"make1", "make2"}));
    EXPECT_NE(map[0].dwRegister, 0u);
    EXPECT_NE(map[1].dwRegister, 0u);
    EXPECT_EQ(g_cf1.cRef, 3u);                        // ours, the map's, the publication's

    // A second call publishes nothing twice.
    ASSERT_EQ(module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), S_OK);
    // Still 3: a repeated publication would have added a reference.
    EXPECT_EQ(g_cf1.cRef, 3u);

    ASSERT_EQ(module.RevokeClassObjects(), S_OK);
    EXPECT_EQ(map[0].dwRegister, 0u);
    // Revoking drops the publication's reference, 3 to 2; the map keeps its own until Term.
    EXPECT_EQ(g_cf1.cRef, 2u);
    module.Term();
    EXPECT_EQ(g_cf1.cRef, 1u);
    EXPECT_EQ(g_cf2.cRef, 1u);
    EXPECT_FALSE(module.IsInitialized());
}

TEST_F(ComModuleTest, AFailingMakerIsAnsweredAndTermStillReleasesTheRest)
{
    g_bFailMake2 = true;
    EXPECT_EQ(module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), E_OUTOFMEMORY);
    EXPECT_NE(map[0].dwRegister, 0u);                 // published before the failure: stays
    EXPECT_EQ(map[1].dwRegister, 0u);
    module.Term();
    // Term is called here without RevokeClassObjects, so it has to give back both the
    // publication's reference and the map's, 3 to 1.
    EXPECT_EQ(g_cf1.cRef, 1u);
    // After Term the module can be asked to start again, but a null instance handle is refused.
    EXPECT_EQ(module.Init(map, nullptr), E_INVALIDARG);
}

TEST_F(ComModuleTest, ServerRegistrationRunsTheUpdatersAndTheTypeLibrary)
{
    const std::string strLib = "TypeLib\\" + ComGuidToString(kModuleLib);
    // An undeclared library cannot be registered; the updaters ran first.
    EXPECT_EQ(module.RegisterServer(TRUE), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(g_log, (std::vector<std::string>{"reg1", "reg2"}));

    ASSERT_TRUE(ComDeclareTypeLib({kModuleLib, 1, 0, 0, "Module Library"}));
    // Matches no class in the map, so used as the class filter it keeps both updaters from
    // running.
    const CLSID kNone = GUID_NULL;
    g_log.clear();
    ASSERT_EQ(module.RegisterServer(TRUE, &kNone), S_OK);   // type library only
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(ClassesRootText(strLib + "\\1.0"), "Module Library");
    EXPECT_NE(ClassesRootText(strLib + "\\1.0\\0\\win32"), "<missing>");

    ASSERT_EQ(module.UnregisterServer(TRUE, &kClass2), S_OK);
    // The filter limits the updaters to the second class, but the type library is removed all the
    // same, and its key goes with its one version.
    EXPECT_EQ(g_log, (std::vector<std::string>{"unreg2"}));
    EXPECT_FALSE(ClassesRootHas(strLib));
}

TEST_F(ComModuleTest, LockCount)
{
    // Lock and Unlock return the count after the change. One lock is still held at the end, so
    // TearDown calls Term with a count of 1.
    EXPECT_EQ(module.Lock(), 1);
    EXPECT_EQ(module.Lock(), 2);
    EXPECT_EQ(module.Unlock(), 1);
    EXPECT_EQ(module.GetLockCount(), 1);
}

}  // namespace
