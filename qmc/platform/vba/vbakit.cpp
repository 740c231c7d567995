// vbakit.cpp: the macro host layer's objects (host, loop component, view, project containers),
// the runtime's class object and the record of calls that reach them.
#include "platform/vba/vbakit.h"

#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/win/wingdi.h"

#include <string>
#include <vector>

// Answers the application's macro calls with small objects that keep a little state and append
// most of the calls they get to one shared record. VbaKitPublishRuntime registers a class factory
// whose maker, VbaMakeHost, creates a CVbaHost; the host then hands out views, loop components
// and, for item kinds registered beforehand, projects. Several answers are read from g_vbaKitTest
// at the time of the call, so changing it also affects objects that already exist. The record, the
// live count, the live host and the runtime cookie are file-wide state shared by all these
// objects.
VBAKITTEST g_vbaKitTest{};

namespace {

// Grows until VbaKitCallsClear; VbaKitTestReset leaves it alone.
std::vector<VBAKITCALL> s_calls;
LONG s_cLive = 0;
// Not a counted reference: Create sets it and the host's destructor clears it.
IVbaHost* s_pLiveHost = nullptr;
// Non-zero after a successful publish, but it can outlive the registration, so
// VbaKitPublishRuntime checks before relying on it.
DWORD s_dwRuntimeCookie = 0;
CLSID s_clsidRuntime = GUID_NULL;

// Copies both texts, so callers may pass temporary pointers; a null text is stored as an empty
// one.
void VbaRecord(const char* pszName, LONG lValue = 0, LPCSTR pszText = nullptr)
{
    s_calls.push_back(VBAKITCALL{pszName, lValue, pszText != nullptr ? pszText : ""});
}

// Every object of the layer counts itself among the live ones while it exists; its reference
// count and interface are the component layer's (CComObjectOf).
template <class BASE, const IID& ID>
class CVbaObject : public CComObjectOf<BASE, ID> {
public:
    CVbaObject() { ++s_cLive; }
    // Runs after the derived destructor's body, so a host still counts while it releases its
    // projects.
    ~CVbaObject() override { --s_cLive; }
    CVbaObject(const CVbaObject&) = delete;
    CVbaObject& operator=(const CVbaObject&) = delete;
};

class CVbaLoopComponent final : public CVbaObject<IVbaLoopComponent, kIidVbaLoopComponent> {
public:
    BOOL ContinueLoop(LONG nReason) override
    {
        VbaRecord("ContinueLoop", nReason);
        return !g_vbaKitTest.fEndLoop;
    }
    void OnLoopWait() override
    {
        VbaRecord("OnLoopWait");
        if (g_vbaKitTest.pfnOnWait != nullptr)
            g_vbaKitTest.pfnOnWait();
    }
    BOOL PreTranslate(MSG* pMsg) override
    {
        VbaRecord("PreTranslate", pMsg != nullptr ? LONG(pMsg->message) : 0);
        return g_vbaKitTest.fTakeMessage;
    }
    BOOL DoIdle(DWORD dwKind) override
    {
        VbaRecord("DoIdle", LONG(dwKind));
        // Tests the asked kind as a bit mask: with dwIdleMore 5 (periodic and priority), kind 4
        // answers TRUE and kind 2 FALSE.
        return (g_vbaKitTest.dwIdleMore & dwKind) != 0;
    }

};

class CVbaView final : public CVbaObject<IVbaView, kIidVbaView> {
public:
    HRESULT Reset(LONG nWhich) override
    {
        VbaRecord("ViewReset", nWhich);
        return S_OK;
    }

};

// A project container. It holds no code: events fired into it are recorded and run nothing.
class CVbaProject final : public CVbaObject<IVbaProject, kIidVbaProject> {
public:
    CVbaProject(LPCSTR pszKind, LPCSTR pszName) : m_strKind(pszKind), m_strName(pszName) {}

