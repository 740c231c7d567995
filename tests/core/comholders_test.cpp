// comholders_test.cpp: the component holders against fake components published in the class
// table (and with none published), the international services object's item lists, and
// CAppInterface's unknown part.
#include "core/comholders.h"

#include "core/locale.h"
#include "support/seamcalls.h"
#include "platform/com/comclass.h"
#include "reference/intlsvc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every call a fake received: slot number and what the test checks of its arguments.
struct FAKECALL {
    // The vtable position as the fake's own Log call gives it, not something measured. The init
    // interface's slot 7 is logged as 107, so it can't be mistaken for slot 7 of the template
    // store.
    int nSlot;
    std::string strA;        // the first text argument (product name, or the server's text)
    std::string strB;        // the second text argument
    // Filled in whatever order each fake hands its numbers to Log, with the rest left 0. For the
    // store's Query they are count, value, l1 and l2, so a query with 3, 9, 7, 8 is checked at
    // indexes 0, 1 and 3.
    LONG_PTR alValues[4];
    // Compared by address only and never followed, which lets tests pass the address of a plain
    // int where a real call would carry an object.
    const void* pPointer;
};
// Shared by every fake and cleared in SetUp. Tests that go through several phases clear it again
// themselves, because they check exact sizes and positions.
std::vector<FAKECALL> g_calls;
// Raised and lowered by CFake's constructor and destructor, so a reference left over in a holder
// or a test shows as a nonzero count in TearDown.
int g_cLive = 0;             // fake objects alive

// A reference-counted base of the fakes.
template <typename ITF>
class CFake : public ITF {
public:
    CFake() { ++g_cLive; }
    virtual ~CFake() { --g_cLive; }
    // Follows the COM contract: the out pointer is null on failure, and a successful answer
    // carries a reference the caller must release. Just IUnknown and the one published interface
    // are answered.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == m_iid) {
            *ppv = static_cast<ITF*>(this);
            this->AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        // The new count is copied first because the member is gone once the object deletes itself.
        // The virtual destructor makes the delete reach the derived fake.
        const ULONG c = --m_cRef;
        if (c == 0)
            delete this;
        return c;
    }
    // Set by the make routine given to Publish, after construction and before the factory's query.
    // A new make routine must do the same, or the query for the component's own interface fails.
    IID m_iid{};

protected:
    // Starts at 0, not 1: the object belongs to nobody until CFakeFactory::CreateInstance takes
    // the first reference.
    ULONG m_cRef = 0;
};

// Records one call and builds its answer from the slot: slot 3 gives QM_HR(0x103) and slot 15
// gives QM_HR(0x10F). A test that sees that code come back knows the holder passed on the
// component's own result and did not make one up.
HRESULT Log(int nSlot, LPCSTR pszA = nullptr, LPCSTR pszB = nullptr, LONG_PTR l0 = 0, LONG_PTR l1 = 0,
            LONG_PTR l2 = 0, LONG_PTR l3 = 0, const void* p = nullptr)
{
    // A std::string can't be built from a null pointer, so null becomes a visible marker. That
    // also keeps a null argument distinct from an empty text.
    g_calls.push_back({nSlot, pszA ? pszA : "(null)", pszB ? pszB : "(null)", {l0, l1, l2, l3}, p});
    return QM_HR(0x00000100 + nSlot);   // a success code that names the slot
}

