// broker_test.cpp: the object broker's client against a recording fake broker: variants, the
// calls of references and file-dialog objects, the registration of the broker's libraries, the
// process data repository and the worker thread.
#include "core/broker.h"

#include "core/namespaces.h"
#include "files/brokerui.h"
#include "support/dlgsupport.h"
#include "looptest.h"
#include "platform/com/comclass.h"
#include "platform/filetest.h"
#include "platform/maker/ofob/ofobint.h"
#include "platform/win/heap.h"
#include "platform/win/library.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/version.h"
#include "platform/win/waithelp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>
#include <mutex>

namespace {

// ---- The recording fake broker -----------------------------------------------------------------

std::mutex g_logLock;
// The worker thread logs as well as the test's own thread, so the log is touched only with
// g_logLock held. A test compares the whole vector, so a call too many or in another order fails
// it just as a missing one does.
std::vector<std::string> g_log;
// Guarded by g_logLock too. Entries stay after their object has gone; a new object at the same
// address replaces the name when it registers itself.
std::map<const void*, std::string> g_names;      // every face of every fake, by pointer
// Raised by the constructor of CFake and lowered by its last Release. TearDown expects 0, so a
// reference leaked anywhere in a test shows up there.
std::atomic<int> g_cLiveFakes{0};

// A caller builds its text before the lock is taken here. That matters because NameOf takes the
// same non-recursive mutex while such a text is being put together.
void Log(const std::string& str)
{
    std::lock_guard<std::mutex> guard(g_logLock);
    g_log.push_back(str);
}

// Hands over the lines and leaves the log empty in one locked step, so that each expectation sees
// just the calls since the previous take. Called with its result unused, it discards the lines of
// a preparation.
std::vector<std::string> TakeLog()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    return std::exchange(g_log, {});
}

// A registered pointer gives its name, a null pointer "null" and an unknown one "?". A log line
// therefore shows which object was passed without containing an address that changes from run to
// run.
std::string NameOf(const void* p)
{
    std::lock_guard<std::mutex> guard(g_logLock);
    const auto it = g_names.find(p);
    return it != g_names.end() ? it->second : (p == nullptr ? "null" : "?");
}

// Assigns rather than inserts, so an address used again by a later object gets the newer name.
void Name(const void* p, const std::string& str)
{
    std::lock_guard<std::mutex> guard(g_logLock);
    g_names[p] = str;
}

// Lower-case digits without a prefix: 0x80000002 becomes "80000002". Cookies that are addresses
// are formatted by this same function on the expecting side, so both texts agree.
std::string Hex(ULONG_PTR u)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%llx", static_cast<unsigned long long>(u));
    return sz;
}

// What the fakes' runs do: answer, or wait for the gate first.
struct FAKERUN {
    LONG lAnswer = -7;                           // -7: leave the result as the caller set it
    HANDLE hGate = nullptr;                      // waited on before answering when set
    HANDLE hRan = nullptr;                       // set when a run begins
};
// SetUp puts the defaults back before each test. The worker reads it without a lock, so a test
// fills in the handles before it starts the thread.
FAKERUN g_run;
HANDLE g_hFactoryGate = nullptr;                 // CoGetClassObject of the dialog class waits here

// One fake object: a file-dialog object and a broker item at once.
class CFake final : public IOfobFileDialog, public IMoniker {
public:
    // The object starts with one reference, which belongs to its creator. The moniker face is a
    // second base with an address of its own, so it is registered beside the other faces;
    // otherwise NameOf would answer "?" when an item is passed on as a moniker.
    explicit CFake(std::string strName) : m_strName(std::move(strName))
    {
        ++g_cLiveFakes;
        Name(static_cast<IOfobFileDialog*>(this), m_strName);
        Name(static_cast<IOfobProps*>(this), m_strName);
        Name(static_cast<IMoniker*>(this), m_strName);
    }
    // IUnknown, the property face and the dialog face are all answered with one pointer, so the
    // identity of the object is the same whichever face is asked. Only IMoniker gets the other
    // base. A refused interface leaves null and takes no reference.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IMoniker)
            *ppv = static_cast<IMoniker*>(this);
        else if (riid == IID_IUnknown || riid == IID_IOfobProps || riid == IID_IOfobFileDialog)
            *ppv = static_cast<IOfobFileDialog*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // Atomic, because the worker and the test's thread can both hold references.
    ULONG AddRef() override { return ++m_cRef; }
    // The new count is kept in a local, since the member is gone once the object has deleted
    // itself. The live count drops before the delete.
    ULONG Release() override
    {
        const ULONG c = --m_cRef;
        if (c == 0) {
            --g_cLiveFakes;
            delete this;
        }
        return c;
    }
    // The combined entry for reading and writing: kOfobRead reads from the store and any other
    // operation writes to it. It shows in the log as "Access", which tells it apart from
    // GetProperty and PutProperty, although all three work on the same m_props.
    HRESULT Access(DWORD dwOp, DWORD d1, DWORD d2, DWORD dwPropId, VARIANT* pvar) override
    {
        Log(m_strName + ".Access(" + std::to_string(dwOp) + "," + std::to_string(d1) + "," + std::to_string(d2) + "," +
            Hex(dwPropId) + ")");
        return dwOp == kOfobRead ? m_props.Get(dwPropId, pvar) : m_props.Put(dwPropId, pvar);
    }
    HRESULT PropertyType(DWORD dwPropId, VARTYPE* pvt) override { return m_props.Type(dwPropId, pvt); }
    // Takes no reference on the peer. The counts a test checks on its owner thus come from the
    // broker's client alone.
    HRESULT Connect(ULONG_PTR cookie, DWORD dwFlags, IUnknown* pPeer) override
    {
        Log(m_strName + ".Connect(" + Hex(cookie) + "," + std::to_string(dwFlags) + "," + NameOf(pPeer) + ")");
        return S_OK;
    }
    HRESULT Disconnect(ULONG_PTR cookie, DWORD dwFlags) override
    {
        Log(m_strName + ".Disconnect(" + Hex(cookie) + "," + std::to_string(dwFlags) + ")");
        return S_OK;
    }
    // The order counts: the call is logged with the result the caller preset, then hRan announces
    // the run, then the gate is awaited. A test can so learn that the worker is inside the run
    // while it is still held there.
    HRESULT Run(HWND hWnd, DWORD dwMode, LONG* plResult) override
    {
        Log(m_strName + ".Run(" + std::string(hWnd != nullptr ? "window" : "null") + "," + std::to_string(dwMode) + "," +
            std::to_string(*plResult) + ")");
        if (g_run.hRan != nullptr)
            SetEvent(g_run.hRan);
        if (g_run.hGate != nullptr)
            WaitForSingleObject(g_run.hGate, INFINITE);
        // With the default of -7 the caller's own preset stays, which is how a test sees the -1
        // that a run starts from.
        if (g_run.lAnswer != -7)
            *plResult = g_run.lAnswer;
        return S_OK;
    }
    // Defined below CFakeEnum, whose complete type it needs.
    HRESULT EnumItems(DWORD dwKind, IUnknown** ppEnum) override;
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT GetProperty(DWORD dwPropId, VARIANT* pvar) override
    {
        Log(m_strName + ".Get(" + Hex(dwPropId) + ")");
        return m_props.Get(dwPropId, pvar);
    }
    // The type is logged as a decimal number: a text is 8194, which is VT_ARRAY (8192) plus VT_I2
    // (2), an item-ID list 8209, which is 8192 plus VT_UI1 (17), and an interface 13. The cast to
    // ULONG keeps a negative number at eight digits, so -1 would read "ffffffff".
    HRESULT PutProperty(DWORD dwPropId, const VARIANT* pvar) override
    {
        // A number is logged with its value in hexadecimal.
        Log(m_strName + ".Put(" + Hex(dwPropId) + "," + std::to_string(pvar->vt) +
            (pvar->vt == VT_I4 ? "=" + Hex(ULONG(pvar->lVal)) : std::string()) + ")");
        return m_props.Put(dwPropId, pvar);
    }
    HRESULT BindToStorage(IBindCtx*, IMoniker*, REFIID, void**) override { return E_NOTIMPL; }
    // Logs whether a bind context arrived rather than which one. The text comes from the task
    // allocator and is the caller's to free with CoTaskMemFree.
    HRESULT GetDisplayName(IBindCtx* pbc, IMoniker*, LPOLESTR* ppsz) override
    {
        Log(m_strName + ".GetDisplayName(" + std::string(pbc != nullptr ? "bindctx" : "null") + ")");
        *ppsz = ComTaskStrDup(u"shown");
        return S_OK;
    }
    ULONG Refs() const { return m_cRef; }
    COfobPropStore& Props() { return m_props; }

private:
    // Private, so that a fake ends only through Release and cannot be put on the stack or deleted
    // by a test.
    ~CFake() = default;
    std::atomic<ULONG> m_cRef{1};
    std::string m_strName;
    // Each fake has its own store, so a value written to one object is not seen through another.
    COfobPropStore m_props;
};