    HRESULT Open(LPCSTR pszPath) override
    {
        // Recorded before the failure test, so a refused open shows up too. The path goes into the
        // record and nowhere else.
        VbaRecord("ProjectOpen", 0, pszPath);
        if (g_vbaKitTest.fFailOpen)
            return E_FAIL;
        m_bOpen = true;
        return S_OK;
    }
    HRESULT FireEvent(LONG nDispId) override
    {
        // Only the exact kind "GlobalMacros" is recorded as a global event; any other kind counts
        // as a document. The record is made even if the project is not open and the answer is
        // E_UNEXPECTED.
        VbaRecord(m_strKind == "GlobalMacros" ? "GlobalEvent" : "DocumentEvent", nDispId, m_strName.c_str());
        return m_bOpen ? S_OK : E_UNEXPECTED;
    }
    HRESULT BecameActive() override
    {
        VbaRecord("ProjectActive", 0, m_strName.c_str());
        return S_OK;
    }
    HRESULT Close() override
    {
        VbaRecord("ProjectClose", 0, m_strName.c_str());
        // The old state is kept so that closing a project that is not open, or closing it twice,
        // answers S_FALSE.
        const bool bWasOpen = m_bOpen;
        m_bOpen = false;
        return bWasOpen ? S_OK : S_FALSE;
    }
    BOOL IsLive() override { return m_bOpen; }
    // An open project cannot tell whether it changed, so it says it has something to save.
    HRESULT IsDirty() override
    {
        VbaRecord("ProjectIsDirty", 0, m_strName.c_str());
        return m_bOpen ? S_OK : S_FALSE;
    }
    HRESULT LoadFromStorage(IStorage* pStorage) override
    {
        VbaRecord("ProjectLoad", pStorage != nullptr ? 1 : 0, m_strName.c_str());
        return E_NOTIMPL;
    }
    HRESULT SaveToStorage(IStorage* pStorage) override
    {
        VbaRecord("ProjectSave", pStorage != nullptr ? 1 : 0, m_strName.c_str());
        return E_NOTIMPL;
    }
    HRESULT SaveCompleted() override
    {
        VbaRecord("ProjectSaveCompleted", 0, m_strName.c_str());
        return S_OK;
    }

private:
    std::string m_strKind;
    std::string m_strName;
    bool m_bOpen = false;
};

// Owns one reference to each registered document project and the bitmaps handed over with fOwn
// set. The site and the event sink are plain pointers that must outlive the host.
class CVbaHost final : public CVbaObject<IVbaHost, kIidVbaHost> {
public:
    ~CVbaHost() override
    {
        // A newer host may have taken the slot in its own Create; clearing it unconditionally
        // would lose that one.
        if (s_pLiveHost == this)
            s_pLiveHost = nullptr;
        // Gives back the references taken in RegisterDocument; a project that someone else still
        // holds lives on.
        for (IVbaProject* p : m_documents)
            p->Release();
        if (m_picture.fOwn && m_picture.hbitmap != nullptr)
            DeleteObject(m_picture.hbitmap);
        for (ITEMKIND& kind : m_kinds) {
            if (kind.picture.fOwn && kind.picture.hbitmap != nullptr)
                DeleteObject(kind.picture.hbitmap);
        }
    }

