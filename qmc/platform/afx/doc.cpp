// doc.cpp: CDocument: views, the modified flag, and reading and writing through archives.
#include "platform/afx/doc.h"

#include "platform/afx/afxmsgbox.h"
#include "platform/afx/archive.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/file.h"
#include "platform/afx/frame.h"
#include "platform/afx/view.h"
#include "platform/path.h"

// Ties a document to its views, its file and its template. AddView and RemoveView change the list
// and the view's back pointer together, and when the last view goes, OnChangedViewList closes a
// document that has m_bAutoDelete set, which deletes it. Opening and saving wrap a CFile in a
// CArchive and pass it to Serialize, turning a thrown CException into a report and FALSE. The
// modified flag is cleared only once such a transfer has fully succeeded, and SaveModified relies
// on it.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
    // Views outliving their document must not call back into it.
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr)
        GetNextView(pos)->m_pDocument = nullptr;
    m_viewList.RemoveAll();
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    // Made absolute so that a later change of the current directory does not change where
    // DoFileSave writes.
    m_strPathName = PathAbsolute(lpszPathName).c_str();
    SetTitle(PathFileName(static_cast<LPCTSTR>(m_strPathName)).c_str());
}

void CDocument::AddView(CView* pView)
{
    if (m_viewList.Find(pView) != nullptr)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // This may delete the document when its last view has gone, so nothing may use a member after
    // it.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.IsEmpty() && m_bAutoDelete)
        OnCloseDocument();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        // pos already stands at the following view when OnUpdate runs.
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    // A file that cannot be opened leaves the present contents alone, since they are emptied only
    // afterwards.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        fe.ReportError();
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE);                   // half-read contents are not the file's
    try {
        // bNoFlushOnDelete keeps the archive's destructor from flushing while an exception
        // unwinds, where a second failure could not be handled.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        file.Abort();
        DeleteContents();
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe)) {
        fe.ReportError();
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        // Closing writes what is still buffered and can fail like any other write, so both closes
        // stand inside the try block.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    // Reached only after the file has closed without error; a failed save leaves the flag as it
    // was, and SaveModified will ask again.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Closing the frames removes the views; the document must not delete itself on the way.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->m_hWnd != nullptr)
            pFrame->DestroyWindow();
        else
            pView->DestroyWindow();
        // The frame's end normally removes the view and may delete it, so the pointer is only
        // compared here. Without this step a view that stayed in the list would keep the loop
        // running for ever.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);               // a view without a window still leaves the list
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
    // Must come last: the object is gone afterwards, and callers may not use the document once it
    // has closed itself.
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.IsEmpty())
        return FALSE;
    return OnSaveDocument(m_strPathName);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    const CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString strPrompt;
    strPrompt.Format("Save changes to %s?", static_cast<LPCTSTR>(strName));
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, 0)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // The result of the save is the answer, so a failed save also stops whatever was about to
        // discard the document.
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first; the template sees only what they leave.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