// Hands out a fixed list of fake items.
class CFakeEnum final : public IEnumMoniker {
public:
    // Takes over one reference of each item in the list; the caller must not release those
    // afterwards.
    explicit CFakeEnum(std::vector<CFake*> items) : m_items(std::move(items)) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!(riid == IID_IUnknown || riid == IID_IEnumMoniker)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IEnumMoniker*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    // The last release gives back the item references taken over at construction, whether or not
    // an item was ever handed out.
    ULONG Release() override
    {
        const ULONG c = --m_cRef;
        if (c == 0) {
            for (CFake* p : m_items)
                static_cast<IMoniker*>(p)->Release();
            delete this;
        }
        return c;
    }
    // Goes on from where the last call stopped, and gives each item handed out a reference of its
    // own. Of three items, a first request for two gets both and S_OK; a second one gets the last
    // item, a count of 1 and S_FALSE. The count is written without a check, so pcFetched must not
    // be null.
    HRESULT Next(ULONG celt, IMoniker** rgelt, ULONG* pcFetched) override
    {
        ULONG c = 0;
        for (; c < celt && m_i < m_items.size(); ++c, ++m_i) {
            rgelt[c] = static_cast<IMoniker*>(m_items[m_i]);
            rgelt[c]->AddRef();
        }
        *pcFetched = c;
        return c == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT Reset() override { return E_NOTIMPL; }
    HRESULT Clone(IEnumMoniker**) override { return E_NOTIMPL; }

private:
    std::atomic<ULONG> m_cRef{1};
    std::vector<CFake*> m_items;
    size_t m_i = 0;
};

std::vector<CFake*> g_enumItems;                 // what the next EnumItems hands out (references taken)

// The exchange moves the prepared items into the enumerator and empties the list. A second call
// without new preparation yields an enumerator with no items.
HRESULT CFake::EnumItems(DWORD dwKind, IUnknown** ppEnum)
{
    Log(m_strName + ".EnumItems(" + std::to_string(dwKind) + ")");
    *ppEnum = static_cast<IEnumMoniker*>(new CFakeEnum(std::exchange(g_enumItems, {})));
    return S_OK;
}

// A class factory that is a global object: its count is only watched and never ends it. The kind
// given at construction becomes the name of each fake it makes and so the first word of that
// fake's log lines.
class CFakeFactory final : public IClassFactory {
public:
    explicit CFakeFactory(std::string strKind) : m_strKind(std::move(strKind)) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // The wait comes before a reference is taken, and only in the dialog factory. The thread
        // that fetches the dialog's factory is held here until the gate opens, while the item
        // factory goes on answering.
        if (m_strKind == "dlg" && g_hFactoryGate != nullptr)
            WaitForSingleObject(g_hFactoryGate, INFINITE);
        if (!(riid == IID_IUnknown || riid == IID_IClassFactory)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    // Does not delete at zero, since the object is static. TearDown checks that the count is back
    // at 1.
    ULONG Release() override { return --m_cRef; }
    // The new fake has one reference, the query adds the caller's, and the release drops the
    // first. If the query fails, that same release destroys the fake, so neither path leaks.
    HRESULT CreateInstance(IUnknown*, REFIID riid, void** ppv) override
    {
        Log("factory.Create(" + m_strKind + ")");
        auto* pFake = new CFake(m_strKind);
        const HRESULT hr = static_cast<IMoniker*>(pFake)->QueryInterface(riid, ppv);
        static_cast<IMoniker*>(pFake)->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
    ULONG Refs() const { return m_cRef; }

private:
    std::atomic<ULONG> m_cRef{1};                // the test's own, never dropped
    std::string m_strKind;
};

// These two serve every test, so a reference kept by one test would disturb the next; that is why
// their counts are checked each time.
CFakeFactory g_dlgFactory("dlg");
CFakeFactory g_itemFactory("item");

// An owner that records its connections.
class COwner final : public IOfobProps {
public:
    // Registers itself, so that the fakes log this peer as "owner". The count starts at 1 for the
    // test's own hold: a count of 2 means that one party holds it.
    COwner() { Name(static_cast<IOfobProps*>(this), "owner"); }
    // Refuses every interface, so the client has to work with the very pointer it was given.
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_cRef; }
    // Owners live on a test's stack, so reaching zero must not delete anything.
    ULONG Release() override { return --m_cRef; }
    HRESULT Access(DWORD, DWORD, DWORD, DWORD, VARIANT*) override { return E_NOTIMPL; }
    HRESULT PropertyType(DWORD, VARTYPE*) override { return E_NOTIMPL; }
    // Together with Disconnect this logs the owner's half of a connection. The cookie seen here is
    // the address of the reference or wrapper that made it.
    HRESULT Connect(ULONG_PTR cookie, DWORD dwFlags, IUnknown* pPeer) override
    {
        Log("owner.Connect(" + Hex(cookie) + "," + std::to_string(dwFlags) + "," + NameOf(pPeer) + ")");
        return S_OK;
    }
    HRESULT Disconnect(ULONG_PTR cookie, DWORD dwFlags) override
    {
        Log("owner.Disconnect(" + Hex(cookie) + "," + std::to_string(dwFlags) + ")");
        return S_OK;
    }
    ULONG Refs() const { return m_cRef; }

private:
    std::atomic<ULONG> m_cRef{1};
};

// The fake broker published in the class table for each test, and everything cleared after.
class Broker : public ::testing::Test {
protected:
    // COM has to be initialised before classes are registered, and our own broker withdrawn before
    // the fakes take its place. The log is emptied last, so that nothing from the preparation
    // reaches a test's first expectation.
    void SetUp() override
    {
        CoInitialize(nullptr);
        OfobRevoke();                            // a start-up in this process may have published ours
        Publish();
        TakeLog();
        g_run = FAKERUN{};
    }
    // The order matters. The worker is stopped first, and waited for, because a stop can return
    // while a worker is still running. Only then are the cached factories flushed and the classes
    // withdrawn, as both hold references to the two global factories. The counts are checked after
    // that, when nothing else should hold them.
    void TearDown() override
    {
        SysBrokerThreadStop();
        EXPECT_TRUE(WaitUntil([] { return SysBrokerLiveWorkers() == 0; }));
        SysBrokerFlushFactories();
        Revoke();
        CoUninitialize();
        SysBrokerSetProgramPathForTest(nullptr);
        EXPECT_EQ(g_cLiveFakes, 0) << "a fake object was not released";
        EXPECT_EQ(g_dlgFactory.Refs(), 1u);
        EXPECT_EQ(g_itemFactory.Refs(), 1u);
        PlatHeapFailReset();
    }
    // Keeps the cookies that Revoke needs. Registering again without a Revoke in between would
    // overwrite them and leave the first registrations in the table. A failed ASSERT in here
    // leaves this function only, not the test that called it.
    void Publish()
    {
        ASSERT_EQ(CoRegisterClassObject(CLSID_OfobFileDialog, &g_dlgFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &m_adwCookie[0]),
                  S_OK);
        ASSERT_EQ(CoRegisterClassObject(CLSID_OfobItem, &g_itemFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &m_adwCookie[1]),
                  S_OK);
    }
    // Clearing each cookie makes a second call do nothing. Tests withdraw the fakes themselves and
    // TearDown then calls this again.
    void Revoke()
    {
        for (DWORD& dw : m_adwCookie) {
            if (dw != 0)
                CoRevokeClassObject(dw);
            dw = 0;
        }
    }
    // The dialog class first, then the item class; 0 stands for not registered.
    DWORD m_adwCookie[2] = {};
};

// ---- Variants -------------------------------------------------------------------------------------

TEST(BrokerVariants, ValuesTravelInTheBrokersShapes)
{
    const RECT rc{1, -2, 300, 400};
    // These 7 bytes and the two-byte terminator give the 9 elements expected below. In the same
    // way "héllo" is five UTF-16 units and its zero, so 6.
    LPITEMIDLIST pidl = ShItemMake(kShItemFile, "abc");      // 7 bytes and the terminator
    struct ROW {
        const char* name;
        std::function<HRESULT(VARIANT*)> put;
        VARTYPE vt;
        ULONG cElements;
    } rows[] = {
        {"a text with its terminator", [](VARIANT* p) { return SysVariantPutText(p, u"héllo"); }, VT_ARRAY | VT_I2, 6},
        {"an item-ID list", [&](VARIANT* p) { return SysVariantPutIdList(p, pidl); }, VT_ARRAY | VT_UI1, 9},
        {"a rectangle", [&](VARIANT* p) { return SysVariantPutRect(p, &rc); }, VT_ARRAY | VT_I4, 4},
        {"a pair of reals", [](VARIANT* p) { return SysVariantPutRealPair(p, 1.5, -2.25); }, VT_ARRAY | VT_R8, 2},
        {"a number", [](VARIANT* p) { return SysVariantPutInt(p, -5); }, VT_I4, 0},
        {"a truth value", [](VARIANT* p) { return SysVariantPutBool(p, 7); }, VT_I4, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        VARIANT var;
        VariantInit(&var);
        ASSERT_EQ(row.put(&var), S_OK);
        EXPECT_EQ(var.vt, row.vt);
        if ((var.vt & VT_ARRAY) != 0) {
            // The element size recorded in the array must agree with the table. The mask takes
            // VT_ARRAY off first: 0x2002 becomes 2, the type VT_I2.
            EXPECT_EQ(var.parray->rgsabound[0].cElements, row.cElements);
            EXPECT_EQ(SafeArrayGetElemsize(var.parray), SysVariantElementSize(var.vt & VT_TYPEMASK));
        }
        VariantClear(&var);
    }
    // And back.
    VARIANT var;
    VariantInit(&var);
    WCHAR awch[16];
    SysVariantPutText(&var, u"héllo");
    ASSERT_EQ(SysVariantGetWide(&var, awch, 16), S_OK);
    EXPECT_EQ(std::u16string(awch), u"héllo");
    ASSERT_EQ(SysVariantGetWide(&var, awch, 3), S_OK);       // cut to the buffer and terminated
    EXPECT_EQ(std::u16string(awch), u"hé");
    RECT rcBack{};
    SysVariantPutRect(&var, &rc);
    ASSERT_EQ(SysVariantGetRect(&var, &rcBack), S_OK);
    EXPECT_EQ(rcBack.left, 1);
    EXPECT_EQ(rcBack.bottom, 400);
    // Starts at 5, so that the 1 read back can only come from the call. Any non-zero truth value,
    // here 7, comes back as 1.
    BOOL b = 5;
    SysVariantPutBool(&var, 7);
    ASSERT_EQ(SysVariantGetBool(&var, &b), S_OK);
    EXPECT_EQ(b, 1);
    LPITEMIDLIST pBack = nullptr;
    SysVariantPutIdList(&var, pidl);
    // The list read back is an allocation of its own, which is why it is freed apart from pidl.
    ASSERT_EQ(SysVariantGetIdList(&var, &pBack), S_OK);
    ASSERT_EQ(ILGetSize(pBack), ILGetSize(pidl));
    EXPECT_EQ(std::memcmp(pBack, pidl, ILGetSize(pidl)), 0);
    ILFree(pBack);
    // An interface is held while the variant holds it.
    IBindCtx* pbc = nullptr;
    // The count starts at 1 and the variant adds one, so AddRef answers 3. The Release brings it
    // to 2, clearing the variant to 1, and the last Release to 0, which shows that the variant
    // held exactly one reference.
    CreateBindCtx(0, &pbc);
    SysVariantPutUnknown(&var, pbc);
    EXPECT_EQ(var.vt, VT_UNKNOWN);
    EXPECT_EQ(pbc->AddRef(), 3u);
    pbc->Release();
    VariantClear(&var);
    EXPECT_EQ(pbc->Release(), 0u);
    ILFree(pidl);
}

// The size argument of SysVariantGetArray goes in as the room in the buffer and comes back as the
// bytes needed. The refusals are tried one at a time, each with the other conditions met, so that
// each result has a single cause.
TEST(BrokerVariants, ElementSizesAndTheChecksOfAnArrayRead)
{
    const std::pair<VARTYPE, ULONG> sizes[] = {
        {VT_I2, 2}, {VT_BOOL, 2}, {VT_I4, 4}, {VT_R4, 4}, {VT_BSTR, 4}, {VT_DISPATCH, 4}, {VT_ERROR, 4},
        {VT_UNKNOWN, 4}, {VT_R8, 8}, {VT_CY, 8}, {VT_DATE, 8}, {VT_VARIANT, 16}, {VT_UI1, 1}, {VT_UI2, 0},
    };
    // BSTR, dispatch and unknown count as 4 bytes whatever the size of a pointer in the build.
    // VT_UI2 gives 0, although the signed VT_I2 gives 2.
    for (const auto& [vt, cb] : sizes) {
        SCOPED_TRACE(vt);
        EXPECT_EQ(SysVariantElementSize(vt), cb);
    }
    VARIANT var;
    VariantInit(&var);
    SysVariantPutText(&var, u"abc");                          // 4 elements of 2 bytes
    BYTE ab[16];
    // There is room enough here, so the refusal that follows comes from the type alone.
    ULONG cb = sizeof ab;
    EXPECT_EQ(SysVariantGetArray(&var, VT_UI1, ab, &cb), TYPE_E_TYPEMISMATCH);
    // One byte short of 4 elements of 2 bytes: the call fails and reports 8, and exactly 8 is then
    // enough.
    cb = 7;
    EXPECT_EQ(SysVariantGetArray(&var, VT_I2, ab, &cb), TYPE_E_BUFFERTOOSMALL);
    EXPECT_EQ(cb, 8u);
    cb = 8;
    EXPECT_EQ(SysVariantGetArray(&var, VT_I2, ab, &cb), S_OK);
    // An array of the right type whose element size differs from the table's is refused.
    var.parray->cbElements = 4;
    cb = sizeof ab;
    EXPECT_EQ(SysVariantGetArray(&var, VT_I2, ab, &cb), TYPE_E_TYPEMISMATCH);
    // Put back, so that the clearing below finds the array as it was made.
    var.parray->cbElements = 2;
    LONG l = 0;
    EXPECT_EQ(SysVariantGetInt(&var, &l), TYPE_E_TYPEMISMATCH);
    VariantClear(&var);
    // An item-ID list from outside must end inside its bytes.
    const BYTE abBad[4] = {9, 0, 'F', 'x'};
    // The first two bytes announce an item of 9 bytes in an array of only 4, so walking the list
    // would leave the data.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, sizeof abBad);
    std::memcpy(psa->pvData, abBad, sizeof abBad);
    var.vt = VT_ARRAY | VT_UI1;
    var.parray = psa;
    // Not null beforehand, so that the null afterwards shows the failing call cleared its output.
    LPITEMIDLIST pidl = reinterpret_cast<LPITEMIDLIST>(1);
    EXPECT_EQ(SysVariantGetIdList(&var, &pidl), E_INVALIDARG);
    EXPECT_EQ(pidl, nullptr);
    // The variant owns the array by now, so this frees it too.
    VariantClear(&var);
}

// ---- References ------------------------------------------------------------------------------------

TEST_F(Broker, AReferenceResolvesConnectsAndTellsEveryoneWhenItGoes)
{
    COwner owner;
    // Made on the heap, so that its end can be placed between two looks at the log.
    auto* pRef = new CSysBrokerRef(u"@DADedadar", &owner);
    EXPECT_EQ(pRef->GetStatus(), S_OK);
    ASSERT_NE(pRef->GetItem(), nullptr);
    EXPECT_EQ(owner.Refs(), 2u);
    // The reference uses its own address as the cookie towards the owner, while the item is given
    // a fixed one.
    const std::string strRef = Hex(reinterpret_cast<ULONG_PTR>(pRef));
    // Each side is told of the other: first the item learns of the owner, then the owner of the
    // item. The name is written only after both connections stand.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "factory.Create(item)",
                             "item.Connect(80000002,256,owner)",
                             "owner.Connect(" + strRef + ",512,item)",
                             "item.Access(2,0,0,10402)",
                         }));
    // Reads and writes go through slot 3; 0x2200B travels as 0x22024.
    WCHAR awch[8];
    // A buffer of 8 takes seven characters and the terminator, so the ten of "@DADedadar" are cut
    // and the call still succeeds.
    EXPECT_EQ(SysBrokerRefGetWide(pRef, kOfobPropName, awch, 8), S_OK);
    EXPECT_EQ(std::u16string(awch), u"@DADeda");
    EXPECT_EQ(SysBrokerRefSetWide(pRef, kOfobPropAlias, u"x"), S_OK);
    LONG l = 0;
    // The alias was stored as text. The read does reach the item, as the third log line shows, and
    // the wrong type is noticed in what it answered.
    EXPECT_EQ(SysBrokerRefGetInt(pRef, kOfobPropAlias, &l), TYPE_E_TYPEMISMATCH);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"item.Access(1,0,0,10402)", "item.Access(2,0,0,22024)",
                                                   "item.Access(1,0,0,22024)"}));
    // A reference that has an item does not accept another, not even the same one.
    EXPECT_EQ(SysBrokerSetItem(pRef, pRef->GetItem()), E_UNEXPECTED);
    LPWSTR pszShown = nullptr;
    EXPECT_EQ(SysBrokerGetDisplayName(pRef, nullptr, &pszShown), S_OK);     // a bind context of its own
    CoTaskMemFree(pszShown);
    TakeLog();
    delete pRef;
    // The owner is told first and the item second, the reverse of connecting. The item's cookie
    // ends in 1 here, where connecting used 2.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"owner.Disconnect(" + strRef + ",512)",
                                                   "item.Disconnect(80000001,256)"}));
    EXPECT_EQ(owner.Refs(), 1u);
}

