// doc.cpp: the document object's framework side.
#include "frame/doc.h"

#include "frame/viewseams.h"
#include "files/macroproject.h"
#include "objects/vbaseams.h"

IMPLEMENT_DYNCREATE(CDoc, CDocument)

// A document's macro project goes with it, and the storage it was loaded from.
CDoc::~CDoc()
{
    ObjReleaseProjectStorage(this);
    VbaDocReleaseProject(this);
}

// SEAM: the document windows' work adds the embedded-object side: a document that is a client's
// embedded object and is not active in place brings its container up to date here. No
// document has a client site yet.
BOOL CDoc::OnNewDocument()
{
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

BOOL CDoc::SaveModified()
{
    return TRUE;
}

BOOL CDoc::IsModified()
{
    return DspDocModifiedBits(this) & 0x03;
}

void CDoc::DeleteContents()
{
    if (m_pEmbeddedSite != nullptr) {
        m_pEmbeddedSite->Release();
        m_pEmbeddedSite = nullptr;
    }
    m_objects.RemoveAll();
    if (m_pProjectStorage != nullptr) {
        m_pProjectStorage->Release();
        m_pProjectStorage = nullptr;
    }
    CDocument::DeleteContents();
}

IUnknown* CDoc::GetInterfaceHook(const void* piid)
{
    if (piid != nullptr && *static_cast<const IID*>(piid) != IID_IUnknown) {
        void* pv = nullptr;
        if (SUCCEEDED(VbaDocQueryProject(this, piid, &pv)) && pv != nullptr) {
            // The document's project keeps the object alive; the hook counts no reference.
            auto* pUnk = static_cast<IUnknown*>(pv);
            pUnk->Release();
            return pUnk;
        }
    }
    return CDocument::GetInterfaceHook(piid);
}