class CFakeAssistServer : public CFake<ISysAssistServer> {
public:
    // The stubs answer E_NOTIMPL without logging, so a holder that called one would show it
    // through its result and not through g_calls.
    HRESULT Reserved3() override { return E_NOTIMPL; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT Reserved6() override { return E_NOTIMPL; }
    void* Alloc(ULONG) override { return nullptr; }
    HRESULT Free(void*) override { return E_NOTIMPL; }
    HRESULT CloseDocument(DWORD) override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT GetPositionText(const BYTE*, LPSTR) override { return E_NOTIMPL; }
    HRESULT PutPositionText(LPCSTR, const BYTE*) override { return E_NOTIMPL; }
    HRESULT TranslateName(LPCSTR, LPSTR, ULONG) override { return E_NOTIMPL; }
    HRESULT GetState(void**, ULONG*) override { return E_NOTIMPL; }
    HRESULT Init(IUnknown* pApp, HWND hWndParent, LPCSTR pszLanguage, LPCSTR pszProduct, LONG_PTR l) override
    {
        // The language lands in strA and the product in strB, the window handle in alValues[0],
        // the last argument in alValues[1] and the application in pPointer. The assistant test
        // reads them back from those places.
        return Log(15, pszLanguage, pszProduct, reinterpret_cast<LONG_PTR>(hWndParent), l, 0, 0, pApp);
    }
    HRESULT OpenDocument(LONG, DWORD*) override { return E_NOTIMPL; }
    HRESULT SetPosition(LONG, LONG, LONG, LONG, RECT*) override { return E_NOTIMPL; }
    HRESULT AddStyleName(LPCSTR, LONG) override { return E_NOTIMPL; }
    HRESULT PutPositionText2(LPCSTR, const BYTE*) override { return E_NOTIMPL; }
    HRESULT Show(LONG) override { return E_NOTIMPL; }
    HRESULT Notify(LONG, LPCSTR, LPCSTR) override { return E_NOTIMPL; }
    HRESULT SelectDocument(DWORD) override { return E_NOTIMPL; }
    HRESULT Shutdown() override { return E_NOTIMPL; }
};

class CFakeTemplateStore : public CFake<ISysTemplateStore> {
public:
    HRESULT Call3(LPCSTR pszProduct, void* pData, LONG_PTR l1, LONG_PTR l2, LONG_PTR l3) override
    {
        return Log(3, pszProduct, nullptr, l1, l2, l3, 0, pData);
    }
    HRESULT Call4(LPCSTR pszProduct, void* pValue) override { return Log(4, pszProduct, nullptr, 0, 0, 0, 0, pValue); }
    HRESULT Query(LPCSTR pszProduct, LPCSTR pszLanguage, int nCount, void* pList, LONG_PTR lValue, LPCSTR pszText,
                  LONG_PTR l1, LONG_PTR l2) override
    {
        Log(5, pszProduct, pszLanguage, nCount, lValue, l1, l2, pList);
        // Log has room for two texts, so the third is joined to the language: "DE" and "Letters"
        // become "DE|Letters". The text must not be null here; the holder puts the product name in
        // its place before calling.
        g_calls.back().strB += std::string("|") + pszText;
        return QM_HR(0x105);
    }
    HRESULT Categories(LPCSTR pszProduct, char** ppszList) override
    {
        // The literal's own terminator supplies the last empty text, and sizeof counts it: 8 bytes
        // for Letters, 6 for Memos and 1 more make 15. Copying by strlen would lose everything
        // after the first name.
        static const char s_list[] = "Letters\0Memos\0";   // with the final empty text
        *ppszList = static_cast<char*>(CoTaskMemAlloc(sizeof s_list));
        // The block comes from the COM task allocator because ownership passes through the holder
        // to the caller, which frees it with CoTaskMemFree.
        std::memcpy(*ppszList, s_list, sizeof s_list);
        return Log(6, pszProduct);
    }
    HRESULT Call7(LPCSTR pszProduct, void* pValue, void* pRecord) override
    {
        // One pointer field checks two arguments: the value's address is logged only if the record
        // arrived too, so a lost record shows as a null pPointer.
        return Log(7, pszProduct, nullptr, 0, 0, 0, 0, pRecord == nullptr ? nullptr : pValue);
    }
    HRESULT Call8(void* pValue, void* pRecord, char** ppszText) override
    {
        *ppszText = nullptr;
        return Log(8, nullptr, nullptr, 0, 0, 0, 0, pRecord == nullptr ? nullptr : pValue);
    }
};

// The bar component, with or without the initialisation interface.
class CFakeBar : public CFake<ISysBarComponent>, public ISysComponentInit {
public:
    explicit CFakeBar(bool bInit) : m_bInit(bInit) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // The init interface lives in the second base, at another address than the bar interface,
        // so it needs its own cast. Without m_bInit the request falls through to the base class,
        // which refuses it.
        if (m_bInit && riid == kIidSysComponentInit) {
            *ppv = static_cast<ISysComponentInit*>(this);
            AddRef();
            return S_OK;
        }
        return CFake<ISysBarComponent>::QueryInterface(riid, ppv);
    }
    // Both bases declare AddRef and Release. Overriding them here sends calls through either
    // interface to the one count in CFake, so the object lives until the references taken through
    // both are gone.
    ULONG AddRef() override { return CFake<ISysBarComponent>::AddRef(); }
    ULONG Release() override { return CFake<ISysBarComponent>::Release(); }
    HRESULT Reserved3() override { return E_NOTIMPL; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT Reserved6() override { return E_NOTIMPL; }
    HRESULT Initialize(IUnknown* pProperties) override { return Log(107, nullptr, nullptr, 0, 0, 0, 0, pProperties); }
    HRESULT CreateBar(void* pDescription, HWND* phWnd) override
    {
        *phWnd = reinterpret_cast<HWND>(0x77);
        return Log(3, nullptr, nullptr, 0, 0, 0, 0, pDescription);
    }
    ULONG Refs() const { return m_cRef; }

private:
    bool m_bInit;
};

// A class object that makes fakes of one kind.
template <typename MAKE>
class CFakeFactory final : public IClassFactory {
public:
    // The make routine is a template parameter, so each lambda gives a separate factory type. That
    // is why the fixture needs a matching deleter for each one.
    CFakeFactory(IID iid, MAKE make) : m_iid(iid), m_make(make) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Constant answers, as the factory is not reference-counted: the fixture's m_factories owns
    // it, and no Release can destroy it.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown*, REFIID riid, void** ppv) override
    {
        IUnknown* p = m_make(m_iid);
        // A temporary reference held across the query. On success the count goes 0, 1, 2 and back
        // to 1, which is the caller's. If the interface is refused it goes 0, 1, 0 and the Release
        // destroys the object, so a failed creation leaks nothing.
        p->AddRef();
        const HRESULT hr = p->QueryInterface(riid, ppv);
        p->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    IID m_iid;
    MAKE m_make;
};

class ComHoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SUCCEEDED also accepts S_FALSE, the answer when COM is already initialised on this
        // thread. That still has to be balanced by the CoUninitialize in TearDown.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        g_calls.clear();
    }
    void TearDown() override
    {
        // The class objects are revoked while COM is still up. The factories themselves are
        // destroyed later, with the fixture's members, so the class table never points at a
        // deleted one.
        for (DWORD dw : m_cookies)
            CoRevokeClassObject(dw);
        CoUninitialize();
        EXPECT_EQ(g_cLive, 0);
    }
    template <typename MAKE>
    void Publish(REFCLSID rclsid, IID iid, MAKE make)
    {
        auto* pFactory = new CFakeFactory<MAKE>(iid, make);
        // Ownership is taken before the registration is tried, so the factory is freed even if the
        // assertion below fails. The deleter casts back to the concrete type, and having no
        // captures it converts to the plain function pointer that lets one vector hold every
        // factory type.
        m_factories.emplace_back(pFactory, [](IClassFactory* p) { delete static_cast<CFakeFactory<MAKE>*>(p); });
        DWORD dw = 0;
        ASSERT_EQ(CoRegisterClassObject(rclsid, pFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &dw), S_OK);
        m_cookies.push_back(dw);
    }
    void PublishStore()
    {
        Publish(kClsidSysTemplateStore, kIidSysTemplateStore, [](IID iid) -> IUnknown* {
            auto* p = new CFakeTemplateStore;
            p->m_iid = iid;
            return p;
        });
    }
    std::vector<DWORD> m_cookies;
    // Must outlive the registrations, which hold bare pointers to these objects.
    std::vector<std::unique_ptr<IClassFactory, void (*)(IClassFactory*)>> m_factories;
};