TEST_F(Broker, TakingAndPuttingTheItem)
{
    CSysBrokerRef ref(u"@DADedadar", nullptr);
    // Taking moves the reference out to the caller and leaves the object empty, which is what
    // allows an item to be set again.
    IMoniker* pItem = SysBrokerTakeItem(&ref);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(ref.GetItem(), nullptr);
    EXPECT_EQ(SysBrokerSetItem(&ref, pItem), S_OK);
    pItem->Release();                                        // the reference holds its own now
    // The pointer is still valid after the release above only because the reference keeps the item
    // alive.
    EXPECT_EQ(SysBrokerSetItem(&ref, pItem), E_UNEXPECTED);
    CSysBrokerRef empty("", nullptr);                        // no item class answers... it does: resolved
    EXPECT_NE(empty.GetItem(), nullptr);
}

// Runs against the broker of this program. The fakes are withdrawn first so that the class lookups
// reach the real classes, and the real ones are withdrawn at the end so that they do not stay for
// the next test.
TEST_F(Broker, AnItemOfOurOwnBrokerNamesAFileAndReadsIt)
{
    Revoke();
    ASSERT_EQ(OfobPublish(), S_OK);
    const std::string strFile = TestFolder() + "/note.txt";
    TestWriteFile(strFile, "hello");
    CSysBrokerRef ref(strFile.c_str(), nullptr);
    ASSERT_EQ(ref.GetStatus(), S_OK);
    LPWSTR pszName = nullptr;
    ASSERT_EQ(SysBrokerGetDisplayName(&ref, nullptr, &pszName), S_OK);
    const std::u16string wsName = pszName;
    CoTaskMemFree(pszName);
    // The prefix is 23 characters long: 10 for "@DADedadar", a backslash, 11 for ":MyComputer" and
    // a second backslash.
    EXPECT_EQ(wsName.substr(0, 23), u"@DADedadar\\:MyComputer\\");
    char szName[512];
    ASSERT_EQ(SysBrokerRefGetText(&ref, kOfobPropName, szName, sizeof szName), S_OK);
    // The prefix already ends in a separator, so the path's leading slash is dropped; the slashes
    // further on stay as they are. "/t/note.txt" would end in "\t/note.txt".
    EXPECT_EQ(std::string(szName), "@DADedadar\\:MyComputer\\" + strFile.substr(1));
    IStream* pStream = nullptr;
    ASSERT_EQ(SysBrokerBindToStorage(&ref, nullptr, IID_IStream, reinterpret_cast<void**>(&pStream)), S_OK);
    char ach[16] = {};
    ULONG cbRead = 0;
    // Sixteen bytes are asked for and five exist, and a short read is reported as S_FALSE, not as
    // an error.
    EXPECT_EQ(pStream->Read(ach, sizeof ach, &cbRead), S_FALSE);
    EXPECT_EQ(std::string(ach, cbRead), "hello");
    pStream->Release();
    // A name whose file does not exist yet still names it; its storage is missing.
    CSysBrokerRef fresh((TestFolder() + "/new.txt").c_str(), nullptr);
    // The name resolves because its folder exists. The missing file is noticed only when the
    // storage is opened.
    ASSERT_EQ(fresh.GetStatus(), S_OK);
    EXPECT_EQ(SysBrokerBindToStorage(&fresh, nullptr, IID_IStream, reinterpret_cast<void**>(&pStream)), STG_E_FILENOTFOUND);
    // A name with nothing existing does not resolve.
    CSysBrokerRef none(u"@DADedadar\\Nowhere\\x", nullptr);
    EXPECT_EQ(none.GetStatus(), MK_E_SYNTAX);
    EXPECT_EQ(none.GetItem(), nullptr);
    OfobRevoke();
}