    HRESULT Create(HWND hWnd, LPCSTR pszAppName, IDispatch* /*pAppDispatch*/, IVbaHostSite* pSite,
                   IVbaHostEvents* pEvents) override
    {
        VbaRecord("Create", hWnd != nullptr ? 1 : 0, pszAppName);
        // On failure nothing is stored and s_pLiveHost keeps its value, so a host that was refused
        // here is not reported as the live one.
        if (g_vbaKitTest.fFailCreate || pSite == nullptr || pEvents == nullptr)
            return E_FAIL;
        m_hWnd = hWnd;
        m_pSite = pSite;
        m_pEvents = pEvents;
        s_pLiveHost = this;
        return S_OK;
    }
    HRESULT SetAppPicture(const VBAPICTURE* pPicture) override
    {
        // The size is checked before any other field is used. A rejected picture leaves no entry
        // in the record.
        if (pPicture == nullptr || pPicture->cbSizeofstruct != sizeof(VBAPICTURE))
            return E_INVALIDARG;
        VbaRecord("SetAppPicture", pPicture->hbitmap != nullptr ? 1 : 0);
        m_picture = *pPicture;
        return S_OK;
    }
    HRESULT RegisterItemKind(LPCSTR pszKind, const VBAPICTURE* pPicture, COLORREF crMask) override
    {
        if (pszKind == nullptr || pPicture == nullptr || pPicture->cbSizeofstruct != sizeof(VBAPICTURE))
            return E_INVALIDARG;
        VbaRecord("RegisterItemKind", LONG(crMask), pszKind);
        m_kinds.push_back(ITEMKIND{pszKind, *pPicture, crMask});
        return S_OK;
    }
    HRESULT SetSecurityLevel(LONG nLevel) override
    {
        VbaRecord("SetSecurityLevel", nLevel);
        m_nLevel = nLevel;
        return S_OK;
    }
    HRESULT GetSecurityLevel(LONG* pnLevel) override
    {
        if (pnLevel == nullptr)
            return E_POINTER;
        VbaRecord("GetSecurityLevel", m_nLevel);
        *pnLevel = m_nLevel;
        return S_OK;
    }
    HRESULT GetView(IVbaView** ppView) override
    {
        if (ppView == nullptr)
            return E_POINTER;
        *ppView = nullptr;
        // The caller's pointer is already null here, so a host without a view leaves no stale
        // pointer behind.
        if (g_vbaKitTest.fNoView)
            return E_NOINTERFACE;
        *ppView = new CVbaView;
        return S_OK;
    }
    HRESULT GetLoopComponent(IVbaLoopComponent** ppLoop) override
    {
        if (ppLoop == nullptr)
            return E_POINTER;
        *ppLoop = new CVbaLoopComponent;
        return S_OK;
    }
    HWND GetHostWindow() override { return g_vbaKitTest.hWndHost; }
    HRESULT RegisterComponent(DWORD* pdwCookie) override
    {
        if (pdwCookie == nullptr)
            return E_POINTER;
        *pdwCookie = ++m_dwLastCookie;
        // Counted apart from the cookies: RevokeComponent does not lower this, only
        // ReleaseComponentManager does.
        ++m_cComponentManager;
        VbaRecord("RegisterComponent", LONG(*pdwCookie));
        return S_OK;
    }
    HRESULT RevokeComponent(DWORD dwCookie) override
    {
        VbaRecord("RevokeComponent", LONG(dwCookie));
        // Cookies are handed out upwards from 1 and checked by range: after two registrations 1
        // and 2 are accepted, 0 and 3 are not.
        return dwCookie != 0 && dwCookie <= m_dwLastCookie ? S_OK : E_INVALIDARG;
    }
    ULONG ReleaseComponentManager() override
    {
        // The count is unsigned, so dropping it below 0 would wrap to a huge value; an extra
        // release answers 0 instead.
        if (m_cComponentManager > 0)
            --m_cComponentManager;
        VbaRecord("ReleaseComponentManager", LONG(m_cComponentManager));
        return m_cComponentManager;
    }
    HRESULT CreateProject(LPCSTR pszKind, LPCSTR pszName, IVbaProject** ppProject) override
    {
        if (ppProject == nullptr || pszKind == nullptr)
            return E_POINTER;
        *ppProject = nullptr;
        // A project can only be made for a kind that RegisterItemKind has stored, compared with
        // case. The record keeps 1 or 0 for known or unknown, so refused attempts are visible.
        bool bKnown = false;
        for (const ITEMKIND& kind : m_kinds)
            bKnown = bKnown || kind.strName == pszKind;
        VbaRecord("CreateProject", bKnown ? 1 : 0, pszKind);
        if (!bKnown)
            return E_INVALIDARG;
        *ppProject = new CVbaProject(pszKind, pszName != nullptr ? pszName : "");
        return S_OK;
    }
    HRESULT RegisterDocument(IVbaProject* pProject) override
    {
        if (pProject == nullptr)
            return E_POINTER;
        VbaRecord("RegisterDocument");
        // A project already in the list answers S_FALSE without a second reference, which keeps
        // one AddRef matched to one Release in the destructor.
        for (IVbaProject* p : m_documents) {
            if (p == pProject)
                return S_FALSE;
        }
        pProject->AddRef();
        m_documents.push_back(pProject);
        return S_OK;
    }
    BOOL FilterMessage(MSG* pMsg) override
    {
        VbaRecord("FilterMessage", pMsg != nullptr ? LONG(pMsg->message) : 0);
        return g_vbaKitTest.fFilterTakes;
    }
    IVbaHostSite* Site() override { return m_pSite; }
    IVbaHostEvents* Events() override { return m_pEvents; }


private:
    struct ITEMKIND {
        std::string strName;
        VBAPICTURE picture;
        COLORREF crMask;
    };
    HWND m_hWnd = nullptr;
    IVbaHostSite* m_pSite = nullptr;
    IVbaHostEvents* m_pEvents = nullptr;
    VBAPICTURE m_picture{};
    std::vector<ITEMKIND> m_kinds;
    // One reference is held for each entry, and no project appears twice.
    std::vector<IVbaProject*> m_documents;
    LONG m_nLevel = 0;
    DWORD m_dwLastCookie = 0;
    ULONG m_cComponentManager = 0;
};

// The runtime's class object makes hosts; it lives for the whole run and is never deleted.
HRESULT VbaMakeHost(REFIID riid, void** ppv)
{
    VbaRecord("CreateInstance");
    auto* pHost = new CVbaHost;
    // On success the caller gets its own reference and the Release below drops the creating one.
    // If riid is not supported, that Release destroys the host.
    const HRESULT hr = pHost->QueryInterface(riid, ppv);
    pHost->Release();
    return hr;
}

CComMakerFactory s_runtimeFactory(VbaMakeHost);

} // namespace

