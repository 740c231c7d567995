// atlmodule.cpp: the module record: its class objects and the registration of its server.
#include "platform/com/atlmodule.h"

#include "platform/com/comclass.h"
#include "platform/com/typelib.h"
#include "platform/win/process.h"

#include <string>

namespace {

// The module's file: the file of its instance when the process knows it, else the program's.
std::string ModulePath(HINSTANCE hInst)
{
    char sz[4096];
    DWORD cch = GetModuleFileNameA(hInst, sz, sizeof(sz));
    // A result equal to the buffer size means the path was cut off, so it is treated like a
    // failure and the program's own path is tried.
    if (cch == 0 || cch >= sizeof(sz))
        cch = GetModuleFileNameA(nullptr, sz, sizeof(sz));
    if (cch == 0 || cch >= sizeof(sz))
        return std::string();
    return std::string(sz, cch);
}

bool Selected(const _ATL_OBJMAP_ENTRY& e, const CLSID* pCLSID)
{
    return pCLSID == nullptr || *e.pclsid == *pCLSID;
}

}  // namespace

HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY* pObjMap, HINSTANCE hInst, const GUID* plibid)
{
    if (hInst == nullptr)
        return E_INVALIDARG;
    // The array is kept by pointer and its pCF and dwRegister fields are written later, so it must
    // be writable and outlive the module's use of it.
    m_pObjMap = pObjMap;
    m_hInst = hInst;
    m_hInstResource = hInst;
    m_libid = plibid == nullptr ? GUID_NULL : *plibid;
    m_nLockCnt = 0;
    m_bInit = true;
    return S_OK;
}

void CComModule::Term()
{
    if (!m_bInit)
        return;
    // Needs the map, so it comes before m_pObjMap is cleared. It drops the references of the
    // class-object table; the loop below then drops the module's own.
    RevokeClassObjects();
    for (_ATL_OBJMAP_ENTRY* p = m_pObjMap; p != nullptr && p->pclsid != nullptr; ++p) {
        if (p->pCF != nullptr)
            p->pCF->Release();
        p->pCF = nullptr;
    }
    m_pObjMap = nullptr;
    m_bInit = false;
}

HRESULT CComModule::RegisterClassObjects(DWORD dwClsContext, DWORD dwFlags)
{
    for (_ATL_OBJMAP_ENTRY* p = m_pObjMap; p != nullptr && p->pclsid != nullptr; ++p) {
        // Lets a call after a partial failure go on with the entries still unpublished.
        if (p->dwRegister != 0)
            continue;                                    // published already
        if (p->pCF == nullptr) {
            if (p->pfnGetClassObject == nullptr)
                return E_UNEXPECTED;
            // The reference made here belongs to the module and lasts until Term;
            // CoRegisterClassObject takes a second one for its table.
            const HRESULT hr = p->pfnGetClassObject(IID_IUnknown, reinterpret_cast<LPVOID*>(&p->pCF));
            if (FAILED(hr))
                return hr;
        }
        const HRESULT hr = CoRegisterClassObject(*p->pclsid, p->pCF, dwClsContext, dwFlags, &p->dwRegister);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CComModule::RevokeClassObjects()
{
    HRESULT hrFirst = S_OK;
    for (_ATL_OBJMAP_ENTRY* p = m_pObjMap; p != nullptr && p->pclsid != nullptr; ++p) {
        if (p->dwRegister == 0)
            continue;
        // The cookie may be gone already, because the last CoUninitialize of the registering
        // thread revokes it too; that gives CO_E_OBJNOTREG.
        const HRESULT hr = CoRevokeClassObject(p->dwRegister);
        // Cleared even on failure, so the entry counts as unpublished and the loop carries on with
        // the rest.
        p->dwRegister = 0;
        if (FAILED(hr) && SUCCEEDED(hrFirst))
            hrFirst = hr;
    }
    return hrFirst;
}

HRESULT CComModule::RegisterServer(BOOL bRegTypeLib, const CLSID* pCLSID)
{
    for (_ATL_OBJMAP_ENTRY* p = m_pObjMap; p != nullptr && p->pclsid != nullptr; ++p) {
        if (!Selected(*p, pCLSID) || p->pfnUpdateRegistry == nullptr)
            continue;
        // A failure stops here: classes updated earlier keep their keys and the type library is
        // not reached.
        const HRESULT hr = p->pfnUpdateRegistry(TRUE);
        if (FAILED(hr))
            return hr;
    }
    if (!bRegTypeLib)
        return S_OK;
    const std::string strPath = ModulePath(m_hInst);
    if (strPath.empty())
        return E_FAIL;
    // Registers the whole library, even when pCLSID limited the updaters to one class.
    return ComRegisterTypeLib(m_libid, strPath.c_str(), nullptr);
}

HRESULT CComModule::UnregisterServer(BOOL bUnRegTypeLib, const CLSID* pCLSID)
{
    for (_ATL_OBJMAP_ENTRY* p = m_pObjMap; p != nullptr && p->pclsid != nullptr; ++p) {
        if (!Selected(*p, pCLSID) || p->pfnUpdateRegistry == nullptr)
            continue;
        const HRESULT hr = p->pfnUpdateRegistry(FALSE);
        if (FAILED(hr))
            return hr;
    }
    if (!bUnRegTypeLib)
        return S_OK;
    // The module keeps only the library's identifier; the version and locale that removal needs
    // come from its declaration.
    const TYPELIBDECL* pDecl = ComFindTypeLib(m_libid);
    if (pDecl == nullptr)
        return TYPE_E_LIBNOTREGISTERED;
    return UnRegisterTypeLib(m_libid, pDecl->wMajorVerNum, pDecl->wMinorVerNum, pDecl->lcid, SYS_WIN32);
}