// What an item tells of the file or folder it names: paths, title, existence and attributes.
TEST_F(Broker, AnItemOfOurOwnBrokerTellsOfItsFile)
{
    // As in the test before, the fakes make way for our own classes, since the properties here
    // must come from real files.
    Revoke();
    ASSERT_EQ(OfobPublish(), S_OK);
    const std::string strFolder = TestFolder();
    const std::string strFile = strFolder + "/props.qmd";
    const std::string strLocked = strFolder + "/locked.qmd";
    TestWriteFile(strFile, "x");
    TestWriteFile(strLocked, "y");
    // Without write permission for anyone, the file must show the read-only attribute next to the
    // normal one.
    ASSERT_EQ(chmod(strLocked.c_str(), 0444), 0);
    struct ROW { const char* name; std::string path; LONG lExists; LONG lAttributes; };
    const ROW rows[] = {
        {"a file", strFile, 1, kOfobAttrNormal},
        {"a read-only file", strLocked, 1, kOfobAttrNormal | kOfobAttrReadOnly},
        {"a folder", strFolder, 1, kOfobAttrFolder},
        {"a file still to be made", strFolder + "/new.qmd", 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CSysBrokerRef ref(r.path.c_str(), nullptr);
        ASSERT_EQ(ref.GetStatus(), S_OK);
        // Starts at -1, a value no row expects, so a call that succeeds without writing would be
        // noticed.
        LONG l = -1;
        ASSERT_EQ(SysBrokerRefGetInt(&ref, kOfobPropExists, &l), S_OK);
        EXPECT_EQ(l, r.lExists);
        ASSERT_EQ(SysBrokerRefGetInt(&ref, kOfobPropAttributes, &l), S_OK);
        EXPECT_EQ(l, r.lAttributes);
        char sz[512];
        ASSERT_EQ(SysBrokerRefGetText(&ref, kOfobPropFileName, sz, sizeof sz), S_OK);
        EXPECT_EQ(std::string(sz), r.path);
        ASSERT_EQ(SysBrokerRefGetText(&ref, kOfobPropAltName, sz, sizeof sz), S_OK);
        EXPECT_EQ(std::string(sz), r.path);
        ASSERT_EQ(SysBrokerRefGetText(&ref, kOfobPropTitle, sz, sizeof sz), S_OK);
        // The title is what follows the last slash, the extension included.
        EXPECT_EQ(std::string(sz), r.path.substr(r.path.rfind('/') + 1));
    }
    // The shared name is the virtual path, which names the item again.
    CSysBrokerRef ref(strFile.c_str(), nullptr);
    char sz[512];
    ASSERT_EQ(SysBrokerRefGetText(&ref, kOfobPropSharedName, sz, sizeof sz), S_OK);
    EXPECT_EQ(std::string(sz).rfind("@DADedadar\\:MyComputer\\", 0), 0u) << sz;
    CSysBrokerRef again(sz, nullptr);
    char szAgain[512];
    // Going from path to shared name and back must end at the same path, which shows that the
    // virtual form loses nothing here.
    ASSERT_EQ(SysBrokerRefGetText(&again, kOfobPropFileName, szAgain, sizeof szAgain), S_OK);
    EXPECT_EQ(std::string(szAgain), strFile);
    OfobRevoke();
}

// ---- File-dialog objects ------------------------------------------------------------------------------

TEST_F(Broker, AnObjectIsMadeConnectedNamedAndRunOnce)
{
    COwner owner;
    SYSBROKEROBJ obj;
    // Only prepares the structure; the fake factory is not asked until the object is created.
    SysBrokerObjInit(&obj, &owner, nullptr);
    ASSERT_EQ(SysBrokerObjCreate(&obj, u"start.qmd"), S_OK);
    const std::string strWrap = Hex(reinterpret_cast<ULONG_PTR>(&obj));
    // The object is connected in both directions before its start name is written, with the
    // wrapper's address as the owner's cookie.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"factory.Create(dlg)", "dlg.Connect(80000002,256,owner)",
                                                   "owner.Connect(" + strWrap + ",512,dlg)", "dlg.Put(2200d,8194)"}));
    // A wrapper that has an object refuses to make a second one.
    EXPECT_EQ(SysBrokerObjCreate(&obj, nullptr), E_UNEXPECTED);

    // The first run gives the shared bind context first; the result starts at -1.
    IBindCtx* pbc = nullptr;
    // The slot takes a reference of its own and hands back whatever it held before, which then
    // belongs to the caller. So the old content is released here, and after it the local
    // reference.
    CreateBindCtx(0, &pbc);
    if (IUnknown* pOld = SysRepoSet(kSysRepoBindCtxSlot, pbc); pOld != nullptr)
        pOld->Release();
    pbc->Release();
    // The fake leaves the result alone on this run, so the preset -1 comes back.
    EXPECT_EQ(SysBrokerObjRun(&obj, nullptr, 3), -1);
    g_run.lAnswer = 1;
    EXPECT_EQ(SysBrokerObjRun(&obj, nullptr, 4), 1);
    // The bind context is written once, before the first run, and not again before the second.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"dlg.Put(2201a,13)", "dlg.Run(null,3,-1)", "dlg.Run(null,4,-1)"}));

    SysBrokerObjRelease(&obj);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"owner.Disconnect(" + strWrap + ",512)", "dlg.Disconnect(80000001,256)"}));
    EXPECT_EQ(owner.Refs(), 1u);
    // After the release there is no object, so running and reading both answer E_UNEXPECTED; the
    // run delivers it as its result.
    EXPECT_EQ(SysBrokerObjRun(&obj, nullptr, 0), E_UNEXPECTED);
    VARIANT var;
    VariantInit(&var);
    EXPECT_EQ(SysBrokerObjGet(&obj, kOfobPropFlags, &var), E_UNEXPECTED);
    // Lets go of the bind context that was put into the repository slot above.
    SysBrokerFlushFactories();
}