TEST_F(ComHoldersTest, WithoutComponentsEveryHolderAnswersItsFailure)
{
    SYSASSISTSERVER server{};
    EXPECT_EQ(SysAssistServerCreate(&server, nullptr, nullptr, "EN", "x", 3), E_FAIL);
    EXPECT_EQ(server.pServer, nullptr);

    SYSTEMPLATESTORE store{};
    int aList[2] = {};
    // A non-null marker, so the null found after SysTemplateStoreCategories proves that the holder
    // cleared the out pointer on failure.
    char* pszList = reinterpret_cast<char*>(0x1);
    char* pszText = nullptr;
    // Not created yet: the query has no result to report.
    EXPECT_EQ(SysTemplateStoreQuery(&store, 2, aList, 0, nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(SysTemplateStoreCreate(&store, "DE", kSysProductName), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(SysTemplateStoreCall3(&store, aList, 1, 2, 3), E_FAIL);
    EXPECT_EQ(SysTemplateStoreCall4(&store, aList), E_FAIL);
    // The same query that gave E_FAIL before the creation now gives the creation's error: the
    // holder keeps that result and Query reports it, while the other store calls answer a plain
    // E_FAIL.
    EXPECT_EQ(SysTemplateStoreQuery(&store, 2, aList, 0, nullptr, 0, 0), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(SysTemplateStoreCategories(&store, &pszList), E_FAIL);
    EXPECT_EQ(pszList, nullptr);
    EXPECT_EQ(SysTemplateStoreCall7(&store, aList, aList), E_FAIL);
    EXPECT_EQ(SysTemplateStoreCall8(&store, aList, aList, &pszText), E_FAIL);
    SysTemplateStoreRelease(&store);

    SYSCOMPONENT bar{};
    HWND hWnd = nullptr;
    EXPECT_EQ(SysBarComponentCall(&bar, aList, &hWnd), REGDB_E_CLASSNOTREG);
    // Asked twice to show that a failed creation leaves the holder in a state where the next call
    // still reports the error.
    EXPECT_EQ(SysBarComponentCall(&bar, aList, &hWnd), REGDB_E_CLASSNOTREG);
    SysComponentRelease(&bar);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ComHoldersTest, AssistServerStartsWithTheApplicationInterface)
{
    Publish(kClsidSysAssistServer, kIidSysAssistServer, [](IID iid) -> IUnknown* {
        auto* p = new CFakeAssistServer;
        p->m_iid = iid;
        return p;
    });
    SYSASSISTSERVER server{};
    auto* pApp = new CAppInterface;
    // The application object starts with no references, so the test takes one for itself.
    // Otherwise a balanced AddRef and Release during the creation would delete it.
    pApp->AddRef();
    const HWND hWndParent = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(SysAssistServerCreate(&server, pApp, hWndParent, "DE", "panel", 13), QM_HR(0x10F));
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].nSlot, 15);
    EXPECT_EQ(g_calls[0].pPointer, pApp);
    EXPECT_EQ(g_calls[0].strA, "DE");
    EXPECT_EQ(g_calls[0].strB, "panel");
    EXPECT_EQ(g_calls[0].alValues[0], 0x1234);
    EXPECT_EQ(g_calls[0].alValues[1], 13);
    // Kept aside because SysAssistServerClear drops the holder's pointer while the reference stays
    // counted. Without this copy nobody could release the server, and TearDown would find it
    // alive.
    ISysAssistServer* pServer = server.pServer;
    ASSERT_NE(pServer, nullptr);
    SysAssistServerClear(&server);   // forgets without releasing
    EXPECT_EQ(server.pServer, nullptr);
    EXPECT_EQ(g_cLive, 1);
    pServer->Release();
    pApp->Release();
}

TEST_F(ComHoldersTest, TemplateStoreCallsPassProductLanguageAndArguments)
{
    PublishStore();
    SYSTEMPLATESTORE store{};
    ASSERT_EQ(SysTemplateStoreCreate(&store, "DE", kSysProductName), S_OK);
    int aList[3] = {};
    int nValue = 0;
    int aRecord[2] = {};
    char* pszText = nullptr;

    // Argument checks come before the store hears anything.
    struct ROW {
        const char* name;
        HRESULT hr;
    } rows[] = {
        {"count without list", SysTemplateStoreQuery(&store, 3, nullptr, 0, nullptr, 0, 0)},
        {"list without count", SysTemplateStoreQuery(&store, 0, aList, 0, nullptr, 0, 0)},
        {"null value", SysTemplateStoreCall4(&store, nullptr)},
        {"null categories", SysTemplateStoreCategories(&store, nullptr)},
        {"call 7 without record", SysTemplateStoreCall7(&store, &nValue, nullptr)},
        {"call 7 without value", SysTemplateStoreCall7(&store, nullptr, aRecord)},
        {"call 8 without text", SysTemplateStoreCall8(&store, &nValue, aRecord, nullptr)},
        {"call 8 without record", SysTemplateStoreCall8(&store, &nValue, nullptr, &pszText)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.hr, E_INVALIDARG);
    }
    EXPECT_TRUE(g_calls.empty());

    EXPECT_EQ(SysTemplateStoreCall3(&store, aList, 1, 2, 3), QM_HR(0x103));
    EXPECT_EQ(SysTemplateStoreCall4(&store, &nValue), QM_HR(0x104));
    EXPECT_EQ(SysTemplateStoreQuery(&store, 3, aList, 9, nullptr, 7, 8), QM_HR(0x105));
    // Zero entries with a null list is a valid pair. Only a mismatch, a count without a list or a
    // list without a count, is refused.
    EXPECT_EQ(SysTemplateStoreQuery(&store, 0, nullptr, 9, "Letters", 7, 8), QM_HR(0x105));
    EXPECT_EQ(SysTemplateStoreCall7(&store, &nValue, aRecord), QM_HR(0x107));
    EXPECT_EQ(SysTemplateStoreCall8(&store, &nValue, aRecord, &pszText), QM_HR(0x108));
    ASSERT_EQ(g_calls.size(), 6u);
    EXPECT_EQ(g_calls[0].nSlot, 3);
    EXPECT_EQ(g_calls[0].strA, "Quillmark");
    EXPECT_EQ(g_calls[0].pPointer, aList);
    EXPECT_EQ(g_calls[0].alValues[2], 3);
    EXPECT_EQ(g_calls[1].strA, "Quillmark");
    EXPECT_EQ(g_calls[2].nSlot, 5);
    EXPECT_EQ(g_calls[2].strA, "Quillmark");
    EXPECT_EQ(g_calls[2].strB, "DE|Quillmark");   // language first, the product for a null text
    EXPECT_EQ(g_calls[2].alValues[0], 3);
    EXPECT_EQ(g_calls[2].alValues[1], 9);
    EXPECT_EQ(g_calls[2].alValues[3], 8);
    EXPECT_EQ(g_calls[3].strB, "DE|Letters");
    EXPECT_EQ(g_calls[4].pPointer, &nValue);
    EXPECT_EQ(g_calls[5].nSlot, 8);
    EXPECT_EQ(g_calls[5].strA, "(null)");          // slot 8 gets no product name

    char* pszList = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(SysTemplateStoreCategories(&store, &pszList), QM_HR(0x106));
    ASSERT_NE(pszList, nullptr);
    std::vector<std::string> names;
    // Steps over each text and its terminator, and stops at the empty text that closes the list:
    // offset 0 is Letters, 8 is Memos and 14 is the end.
    for (const char* p = pszList; *p != '\0'; p += std::strlen(p) + 1)
        names.emplace_back(p);
    EXPECT_EQ(names, (std::vector<std::string>{"Letters", "Memos"}));
    CoTaskMemFree(pszList);

    SysTemplateStoreRelease(&store);
    EXPECT_EQ(store.pStore, nullptr);
    EXPECT_EQ(SysTemplateStoreCall3(&store, aList, 1, 2, 3), E_FAIL);
    // With the store released nothing is called, yet the query answers S_OK, since releasing keeps
    // the stored creation result.
    EXPECT_EQ(SysTemplateStoreQuery(&store, 0, nullptr, 0, nullptr, 0, 0), S_OK);   // the creation's result
}

TEST_F(ComHoldersTest, TheRunsStoreIsMadeOnceWithTheSuiteLanguageAndTheProduct)
{
    PublishStore();
    SYSTEMPLATESTORE* pStore = SysTemplateStoreGlobal();
    ASSERT_NE(pStore, nullptr);
    // The second call must give the same record and not a new one, as its callers share one store
    // for the whole run.
    EXPECT_EQ(SysTemplateStoreGlobal(), pStore);
    EXPECT_TRUE(pStore->bCreateTried);
    EXPECT_STREQ(pStore->pszProduct, "Quillmark");
    char szSuite[16] = {};
    SysGetSuiteLanguage(szSuite);
    EXPECT_STREQ(pStore->szLanguage, szSuite);
    // Whichever store it holds goes before the class table is emptied.
    SysTemplateStoreRelease(pStore);
}

TEST_F(ComHoldersTest, ComponentCreationInitialisesThroughItsInitInterface)
{
    // Static so that the lambda reads it at each creation: changing it switches the kind of the
    // next bar made, with no need to publish the class again.
    static bool s_bInit = true;
    Publish(kClsidSysBarComponent, kIidSysBarComponent, [](IID iid) -> IUnknown* {
        auto* p = new CFakeBar(s_bInit);
        p->m_iid = iid;
        // CFakeBar reaches IUnknown through two bases, so a direct conversion would be ambiguous;
        // going through the bar interface picks one.
        return static_cast<ISysBarComponent*>(p);
    });
    for (bool bInit : {true, false}) {
        SCOPED_TRACE(bInit ? "with init" : "without init");
        s_bInit = bInit;
        g_calls.clear();
        SYSCOMPONENT bar{};
        int description = 0;
        HWND hWnd = nullptr;
        EXPECT_EQ(SysBarComponentCall(&bar, &description, &hWnd), QM_HR(0x103));
        EXPECT_EQ(hWnd, reinterpret_cast<HWND>(0x77));
        EXPECT_EQ(SysBarComponentCall(&bar, &description, &hWnd), QM_HR(0x103));   // made once
        // Two bar calls log two entries, plus one initialisation if the interface is offered. A
        // component made again for the second call would log a second initialisation and give 4.
        ASSERT_EQ(g_calls.size(), bInit ? 3u : 2u);
        if (bInit) {
            EXPECT_EQ(g_calls[0].nSlot, 107);           // slot 7 of the init interface
            EXPECT_EQ(g_calls[0].pPointer, nullptr);    // the property object every caller passes
        }
        EXPECT_EQ(g_calls.back().pPointer, &description);
        EXPECT_EQ(bar.pInit != nullptr, bInit);
        SysComponentRelease(&bar);
        // The holder has pointers to both interfaces when the init one exists. A live object here
        // would mean that only one of the two references was released.
        EXPECT_EQ(g_cLive, 0);
    }

    // The creation directly, with a property object.
    s_bInit = true;
    g_calls.clear();
    IUnknown* pObject = nullptr;
    ISysComponentInit* pInit = nullptr;
    // Only its address matters: it stands in for a property object and is passed along and logged,
    // never called through.
    int properties = 0;
    EXPECT_EQ(SysComponentCreate(kClsidSysBarComponent, kIidSysBarComponent, &pObject, &pInit,
                                 reinterpret_cast<IUnknown*>(&properties)),
              S_OK);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].pPointer, &properties);
    // Both pointers refer to one object and each holds its own reference, so both must be released
    // before the fake goes away.
    pInit->Release();
    pObject->Release();
    EXPECT_EQ(SysComponentCreate(kClsidSysBarComponent, kIidSysBarComponent, nullptr, &pInit, nullptr), E_INVALIDARG);
    EXPECT_EQ(SysComponentCreate(kClsidSysAutoTextStore, kIidSysAutoTextStore, &pObject, &pInit, nullptr),
              REGDB_E_CLASSNOTREG);
    // The test itself doesn't reset pInit after releasing it above, so the null has to come from
    // the creation calls clearing their out pointer.
    EXPECT_EQ(pInit, nullptr);
}

