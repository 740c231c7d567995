// olesrv.cpp: framework class objects and their publication.
#include "platform/afx/olesrv.h"

#include "platform/afx/oleinit.h"
#include "platform/com/comclass.h"

#include <algorithm>
#include <vector>

namespace {

// Every factory of the process, so that the framework's OLE end can revoke them all.
std::vector<COleObjectFactory*>& Factories()
{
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
    for (COleObjectFactory* p : Factories())
        p->Revoke();
}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance)
{
    m_clsid = clsid;
    m_pDocTemplate = pDocTemplate;
    m_bMultiInstance = bMultiInstance;
}