TEST_F(Broker, PropertiesAreRemappedCombinedCutAndTurnedIntoPaths)
{
    const std::string strFolder = TestFolder();
    std::filesystem::create_directories(strFolder + "/in");
    SYSBROKEROBJ obj;
    SysBrokerObjInit(&obj, nullptr, nullptr);
    ASSERT_EQ(SysBrokerObjCreate(&obj, nullptr), S_OK);
    // The two flag properties are written apart, but reading the second returns both combined:
    // 0x10 | 0x300 = 0x310. The log further down shows the two reads behind that one call.
    EXPECT_EQ(SysBrokerObjSetInt(&obj, kOfobPropFlags, 0x10), S_OK);
    EXPECT_EQ(SysBrokerObjSetInt(&obj, kOfobPropFlags2, 0x300), S_OK);
    EXPECT_EQ(SysBrokerSetProperty(&obj, kOfobPropAlias, "alias text"), S_OK);
    // Widened one byte at a time, which fits as long as the folder's path is plain ASCII.
    EXPECT_EQ(SysBrokerObjSetWide(&obj, kOfobPropPath, std::u16string(strFolder.begin(), strFolder.end()).append(u"/in").c_str()),
              S_OK);
    TakeLog();

    LONG l = 0;
    ASSERT_EQ(SysBrokerObjGetInt(&obj, kOfobPropFlags2, &l), S_OK);
    EXPECT_EQ(l, 0x310);
    char sz[64];
    ASSERT_EQ(SysBrokerObjGetText(&obj, kOfobPropAlias, sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "alias text");
    WCHAR awch[6];
    // Reads by the number the alias is stored under, and so finds the text written through
    // kOfobPropAlias. Six units hold "alias" and the terminator.
    ASSERT_EQ(SysBrokerObjGetWide(&obj, 0x22024, awch, 6), S_OK);
    EXPECT_EQ(std::u16string(awch), u"alias");
    // A text of any length is read whole.
    const std::string strLong(6000, 'z');
    ASSERT_EQ(SysBrokerSetProperty(&obj, 0x22040, strLong.c_str()), S_OK);
    // Larger than the text, and filled with zeros, so the length has to be measured with strlen
    // instead of size().
    std::string strBack(7000, '\0');
    ASSERT_EQ(SysBrokerObjGetText(&obj, 0x22040, strBack.data(), UINT(strBack.size())), S_OK);
    EXPECT_EQ(std::strlen(strBack.c_str()), strLong.size());
    // 6000 characters need 6001 bytes with the terminator. The narrow read fails then, whereas the
    // wide read above cuts the text and succeeds.
    EXPECT_EQ(SysBrokerObjGetText(&obj, 0x22040, strBack.data(), 6000), TYPE_E_BUFFERTOOSMALL);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"dlg.Get(2202a)", "dlg.Get(2200)", "dlg.Get(22024)", "dlg.Get(22024)",
                                                   "dlg.Put(22040,8194)", "dlg.Get(22040)", "dlg.Get(22040)"}));

    // The path property holds an item-ID list: as text it is the virtual path, 0x33000 the plain one.
    VARIANT var;
    VariantInit(&var);
    // Read as a variant the property gives the bytes of the item-ID list; only the text reads
    // below turn it into a path.
    ASSERT_EQ(SysBrokerObjGet(&obj, kOfobPropPlainPath, &var), S_OK);
    EXPECT_EQ(var.vt, VT_ARRAY | VT_UI1);
    VariantClear(&var);
    char szPath[512];
    ASSERT_EQ(SysBrokerObjGetText(&obj, kOfobPropPlainPath, szPath, sizeof szPath), S_OK);
    EXPECT_EQ(std::string(szPath), strFolder + "/in");
    ASSERT_EQ(SysBrokerObjGetText(&obj, kOfobPropPath, szPath, sizeof szPath), S_OK);
    EXPECT_EQ(std::string(szPath), "@DADedadar\\:MyComputer\\" + strFolder.substr(1) + "/in");
    EXPECT_EQ(SysBrokerObjGetText(&obj, kOfobPropPath, szPath, 8), TYPE_E_BUFFERTOOSMALL);
    // The path follows the same rule as the other texts: the narrow read just above fails for lack
    // of room, and this wide one cuts.
    ASSERT_EQ(SysBrokerObjGetWide(&obj, kOfobPropPath, awch, 6), S_OK);
    EXPECT_EQ(std::u16string(awch), u"@DADe");

    // Writing the bind context marks it as given: a run then writes it no more.
    IBindCtx* pbc = nullptr;
    // The variant takes its own reference. Clearing it and releasing the local one leaves this
    // test with none.
    CreateBindCtx(0, &pbc);
    VARIANT varBc;
    VariantInit(&varBc);
    SysVariantPutUnknown(&varBc, pbc);
    EXPECT_EQ(SysBrokerObjPut(&obj, kOfobPropBindCtx, &varBc), S_OK);
    VariantClear(&varBc);
    pbc->Release();
    EXPECT_TRUE(obj.bBindCtxGiven);
    TakeLog();
    SysBrokerObjRun(&obj, nullptr, 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"dlg.Run(null,0,-1)"}));
    SysBrokerObjRelease(&obj);
}