// An item that names its own interface.
class CTestItem : public CSysIntlItem {
public:
    explicit CTestItem(IUnknown* p) : m_p(p) {}
    // Hands out the pointer without adding a reference. The tests use addresses of plain ints
    // here, so nothing may call through the result.
    IUnknown* IntlInterface() override { return m_p; }

private:
    IUnknown* m_p;
};

TEST(IntlItems, EntriesBecomeTheirInterfacesAndANullEntryStops)
{
    RefIntlSetCannotMake(false);
    int a = 0, b = 0;
    CTestItem itemA(reinterpret_cast<IUnknown*>(&a));
    CTestItem itemB(reinterpret_cast<IUnknown*>(&b));
    void* apItems[2] = {&itemA, &itemB};
    EngSeamCallsClear();
    // The array is rewritten in place: each entry goes in as an item and comes out as that item's
    // interface, before the services are called once for the whole array.
    EXPECT_EQ(SysIntlPassItems(apItems, 2, 1, 2, 3), S_OK);
    EXPECT_EQ(apItems[0], &a);
    EXPECT_EQ(apItems[1], &b);
    ASSERT_EQ(EngSeamCalls().size(), 1u);
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "INTLSERVICES::PassItems");
    EXPECT_EQ(EngSeamCalls()[0].lValue, 2);

    void* apWithNull[3] = {&itemA, nullptr, &itemB};
    EngSeamCallsClear();
    // The null at index 1 stops the pass with index 0 already converted and not put back, so after
    // a failure the array holds a mixture. The services are not called at all.
    EXPECT_EQ(SysIntlPassItems(apWithNull, 3, 0, 0, 0), E_FAIL);
    EXPECT_EQ(apWithNull[0], &a);       // replaced before the stop
    EXPECT_EQ(apWithNull[2], &itemB);   // never reached
    EXPECT_TRUE(EngSeamCalls().empty());
}

