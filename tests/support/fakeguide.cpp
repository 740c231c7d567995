// fakeguide.cpp: the fake assistant panel component.
#include "fakeguide.h"

#include "platform/com/comclass.h"
#include "platform/com/comalloc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Stands in for the assistant panel's COM server in tests. FakeGuidePublish registers s_factory
// under the server's class id, and each object the factory makes logs its main calls as text in
// g_fakeGuide.calls and answers from g_fakeGuide.script. That one global is shared by all
// instances, so a test sets the script before the code under test makes its calls and reads the
// log afterwards. FakeGuideReset gives a fresh script and log, and FakeGuideUnpublish withdraws
// the registration.
FAKEGUIDE g_fakeGuide;

namespace {

// Registration cookie from COM; zero means not registered, which is what both publish and
// unpublish test.
DWORD s_dwCookie = 0;

// A null pointer must be caught here, since building a std::string from one is undefined; the log
// then shows (null), distinct from an empty text.
std::string Text(LPCSTR psz)
{
    return psz != nullptr ? psz : "(null)";
}

// The automation interface the component gives: records the property puts; its count is the
// component's.
class CFakeGuideDispatch final : public IDispatch {
public:
    // The outer pointer is kept without AddRef: this object is a member of the component it points
    // to, so a counted reference would keep the component alive forever.
    explicit CFakeGuideDispatch(IUnknown* pOuter) : m_pOuter(pOuter) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_pOuter->QueryInterface(riid, ppv); }
    ULONG AddRef() override { return m_pOuter->AddRef(); }
    ULONG Release() override { return m_pOuter->Release(); }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, void**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD wFlags, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // Only a plain put of one VT_BOOL argument is recorded; other calls still answer S_OK but
        // leave no trace in puts.
        if (wFlags == DISPATCH_PROPERTYPUT && p != nullptr && p->cArgs == 1 && p->rgvarg[0].vt == VT_BOOL)
            g_fakeGuide.puts.emplace_back(id, p->rgvarg[0].boolVal);
        return S_OK;
    }

private:
    IUnknown* m_pOuter;
};