TEST_F(Broker, ChosenItemsAreWrappedAndAFailedWrapReleasesTheRest)
{
    COwner owner;
    SYSBROKEROBJ obj;
    SysBrokerObjInit(&obj, &owner, nullptr);
    ASSERT_EQ(SysBrokerObjCreate(&obj, nullptr), S_OK);
    // Each fake comes with one reference, which the enumerator takes over, so the test does not
    // release them itself.
    for (const char* psz : {"a", "b", "c"})
        g_enumItems.push_back(new CFake(psz));
    SYSBROKERENUM* pEnum = nullptr;
    ASSERT_EQ(SysBrokerObjEnum(&obj, 2, &pEnum), S_OK);
    CSysBrokerRef* apRefs[3] = {};
    // A value that cannot be right, so that the count read later must have been written by the
    // call.
    ULONG cFetched = 99;
    // The temporary array, then one reference per item: the second reference cannot be made.
    PlatHeapFailAt(ComTaskHeap(), 3);
    // The first allocation is the array, the second the reference for "a" and the third, for "b",
    // fails. One finished reference is handed out with S_FALSE; the items "b" and "c" are let go,
    // which TearDown confirms through the live count.
    EXPECT_EQ(SysBrokerNextItems(pEnum, 3, apRefs, &cFetched), S_FALSE);
    // Ended at once, so that the checks and the release calls below can allocate again.
    PlatHeapFailReset();
    EXPECT_EQ(cFetched, 1u);
    ASSERT_NE(apRefs[0], nullptr);
    EXPECT_EQ(NameOf(apRefs[0]->GetItem()), "a");
    EXPECT_EQ(owner.Refs(), 3u);                             // the wrapper's and the reference's
    // References handed out belong to the caller and are deleted one by one.
    delete apRefs[0];
    SysBrokerEnumRelease(pEnum);
    SysBrokerObjRelease(&obj);
    EXPECT_EQ(owner.Refs(), 1u);
    EXPECT_EQ(SysBrokerNextItems(nullptr, 1, apRefs, &cFetched), E_UNEXPECTED);
}

// ---- Registration of the broker's libraries ----------------------------------------------------------

std::function<void()> g_onRegister;              // what the first library's registration does
// Index 0 counts registrations of the first library, index 1 those of the second.
int g_nRegisterCalls[2] = {};

// Takes the place of the library's DllRegisterServer. That entry has no parameters, so what it
// should do comes in through the global g_onRegister.
HRESULT FakeRegisterFirst()
{
    ++g_nRegisterCalls[0];
    if (g_onRegister)
        g_onRegister();
    return S_OK;
}

HRESULT FakeRegisterSecond()
{
    ++g_nRegisterCalls[1];
    return S_OK;
}

// The only export of a library that loads but lacks the registration entry.
LONG_PTR FakeOther() { return 0; }

// Begins with the classes withdrawn and a program path two folders below the root. Registering the
// first library publishes the fakes, so an object can be made only after that registration has
// run.
class BrokerRegistration : public Broker {
protected:
    void SetUp() override
    {
        // The base publishes the fakes and is followed by a Revoke, so that each test starts with
        // a class table that lacks them.
        Broker::SetUp();
        Revoke();
        m_strRoot = TestFolder();
        std::filesystem::create_directories(m_strRoot + "/a/b");
        SysBrokerSetProgramPathForTest((m_strRoot + "/a/b/prog").c_str());
        g_nRegisterCalls[0] = g_nRegisterCalls[1] = 0;
        g_onRegister = [this] { Publish(); };
    }
    void TearDown() override
    {
        PlatUnregisterComponent(kSysBrokerLib1);
        PlatUnregisterComponent(kSysBrokerLib2);
        // The stored function captured this test object, so it has to go before the object does.
        g_onRegister = nullptr;
        Broker::TearDown();
    }
    // The file only has to exist at the place where the search looks. Whether the library loads,
    // and with which entries, is decided by PlatRegisterComponent.
    void PutFile(const std::string& strFolder, const char* pszFile)
    {
        std::filesystem::create_directories(strFolder + "/shared/componts");
        TestWriteFile(strFolder + "/shared/componts/" + pszFile, "component");
    }
    std::string m_strRoot;
};

TEST_F(BrokerRegistration, AClassNotRegisteredIsRegisteredFromTheNearestFolderAndMadeOnTheSecondTry)
{
    // The first library sits beside the program's folder's parent, the second further up.
    PutFile(m_strRoot + "/a", kSysBrokerLib1);
    // The program's folder is a/b: the first library is found one folder up and the second two
    // folders up, so the search has to climb by a different distance for each.
    PutFile(m_strRoot, kSysBrokerLib2);
    PlatRegisterComponent(kSysBrokerLib1, {{"DllRegisterServer", std::bit_cast<FARPROC>(&FakeRegisterFirst)}});
    PlatRegisterComponent(kSysBrokerLib2, {{"DllRegisterServer", std::bit_cast<FARPROC>(&FakeRegisterSecond)}});
    IOfobFileDialog* pObj = nullptr;
    ASSERT_EQ(SysBrokerMakeObject(CLSID_OfobFileDialog, IID_IOfobFileDialog, reinterpret_cast<void**>(&pObj)), S_OK);
    EXPECT_EQ(g_nRegisterCalls[0], 1);
    EXPECT_EQ(g_nRegisterCalls[1], 1);
    // One creation only: the first try failed before it reached a factory, and the second found
    // the class that the registration had published.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"factory.Create(dlg)"}));
    pObj->Release();
    // Each library was freed after its registration.
    EXPECT_EQ(PlatLibraryFind(kSysBrokerLib1), nullptr);
    EXPECT_EQ(PlatLibraryFind(kSysBrokerLib2), nullptr);
}

