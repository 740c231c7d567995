// olesrv.cpp: framework class objects and their publication.
#include "platform/afx/olesrv.h"

#include "platform/afx/oleinit.h"
#include "platform/com/comclass.h"
#include "platform/com/guid.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"

#include <algorithm>
#include <vector>

namespace {

// Every factory of the process, so that the framework's OLE end can revoke them all.
std::vector<COleObjectFactory*>& Factories()
{
    // Allocated once and never freed: factories that are static objects can enter the list from
    // their constructors and leave it from their destructors at exit, whatever the order in which
    // statics are built and destroyed.
    static std::vector<COleObjectFactory*>* s_p = new std::vector<COleObjectFactory*>;
    return *s_p;
}

}  // namespace

HRESULT COleObjectFactory::XClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (!(riid == IID_IUnknown) && !(riid == IID_IClassFactory)) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = this;
    AddRef();
    return S_OK;
}

COleObjectFactory::COleObjectFactory()
{
    Factories().push_back(this);
}

COleObjectFactory::~COleObjectFactory()
{
    // The publication goes first, since the component library was given a pointer to
    // m_xClassFactory, a member that dies with this object.
    Revoke();
    auto& v = Factories();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

BOOL COleObjectFactory::Register()
{
    if (m_bRegistered)
        return TRUE;
    if (m_clsid == GUID_NULL)
        return FALSE;
    if (AfxGetContextIsDLL()) {
        // The cookie stays 0 here, which tells Revoke that there is no publication to withdraw.
        m_bRegistered = TRUE;
        return TRUE;
    }
    const DWORD dwFlags = m_bMultiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE;
    if (FAILED(CoRegisterClassObject(m_clsid, &m_xClassFactory, CLSCTX_LOCAL_SERVER, dwFlags, &m_dwRegister)))
        return FALSE;
    m_bRegistered = TRUE;
    return TRUE;
}

void COleObjectFactory::Revoke()
{
    if (!m_bRegistered)
        return;
    if (m_dwRegister != 0)
        CoRevokeClassObject(m_dwRegister);
    m_dwRegister = 0;
    m_bRegistered = FALSE;
}

void COleObjectFactory::RevokeAll()
{
    // The factories stay in the list, so RegisterAll can publish them again later.
    for (COleObjectFactory* p : Factories())
        p->Revoke();
}

BOOL COleObjectFactory::RegisterAll()
{
    BOOL fAll = TRUE;
    for (COleObjectFactory* p : Factories())
        if (p->m_clsid != GUID_NULL && !p->m_bRegistered && !p->Register())
            fAll = FALSE;
    return fAll;
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister)
{
    BOOL fAll = TRUE;
    for (COleObjectFactory* p : Factories())
        if (p->m_clsid != GUID_NULL && !p->UpdateRegistry(bRegister))
            fAll = FALSE;
    return fAll;
}

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister)
{
    if (m_clsid == GUID_NULL)
        return FALSE;
    const std::string strKey = "CLSID\\" + ComGuidToString(m_clsid);
    if (!bRegister) {
        const std::string strServer = strKey + "\\LocalServer32";
        // The subkey goes first because RegDeleteKeyA does not delete a key that still has
        // subkeys. A key that is already missing counts as removed, so removing twice still
        // succeeds.
        RegDeleteKeyA(HKEY_CLASSES_ROOT, strServer.c_str());
        const LSTATUS l = RegDeleteKeyA(HKEY_CLASSES_ROOT, strKey.c_str());
        return l == ERROR_SUCCESS || l == ERROR_FILE_NOT_FOUND;
    }
    char szPath[MAX_PATH] = {};
    const DWORD cch = GetModuleFileNameA(nullptr, szPath, sizeof szPath);
    if (cch == 0 || cch >= sizeof szPath)
        return FALSE;
    return RegSetValueA(HKEY_CLASSES_ROOT, (strKey + "\\LocalServer32").c_str(), REG_SZ, szPath, cch) ==
           ERROR_SUCCESS;
}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance)
{
    // Call this before Register, which refuses a null class id and reads m_bMultiInstance to
    // choose the flags. On a factory already registered it changes the members but leaves the
    // existing publication as it was.
    m_clsid = clsid;
    m_pDocTemplate = pDocTemplate;
    m_bMultiInstance = bMultiInstance;
}