HRESULT VbaKitPublishRuntime(REFCLSID rclsid)
{
    // The thread's last CoUninitialize withdraws what it published, cookie and all.
    if (s_dwRuntimeCookie != 0) {
        IUnknown* pUnk = nullptr;
        // Asks the class table whether the earlier registration still stands. If it does, the
        // answer is S_FALSE and nothing is registered, even when rclsid differs from the earlier
        // id.
        if (SUCCEEDED(CoGetClassObject(s_clsidRuntime, CLSCTX_INPROC_SERVER, nullptr, IID_IUnknown,
                                       reinterpret_cast<void**>(&pUnk)))) {
            // The object was fetched only to see whether it is there.
            pUnk->Release();
            return S_FALSE;
        }
        s_dwRuntimeCookie = 0;
    }
    // Kept because the next publish must look up the id that the cookie belongs to.
    s_clsidRuntime = rclsid;
    return CoRegisterClassObject(rclsid, &s_runtimeFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                 &s_dwRuntimeCookie);
}

HRESULT VbaKitWithdrawRuntime()
{
    if (s_dwRuntimeCookie == 0)
        return S_FALSE;
    const DWORD dwCookie = s_dwRuntimeCookie;
    // Forgotten before the revoke, so whatever that answers, a second withdrawal gives S_FALSE and
    // a later publish registers afresh.
    s_dwRuntimeCookie = 0;
    // The thread's last CoUninitialize may have withdrawn it already.
    const HRESULT hr = CoRevokeClassObject(dwCookie);
    return hr == CO_E_OBJNOTREG ? S_FALSE : hr;
}

// Hands out the live record, not a copy: later calls appear in it and may move its entries, so
// don't keep references to single entries across calls.
const std::vector<VBAKITCALL>& VbaKitCalls() { return s_calls; }
void VbaKitCallsClear() { s_calls.clear(); }

std::vector<std::string> VbaKitCallNames()
{
    std::vector<std::string> names;
    names.reserve(s_calls.size());
    for (const VBAKITCALL& c : s_calls)
        names.push_back(c.strName);
    return names;
}

// Zeroes every control: nothing fails, loops go on, no message is taken, and the wait hook and
// host window are null. Objects and the record stay as they are.
void VbaKitTestReset() { g_vbaKitTest = VBAKITTEST{}; }
IVbaHost* VbaKitLiveHost() { return s_pLiveHost; }
LONG VbaKitLiveObjects() { return s_cLive; }