class CCountingApp : public CAppInterface {
public:
    // Counts deletions so that the test can tell when the last Release destroys the object without
    // touching freed memory.
    ~CCountingApp() override { ++s_cDeleted; }
    HRESULT RunCommands(LPCSTR pszText) override
    {
        // Keeps the pointer and not a copy, so the test can tell a text that was passed through
        // from one that was duplicated.
        m_pszSeen = pszText;
        return QM_HR(0x42);
    }
    LPCSTR m_pszSeen = nullptr;
    static int s_cDeleted;
};
int CCountingApp::s_cDeleted = 0;

TEST(AppInterface, UnknownPartAndSlotThirteen)
{
    // The counter is static and outlives each object, so it is reset for a run that repeats the
    // test in the same process.
    CCountingApp::s_cDeleted = 0;
    auto* pApp = new CCountingApp;
    EXPECT_EQ(pApp->RefCount(), 0u);
    struct ROW {
        const char* name;
        IID iid;
        bool bAnswers;
    } rows[] = {{"IUnknown", IID_IUnknown, true}, {"IDispatch", IID_IDispatch, true},
                {"IClassFactory", IID_IClassFactory, false}, {"the init interface", kIidSysComponentInit, false}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A non-null marker again: a refused interface must overwrite it with null.
        void* pv = reinterpret_cast<void*>(0x1);
        const ULONG cBefore = pApp->RefCount();
        EXPECT_EQ(pApp->QueryInterface(row.iid, &pv), row.bAnswers ? S_OK : E_NOINTERFACE);
        EXPECT_EQ(pv, row.bAnswers ? static_cast<void*>(static_cast<IAppObject*>(pApp)) : nullptr);
        EXPECT_EQ(pApp->RefCount(), cBefore + (row.bAnswers ? 1 : 0));
    }
    // The test never calls AddRef. These two references come from the successful IUnknown and
    // IDispatch queries, and the two Release calls at the end give them back.
    EXPECT_EQ(pApp->RefCount(), 2u);

    static const char s_szCommands[] = "Bold";
    // The base class passes RunCommands2 on to the overridden RunCommands, whose result 0x42 comes
    // back unchanged.
    EXPECT_EQ(pApp->RunCommands2(s_szCommands), QM_HR(0x42));
    EXPECT_EQ(pApp->m_pszSeen, s_szCommands);   // the same pointer, unchanged
    // The idle slot does nothing; the others need the assistant's manager, and there is none.
    EngSeamCallsClear();
    EXPECT_EQ(pApp->Idle(), S_OK);
    EXPECT_EQ(pApp->SetValue("a", "b", "c"), E_FAIL);
    EXPECT_TRUE(EngSeamCalls().empty());

    // The count goes from 2 to 1 and the object must survive; the next Release takes it to 0 and
    // deletes it, after which pApp may no longer be used.
    EXPECT_EQ(pApp->Release(), 1u);
    EXPECT_EQ(CCountingApp::s_cDeleted, 0);
    EXPECT_EQ(pApp->Release(), 0u);
    EXPECT_EQ(CCountingApp::s_cDeleted, 1);
}

} // namespace