TEST_F(BrokerRegistration, AFailedRegistrationKeepsTheFirstError)
{
    struct ROW {
        const char* name;
        bool bFile2;                             // the second library's file exists
        bool bEntry2;                            // the second library has its entry
        bool bComponent1;                        // the first library is a component
        // What registering the second library alone must return, checked apart from the whole
        // sequence.
        HRESULT hrRegister2;
        // 0 where the first library does not load, as its entry is then never called.
        int nFirstCalls;
    } rows[] = {
        {"the second file is in no folder", false, true, true, E_FAIL, 1},
        {"the second library has no entry", true, false, true, E_FAIL, 1},
        {"the first file exists but does not load", true, true, false, S_OK, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Files of the previous row would otherwise be found and hide the one this row leaves out.
        std::filesystem::remove_all(m_strRoot + "/shared");
        std::filesystem::remove_all(m_strRoot + "/a/shared");
        g_nRegisterCalls[0] = g_nRegisterCalls[1] = 0;
        Revoke();
        PutFile(m_strRoot + "/a", kSysBrokerLib1);
        if (row.bFile2)
            PutFile(m_strRoot, kSysBrokerLib2);
        // Removed for each row, because the row before may have registered it and the last one
        // needs it absent.
        PlatUnregisterComponent(kSysBrokerLib1);
        if (row.bComponent1)
            PlatRegisterComponent(kSysBrokerLib1, {{"DllRegisterServer", std::bit_cast<FARPROC>(&FakeRegisterFirst)}});
        if (row.bEntry2)
            PlatRegisterComponent(kSysBrokerLib2, {{"DllRegisterServer", std::bit_cast<FARPROC>(&FakeRegisterSecond)}});
        else
            PlatRegisterComponent(kSysBrokerLib2, {{"Other", std::bit_cast<FARPROC>(&FakeOther)}});
        EXPECT_EQ(SysBrokerRegisterLibrary(kSysBrokerLib2), row.hrRegister2);
        Revoke();
        // Counting starts afresh, since the direct call above may already have run the second
        // library's entry.
        g_nRegisterCalls[0] = g_nRegisterCalls[1] = 0;
        IOfobFileDialog* pObj = nullptr;
        // The caller gets the error of the first try, not the E_FAIL of the registration that was
        // meant to cure it.
        EXPECT_EQ(SysBrokerMakeObject(CLSID_OfobFileDialog, IID_IOfobFileDialog, reinterpret_cast<void**>(&pObj)),
                  REGDB_E_CLASSNOTREG);
        EXPECT_EQ(pObj, nullptr);
        EXPECT_EQ(g_nRegisterCalls[0], row.nFirstCalls);
        // In the first two rows the first library has already published the fakes, so a second try
        // would have succeeded and logged a creation. The empty log shows that none was made.
        EXPECT_EQ(TakeLog(), std::vector<std::string>{});   // no second try
        Revoke();
    }
}

// ---- The process data repository -------------------------------------------------------------------

TEST_F(Broker, RepositorySlotsAndTheirRanges)
{
    IBindCtx* pbc = nullptr;
    CreateBindCtx(0, &pbc);
    struct ROW {
        const char* name;
        int nIndex;
        bool bHolds;
    } rows[] = {
        {"index 0", 0, false},
        {"the bind context's slot", -1, true},
        {"the last negative slot", -kSysRepoNegativeSlots, true},
        {"below the negative range", -kSysRepoNegativeSlots - 1, false},
        {"a positive slot not below the count", 400, false},
        {"above the positive range", kSysRepoPositiveSlots + 1, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Null comes back both from an empty slot and for a refused index, so only the read that
        // follows tells the two apart.
        EXPECT_EQ(SysRepoSet(row.nIndex, pbc), nullptr);
        // For slot -1 the count goes from 1 to 2 with the set and to 3 with the get, so the
        // release leaves 2. The last negative slot starts one higher, because slot -1 still holds
        // its reference, and so leaves 3.
        IUnknown* pGot = SysRepoGet(row.nIndex);
        EXPECT_EQ(pGot != nullptr, row.bHolds);
        if (pGot == nullptr)
            continue;
        // The slot holds one reference and the get took one more.
        EXPECT_EQ(pGot->Release(), row.nIndex == -1 ? 2u : 3u);
        // The bind context's slot stays filled for the flush at the end. The other slot is emptied
        // by storing null, which gives its reference back to the test.
        if (row.nIndex != -1) {
            EXPECT_EQ(SysRepoSet(row.nIndex, nullptr), pbc);    // handed back, not released
            pbc->Release();
        }
    }
    // A claimed positive slot is inside the range from then on.
    const int nSlot = SysRepoClaimSlot();
    // Before any claim, positive numbers lie outside the count and are refused, as index 400 was
    // above.
    ASSERT_GT(nSlot, 0);
    EXPECT_EQ(SysRepoSet(nSlot, pbc), nullptr);
    EXPECT_EQ(SysRepoSet(nSlot, nullptr), pbc);
    pbc->Release();
    // The flush releases the bind context (its last reference here) and clears the slot.
    EXPECT_EQ(pbc->Release(), 1u);                           // only the slot's reference is left
    // This drops the last reference, so pbc must not be used from here on.
    SysBrokerFlushFactories();
    EXPECT_EQ(SysRepoGet(kSysRepoBindCtxSlot), nullptr);
}

TEST_F(Broker, FactoriesAreCachedAndUsedThenFlushed)
{
    // Fetches both factories ahead of time and also puts a bind context into its slot, which is
    // why the slot is checked next.
    SysBrokerCacheFactories();
    EXPECT_EQ(SysBrokerCachedFactoryCount(), 2);
    IUnknown* pbc = SysRepoGet(kSysRepoBindCtxSlot);
    ASSERT_NE(pbc, nullptr);
    pbc->Release();
    // With the classes withdrawn the cached factories still make objects.
    Revoke();
    IOfobFileDialog* pObj = nullptr;
    ASSERT_EQ(SysBrokerMakeObject(CLSID_OfobFileDialog, IID_IOfobFileDialog, reinterpret_cast<void**>(&pObj)), S_OK);
    pObj->Release();
    // With the cache emptied the class table is asked again, and it no longer has the classes.
    SysBrokerFlushFactories();
    EXPECT_EQ(SysBrokerCachedFactoryCount(), 0);
    EXPECT_EQ(SysRepoGet(kSysRepoBindCtxSlot), nullptr);
    EXPECT_EQ(SysBrokerMakeObject(CLSID_OfobFileDialog, IID_IOfobFileDialog, reinterpret_cast<void**>(&pObj)),
              REGDB_E_CLASSNOTREG);
}

// ---- The worker thread --------------------------------------------------------------------------------

TEST_F(Broker, TheWorkerWarmsTheBrokerUpAndEndsOnTheStop)
{
    const std::string strFolder = TestFolder();
    const std::u16string wsFolder(strFolder.begin(), strFolder.end());
    std::vector<WCHAR16> folder(wsFolder.begin(), wsFolder.end());
    // The vector was filled from the characters alone, so the terminator has to be added by hand.
    folder.push_back(0);
    // A manual-reset event: it stays set once the run has begun, so it makes no difference whether
    // the test waits before or after that.
    g_run.hRan = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(SysBrokerThreadStart(folder.data(), 0x10));
    EXPECT_TRUE(SysBrokerThreadStart(folder.data(), 0x10));  // running: nothing more
    // Waits until the worker has reached its run. A stop that came earlier could make it skip the
    // work expected below.
    WaitForSingleObject(g_run.hRan, INFINITE);
    EXPECT_EQ(SysBrokerThreadState(), 1);
    EXPECT_EQ(SysBrokerLiveWorkers(), 1);
    SysBrokerThreadStop();
    EXPECT_EQ(SysBrokerLastExitCode(), 0u);
    EXPECT_EQ(SysBrokerThreadState(), 0);
    // With no owner there is no Connect. The start name goes in as an empty variant (type 0), the
    // flags 0x10 arrive as 0x40010, and the folder is an item-ID list, type 8209.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "factory.Create(dlg)", "dlg.Put(2200d,0)", "dlg.Put(2200,3=40010)", "dlg.Put(22009,8209)",
                             "dlg.Put(2201a,13)", "dlg.Run(null,0,-1)", "dlg.Disconnect(80000001,256)",
                         }));
    // The worker released the bind context it made and the factories.
    EXPECT_EQ(SysRepoGet(kSysRepoBindCtxSlot), nullptr);
    EXPECT_EQ(SysBrokerCachedFactoryCount(), 0);
    CloseHandle(g_run.hRan);
    SysBrokerThreadStop();                                   // nothing started: nothing done
}

TEST_F(Broker, AStopBeforeTheWorkerLooksMakesItSkipItsWork)
{
    // Held closed until the stop has been asked for, which fixes an order that would otherwise
    // depend on the scheduler.
    g_hFactoryGate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(SysBrokerThreadStart(nullptr, 0));
    // The worker waits inside its factory fetch; the stop's request reaches it there.
    ASSERT_TRUE(WaitForSleepers(1));
    // Two sleepers mean the worker at the gate and the stop waiting for the worker. Opening the
    // gate only then ensures that the request was made before the worker goes on. It needs a
    // thread of its own, as this one is blocked in the stop.
    std::thread opener([] {
        WaitForSleepers(2);
        SetEvent(g_hFactoryGate);
    });
    SysBrokerThreadStop();
    opener.join();
    // 1 marks a worker that found the request and skipped its work; a completed one ends with 0.
    EXPECT_EQ(SysBrokerLastExitCode(), 1u);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});       // no object was made
    CloseHandle(g_hFactoryGate);
    // The factories are shared by all tests, so a handle left here would be waited on by the next
    // fetch.
    g_hFactoryGate = nullptr;
    ASSERT_TRUE(WaitUntil([] { return SysBrokerLiveWorkers() == 0; }));
    SysBrokerFlushFactories();
}

TEST_F(Broker, AWorkerStuckInTheBrokerIsLeftBehindAfterTheBound)
{
    // The test drives the clock itself, so the time limit of the stop passes without any real
    // waiting.
    PlatClockDrive(100000);
    g_run.hGate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_run.hRan = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(SysBrokerThreadStart(nullptr, 0));
    // The event is set just before the worker waits at its gate, so the count of sleepers is
    // checked as well before going on.
    WaitForSingleObject(g_run.hRan, INFINITE);
    ASSERT_TRUE(WaitForSleepers(1));                         // the worker, inside its run
    std::thread clock([] {
        WaitForSleepers(2);                                  // and the stop, waiting for it
        PlatClockAdvance(kSysBrokerStopWaitMs);
    });
    SysBrokerThreadStop();
    clock.join();
    // The stop has returned while the thread still runs, and the exit code says so.
    EXPECT_EQ(SysBrokerLastExitCode(), DWORD(STILL_ACTIVE)); // exit went on without it
    EXPECT_EQ(SysBrokerLiveWorkers(), 1);
    // Once let go, the worker ends and cleans up after itself.
    SetEvent(g_run.hGate);
    ASSERT_TRUE(WaitUntil([] { return SysBrokerLiveWorkers() == 0; }));
    EXPECT_EQ(SysBrokerLastExitCode(), 0u);
    PlatClockRelease();
    // Closed only now that the worker has ended, since it was waiting on this handle.
    CloseHandle(g_run.hGate);
    CloseHandle(g_run.hRan);
}

