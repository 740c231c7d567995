// doctempl.cpp: making documents with their frames and views, and the templates' document lists.
#include "platform/afx/doctempl.h"

#include "platform/afx/doc.h"
#include "platform/afx/frame.h"
#include "platform/afx/mdi.h"
#include "platform/afx/winapp.h"

// Makes documents together with their frames and views from run-time classes, and keeps the list
// of open ones. In OpenDocumentFile, CreateNewDocument enters the document in the list,
// CreateNewFrame loads a frame with a context naming the document and view class, the document is
// then emptied or read, and the frame gets its initial update last. The list and each document's
// m_pDocTemplate change together in AddDocument and RemoveDocument. Closing a document takes it
// off the list, which the loop in CloseAllDocuments depends on.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // One string resource holds all the document strings, separated by newlines; GetDocString
    // picks them apart by position.
    m_strDocStrings.LoadString(nIDResource);
}

CDocTemplate::~CDocTemplate()
{
    while (!m_docList.IsEmpty()) {
        CDocument* pDoc = static_cast<CDocument*>(m_docList.RemoveHead());
        // Taken off the list and unlinked first, so that closing the document does not call back
        // into a template that is being destroyed.
        pDoc->m_pDocTemplate = nullptr;
        pDoc->OnCloseDocument();
    }
    for (HMENU hMenu : {m_hMenuInPlace, m_hMenuEmbedding, m_hMenuInPlaceServer}) {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
    }
}

namespace {

// Loads the menu of that number into *phMenu unless there is no number or a menu is there.
void DocLoadMenuOnce(UINT nID, HMENU* phMenu)
{
    if (nID == 0 || *phMenu != nullptr)
        return;
    *phMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(nID));
}

} // namespace

void CDocTemplate::SetContainerInfo(UINT nIDOleInPlaceContainer)
{
    m_nIDContainerResource = nIDOleInPlaceContainer;
    // Before the first LoadTemplate only the number is stored; afterwards a menu newly named has
    // to be loaded at once, as no later call is certain.
    if (m_bTemplateLoaded)
        LoadTemplate();
}

void CDocTemplate::SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer, CRuntimeClass* pOleFrameClass,
                                 CRuntimeClass* pOleViewClass)
{
    m_nIDEmbeddingResource = nIDOleEmbedding;
    m_nIDServerResource = nIDOleInPlaceServer;
    m_pOleFrameClass = pOleFrameClass;
    m_pOleViewClass = pOleViewClass;
    if (m_bTemplateLoaded)
        LoadTemplate();
}

void CDocTemplate::LoadTemplate()
{
    m_bTemplateLoaded = TRUE;
    DocLoadMenuOnce(m_nIDContainerResource, &m_hMenuInPlace);
    DocLoadMenuOnce(m_nIDEmbeddingResource, &m_hMenuEmbedding);
    DocLoadMenuOnce(m_nIDServerResource, &m_hMenuInPlaceServer);
}

// Skips index newlines and copies up to the next one or the end. For "Main\nDoc\nText" and index
// 1, the first newline is at 4, so nStart is 5; the next is at 8, and Mid(5, 3) gives "Doc".
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < int(index); ++i) {
        const int nNewline = m_strDocStrings.Find('\n', nStart);
        if (nNewline < 0)
            return FALSE;
        nStart = nNewline + 1;
    }
    const int nEnd = m_strDocStrings.Find('\n', nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    // An empty field counts as absent, like one beyond the last newline, so callers can fall back
    // to a default of their own.
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docList.AddTail(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (POSITION pos = m_docList.Find(pDoc); pos != nullptr)
        m_docList.RemoveAt(pos);
    // Cleared even if the document was not in the list. The document's destructor tests this
    // pointer, so a document removed here does not come back for a second removal.
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* pObject = m_pDocClass == nullptr ? nullptr : m_pDocClass->CreateObject();
    CDocument* pDoc = pObject == nullptr ? nullptr : DYNAMIC_DOWNCAST(CDocument, pObject);
    if (pDoc == nullptr) {
        // The class made an object that is not a CDocument; it has no other owner, so it is
        // deleted here. Deleting null does nothing.
        delete pObject;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The context only has to live through LoadFrame, which receives its address; it carries what
    // is needed to make the view and tie it to pDoc.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass == nullptr ? nullptr : m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = pObject == nullptr ? nullptr : DYNAMIC_DOWNCAST(CFrameWnd, pObject);
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A frame that fails to load deletes itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strTitle;
    if (!GetDocString(strTitle, docName))
        strTitle = "Untitled";
    pDocument->SetTitle(strTitle);
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        // Stops at the first document that refuses. Those asked earlier stay saved, and none is
        // closed here.
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // The head is fetched afresh each time because closing removes the document and may delete it.
    // An override of OnCloseDocument must still have the document removed from the list, or this
    // loop never ends.
    while (!m_docList.IsEmpty())
        static_cast<CDocument*>(m_docList.GetHead())->OnCloseDocument();
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    m_hMenuShared = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // The documents (and their frames) go first, in the base destructor's order of events:
    // close them here while the shared menu they show still exists.
    CloseAllDocuments(FALSE);
    if (m_hMenuShared != nullptr)
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    // Untitled documents are numbered in the order they are made: Document1, Document2, ...
    CString strName;
    if (!GetDocString(strName, docName))
        strName = "Untitled";
    CString strTitle;
    // The count goes up before it is used and is not lowered when a document closes, so a new
    // title does not repeat an earlier number.
    strTitle.Format("%s%u", static_cast<LPCTSTR>(strName), ++m_nUntitledCount);
    pDocument->SetTitle(strTitle);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (pDoc == nullptr)
        return nullptr;
    // Until the frame is up, a failure must not make the document delete itself.
    const BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    pDoc->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        // RemoveDocument also clears the back pointer, so the destructor run by the delete does
        // not call the template again.
        RemoveDocument(pDoc);
        delete pDoc;
        return nullptr;
    }
    if (lpszPathName == nullptr) {
        // The title is set first because OnNewDocument clears only the path, so an override
        // already finds the title in place.
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            pFrame->DestroyWindow();
            return nullptr;
        }
    } else if (!pDoc->OnOpenDocument(lpszPathName)) {
        pFrame->DestroyWindow();             // takes the view and, with it, the document
        return nullptr;
    } else {
        // Set only after a successful read; it also makes the file name the title, so no untitled
        // number is used up for an opened file.
        pDoc->SetPathName(lpszPathName);
    }
    // Comes after the document is filled, so the views' initial update finds the finished
    // contents.
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