// Counts itself in cLive from construction to destruction, so a test can tell whether references
// were leaked.
class CFakeGuide final : public ISysAssistServer {
public:
    CFakeGuide() { ++g_fakeGuide.cLive; }
    ~CFakeGuide() { --g_fakeGuide.cLive; }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == kIidSysAssistServer) {
            *ppv = static_cast<ISysAssistServer*>(this);
            AddRef();
            return S_OK;
        }
        // With fDispatch off the component appears to have no automation interface, and the caller
        // gets E_NOINTERFACE with a null pointer.
        if (riid == IID_IDispatch && g_fakeGuide.script.fDispatch) {
            *ppv = static_cast<IDispatch*>(&m_dispatch);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        // The count is copied first because the member no longer exists after delete this.
        const ULONG c = --m_cRef;
        if (c == 0)
            delete this;
        return c;
    }
    HRESULT Reserved3() override { return E_NOTIMPL; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT Reserved6() override { return E_NOTIMPL; }
    void* Alloc(ULONG cb) override
    {
        Record("Alloc(" + std::to_string(cb) + ")");
        return CoTaskMemAlloc(cb == 0 ? 1 : cb);
    }
    HRESULT Free(void* pBlock) override
    {
        Record("Free");
        --g_fakeGuide.cBlocksOut;
        std::free(pBlock);
        return S_OK;
    }
    HRESULT CloseDocument(DWORD dwDoc) override { return Record("CloseDocument(" + std::to_string(dwDoc) + ")"); }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT GetPositionText(const BYTE* pBlock, LPSTR pszOut) override
    {
        bool fZero = true;
        for (int i = 0; i < kSysAssistPositionBlock; ++i)
            fZero = fZero && pBlock[i] == 0;
        Record(std::string("GetPositionText(") + (fZero ? "zero" : "set") + ")");
        // The caller's buffer must hold kSysAssistTextMax bytes; longer script text is cut to fit,
        // terminator included.
        std::snprintf(pszOut, kSysAssistTextMax, "%s", g_fakeGuide.script.positionText.c_str());
        return S_OK;
    }
    HRESULT PutPositionText(LPCSTR pszText, const BYTE*) override { return Record("PutPositionText(" + Text(pszText) + ")"); }
    HRESULT TranslateName(LPCSTR pszName, LPSTR pszOut, ULONG cbOut) override
    {
        Record("TranslateName(" + Text(pszName) + ")");
        // Any result but S_OK, S_FALSE included, leaves pszOut untouched. With cbOut 4, a scripted
        // "abcdef" arrives as "abc".
        if (g_fakeGuide.script.hrTranslate == S_OK)
            std::snprintf(pszOut, cbOut, "%s", g_fakeGuide.script.translated.c_str());
        return g_fakeGuide.script.hrTranslate;
    }
    HRESULT GetState(void** ppBlock, ULONG* pcb) override
    {
        Record("GetState");
        const auto& st = g_fakeGuide.script.state;
        *ppBlock = std::malloc(st.empty() ? 1 : st.size());
        // An empty state still gets a one-byte block with size 0, so the caller has a pointer to
        // hand back.
        if (!st.empty())
            std::memcpy(*ppBlock, st.data(), st.size());
        *pcb = ULONG(st.size());
        ++g_fakeGuide.cBlocksOut;
        return S_OK;
    }
    HRESULT Init(IUnknown* pApp, HWND hWndParent, LPCSTR pszLanguage, LPCSTR pszProduct, LONG_PTR l) override
    {
        g_fakeGuide.pApp = pApp;
        g_fakeGuide.hWndParent = hWndParent;
        Record("Init(" + Text(pszLanguage) + "," + Text(pszProduct) + "," + std::to_string(l) + ")");
        return g_fakeGuide.script.hrInit;
    }
    HRESULT OpenDocument(LONG, DWORD* pdwDoc) override
    {
        *pdwDoc = g_fakeGuide.script.dwNextDoc++;
        // With dwNextDoc at 5 the caller gets 5, the log reads "OpenDocument->5", and the next
        // document gets 6.
        return Record("OpenDocument->" + std::to_string(*pdwDoc));
    }
    HRESULT SetPosition(LONG l, LONG t, LONG r, LONG b, RECT* prc) override
    {
        *prc = g_fakeGuide.script.rcWanted;
        return Record("SetPosition(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + ","
                      + std::to_string(b) + ")");
    }
    HRESULT AddStyleName(LPCSTR pszName, LONG lValue) override
    {
        return Record("AddStyleName(" + Text(pszName) + "," + std::to_string(lValue) + ")");
    }
    HRESULT PutPositionText2(LPCSTR pszText, const BYTE*) override { return Record("PutPositionText2(" + Text(pszText) + ")"); }
    HRESULT Show(LONG l) override { return Record("Show(" + std::to_string(l) + ")"); }
    HRESULT Notify(LONG l, LPCSTR pszCategory, LPCSTR pszValue) override
    {
        Record("Notify(" + std::to_string(l) + "," + Text(pszCategory) + "," + Text(pszValue) + ")");
        return g_fakeGuide.script.hrNotify;
    }
    HRESULT SelectDocument(DWORD dwDoc) override { return Record("SelectDocument(" + std::to_string(dwDoc) + ")"); }
    HRESULT Shutdown() override { return Record("Shutdown"); }

private:
    HRESULT Record(const std::string& str)
    {
        // The call is logged before onCall runs, so the callback finds it last in the list.
        // Methods that read their scripted result after Record, such as Init and Notify, return
        // what the callback has just set.
        g_fakeGuide.calls.push_back(str);
        if (g_fakeGuide.script.onCall)
            g_fakeGuide.script.onCall(str);
        return S_OK;
    }
    ULONG m_cRef = 0;
    CFakeGuideDispatch m_dispatch{static_cast<ISysAssistServer*>(this)};
};

class CFakeGuideFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object, so its counts are fixed and Release never deletes it.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown*, REFIID riid, void** ppv) override
    {
        auto* p = new CFakeGuide;
        // The new object starts at count 0. This reference makes it 1, a successful QueryInterface
        // 2, and the Release leaves the caller's 1; if the interface is refused, the Release
        // deletes the object.
        p->AddRef();
        const HRESULT hr = p->QueryInterface(riid, ppv);
        p->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

CFakeGuideFactory s_factory;

}  // namespace

void FakeGuidePublish()
{
    (void)CoInitialize(nullptr);
    // A repeated publish registers nothing new but still calls CoInitialize, so each publish needs
    // its own unpublish to balance it.
    if (s_dwCookie == 0)
        (void)CoRegisterClassObject(kClsidSysAssistServer, &s_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &s_dwCookie);
}

void FakeGuideUnpublish()
{
    // Revoking comes before CoUninitialize, while COM is still initialized; clearing the cookie
    // lets a later publish register again.
    if (s_dwCookie != 0)
        (void)CoRevokeClassObject(s_dwCookie);
    s_dwCookie = 0;
    CoUninitialize();
}

void FakeGuideReset()
{
    // Components still alive will lower cLive when they are destroyed, so it must survive the
    // reset or it would end up too low.
    const int cLive = g_fakeGuide.cLive;
    g_fakeGuide = FAKEGUIDE{};
    g_fakeGuide.cLive = cLive;
}

std::vector<std::string> FakeGuideCalls(std::initializer_list<const char*> names)
{
    std::vector<std::string> out;
    for (const std::string& c : g_fakeGuide.calls)
        for (const char* psz : names)
            if (c.rfind(psz, 0) == 0) {
                // Names match as prefixes: "PutPositionText" also finds PutPositionText2 calls,
                // while "PutPositionText(" does not. The break keeps a call that fits two names
                // from being listed twice, and the result stays in call order.
                out.push_back(c);
                break;
            }
    return out;
}