TEST_F(Broker, OurFileDialogRunsItsUserInterfaceOnlyOnThePublishingThread)
{
    Revoke();
    ASSERT_EQ(OfobPublish(), S_OK);
    const std::string strFolder = TestFolder();
    TestWriteFile(strFolder + "/one.txt", "1");
    TestWriteFile(strFolder + "/two.txt", "2");
    SYSBROKEROBJ obj;
    SysBrokerObjInit(&obj, nullptr, nullptr);
    // The real dialog object keeps the start name as a property, which is read back before
    // anything is run.
    ASSERT_EQ(SysBrokerObjCreate(&obj, u"start"), S_OK);
    WCHAR awch[16];
    ASSERT_EQ(SysBrokerObjGetWide(&obj, kOfobPropStartName, awch, 16), S_OK);
    EXPECT_EQ(std::u16string(awch), u"start");

    // The dialog runs on this thread: cancelled it hands out nothing; two files chosen in its
    // list come out in order.
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    DlgTestScript script;
    // Each function in the script is one step and is given the window of the dialog that is open.
    // Cancelling makes the run answer 0, and choosing files below makes it answer 1.
    script.Set({[](HWND hDlg) { DlgTestScript::Press(hDlg, IDCANCEL); }});
    EXPECT_EQ(SysBrokerObjRun(&obj, nullptr, kOfobRunOpen), 0);
    ASSERT_EQ(SysBrokerSetProperty(&obj, kOfobDlgFolder, strFolder.c_str()), S_OK);
    ASSERT_EQ(SysBrokerObjSetInt(&obj, kOfobDlgFlags, kFilDlgFlagMultiple), S_OK);
    script.Set({[](HWND hDlg) {
        // The list: "..", then one.txt and two.txt.
        SendDlgItemMessageA(hDlg, kFilDlgList, LB_SETSEL, TRUE, 1);
        // Index 0 is "..", so indexes 1 and 2 select the two files.
        SendDlgItemMessageA(hDlg, kFilDlgList, LB_SETSEL, TRUE, 2);
        DlgTestScript::Press(hDlg, IDOK);
    }});
    EXPECT_EQ(SysBrokerObjRun(&obj, nullptr, kOfobRunOpen), 1);
    // One step, although two dialogs have been answered: the count belongs to the script set last.
    EXPECT_EQ(script.StepsRun(), 1u);
    SYSBROKERENUM* pEnum = nullptr;
    ASSERT_EQ(SysBrokerObjEnum(&obj, 0, &pEnum), S_OK);
    CSysBrokerRef* apRefs[4] = {};
    ULONG cFetched = 0;
    // Four are asked for and two exist, so the call gives S_FALSE with a count of 2, and only that
    // many entries may be used.
    EXPECT_EQ(SysBrokerNextItems(pEnum, 4, apRefs, &cFetched), S_FALSE);
    ASSERT_EQ(cFetched, 2u);
    char sz[512];
    ASSERT_EQ(SysBrokerRefGetText(apRefs[1], kOfobPropName, sz, sizeof sz), S_OK);
    EXPECT_EQ(std::string(sz), "@DADedadar\\:MyComputer\\" + strFolder.substr(1) + "/two.txt");
    for (ULONG i = 0; i < cFetched; ++i)
        delete apRefs[i];
    SysBrokerEnumRelease(pEnum);

    // Another thread's run shows nothing.
    LONG lOther = 0;
    // Uses the same object from a thread that did not publish the broker. The join comes before
    // lOther is read, so the value is complete.
    std::thread other([&] { lOther = SysBrokerObjRun(&obj, nullptr, kOfobRunOpen); });
    other.join();
    // The result keeps its preset -1, and the unchanged number of steps confirms that no window
    // opened.
    EXPECT_EQ(lOther, -1);
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_EQ(script.Overruns(), 0) << "no dialog was shown";
    WresReset();
    SysBrokerObjRelease(&obj);
    OfobRevoke();
}

TEST_F(Broker, NoWorkerBeforeNtFourAndAStoppedWorkerStartsAgain)
{
    // Reports Windows NT 3.51, on which the start must refuse and create no thread.
    PlatSetVersionForTest(3, 51, VER_PLATFORM_WIN32_NT);
    EXPECT_FALSE(SysBrokerThreadStart(nullptr, 0));
    EXPECT_EQ(SysBrokerLiveWorkers(), 0);
    // A stop after a refused start has nothing to wait for and returns.
    SysBrokerThreadStop();
    PlatResetVersionForTest();

    g_run.hRan = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(SysBrokerThreadStart(nullptr, 0));
    WaitForSingleObject(g_run.hRan, INFINITE);
    EXPECT_EQ(SysBrokerLiveWorkers(), 1);
    SysBrokerThreadStop();
    EXPECT_EQ(SysBrokerLastExitCode(), 0u);
    // The event stays set after the first run, so without this the second wait would return before
    // the new worker had got anywhere.
    ResetEvent(g_run.hRan);
    ASSERT_TRUE(SysBrokerThreadStart(nullptr, 0));
    WaitForSingleObject(g_run.hRan, INFINITE);
    SysBrokerThreadStop();
    EXPECT_EQ(SysBrokerLastExitCode(), 0u);
    CloseHandle(g_run.hRan);
}

TEST_F(Broker, RectanglesRealPairsAndTruthValuesRoundTripThroughOurDialogObject)
{
    Revoke();
    ASSERT_EQ(OfobPublish(), S_OK);
    SYSBROKEROBJ obj;
    SysBrokerObjInit(&obj, nullptr, nullptr);
    ASSERT_EQ(SysBrokerObjCreate(&obj, nullptr), S_OK);
    const RECT rc{10, 20, 30, 40};
    // The object keeps a value under a number it has no special meaning for, so each shape can be
    // written and read back alone.
    ASSERT_EQ(SysBrokerObjSetRect(&obj, 0x22030, &rc), S_OK);
    RECT back{};
    ASSERT_EQ(SysBrokerObjGetRect(&obj, 0x22030, &back), S_OK);
    EXPECT_EQ(back.left, 10);
    EXPECT_EQ(back.top, 20);
    EXPECT_EQ(back.right, 30);
    EXPECT_EQ(back.bottom, 40);
    // A truth value is reduced to 1 on its way through the object too, not just in the bare
    // variant.
    ASSERT_EQ(SysBrokerObjSetFlag(&obj, 0x22031, 42), S_OK);
    BOOL b = 0;
    ASSERT_EQ(SysBrokerObjGetBool(&obj, 0x22031, &b), S_OK);
    EXPECT_EQ(b, 1);
    ASSERT_EQ(SysBrokerObjSetRealPair(&obj, 0x22032, 0.5, 2.0), S_OK);
    VARIANT var;
    VariantInit(&var);
    // The pair is read as a raw variant and copied out as an array of two VT_R8, 16 bytes in all.
    ASSERT_EQ(SysBrokerObjGet(&obj, 0x22032, &var), S_OK);
    double ad[2] = {};
    ULONG cb = sizeof ad;
    ASSERT_EQ(SysVariantGetArray(&var, VT_R8, ad, &cb), S_OK);
    EXPECT_EQ(ad[1], 2.0);
    VariantClear(&var);
    // A rectangle read from a real pair is the wrong type.
    EXPECT_EQ(SysBrokerObjGetRect(&obj, 0x22032, &back), TYPE_E_TYPEMISMATCH);
    SysBrokerObjRelease(&obj);
    OfobRevoke();
}

// Needs no broker, so it does without the fixture. The order of the steps is the order of
// preference: no window at all, then a foreground window, then just the first one listed.
TEST(BrokerOwnerWindow, TheForegroundOrActiveOrFirstWindowOfThisProcess)
{
    EXPECT_EQ(SysBrokerOwnerWindow(), nullptr);              // no window at all
    LoopWindow first;
    LoopWindow second;
    SetForegroundWindow(second.hWnd);
    EXPECT_EQ(SysBrokerOwnerWindow(), second.hWnd);
    // Without a foreground or active window, the first top-level window of this process.
    DestroyWindow(second.hWnd);
    // The window is gone already, so the holder must not keep its handle.
    second.hWnd = nullptr;
    ASSERT_EQ(GetForegroundWindow() == nullptr && GetActiveWindow() == nullptr, true);
    HWND hFirst = nullptr;
    // Returning FALSE ends the enumeration after one window, so hFirst receives the first one
    // listed; its address travels in the LPARAM.
    EnumWindows([](HWND h, LPARAM l) { *reinterpret_cast<HWND*>(l) = h; return FALSE; }, reinterpret_cast<LPARAM>(&hFirst));
    EXPECT_EQ(SysBrokerOwnerWindow(), hFirst);
    EXPECT_EQ(hFirst, first.hWnd);
}

}  // namespace
