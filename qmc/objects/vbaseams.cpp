// vbaseams.cpp: stand-ins for the macro peers that the application's host calls.
// SEAM: the object layer's document and global-macro peers will keep the projects in the
// documents and in the macro file, the Macrolex objects will run scripts, and the peer site
// will answer the application's automation interfaces. Until then the projects are the host
// layer's empty containers, kept here per document, and the rest records its calls.
#include "objects/vbaseams.h"

#include "core/vbahostref.h"
#include "engine/seamlog.h"
#include "platform/afx/doc.h"
#include "platform/vba/vbakit.h"

#include <map>

// Keeps one host project per document in a map and forwards document calls to it, while the
// remaining functions record their names in the seam log and give fixed or preset answers. A
// document's project must be created before it can be registered, queried or sent events; without
// one those calls fail or do nothing. The global macro document holds its own project outside the
// map. Both paths depend on g_pVbaHost, so a null host means no new projects.
OBJVBASEAMS g_objVbaSeams{};

namespace {

// Each entry owns one reference to its project, but the document key is a bare pointer. Remove the
// entry before the document is freed, or a later document at the same address would find the old
// project.
std::map<CDocument*, IVbaProject*> s_docProjects;

IVbaProject* VbaDocProject(CDocument* pDoc)
{
    const auto it = s_docProjects.find(pDoc);
    return it != s_docProjects.end() ? it->second : nullptr;
}

} // namespace

BOOL VbaDocCreateProject(CDocument* pDoc)
{
    EngSeamRecord("VbaDocCreateProject");
    if (pDoc == nullptr)
        return FALSE;
    // This test comes before the host test, so a document that already has a project succeeds even
    // with no host.
    if (VbaDocProject(pDoc) != nullptr)
        return TRUE;
    if (g_pVbaHost == nullptr)
        return FALSE;
    IVbaProject* pProject = nullptr;
    const CString strTitle = pDoc->GetTitle();
    if (FAILED(g_pVbaHost->CreateProject(kVbaKindDocument, strTitle, &pProject)))
        return FALSE;
    // The project enters the map only once it has opened; on failure the reference from
    // CreateProject is given back here.
    if (FAILED(pProject->Open(""))) {
        pProject->Release();
        return FALSE;
    }
    // The map takes over the reference from CreateProject, so there is no AddRef.
    s_docProjects[pDoc] = pProject;
    return TRUE;
}

BOOL VbaDocRegister(CDocument* pDoc)
{
    EngSeamRecord("VbaDocRegister");
    IVbaProject* pProject = VbaDocProject(pDoc);
    if (pProject == nullptr || g_pVbaHost == nullptr)
        return FALSE;
    return SUCCEEDED(g_pVbaHost->RegisterDocument(pProject));
}

BOOL VbaDocHasLiveProject(CDocument* pDoc)
{
    IVbaProject* pProject = VbaDocProject(pDoc);
    return pProject != nullptr && pProject->IsLive();
}

void VbaDocFireEvent(CDocument* pDoc, LONG nDispId)
{
    if (IVbaProject* pProject = VbaDocProject(pDoc); pProject != nullptr)
        pProject->FireEvent(nDispId);
}

void VbaDocBecameActive(CDocument* pDoc)
{
    if (IVbaProject* pProject = VbaDocProject(pDoc); pProject != nullptr)
        pProject->BecameActive();
}

HRESULT VbaDocQueryProject(CDocument* pDoc, const void* piid, void** ppv)
{
    if (ppv == nullptr || piid == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    IVbaProject* pProject = VbaDocProject(pDoc);
    if (pProject == nullptr)
        return E_NOINTERFACE;
    // The extra reference keeps the project alive through QueryInterface, even if that call leads
    // to the map's reference being released.
    pProject->AddRef();
    const HRESULT hr = pProject->QueryInterface(*static_cast<const IID*>(piid), ppv);
    pProject->Release();
    return hr;
}

void VbaDocReleaseProject(CDocument* pDoc)
{
    const auto it = s_docProjects.find(pDoc);
    if (it == s_docProjects.end())
        return;
    it->second->Release();
    s_docProjects.erase(it);
}

void VbaDocReleaseProjects()
{
    for (auto& [pDoc, pProject] : s_docProjects)
        pProject->Release();
    s_docProjects.clear();
}

CVbaGlobalDoc::CVbaGlobalDoc()
{
    if (g_pVbaHost != nullptr)
        g_pVbaHost->CreateProject(kVbaKindGlobal, "GlobalMacros", &m_pProject);
}

CVbaGlobalDoc::~CVbaGlobalDoc()
{
    if (m_pProject != nullptr)
        m_pProject->Release();
}

BOOL CVbaGlobalDoc::OpenProject(LPCSTR pszPath)
{
    EngSeamRecord("VbaGlobalOpenProject");
    return m_pProject != nullptr && SUCCEEDED(m_pProject->Open(pszPath != nullptr ? pszPath : ""));
}

void CVbaGlobalDoc::FireEvent(LONG nDispId)
{
    if (m_pProject != nullptr)
        m_pProject->FireEvent(nDispId);
}

BOOL CVbaGlobalDoc::Close()
{
    EngSeamRecord("VbaGlobalClose");
    // Close must answer exactly S_OK: another success code such as S_FALSE counts as nothing
    // closed, unlike the SUCCEEDED test in OpenProject.
    return m_pProject != nullptr && m_pProject->Close() == S_OK;
}

CMlAuto::CMlAuto() { EngSeamRecord("CMlAuto"); }
CMlAuto::~CMlAuto() { EngSeamRecord("~CMlAuto"); }
void CMlAuto::OnVbaRunEnded() { EngSeamRecord("MlAutoRunEnded"); }

CMldll::CMldll() { EngSeamRecord("CMldll"); }
CMldll::~CMldll() { EngSeamRecord("~CMldll"); }

void MacRunPendingUserFunction()
{
    EngSeamRecord("MacRunPendingUserFunction");
}

IDispatch* ObjAppDispatch()
{
    EngSeamRecord("ObjAppDispatch");
    // Callers have to cope with null, which is the answer on every call.
    return nullptr;
}

HRESULT ObjPeerSiteQuery(const void* piid, void** ppv)
{
    EngSeamRecord("ObjPeerSiteQuery");
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (g_objVbaSeams.pPeerSiteObject == nullptr || piid == nullptr)
        return E_NOINTERFACE;
    // The preset object is handed out whatever interface piid names, with a reference that the
    // caller must release.
    g_objVbaSeams.pPeerSiteObject->AddRef();
    *ppv = g_objVbaSeams.pPeerSiteObject;
    return S_OK;
}

BOOL ObjVbaHostFilter(MSG* pMsg)
{
    EngSeamRecord("ObjVbaHostFilter", pMsg != nullptr ? LONG(pMsg->message) : 0);
    return g_pVbaHost != nullptr && g_pVbaHost->FilterMessage(pMsg);
}

// SEAM: see vbaseams.h.
BOOL VbaSaveGlobalMacroDoc(CVbaGlobalDoc* /*pMacroDoc*/, LPCSTR /*pszPath*/)
{
    EngSeamRecord("VbaSaveGlobalMacroDoc");
    return TRUE;
}

// SEAM: see vbaseams.h.
void AppReleaseDispatchDriver(void** ppDriver)
{
    EngSeamRecord("AppReleaseDispatchDriver");
    *ppDriver = nullptr;
}

// SEAM: see vbaseams.h.
void AppVbaHostSetBusy(BOOL fBusy)
{
    EngSeamRecord("AppVbaHostSetBusy", fBusy);
}
